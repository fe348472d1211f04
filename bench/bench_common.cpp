/*
 * Measures thread CPU time and turns it into the figures the cases report, and sets up the screen
 * and scripted input they run on. A case opens the screen first, then hands its time per iteration
 * to the ratio report, which divides it by a memcpy time cached by canvas size.
 */
#include "bench/bench_common.hpp"

#include <time.h>

#include <cstring>
#include <map>
#include <utility>

#include "assets/demo_font.hpp"
#include "font/bitmap_font.hpp"
#include "gui/widgets.hpp"
#include "platform/stream.hpp"

namespace bevel::bench {

int64_t ThreadCpuNs() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

double FloorNs(int w, int h) {
  static std::map<std::pair<int, int>, double> floors;
  auto [it, made] = floors.try_emplace({w, h}, 0.0);
  // Only a size not seen before is measured; its buffers are filled beforehand, so the first touch
  // of their pages is not timed.
  if (made) {
    std::vector<uint32_t> a(size_t(w) * h, 1), b(size_t(w) * h, 2);
    std::vector<int64_t> times;
    for (int i = 0; i < 301; ++i) {
      const int64_t t0 = ThreadCpuNs();
      std::memcpy(b.data(), a.data(), a.size() * 4);
      benchmark::DoNotOptimize(b.data());
      benchmark::ClobberMemory();
      times.push_back(ThreadCpuNs() - t0);
    }
    // Of 301 times the median is at index 150; a partial sort is enough to put it there.
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    it->second = static_cast<double>(times[times.size() / 2]);
  }
  return it->second;
}

void ReportRatio(benchmark::State& state, double ns_per_iteration, int w, int h) {
  state.counters["x_floor"] = ns_per_iteration / FloorNs(w, h);
}

void ReportAllocations(benchmark::State& state, uint64_t allocations, int64_t frames) {
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(frames, 1));
}

void OpenHeadless(int w, int h) {
  // The font must be registered before the load below finds it by name; the static does this once,
  // however many cases open a screen.
  static const bool embedded = [] {
    auto bytes = DemoFontBytes();
    EmbedFile("font.bmf", bytes.data(), bytes.size());
    return true;
  }();
  (void)embedded;
  SelectBackend(BACKEND_HEADLESS, 0);
  OpenScreen(w, h, 0, 60, 0);
  gui_font = TBitmapFont::Load("incbin::font.bmf", 0);
  SetBlend(ALPHABLEND);
}

void ChangeFirstPixel() {
  static bool odd = false;
  // Red alternates between 1 and 0, so two successive frames always differ.
  odd = !odd;
  SetColor(odd ? 1 : 0, 0, 0);
  DrawRect(0, 0, 1, 1);
  SetColor(255, 255, 255);
}

InputScript AnswerAfter(int frames, const InputScript& answer) {
  InputScript script;
  script.Next(frames - 1);
  for (const InputScript::Event& e : answer.EventsAt(0))
    e.check ? script.Check(e.check) : script.Push(e);
  return script;
}

}  // namespace bevel::bench
