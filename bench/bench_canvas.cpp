// The copy floor and the canvas primitives.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_common.hpp"
#include "font/bitmap_font.hpp"
#include "gui/widgets.hpp"

namespace bevel::bench {
namespace {

void BM_CopyFloor(benchmark::State& state) {
  std::vector<uint32_t> a(kW * kH, 1), b(kW * kH, 2);
  Timed(state, [&] {
    std::memcpy(b.data(), a.data(), a.size() * 4);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  });
}
BENCHMARK(BM_CopyFloor);

void BM_Cls(benchmark::State& state) {
  OpenHeadless();
  // Cls records the colour; the fill happens when the pixels are next read or drawn into.
  Timed(state, [] {
    Cls();
    benchmark::DoNotOptimize(ScreenCanvas().Pixels());
  });
  CloseScreen();
}
BENCHMARK(BM_Cls);

void BM_DrawRectFullScreenHalfAlpha(benchmark::State& state) {
  OpenHeadless();
  SetAlpha(0.5f);
  SetColor(200, 100, 50);
  Timed(state, [] { DrawRect(0, 0, kW, kH); });
  CloseScreen();
}
BENCHMARK(BM_DrawRectFullScreenHalfAlpha);

// A full-screen image of the screen itself, drawn in white at `alpha`: the message box backdrop.
void DrawImageFullScreen(benchmark::State& state, float alpha) {
  OpenHeadless();
  SetColor(90, 120, 200);
  DrawRect(0, 0, kW, kH);
  TImagePtr image = NewImage(kW, kH, 1, 0);
  CaptureToImage(image, 0, 0);
  SetAlpha(alpha);
  SetColor(255, 255, 255);
  Timed(state, [&] { DrawImageAt(image, 0, 0, 0); });
  CloseScreen();
}
void BM_DrawImageFullScreenHalfAlpha(benchmark::State& state) { DrawImageFullScreen(state, 0.5f); }
void BM_DrawImageFullScreenOpaque(benchmark::State& state) { DrawImageFullScreen(state, 1.0f); }
BENCHMARK(BM_DrawImageFullScreenHalfAlpha);
BENCHMARK(BM_DrawImageFullScreenOpaque);

// 1,000 glyph images of the font, in white or in a colour as text is drawn.
void Draw1000Glyphs(benchmark::State& state, bool coloured) {
  OpenHeadless();
  if (coloured) SetColor(20, 40, 160);
  Timed(state, [] {
    for (int i = 0; i < 1000; ++i)
      DrawImageAt(gui_font->img[33 + i % 58], (i % 90) * 8, (i / 90) * 10, 0);
  });
  CloseScreen();
}
void BM_Draw1000Glyphs(benchmark::State& state) { Draw1000Glyphs(state, false); }
void BM_Draw1000GlyphsColoured(benchmark::State& state) { Draw1000Glyphs(state, true); }
BENCHMARK(BM_Draw1000Glyphs);
BENCHMARK(BM_Draw1000GlyphsColoured);

// The primitives again with the SSE2 row loops, which every x86-64 processor runs: what the
// AVX2 loops (chosen where the processor has them) are worth.
[[maybe_unused]] const bool kSse2Cases = [] {
  const std::pair<const char*, void (*)(benchmark::State&)> cases[] = {
      {"BM_Cls", BM_Cls},
      {"BM_DrawRectFullScreenHalfAlpha", BM_DrawRectFullScreenHalfAlpha},
      {"BM_DrawImageFullScreenHalfAlpha", BM_DrawImageFullScreenHalfAlpha},
      {"BM_Draw1000Glyphs", BM_Draw1000Glyphs}};
  for (const auto& [name, fn] : cases)
    benchmark::RegisterBenchmark((std::string(name) + "/sse2").c_str(),
                                 [fn = fn](benchmark::State& state) {
                                   const RowLoops before = CurrentRowLoops();
                                   UseRowLoops(RowLoops::SSE2);
                                   fn(state);
                                   UseRowLoops(before);
                                 });
  return true;
}();

}  // namespace
}  // namespace bevel::bench
