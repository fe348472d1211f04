// Layout: the gallery laid out again whole (the menu bar, the tabs, the seven pages with their
// flows, the dialog runner's panel), as when its window is resized; and what the layout's check
// costs in a steady frame, when nothing changed.
#include "bench/bench_common.hpp"
#include "gui/layout.hpp"
#include "gui/widgets.hpp"

#if BEVEL_BENCH_DEMO
#include "app/gallery.hpp"
#endif

namespace bevel::bench {
namespace {

#if BEVEL_BENCH_DEMO
// Iteration after iteration the gallery is laid out for its w × h canvas and for one a fifth
// smaller, so that every run moves every widget; compared with the copy of the w × h back
// buffer. Its heap allocations after the first runs are reported too.
void BM_RelayoutGallery(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const TSize2 sizes[] = {{w, h}, {w * 4 / 5, h * 4 / 5}};
  OpenHeadless(w, h);
  {
    demo::Gallery app;
    app.Build();
    for (const TSize2& size : sizes) app.LayOut(size);
    int64_t runs = 0;
    const uint64_t before = Allocations();
    const int64_t t0 = ThreadCpuNs();
    for (auto _ : state) app.LayOut(sizes[runs++ & 1]);
    const int64_t ns = ThreadCpuNs() - t0;
    const uint64_t allocations = Allocations() - before;
    ReportRatio(state, static_cast<double>(ns) / static_cast<double>(std::max<int64_t>(runs, 1)), w,
                h);
    ReportAllocations(state, allocations, runs);
  }
  CloseScreen();
}
BENCHMARK(BM_RelayoutGallery)->Args({800, 600})->Args({1920, 1080})->Args({3840, 2160});

// FitScreen of the gallery's layout in a steady frame: the screen and font did not change, so
// nothing runs.
void BM_FitScreenSteady(benchmark::State& state) {
  OpenHeadless();
  {
    demo::Gallery app;
    app.Build();
    app.layout->FitScreen();
    const uint64_t before = Allocations();
    int64_t runs = 0;
    Timed(state, [&] {
      ++runs;
      benchmark::DoNotOptimize(app.layout->FitScreen());
    });
    ReportAllocations(state, Allocations() - before, runs);
  }
  CloseScreen();
}
BENCHMARK(BM_FitScreenSteady);
#endif

}  // namespace
}  // namespace bevel::bench
