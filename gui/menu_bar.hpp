// Menu bar: a row of titles, each opening a drop-down menu of items.
#pragma once

#include <string>
#include <vector>

#include "gui/gui_handler.hpp"

namespace bevel {

struct TMenu {
  std::string title;
  std::vector<std::string> items;
};

class TMenuBar : public TWidget {
 public:
  // A bar `w` pixels wide at (x, y), as high as the font and a margin, with the titles of
  // `menus` from the left. An empty list draws nothing; a menu with no items opens nothing.
  static std::shared_ptr<TMenuBar> Create(TGUIHandler& handler, int x, int y, int w,
                                          std::vector<TMenu> menus, TCallback callback);
  // Opens the drop-down of the title under the pointer (DropDownMenu, gui/popup_menu.hpp) and
  // waits for it; a chosen item calls back.
  void HandleClick() override;
  // With navigation: Left and Right pick a title (ringed while the bar has the focus), Enter,
  // Space or Down open its drop-down, whose own keys then choose.
  int HandleNavKey(int code) override;
  void Draw() override;
  // Every title side by side, one line of gui_font high; the height follows the font.
  TSize2 PreferredSize() const override;
  void SetBounds(int x, int y, int w, int h) override;

  // The menu whose title holds screen point (px, py), or -1.
  int MenuAt(int px, int py) const;

  std::vector<TMenu> menus;
  // What the callback reports: the menu's index and title, and the item's index in it.
  int chosen_menu = -1;
  std::string chosen_title;
  int chosen_item = -1;

 private:
  void Open(int menu);
  int key_menu_ = 0;  // the title the keys act on
  int TitleWidth(int index) const;
  int TitleX(int index) const;
};

}  // namespace bevel
