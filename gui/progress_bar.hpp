// Progress bar: a sunken box filled in proportion to a value, or a block that moves to and fro
// while the length of the work is unknown.
#pragma once

#include <cstdint>
#include <string>

#include "gui/gui_handler.hpp"
#include "gui/theme.hpp"
#include "platform/canvas.hpp"

namespace bevel {

class TProgressBar : public TWidget {
 public:
  // Starts empty, over 0..100, showing no text. It takes no input and has no callback.
  static std::shared_ptr<TProgressBar> Create(TGUIHandler& handler, int x, int y, int w, int h);
  void Draw() override;
  // Its size when made, and tall enough for a line of gui_font; at least its caption's width.
  TSize2 PreferredSize() const override;
  TSize2 MinimumSize() const override;

  // The filled share, 0 to 1: 0 when the range is empty or reversed or a value is NaN.
  double Fraction() const;

  double value = 0;
  double minval = 0;
  double maxval = 100;
  int show_percent = 0;   // non-zero: the centred text is the filled share, "42%"
  int indeterminate = 0;  // non-zero: a block moves by itself each frame; value is not shown
  // The moving block's step, advanced by every Draw while indeterminate: 2 pixels a frame, or a
  // frame period when the screen waits while idle (FramesPassed).
  int phase = 0;
  // `text`, when not empty, is drawn centred in the theme's face text (its bar text over
  // the filled part) unless the percent is shown instead.

 private:
  // Where the moving block is this frame (advancing it), inside the bar's inner area.
  TRect MovingBlock(int ix, int iy, int iw, int ih);
  // The caption cut to `area` (screen pixels), in the colour of `role`.
  void DrawCaption(const std::string& caption, const TRect& area, ThemeRole role) const;
  const std::string& Caption();

  std::string percent_text_;
  int shown_percent_ = -1;
  int64_t phase_stamp_ = 0;  // for FramesPassed
};

}  // namespace bevel
