// Single-line text entry field with input modes.
#pragma once

#include <memory>

#include "gui/edit_input.hpp"
#include "gui/edit_model.hpp"
#include "gui/gui_handler.hpp"
#include "gui/number_format.hpp"

namespace bevel {

class TText : public TWidget {
 public:
  static constexpr int NORMAL = 0;
  static constexpr int NUMERIC = 1;
  static constexpr int INTEGER = 2;
  static constexpr int POSITIVE = 4;
  static constexpr int FILENAME = 8;
  static constexpr int READONLY = 256;
  // Typed code points above 126 are accepted too, when gui_font has a glyph for them.
  static constexpr int UNICODE = 512;
  // A caret, selection, clipboard and undo; keys in docs/widgets.md.
  static constexpr int EDITING = 1024;

  static std::shared_ptr<TText> Create(TGUIHandler& handler, int x, int y, const std::string& text,
                                       int maxlen, int mode, TCallback callback);
  void HandleKey(int ch) override;
  void HandleClick() override;
  void HandleDrag(int dx, int dy) override;
  void Draw() override;
  // Room for `maxlen` of the font's widest characters and the caret, as Create sizes the field;
  // at least eight.
  TSize2 PreferredSize() const override;
  TSize2 MinimumSize() const override;
  // Writes `value` into `text` as float_format says.
  virtual void SetFloat(double value);

  // EDITING: the caret, selection and history; none until the field first edits or draws.
  const TEditModel* Editor() const { return editor_.get(); }

  int maxlen = 0;
  int mode = NORMAL;
  // How SetFloat writes a number; by default as FloatText does.
  TFloatFormat float_format;

 private:
  void Submit();
  // EDITING: the model, made on first use and taken back to the text when the program changed it.
  TEditModel& Model();
  void Edited();
  void HandleEditingKey(int ch);
  void ReadEditingKeys();
  void PlaceCaret(bool extend);
  void DrawEditing(bool focused);

  std::unique_ptr<TEditModel> editor_;
  std::string seen_;     // the text as the model last left it
  std::string scratch_;  // the text and its caret mark, as a focused field shows them
  int scroll_ = 0;       // pixels of text scrolled out at the left
  TDoubleClick double_click_;
};

// "%#.17lg" with the fraction's trailing zeros and a bare trailing point removed; exponent
// forms, infinities and NaN keep every exponent digit.
std::string FloatText(double value);

}  // namespace bevel
