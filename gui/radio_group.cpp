/*
 * Lays out a column or row of options, of which at most one is chosen, and turns clicks and arrow
 * keys into a choice. Drawing and hit testing take their positions from the same cell functions,
 * so what is drawn and what answers a click stay together. Clicks and keys both end in Select,
 * which reports a choice only when it changes.
 */
#include "gui/radio_group.hpp"

#include <algorithm>

#include "font/bitmap_font.hpp"
#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

constexpr int kRowGap = 4;   // pixels between two rows of a column
constexpr int kCellGap = 8;  // pixels between two options of a row

int RowPitch() { return GuiMaxHeight() + kRowGap; }

}  // namespace

std::shared_ptr<TRadioGroup> TRadioGroup::Create(TGUIHandler& handler, int x, int y,
                                                 std::vector<std::string> options, int selected,
                                                 int horiz, TCallback callback) {
  auto group = std::make_shared<TRadioGroup>();
  group->Init(HAS_CLICK);
  group->x = x;
  group->y = y;
  group->options = std::move(options);
  group->horiz = horiz;
  const int n = static_cast<int>(group->options.size());
  group->selected = selected >= 0 && selected < n ? selected : -1;
  group->callback = std::move(callback);
  // Measured only once options and horiz are set, since both decide the size.
  const TSize2 size = group->PreferredSize();
  group->w = size.w;
  group->h = size.h;
  handler.Register(group);
  return group;
}

TSize2 TRadioGroup::PreferredSize() const {
  const int n = static_cast<int>(options.size());
  TSize2 size;
  for (int i = 0; i < n; ++i) {
    if (horiz)
      size.w += CellWidth(i) + (i + 1 < n ? kCellGap : 0);
    else
      size.w = std::max(size.w, CellWidth(i));
  }
  // The last row has no gap below it: three options in a font 10 high have a pitch of 14 and give
  // 3 * 14 - 4 + 2 = 40.
  if (n > 0) size.h = horiz ? GuiMaxHeight() + 2 : n * RowPitch() - kRowGap + 2;
  return size;
}

// Marker, a gap of 2, a space and the caption.
int TRadioGroup::CellWidth(int index) const {
  return GuiMaxHeight() + 2 + GuiTextWidth(" ") + GuiTextWidth(options[index]);
}

int TRadioGroup::CellX(int index) const {
  if (!horiz) return x;
  int cx = x;
  // Cells in a row differ in width, so the position is the sum of those before it.
  for (int i = 0; i < index; ++i) cx += CellWidth(i) + kCellGap;
  return cx;
}

int TRadioGroup::CellY(int index) const { return horiz ? y : y + index * RowPitch(); }

int TRadioGroup::OptionAt(int px, int py) const {
  const int n = static_cast<int>(options.size());
  for (int i = 0; i < n; ++i) {
    const int cx = CellX(i), cy = CellY(i);
    // The gap after a cell counts as part of it, so no click falls between two options. In a
    // column the whole width of the group answers.
    const int cw = horiz ? CellWidth(i) + kCellGap : w;
    if (px >= cx && px < cx + cw && py >= cy && py < cy + GuiMaxHeight() + kRowGap) return i;
  }
  return -1;
}

void TRadioGroup::Select(int index) {
  // This also drops the -1 that OptionAt gives for a click on no option.
  if (index < 0 || index >= static_cast<int>(options.size()) || index == selected) return;
  // Set before Report, so that the callback already finds the new choice.
  selected = index;
  Report();
}

void TRadioGroup::HandleClick() { Select(OptionAt(PointerX(), PointerY())); }

int TRadioGroup::HandleNavKey(int code) {
  const int n = static_cast<int>(options.size());
  // With nothing chosen, Up or Left starts at the last option and Down or Right at the first.
  const bool chosen = selected >= 0 && selected < n;
  int next = -1;
  if (code == KEY_UP || code == KEY_LEFT)
    next = chosen ? selected - 1 : n - 1;
  else if (code == KEY_DOWN || code == KEY_RIGHT)
    next = chosen ? selected + 1 : 0;
  // With three options, Down from index 2 gives 3, which is left unused.
  if (next < 0 || next >= n) return NAV_UNUSED;  // at an end the arrow moves the focus on
  Select(next);
  return NAV_USED;
}

void TRadioGroup::Draw() {
  const int n = static_cast<int>(options.size());
  const int hovered = mouse_over ? OptionAt(PointerX(), PointerY()) : -1;
  const int caption_gap = GuiMaxHeight() + 2 + GuiTextWidth(" ");
  for (int i = 0; i < n; ++i) {
    const int cx = CellX(i), cy = CellY(i);
    DrawMarker(cx, cy, i == hovered, i == selected);
    DrawRoleText(options[i], cx + caption_gap, cy + 1, ROLE_TEXT);
  }
}

// A box with its corners cut, as the check box's box is square: 200 grey, white while hovered;
// the chosen option has a red dot inside.
void TRadioGroup::DrawMarker(int mx, int my, bool hovered, bool chosen) const {
  const int m = GuiMaxHeight();
  UseRole(hovered ? ROLE_HOVER : ROLE_BOX);
  // Each side stops one pixel short of both corners, which leaves them cut.
  FillRect(mx + 1, my, m - 2, 1);
  FillRect(mx + 1, my + m - 1, m - 2, 1);
  FillRect(mx, my + 1, 1, m - 2);
  FillRect(mx + m - 1, my + 1, 1, m - 2);
  if (chosen) {
    UseRole(ROLE_MARK);
    // With a font 10 high the dot is 6 by 6, one pixel clear of the outline.
    FillRect(mx + 2, my + 2, m - 4, m - 4);
  }
}

}  // namespace bevel
