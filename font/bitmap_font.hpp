// Bitmap fonts in the BMF1 format and the toolkit's global font.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/image.hpp"

namespace bevel {

class TBitmapFont {
 public:
  static constexpr int NOCHR = 95;  // glyphs for the codes 32..126

  virtual ~TBitmapFont() = default;

  // Loads a BMF1 file or "incbin::name". Returns none when it cannot be opened or is not a
  // well-formed font; a file that ends early throws StreamReadError.
  static std::shared_ptr<TBitmapFont> Load(const std::string& url, int flags);

  virtual void Draw(const std::string& text, int x, int y, int r, int g, int b);
  virtual void Centre(const std::string& text, int y, int r, int g, int b);
  virtual void CentreOn(const std::string& text, int x, int y, int r, int g, int b);
  virtual void DrawRight(const std::string& text, int x, int y, int r, int g, int b);
  virtual int TextWidth(const std::string& text);
  virtual int TextHeight(const std::string& text);
  virtual int MaxWidth();
  virtual int MaxHeight();

  std::array<TImagePtr, NOCHR> img{};  // one single-frame image per glyph
  std::array<int32_t, NOCHR> height{};
  std::array<int32_t, NOCHR> width{};
  int32_t is_fixed = 0;
  int32_t max_width = 0;
  int32_t max_height = 0;
};

using TBitmapFontPtr = std::shared_ptr<TBitmapFont>;

// The font every widget and dialog draws and measures with; none until the program loads one.
// With no font, text is not drawn and measures 0.
extern TBitmapFontPtr gui_font;

// Measuring and drawing through gui_font that tolerate its absence.
int GuiTextWidth(const std::string& text);
int GuiTextHeight(const std::string& text);
int GuiMaxWidth();
int GuiMaxHeight();
void GuiDraw(const std::string& text, int x, int y, int r, int g, int b);

}  // namespace bevel
