// An on-screen keyboard for touch screens: letters, digits and symbols pages, Shift, Backspace,
// Enter and space.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/gui_handler.hpp"

namespace bevel {

// A click on a key types its character into the focused widget through the ordinary
// typed-character path (as if typed on a real keyboard), so every field's mode and filter
// applies; Backspace and Enter type 8 and 13. With navigation on, a click on the keyboard leaves
// the focus where it was. With the focus on the keyboard itself, the arrows move a highlight over
// the keys and Enter or Space presses the highlighted one, typing into the widget that had the
// focus last. Shift gives the next letter in capitals; "123" and "#+=" switch to the digits and
// symbols pages, "ABC" back to the letters. Nothing is typed while no widget has the focus.
class TKeyboard : public TWidget {
 public:
  enum Page { LETTERS, DIGITS, SYMBOLS };
  // What a key does besides typing a character (codes above 0).
  enum Special { SHIFT = -1, TO_LETTERS = -2, TO_DIGITS = -3, TO_SYMBOLS = -4 };

  // Four rows of keys filling w by h; keys are at least as wide as w / 20.
  static std::shared_ptr<TKeyboard> Create(TGUIHandler& handler, int x, int y, int w, int h,
                                           TCallback callback);

  void HandleClick() override;
  int HandleNavKey(int code) override;
  void Draw() override;

  int page = LETTERS;
  int shift = 0;       // the next letter in capitals
  int last_typed = 0;  // the code point the last key typed, for the callback
  int cursor_row = 0;  // the key the arrows highlight
  int cursor_key = 0;

  struct Key {
    int code;  // the code point typed, or a Special
    int span;  // width in twentieths of the keyboard
    std::string label;
  };
  // The rows of keys of `page`.
  static const std::vector<std::vector<Key>>& Rows(int page);

 private:
  struct Place {
    int row = -1, key = -1;
  };
  Place KeyAt(int px, int py) const;
  void KeyRect(int row, int key, int& kx, int& ky, int& kw, int& kh) const;
  // Acts on the key; `direct` types into the remembered widget rather than the typed queue.
  void Press(const Key& key, bool direct);
  void MoveCursor(int code);

  std::weak_ptr<TWidget> target_;  // the focused widget other than the keyboard, last seen
};

}  // namespace bevel
