// A combo box: a field showing the chosen option, with a drop-down list of all the options.
#pragma once

#include <string>
#include <vector>

#include "gui/gui_handler.hpp"

namespace bevel {

// `text` shows the chosen option (or, when editable, what the user typed). A click opens the
// drop-down list below the field (above it when there is no room below), which runs as a modal
// loop: it scrolls by the wheel, the arrows and the Page keys when longer than `rows`, and closes
// on a choice (a click on an option or Enter), on Escape, on a click outside it or when the window
// is asked to close. With `editable` set, typing in the open list edits `text` (the first
// character typed replaces it, Backspace takes the last one away) and shows only the options that
// contain it (ignoring ASCII case); Enter with no option shown keeps the typed text, with
// `selected` the option equal to it or -1. Escape and a click outside bring the text back. Closed,
// the wheel over the field and Up/Down (with the focus) step through the options; Home and End go
// to the first and last; Enter or Space opens it. With no options the list opens empty and the
// steps do nothing.
class TComboBox : public TWidget {
 public:
  // One font line high plus 4; nothing chosen, `text` empty.
  static std::shared_ptr<TComboBox> Create(TGUIHandler& handler, int x, int y, int w,
                                           std::vector<std::string> options, TCallback callback);
  // Chooses option `index` without calling back; -1 chooses none and empties `text`; any other
  // index out of range is ignored.
  void Select(int index);
  int GetSelectedIndex() const { return selected; }
  // Runs the drop-down until it closes; calls back when the choice or the text changed.
  void Open();

  void HandleClick() override;
  int HandleNavKey(int code) override;
  // With navigation on and the box focused: a printable character opens an editable box's list
  // with that character typed.
  void HandleKey(int ch) override;
  void Draw() override;

  std::vector<std::string> options;
  int selected = -1;  // index into options, -1 for none
  int editable = 0;
  int rows = 8;  // the most options the open list shows at once

 private:
  // Chooses option `index` (clamped) and calls back when the choice changed.
  void StepTo(int index);
  void OpenWith(int first_char);
};

}  // namespace bevel
