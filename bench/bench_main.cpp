// bevel's benchmark suite. Every case reports its time and, as x_floor, its ratio to the cost
// of copying one 800×600 ARGB back buffer, measured in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "assets/demo_font.hpp"
#include "bench/alloc_counter.hpp"
#include "font/bitmap_font.hpp"
#include "gui/dialogs.hpp"
#include "gui/widgets.hpp"
#include "platform/files.hpp"
#include "platform/headless.hpp"
#include "platform/screen.hpp"
#include "platform/stream.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace bevel::bench {
namespace {

constexpr int kW = 800, kH = 600;

double Nanoseconds(Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); }

// The floor: the median time of one memcpy of a back buffer.
double FloorNs() {
  static const double floor = [] {
    std::vector<uint32_t> a(kW * kH, 1), b(kW * kH, 2);
    std::vector<double> times;
    for (int i = 0; i < 300; ++i) {
      auto t0 = Clock::now();
      std::memcpy(b.data(), a.data(), a.size() * 4);
      benchmark::DoNotOptimize(b.data());
      benchmark::ClobberMemory();
      times.push_back(Nanoseconds(Clock::now() - t0));
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
  }();
  return floor;
}

void ReportRatio(benchmark::State& state, double ns_per_iteration) {
  state.counters["x_floor"] = ns_per_iteration / FloorNs();
}

// Times the loop body per iteration and reports the ratio to the floor.
template <class Fn>
void Timed(benchmark::State& state, Fn fn) {
  auto t0 = Clock::now();
  for (auto _ : state) fn();
  ReportRatio(state, Nanoseconds(Clock::now() - t0) / std::max<int64_t>(state.iterations(), 1));
}

void OpenHeadless() {
  static const bool embedded = [] {
    auto bytes = DemoFontBytes();
    EmbedFile("font.bmf", bytes.data(), bytes.size());
    return true;
  }();
  (void)embedded;
  SelectBackend(BACKEND_HEADLESS, 0);
  OpenScreen(kW, kH, 0, 60, 0);
  gui_font = TBitmapFont::Load("incbin::font.bmf", 0);
  SetBlend(ALPHABLEND);
}

// Runs a modal dialog for `frames` frames of a script whose last frame answers it, and reports
// the mean time and heap allocations of its frames after the first (the steady state).
template <class Open>
void ModalFrames(benchmark::State& state, int frames, InputScript answer, Open open) {
  OpenHeadless();
  std::vector<Clock::time_point> stamps;
  std::vector<uint64_t> allocs;
  stamps.reserve(frames + 2);
  allocs.reserve(frames + 2);
  double total_ns = 0, total_allocs = 0;
  int64_t measured = 0;
  for (auto _ : state) {
    stamps.clear();
    allocs.clear();
    SetFrameHook([&](int, const Canvas&) {
      stamps.push_back(Clock::now());
      allocs.push_back(Allocations());
    });
    InputScript script;
    script.Next(frames - 1);
    for (const auto& e : answer.EventsAt(0)) {
      switch (e.kind) {
        case InputScript::Event::MOVE: script.Move(e.a, e.b); break;
        case InputScript::Event::PRESS: script.Press(e.a); break;
        case InputScript::Event::RELEASE: script.Release(e.a); break;
        case InputScript::Event::KEY: script.Key(e.a); break;
        case InputScript::Event::TYPE: script.Type(e.text); break;
      }
    }
    SetInputScript(script, 1);
    open();
    SetFrameHook(nullptr);
    int n = static_cast<int>(stamps.size());
    if (n >= 3) {
      double ns = Nanoseconds(stamps[n - 1] - stamps[1]);
      state.SetIterationTime(ns / (n - 2) / 1e9);
      total_ns += ns;
      total_allocs += static_cast<double>(allocs[n - 1] - allocs[1]);
      measured += n - 2;
    }
  }
  if (measured > 0) {
    ReportRatio(state, total_ns / measured);
    state.counters["allocs_per_frame"] = total_allocs / measured;
  }
  CloseScreen();
}

void BM_CopyFloor(benchmark::State& state) {
  std::vector<uint32_t> a(kW * kH, 1), b(kW * kH, 2);
  Timed(state, [&] {
    std::memcpy(b.data(), a.data(), a.size() * 4);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  });
}
BENCHMARK(BM_CopyFloor);

void BM_DrawRectFullScreenHalfAlpha(benchmark::State& state) {
  OpenHeadless();
  SetAlpha(0.5f);
  SetColor(200, 100, 50);
  Timed(state, [] { DrawRect(0, 0, kW, kH); });
  CloseScreen();
}
BENCHMARK(BM_DrawRectFullScreenHalfAlpha);

void DrawImageFullScreen(benchmark::State& state, float alpha) {
  OpenHeadless();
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

void BM_Draw1000Glyphs(benchmark::State& state) {
  OpenHeadless();
  Timed(state, [] {
    for (int i = 0; i < 1000; ++i)
      DrawImageAt(gui_font->img[33 + i % 58], (i % 90) * 8, (i / 90) * 10, 0);
  });
  CloseScreen();
}
BENCHMARK(BM_Draw1000Glyphs);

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

void BM_MessageBoxFrame(benchmark::State& state) {
  InputScript ok;
  ok.Click(400, 312);  // the OK button of a two-line box
  ModalFrames(state, 200, ok, [] {
    Cls();
    SetColor(90, 120, 200);
    DrawRect(0, 0, kW, kH);  // something to capture
    AlertBox("Hello|World", nullptr);
  });
}
BENCHMARK(BM_MessageBoxFrame)->UseManualTime();

// A directory of 10,000 empty files, made once per run.
const std::string& BigDirectory() {
  static const std::string dir = [] {
    fs::path p = fs::temp_directory_path() / ("bevel-bench-" + std::to_string(getpid()));
    fs::create_directories(p);
    for (int i = 0; i < 10000; ++i) std::ofstream(p / ("file" + std::to_string(i) + ".txt"));
    std::atexit([] { fs::remove_all(BigDirectory()); });
    return p.string();
  }();
  return dir;
}

void BM_FileRequesterFrame10k(benchmark::State& state) {
  const std::string dir = BigDirectory();
  InputScript cancel;
  cancel.Click(744, 582);
  ModalFrames(state, 100, cancel, [&] { FileRequester("Load", dir + "/", 0, nullptr); });
}
BENCHMARK(BM_FileRequesterFrame10k)->UseManualTime();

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
  auto gui = TGUIHandler::Create();
  auto list = TTextList::Create(*gui, 20, 16, 760, 65, nullptr);
  auto bar = TScrollbar::Create(*gui, 785, 16, 10, 520, nullptr);
  std::string start = CurrentDirectory();
  ChangeDirectory(dir);
  // The ratio to a bare listing of the same directory, timed in this run.
  double bare_ns = 0;
  for (int i = 0; i < 3; ++i) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(BareListing(dir));
    double ns = Nanoseconds(Clock::now() - t0);
    bare_ns = i == 0 ? ns : std::min(bare_ns, ns);
  }
  auto t0 = Clock::now();
  for (auto _ : state) ListDirectory(*list, *bar, 65);
  double ns = Nanoseconds(Clock::now() - t0) / std::max<int64_t>(state.iterations(), 1);
  ReportRatio(state, ns);
  state.counters["x_bare"] = ns / bare_ns;
  ChangeDirectory(start);
  CloseScreen();
}
BENCHMARK(BM_ListDirectory10k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bevel::bench

BENCHMARK_MAIN();
