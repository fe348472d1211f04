/*
 * Computes widget rectangles from a tree of rows, columns, grids and anchored areas, in two
 * passes. Measure climbs the tree, leaving each item's preferred and minimum size and, except in
 * anchored layouts, the wants, minimums and weights of the tracks. Arrange then descends, turning
 * these into pixels through DistributeTracks or AnchorAxis, and Place hands each widget its bounds
 * and each nested layout its area. Arrange relies on what Measure stored in the items and tracks,
 * so Apply runs both in that order; FitScreen skips them while screen size and font stay the same.
 */
#include "gui/layout.hpp"

#include <algorithm>
#include <cstdint>

#include "font/bitmap_font.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

TSize2 Max(TSize2 a, TSize2 b) { return {std::max(a.w, b.w), std::max(a.h, b.h)}; }

TSize2 Grown(TSize2 s, const TInsets& in) {
  return {s.w + in.left + in.right, s.h + in.top + in.bottom};
}

// Reverses Grown, except that insets larger than the rectangle leave size 0 instead of a negative
// one: a width of 6 with 5 on each side becomes 0.
TRect Shrunk(const TRect& r, const TInsets& in) {
  return {r.x + in.left, r.y + in.top, std::max(0, r.w - in.left - in.right),
          std::max(0, r.h - in.top - in.bottom)};
}

// Applies an extent to what a child wants and may shrink to along one axis.
void Constrain(const TExtent& e, int& want, int& least) {
  if (e.kind == TExtent::FIXED) {
    // With both equal, a fixed child alone in its track leaves that track nothing to shrink by.
    want = least = std::max(0, e.pixels);
  } else {
    want = std::max(want, e.pixels);
    // Capped by the want raised just above, so the minimum cannot exceed it. Preferred 40, minimum
    // 10 and at least 25 give want 40, least 25.
    least = std::min(std::max(least, e.pixels), want);
  }
}

// Where a child of `size` pixels goes in a cell of `length` pixels from `start`.
int Aligned(int align, int start, int length, int size) {
  if (align == ALIGN_CENTER) return start + (length - size) / 2;
  if (align == ALIGN_END) return start + length - size;
  return start;
}

// Start and size along one axis of a child in an anchored area from `start`, `length` long.
void AnchorAxis(int near, int far, bool fill, int align, int want, int start, int length, int& at,
                int& size) {
  // kFree is INT_MIN, so each edge is tested before its distance enters a sum, which could
  // overflow otherwise.
  const bool has_near = near != TAnchors::kFree, has_far = far != TAnchors::kFree;
  const int room = length - (has_near ? near : 0) - (has_far ? far : 0);
  // Two anchors or `fill` take all the room; otherwise the wanted size is cut to it. In 200 pixels
  // from 0, anchors 10 and 20 give size 170 at 10; a far anchor of 20 alone with want 50 gives
  // size 50 at 130.
  size = has_near && has_far ? room : fill ? room : std::min(want, std::max(0, room));
  size = std::max(0, size);
  if (has_near)
    at = start + near;
  else if (has_far)
    at = start + length - far - size;
  else
    at = Aligned(fill ? ALIGN_START : align, start, length, size);
}

int AnchorRoom(int near, int far) {
  return (near != TAnchors::kFree ? near : 0) + (far != TAnchors::kFree ? far : 0);
}

}  // namespace

void DistributeTracks(std::vector<TLayoutTrack>& tracks, int origin, int length, int gap) {
  const int n = static_cast<int>(tracks.size());
  if (n == 0) return;
  // Negative when the gaps alone exceed `length`; the tracks then give up all their slack. 64 bits
  // keep the products below from overflowing an int.
  const int64_t room = int64_t{length} - int64_t{gap} * (n - 1);
  int64_t want = 0, shrink = 0, weights = 0;
  for (TLayoutTrack& t : tracks) {
    // Keeps least within 0 and want, so no track's slack is negative. Size restarts from want on
    // each call, so results of an earlier run do not build up.
    t.least = std::clamp(t.least, 0, std::max(t.want, 0));
    t.size = std::max(t.want, 0);
    want += t.size;
    shrink += t.size - t.least;
    weights += std::max(t.weight, 0);
  }
  if (want <= room && weights > 0) {
    const int64_t spare = room - want;
    int64_t given = 0;
    for (TLayoutTrack& t : tracks) {
      if (t.weight <= 0) continue;
      // Three tracks of weight 1 wanting 10 each in 100 pixels without gaps: spare is 70, each
      // gets 23, and the first takes the pixel left, giving 34, 33, 33.
      const int64_t add = spare * t.weight / weights;
      t.size += static_cast<int>(add);
      given += add;
    }
    // Rounding down loses less than one pixel per growing track, so a single pass hands out the
    // rest.
    for (int i = 0; i < n && given < spare; ++i)
      if (tracks[i].weight > 0) ++tracks[i].size, ++given;
  } else if (want > room && shrink > 0) {
    // Limited to the total slack, so no track drops below its least. Wants 50 and 30 with leasts
    // 20 and 25 in 60 pixels: take is 20 and shrink 35, the cuts are 17 and 2, and the first track
    // loses one more, giving 32 and 28.
    const int64_t take = std::min(want - room, shrink);
    int64_t taken = 0;
    for (TLayoutTrack& t : tracks) {
      const int64_t cut = take * (t.size - t.least) / shrink;
      t.size -= static_cast<int>(cut);
      taken += cut;
    }
    for (int i = 0; i < n && taken < take; ++i)
      if (tracks[i].size > tracks[i].least) --tracks[i].size, ++taken;
  }
  int64_t at = origin;
  for (TLayoutTrack& t : tracks) {
    // Tracks that overrun the end can push the position past the int range, so it is clamped
    // before narrowing.
    t.start = static_cast<int>(std::clamp<int64_t>(at, INT_MIN, INT_MAX));
    at += int64_t{t.size} + gap;
  }
}

TLayoutPtr TLayout::Row(int gap) {
  TLayoutPtr layout(new TLayout(ROW));
  layout->column_gap = gap;
  return layout;
}

TLayoutPtr TLayout::Column(int gap) {
  TLayoutPtr layout(new TLayout(COLUMN));
  layout->row_gap = gap;
  return layout;
}

TLayoutPtr TLayout::Grid(int column_count, int gap_x, int gap_y) {
  TLayoutPtr layout(new TLayout(GRID));
  // Cell and RowCount divide by this, so it must not be 0.
  layout->columns = std::max(1, column_count);
  layout->column_gap = gap_x;
  layout->row_gap = gap_y;
  return layout;
}

TLayoutPtr TLayout::Anchored() { return TLayoutPtr(new TLayout(ANCHORED)); }

// The reference points into `items`, so a later Add may invalidate it; chain the setters at once
// instead of keeping it.
TLayoutItem& TLayout::Add(const TWidgetPtr& widget) {
  items.push_back({});
  items.back().widget = widget;
  return items.back();
}

// A nested layout fills its cell unless told otherwise.
TLayoutItem& TLayout::Add(const TLayoutPtr& layout) {
  items.push_back({});
  items.back().layout = layout;
  return items.back().Fill();
}

TLayoutItem& TLayout::Add(const TWidgetPtr& widget, const TLayoutPtr& inside) {
  TLayoutItem& item = Add(widget);
  item.layout = inside;
  return item;
}

// With neither widget nor layout, the item measures as 0 by 0 and gets its size from the extents
// alone; Place then has nothing to set.
TLayoutItem& TLayout::AddSpace(TExtent width, TExtent height) {
  items.push_back({});
  return items.back().Width(width).Height(height);
}

void TLayout::Apply(const TRect& area) {
  Measure();
  Arrange(area);
}

bool TLayout::FitScreen() {
  const TSize2 screen{ScreenWidth(), ScreenHeight()};
  // The font is compared by address only. Invalidate's -1 sizes match no real screen, which forces
  // a run.
  if (screen == fitted_ && fitted_font_ == gui_font.get()) return false;
  Apply({0, 0, screen.w, screen.h});
  fitted_ = screen;
  fitted_font_ = gui_font.get();
  return true;
}

TSize2 TLayout::PreferredSize() {
  Measure();
  return preferred_;
}

TSize2 TLayout::MinimumSize() {
  Measure();
  return minimum_;
}

int TLayout::ColumnCount() const {
  const int n = static_cast<int>(items.size());
  // A grid with fewer items than columns gets tracks just for the used ones, so empty columns add
  // no gaps.
  return kind == ROW ? n : kind == COLUMN ? std::min(n, 1) : std::min(n, columns);
}

int TLayout::RowCount() const {
  const int n = static_cast<int>(items.size());
  if (kind == ROW) return std::min(n, 1);
  if (kind == COLUMN) return n;
  // Rounds up, so a part-filled last row counts: 7 items in 3 columns make 3 rows, and no items
  // make 0.
  return (n + columns - 1) / columns;
}

void TLayout::Cell(int index, int& column, int& row) const {
  column = kind == ROW ? index : kind == COLUMN ? 0 : index % columns;
  row = kind == ROW ? 0 : kind == COLUMN ? index : index / columns;
}

// Bottom up: each child's sizes, then this layout's.
void TLayout::Measure() {
  for (TLayoutItem& item : items) {
    TSize2 want{0, 0}, least{0, 0};
    if (item.widget) {
      want = item.widget->PreferredSize();
      least = item.widget->MinimumSize();
    }
    if (item.layout) {
      // Recursion follows the nested layouts, so a layout must not contain itself, directly or
      // through others.
      item.layout->Measure();
      const TInsets in = item.widget ? item.widget->ContentInsets() : TInsets{};
      // A widget with a layout inside needs the larger of its own size and the content's size plus
      // insets.
      want = Max(want, Grown(item.layout->preferred_, in));
      least = Max(least, Grown(item.layout->minimum_, in));
    }
    least = {std::min(least.w, want.w), std::min(least.h, want.h)};
    Constrain(item.width, want.w, least.w);
    Constrain(item.height, want.h, least.h);
    item.preferred = want;
    item.minimum = least;
  }
  if (kind == ANCHORED)
    MeasureAnchored();
  else
    MeasureTracks();
}

void TLayout::MeasureTracks() {
  columns_.assign(ColumnCount(), TLayoutTrack{});
  rows_.assign(RowCount(), TLayoutTrack{});
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const TLayoutItem& item = items[i];
    int c = 0, r = 0;
    Cell(i, c, r);
    TLayoutTrack& column = columns_[c];
    TLayoutTrack& row = rows_[r];
    column.want = std::max(column.want, item.preferred.w);
    column.least = std::max(column.least, item.minimum.w);
    // Weights count for GROW children only; a track without any keeps weight 0 and gets no spare
    // room.
    if (item.width.kind == TExtent::GROW)
      column.weight = std::max(column.weight, item.width.weight);
    row.want = std::max(row.want, item.preferred.h);
    row.least = std::max(row.least, item.minimum.h);
    if (item.height.kind == TExtent::GROW) row.weight = std::max(row.weight, item.height.weight);
  }
  auto total = [](const std::vector<TLayoutTrack>& tracks, int gap, int TLayoutTrack::*field) {
    int sum = tracks.empty() ? 0 : gap * (static_cast<int>(tracks.size()) - 1);
    for (const TLayoutTrack& t : tracks) sum += t.*field;
    return sum;
  };
  const TInsets& p = padding;
  preferred_ = Grown({total(columns_, column_gap, &TLayoutTrack::want),
                      total(rows_, row_gap, &TLayoutTrack::want)},
                     p);
  minimum_ = Grown({total(columns_, column_gap, &TLayoutTrack::least),
                    total(rows_, row_gap, &TLayoutTrack::least)},
                   p);
}

void TLayout::MeasureAnchored() {
  preferred_ = minimum_ = {0, 0};
  for (const TLayoutItem& item : items) {
    const TAnchors& a = item.anchors;
    const TSize2 room{AnchorRoom(a.left, a.right), AnchorRoom(a.top, a.bottom)};
    // Anchored children share one area and may overlap, so sizes combine by maximum, not by sum. A
    // child 50 wide anchored 10 left and 20 right needs 80.
    preferred_ = Max(preferred_, {item.preferred.w + room.w, item.preferred.h + room.h});
    minimum_ = Max(minimum_, {item.minimum.w + room.w, item.minimum.h + room.h});
  }
  preferred_ = Grown(preferred_, padding);
  minimum_ = Grown(minimum_, padding);
}

// Top down, with the sizes Measure left.
void TLayout::Arrange(const TRect& area) {
  const TRect inner = Shrunk(area, padding);
  if (kind == ANCHORED) return ArrangeAnchored(inner);
  DistributeTracks(columns_, inner.x, inner.w, column_gap);
  DistributeTracks(rows_, inner.y, inner.h, row_gap);
  // Across a row or a column its one track is the whole area.
  if (kind == ROW && !rows_.empty()) rows_[0].size = inner.h;
  if (kind == COLUMN && !columns_.empty()) columns_[0].size = inner.w;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    int c = 0, r = 0;
    Cell(i, c, r);
    Place(items[i], {columns_[c].start, rows_[r].start, columns_[c].size, rows_[r].size});
  }
}

void TLayout::ArrangeAnchored(const TRect& area) {
  for (TLayoutItem& item : items) {
    const TAnchors& a = item.anchors;
    TRect r;
    AnchorAxis(a.left, a.right, item.halign == ALIGN_FILL || item.width.kind == TExtent::GROW,
               item.halign, item.preferred.w, area.x, area.w, r.x, r.w);
    AnchorAxis(a.top, a.bottom, item.valign == ALIGN_FILL || item.height.kind == TExtent::GROW,
               item.valign, item.preferred.h, area.y, area.h, r.y, r.h);
    // AnchorAxis has already sized and aligned the rectangle; without `true`, Place could cut a
    // stretched child back to its preferred size.
    Place(item, r, true);
  }
}

void TLayout::Place(TLayoutItem& item, const TRect& cell, bool fill) {
  TRect r;
  const bool fill_w = fill || item.halign == ALIGN_FILL || item.width.kind == TExtent::GROW;
  const bool fill_h = fill || item.valign == ALIGN_FILL || item.height.kind == TExtent::GROW;
  r.w = fill_w ? cell.w : std::min(item.preferred.w, cell.w);
  r.h = fill_h ? cell.h : std::min(item.preferred.h, cell.h);
  r.x = fill_w ? cell.x : Aligned(item.halign, cell.x, cell.w, r.w);
  r.y = fill_h ? cell.y : Aligned(item.valign, cell.y, cell.h, r.h);
  if (item.widget) item.widget->SetBounds(r.x, r.y, r.w, r.h);
  // The bounds are read back because a widget may not keep those it was given: TMenuBar sets its
  // own height from the font.
  if (item.layout)
    item.layout->Arrange(item.widget ? Shrunk(item.widget->Bounds(), item.widget->ContentInsets())
                                     : r);
}

}  // namespace bevel
