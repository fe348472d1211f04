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
  // A click opens the title under the pointer, so Enter and Space do not stand for one.
  int HandleNavKey(int) override { return NAV_UNUSED; }
  void Draw() override;

  // The menu whose title holds screen point (px, py), or -1.
  int MenuAt(int px, int py) const;

  std::vector<TMenu> menus;
  // What the callback reports: the menu's index and title, and the item's index in it.
  int chosen_menu = -1;
  std::string chosen_title;
  int chosen_item = -1;

 private:
  int TitleWidth(int index) const;
  int TitleX(int index) const;
};

}  // namespace bevel
