// Helpers shared by the dialog tests: the caller's frame that opens a dialog from a callback,
// a recorder of presented frames, and exact checks of text and bevelled boxes in a frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "font/bitmap_font.hpp"
#include "gui/gui_handler.hpp"
#include "platform/canvas.hpp"
#include "platform/headless.hpp"
#include "platform/screen.hpp"

namespace bevel::test {

inline uint32_t Gray(int v) { return (v << 16) | (v << 8) | v; }
inline uint32_t RgbOf(const Canvas& frame, int x, int y) { return frame.Pixel(x, y) & 0xFFFFFF; }

// A channel of the caller's screen as the dialogs show it: white at alpha 0.5 over black.
inline int Dimmed(int v) { return (v * 128 + 127) / 255; }

// One pass of the caller's frame loop, up to the point where its callbacks have run. A dialog
// opened from a callback runs its whole frame loop nested inside this call.
inline void CallerFrame(TGUIHandler& handler) {
  Cls();
  handler.EventLoop();
}

// Keeps a copy of the last frame presented, for checking what a dialog showed.
class FrameRecorder {
 public:
  FrameRecorder() {
    SetFrameHook([this](int, const Canvas& canvas) { last_ = canvas; });
  }
  ~FrameRecorder() { SetFrameHook(nullptr); }
  const Canvas& Last() const { return *last_; }
  bool Any() const { return last_.has_value(); }

 private:
  std::optional<Canvas> last_;
};

// Whether `frame` shows `text` in white with its top left at (x, y): every pixel of the text's
// box is white exactly where the font draws it there. Draws on the screen to find out, so it is
// called after the dialog has returned.
inline ::testing::AssertionResult TextAt(const Canvas& frame, const std::string& text, int x,
                                         int y) {
  Cls();
  GuiDraw(text, x, y, 255, 255, 255);
  const int w = GuiTextWidth(text), h = GuiTextHeight(text);
  for (int row = y; row < y + h; ++row) {
    for (int col = x; col < x + w; ++col) {
      const bool want = RgbOf(ScreenCanvas(), col, row) == 0xFFFFFF;
      const bool got = RgbOf(frame, col, row) == 0xFFFFFF;
      if (want != got)
        return ::testing::AssertionFailure()
               << "\"" << text << "\" at (" << x << ", " << y << "): pixel (" << col << ", " << row
               << ") is " << (got ? "" : "not ") << "white";
    }
  }
  return ::testing::AssertionSuccess();
}

// Whether `frame` shows a raised box drawn by Draw3DBox at exactly (x, y, w, h): the corners
// of its outer ring in the bevel colours, and `outside` just beyond its top-left and
// bottom-right corners.
inline ::testing::AssertionResult RaisedBoxAt(const Canvas& frame, int x, int y, int w, int h,
                                              uint32_t outside) {
  struct Probe {
    int px, py;
    uint32_t want;
  };
  const Probe probes[] = {
      {x, y, Gray(170)},                  // the left edge owns the top-left corner
      {x + 1, y, Gray(230)},              // top edge
      {x + w - 1, y + 1, Gray(230)},      // right edge
      {x + w - 1, y + h - 1, Gray(170)},  // the bottom edge owns the bottom-right corner
      {x - 1, y, outside},
      {x, y - 1, outside},
      {x + w, y + h - 1, outside},
      {x + w - 1, y + h, outside},
  };
  for (const Probe& p : probes) {
    if (RgbOf(frame, p.px, p.py) != p.want)
      return ::testing::AssertionFailure()
             << "box (" << x << ", " << y << ", " << w << ", " << h << "): pixel (" << p.px << ", "
             << p.py << ") is " << std::hex << RgbOf(frame, p.px, p.py) << ", not " << p.want;
  }
  return ::testing::AssertionSuccess();
}

// Whether `frame` shows the white hover ring of a button at exactly (x, y, w, h), with
// `outside` just beyond its corners.
inline ::testing::AssertionResult HoverRingAt(const Canvas& frame, int x, int y, int w, int h,
                                              uint32_t outside) {
  const int corners[4][2] = {{x, y}, {x + w - 1, y}, {x, y + h - 1}, {x + w - 1, y + h - 1}};
  for (const auto& c : corners) {
    if (RgbOf(frame, c[0], c[1]) != 0xFFFFFF)
      return ::testing::AssertionFailure()
             << "ring (" << x << ", " << y << ", " << w << ", " << h << "): corner (" << c[0]
             << ", " << c[1] << ") is not white";
  }
  if (RgbOf(frame, x - 1, y) != outside || RgbOf(frame, x + w, y + h - 1) != outside ||
      RgbOf(frame, x, y - 1) != outside || RgbOf(frame, x + w - 1, y + h) != outside)
    return ::testing::AssertionFailure()
           << "ring (" << x << ", " << y << ", " << w << ", " << h << ") is larger";
  return ::testing::AssertionSuccess();
}

}  // namespace bevel::test
