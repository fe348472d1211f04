// Layouts: rows, columns, grids and anchored areas that set widgets' rectangles from their
// preferred and minimum sizes, in whole pixels.
//
// A layout is a tree. Each child of a layout is a widget, a nested layout, a widget with a
// layout inside it (a panel's or tab page's children, laid out in its ContentInsets), or empty
// space. A row puts its children side by side, a column one above the other, a grid in rows of
// `columns` cells. Across a row (or a column) its children share the whole height (or width);
// along it, and both ways in a grid, the length is divided among tracks (columns or rows):
//
//   1. every track wants the largest size its children want along that axis: a FIXED child its
//      pixels; a NATURAL or GROW child its preferred size, at least its `at_least`;
//   2. when that fits, the room left over goes to the GROW tracks in proportion to their
//      weights (a track's weight is the largest of its children's), rounded down;
//   3. when it does not fit, tracks shrink from what they want towards their minimum (the
//      largest of their children's minimum sizes) in proportion to how far each can shrink,
//      rounded down; tracks that cannot shrink further run past the end;
//   4. the pixels that rounding leaves go one each to the first tracks that take part, in order
//      (left to right, top to bottom), so a layout gives the same pixels everywhere.
//
// In its cell a child takes the whole cell along an axis where it is GROW or aligned FILL;
// otherwise its own size (no larger than the cell), placed at the start, centre (rounded
// towards the start) or end. An anchored layout places each child by its distances from the
// area's edges: anchored on both sides it stretches between them, on one side it keeps its
// size, on none it is aligned in the whole area.
//
// Layouts run when asked (Apply) or, through FitScreen, when the screen's size or gui_font
// changed since they last ran; never by themselves. Once a layout has run, running it again on
// the same tree allocates nothing.
#pragma once

#include <climits>
#include <memory>
#include <vector>

#include "gui/widget.hpp"

namespace bevel {

// How much room a child takes along one axis.
struct TExtent {
  enum Kind : int { NATURAL, FIXED, GROW };
  int kind = NATURAL;
  int pixels = 0;  // FIXED: the size; NATURAL and GROW: at least this
  int weight = 0;  // GROW: its share of the room left over

  // Its preferred size, at least `at_least` pixels.
  static TExtent Natural(int at_least = 0) { return {NATURAL, at_least, 0}; }
  static TExtent Fixed(int size) { return {FIXED, size, 0}; }
  // Its preferred size and a share `weight` of the room left over.
  static TExtent Grow(int weight = 1, int at_least = 0) { return {GROW, at_least, weight}; }
};

enum TAlign : int { ALIGN_START, ALIGN_CENTER, ALIGN_END, ALIGN_FILL };

// Distances from the edges of the area an anchored layout is given; kFree leaves an edge free.
struct TAnchors {
  static constexpr int kFree = INT_MIN;
  int left = kFree, top = kFree, right = kFree, bottom = kFree;
};

// One column or row of a layout: what it wants, may shrink to and may grow by, and where it
// ended up (pixels).
struct TLayoutTrack {
  int want = 0, least = 0, weight = 0;
  int size = 0, start = 0;
};

class TLayout;
using TLayoutPtr = std::shared_ptr<TLayout>;

// One child of a layout. The setters return the item, to be chained after Add.
struct TLayoutItem {
  TWidgetPtr widget;  // may be none: a nested layout alone, or space
  TLayoutPtr layout;  // a nested layout; with a widget, laid out in its content area
  TExtent width, height;
  int halign = ALIGN_START, valign = ALIGN_START;
  TAnchors anchors;  // used by anchored layouts only

  TLayoutItem& Width(TExtent e) {
    width = e;
    return *this;
  }
  TLayoutItem& Height(TExtent e) {
    height = e;
    return *this;
  }
  TLayoutItem& Align(int horizontal, int vertical) {
    halign = horizontal;
    valign = vertical;
    return *this;
  }
  // Fills its cell both ways.
  TLayoutItem& Fill() { return Align(ALIGN_FILL, ALIGN_FILL); }
  // Grows both ways with weight 1 (and so fills its cell).
  TLayoutItem& Grow() { return Width(TExtent::Grow()).Height(TExtent::Grow()); }
  TLayoutItem& Anchor(int left, int top, int right, int bottom) {
    anchors = {left, top, right, bottom};
    return *this;
  }

  // Measured by the last run: what the child wants and the least it can be (pixels).
  TSize2 preferred, minimum;
};

class TLayout {
 public:
  enum Kind : int { ROW, COLUMN, GRID, ANCHORED };

  static TLayoutPtr Row(int gap = 0);
  static TLayoutPtr Column(int gap = 0);
  static TLayoutPtr Grid(int columns, int column_gap = 0, int row_gap = 0);
  static TLayoutPtr Anchored();

  TLayoutItem& Add(const TWidgetPtr& widget);
  TLayoutItem& Add(const TLayoutPtr& layout);
  // A widget with `inside` laid out in its content area (its bounds less its ContentInsets).
  TLayoutItem& Add(const TWidgetPtr& widget, const TLayoutPtr& inside);
  // Empty room: `width` by `height` pixels at least.
  TLayoutItem& AddSpace(TExtent width, TExtent height);
  TLayout& Padding(int all) { return Padding({all, all, all, all}); }
  TLayout& Padding(TInsets insets) {
    padding = insets;
    return *this;
  }

  // Measures the tree and places every widget in it inside `area` (screen pixels).
  void Apply(const TRect& area);
  // Applies the layout to the whole screen when the screen's size or gui_font changed since it
  // last ran here (or Invalidate was called); true when it ran.
  bool FitScreen();
  // The next FitScreen runs whatever changed: after texts or sizes changed.
  void Invalidate() { fitted_ = {-1, -1}; }
  // What the tree wants and the least it can be, from its children's sizes (measures it).
  TSize2 PreferredSize();
  TSize2 MinimumSize();

  Kind kind = ROW;
  int columns = 1;  // GRID
  int column_gap = 0, row_gap = 0;
  TInsets padding;
  std::vector<TLayoutItem> items;

 private:
  explicit TLayout(Kind k) : kind(k) {}
  void Measure();
  void Arrange(const TRect& area);
  int ColumnCount() const;
  int RowCount() const;
  void Cell(int index, int& column, int& row) const;
  void MeasureTracks();
  void MeasureAnchored();
  void ArrangeAnchored(const TRect& area);
  // Gives the child its rectangle in `cell`; `fill` makes it take the whole cell.
  static void Place(TLayoutItem& item, const TRect& cell, bool fill = false);

  std::vector<TLayoutTrack> columns_, rows_;  // kept between runs, so that a run allocates nothing
  TSize2 preferred_, minimum_;
  TSize2 fitted_{-1, -1};
  const void* fitted_font_ = nullptr;
};

// Divides `length` pixels among `tracks` separated by `gap` pixels, by the rules above, and
// sets each track's size and start (from `origin`).
void DistributeTracks(std::vector<TLayoutTrack>& tracks, int origin, int length, int gap);

}  // namespace bevel
