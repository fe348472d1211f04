/*
 * Draws an on-screen keyboard from fixed tables of keys and types into the widget that last had
 * the focus. Draw notes that widget each frame, while it still has the focus, so it must run
 * before a press can move the focus; the handler's loop keeps that order. Pointer presses and
 * navigation keys both end in Press, but deliver the character by different routes. KeyRect is the
 * one source of geometry for drawing, hit testing and cursor moves.
 */
#include "gui/keyboard.hpp"

#include <algorithm>

#include "font/bitmap_font.hpp"
#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

// Ten character keys of span 2 fill a row, as do Shift, seven letters and Back: 3 + 14 + 3. A row
// with a larger sum would get a negative offset in KeyRect.
constexpr int kUnits = 20;  // a row's width in spans
constexpr int kRows = 4;

using Key = TKeyboard::Key;
using Rows = std::vector<std::vector<Key>>;

// Keys of span 2 typing each character of `chars`.
std::vector<Key> CharKeys(const std::string& chars) {
  std::vector<Key> keys;
  for (char c : chars) keys.push_back({c, 2, std::string(1, c)});
  return keys;
}

std::vector<Key> Joined(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The last row of every page: the two other pages, space and Enter.
std::vector<Key> BottomRow(int page) {
  const Key letters{TKeyboard::TO_LETTERS, 3, "ABC"}, digits{TKeyboard::TO_DIGITS, 3, "123"},
      symbols{TKeyboard::TO_SYMBOLS, 3, "#+="};
  const Key first = page == TKeyboard::LETTERS ? digits : letters;
  const Key second = page == TKeyboard::SYMBOLS ? digits : symbols;
  return {first, second, {' ', 10, "Space"}, {13, 4, "Enter"}};
}

const Key kBackspace{8, 3, "Back"};

Rows MakeRows(int page) {
  if (page == TKeyboard::LETTERS)
    return {CharKeys("qwertyuiop"), CharKeys("asdfghjkl"),
            Joined(Joined({{TKeyboard::SHIFT, 3, "Shift"}}, CharKeys("zxcvbnm")), {kBackspace}),
            BottomRow(page)};
  const Key back{8, 6, "Back"};
  if (page == TKeyboard::DIGITS)
    return {CharKeys("1234567890"), CharKeys("-/:;()$&@"), Joined(CharKeys(".,?!'\"_"), {back}),
            BottomRow(page)};
  return {CharKeys("[]{}#%^*+="), CharKeys("\\|~<>`$&@"), Joined(CharKeys(".,?!'\"_"), {back}),
          BottomRow(page)};
}

int SpanOf(const std::vector<Key>& row) {
  int span = 0;
  for (const Key& key : row) span += key.span;
  return span;
}

char Upper(int c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); }

// Keeps the highlighted key on the page, whatever the program set the fields to.
void ClampCursor(int page, int& row, int& key) {
  const auto& rows = TKeyboard::Rows(page);
  // The row comes first, because the limit for the key depends on that row's length.
  row = std::clamp(row, 0, static_cast<int>(rows.size()) - 1);
  key = std::clamp(key, 0, static_cast<int>(rows[row].size()) - 1);
}

}  // namespace

const std::vector<std::vector<Key>>& TKeyboard::Rows(int page) {
  // Built once and kept, so references to rows and keys stay valid when Press changes the page.
  static const ::bevel::Rows pages[] = {MakeRows(LETTERS), MakeRows(DIGITS), MakeRows(SYMBOLS)};
  return pages[std::clamp(page, 0, 2)];
}

std::shared_ptr<TKeyboard> TKeyboard::Create(TGUIHandler& handler, int x, int y, int w, int h,
                                             TCallback callback) {
  auto keyboard = std::make_shared<TKeyboard>();
  keyboard->Init(HAS_CLICK);
  keyboard->x = x;
  keyboard->y = y;
  keyboard->w = w;
  keyboard->h = h;
  keyboard->callback = std::move(callback);
  handler.Register(keyboard);
  return keyboard;
}

// Rows shorter than the full width are centred.
void TKeyboard::KeyRect(int row, int key, int& kx, int& ky, int& kw, int& kh) const {
  const auto& keys = Rows(page)[row];
  // Row "asdfghjkl" spans 18, so it starts at unit (20 - 18) / 2 = 1; at w 200 its first key
  // begins 10 pixels in.
  int units = (kUnits - SpanOf(keys)) / 2;
  for (int i = 0; i < key; ++i) units += keys[i].span;
  kx = x + units * w / kUnits;
  // The width is the difference of two rounded edges, so neighbouring keys meet without gaps when
  // w is not a multiple of 20. At w 105, units 1, 3 and 5 fall at 5, 15 and 26, giving widths 10
  // and 11.
  kw = (units + keys[key].span) * w / kUnits - units * w / kUnits;
  ky = y + row * h / kRows;
  kh = (row + 1) * h / kRows - row * h / kRows;
}

TKeyboard::Place TKeyboard::KeyAt(int px, int py) const {
  const auto& rows = Rows(page);
  for (int row = 0; row < static_cast<int>(rows.size()); ++row)
    for (int key = 0; key < static_cast<int>(rows[row].size()); ++key) {
      int kx, ky, kw, kh;
      KeyRect(row, key, kx, ky, kw, kh);
      if (px >= kx && px < kx + kw && py >= ky && py < ky + kh) return {row, key};
    }
  return {};
}

// With navigation on, the handler has just given the keyboard the focus: it goes back to the
// field, which then reads the queued character in this same frame.
void TKeyboard::HandleClick() {
  auto handler = Owner();
  // Done before the key is looked up, so a press beside the keys also returns the focus. If the
  // remembered widget is gone, the focus becomes empty.
  if (handler && handler->GetFocus().get() == this) handler->SetFocus(target_.lock());
  const Place place = KeyAt(PointerX(), PointerY());
  if (place.row < 0) return;
  cursor_row = place.row;
  cursor_key = place.key;
  Press(Rows(page)[place.row][place.key], false);
}

// `direct` is true for navigation keys: the keyboard itself then has the focus, so a queued
// character would come back to it, and the target is called instead. A pointer press queues the
// character for whichever widget has the focus.
void TKeyboard::Press(const Key& key, bool direct) {
  switch (key.code) {
    case SHIFT:
      shift = !shift;
      return;
    case TO_LETTERS:
    case TO_DIGITS:
    case TO_SYMBOLS:
      page = key.code == TO_LETTERS ? LETTERS : key.code == TO_DIGITS ? DIGITS : SYMBOLS;
      shift = 0;
      ClampCursor(page, cursor_row, cursor_key);
      return;
    default:
      break;
  }
  const int ch = shift ? Upper(key.code) : key.code;
  // Shift lasts for one letter; digits, signs, space and Back leave it on. The test uses key.code
  // because ch may already be upper case.
  if (key.code >= 'a' && key.code <= 'z') shift = 0;
  last_typed = ch;
  if (!direct) {
    TypeCharacter(ch);
  } else if (auto target = target_.lock(); target && target->enabled) {
    target->HandleKey(ch);
  }
  Report();
}

int TKeyboard::HandleNavKey(int code) {
  ClampCursor(page, cursor_row, cursor_key);
  if (code == KEY_ENTER || code == KEY_SPACE) {
    Press(Rows(page)[cursor_row][cursor_key], true);
    return NAV_USED;
  }
  if (code < KEY_LEFT || code > KEY_DOWN) return NAV_UNUSED;
  MoveCursor(code);
  return NAV_USED;
}

// Left and Right wrap within the row; Up and Down go to the key of the next row nearest below the
// highlighted key's centre, and stop at the top and bottom rows.
void TKeyboard::MoveCursor(int code) {
  const auto& rows = Rows(page);
  const int count = static_cast<int>(rows[cursor_row].size());
  if (code == KEY_LEFT || code == KEY_RIGHT) {
    // Left adds count - 1 rather than subtracting 1, which keeps the remainder from going
    // negative: in a row of 10, key 0 goes to (0 + 9) % 10 = 9.
    cursor_key = (cursor_key + (code == KEY_LEFT ? count - 1 : 1)) % count;
    return;
  }
  const int row = std::clamp(cursor_row + (code == KEY_UP ? -1 : 1), 0, kRows - 1);
  int kx, ky, kw, kh;
  KeyRect(cursor_row, cursor_key, kx, ky, kw, kh);
  const int centre = kx + kw / 2;
  cursor_row = row;
  // The last key stands when the centre lies beyond the row's end. At x 0 and w 200, "p" has its
  // centre at 190 and the row below ends at 190, so Down lands on "l".
  cursor_key = static_cast<int>(rows[row].size()) - 1;
  for (int key = 0; key < static_cast<int>(rows[row].size()); ++key) {
    KeyRect(row, key, kx, ky, kw, kh);
    if (centre < kx + kw) {
      cursor_key = key;
      break;
    }
  }
}

void TKeyboard::Draw() {
  if (auto handler = Owner()) {
    TWidgetPtr focus = handler->GetFocus();
    // An empty focus keeps the earlier target, and the keyboard never becomes its own.
    if (focus && focus.get() != this) target_ = focus;
  }
  ClampCursor(page, cursor_row, cursor_key);
  const auto& rows = Rows(page);
  const Place over = mouse_over ? KeyAt(PointerX(), PointerY()) : Place{};
  const bool focused = Owner() && Owner()->GetFocus().get() == this;
  char label[2] = {0, 0};
  for (int row = 0; row < static_cast<int>(rows.size()); ++row)
    for (int key = 0; key < static_cast<int>(rows[row].size()); ++key) {
      const Key& k = rows[row][key];
      int kx, ky, kw, kh;
      KeyRect(row, key, kx, ky, kw, kh);
      Draw3DBox(kx + 1, ky + 1, kw - 2, kh - 2, k.code == SHIFT && shift, 1);
      const bool lit = (over.row == row && over.key == key) ||
                       (focused && cursor_row == row && cursor_key == key);
      if (lit) {
        UseRole(ROLE_LIT_KEY);
        FillRect(kx + 2, ky + 2, kw - 4, kh - 4);
      }
      const char* text = k.label.c_str();
      if (shift && k.code >= 'a' && k.code <= 'z') {
        label[0] = Upper(k.code);
        text = label;
      }
      const int tw = GuiTextWidth(text);
      DrawRoleText(text, kx + (kw - tw) / 2, ky + (kh - GuiMaxHeight()) / 2, ROLE_FACE_TEXT);
    }
}

}  // namespace bevel
