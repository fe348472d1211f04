// The one open screen: drawing, presentation and input queries as free functions.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend.hpp"
#include "platform/canvas.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"

namespace bevel {

enum BackendKind : int {
  BACKEND_WINDOW = 0,    // an SDL2 window
  BACKEND_HEADLESS = 1,  // no window; input from a script (platform/headless.hpp)
};

// Chooses the backend of the next OpenScreen; `flags` are added to that call's flags.
void SelectBackend(int backend, int flags);

// How the window backend shows the canvas on a screen (or window) larger than it, letter-boxed
// in black.
enum ScaleMode : int {
  // The largest whole factor that fits, then nearest-neighbour to the next whole factor and a
  // smooth reduction to the largest size that fits: every canvas pixel keeps an even size, with
  // at most a one-pixel soft edge. The default.
  SCALE_SHARP = 0,
  SCALE_INTEGER = 1,  // the largest whole factor that fits (sharp where none does)
  SCALE_FIT = 2,      // nearest-neighbour at the largest size that fits, often a fractional factor
};
// Settings of the next OpenScreen's window, as SelectBackend's: the scale mode, and the factor
// by which a window (depth 0) is larger than the canvas (1 to kMaxWindowScale). They keep
// their values until set again; false, changing nothing, for a value out of range.
constexpr int kMaxWindowScale = 16;
bool SetScaleMode(int mode);
bool SetWindowScale(int factor);
// The window's title, UTF-8; "bevel" until set. It keeps its value across OpenScreen and may be
// set before the screen opens (the window opens with it) or while it is open (the window shows
// the new one at once). Malformed UTF-8 bytes and NULs become U+FFFD. The headless backend shows
// no title; WindowTitle reads it on every backend.
void SetWindowTitle(const std::string& utf8);
const std::string& WindowTitle();
// OpenScreen flag: a window the user may resize, and the canvas follows it. After the window
// changed size, the next PresentFrame makes the canvas the window's size in whole canvas pixels
// (window points divided by the window scale), cleared, with the drawing state kept and the
// viewport the whole canvas. Without it the canvas keeps the size it was opened with.
constexpr int SCREEN_RESIZABLE = 0x1000;
// Depth 0 opens a window, any other depth full screen. Returns false when no display could be
// opened; ScreenError() then says what failed.
bool OpenScreen(int w, int h, int depth, int hertz, int flags);
// Opens the screen on a backend of the program's own (platform/backend.hpp): its window, its
// renderer, its loop. The screen owns the backend until it is closed. Returns false, with
// ScreenError() saying why, when the backend cannot open or the size is impossible.
bool OpenScreen(std::unique_ptr<Backend> backend, int w, int h, int hertz, int flags);
void CloseScreen();
bool ScreenIsOpen();
const std::string& ScreenError();
// True once the user asked the window to close (the window backend's close button).
bool CloseRequested();

int ScreenWidth();
int ScreenHeight();
// True from the PresentFrame that changed the canvas's size until the next PresentFrame: the
// frame to lay a screen out again in.
bool ScreenResized();
// Makes the canvas w × h at the next PresentFrame, as resizing a resizable window does (on any
// screen, resizable or not; the window itself keeps its size). False, changing nothing, for a
// size no screen can have.
bool RequestScreenSize(int w, int h);
// Clears the back buffer to the clear colour (opaque black unless set).
void Cls();
// The colour Cls clears to, each channel 0 to 255; it keeps its value until set again. An alpha
// below 255 leaves the canvas that transparent where nothing is drawn: an overlay for a host
// program to composite over its scene. The canvas holds premultiplied colour, so the host
// blends it with one standard blend (source·1 + destination·(1 − source alpha)).
void SetClsColor(int r, int g, int b, int a = 255);
// Shows the back buffer; -1 paces frames to the rate given to OpenScreen, 0 does not wait.
void PresentFrame(int sync);

// Idle waiting: with it on, PresentFrame(-1) on the window backend, after a frame that repeated
// the one before it with no input pending, waits until input arrives, WakeScreen is called or a
// frame asked for is due; so a program at rest presents no frames and uses no CPU. The frame
// loop stays as it is. Off by default; it applies at once and stays set across OpenScreen. The
// headless backend never waits.
void SetIdleWait(bool on);
bool IdleWait();
// Asks for a frame within `milliseconds` (0: the next one without waiting), for a program's own
// animation: a waiting PresentFrame returns by then. From the frame loop's thread.
void RequestFrame(int milliseconds);
// From any thread: ends a waiting PresentFrame at once, or keeps the next one from waiting; for
// news from elsewhere (a job that finished). The frame after it draws the news.
void WakeScreen();

// For timings counted in frames (a tooltip's delay, a double-click window, a moving block): the
// frames to count as passed since the caller's last call, `stamp` holding what that call left
// (0 before the first). Without idle waiting that is 1 a call, as each frame calls once; while
// the screen may wait, frames are skipped, so it is the frame periods (1 / the rate given to
// OpenScreen) that passed since, in real time.
int FramesPassed(int64_t& stamp);
// Asks for a frame once `frames` frame periods have passed, for the same timings; nothing
// unless the screen may wait.
void RequestFrameAfter(int frames);

void SetColor(int r, int g, int b);
TColor CurrentColor();
void SetAlpha(float a);
float CurrentAlpha();
void SetBlend(int mode);
int CurrentBlend();
void SetViewport(int x, int y, int w, int h);
TRect CurrentViewport();
void SetScale(float sx, float sy);
TScale CurrentScale();

void DrawRect(float x, float y, float w, float h);
void DrawLine(float x1, float y1, float x2, float y2);
void DrawImageAt(const TImagePtr& image, float x, float y, int frame);
// Images drawn one after another as DrawImageAt draws each (frame 0): a line of text in one call.
void DrawImages(const TImagePlace* places, size_t count);
// A line of stencil glyphs (see Canvas::DrawStencilLine): false, with nothing drawn, when it is to
// be drawn with DrawImages instead.
bool DrawStencilLine(const TStencilLine& line);
void CaptureToImage(const TImagePtr& image, int x, int y);

int PointerX();
int PointerY();
int ButtonHits(int button);
int ButtonHeld(int button);
int KeyHits(int code);
// Non-zero while the key is held in this frame (Shift, Ctrl and Alt on every backend).
int KeyHeld(int code);
// The MOD_* bits of the modifier keys held in this frame.
int Modifiers();
// Net wheel steps since the last read: positive towards the user (down), negative away (up).
int WheelHits();
// What a finger on a touch screen dragged in this frame (platform/touch.hpp): lists, text areas,
// trees and tables scroll by it when it started on them.
TouchDrag TouchDragged();
// The left mouse button acts as a finger, to try a touch screen with a mouse: a click is a tap,
// a drag scrolls, a long press is a right click. Off by default.
void SetMouseAsTouch(bool on);
int NextTypedChar();
// Queues a code point after the typed characters waiting, as if typed (an on-screen keyboard's
// key). The input observer is not told: it follows from input that was, so a recorded session
// that replays that input types it again. Codes of 0 or below are ignored.
void TypeCharacter(int code_point);
void ClearKeyboard();
// The clipboard's text as UTF-8: the system's in a window, an in-memory one on the headless
// backend (and while no screen is open).
std::string ClipboardText();
void SetClipboardText(const std::string& utf8);
// Sees every input event of the open screen and every presented frame; none to stop.
void SetInputObserver(InputObserver observer);

// The back buffer of the open screen (a 0×0 canvas while none is open), brought up to date with
// the frame drawn so far (Canvas::Flush): read its pixels before drawing more.
Canvas& ScreenCanvas();
// Writes the back buffer as a PNG; false with `error` filled when it cannot.
bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

}  // namespace bevel
