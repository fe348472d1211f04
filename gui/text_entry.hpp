// Single-line text entry field with input modes.
#pragma once

#include "gui/gui_handler.hpp"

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

  static std::shared_ptr<TText> Create(TGUIHandler& handler, int x, int y, const std::string& text,
                                       int maxlen, int mode, TCallback callback);
  void HandleKey(int ch) override;
  void HandleClick() override;
  void Draw() override;
  virtual void SetFloat(double value);

  int maxlen = 0;
  int mode = NORMAL;

 private:
  void Submit();
};

// "%#.17lg" with the fraction's trailing zeros and a bare trailing point removed; exponent
// forms, infinities and NaN keep every exponent digit.
std::string FloatText(double value);

}  // namespace bevel
