#include "gui/menu_bar.hpp"

#include <algorithm>

#include "font/bitmap_font.hpp"
#include "gui/gui_handler.hpp"
#include "gui/popup_menu.hpp"
#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

constexpr int kTitlePad = 8;  // pixels each side of a title
constexpr int kLeft = 2;      // pixels from the bar's left end to the first title

}  // namespace

std::shared_ptr<TMenuBar> TMenuBar::Create(TGUIHandler& handler, int x, int y, int w,
                                           std::vector<TMenu> menus, TCallback callback) {
  auto bar = std::make_shared<TMenuBar>();
  bar->Init(HAS_CLICK);
  bar->x = x;
  bar->y = y;
  bar->w = w;
  bar->h = GuiMaxHeight() + 6;
  bar->menus = std::move(menus);
  bar->callback = std::move(callback);
  handler.Register(bar);
  return bar;
}

TSize2 TMenuBar::PreferredSize() const {
  int titles = 2 * kLeft;
  for (int i = 0; i < static_cast<int>(menus.size()); ++i) titles += TitleWidth(i);
  return {titles, GuiMaxHeight() + 6};
}

void TMenuBar::SetBounds(int new_x, int new_y, int new_w, int) {
  TWidget::SetBounds(new_x, new_y, new_w, GuiMaxHeight() + 6);
}

int TMenuBar::TitleWidth(int index) const {
  return GuiTextWidth(menus[index].title) + 2 * kTitlePad;
}

int TMenuBar::TitleX(int index) const {
  int tx = x + kLeft;
  for (int i = 0; i < index; ++i) tx += TitleWidth(i);
  return tx;
}

int TMenuBar::MenuAt(int px, int py) const {
  if (py < y || py >= y + h) return -1;
  for (int i = 0, tx = x + kLeft; i < static_cast<int>(menus.size()); ++i) {
    const int tw = TitleWidth(i);
    if (px >= tx && px < tx + tw) return i;
    tx += tw;
  }
  return -1;
}

// The drop-down runs its own frames below the title; this widget's handler waits here.
void TMenuBar::HandleClick() { Open(MenuAt(PointerX(), PointerY())); }

int TMenuBar::HandleNavKey(int code) {
  const int n = static_cast<int>(menus.size());
  if (n == 0) return NAV_UNUSED;
  key_menu_ = std::clamp(key_menu_, 0, n - 1);
  if (code == KEY_ENTER || code == KEY_SPACE || code == KEY_DOWN) {
    Open(key_menu_);
    return NAV_USED;
  }
  const int next = code == KEY_LEFT ? key_menu_ - 1 : code == KEY_RIGHT ? key_menu_ + 1 : -1;
  if (next < 0 || next >= n) return NAV_UNUSED;  // at an end the arrow moves the focus on
  key_menu_ = next;
  return NAV_USED;
}

void TMenuBar::Open(int menu) {
  if (menu < 0 || menu >= static_cast<int>(menus.size()) || menus[menu].items.empty()) return;
  const int item = DropDownMenu(menus[menu].items, TitleX(menu), y + h, nullptr);
  if (item < 0) return;
  chosen_menu = menu;
  chosen_title = menus[menu].title;
  chosen_item = item;
  Report();
}

// A raised bar; titles in black, the hovered one ringed in white as a hovered button is.
void TMenuBar::Draw() {
  if (menus.empty() || w <= 0) return;
  DrawBevelBox(x, y, w, h, 0, 1, ROLE_MENU);
  const auto handler = Owner();
  const bool keyed = handler && handler->GetNavigation() && handler->GetFocus().get() == this;
  const int hovered = mouse_over ? MenuAt(PointerX(), PointerY()) : keyed ? key_menu_ : -1;
  TClip clip(x, y, w, h);  // titles past the right end are cut
  for (int i = 0, tx = x + kLeft; i < static_cast<int>(menus.size()); ++i) {
    const int tw = TitleWidth(i);
    if (i == hovered) {
      UseRole(ROLE_HOVER);
      DrawBox(tx, y + 1, tw, h - 2);
    }
    DrawRoleText(menus[i].title, tx + kTitlePad, y + 3, ROLE_FACE_TEXT);
    tx += tw;
  }
}

}  // namespace bevel
