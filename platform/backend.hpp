// The seam between the screen services and a window system: open, pump events, present, close.
#pragma once

#include <chrono>
#include <string>

#include "platform/canvas.hpp"
#include "platform/input.hpp"

namespace bevel {

class Backend {
 public:
  virtual ~Backend() = default;
  // Opens the display; on failure returns false with a message saying what failed.
  virtual bool Open(int w, int h, int depth, int hertz, int flags, std::string& error) = 0;
  virtual void Close() = 0;
  // Takes pending window-system events into the input state.
  virtual void Pump(InputState& input) = 0;
  // Shows the finished frame; sync -1 paces to the rate given to Open, 0 does not wait.
  virtual void Present(const Canvas& canvas, int sync, InputState& input) = 0;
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
