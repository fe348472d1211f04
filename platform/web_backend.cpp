// The browser backend. The page side (platform/web_backend.js) queues DOM events and shows
// pixels; this side turns the events into input (platform/dom_input.hpp) and hands over the
// changed rectangles as straight RGBA, the form a page's canvas takes.
#include "platform/web_backend.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/dom_input.hpp"

extern "C" {
int bevel_web_open(int w, int h);
void bevel_web_close();
void bevel_web_set_size(int w, int h);
void bevel_web_show(const uint8_t* rgba, int x, int y, int w, int h);
int bevel_web_next_event(double* numbers);
int bevel_web_event_text(int which, char* out, int capacity);
int bevel_web_stepping();
void bevel_web_wait_frame(int paced);
void bevel_web_wait_first_step();
void bevel_web_wait_input(int ms);
void bevel_web_write_clipboard(const char* utf8);
void bevel_web_set_title(const char* utf8);
}

namespace bevel {
namespace {

using Clock = std::chrono::steady_clock;

// Straight RGBA bytes of a premultiplied 0xAARRGGBB pixel.
void PutStraight(uint32_t argb, uint8_t* out) {
  const uint32_t a = argb >> 24;
  uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  if (a != 255 && a != 0) {
    r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
    g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
    b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
  }
  out[0] = static_cast<uint8_t>(r);
  out[1] = static_cast<uint8_t>(g);
  out[2] = static_cast<uint8_t>(b);
  out[3] = static_cast<uint8_t>(a);
}

class WebBackend final : public Backend {
 public:
  ~WebBackend() override { Close(); }

  bool Open(int w, int h, int depth, int hertz, int flags, std::string& error) override;
  void Close() override;
  // The page's title, as the browser shows it on the tab.
  void SetTitle(const std::string& utf8) override { bevel_web_set_title(utf8.c_str()); }
  void Pump(InputState& input) override { TakeEvents(input); }
  void Present(const Canvas& canvas, std::span<const TRect> changed, int sync,
               InputState& input) override;
  // A test that steps the frames expects one frame per step, so then nothing waits.
  bool CanWait() const override { return open_ && !stepping_; }
  bool AtRest() const override { return at_rest_; }
  void WaitForInput(InputState& input, Clock::time_point until) override;
  void Wake() override { woken_ = true; }
  void WriteClipboard(InputState& input, const std::string& utf8) override;

 private:
  int TakeEvents(InputState& input);
  std::string EventText(int which);
  void Show(const Canvas& canvas, const TRect& r);

  bool open_ = false;
  int width_ = 0, height_ = 0;  // the page canvas's pixels
  bool stepping_ = false;
  bool at_rest_ = false;
  bool woken_ = false;
  DomInput dom_;
  std::vector<uint8_t> rgba_;  // one rectangle's pixels on their way to the page
  std::string text_;           // scratch for an event's key and code
};

bool WebBackend::Open(int w, int h, int, int, int, std::string& error) {
  Close();
  if (!bevel_web_open(w, h)) {
    error = "cannot open a screen: the page has no <canvas> with a 2D context";
    return false;
  }
  open_ = true;
  width_ = w;
  height_ = h;
  stepping_ = bevel_web_stepping() != 0;
  dom_.SetCanvasSize(w, h);
  if (stepping_) bevel_web_wait_first_step();
  return true;
}

void WebBackend::Close() {
  if (!open_) return;
  bevel_web_close();
  open_ = false;
}

std::string WebBackend::EventText(int which) {
  if (text_.size() < 64) text_.resize(64);
  int length = bevel_web_event_text(which, text_.data(), static_cast<int>(text_.size()));
  if (length + 1 > static_cast<int>(text_.size())) {
    text_.resize(static_cast<size_t>(length) + 1);
    length = bevel_web_event_text(which, text_.data(), static_cast<int>(text_.size()));
  }
  return std::string(text_.data(), static_cast<size_t>(std::max(length, 0)));
}

int WebBackend::TakeEvents(InputState& input) {
  if (!open_) return 0;
  int taken = 0;
  double n[8];
  while (const int kind = bevel_web_next_event(n)) {
    DomEvent e;
    e.kind = static_cast<DomEvent::Kind>(kind);
    e.x = n[0];
    e.y = n[1];
    e.shown_w = n[2];
    e.shown_h = n[3];
    e.button = static_cast<int>(n[4]);
    e.modifiers = static_cast<int>(n[5]);
    e.delta = n[6];
    e.delta_mode = static_cast<int>(n[7]);
    if (kind == DomEvent::KEY_DOWN || kind == DomEvent::KEY_UP || kind == DomEvent::PASTE) {
      e.key = EventText(0);
      e.code = EventText(1);
    }
    dom_.Apply(e, input);
    ++taken;
  }
  return taken;
}

void WebBackend::Show(const Canvas& canvas, const TRect& r) {
  rgba_.resize(static_cast<size_t>(r.w) * r.h * 4);
  const uint32_t* pixels = canvas.Pixels();
  uint8_t* out = rgba_.data();
  for (int y = r.y; y < r.y + r.h; ++y) {
    const uint32_t* row = pixels + static_cast<size_t>(y) * canvas.Width() + r.x;
    for (int x = 0; x < r.w; ++x, out += 4) PutStraight(row[x], out);
  }
  bevel_web_show(rgba_.data(), r.x, r.y, r.w, r.h);
}

// Shows the changed rectangles, then yields to the browser: until its next animation frame
// (sync -1) or until it has run what waits (sync 0). The page's events come in meanwhile and
// are taken at once, for the next frame.
void WebBackend::Present(const Canvas& canvas, std::span<const TRect> changed, int sync,
                         InputState& input) {
  if (!open_) return;
  if (canvas.Width() != width_ || canvas.Height() != height_) {  // sent whole after a change
    width_ = canvas.Width();
    height_ = canvas.Height();
    bevel_web_set_size(width_, height_);
    dom_.SetCanvasSize(width_, height_);
  }
  for (const TRect& r : changed) Show(canvas, r);
  bevel_web_wait_frame(sync != 0 ? 1 : 0);
  const int taken = TakeEvents(input);
  at_rest_ = changed.empty() && taken == 0;
}

void WebBackend::WaitForInput(InputState& input, Clock::time_point until) {
  if (!open_) return;
  if (woken_) {
    woken_ = false;
    return;
  }
  int ms = -1;
  if (until != Clock::time_point::max()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) return;
    ms = static_cast<int>(std::min<long long>(left, 1 << 30));
  }
  bevel_web_wait_input(ms);
  TakeEvents(input);
}

void WebBackend::WriteClipboard(InputState& input, const std::string& utf8) {
  input.SetClipboard(utf8);  // read back as written, whatever the browser allows
  if (open_) bevel_web_write_clipboard(utf8.c_str());
}

}  // namespace

std::unique_ptr<Backend> MakeWebBackend() { return std::make_unique<WebBackend>(); }

}  // namespace bevel
