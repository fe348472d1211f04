// bevel's benchmark suite. Every case reports its time and, as x_floor, its ratio to the cost
// of copying one 800×600 ARGB back buffer with memcpy, measured in the same run; a case on a
// larger screen, to the copy of a back buffer of its size.
//
// Times are the thread's CPU time (CLOCK_THREAD_CPUTIME_ID), for the floor as for the cases:
// on a machine shared with other work the wall clock mostly measures the others.
// After the usual output, a Markdown table of the results (medians when repeated) is printed.
//
// The cases live by topic in bench_canvas, bench_fonts, bench_screens, bench_text and
// bench_files, sharing bench_common.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace bevel::bench {
namespace {

// The console output, then one Markdown table row per case: its median over repetitions when
// repeated. Manual-time cases (whole dialogs) show their per-frame time.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  TableReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool repeated = run.repetitions > 1;
      if (run.error_occurred) continue;
      if (repeated ? run.aggregate_name != "median" : run.run_type != Run::RT_Iteration) continue;
      rows_.push_back(Row(run));
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::string table =
        "\n| Case | Time per iteration | × copy floor | Notes |\n|---|--:|--:|---|\n";
    for (const std::string& row : rows_) table += row;
    std::fputs(table.c_str(), stdout);
  }

 private:
  static std::string Row(const Run& run) {
    const bool manual = run.run_name.time_type.find("manual") != std::string::npos;
    const double seconds = (manual ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime()) /
                           benchmark::GetTimeUnitMultiplier(run.time_unit);
    char time[32];
    if (seconds >= 1e-3)
      std::snprintf(time, sizeof time, "%.2f ms", seconds * 1e3);
    else
      std::snprintf(time, sizeof time, "%.1f µs", seconds * 1e6);
    auto counter = [&](const char* name) -> const benchmark::Counter* {
      auto it = run.counters.find(name);
      return it == run.counters.end() ? nullptr : &it->second;
    };
    char ratio[32] = "";
    if (const auto* c = counter("x_floor"))
      std::snprintf(ratio, sizeof ratio, c->value >= 0.1 ? "%.2f" : "%.4f", c->value);
    std::string notes;
    char buffer[64];
    if (const auto* c = counter("allocs_per_frame")) {
      std::snprintf(buffer, sizeof buffer, "%.2f heap allocations per frame", c->value);
      notes += buffer;
    }
    if (const auto* c = counter("x_ascii")) {
      std::snprintf(buffer, sizeof buffer, "%.2f × the ASCII glyphs, %.0f heap allocations",
                    c->value, counter("allocs") ? counter("allocs")->value : 0.0);
      notes += buffer;
    }
    if (const auto* c = counter("x_read")) {
      std::snprintf(buffer, sizeof buffer, "%.2f × reading the file's bytes", c->value);
      notes += buffer;
    }
    if (const auto* c = counter("allocs_per_edit")) {
      std::snprintf(buffer, sizeof buffer, "%.2f heap allocations per round", c->value);
      notes += buffer;
    }
    if (const auto* c = counter("x_bare")) {
      std::snprintf(buffer, sizeof buffer, "%.2f × the bare listing", c->value);
      notes += buffer;
    }
    std::string name = run.run_name.function_name;
    if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
    return "| " + name + " | " + time + " | " + ratio + " | " + notes + " |\n";
  }

  std::vector<std::string> rows_;
};

}  // namespace
}  // namespace bevel::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bevel::bench::TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
