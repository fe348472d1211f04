// The seam between the screen services and a window system: open, pump events, present, close.
#pragma once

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
  // The clipboard; the input state's in-memory one unless the window system has its own.
  virtual std::string ReadClipboard(InputState& input) { return input.Clipboard(); }
  virtual void WriteClipboard(InputState& input, const std::string& utf8) {
    input.SetClipboard(utf8);
  }
  // True once the user asked the window to close.
  virtual bool CloseRequested() const { return false; }
};

}  // namespace bevel
