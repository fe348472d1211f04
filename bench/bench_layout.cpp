// Layout: laying out again every widget of the gallery's screen (its tabs, pages and menu bar)
// in a tree of columns, rows and the tabs' page area; and what running it costs when nothing
// changed.
#include "bench/bench_common.hpp"
#include "gui/layout.hpp"
#include "gui/widgets.hpp"

#if BEVEL_BENCH_DEMO
#include "app/gallery.hpp"
#endif

namespace bevel::bench {
namespace {

#if BEVEL_BENCH_DEMO
// The gallery's widgets in a layout: the menu bar over the tabs, each page a grid of two
// columns of its widgets at their preferred sizes.
TLayoutPtr GalleryLayout(demo::Gallery& app) {
  auto screen = TLayout::Column(2);
  screen->Add(app.menu_bar).Width(TExtent::Grow());
  auto pages = TLayout::Anchored();
  for (const TTabPage& page : app.tabs->pages) {
    auto grid = TLayout::Grid(2, 8, 4);
    grid->Padding(6);
    for (const TWidgetPtr& w : page.widgets)
      if (!w->Container() || w->Container() == app.tabs) grid->Add(w);
    pages->Add(grid).Fill();
  }
  screen->Add(app.tabs, pages).Grow();
  screen->Add(app.status);
  return screen;
}

// Frame after frame the screen changes size between 800 × 600 and 640 × 480: the layout runs
// whole each time. Its heap allocations after the first run are reported too.
void BM_RelayoutGallery(benchmark::State& state) {
  OpenHeadless();
  {
    demo::Gallery app;
    app.Build();
    TLayoutPtr layout = GalleryLayout(app);
    layout->Apply({0, 0, kW, kH});
    const uint64_t before = Allocations();
    int64_t runs = 0;
    Timed(state, [&] {
      const bool small = (runs++ & 1) != 0;
      layout->Apply({0, 0, small ? 640 : kW, small ? 480 : kH});
    });
    ReportAllocations(state, Allocations() - before, runs);
  }
  CloseScreen();
}
BENCHMARK(BM_RelayoutGallery);

// FitScreen in a steady frame: the screen and font did not change, so nothing runs.
void BM_FitScreenSteady(benchmark::State& state) {
  OpenHeadless();
  {
    demo::Gallery app;
    app.Build();
    TLayoutPtr layout = GalleryLayout(app);
    layout->FitScreen();
    const uint64_t before = Allocations();
    int64_t runs = 0;
    Timed(state, [&] {
      ++runs;
      benchmark::DoNotOptimize(layout->FitScreen());
    });
    ReportAllocations(state, Allocations() - before, runs);
  }
  CloseScreen();
}
BENCHMARK(BM_FitScreenSteady);
#endif

}  // namespace
}  // namespace bevel::bench
