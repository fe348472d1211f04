// bevel inside a host program: a backend of the program's own that copies only the changed
// rectangles into its texture, as the host examples do, under an overlay that is still or has
// one widget changing per frame. The host's scene is the host's cost and is not drawn here.
#include <cstring>
#include <memory>
#include <span>

#include "bench/bench_common.hpp"
#include "font/bitmap_font.hpp"
#include "gui/widgets.hpp"
#include "platform/backend.hpp"

namespace bevel::bench {
namespace {

// Copies each changed rectangle into its texture (a buffer here), as a streaming texture
// update would, and counts what it was sent.
class HostBackend final : public Backend {
 public:
  bool Open(int w, int h, int, int, int, std::string&) override {
    texture_.assign(static_cast<size_t>(w) * h, 0);
    return true;
  }
  void Close() override {}
  void Pump(InputState&) override {}
  void Present(const Canvas& canvas, std::span<const TRect> changed, int, InputState&) override {
    const uint32_t* pixels = canvas.Pixels();
    for (const TRect& r : changed) {
      for (int y = r.y; y < r.y + r.h; ++y) {
        const size_t at = static_cast<size_t>(y) * canvas.Width() + r.x;
        std::memcpy(texture_.data() + at, pixels + at, static_cast<size_t>(r.w) * 4);
      }
      area += int64_t{r.w} * r.h;
    }
    rects += static_cast<int64_t>(changed.size());
  }
  int64_t area = 0, rects = 0;

 private:
  std::vector<uint32_t> texture_;
};

// An overlay panel of a few widgets on a transparent 800×600 canvas; `change` runs before each
// frame. Reports bevel's part of the frame against the copy floor, the changed rectangles and
// area per frame, and the allocations per frame, after 30 frames to reach the steady state.
template <class Change>
void HostFrames(benchmark::State& state, Change change, int widget_area) {
  OpenHeadless();  // the font, then the screen on the host's backend instead
  auto owned = std::make_unique<HostBackend>();
  HostBackend& host = *owned;
  OpenScreen(std::move(owned), kW, kH, 60, 0);
  SetClsColor(0, 0, 0, 0);
  SetBlend(ALPHABLEND);
  {
    auto gui = TGUIHandler::Create();
    TPanel::Create(*gui, 20, 170, 220, 140);
    TLabel::Create(*gui, 30, 180, "A bevel panel");
    TButton::Create(*gui, 30, 200, 90, 24, "Click me", nullptr);
    TCheckbox::Create(*gui, 30, 270, "Checked", nullptr);
    auto bar = TProgressBar::Create(*gui, 30, 240, 200, 12);
    auto frame = [&](int n) {
      change(*bar, n);
      Cls();
      gui->EventLoop();
      PresentFrame(0);
    };
    int n = 0;
    for (; n < 30; ++n) frame(n);
    host.area = host.rects = 0;
    const uint64_t mark = Allocations();
    int64_t frames = 0;
    Timed(state, [&] {
      frame(n++);
      ++frames;
    });
    ReportAllocations(state, Allocations() - mark, frames);
    state.counters["rects_per_frame"] = static_cast<double>(host.rects) / frames;
    if (widget_area > 0)
      state.counters["x_widget_area"] =
          static_cast<double>(host.area) / static_cast<double>(frames) / widget_area;
  }
  CloseScreen();
  SetClsColor(0, 0, 0, 255);
}

// Nothing changes: no rectangle is reported, and bevel's part of the frame is a small fraction
// of copying its canvas once.
void BM_HostStillOverlay(benchmark::State& state) {
  HostFrames(
      state, [](TProgressBar&, int) {}, 0);
}
BENCHMARK(BM_HostStillOverlay);

// The progress bar moves every frame: the rectangles reported cover about its own area.
void BM_HostOneWidgetChanging(benchmark::State& state) {
  HostFrames(
      state, [](TProgressBar& bar, int n) { bar.value = n % 100; }, 200 * 12);
}
BENCHMARK(BM_HostOneWidgetChanging);

}  // namespace
}  // namespace bevel::bench
