// The seam between the screen and whatever shows it: open, pump input, present, close, the
// clipboard. bevel's SDL window and its headless backend are two implementations; a program with
// a window, a renderer and a frame loop of its own supplies a third to OpenScreen, and keeps its
// loop: each frame it pumps, runs its handlers' EventLoop, draws and presents, as any bevel
// program does. See docs/embedding.md.
#pragma once

#include <chrono>
#include <span>
#include <string>

#include "platform/canvas.hpp"
#include "platform/input.hpp"

namespace bevel {

class Backend {
 public:
  virtual ~Backend() = default;
  // Opens the display for a canvas of w×h pixels; on failure returns false with a message
  // saying what failed. `depth` is OpenScreen's (0 for a window; a program's own backend
  // opened through OpenScreen(backend, ...) gets 0); `hertz` the frame rate asked for.
  virtual bool Open(int w, int h, int depth, int hertz, int flags, std::string& error) = 0;
  virtual void Close() = 0;
  // The window's title, UTF-8 (SetWindowTitle): given before Open, and again while open each time
  // the program sets it. A backend without a title to show ignores it.
  virtual void SetTitle(const std::string& /*utf8*/) {}
  // Takes pending input into the input state (InputState::Push, in the order it happened).
  // Called by input queries and CloseRequested, often many times a frame: a backend that
  // has nothing new returns at once.
  virtual void Pump(InputState& input) = 0;
  // Shows the finished frame. `changed` lists the rectangles of the canvas whose pixels differ
  // from the frame this backend was last given (the whole canvas the first time): a backend
  // that keeps a copy (a texture, say) updates only those, and none changed means the frame
  // is the one shown. The canvas pixels are premultiplied ARGB8888 (0xAARRGGBB in one
  // uint32_t), opaque unless the program clears to a transparent colour (SetClsColor).
  // sync -1 paces to the rate given to Open, 0 does not wait.
  virtual void Present(const Canvas& canvas, std::span<const TRect> changed, int sync,
                       InputState& input) = 0;
  // Idle waiting (SetIdleWait). A backend that can wait for input says so; after each Present it
  // says whether it is at rest: the frame equalled the one before it, nothing needs drawing again
  // and no input came in since the frame began.
  virtual bool CanWait() const { return false; }
  virtual bool AtRest() const { return false; }
  // Blocks until input arrives, Wake is called or `until` passes (or an earlier deadline of the
  // backend's own, a held pad button's repeat), and takes the input in.
  virtual void WaitForInput(InputState& /*input*/,
                            std::chrono::steady_clock::time_point /*until*/) {}
  // From any thread: ends a WaitForInput at once, or keeps the next one from waiting.
  virtual void Wake() {}
  // The clipboard; the input state's in-memory one unless the window system has its own.
  virtual std::string ReadClipboard(InputState& input) { return input.Clipboard(); }
  virtual void WriteClipboard(InputState& input, const std::string& utf8) {
    input.SetClipboard(utf8);
  }
};

}  // namespace bevel
