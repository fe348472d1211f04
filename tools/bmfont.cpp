// bevel-bmfont: builds BMF1 fonts from their glyph source, turns them back into source,
// and renders sample sheets to look at.
//
//   bevel-bmfont compile SOURCE.txt OUT.bmf
//   bevel-bmfont dump FONT.bmf [OUT.txt]
//   bevel-bmfont preview FONT.bmf OUT.png [TEXT...]
//   bevel-bmfont import FONT.bdf OUT.bmf [--range LIST]
//   bevel-bmfont rasterize FONT.ttf PIXELS OUT.bmf [--range LIST] [--mono]
//
// The preview has its own few-line rasteriser so that the tool needs nothing of the
// toolkit but the PNG writer.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/png.hpp"
#include "platform/utf8.hpp"
#include "tools/bdf_import.hpp"
#include "tools/bmf_io.hpp"
#include "tools/rasterize.hpp"

namespace {

namespace bmf = bevel::bmf;

// Printed whole by both Usage and the help command. It spells out facts that live elsewhere in the
// code: the 3x preview scale is kMagnified, and the default range comes from bmf::DefaultRanges(),
// so a change there needs a change here.
constexpr char kUsage[] =
    "usage:\n"
    "  bevel-bmfont compile SOURCE.txt OUT.bmf        build a BMF1 font from glyph source\n"
    "  bevel-bmfont dump FONT.bmf [OUT.txt]           write a font back as glyph source\n"
    "                                                 (to standard output without OUT)\n"
    "  bevel-bmfont preview FONT.bmf OUT.png [TEXT...]\n"
    "                                                 render TEXT (one line per argument;\n"
    "                                                 every character and a pangram by\n"
    "                                                 default) at 1x and 3x into a PNG\n"
    "  bevel-bmfont import FONT.bdf OUT.bmf [--range LIST]\n"
    "                                                 convert a BDF 2.1 bitmap font\n"
    "  bevel-bmfont rasterize FONT.ttf|.otf PIXELS OUT.bmf [--range LIST] [--mono]\n"
    "                                                 render a TrueType or OpenType font at\n"
    "                                                 PIXELS per em (--mono: hard pixels)\n"
    "LIST: code points and ranges, decimal or 0x hex, as in 32-126,0xA0-0x17F,0x400-0x4FF;\n"
    "by default 32-126 and Latin-1 (0xA0-0xFF). Codes 32-126 are always included.\n";

constexpr uint32_t kPaper = 0xFF1C1F24;      // background of the sheet
constexpr uint32_t kCellShade = 0xFF2B3038;  // every other glyph cell in the magnified half
constexpr uint32_t kRule = 0xFF4A515C;       // line between the two halves
// In sheet pixels, so it is not scaled in the magnified half. It is used at the edges and on both
// sides of the rule.
constexpr int kMargin = 8;
constexpr int kMagnified = 3;

// Prints the message as it stands, so the caller must already have named the file or tool in it.
// Returning the exit status lets a command end with `return Fail(...)`.
int Fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

// For mistakes in the command line itself: adds the tool's name and the whole usage text, where
// Fail prints just its message. The status is 1 in both cases.
int Usage(const std::string& problem) {
  std::fprintf(stderr, "bevel-bmfont: %s\n%s", problem.c_str(), kUsage);
  return 1;
}

// Reads a font; a malformed extension block is reported on standard error and left out.
bool LoadFont(const std::string& path, bmf::Font& font, std::string* error) {
  // Decoding runs only if reading succeeded, and both report through the same `error`. A complaint
  // in `ignored` is separate: it is printed, but the font still counts as loaded.
  std::vector<uint8_t> bytes;
  std::string ignored;
  if (!bmf::ReadFileBytes(path, bytes, error) ||
      !bmf::DecodeBmf(bytes, path, font, error, &ignored))
    return false;
  if (!ignored.empty()) {
    std::fprintf(stderr, "%s; the block is ignored, as the toolkit ignores it\n", ignored.c_str());
  }
  return true;
}

// Writes an imported font, after saying which wanted code points its source lacks.
int WriteImported(const std::string& source, const bmf::Font& font, const std::vector<int>& missing,
                  const std::string& out_path) {
  // Missing codes are a warning, not a failure: the font is still written and the status stays 0.
  // The importers return false for what they treat as fatal, so such cases never get here.
  if (!missing.empty()) {
    std::fprintf(stderr, "%s: no glyph for %s; %zu code point%s of the range left out\n",
                 source.c_str(), bmf::DescribeCodes(missing).c_str(), missing.size(),
                 missing.size() == 1 ? "" : "s");
  }
  const std::vector<uint8_t> bytes = bmf::EncodeBmf(font);
  std::string error;
  if (!bmf::WriteFileBytes(out_path, bytes.data(), bytes.size(), &error)) return Fail(error);
  return 0;
}

// The options after an import's positional arguments.
struct ImportOptions {
  // Stands unless --range is given.
  bmf::CodeRanges ranges = bmf::DefaultRanges();
  bool mono = false;
};

// Reads options from args[first] on, which is 3 for import and 4 for rasterize, the command name
// being args[0]. On failure `problem` holds the text for Usage; `options` may already be partly
// changed, so it must not be used then.
bool ParseImportOptions(const std::vector<std::string>& args, std::size_t first, bool allow_mono,
                        ImportOptions& options, std::string& problem) {
  // Tells a second --range from the first, since options.ranges holds a value from the start.
  // Repeating --mono is harmless and is accepted.
  bool have_range = false;
  for (std::size_t i = first; i < args.size(); ++i) {
    if (args[i] == "--range") {
      if (have_range) return problem = "--range is given twice", false;
      if (i + 1 >= args.size()) return problem = "--range needs a LIST", false;
      std::string error;
      // The increment consumes the LIST, so the loop does not take it for an option next time
      // round.
      if (!bmf::ParseRanges(args[++i], options.ranges, &error))
        return problem = "--range: " + error, false;
      have_range = true;
    } else if (allow_mono && args[i] == "--mono") {
      // Reached only with allow_mono; for import the same word falls through to the
      // unexpected-argument case.
      options.mono = true;
    } else {
      return problem = "unexpected argument '" + args[i] + "'", false;
    }
  }
  return true;
}

// Options are parsed before the source is read, so a mistyped option costs no file access and gets
// the usage text rather than a file error.
int Import(const std::vector<std::string>& args) {
  if (args.size() < 3) return Usage("import takes FONT.bdf, OUT.bmf and maybe --range LIST");
  ImportOptions options;
  std::string problem;
  if (!ParseImportOptions(args, 3, false, options, problem)) return Usage(problem);
  std::vector<uint8_t> source;
  std::string error;
  if (!bmf::ReadFileBytes(args[1], source, &error)) return Fail(error);
  bmf::Font font;
  std::vector<int> missing;
  // A view into `source`, not a copy, so `source` must stay alive and unchanged until ImportBdf
  // returns.
  const std::string_view text(reinterpret_cast<const char*>(source.data()), source.size());
  if (!bmf::ImportBdf(text, args[1], bmf::CodesOf(options.ranges), font, missing, &error))
    return Fail(error);
  return WriteImported(args[1], font, missing, args[2]);
}

int Rasterize(const std::vector<std::string>& args) {
  if (args.size() < 4)
    return Usage("rasterize takes FONT.ttf, PIXELS, OUT.bmf and maybe --range LIST and --mono");
  bmf::RasterOptions raster;
  const std::string& pixels = args[2];
  // from_chars leaves raster.pixels at its default of 13 when nothing parses, so the range test
  // alone would let "abc" through; `ec` catches that. Comparing `ptr` with the end rejects
  // trailing text, as in "13px". A minus sign does parse, so "-5" is stopped by the lower bound.
  auto [ptr, ec] = std::from_chars(pixels.data(), pixels.data() + pixels.size(), raster.pixels);
  if (pixels.empty() || ec != std::errc() || ptr != pixels.data() + pixels.size() ||
      raster.pixels < 1 || raster.pixels > 256)
    return Usage("PIXELS must be a whole number from 1 to 256, not '" + pixels + "'");
  ImportOptions options;
  std::string problem;
  if (!ParseImportOptions(args, 4, true, options, problem)) return Usage(problem);
  // RasterOptions carries the choice to the renderer; ImportOptions merely collects it from the
  // command line.
  raster.mono = options.mono;
  bmf::Font font;
  std::vector<int> missing;
  std::string error;
  // A path that fails this check ends the command with its own message before FreeType is given
  // the file.
  if (!bmf::IsRegularFile(args[1], &error)) return Fail(error);
  if (!bmf::RasterizeFont(args[1], raster, bmf::CodesOf(options.ranges), font, missing, &error))
    return Fail(error);
  return WriteImported(args[1], font, missing, args[3]);
}

// Nothing is written until the whole source has parsed, so a syntax error leaves an existing
// output file as it was.
int Compile(const std::string& source_path, const std::string& out_path) {
  std::vector<uint8_t> source;
  std::string error;
  bmf::Font font;
  if (!bmf::ReadFileBytes(source_path, source, &error)) return Fail(error);
  const std::string_view text(reinterpret_cast<const char*>(source.data()), source.size());
  if (!bmf::ParseSource(text, source_path, font, &error)) return Fail(error);
  const std::vector<uint8_t> bytes = bmf::EncodeBmf(font);
  if (!bmf::WriteFileBytes(out_path, bytes.data(), bytes.size(), &error)) return Fail(error);
  return 0;
}

// A null `out_path` means standard output. The font goes through LoadFont, so its warnings go to
// standard error and do not mix with the dumped source.
int Dump(const std::string& font_path, const std::string* out_path) {
  bmf::Font font;
  std::string error;
  if (!LoadFont(font_path, font, &error)) return Fail(error);
  const std::string text = bmf::FormatSource(font, font_path);
  if (!out_path) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Output is buffered, so a full disk or closed pipe may not show until the flush; its failure
    // becomes exit status 1.
    return std::fflush(stdout) == 0 ? 0 : Fail("bevel-bmfont: cannot write to standard output");
  }
  if (!bmf::WriteFileBytes(*out_path, text.data(), text.size(), &error)) return Fail(error);
  return 0;
}

// --- preview ---------------------------------------------------------------------------

// Opaque ARGB pixels, row by row.
struct Sheet {
  // px holds exactly w * h pixels, with (x, y) at y * w + x. Fill and Blend both index on that, so
  // the three must not change separately.
  int w = 0;
  int h = 0;
  std::vector<uint32_t> px;

  Sheet(int width, int height, uint32_t paper)
      : w(width), h(height), px(static_cast<size_t>(width) * height, paper) {}

  // Clips the rectangle to the sheet on all four sides; one wholly outside, or with no width or
  // height, draws nothing.
  void Fill(int x0, int y0, int fw, int fh, uint32_t color) {
    const int x1 = std::min(w, x0 + fw), y1 = std::min(h, y0 + fh);
    for (int y = std::max(0, y0); y < y1; ++y) {
      for (int x = std::max(0, x0); x < x1; ++x) px[static_cast<size_t>(y) * w + x] = color;
    }
  }

  // `src` over the pixel at (x, y) by its alpha.
  void Blend(int x, int y, uint32_t src) {
    // Pixels off the sheet are dropped, so callers need not clip glyphs.
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    uint32_t& dst = px[static_cast<size_t>(y) * w + x];
    const uint32_t a = src >> 24;
    // The sheet is opaque to begin with and the result is forced opaque, so the destination's
    // alpha never enters the sum.
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
      const uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
      // Adding 127 rounds to nearest. White ink at alpha 128 over the paper's red of 28 gives
      // (255*128 + 28*127 + 127) / 255 = 142; alpha 0 gives back the old value and alpha 255 the
      // source.
      out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
    }
    dst = out;
  }
};

// One glyph code per character, a whole UTF-8 sequence at a time; anything the font has no
// glyph for (controls, malformed bytes, characters it lacks) is shown as '?'.
std::vector<int> Codes(const bmf::Font& font, std::string_view text) {
  std::vector<int> codes;
  // Moves on by the sequence length, so that length must be at least 1 for the loop to end.
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = bevel::Utf8CharLength(text, i);
    const int code = bevel::Utf8CharCode(text, i, length);
    // Every code returned thus has a glyph, provided the font has '?' itself. LineWidth and
    // DrawLine dereference Find's result on the strength of this.
    codes.push_back(code >= 0 && font.Find(code) ? code : '?');
    i += length;
  }
  return codes;
}

// Lines of every extra glyph, 32 to a line, as UTF-8.
std::vector<std::string> ExtraLines(const bmf::Font& font) {
  std::vector<std::string> lines;
  int n = 0;
  for (const auto& [code, glyph] : font.extras) {
    // The counter is 0 for the first glyph, so a line exists before lines.back() is used. With 33
    // extras this gives a line of 32 and a line of 1; with none, no lines at all.
    if (n++ % 32 == 0) lines.emplace_back();
    lines.back() += bmf::Utf8(code);
  }
  return lines;
}

// The sum of the glyph widths in unscaled font pixels, matching how DrawLine moves x along. The
// codes must come from Codes, as a null Find result is not checked.
int LineWidth(const bmf::Font& font, const std::vector<int>& codes) {
  int w = 0;
  for (int code : codes) w += font.Find(code)->w;
  return w;
}

// Draws one line with its top-left corner at (x, y), every font pixel a scale×scale block
// (nearest neighbour). With `shade`, every other glyph cell gets a lighter background so
// the widths can be checked by eye.
void DrawLine(Sheet& sheet, const bmf::Font& font, int x, int y, int scale, int cell_h,
              const std::vector<int>& codes, bool shade) {
  bool odd = false;
  for (int code : codes) {
    const bmf::Glyph& g = *font.Find(code);
    // The shade goes down before the glyph so that partly transparent ink blends with it. It takes
    // the common cell_h, not g.h, so the stripes are equally tall along the line.
    if (shade && odd) sheet.Fill(x, y, g.w * scale, cell_h * scale, kCellShade);
    odd = !odd;
    for (int gy = 0; gy < g.h; ++gy) {
      for (int gx = 0; gx < g.w; ++gx) {
        const uint32_t p = g.At(gx, gy);
        // Blending a fully transparent pixel would change nothing, so its whole block is skipped.
        if ((p >> 24) == 0) continue;
        for (int sy = 0; sy < scale; ++sy) {
          for (int sx = 0; sx < scale; ++sx)
            sheet.Blend(x + gx * scale + sx, y + gy * scale + sy, p);
        }
      }
    }
    x += g.w * scale;
  }
}

int Preview(const std::string& font_path, const std::string& png_path,
            std::vector<std::string> lines) {
  bmf::Font font;
  std::string error;
  if (!LoadFont(font_path, font, &error)) return Fail(error);
  // The samples stand in only when no TEXT was given. They cover codes 32 to 126, then mixed text,
  // then whatever extra glyphs this font has.
  if (lines.empty()) {
    lines = {" !\"#$%&'()*+,-./0123456789:;<=>?",
             "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_",
             "`abcdefghijklmnopqrstuvwxyz{|}~",
             "The quick brown fox jumps over the lazy dog.",
             "SPHINX OF BLACK QUARTZ, JUDGE MY VOW! 2+2=4; (x<y) {a[i]} ~/path|grep",
             "Il1| O0o ,. gjpqy  \"quoted\" 'single' `tick` 50% #7 $9 @home & A_B"};
    for (std::string& line : ExtraLines(font)) lines.push_back(std::move(line));
  }
  std::vector<std::vector<int>> codes;
  // Starting at 1, like cell_h below, keeps the sheet's dimensions positive even when the lines
  // are empty.
  int widest = 1;
  for (const std::string& line : lines) {
    codes.push_back(Codes(font, line));
    widest = std::max(widest, LineWidth(font, codes.back()));
  }
  int cell_h = 1;
  // The tallest glyph of the whole font, not just of the text shown, sets the line height, so it
  // does not vary with TEXT.
  for (const bmf::Glyph& g : font.glyphs) cell_h = std::max(cell_h, g.h);
  for (const auto& [code, g] : font.extras) cell_h = std::max(cell_h, g.h);
  const int pitch = cell_h + 2;  // line to line, in font pixels
  const int count = static_cast<int>(lines.size());
  const int small_h = count * pitch;
  // Stacks margin, small half, margin, one-pixel rule, margin. Six lines at a pitch of 15 give
  // small_h = 90 and big_top = 8 + 90 + 8 + 1 + 8 = 115.
  const int big_top = kMargin + small_h + kMargin + 1 + kMargin;

  // The magnified half is the wider one, so it alone decides the width.
  Sheet sheet(2 * kMargin + widest * kMagnified, big_top + count * pitch * kMagnified + kMargin,
              kPaper);
  for (int i = 0; i < count; ++i) {
    DrawLine(sheet, font, kMargin, kMargin + i * pitch, 1, cell_h, codes[i], false);
    DrawLine(sheet, font, kMargin, big_top + i * pitch * kMagnified, kMagnified, cell_h, codes[i],
             true);
  }
  // Falls in the gap between the halves: at y = 106 when small_h is 90, one margin above big_top.
  sheet.Fill(0, kMargin + small_h + kMargin, sheet.w, 1, kRule);
  if (!bevel::WritePng(png_path, sheet.px.data(), sheet.w, sheet.h, sheet.w, &error)) {
    return Fail(error);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Drops the program name, so args[0] is the command and the size checks below count it: compile
  // with its two paths makes 3.
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage("no command given");
  const std::string& command = args[0];
  if (command == "compile") {
    if (args.size() != 3) return Usage("compile takes SOURCE.txt and OUT.bmf");
    return Compile(args[1], args[2]);
  }
  if (command == "dump") {
    if (args.size() != 2 && args.size() != 3) return Usage("dump takes FONT.bmf and maybe OUT.txt");
    // The pointer refers into `args`, which outlives the call.
    return Dump(args[1], args.size() == 3 ? &args[2] : nullptr);
  }
  if (command == "preview") {
    if (args.size() < 3) return Usage("preview takes FONT.bmf, OUT.png and maybe TEXT");
    return Preview(args[1], args[2], std::vector<std::string>(args.begin() + 3, args.end()));
  }
  // These two take the whole list because options may follow their positional arguments, and they
  // check the count themselves.
  if (command == "import") return Import(args);
  if (command == "rasterize") return Rasterize(args);
  // Help that was asked for goes to standard output with status 0, unlike the same text after a
  // mistake.
  if (command == "-h" || command == "--help" || command == "help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  return Usage("unknown command '" + command + "'");
}
