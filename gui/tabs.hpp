// Tabs: a row of titles over a page area; each page owns widgets that are shown and take input
// only while its tab is selected.
#pragma once

#include <string>
#include <vector>

#include "gui/gui_handler.hpp"

namespace bevel {

// One tab: its title and the widgets of its page, with what they had when the page was hidden.
struct TTabPage {
  std::string title;
  std::vector<TWidgetPtr> widgets;
  // Per widget: `displayed`, `enabled` and `consumes` as they were when the page was hidden,
  // given back when it is shown again.
  struct Saved {
    int displayed = 1, enabled = 1, consumes = 0;
  };
  std::vector<Saved> saved;
};

class TTabs : public TWidget {
 public:
  // A tab row across the top of the w × h area at (x, y), one tab per title, the first selected;
  // the page area is the rest. The widget itself is the tab row (`h` is the row's height, and
  // clicks below it reach the pages' widgets); `page_h` is the page area's. No titles: nothing
  // is drawn, nothing is selected and clicks do nothing.
  static std::shared_ptr<TTabs> Create(TGUIHandler& handler, int x, int y, int w, int h,
                                       const std::vector<std::string>& titles, TCallback callback);
  // Chooses the tab under the pointer; calls back when that changes the selection.
  void HandleClick() override;
  // With navigation: Left and Right select the tab before or after the selected one.
  int HandleNavKey(int code) override;
  void Draw() override;

  // Puts `widget` (already made on the same handler, after the tabs) on page `page`; it is
  // hidden at once unless that page is selected, and its parts with it. A widget that is no
  // other widget's part becomes a part of the tabs: it moves with them and is clipped to their
  // area. A page outside the list is ignored.
  void Add(int page, const TWidgetPtr& widget);
  // Shows page `index` and hides the others, without calling back; an index outside the list is
  // ignored. While hidden, a widget is not drawn, disabled and takes no input at all (its
  // `consumes` is 0, so that it does not cover the shown page's widgets); when shown again it
  // gets back the `displayed`, `enabled` and `consumes` it had when hidden.
  void Select(int index);
  // The tab whose title holds screen point (px, py), or -1.
  int TabAt(int px, int py) const;
  // The tab row and the page area below it.
  TRect Bounds() const override { return {x, y, w, h + page_h}; }
  // The tab row keeps its height (from gui_font); the page area takes the rest of `h`.
  void SetBounds(int x, int y, int w, int h) override;
  // The titles side by side over an empty page (a layout adds the room its pages need).
  TSize2 PreferredSize() const override;
  // The pages lie below the tab row.
  TInsets ContentInsets() const override { return {0, h, 0, 0}; }

  std::vector<TTabPage> pages;
  int selected = -1;  // change it through Select, which also shows its page
  int page_h = 0;     // the page area, below the tab row

 private:
  int TabWidth(int index) const;
  void Hide(TTabPage& page);
  void Show(TTabPage& page);
  void DrawTab(int index, int tx, int tw);

  int shown_ = -1;  // the page whose widgets are shown, whatever `selected` was set to
};

}  // namespace bevel
