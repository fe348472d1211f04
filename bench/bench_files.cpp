// The file requester and directory listing.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_common.hpp"
#include "gui/dialogs.hpp"
#include "gui/navigation.hpp"
#include "gui/widgets.hpp"
#include "platform/files.hpp"

namespace fs = std::filesystem;

namespace bevel::bench {
namespace {

// A directory of 10,000 empty files, made once per run and removed at exit.
const std::string& BigDirectory() {
  // The process id in the name keeps benchmark runs at the same time out of each other's files.
  static const std::string dir = [] {
    fs::path p = fs::temp_directory_path() / ("bevel-bench-" + std::to_string(getpid()));
    fs::create_directories(p);
    // Each stream is a temporary that closes at once, so the 10,000 files are never open together.
    for (int i = 0; i < 10000; ++i) std::ofstream(p / ("file" + std::to_string(i) + ".txt"));
    return p.string();
  }();
  // Made after `dir`, so destroyed before it.
  static const struct Remover {
    ~Remover() {
      // With an error code a failed removal is ignored; an exception leaving this destructor would
      // end the program.
      std::error_code ec;
      fs::remove_all(dir, ec);
    }
  } remover;
  return dir;
}

void BM_FileRequesterFrame10k(benchmark::State& state) {
  const std::string dir = BigDirectory();
  OpenHeadless();
  InputScript cancel;
  // A position on the default 800×600 canvas; ModalFrames plays the click in the 100th frame to
  // end the dialog.
  cancel.Click(744, 582);
  ModalFrames(state, 100, cancel, [&] { FileRequester("Load", dir + "/", 0, nullptr); });
  CloseScreen();
}
// Manual time, because ModalFrames sets each iteration's time itself, to that of one frame.
BENCHMARK(BM_FileRequesterFrame10k)->UseManualTime()->Iterations(kDialogRuns);

// A bare listing: names and one status call per entry.
size_t BareListing(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::error_code ec;
    benchmark::DoNotOptimize(fs::status(entry.path(), ec));
    names.push_back(entry.path().filename().string());
  }
  return names.size();
}

void BM_BareListing10k(benchmark::State& state) {
  const std::string dir = BigDirectory();
  Timed(state, [&] { benchmark::DoNotOptimize(BareListing(dir)); });
}
BENCHMARK(BM_BareListing10k)->Unit(benchmark::kMillisecond);

void BM_ListDirectory10k(benchmark::State& state) {
  const std::string dir = BigDirectory();
  OpenHeadless();
  {
    // The inner block destroys the handler and its widgets before CloseScreen.
    auto gui = TGUIHandler::Create();
    auto list = TTextList::Create(*gui, 20, 16, 760, 65, nullptr);
    auto bar = TScrollbar::Create(*gui, 785, 16, 10, 520, nullptr);
    // ListDirectory is given no path, so the directory is made current for the runs and the old
    // one restored afterwards.
    std::string start = CurrentDirectory();
    ChangeDirectory(dir);
    // The ratio to a bare listing of the same directory, timed in this run.
    double bare_ns = 0;
    for (int i = 0; i < 3; ++i) {
      const int64_t t0 = ThreadCpuNs();
      benchmark::DoNotOptimize(BareListing(dir));
      const double ns = static_cast<double>(ThreadCpuNs() - t0);
      // Keeps the least of three: 9, 7 and 8 ms give 7. The first time is taken as it is, since
      // the minimum with the initial 0 would stay 0.
      bare_ns = i == 0 ? ns : std::min(bare_ns, ns);
    }
    // Timed by hand rather than with Timed, as the time per listing is needed for two ratios, to
    // the copy floor and to the bare listing.
    const int64_t t0 = ThreadCpuNs();
    for (auto _ : state) ListDirectory(*list, *bar, 65);
    const double ns = static_cast<double>(ThreadCpuNs() - t0) /
                      static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    ReportRatio(state, ns);
    state.counters["x_bare"] = ns / bare_ns;
    ChangeDirectory(start);
  }
  CloseScreen();
}
BENCHMARK(BM_ListDirectory10k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bevel::bench
