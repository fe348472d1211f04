// Themes: the main screen drawn whole in each built-in theme and with the sample skin, to be
// compared with the default theme's frame.
#include <string>

#include "bench/bench_common.hpp"
#include "gui/theme_file.hpp"

#if BEVEL_BENCH_DEMO
#include "app/demo.hpp"
#endif

namespace bevel::bench {
namespace {

#if BEVEL_BENCH_DEMO
// Frames of the demonstration's main screen in `theme` (a built-in name or a file under the
// source tree), each drawn whole as when something on the screen changes.
void BM_ThemedMainScreen(benchmark::State& state, const std::string& theme) {
  OpenHeadless();
  TTheme chosen;
  const TThemeLoad load = LoadThemeByName(theme, chosen);
  if (!load.ok || !load.errors.empty()) {
    state.SkipWithError(("cannot load the theme " + theme).c_str());
    CloseScreen();
    return;
  }
  SetTheme(chosen);
  {
    demo::Demo app;
    app.Build();
    auto frame = [&app] {
      Cls();
      ChangeFirstPixel();
      app.Pass();
      PresentFrame(0);
    };
    for (int i = 0; i < 30; ++i) frame();  // the steady state
    const uint64_t mark = Allocations();
    const int64_t t0 = ThreadCpuNs();
    for (auto _ : state) frame();
    const int64_t ns = ThreadCpuNs() - t0;
    const uint64_t allocations = Allocations() - mark;  // before the reports, which allocate
    ReportRatio(state, static_cast<double>(ns) /
                           static_cast<double>(std::max<int64_t>(state.iterations(), 1)));
    ReportAllocations(state, allocations, state.iterations());
  }
  SetTheme(DefaultTheme());
  CloseScreen();
}
BENCHMARK_CAPTURE(BM_ThemedMainScreen, default, std::string("default"));
BENCHMARK_CAPTURE(BM_ThemedMainScreen, dark, std::string("dark"));
BENCHMARK_CAPTURE(BM_ThemedMainScreen, high_contrast, std::string("high-contrast"));
BENCHMARK_CAPTURE(BM_ThemedMainScreen, skinned,
                  std::string(BEVEL_SOURCE_DIR "/assets/themes/blue-skin.theme"));
#endif

}  // namespace
}  // namespace bevel::bench
