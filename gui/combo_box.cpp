#include "gui/combo_box.hpp"

#include <algorithm>

#include "font/bitmap_font.hpp"
#include "gui/backdrop.hpp"
#include "gui/theme.hpp"
#include "platform/screen.hpp"
#include "platform/utf8.hpp"

namespace bevel {
namespace {

int Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// Whether `part` occurs in `text`, ignoring ASCII case.
bool Contains(const std::string& text, const std::string& part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end(),
                     [](char a, char b) { return Lower(a) == Lower(b); }) != text.end();
}

// Drops the last UTF-8 character.
// The open list, one modal frame at a time. Screen pixels throughout.
class DropList {
 public:
  enum Outcome { OPEN, DISMISSED, CHOSEN, TYPED };

  explicit DropList(TComboBox& box) : box_(box), capture_(CaptureScreen()) {
    Filter("");
    const auto at = std::find(shown_.begin(), shown_.end(), box.selected);
    highlight_ = at == shown_.end() ? (shown_.empty() ? -1 : 0) : int(at - shown_.begin());
    ShowHighlight();
  }

  // One frame: reads this frame's input, then draws.
  Outcome Step() {
    Outcome outcome = ReadInput();
    DrawScreen();
    if (outcome == OPEN) DrawList();
    return outcome;
  }
  // The screen as it was when the list opened, with the field as it is now.
  void DrawScreen() const {
    UseRole(ROLE_IMAGE);
    DrawImageAt(capture_, 0, 0, 0);
    box_.Draw();
  }
  int Chosen() const { return highlight_ < 0 ? -1 : shown_[highlight_]; }

 private:
  int RowHeight() const { return GuiMaxHeight() + 2; }
  int Visible() const {
    return std::clamp(static_cast<int>(shown_.size()), 1, std::max(1, box_.rows));
  }
  int ListHeight() const { return Visible() * RowHeight() + 2; }
  // Below the field, or above it when it would run off the bottom of the screen and fits there.
  int ListTop() const {
    const int below = box_.y + box_.h;
    if (below + ListHeight() > ScreenHeight() && box_.y - ListHeight() >= 0)
      return box_.y - ListHeight();
    return below;
  }
  // The shown option under the pointer, -1 for none.
  int RowAtPointer() const {
    const int px = PointerX(), py = PointerY() - ListTop() - 1;
    if (px < box_.x || px >= box_.x + box_.w || py < 0) return -1;
    const int row = py / RowHeight();
    if (row >= Visible() || top_ + row >= static_cast<int>(shown_.size())) return -1;
    return top_ + row;
  }
  bool PointerInList() const {
    const int px = PointerX(), py = PointerY(), ly = ListTop();
    return px >= box_.x && px < box_.x + box_.w && py >= ly && py < ly + ListHeight();
  }

  void Filter(const std::string& part) {
    shown_.clear();
    for (int i = 0; i < static_cast<int>(box_.options.size()); ++i)
      if (Contains(box_.options[i], part)) shown_.push_back(i);
    highlight_ = shown_.empty() ? -1 : 0;
    top_ = 0;
  }
  void ShowHighlight() {
    if (highlight_ < 0) return;
    if (highlight_ < top_) top_ = highlight_;
    if (highlight_ >= top_ + Visible()) top_ = highlight_ - Visible() + 1;
  }
  void MoveHighlight(int to) {
    if (shown_.empty()) return;
    highlight_ = std::clamp(to, 0, static_cast<int>(shown_.size()) - 1);
    ShowHighlight();
  }

  Outcome ReadInput() {
    if (CloseRequested() || KeyHits(KEY_ESCAPE) > 0) return DISMISSED;
    if (ButtonHits(MOUSE_LEFT) > 0) {
      if (!PointerInList()) return DISMISSED;
      if (const int row = RowAtPointer(); row >= 0) {
        highlight_ = row;
        return CHOSEN;
      }
    }
    const int last = static_cast<int>(shown_.size()) - 1;
    if (const int steps = WheelHits(); steps != 0)
      top_ = std::clamp(top_ + 3 * steps, 0, std::max(0, last + 1 - Visible()));
    const int page = Visible();
    for (int n = KeyHits(KEY_UP); n > 0; --n) MoveHighlight(highlight_ - 1);
    for (int n = KeyHits(KEY_DOWN); n > 0; --n) MoveHighlight(highlight_ + 1);
    for (int n = KeyHits(KEY_PAGE_UP); n > 0; --n) MoveHighlight(highlight_ - page);
    for (int n = KeyHits(KEY_PAGE_DOWN); n > 0; --n) MoveHighlight(highlight_ + page);
    if (KeyHits(KEY_HOME) > 0) MoveHighlight(0);
    if (KeyHits(KEY_END) > 0) MoveHighlight(last);
    const bool enter = KeyHits(KEY_ENTER) > 0;
    ReadTyping();
    if (enter) return highlight_ >= 0 ? CHOSEN : (box_.editable ? TYPED : DISMISSED);
    return OPEN;
  }

  void ReadTyping() {
    for (int ch = NextTypedChar(); ch != 0; ch = NextTypedChar()) Type(ch);
  }

 public:
  // Enter and Escape come as keys; Backspace and printable characters edit an editable box.
  void Type(int ch) {
    if (!box_.editable) return;
    if (ch == KEY_BACKSPACE)
      box_.text.erase(Utf8LastCharStart(box_.text));
    else if (ch >= 32 && ch != 127)
      box_.text = (fresh_ ? std::string() : box_.text) + EncodeUtf8(ch);
    else
      return;
    fresh_ = false;
    Filter(box_.text);
  }

 private:
  void DrawList() const {
    const int ly = ListTop(), row_h = RowHeight(), lh = ListHeight();
    TWidget::Draw3DBox(box_.x, ly, box_.w, lh, 0, 1);
    UseRole(ROLE_FIELD);
    TWidget::FillRect(box_.x + 1, ly + 1, box_.w - 2, lh - 2);
    const int hovered = RowAtPointer();
    {
      TClip clip(box_.x + 1, ly + 1, box_.w - 2, lh - 2);
      for (int r = 0; r < Visible() && top_ + r < static_cast<int>(shown_.size()); ++r) {
        const int i = top_ + r, ry = ly + 1 + r * row_h;
        if (i == highlight_ || i == hovered) {
          UseRole(i == highlight_ ? ROLE_ROW_SELECTED : ROLE_ROW_HOVER);
          TWidget::FillRect(box_.x + 1, ry, box_.w - 2, row_h);
        }
        DrawRoleText(box_.options[shown_[i]], box_.x + 3, ry + 1, ROLE_TEXT);
      }
    }
    DrawScrollMark(ly, lh);
  }

  // Where the shown rows lie in the whole list, as a thin thumb at the right edge.
  void DrawScrollMark(int ly, int lh) const {
    const int count = static_cast<int>(shown_.size()), visible = Visible();
    if (count <= visible) return;
    const int track = lh - 2;
    const int length = std::max(4, static_cast<int>(int64_t{track} * visible / count));
    const int at = static_cast<int>(int64_t{track - length} * top_ / (count - visible));
    UseRole(ROLE_BOX);
    TWidget::FillRect(box_.x + box_.w - 4, ly + 1 + at, 3, length);
  }

  TComboBox& box_;
  TImagePtr capture_;       // the screen as it was when the list opened
  std::vector<int> shown_;  // indexes of the options that match the typed text
  int highlight_ = -1;      // index into shown_
  int top_ = 0;             // first shown row
  bool fresh_ = true;       // nothing typed yet: the first character replaces the text
};

}  // namespace

std::shared_ptr<TComboBox> TComboBox::Create(TGUIHandler& handler, int x, int y, int w,
                                             std::vector<std::string> options, TCallback callback) {
  auto box = std::make_shared<TComboBox>();
  box->Init(HAS_CLICK);
  box->x = x;
  box->y = y;
  box->w = w;
  box->h = GuiMaxHeight() + 4;
  box->options = std::move(options);
  box->callback = std::move(callback);
  handler.Register(box);
  return box;
}

void TComboBox::Select(int index) {
  if (index == -1) {
    selected = -1;
    text.clear();
  } else if (index >= 0 && index < static_cast<int>(options.size())) {
    selected = index;
    text = options[index];
  }
}

void TComboBox::StepTo(int index) {
  if (options.empty()) return;
  const int before = selected;
  Select(std::clamp(index, 0, static_cast<int>(options.size()) - 1));
  if (selected != before) Report();
}

void TComboBox::Open() { OpenWith(0); }

void TComboBox::OpenWith(int first_char) {
  auto self = shared_from_this();  // a callback may drop the program's last reference
  const int before = selected;
  const std::string before_text = text;
  ClearKeyboard();  // keys pending from before do not act on the list
  DropList list(*this);
  if (first_char) list.Type(first_char);
  DropList::Outcome outcome = DropList::OPEN;
  while (outcome == DropList::OPEN) {
    outcome = list.Step();
    if (outcome == DropList::OPEN) PresentFrame(-1);
  }
  ClearKeyboard();  // the keys that closed it go no further
  if (outcome == DropList::CHOSEN) {
    Select(list.Chosen());
  } else if (outcome == DropList::TYPED) {
    const auto exact = std::find(options.begin(), options.end(), text);
    selected = exact == options.end() ? -1 : static_cast<int>(exact - options.begin());
  } else {
    selected = before;
    text = before_text;
  }
  list.DrawScreen();  // the rest of this frame draws over the screen without the list
  if (selected != before || text != before_text) Report();
}

void TComboBox::HandleClick() { Open(); }

int TComboBox::HandleNavKey(int code) {
  switch (code) {
    case KEY_ENTER:
    case KEY_SPACE:
      Open();
      break;
    case KEY_UP:
      StepTo(selected - 1);
      break;
    case KEY_DOWN:
      StepTo(selected + 1);
      break;
    case KEY_HOME:
      StepTo(0);
      break;
    case KEY_END:
      StepTo(static_cast<int>(options.size()) - 1);
      break;
    default:
      return NAV_UNUSED;
  }
  return NAV_USED;
}

void TComboBox::HandleKey(int ch) {
  if (editable && ch > 32 && ch != 127) OpenWith(ch);
}

void TComboBox::Draw() {
  // The wheel towards the user steps down the list.
  if (mouse_over && enabled)
    if (const int steps = WheelHits(); steps != 0) StepTo(selected + steps);
  UseRole(mouse_over ? ROLE_FIELD_HOVER : ROLE_FIELD);
  FillRect(x, y, w, h);
  {
    TClip clip(x, y, w - h, h);
    DrawRoleText(text, x + 3, y + 2, ROLE_TEXT);
  }
  // The arrow button: a raised square with a small downward triangle.
  const int bx = x + w - h;
  Draw3DBox(bx + 1, y + 1, h - 2, h - 2, 0, 1);
  UseRole(ROLE_FACE_TEXT);
  const int cx = bx + h / 2, cy = y + h / 2 - 1;
  for (int i = 0; i < 3; ++i) FillRect(cx - 2 + i, cy + i, 5 - 2 * i, 1);
}

}  // namespace bevel
