// A slider: a thumb on a track that picks a value in a range, by dragging, clicking, keys or the
// wheel.
#pragma once

#include <string>

#include "gui/gui_handler.hpp"

namespace bevel {

// Horizontal when w >= h (minval at the left), else vertical (minval at the bottom). The value
// never leaves [minval, maxval], whatever the limits and steps: huge ranges (even -DBL_MAX to
// DBL_MAX), steps larger than the range, and a step that is 0 or not a number (which moves
// nothing) are all safe. A value that is not a number counts as minval. When maxval < minval the
// slider holds minval. With `integer` set, values are whole numbers (rounded to the nearest).
class TSlider : public TWidget {
 public:
  // Range 0..100, value 0, step 1, page 10, no ticks, no label.
  static std::shared_ptr<TSlider> Create(TGUIHandler& handler, int x, int y, int w, int h,
                                         TCallback callback);
  // Sets the value, kept in range, without calling back.
  void SetValue(double new_value);
  double GetValue() const { return value; }
  int GetInt() const;  // the value rounded, clamped to int's range

  // A press on the thumb grabs it; a press on the track either side moves one page toward the
  // pointer.
  void HandleClick() override;
  void HandleDrag(int dx, int dy) override;
  // Left and Down lower the value by `step`, Right and Up raise it; Page Down and Page Up by
  // `page`; Home to minval, End to maxval.
  int HandleNavKey(int code) override;
  void Draw() override;
  // With `show_value`, the room for the value beside (below) the slider is part of its bounds: a
  // layout keeps it free, and the track takes the rest.
  TRect Bounds() const override { return {x, y, w + value_w, h + value_h}; }
  void SetBounds(int x, int y, int w, int h) override;
  // With `show_value`, the size it was made with and room for the widest value of its range.
  TSize2 PreferredSize() const override;

  double value = 0;
  double minval = 0;
  double maxval = 100;
  double step = 1;   // arrows and each wheel step
  double page = 10;  // Page Up/Down and a click on the track
  int integer = 0;
  int vertical = 0;
  int ticks = 0;       // marks under (beside) the track dividing it into this many parts; 0: none
  int show_value = 0;  // the value written after the slider, outside it
  // Pixels right of and below the track kept for the value, set by SetBounds (0 until a layout
  // sets them).
  int value_w = 0, value_h = 0;

  static constexpr int kThumb = 8;  // the thumb's length along the track, pixels

 private:
  double Clamp(double v) const;
  // Moves by `delta` and calls back when the value changed.
  void StepBy(double delta);
  void MoveTo(double v);
  int TrackLength() const;
  // Pixels from the track's start (minval end) to the thumb's start, and back.
  int ThumbOffset() const;
  double ValueAtOffset(double offset) const;
  int PointerAlong() const;  // the pointer's offset along the track from the minval end
  void DrawTicks() const;
  const std::string& LabelText();
  // The widest value of the range as written (pixels).
  int ValueWidth() const;

  int grab_ = -1;  // the pointer's offset into the thumb while dragging, -1 when not
  std::string label_;
  double label_value_ = 0;
  bool has_label_ = false;
  // ValueWidth as last measured, for the range, step and font it was measured with.
  struct ValueMeasure {
    double minval = 0, maxval = 0, step = 0;
    int integer = -1;
    const void* font = nullptr;
    int width = 0;
  };
  mutable ValueMeasure value_measure_;
};

}  // namespace bevel
