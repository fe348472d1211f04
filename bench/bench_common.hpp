// What the benchmark cases share: the copy floor every case is compared with, CPU-time timing,
// the headless screen with the demonstration font, and the frames of modal dialogs.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench/alloc_counter.hpp"
#include "platform/headless.hpp"
#include "platform/input.hpp"
#include "platform/screen.hpp"

namespace bevel::bench {

constexpr int kW = 800, kH = 600;
constexpr int kDialogRuns = 10;  // dialogs opened per dialog case (of 100 to 200 frames each)

int64_t ThreadCpuNs();

// The floor: the median CPU time of one memcpy of a back buffer of w × h, measured once per run
// and size.
double FloorNs(int w = kW, int h = kH);

void ReportRatio(benchmark::State& state, double ns_per_iteration, int w = kW, int h = kH);

// Reports the heap allocations of the measured frames.
void ReportAllocations(benchmark::State& state, uint64_t allocations, int64_t frames);

// Opens the headless screen of w × h with the demonstration font as the widgets' font.
void OpenHeadless(int w = kW, int h = kH);

// A frame that repeats the one before it is not drawn again. Drawn first in a frame, a pixel
// whose colour changes every frame makes the whole frame be drawn: what a frame costs when
// something on the screen changes.
void ChangeFirstPixel();

// Times the loop body in CPU time per iteration and reports the ratio to the floor;
// `allocations`, when given, receives the heap allocations of the loop.
template <class Fn>
void Timed(benchmark::State& state, Fn fn, uint64_t* allocations = nullptr) {
  const uint64_t mark = Allocations();
  const int64_t t0 = ThreadCpuNs();
  for (auto _ : state) fn();
  const int64_t ns = ThreadCpuNs() - t0;
  // Counted before the report, which allocates its counter.
  if (allocations) *allocations = Allocations() - mark;
  ReportRatio(state, static_cast<double>(ns) /
                         static_cast<double>(std::max<int64_t>(state.iterations(), 1)));
}

// `answer`'s first frame of events, played after `frames` - 1 empty frames.
InputScript AnswerAfter(int frames, const InputScript& answer);

// Runs a modal dialog for `frames` frames of a script whose last frame answers it, and reports
// the mean CPU time and heap allocations of its frames after the first (the steady state).
// The screen must be open; `open` draws what lies under the dialog and opens it. The iteration
// time given to the library is that of one frame, so its cases fix their iteration counts
// (kDialogRuns) rather than let the library size them.
template <class Open>
void ModalFrames(benchmark::State& state, int frames, const InputScript& answer, Open open) {
  std::vector<int64_t> stamps;
  std::vector<uint64_t> allocs;
  stamps.reserve(frames + 2);
  allocs.reserve(frames + 2);
  double total_ns = 0;
  uint64_t total_allocs = 0;
  int64_t measured = 0;
  // One dialog first, unmeasured, as the program screens run frames before they measure: what
  // grows once to the size of the dialog's frames (the frame recorder's copy of a full-screen
  // backdrop) has grown, and the runs measure the steady state.
  SetInputScript(AnswerAfter(frames, answer), 1);
  open();
  for (auto _ : state) {
    stamps.clear();
    allocs.clear();
    SetFrameHook([&](int, const Canvas&) {
      stamps.push_back(ThreadCpuNs());
      allocs.push_back(Allocations());
    });
    SetInputScript(AnswerAfter(frames, answer), 1);
    open();
    SetFrameHook(nullptr);
    const int n = static_cast<int>(stamps.size());
    if (n >= 3) {
      const double ns = static_cast<double>(stamps[n - 1] - stamps[1]);
      state.SetIterationTime(ns / (n - 2) / 1e9);
      total_ns += ns;
      total_allocs += allocs[n - 1] - allocs[1];
      measured += n - 2;
    }
  }
  if (measured > 0) {
    ReportRatio(state, total_ns / static_cast<double>(measured));
    ReportAllocations(state, total_allocs, measured);
  }
}

}  // namespace bevel::bench
