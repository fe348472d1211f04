// The font tool's BDF importer on arbitrary text.
//
// Whatever the text, the importer answers: a font, or one error naming the file. A font it
// makes holds every base glyph, all glyphs as high as each other with exactly their pixels,
// and only code points that were asked for; it encodes to a BMF1 file that reads back the same,
// its extension block well formed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bdf_import.hpp"
#include "tools/bmf_io.hpp"

namespace {

namespace bmf = bevel::bmf;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_bdf: %s\n", what);
  std::abort();
}

const std::vector<int>& Wanted() {
  static const std::vector<int> codes =
      bmf::CodesOf({{0xA0, 0xFF}, {0x370, 0x3FF}, {0x400, 0x4FF}, {0x1F600, 0x1F600}});
  return codes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  bmf::Font font;
  std::vector<int> missing;
  std::string error;
  if (!bmf::ImportBdf(text, "fuzz.bdf", Wanted(), font, missing, &error)) {
    if (error.rfind("fuzz.bdf", 0) != 0) Fail("an error that does not name the file");
    if (error.find('\n') != std::string::npos) Fail("an error of more than one line");
    return 0;
  }
  const int height = font.ForCode(' ').h;
  auto check = [&](const bmf::Glyph& g) {
    if (g.h != height) Fail("glyphs of different heights");
    if (g.w < 0 || g.pixels.size() != static_cast<size_t>(g.w) * g.h)
      Fail("a glyph's pixels do not match its size");
    for (uint32_t p : g.pixels)
      if (p != bmf::kInk && p != bmf::kBackground) Fail("a pixel neither ink nor background");
  };
  for (const bmf::Glyph& g : font.glyphs) check(g);
  for (const auto& [code, g] : font.extras) {
    check(g);
    if (code <= bmf::kLastCode || !std::binary_search(Wanted().begin(), Wanted().end(), code))
      Fail("a glyph that was not asked for");
  }
  if (font.extras.size() + missing.size() + bmf::kGlyphCount != Wanted().size())
    Fail("glyphs and missing code points do not add up to the codes asked for");
  bmf::Font back;
  std::string ignored;
  if (!bmf::DecodeBmf(bmf::EncodeBmf(font), "fuzz.bmf", back, &error, &ignored) ||
      !ignored.empty() || !(back == font))
    Fail("the imported font does not read back the same");
  return 0;
}
