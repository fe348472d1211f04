// Loading the font, and text drawn through it, ASCII and beyond.
#include <string>
#include <vector>

#include "assets/demo_font.hpp"
#include "bench/bench_common.hpp"
#include "font/bitmap_font.hpp"
#include "gui/widgets.hpp"
#include "platform/stream.hpp"

namespace bevel::bench {
namespace {

void BM_FontLoad(benchmark::State& state) {
  OpenHeadless();
  Timed(state, [] { benchmark::DoNotOptimize(TBitmapFont::Load("incbin::font.bmf", 0)); });
  CloseScreen();
}
BENCHMARK(BM_FontLoad);

const std::string kText64 = "The quick brown fox jumps over the lazy dog, 0123456789 + ABCDEF";

void BM_TextWidth64(benchmark::State& state) {
  OpenHeadless();
  Timed(state, [] { benchmark::DoNotOptimize(gui_font->TextWidth(kText64)); });
  CloseScreen();
}
BENCHMARK(BM_TextWidth64);

void BM_TextDraw64(benchmark::State& state) {
  OpenHeadless();
  Timed(state, [] { gui_font->Draw(kText64, 10, 10, 255, 255, 255); });
  CloseScreen();
}
BENCHMARK(BM_TextDraw64);

// ---- text beyond ASCII ----------------------------------------------------------------------

void PutWord(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// The demonstration font followed by an extension block of `count` glyphs from code point
// `first` on, each a copy of a base glyph (so that they cost what ASCII glyphs cost to draw).
std::vector<unsigned char> FontWithExtras(int first, int count) {
  auto base = DemoFontBytes();
  std::vector<unsigned char> out(base.begin(), base.end());
  TBitmapFontPtr font = TBitmapFont::Load("incbin::font.bmf", 0);
  out.insert(out.end(), {'B', 'M', 'F', 'X'});
  PutWord(out, 1);
  PutWord(out, static_cast<uint32_t>(count));
  for (int i = 0; i < count; ++i) {
    const int g = 1 + i % 94;  // the glyphs of '!' to '~'
    PutWord(out, static_cast<uint32_t>(first + i));
    PutWord(out, static_cast<uint32_t>(font->width[g]));
    PutWord(out, static_cast<uint32_t>(font->height[g]));
    TPixmap p = Lock(font->img[g], 0);
    for (int x = 0; x < font->width[g]; ++x)
      for (int y = 0; y < font->height[g]; ++y) PutWord(out, ReadPixel(p, x, y));
  }
  return out;
}

// 20 lines of 50 characters: 1,000 glyphs drawn through the font, as widgets draw text.
std::vector<std::string> Lines(bool cyrillic) {
  std::vector<std::string> lines(20);
  for (int i = 0; i < 1000; ++i) {
    std::string& line = lines[i / 50];
    if (cyrillic)
      line += EncodeUtf8(0x410 + i % 64);  // А..я
    else
      line += static_cast<char>(33 + i % 94);
  }
  return lines;
}

void DrawLines(const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i)
    gui_font->Draw(lines[i], 10, 10 + 12 * static_cast<int>(i), 255, 255, 255);
}

// CPU time of drawing `lines` once, the least of a few runs.
double DrawLinesNs(const std::vector<std::string>& lines) {
  double best = 0;
  for (int i = 0; i < 50; ++i) {
    const int64_t t0 = ThreadCpuNs();
    DrawLines(lines);
    const double ns = static_cast<double>(ThreadCpuNs() - t0);
    best = i == 0 ? ns : std::min(best, ns);
  }
  return best;
}

// 1,000 Cyrillic glyphs, with x_ascii the ratio to 1,000 ASCII glyphs drawn the same way in
// this run (the aim: at most 1.2) and the heap allocations of one drawing (the aim: none).
void Draw1000TextGlyphs(benchmark::State& state, bool cyrillic) {
  OpenHeadless();
  static const std::vector<unsigned char> bytes = FontWithExtras(0x400, 256);
  EmbedFile("cyrillic.bmf", bytes.data(), bytes.size());
  gui_font = TBitmapFont::Load("incbin::cyrillic.bmf", 0);
  const std::vector<std::string> lines = Lines(cyrillic);
  const double ascii_ns = DrawLinesNs(Lines(false));
  const uint64_t allocs_before = Allocations();
  DrawLines(lines);
  const uint64_t allocs = Allocations() - allocs_before;
  const int64_t t0 = ThreadCpuNs();
  for (auto _ : state) DrawLines(lines);
  const double ns = static_cast<double>(ThreadCpuNs() - t0) /
                    static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  ReportRatio(state, ns);
  state.counters["x_ascii"] = ns / ascii_ns;
  state.counters["allocs"] = static_cast<double>(allocs);
  CloseScreen();
}
void BM_Text1000Ascii(benchmark::State& state) { Draw1000TextGlyphs(state, false); }
void BM_Text1000Cyrillic(benchmark::State& state) { Draw1000TextGlyphs(state, true); }
BENCHMARK(BM_Text1000Ascii);
BENCHMARK(BM_Text1000Cyrillic);

// Loading a font with 3,000 extra glyphs, with x_read the ratio to reading its bytes through a
// stream in 64 KiB pieces.
void BM_FontLoad3000Extras(benchmark::State& state) {
  OpenHeadless();
  static const std::vector<unsigned char> bytes = FontWithExtras(0x4E00, 3000);
  EmbedFile("extras.bmf", bytes.data(), bytes.size());
  double read_ns = 0;
  std::vector<unsigned char> buffer(1 << 16);
  for (int i = 0; i < 20; ++i) {
    const int64_t t0 = ThreadCpuNs();
    TStream stream = OpenReadStream("incbin::extras.bmf");
    while (stream->Read(buffer.data(), buffer.size()) > 0) benchmark::ClobberMemory();
    Close(stream);
    const double ns = static_cast<double>(ThreadCpuNs() - t0);
    read_ns = i == 0 ? ns : std::min(read_ns, ns);
  }
  const int64_t t0 = ThreadCpuNs();
  for (auto _ : state) {
    TBitmapFontPtr font = TBitmapFont::Load("incbin::extras.bmf", 0);
    if (!font || font->extra_code.size() != 3000) state.SkipWithError("the font did not load");
    benchmark::DoNotOptimize(font);
  }
  const double ns = static_cast<double>(ThreadCpuNs() - t0) /
                    static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  ReportRatio(state, ns);
  state.counters["x_read"] = ns / read_ns;
  CloseScreen();
}
BENCHMARK(BM_FontLoad3000Extras);

}  // namespace
}  // namespace bevel::bench
