// Bitmap fonts in the BMF1 format and the toolkit's global font.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.hpp"  // TImagePlace
#include "platform/image.hpp"

namespace bevel {

class TBitmapFont {
 public:
  static constexpr int NOCHR = 95;  // glyphs for the codes 32..126

  virtual ~TBitmapFont() = default;

  // Loads a BMF1 file or "incbin::name". Returns none when it cannot be opened or is not a
  // well-formed font; a file that ends early throws StreamReadError. An extension block after
  // the 95th glyph adds glyphs for other code points (docs/font-format.md); one that is not
  // well formed is ignored as a whole.
  static std::shared_ptr<TBitmapFont> Load(const std::string& url, int flags);

  // Whether the font has a glyph of its own for `code_point` (a base or an extra glyph).
  bool HasGlyph(int code_point) const;
  // Index into the extra_ arrays of the glyph for `code_point`, or -1: a few table reads.
  int FindExtra(int code_point) const;

  virtual void Draw(const std::string& text, int x, int y, int r, int g, int b);
  virtual void Centre(const std::string& text, int y, int r, int g, int b);
  virtual void CentreOn(const std::string& text, int x, int y, int r, int g, int b);
  virtual void DrawRight(const std::string& text, int x, int y, int r, int g, int b);
  virtual int TextWidth(const std::string& text);
  virtual int TextHeight(const std::string& text);
  virtual int MaxWidth();
  virtual int MaxHeight();
  // The advance of the glyph drawn for `code_point` (the substitute's when the font has none)
  // at the current scale: what TextWidth gives for that one character.
  int GlyphWidth(int code_point) const;
  // The widest glyph of all, extra glyphs included (MaxWidth counts the base glyphs only).
  int MaxWidthWithExtras() const;

  std::array<TImagePtr, NOCHR> img{};  // one single-frame image per glyph
  std::array<int32_t, NOCHR> height{};
  std::array<int32_t, NOCHR> width{};
  int32_t is_fixed = 0;
  int32_t max_width = 0;
  int32_t max_height = 0;

  // Glyphs beyond codes 32..126, in ascending code-point order. The maxima above do not
  // count them.
  std::vector<int32_t> extra_code;
  std::vector<int32_t> extra_width;
  std::vector<int32_t> extra_height;
  std::vector<TImagePtr> extra_img;

  // Replaces the extra glyphs (codes ascending, unique, 127..0x10FFFF) and builds their
  // lookup table.
  void SetExtraGlyphs(std::vector<int32_t> codes, std::vector<int32_t> widths,
                      std::vector<int32_t> heights, std::vector<TImagePtr> images);

 private:
  // A glyph image's StencilInk, noted with the image it was worked out for when the glyph is
  // first drawn, and again when its image was replaced.
  struct Stencil {
    const TImage* image = nullptr;
    uint32_t ink = 0;
  };
  static uint32_t InkOf(Stencil& noted, const TImagePtr& glyph);

  // A line of plain text whose glyphs are stencils of one ink and height, each as wide as its
  // advance, goes to the canvas as one stencil line; false when it cannot.
  bool DrawAsStencilLine(const std::string& text, int x, int y);
  // Notes glyph g (as NextGlyph numbers them) for stencil lines: its image, ink (0: it cannot be
  // drawn so), pixels, stencil mask, width, height and whether it is blank.
  void NoteLineGlyph(int g);
  // The tables of noted glyphs, made anew for the font's glyphs as they are now (see mask_bytes_).
  void MakeLineTables();
  // Makes glyph g's stencil mask of its image in its slot (see mask_bytes_).
  void StoreLineMask(int g, const TImage& image);
  void PackLineMasks();
  void PointAtLineMasks();

  int NextGlyph(const std::string& text, size_t& i) const;
  // Glyph g's image and advance, g as NextGlyph numbers them.
  const TImage* ImageOf(int g) const;
  int32_t AdvanceOf(int g) const;
  template <class Fn>
  void ForEachGlyph(const std::string& text, Fn fn) const;

  // The lookup: block_page_[cp >> 8] is 0 when no extra glyph lies in that block of 256 code
  // points, else 1 + the page in page_slots_, whose 256 entries hold extra indices or -1.
  std::vector<uint16_t> block_page_;
  std::vector<int32_t> page_slots_;
  mutable std::array<Stencil, NOCHR> stencil_{};
  mutable std::vector<Stencil> extra_stencil_;  // as many as extra_img
  // Draw's scratch, kept so that drawing does not allocate once grown; made room for kLine
  // glyphs at first, so that the lines of a screen of any script fit the first growth.
  static constexpr size_t kLine = 512;
  std::vector<TImagePlace> places_;
  // What a line's glyphs must share, its height in the high half and its ink in the low: a line
  // ORs its glyphs' `any` and ANDs their `all`, and a half is shared when the two agree. A half
  // a glyph leaves free (a blank glyph's ink, a glyph of no width's height) is 0 in `any` and
  // all ones in `all`; a glyph that cannot be drawn in a line has `any` all ones and `all` 0.
  static constexpr uint64_t kFree = ~uint64_t{0};
  struct LineGlyph {
    const TImage* image = nullptr;
    int32_t advance = 0;  // width[g] when noted
    uint64_t any = kFree;
    uint64_t all = 0;
  };
  // Indexed by glyph as NextGlyph numbers them, base glyphs then extra ones.
  std::vector<LineGlyph> line_glyph_;
  std::vector<const uint32_t*> line_pixels_;
  std::vector<const uint8_t*> line_masks_;  // into mask_bytes_
  std::vector<int32_t> line_width_;
  std::vector<uint32_t> line_glyphs_;  // the glyphs of the line being drawn
  // The noted glyphs' stencil masks (MakeStencilMask) side by side, glyph g's in mask_slots_[g].
  // Room for every glyph's mask is reserved when the tables are made, so that noting a glyph
  // does not allocate; a glyph whose image changes size takes a new slot, and the bytes left
  // behind are given back once they outweigh the rest.
  struct MaskSlot {
    size_t at = 0, size = 0;
  };
  std::vector<uint8_t> mask_bytes_;
  std::vector<MaskSlot> mask_slots_;
  size_t mask_waste_ = 0;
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
