// Whole frames: the demonstration's and the gallery's screens, and a message box.
#include <cstring>
#include <memory>
#include <span>

#include "bench/bench_common.hpp"
#include "gui/dialogs.hpp"
#include "gui/widgets.hpp"
#include "platform/screen_internal.hpp"

#if BEVEL_BENCH_DEMO
#include "app/demo.hpp"
#include "app/gallery.hpp"
#endif

namespace bevel::bench {
namespace {

#if BEVEL_BENCH_DEMO
// The headless backend's frames shown as a window shows them: the screen finds the rectangles
// that changed and the backend copies them into its texture (a buffer here), as the window and
// web backends do; the headless backend still plays the input script.
class ShownBackend final : public Backend {
 public:
  bool Open(int w, int h, int depth, int hertz, int flags, std::string& error) override {
    texture_.assign(static_cast<size_t>(w) * h, 0);
    return headless_->Open(w, h, depth, hertz, flags, error);
  }
  void Close() override { headless_->Close(); }
  void Pump(InputState& input) override { headless_->Pump(input); }
  void Present(const Canvas& canvas, std::span<const TRect> changed, int sync,
               InputState& input) override {
    const uint32_t* pixels = canvas.Pixels();
    for (const TRect& r : changed) {
      for (int y = r.y; y < r.y + r.h; ++y) {
        const size_t at = static_cast<size_t>(y) * canvas.Width() + r.x;
        std::memcpy(texture_.data() + at, pixels + at, static_cast<size_t>(r.w) * 4);
      }
    }
    headless_->Present(canvas, changed, sync, input);
  }

 private:
  std::unique_ptr<Backend> headless_ = MakeHeadlessBackend();
  std::vector<uint32_t> texture_;
};

// One frame of a program's main screen as its shell runs it, without pacing.
void ProgramFrame(demo::ShellProgram& app, bool redrawn) {
  Cls();
  if (redrawn) ChangeFirstPixel();
  app.Pass();
  PresentFrame(0);
}

// A pointer that wanders over the widgets of the main screen, one move per frame.
InputScript PointerTour() {
  InputScript tour;
  for (int f = 0; f < 1000; ++f) tour.Move(20 + (f * 13) % 760, 10 + (f * 7) % 540).Next();
  return tour;
}

// Frames of the program's screen, the pointer still or wandering; `show` sets the screen up
// after Build. On a screen of w × h, compared with the copy of a back buffer of that size.
// `redrawn`: every frame is drawn whole, as when something changes. `shown`: on ShownBackend,
// what changed found and copied out each frame.
template <class Program>
void ProgramScreen(
    benchmark::State& state, bool moving, void (*show)(Program&) = [](Program&) {}, int w = kW,
    int h = kH, bool redrawn = false, bool shown = false) {
  OpenHeadless(w, h);
  if (shown) {
    OpenScreen(std::make_unique<ShownBackend>(), w, h, 60, 0);
    SetBlend(ALPHABLEND);
  }
  {
    Program app;
    app.Build();
    show(app);
    const InputScript tour = PointerTour();
    // Starts the tour again when it has run out; its cost is not counted.
    int64_t excluded_ns = 0;
    uint64_t allocations = 0, mark = 0;
    auto restart = [&] {
      const int64_t t0 = ThreadCpuNs();
      allocations += Allocations() - mark;
      SetInputScript(tour);
      mark = Allocations();
      excluded_ns += ThreadCpuNs() - t0;
    };
    if (moving) restart();
    for (int i = 0; i < 30; ++i) ProgramFrame(app, redrawn);  // the steady state
    excluded_ns = 0;
    allocations = 0;
    mark = Allocations();
    const int64_t t0 = ThreadCpuNs();
    for (auto _ : state) {
      if (moving && PresentedFrames() >= tour.Frames() - 1) restart();
      ProgramFrame(app, redrawn);
    }
    allocations += Allocations() - mark;
    ReportRatio(state,
                static_cast<double>(ThreadCpuNs() - t0 - excluded_ns) /
                    static_cast<double>(std::max<int64_t>(state.iterations(), 1)),
                w, h);
    ReportAllocations(state, allocations, state.iterations());
  }
  CloseScreen();
}
void BM_MainScreenFrame(benchmark::State& state, bool moving, int w = kW, int h = kH,
                        bool redrawn = false) {
  ProgramScreen<demo::Demo>(
      state, moving, [](demo::Demo&) {}, w, h, redrawn);
}
BENCHMARK_CAPTURE(BM_MainScreenFrame, pointer_still, false);
BENCHMARK_CAPTURE(BM_MainScreenFrame, pointer_moving, true);
BENCHMARK_CAPTURE(BM_MainScreenFrame, pointer_still_redrawn, false, kW, kH, true);
BENCHMARK_CAPTURE(BM_MainScreenFrame, pointer_moving_redrawn, true, kW, kH, true);
// The same widgets on larger screens.
BENCHMARK_CAPTURE(BM_MainScreenFrame, pointer_still_1920x1080, false, 1920, 1080);
BENCHMARK_CAPTURE(BM_MainScreenFrame, pointer_moving_1920x1080, true, 1920, 1080);
BENCHMARK_CAPTURE(BM_MainScreenFrame, pointer_still_3840x2160, false, 3840, 2160);
BENCHMARK_CAPTURE(BM_MainScreenFrame, pointer_moving_3840x2160, true, 3840, 2160);
BENCHMARK_CAPTURE(BM_MainScreenFrame, pointer_moving_redrawn_1920x1080, true, 1920, 1080, true);
BENCHMARK_CAPTURE(BM_MainScreenFrame, pointer_moving_redrawn_3840x2160, true, 3840, 2160, true);
// The same frames with navigation on and the focus ring on the list: what navigation costs.
void BM_MainScreenFrameNavigating(benchmark::State& state, bool moving) {
  ProgramScreen<demo::Demo>(state, moving, [](demo::Demo& app) {
    app.main_gui->SetNavigation(1);
    app.main_gui->SetFocus(app.text_list);
  });
}
BENCHMARK_CAPTURE(BM_MainScreenFrameNavigating, pointer_still, false);
BENCHMARK_CAPTURE(BM_MainScreenFrameNavigating, pointer_moving, true);

// The gallery on its busiest tab, "Inputs", with the indeterminate progress bar of another tab
// not drawn; with the pointer still its tooltip (the menu bar's, under the pointer) shows.
// "shown": the frame as a window or a web page presents it (ShownBackend), which the web page's
// frame is compared with (bench/web_frame.mjs).
void BM_GalleryFrame(benchmark::State& state, bool moving, bool redrawn = false,
                     bool shown = false) {
  ProgramScreen<demo::Gallery>(
      state, moving, [](demo::Gallery& app) { app.tabs->Select(demo::Gallery::INPUTS); }, kW, kH,
      redrawn, shown);
}
BENCHMARK_CAPTURE(BM_GalleryFrame, pointer_still, false);
BENCHMARK_CAPTURE(BM_GalleryFrame, pointer_moving, true);
BENCHMARK_CAPTURE(BM_GalleryFrame, pointer_still_redrawn, false, true);
BENCHMARK_CAPTURE(BM_GalleryFrame, pointer_moving_redrawn, true, true);
BENCHMARK_CAPTURE(BM_GalleryFrame, pointer_moving_shown, true, false, true);
#endif

// A two-line message box over the main screen (with no demonstration built, over a plain
// coloured screen). Its OK button is at (400, 312).
void BM_MessageBoxFrame(benchmark::State& state) {
  OpenHeadless();
  {
    InputScript ok;
    ok.Click(400, 312);
#if BEVEL_BENCH_DEMO
    demo::Demo app;
    app.Build();
    auto under = [&] {
      Cls();
      app.main_gui->EventLoop();
      app.PerFrame();
    };
#else
    auto under = [] {
      SetColor(90, 120, 200);
      DrawRect(0, 0, kW, kH);
    };
#endif
    ModalFrames(state, 200, ok, [&] {
      under();
      AlertBox("Hello|World", nullptr);
    });
  }
  CloseScreen();
}
BENCHMARK(BM_MessageBoxFrame)->UseManualTime()->Iterations(kDialogRuns);

}  // namespace
}  // namespace bevel::bench
