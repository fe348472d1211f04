#include "gui/text_list.hpp"

#include <algorithm>
#include <typeinfo>

#include "font/bitmap_font.hpp"
#include "gui/navigation.hpp"
#include "gui/scrollbar.hpp"
#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel {

std::shared_ptr<TTextList> TTextList::Create(TGUIHandler& handler, int x, int y, int w, int rows,
                                             TCallback callback) {
  auto list = std::make_shared<TTextList>();
  list->Init(HAS_CLICK);
  list->x = x;
  list->y = y;
  list->w = w;
  list->rows = rows;
  list->h = rows * GuiMaxHeight();
  list->options = std::make_shared<TObjectArray>();
  list->callback = std::move(callback);
  handler.Register(list);
  return list;
}

// An empty pointer counts as an empty array, so `options` is never null.
void TTextList::SetOptions(std::shared_ptr<TObjectArray> new_options) {
  options = new_options ? std::move(new_options) : std::make_shared<TObjectArray>();
  num = static_cast<int>(options->size());
  selected = -1;
  top = 0;
  SyncOwnBar();
}

void TTextList::AddBar(const std::shared_ptr<TScrollbar>& scroll) {
  if (!scroll) return;
  bar = scroll;
  AddPart(scroll);
  SyncOwnBar();
}

TScrollbar* TTextList::OwnBar() const {
  auto linked = bar.lock();
  return linked && linked->Container().get() == this ? linked.get() : nullptr;
}

void TTextList::SyncOwnBar() {
  TScrollbar* own = OwnBar();
  if (!own) return;
  own->SetBar(0, std::max(0, num - rows) + 1, 1);
  own->SetValue(top);
}

TRect TTextList::Bounds() const {
  const TScrollbar* own = OwnBar();
  if (!own) return {x, y, w, h};
  return {x, y, std::max(w, own->x + own->w - x), std::max(h, own->y + own->h - y)};
}

// The bar keeps its width and its gap to the list.
void TTextList::SetBounds(int new_x, int new_y, int new_w, int new_h) {
  TScrollbar* own = OwnBar();
  const int side = own ? own->x + own->w - (x + w) : 0;
  x = new_x;
  y = new_y;
  w = std::max(0, new_w - side);
  rows = std::max(1, new_h / std::max(1, GuiMaxHeight()));
  h = rows * GuiMaxHeight();
  if (!own) return;
  own->SetBounds(x + w + side - own->w, y, own->w, h);
  SyncOwnBar();
}

TSize2 TTextList::PreferredSize() const {
  const TScrollbar* own = OwnBar();
  const int side = own ? own->x + own->w - (x + w) : 0;
  return {20 * GuiMaxWidth() + side, 6 * GuiMaxHeight()};
}

TSize2 TTextList::MinimumSize() const {
  const TScrollbar* own = OwnBar();
  const int side = own ? own->x + own->w - (x + w) : 0;
  return {6 * GuiMaxWidth() + side, 2 * GuiMaxHeight()};
}

void TTextList::SetOptions(const std::vector<std::string>& texts) {
  SetOptions(MakeStringOptions(texts));
}

int TTextList::GetSelectedIndex() const { return selected; }

TObjectPtr TTextList::GetSelectedItem() const {
  if (num == 0 || selected < 0 || selected >= static_cast<int>(options->size())) return nullptr;
  return (*options)[selected];
}

// Negative rows are ignored, as are rows past the last option.
void TTextList::SetTopRow(int row) {
  if (row >= 0 && row < num) top = row;
}

int TTextList::GetTopRow() const { return num == 0 ? -1 : top; }

// Scrolls the least that shows option `row`: as the first row when above, the last when below.
void TTextList::EnsureVisible(int row) {
  if (row < 0 || row >= num) return;
  if (row < top)
    top = row;
  else if (row >= top + rows)
    top = std::max(0, row - rows + 1);
}

void TTextList::HandleClick() {
  const int row_height = GuiMaxHeight();
  if (num == 0 || row_height <= 0) return;
  const int row = top + (PointerY() - y) / row_height;
  if (row < 0 || row >= num) return;
  selected = row;
  Report();
}

// The wheel over the list, three rows a step, and a finger dragged from it. Down moves no
// further than a full last page, unless the list was already scrolled past it.
void TTextList::ScrollByUser() {
  constexpr int kWheelRows = 3;
  const int moved =
      (mouse_over ? kWheelRows * WheelHits() : 0) + touch_.Rows(Bounds(), GuiMaxHeight());
  if (moved == 0) return;
  const int last = std::max(top, num - rows);
  top = std::clamp(top + moved, 0, std::max(0, last));
  if (auto linked = bar.lock()) linked->SetValue(top);
}

int TTextList::HandleNavKey(int code) {
  if (code == KEY_ENTER) {
    if (!OptionAt(selected)) return NAV_UNUSED;
    Report();
    return NAV_CLICKED;
  }
  int row = selected;
  switch (code) {
    case KEY_UP:
      row = selected - 1;
      break;
    case KEY_DOWN:
      row = selected + 1;
      break;
    case KEY_PAGE_UP:
      row = selected - rows;
      break;
    case KEY_PAGE_DOWN:
      row = selected + rows;
      break;
    case KEY_HOME:
      row = 0;
      break;
    case KEY_END:
      row = num - 1;
      break;
    default:
      return NAV_UNUSED;
  }
  Select(std::clamp(row, 0, std::max(num - 1, 0)));
  return NAV_USED;
}

void TTextList::HandleKey(int ch) {
  if (ch <= 32 || ch > 126 || num == 0) return;
  auto lower = [](int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  for (int step = 1; step <= num; ++step) {
    const int row = (std::max(selected, -1) + step) % num;
    const TObject* option = OptionAt(row);
    if (!option) continue;
    const std::string text = option->ToString();
    if (!text.empty() && lower(static_cast<unsigned char>(text[0])) == lower(ch)) {
      Select(row);
      return;
    }
  }
}

void TTextList::Select(int row) {
  if (row < 0 || row >= num) return;
  selected = row;
  EnsureVisible(row);
}

void TTextList::Draw() {
  if (enabled) ScrollByUser();
  if (!DrawSkinFrame(SKIN_FIELD, x, y, w, h)) {
    UseRole(ROLE_FIELD);
    FillRect(x, y, w, h);
  }
  if (num == 0) return;
  const int row_height = GuiMaxHeight();
  const int py = PointerY();
  for (int i = top, ry = y; i < top + rows; ++i, ry += row_height) {
    TClip clip(x, ry, w, row_height);
    const bool hovered = mouse_over && ry <= py && py < ry + row_height;
    if (i == selected) {
      UseRole(hovered ? ROLE_ROW_SELECTED_HOVER : ROLE_ROW_SELECTED);
      FillRect(x, ry, w, row_height);
    } else if (hovered && i < num) {
      UseRole(ROLE_ROW_HOVER);
      FillRect(x, ry, w, row_height);
    }
    if (const TObject* option = OptionAt(i)) DrawOption(*option, ry);
  }
}

// The option at `index`, or none past `num`, past the end of a shared array that its owner has
// shortened since SetOptions, or where the array holds an empty pointer.
const TObject* TTextList::OptionAt(int index) const {
  if (index < 0 || index >= num || index >= static_cast<int>(options->size())) return nullptr;
  return (*options)[index].get();
}

void TTextList::DrawOption(const TObject& option, int ry) const {
  if (const auto* item = dynamic_cast<const TTextListItem*>(&option)) {
    const int columns = item->Columns();
    for (int j = 0; j < columns; ++j) {
      const int offset = item->ColumnOffset(j);
      // A column ends where the next one starts, so a long text never runs into it.
      const int next = j + 1 < columns ? item->ColumnOffset(j + 1) : w;
      const bool cut = offset < next && next < w;
      TClip clip(x, ry, cut ? next : w, GuiMaxHeight());
      DrawRoleText(item->ColumnData(j), x + offset, ry, ROLE_TEXT);
    }
  } else if (typeid(option) == typeid(TString)) {
    // A plain string's text form is its value: drawn without a copy every frame. A subclass
    // may override ToString, so it takes the general path.
    DrawRoleText(static_cast<const TString&>(option).value, x, ry, ROLE_TEXT);
  } else {
    DrawRoleText(option.ToString(), x, ry, ROLE_TEXT);
  }
}

}  // namespace bevel
