#include "platform/screen.hpp"

#include <memory>

#include "platform/png.hpp"
#include "platform/screen_internal.hpp"
#include "platform/sdl_backend.hpp"

namespace bevel {
namespace {

struct Screen {
  int backend_kind = BACKEND_WINDOW;
  int backend_flags = 0;
  ScreenScaling scaling;
  std::unique_ptr<Backend> backend;  // set while the screen is open
  Canvas canvas{0, 0};
  InputState input;
  std::string error;
};

Screen& TheScreen() {
  static Screen screen;
  return screen;
}

// Input queries see the window system's latest events first.
InputState& PumpedInput() {
  Screen& s = TheScreen();
  if (s.backend) s.backend->Pump(s.input);
  return s.input;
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

bool OpenScreen(int w, int h, int depth, int hertz, int flags) {
  Screen& s = TheScreen();
  CloseScreen();
  s.error.clear();
  if (w <= 0 || h <= 0 || int64_t{w} * h > kMaxImagePixels) {
    s.error = "cannot open a screen of " + std::to_string(w) + "x" + std::to_string(h);
    return false;
  }
  auto backend =
      s.backend_kind == BACKEND_HEADLESS ? MakeHeadlessBackend() : MakeSdlBackend(s.scaling);
  if (!backend->Open(w, h, depth, hertz, flags | s.backend_flags, s.error)) return false;
  s.backend = std::move(backend);
  s.canvas = Canvas(w, h);
  s.input.ClearAll();
  return true;
}

void CloseScreen() {
  Screen& s = TheScreen();
  if (!s.backend) return;
  s.backend->Close();
  s.backend.reset();
  s.canvas = Canvas(0, 0);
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
void Cls() { TheScreen().canvas.Clear(); }

void PresentFrame(int sync) {
  Screen& s = TheScreen();
  if (!s.backend) return;
  s.input.FramePresented();  // events pumped from here on are read by the next frame
  s.backend->Present(s.canvas, sync, s.input);
}

void SetColor(int r, int g, int b) { TheScreen().canvas.SetColor(r, g, b); }
TColor CurrentColor() { return TheScreen().canvas.CurrentColor(); }
void SetAlpha(float a) { TheScreen().canvas.SetAlpha(a); }
float CurrentAlpha() { return TheScreen().canvas.CurrentAlpha(); }
void SetBlend(int mode) { TheScreen().canvas.SetBlend(mode); }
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
void CaptureToImage(const TImagePtr& image, int x, int y) {
  if (image) TheScreen().canvas.Capture(*image, x, y);
}

int PointerX() { return PumpedInput().pointer_x; }
int PointerY() { return PumpedInput().pointer_y; }
int ButtonHits(int button) { return PumpedInput().ButtonHits(button); }
int ButtonHeld(int button) { return PumpedInput().ButtonHeld(button); }
int KeyHits(int code) { return PumpedInput().KeyHits(code); }
int KeyHeld(int code) { return PumpedInput().KeyHeld(code); }
int Modifiers() { return PumpedInput().Modifiers(); }
int WheelHits() { return PumpedInput().WheelHits(); }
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

Canvas& ScreenCanvas() { return TheScreen().canvas; }

bool SaveScreenshot(const std::string& path, std::string* error) {
  const Canvas& c = ScreenCanvas();
  return WritePng(path, c.Pixels(), c.Width(), c.Height(), c.Width(), error);
}

}  // namespace bevel
