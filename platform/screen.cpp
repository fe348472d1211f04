#include "platform/screen.hpp"

#include <algorithm>
#include <chrono>
#include <climits>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/input_order.hpp"
#include "platform/png.hpp"
#include "platform/screen_internal.hpp"
#include "platform/sdl_backend.hpp"
#include "platform/utf8.hpp"
#if defined(__EMSCRIPTEN__)
#include "platform/web_backend.hpp"
#endif

namespace bevel {
namespace {

using Clock = std::chrono::steady_clock;

struct Screen {
  int backend_kind = BACKEND_WINDOW;
  bool idle_wait = false;
  // While the screen is open: the frame period (1 / the rate given to OpenScreen; 1/60 s without
  // one), when it opened, and the earliest frame asked for (RequestFrame) that has not come.
  Clock::duration frame_period{};
  Clock::time_point opened;
  Clock::time_point deadline = Clock::time_point::max();
  int backend_flags = 0;
  ScreenScaling scaling;
  std::unique_ptr<Backend> backend;  // set while the screen is open
  Canvas canvas{0, 0};
  InputState input;
  std::string error;
  std::string title = "bevel";
  bool resizable = false;          // opened with SCREEN_RESIZABLE
  int asked_w = 0, asked_h = 0;    // RequestScreenSize's, taken by the next PresentFrame
  bool resized = false;            // the canvas changed size at the last PresentFrame
  uint32_t cls_argb = 0xFF000000;  // premultiplied
  // The frame the backend was last given, to tell it what changed; not kept for the headless
  // backend, which has no use for it.
  bool track_changes = true;
  std::vector<uint32_t> shown;
  std::vector<TRect> changed;
};

Screen& TheScreen() {
  static Screen screen;
  return screen;
}

// Held while the backend is made or ended, and while another thread wakes it.
std::mutex& BackendMutex() {
  static std::mutex mutex;
  return mutex;
}

// True when PresentFrame may wait: idle waiting asked for, on a backend that can.
bool Waits(const Screen& s) { return s.idle_wait && s.backend && s.backend->CanWait(); }

// Frame periods since the screen opened, from 1.
int64_t PeriodsNow(const Screen& s) { return (Clock::now() - s.opened) / s.frame_period + 1; }

// After presenting: waits while the screen is at rest, until input, a wake or the deadline.
void WaitWhileIdle(Screen& s) {
  if (s.deadline <= Clock::now()) {
    s.deadline = Clock::time_point::max();  // the frame to come is the one asked for
    return;
  }
  // A finger held still needs frames to become a long press.
  if (!s.backend->AtRest() || s.input.AwaitsLongPress()) return;
  s.backend->WaitForInput(s.input, s.deadline);
  if (s.deadline <= Clock::now()) s.deadline = Clock::time_point::max();
}

// Input queries see the window system's latest events first.
InputState& PumpedInput() {
  Screen& s = TheScreen();
  if (s.backend) s.backend->Pump(s.input);
  return s.input;
}

// A window on the desktop; in a web page, the page's canvas.
std::unique_ptr<Backend> MakeWindowBackend([[maybe_unused]] const ScreenScaling& scaling) {
#if defined(__EMSCRIPTEN__)
  return MakeWebBackend();
#else
  return MakeSdlBackend(scaling);
#endif
}

bool ValidSize(int w, int h) { return w > 0 && h > 0 && int64_t{w} * h <= kMaxImagePixels; }

// A new canvas of w × h that draws as the old one would: same colour, alpha, blend and scale.
void ResizeCanvas(Screen& s, int w, int h) {
  const TColor color = s.canvas.CurrentColor();
  const float alpha = s.canvas.CurrentAlpha();
  const int blend = s.canvas.CurrentBlend();
  const TScale scale = s.canvas.CurrentScale();
  s.canvas = Canvas(w, h);
  s.canvas.SetFrameRecorder(true);
  s.canvas.SetColor(color.r, color.g, color.b);
  s.canvas.SetAlpha(alpha);
  s.canvas.SetBlend(blend);
  s.canvas.SetScale(scale.x, scale.y);
}

// After a frame was presented: the size the program or (on a resizable screen) the user asked
// for, if any, and if it differs.
void TakeAskedSize(Screen& s) {
  int w = s.asked_w, h = s.asked_h;
  if (s.resizable && s.input.resize_w > 0) {
    w = s.input.resize_w;
    h = s.input.resize_h;
  }
  s.asked_w = s.asked_h = 0;
  s.input.resize_w = s.input.resize_h = 0;
  s.resized = false;
  if (!ValidSize(w, h) || (w == s.canvas.Width() && h == s.canvas.Height())) return;
  ResizeCanvas(s, w, h);
  s.input.SetScreenSize(w, h);  // the pointer is kept near the new size
  s.shown.clear();              // the next frame is sent whole
  s.resized = true;
}

}  // namespace

InputState& ScreenInput() { return TheScreen().input; }

void SelectBackend(int backend, int flags) {
  TheScreen().backend_kind = backend;
  TheScreen().backend_flags = flags;
}

bool SetScaleMode(int mode) {
  if (mode != SCALE_SHARP && mode != SCALE_INTEGER && mode != SCALE_FIT) return false;
  TheScreen().scaling.mode = mode;
  return true;
}

bool SetWindowScale(int factor) {
  if (factor < 1 || factor > kMaxWindowScale) return false;
  TheScreen().scaling.window_factor = factor;
  return true;
}

void SetWindowTitle(const std::string& utf8) {
  Screen& s = TheScreen();
  std::deque<int> code_points;
  DecodeUtf8(utf8, code_points);
  s.title.clear();
  for (int cp : code_points) AppendUtf8(s.title, cp);
  if (s.backend) s.backend->SetTitle(s.title);
}

const std::string& WindowTitle() { return TheScreen().title; }

namespace {

bool OpenWith(std::unique_ptr<Backend> backend, int w, int h, int depth, int hertz, int flags,
              bool track_changes) {
  Screen& s = TheScreen();
  CloseScreen();
  s.error.clear();
  if (!backend) {
    s.error = "cannot open a screen without a backend";
    return false;
  }
  if (!ValidSize(w, h)) {
    s.error = "cannot open a screen of " + std::to_string(w) + "x" + std::to_string(h);
    return false;
  }
  backend->SetTitle(s.title);
  if (!backend->Open(w, h, depth, hertz, flags, s.error)) {
    if (s.error.empty()) s.error = "the backend could not open a screen";
    return false;
  }
  {
    const std::lock_guard<std::mutex> lock(BackendMutex());
    s.backend = std::move(backend);
  }
  s.frame_period = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1.0 / (hertz > 0 ? hertz : 60)));
  if (s.frame_period <= Clock::duration::zero()) s.frame_period = Clock::duration(1);
  s.opened = Clock::now();
  s.deadline = Clock::time_point::max();
  s.canvas = Canvas(w, h);
  // A frame loop often draws the same frame again: the recorder spares drawing it.
  s.canvas.SetFrameRecorder(true);
  s.input.ClearAll();
  s.input.SetScreenSize(w, h);
  s.resizable = (flags & SCREEN_RESIZABLE) != 0;
  s.asked_w = s.asked_h = 0;
  s.resized = false;
  s.track_changes = track_changes;
  s.shown.clear();  // the first frame is sent whole
  return true;
}

}  // namespace

bool OpenScreen(int w, int h, int depth, int hertz, int flags) {
  Screen& s = TheScreen();
  const bool headless = s.backend_kind == BACKEND_HEADLESS;
  // Checked before a window is made for nothing.
  if (!ValidSize(w, h)) {
    CloseScreen();
    s.error = "cannot open a screen of " + std::to_string(w) + "x" + std::to_string(h);
    return false;
  }
  if (!OpenWith(headless ? MakeHeadlessBackend() : MakeWindowBackend(s.scaling), w, h, depth, hertz,
                flags | s.backend_flags, !headless))
    return false;
  SetInputInOrderForBackend(!headless);
  return true;
}

bool OpenScreen(std::unique_ptr<Backend> backend, int w, int h, int hertz, int flags) {
  if (!OpenWith(std::move(backend), w, h, 0, hertz, flags, true)) return false;
  SetInputInOrderForBackend(true);
  return true;
}

void CloseScreen() {
  Screen& s = TheScreen();
  if (!s.backend) return;
  const std::lock_guard<std::mutex> lock(BackendMutex());
  s.backend->Close();
  s.backend.reset();
  s.canvas = Canvas(0, 0);
  s.input.SetScreenSize(0, 0);
  s.shown = {};
}

bool ScreenIsOpen() { return TheScreen().backend != nullptr; }
const std::string& ScreenError() { return TheScreen().error; }

bool CloseRequested() {
  Screen& s = TheScreen();
  if (!s.backend) return false;
  s.backend->Pump(s.input);
  return s.input.close_requested;
}

int ScreenWidth() { return TheScreen().canvas.Width(); }
int ScreenHeight() { return TheScreen().canvas.Height(); }
bool ScreenResized() { return TheScreen().resized; }

bool RequestScreenSize(int w, int h) {
  if (!ValidSize(w, h)) return false;
  TheScreen().asked_w = w;
  TheScreen().asked_h = h;
  return true;
}

void Cls() { TheScreen().canvas.Clear(TheScreen().cls_argb); }

void SetClsColor(int r, int g, int b, int a) {
  const auto channel = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
  const uint32_t alpha = channel(a);
  const auto premultiplied = [&](int v) { return DivideBy255(channel(v) * alpha); };
  TheScreen().cls_argb =
      alpha << 24 | premultiplied(r) << 16 | premultiplied(g) << 8 | premultiplied(b);
}

void PresentFrame(int sync) {
  Screen& s = TheScreen();
  if (!s.backend) return;
  s.input.FramePresented();  // events pumped from here on are read by the next frame
  s.canvas.Flush();
  std::span<const TRect> changed;
  if (s.track_changes) {
    s.canvas.UpdateCopy(s.shown, &s.changed);
    changed = s.changed;
  }
  s.backend->Present(s.canvas, changed, sync, s.input);
  if (sync != 0 && Waits(s)) WaitWhileIdle(s);
  TakeAskedSize(s);
}

void SetIdleWait(bool on) { TheScreen().idle_wait = on; }
bool IdleWait() { return TheScreen().idle_wait; }

void RequestFrame(int milliseconds) {
  Screen& s = TheScreen();
  if (!Waits(s)) return;
  const Clock::time_point due = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
  s.deadline = std::min(s.deadline, due);
}

void RequestFrameAfter(int frames) {
  Screen& s = TheScreen();
  if (!Waits(s)) return;
  // The moment the period count reaches the one `frames` from now, so that FramesPassed then
  // counts them all.
  const int64_t target = PeriodsNow(s) + std::max(frames, 0);
  s.deadline = std::min(s.deadline, s.opened + (target - 1) * s.frame_period);
}

int FramesPassed(int64_t& stamp) {
  const Screen& s = TheScreen();
  if (!Waits(s)) return 1;
  const int64_t now = PeriodsNow(s), before = stamp;
  stamp = now;
  if (before <= 0 || before > now) return 1;
  return static_cast<int>(std::min<int64_t>(now - before, INT_MAX / 2));
}

void WakeScreen() {
  const std::lock_guard<std::mutex> lock(BackendMutex());
  Screen& s = TheScreen();
  if (s.backend) s.backend->Wake();
}

void SetColor(int r, int g, int b) { TheScreen().canvas.SetColor(r, g, b); }
TColor CurrentColor() { return TheScreen().canvas.CurrentColor(); }
void SetAlpha(float a) { TheScreen().canvas.SetAlpha(a); }
float CurrentAlpha() { return TheScreen().canvas.CurrentAlpha(); }
void SetBlend(int mode) { TheScreen().canvas.SetBlend(mode); }
int CurrentBlend() { return TheScreen().canvas.CurrentBlend(); }
void SetViewport(int x, int y, int w, int h) { TheScreen().canvas.SetViewport(x, y, w, h); }
TRect CurrentViewport() { return TheScreen().canvas.CurrentViewport(); }
void SetScale(float sx, float sy) { TheScreen().canvas.SetScale(sx, sy); }
TScale CurrentScale() { return TheScreen().canvas.CurrentScale(); }

void DrawRect(float x, float y, float w, float h) { TheScreen().canvas.DrawRect(x, y, w, h); }
void DrawLine(float x1, float y1, float x2, float y2) {
  TheScreen().canvas.DrawLine(x1, y1, x2, y2);
}
void DrawImageAt(const TImagePtr& image, float x, float y, int frame) {
  if (image) TheScreen().canvas.DrawImage(*image, x, y, frame);
}
void DrawImages(const TImagePlace* places, size_t count) {
  TheScreen().canvas.DrawImages(places, count);
}
bool DrawStencilLine(const TStencilLine& line) { return TheScreen().canvas.DrawStencilLine(line); }
void CaptureToImage(const TImagePtr& image, int x, int y) {
  if (!image) return;
  Canvas& canvas = TheScreen().canvas;
  canvas.Flush();
  canvas.Capture(*image, x, y);
}

int PointerX() { return PumpedInput().pointer_x; }
int PointerY() { return PumpedInput().pointer_y; }
int ButtonHits(int button) { return PumpedInput().ButtonHits(button); }
int ButtonHeld(int button) { return PumpedInput().ButtonHeld(button); }
int KeyHits(int code) { return PumpedInput().KeyHits(code); }
int KeyHeld(int code) { return PumpedInput().KeyHeld(code); }
int Modifiers() { return PumpedInput().Modifiers(); }
int WheelHits() { return PumpedInput().WheelHits(); }
TouchDrag TouchDragged() { return PumpedInput().TouchDragged(); }
void SetMouseAsTouch(bool on) { TheScreen().input.SetMouseAsTouch(on); }
int NextTypedChar() { return PumpedInput().NextTypedChar(); }
void TypeCharacter(int code_point) { ScreenInput().KeyTyped(code_point); }

std::string ClipboardText() {
  Screen& s = TheScreen();
  std::string text = s.backend ? s.backend->ReadClipboard(s.input) : s.input.Clipboard();
  s.input.ClipboardUsed(text, false);
  return text;
}

void SetClipboardText(const std::string& utf8) {
  Screen& s = TheScreen();
  if (s.backend)
    s.backend->WriteClipboard(s.input, utf8);
  else
    s.input.SetClipboard(utf8);
  s.input.ClipboardUsed(utf8, true);
}
void ClearKeyboard() { PumpedInput().ClearKeyboard(); }
void SetInputObserver(InputObserver observer) { TheScreen().input.observer = std::move(observer); }

Canvas& ScreenCanvas() {
  Canvas& canvas = TheScreen().canvas;
  canvas.Flush();  // its pixels are read as drawn so far
  return canvas;
}

bool SaveScreenshot(const std::string& path, std::string* error) {
  const Canvas& c = ScreenCanvas();
  return WritePng(path, c.Pixels(), c.Width(), c.Height(), c.Width(), error);
}

}  // namespace bevel
