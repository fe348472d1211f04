/*
 * Shows the current option as a field and lets a click replace it through a modal popup menu. The
 * selected index and the text copied from it change together, in Create and HandleClick, and Draw
 * reads only the text.
 */
#include "gui/button_list.hpp"

#include <algorithm>

#include "font/bitmap_font.hpp"
#include "gui/popup_menu.hpp"
#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel {

std::shared_ptr<TButtonList> TButtonList::Create(TGUIHandler& handler, int x, int y,
                                                 std::shared_ptr<const TStringArray> options,
                                                 int selected, TCallback callback) {
  auto list = std::make_shared<TButtonList>();
  list->Init(HAS_CLICK);
  list->x = x;
  list->y = y;
  list->options = std::move(options);
  list->selected = selected;
  list->callback = std::move(callback);
  list->text = (*list->options)[selected];
  // Needs options to be set already; measuring the widest one lets the selection change without
  // resizing the list.
  const TSize2 size = list->PreferredSize();
  list->w = size.w;
  list->h = size.h;
  handler.Register(list);
  return list;
}

TSize2 TButtonList::PreferredSize() const {
  int widest = 0;
  if (options)
    for (const std::string& option : *options) widest = std::max(widest, GuiTextWidth(option));
  return {widest + GuiMaxHeight() + 4, GuiMaxHeight() + 2};
}

// The menu runs its own frames; this widget's handler waits here until it closes.
void TButtonList::HandleClick() {
  const int choice = PopupMenu("Select value", *options, x, y, nullptr);
  // -1 means nothing was picked: the selection stays and nothing is reported. Picking the current
  // option again does report.
  if (choice == -1) return;
  selected = choice;
  text = (*options)[choice];
  Report();
}

void TButtonList::Draw() {
  const int m = GuiMaxHeight();
  UseRole(mouse_over ? ROLE_FIELD_HOVER : ROLE_FIELD);
  DrawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
           static_cast<float>(h));
  // At a line height of 16, h is 18 and this square spans x + 2 to x + 16, clear of the text at x
  // + 19.
  Draw3DBox(x + 2, y + 2, h - 4, h - 4, 0, 1);
  DrawRoleText(text, x + m + 3, y + 1, ROLE_TEXT);
}

}  // namespace bevel
