// Scroll bar: a thumb whose position along the bar selects a value in a range.
#pragma once

#include "gui/gui_handler.hpp"

namespace bevel {

class TScrollbar : public TWidget {
 public:
  // Runs left to right when w > h, else top to bottom; starts as SetBar(0, 100, 10).
  static std::shared_ptr<TScrollbar> Create(TGUIHandler& handler, int x, int y, int w, int h,
                                            TCallback callback);
  virtual void SetBar(double minval, double maxval, double page);
  virtual double GetValue() const;
  virtual void SetValue(double value);
  void HandleClick() override;
  void HandleDrag(int dx, int dy) override;
  // Left and Up move the thumb one pixel (a step of `stepsize`) towards the start, Right and
  // Down towards the end; Page Up and Page Down by its length.
  int HandleNavKey(int code) override;
  void Draw() override;
  // Keeps its value and direction; the thumb is measured again for the new length.
  void SetBounds(int x, int y, int w, int h) override;

  int horiz = 0;
  int bc = 0;  // screen coordinate of the thumb's leading edge along the bar
  double page = 0;
  double maxval = 0;
  double minval = 0;
  double stepsize = 0;  // value units per pixel
  int blocksize = 0;    // thumb length in pixels

 private:
  int AxisStart() const { return horiz ? x : y; }
  int AxisLength() const { return horiz ? w : h; }
  int ClampedThumb(double position) const;
  void MoveThumb(double position);
};

}  // namespace bevel
