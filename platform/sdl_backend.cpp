// The window backend. A frame whose pixels differ from the one on the screen is uploaded to a
// streaming texture and scaled onto the window, letter-boxed, as the scale mode says
// (platform/scaling.hpp); a frame equal to it is not uploaded or drawn. Full screen is a
// desktop-sized window. Pointer positions are mapped back to the canvas pixels they point at.
// Game controllers (platform/game_pads.hpp) and the readiness file for tests
// (platform/ready_file.hpp) have units of their own.
#include "platform/sdl_backend.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/game_pads.hpp"
#include "platform/ready_file.hpp"
#include "platform/scaling.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPumpInterval = std::chrono::milliseconds(1);
// A program that presents frames takes events in when it presents, so that each frame sees the
// events that came before it and none arrives part way through a frame (where the program may
// have read the keys already, and a recorded session would place it a frame early). Input
// queries take events in only once the program has not presented for this long.
constexpr auto kPumpAfterFrame = std::chrono::milliseconds(100);
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// SDL's 1 left, 2 middle, 3 right → our 1 left, 2 right, 3 middle; 0 for the others.
int ButtonCode(Uint8 sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return MOUSE_LEFT;
    case SDL_BUTTON_RIGHT:
      return MOUSE_RIGHT;
    case SDL_BUTTON_MIDDLE:
      return MOUSE_MIDDLE;
    default:
      return 0;
  }
}

// SDL key code → our virtual-key code; 0 for keys we do not report.
int KeyCodeOf(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return KEY_F1 + (key - SDLK_F1);
  switch (key) {
    case SDLK_BACKSPACE:
      return KEY_BACKSPACE;
    case SDLK_TAB:
      return KEY_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KEY_ENTER;
    case SDLK_ESCAPE:
      return KEY_ESCAPE;
    case SDLK_SPACE:
      return KEY_SPACE;
    case SDLK_LEFT:
      return KEY_LEFT;
    case SDLK_UP:
      return KEY_UP;
    case SDLK_RIGHT:
      return KEY_RIGHT;
    case SDLK_DOWN:
      return KEY_DOWN;
    case SDLK_PAGEUP:
      return KEY_PAGE_UP;
    case SDLK_PAGEDOWN:
      return KEY_PAGE_DOWN;
    case SDLK_END:
      return KEY_END;
    case SDLK_HOME:
      return KEY_HOME;
    case SDLK_DELETE:
      return KEY_DELETE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return KEY_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return KEY_CTRL;
    case SDLK_LALT:
    case SDLK_RALT:
      return KEY_ALT;
    default:
      return 0;
  }
}

// SDL's modifier state → our MOD_* bits.
int ModifiersOf(Uint16 mod) {
  return ((mod & KMOD_SHIFT) ? MOD_SHIFT : 0) | ((mod & KMOD_CTRL) ? MOD_CTRL : 0) |
         ((mod & KMOD_ALT) ? MOD_ALT : 0);
}

// Wheel steps, positive towards the user, whichever way the system is set to scroll.
int WheelStepsOf(const SDL_MouseWheelEvent& wheel) {
  const int away = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
  return -away;
}

// SDL falls back to drivers that show nothing when there is no display; a window nobody can
// see is no window, unless those drivers were asked for by name (SDL_VIDEODRIVER).
bool ShowsOnScreen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  std::string name = driver;
  if (name != "offscreen" && name != "dummy") return true;
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  return wanted && name == wanted;
}

// The window system's id of the window (an X11 window id), 0 where there is none to give.
unsigned long NativeWindowId(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return info.info.x11.window;
#endif
  return 0;
}

class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(const ScreenScaling& scaling) : scaling_(scaling) {}
  ~SdlBackend() override { Close(); }

  bool Open(int w, int h, int depth, int hertz, int flags, std::string& error) override;
  void Close() override;
  void SetTitle(const std::string& utf8) override;
  void Pump(InputState& input) override;
  // Takes in every pending event; returns how many there were (and pad repeats pressed).
  int TakeEvents(InputState& input);
  void Present(const Canvas& canvas, std::span<const TRect> changed, int sync,
               InputState& input) override;
  bool CanWait() const override { return renderer_ != nullptr; }
  bool AtRest() const override { return at_rest_ && !stale_; }
  void WaitForInput(InputState& input, Clock::time_point until) override;
  void Wake() override;
  std::string ReadClipboard(InputState& input) override;
  void WriteClipboard(InputState& input, const std::string& utf8) override;

 private:
  bool Fail(std::string& error, const char* what);
  void MovePointer(InputState& input, int x, int y) const;
  void Touch(const SDL_TouchFingerEvent& finger, InputState& input);
  void PlaceCanvasOnWindow();
  void DrawCanvas();
  SDL_Texture* SharpSource(int factor);
  void SetVsync(bool on);
  void WaitForFrame();
  void HandleEvent(const SDL_Event& e, InputState& input);
  bool MakeTexture(int w, int h);
  bool FollowCanvasSize(const Canvas& canvas);
  int WaitForEvent(InputState& input, Clock::time_point wake);

  bool started_ = false;
  bool finger_down_ = false;
  SDL_FingerID finger_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* sharp_ = nullptr;  // the canvas enlarged by sharp_factor_, for sharp scaling
  int sharp_factor_ = 0;
  std::string title_ = "bevel";
  int width_ = 0, height_ = 0;  // canvas pixels
  bool resizable_ = false;      // the canvas follows the window's size
  ScreenScaling scaling_;
  int window_w_ = 0, window_h_ = 0;  // window points (as pointer positions come)
  int output_w_ = 0, output_h_ = 0;  // output pixels, more than points on a high-density display
  CanvasPlacement placement_;        // output pixels
  bool has_vsync_ = false;           // the renderer can wait for the display's refresh
  bool vsync_on_ = false;
  Clock::duration frame_time_{};  // zero: no pacing
  Clock::time_point next_frame_;  // when the next paced frame is due
  Clock::time_point next_pump_;   // input queries before this take no events in
  bool stale_ = true;             // the window needs drawing whatever the canvas holds
  bool at_rest_ = false;          // the last Present showed nothing new and took no input in
  // The event type that Wake pushes (registered when the window opens; 0 before that). Pushing
  // an event is what SDL allows from any thread, and it ends SDL's wait for events.
  std::atomic<Uint32> wake_event_{0};
  ReadyFile ready_;
  GamePads pads_;
};

void SdlBackend::SetTitle(const std::string& utf8) {
  title_ = utf8;
  if (window_) SDL_SetWindowTitle(window_, title_.c_str());
}

bool SdlBackend::Open(int w, int h, int depth, int hertz, int flags, std::string& error) {
  Close();
  resizable_ = depth == 0 && (flags & SCREEN_RESIZABLE) != 0;
  width_ = w;
  height_ = h;
  // Ctrl-C and kill keep their usual meaning instead of becoming a close request that a modal
  // dialog's frame loop would never look at.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(kSubsystems) != 0) return Fail(error, "no display available");
  started_ = true;
  if (!ShowsOnScreen()) {
    SDL_SetError("only SDL's invisible '%s' video driver started; set DISPLAY or WAYLAND_DISPLAY",
                 SDL_GetCurrentVideoDriver());
    return Fail(error, "no display available");
  }

  // Full screen is a window covering the desktop. It is made at the desktop's size as well, so
  // that it covers the screen also where no window manager acts on the full-screen request.
  const int64_t window_w = int64_t{w} * scaling_.window_factor;
  const int64_t window_h = int64_t{h} * scaling_.window_factor;
  if (depth == 0 && (window_w > 32767 || window_h > 32767)) {
    SDL_SetError("%lldx%lld is larger than any window", static_cast<long long>(window_w),
                 static_cast<long long>(window_h));
    return Fail(error, "cannot create the window");
  }
  SDL_Rect bounds{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(window_w),
                  static_cast<int>(window_h)};
  // Hidden until the renderer exists: making a renderer may replace the window by a new one,
  // and a window shown before that would flash up and vanish. On a high-density display the
  // window gets the display's pixels, not a magnification of fewer.
  Uint32 window_flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (resizable_) window_flags |= SDL_WINDOW_RESIZABLE;
  if (depth != 0) {
    window_flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_GetDisplayBounds(0, &bounds) != 0) return Fail(error, "cannot read the desktop size");
  }
  window_ = SDL_CreateWindow(title_.c_str(), bounds.x, bounds.y, bounds.w, bounds.h, window_flags);
  if (!window_) return Fail(error, "cannot create the window");

  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return Fail(error, "no renderer available");
  SDL_RendererInfo info;
  has_vsync_ =
      SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  vsync_on_ = has_vsync_;

  if (!MakeTexture(w, h)) return Fail(error, "cannot create the frame texture");
  SDL_ShowWindow(window_);
  PlaceCanvasOnWindow();
  ready_.Open(NativeWindowId(window_));
  const Uint32 wake = SDL_RegisterEvents(1);
  wake_event_ = wake == static_cast<Uint32>(-1) ? 0 : wake;

  SDL_StartTextInput();
  pads_.Start();  // without game controllers the window works as before
  frame_time_ =
      hertz > 0
          ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hertz))
          : Clock::duration::zero();
  next_frame_ = Clock::now() + frame_time_;
  stale_ = true;
  return true;
}

// The streaming texture the canvas is uploaded to, at the canvas's size.
bool SdlBackend::MakeTexture(int w, int h) {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!texture_) return false;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);  // the canvas is opaque
  width_ = w;
  height_ = h;
  return true;
}

// A resizable window's canvas changed size: a texture of the new size, the sharp copy made
// again, the canvas placed again and sent whole.
bool SdlBackend::FollowCanvasSize(const Canvas& canvas) {
  if (!resizable_ || !MakeTexture(canvas.Width(), canvas.Height())) return false;
  if (sharp_) SDL_DestroyTexture(sharp_);
  sharp_ = nullptr;
  sharp_factor_ = 0;
  PlaceCanvasOnWindow();
  stale_ = true;
  return true;
}

// Closes what was opened so far and reports `what` with SDL's reason.
bool SdlBackend::Fail(std::string& error, const char* what) {
  error = std::string("cannot open a window: ") + what + " (" + SDL_GetError() + ")";
  Close();
  return false;
}

void SdlBackend::Close() {
  if (sharp_) SDL_DestroyTexture(sharp_);
  sharp_ = nullptr;
  sharp_factor_ = 0;
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  pads_.Stop();
  if (started_) {
    SDL_StopTextInput();
    SDL_QuitSubSystem(kSubsystems);
    started_ = false;
  }
}

// x, y are window points; outside the canvas (on the letter-box bars) they are clamped to it.
void SdlBackend::MovePointer(InputState& input, int x, int y) const {
  const CanvasPlacement& p = placement_;
  input.MoveTo(CanvasPixelAt(x, window_w_, output_w_, p.x, p.w, width_),
               CanvasPixelAt(y, window_h_, output_h_, p.y, p.h, height_));
}

// The first finger down is the one followed; others are ignored until it is lifted.
void SdlBackend::Touch(const SDL_TouchFingerEvent& finger, InputState& input) {
  if (finger.type == SDL_FINGERDOWN && !finger_down_) {
    finger_down_ = true;
    finger_ = finger.fingerId;
  }
  if (!finger_down_ || finger.fingerId != finger_) return;
  const InputEvent::Kind phase = finger.type == SDL_FINGERDOWN     ? InputEvent::TOUCH_DOWN
                                 : finger.type == SDL_FINGERMOTION ? InputEvent::TOUCH_MOVE
                                                                   : InputEvent::TOUCH_UP;
  if (phase == InputEvent::TOUCH_UP) finger_down_ = false;
  // Finger positions are fractions of the window.
  const int x = static_cast<int>(finger.x * window_w_), y = static_cast<int>(finger.y * window_h_);
  const CanvasPlacement& p = placement_;
  input.Push(InputEvent::Touch(phase, CanvasPixelAt(x, window_w_, output_w_, p.x, p.w, width_),
                               CanvasPixelAt(y, window_h_, output_h_, p.y, p.h, height_)));
}

void SdlBackend::PlaceCanvasOnWindow() {
  SDL_GetWindowSize(window_, &window_w_, &window_h_);
  if (SDL_GetRendererOutputSize(renderer_, &output_w_, &output_h_) != 0) {
    output_w_ = window_w_;
    output_h_ = window_h_;
  }
  placement_ = PlaceCanvas(scaling_.mode, width_, height_, output_w_, output_h_);
}

// The canvas enlarged by `factor` with nearest-neighbour sampling, for the smooth reduction of
// sharp scaling; null where the renderer cannot draw into a texture of that size.
SDL_Texture* SdlBackend::SharpSource(int factor) {
  if (!SDL_RenderTargetSupported(renderer_)) return nullptr;
  if (sharp_ && sharp_factor_ != factor) {
    SDL_DestroyTexture(sharp_);
    sharp_ = nullptr;
  }
  if (!sharp_) {
    sharp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               width_ * factor, height_ * factor);
    if (!sharp_) return nullptr;
    sharp_factor_ = factor;
    SDL_SetTextureBlendMode(sharp_, SDL_BLENDMODE_NONE);
  }
  if (SDL_SetRenderTarget(renderer_, sharp_) != 0) return nullptr;
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  return sharp_;
}

// Draws the uploaded canvas onto the black window. Where sharp scaling cannot have its
// enlarged copy, the canvas is scaled to the same place by nearest-neighbour sampling.
void SdlBackend::DrawCanvas() {
  PlaceCanvasOnWindow();
  const CanvasPlacement& p = placement_;
  SDL_Texture* source = texture_;
  bool smooth = p.sharp_factor == 1;
  if (p.sharp_factor > 1) {
    if (SDL_Texture* sharp = SharpSource(p.sharp_factor)) {
      source = sharp;
      smooth = true;
    }
  }
  SDL_SetTextureScaleMode(source, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect to{p.x, p.y, p.w, p.h};
  SDL_RenderCopy(renderer_, source, nullptr, &to);
}

// Every presented frame takes in all the events that came. Input queries, which come dozens of
// times a frame, take events in only when the program has not presented a frame for
// kPumpAfterFrame (a program that waits on input without presenting), and then at most once
// every kPumpInterval: every look at the window system's events is a system call or more.
void SdlBackend::Pump(InputState& input) {
  const Clock::time_point now = Clock::now();
  if (now < next_pump_) return;
  next_pump_ = now + kPumpInterval;
  TakeEvents(input);
}

int SdlBackend::TakeEvents(InputState& input) {
  if (!started_) return 0;
  int taken = 0;
  pads_.Update();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    HandleEvent(e, input);
    ++taken;
  }
  input.SetModifiers(ModifiersOf(static_cast<Uint16>(SDL_GetModState())));
  if (pads_.Repeat(input)) ++taken;
  return taken;
}

// Key repeats count as presses: holding Backspace or an arrow keeps acting, as typed
// characters do.
void SdlBackend::HandleEvent(const SDL_Event& e, InputState& input) {
  if (pads_.Handle(e, input)) return;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      // The mouse events the system makes of a touch are left out: the finger events say more.
      if (e.motion.which != SDL_TOUCH_MOUSEID) MovePointer(input, e.motion.x, e.motion.y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      Touch(e.tfinger, input);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (int button = ButtonCode(e.button.button)) {
        MovePointer(input, e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN)
          input.Press(button);
        else
          input.Release(button);
      }
      break;
    case SDL_KEYDOWN:
      if (int code = KeyCodeOf(e.key.keysym.sym)) {
        input.SetKeyHeld(code, true);
        input.Key(code, ModifiersOf(e.key.keysym.mod));
      }
      break;
    case SDL_KEYUP:
      if (int code = KeyCodeOf(e.key.keysym.sym)) input.SetKeyHeld(code, false);
      break;
    case SDL_MOUSEWHEEL:
      input.Wheel(WheelStepsOf(e.wheel));
      break;
    case SDL_TEXTINPUT:
      // Whole text-input events, as typed or as an input method commits them: every code
      // point reaches NextTypedChar. Text still being composed (SDL_TEXTEDITING) is not input.
      input.TypeUtf8(e.text.text);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) input.RequestClose();
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && resizable_)
        input.RequestResize(std::max(1, e.window.data1 / scaling_.window_factor),
                            std::max(1, e.window.data2 / scaling_.window_factor));
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
        stale_ = true;
      break;
    case SDL_QUIT:
      input.RequestClose();
      break;
    case SDL_RENDER_TARGETS_RESET:  // the enlarged copy of sharp scaling was lost
      stale_ = true;
      break;
    default:
      break;
  }
}

// Without a window the system clipboard cannot be reached; the in-memory one stands in.
std::string SdlBackend::ReadClipboard(InputState& input) {
  if (!started_) return input.Clipboard();
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

void SdlBackend::WriteClipboard(InputState& input, const std::string& utf8) {
  if (!started_ || SDL_SetClipboardText(utf8.c_str()) != 0) input.SetClipboard(utf8);
}

void SdlBackend::SetVsync(bool on) {
  if (has_vsync_ && on != vsync_on_ && SDL_RenderSetVSync(renderer_, on ? 1 : 0) == 0)
    vsync_on_ = on;
}

// Sleeps until the next frame is due. A frame that comes late keeps the schedule so the next
// ones catch up; one more than a frame late starts a new schedule from now.
void SdlBackend::WaitForFrame() {
  if (frame_time_ == Clock::duration::zero()) return;
  Clock::time_point now = Clock::now();
  if (now - next_frame_ > frame_time_)
    next_frame_ = now;
  else
    std::this_thread::sleep_until(next_frame_);
  next_frame_ += frame_time_;
}

// sync 0 shows the frame at once; any other value paces to the rate given to Open. Only the
// changed rectangles are uploaded (the whole canvas after it changed size); a frame equal to the
// one on the screen is not uploaded or drawn again, so an idle program costs the screen's
// comparison of the parts of the canvas drawn in this frame and the last.
void SdlBackend::Present(const Canvas& canvas, std::span<const TRect> changed, int sync,
                         InputState& input) {
  if (!renderer_) return;
  const bool resized = canvas.Width() != width_ || canvas.Height() != height_;
  if (resized && !FollowCanvasSize(canvas)) return;
  const bool paced = sync != 0;
  const bool redraw = resized || !changed.empty() || stale_;
  const uint32_t* pixels = canvas.Pixels();
  if (resized) {
    SDL_UpdateTexture(texture_, nullptr, pixels, width_ * 4);
  } else {
    for (const TRect& r : changed) {
      const SDL_Rect area{r.x, r.y, r.w, r.h};
      SDL_UpdateTexture(texture_, &area, pixels + static_cast<size_t>(r.y) * width_ + r.x,
                        width_ * 4);
    }
  }
  if (redraw) {
    DrawCanvas();
    stale_ = false;
  }
  SetVsync(paced);
  if (paced) WaitForFrame();
  if (redraw) SDL_RenderPresent(renderer_);
  // Keeps the window answering the window system even when nobody reads input this frame.
  const int taken = TakeEvents(input);
  at_rest_ = !redraw && taken == 0;
  next_pump_ = Clock::now() + kPumpAfterFrame;
  ready_.FramePresented();
}

void SdlBackend::WaitForInput(InputState& input, Clock::time_point until) {
  if (!started_) return;
  while (true) {
    // A held pad direction repeats when due; open controllers are looked at now and then.
    Clock::time_point wake = std::min(until, pads_.NextRepeat());
    if (pads_.Open()) wake = std::min(wake, Clock::now() + GamePads::kPollWhileWaiting);
    const int taken = WaitForEvent(input, wake) + TakeEvents(input);
    // Also ends when a wait for ever ended without an event: SDL could not wait.
    if (taken > 0 || wake == Clock::time_point::max() || Clock::now() >= until) break;
  }
  // The frame after a wait is drawn at once: it shows what woke it.
  next_frame_ = Clock::now();
}

// Waits for one window-system event until `wake` (for ever at Clock::time_point::max()) and
// takes it in; returns 1 for an event, 0 when none came.
int SdlBackend::WaitForEvent(InputState& input, Clock::time_point wake) {
  SDL_Event e;
  int got;
  if (wake == Clock::time_point::max()) {
    got = SDL_WaitEvent(&e);
  } else {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(wake - Clock::now()).count();
    if (left <= 0) return 0;
    got = SDL_WaitEventTimeout(&e, static_cast<int>(std::min<long long>(left, 1 << 30)));
  }
  if (!got) return 0;
  HandleEvent(e, input);
  return 1;
}

void SdlBackend::Wake() {
  if (const Uint32 type = wake_event_) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  }
}

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(const ScreenScaling& scaling) {
  return std::make_unique<SdlBackend>(scaling);
}

}  // namespace bevel
