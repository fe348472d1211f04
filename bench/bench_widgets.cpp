// Benchmarks of the data widgets: a frame of a table of a million rows and of a tree of 100,000
// expanded nodes, each drawn whole and scrolled every frame, and sorting a million rows.
// Registered into bevel-bench; the figures appear in its table with the others.
#include <cstdio>
#include <string>

#include "bench/bench_common.hpp"
#include "gui/widgets.hpp"

namespace bevel::bench {
namespace {

constexpr int kTableRows = 1000000;
constexpr int kTreeFolders = 2, kTreeFiles = 50000;  // 100,002 rows when expanded

// Writes a cell without allocating once `out` has room for it.
void Cell(int row, int column, std::string& out) {
  char text[32];
  if (column == 0)
    std::snprintf(text, sizeof text, "row %07d.dat", row);
  else
    std::snprintf(text, sizeof text, "%u", (row * 2654435761u) % 1000003u);
  out.assign(text);
}

// Frames of `gui`, each drawn whole (its first pixel changes, so no frame repeats the last) after
// `scroll(frame)` moved the content; reports the time per frame against the copy floor and the
// heap allocations per frame after a warm-up.
template <class Scroll>
void Frames(benchmark::State& state, TGUIHandler& gui, Scroll scroll) {
  SetInputScript(InputScript(), 1 << 30);
  int frame = 0;
  auto one = [&] {
    scroll(frame++);
    Cls();
    ChangeFirstPixel();
    gui.EventLoop();
    PresentFrame(0);
  };
  for (int i = 0; i < 30; ++i) one();
  const uint64_t allocs_before = Allocations();
  Timed(state, one);
  ReportAllocations(state, Allocations() - allocs_before, state.iterations());
}

void BM_TableMillionRowsFrame(benchmark::State& state) {
  OpenHeadless();
  {
    auto gui = TGUIHandler::Create();
    auto table = TTable::Create(*gui, 0, 0, kW, kH, {{"Name", 300}, {"Value", 200}, {"Copy", 290}},
                                Cell, nullptr);
    table->SetRowCount(kTableRows);
    table->SelectOnly(5);
    Frames(state, *gui,
           [&](int frame) { table->view.top = (frame * 7919) % table->view.LastTop(); });
  }
  CloseScreen();
}
BENCHMARK(BM_TableMillionRowsFrame);

void BM_TreeHundredThousandExpandedFrame(benchmark::State& state) {
  OpenHeadless();
  {
    auto gui = TGUIHandler::Create();
    auto tree = TTreeView::Create(*gui, 0, 0, kW, kH / 10, nullptr);
    tree->supply = [](TTreeNode& node) {
      char text[32];
      for (int i = 0; i < kTreeFiles; ++i) {
        std::snprintf(text, sizeof text, "file %05d of %s", i, node.text.c_str());
        node.Add(text, i % 10 == 0, i);
      }
    };
    for (int f = 0; f < kTreeFolders; ++f) tree->root.Add("folder " + std::to_string(f), 1);
    tree->Refresh();
    for (auto& folder : tree->root.children) tree->Expand(*folder);
    tree->SelectRow(3);
    Frames(state, *gui, [&](int frame) { tree->view.top = (frame * 7919) % tree->view.LastTop(); });
  }
  CloseScreen();
}
BENCHMARK(BM_TreeHundredThousandExpandedFrame);

// Sorting a million rows by a column: by the texts of the cells (stable), and by the program's
// comparator of numbers. Each iteration sorts the other way from the last.
void BM_TableSortMillionRows(benchmark::State& state, bool by_comparator) {
  OpenHeadless();
  {
    auto gui = TGUIHandler::Create();
    auto table = TTable::Create(*gui, 0, 0, kW, kH, {{"Name", 300}, {"Value", 200}}, Cell, nullptr);
    if (by_comparator)
      table->compare = [](int a, int b, int) {
        const unsigned va = (a * 2654435761u) % 1000003u, vb = (b * 2654435761u) % 1000003u;
        return va < vb ? -1 : va > vb ? 1 : 0;
      };
    table->SetRowCount(kTableRows);
    int descending = 0;
    Timed(state, [&] {
      table->SortBy(1, descending);
      descending = !descending;
    });
  }
  CloseScreen();
}
BENCHMARK_CAPTURE(BM_TableSortMillionRows, by_text, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TableSortMillionRows, by_comparator, true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bevel::bench
