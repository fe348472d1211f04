/*
 * Builds fonts for tests by appending a block of extra glyphs to the demonstration font's bytes,
 * registering the joined bytes under a fresh embedded name and loading that name. The block is put
 * together by hand here, so its version or count can be made wrong on purpose. Each joined buffer
 * stays in a static container until the program ends.
 */
#include "tests/support/extra_glyphs.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "assets/demo_font.hpp"
#include "platform/stream.hpp"

namespace bevel::test {
namespace {

void PutU32(std::vector<unsigned char>& out, int64_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(uint64_t(v) >> (8 * i)));
}

}  // namespace

const std::vector<ExtraGlyph>& SampleExtras() {
  static const std::vector<ExtraGlyph> glyphs = {{0xDF, 7, 8},   {0xE9, 6, 8},   {0xFC, 5, 8},
                                                 {0x3A9, 8, 8},  {0x41F, 7, 8},  {0x440, 6, 6},
                                                 {0x20AC, 8, 8}, {0x1F600, 9, 8}};
  return glyphs;
}

std::vector<unsigned char> ExtensionBlock(const std::vector<ExtraGlyph>& glyphs, int64_t version,
                                          int64_t count) {
  std::vector<unsigned char> out = {'B', 'M', 'F', 'X'};
  PutU32(out, version == -1 ? 1 : version);
  PutU32(out, count == -1 ? static_cast<int64_t>(glyphs.size()) : count);
  for (const ExtraGlyph& g : glyphs) {
    PutU32(out, g.code);
    PutU32(out, g.w);
    PutU32(out, g.h);
    // Pixels go out column by column, y inside x; for width 3, columns 0 and 1 are ink and column
    // 2 is 0.
    for (int x = 0; x < g.w; ++x)
      for (int y = 0; y < g.h; ++y) PutU32(out, x + 1 < g.w ? 0xFFFFFFFF : 0);
  }
  return out;
}

TBitmapFontPtr LoadDemoFontWith(const std::vector<unsigned char>& tail) {
  static std::deque<std::vector<unsigned char>> kept;  // embedded bytes outlive their streams
  auto base = DemoFontBytes();
  std::vector<unsigned char>& bytes = kept.emplace_back(base.begin(), base.end());
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  // The size has already grown, so the first name ends in 1 and no two calls share one.
  const std::string name = "font-with-extras-" + std::to_string(kept.size());
  EmbedFile(name, bytes.data(), bytes.size());
  return TBitmapFont::Load("incbin::" + name, 0);
}

void LoadDemoFontWithSampleExtras() {
  gui_font = LoadDemoFontWith(ExtensionBlock(SampleExtras()));
  ASSERT_TRUE(gui_font);
  ASSERT_EQ(gui_font->extra_code.size(), SampleExtras().size());
}

}  // namespace bevel::test
