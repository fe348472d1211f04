// Which parts of a canvas's buffer a frame has touched, in tiles of kTileW × kTileH pixels
// (smaller at the right and bottom edges). Each tile has flags:
// - DRAWN: it may hold pixels other than the clean colour (the colour of the last full fill);
// - PENDING: it is drawn, and a clear in the clean colour waits to fill it, which happens when
//   it is next drawn into or read;
// - CHANGED: it may have been written since the changes were last taken.
// A drawn tile also keeps the box of what was drawn in it, which is all of it that may differ from
// the clean colour. A clear then refills only the drawn boxes, less what an opaque rectangle is
// about to cover, and a copy of the buffer is brought up to date from the changed tiles: an idle
// frame of a mostly empty screen touches a small part of the buffer, and a screen drawn again
// the same refills little more than the gaps between its widgets.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace bevel {

class TileMap {
 public:
  static constexpr int kTileW = 32, kTileH = 8;
  enum Flags : uint8_t { DRAWN = 1, CHANGED = 2, PENDING = 4 };

  // Every tile starts CHANGED: a new copy takes the whole buffer.
  TileMap(int width, int height);

  // Flags the tiles that meet [x0, x1) × [y0, y1) DRAWN and CHANGED, and no longer pending, and
  // adds the range to their drawn boxes. Call TakePendingIn on the range first.
  void MarkDrawn(int x0, int y0, int x1, int y1);
  // Every tile gets exactly `flags`, and a drawn box of all of it.
  void MarkAll(uint8_t flags);
  // A clear in the clean colour: every drawn tile turns pending.
  void PendDrawn();
  bool AnyPending() const { return any_pending_; }
  // True when every pixel of the non-empty range [x0, x1) × [y0, y1) holds the clean colour or is
  // about to be filled with it: no tile that meets it is drawn there but not pending.
  bool AllClean(int x0, int y0, int x1, int y1) const;

  // Fills the drawn boxes of each pending tile that meets the non-empty range
  // [x0, x1) × [y0, y1) by calls of fill(x0, x1, y0, y1) (a run of them side by side as one box),
  // and takes its PENDING flag and its box. `covers`: every pixel of the range is about to be
  // written without being read, so only the boxes' pixels outside the range are filled.
  template <class F>
  void TakePendingIn(int x0, int y0, int x1, int y1, bool covers, F fill);
  // Calls f(x0, x1, y0, y1) with the pixels of each run of side-by-side tiles flagged `take`, then
  // sets their flags to (flags & keep) | give.
  template <class F>
  void TakeRuns(uint8_t take, uint8_t keep, uint8_t give, F f);
  // Fills every pending tile's drawn box (see TakePendingIn); the tile then holds the clean colour
  // and is flagged CHANGED only.
  template <class F>
  void TakeAllPending(F fill) {
    if (!any_pending_) return;
    for (int ty = 0; ty < tiles_y_; ++ty)
      TakePendingInRow(ty, 0, tiles_x_ - 1, nullptr, true, fill);
    any_pending_ = false;
  }

 private:
  // Part of a tile, in its own pixels; empty when x0 >= x1.
  struct Box {
    uint8_t x0, x1, y0, y1;
  };
  struct Range {
    int x0, y0, x1, y1;
  };
  // The pending tiles tx0..tx1 of row ty: fills their boxes, less `covered` when given, and
  // takes their PENDING flags and boxes; `settle`: their DRAWN flags too, and gives CHANGED.
  template <class F>
  void TakePendingInRow(int ty, int tx0, int tx1, const Range* covered, bool settle, F fill);
  // Fills `box` less `covered` (which may not meet it).
  template <class F>
  static void FillOutside(const Range& box, const Range& covered, F fill);

  // Adds `drawn` to a tile's box and flags it DRAWN and CHANGED.
  static void AddDrawn(uint8_t& flags, Box& box, Box drawn);
  Box* BoxesOf(int ty) { return boxes_.data() + static_cast<size_t>(ty) * tiles_x_; }
  const Box* BoxesOf(int ty) const { return boxes_.data() + static_cast<size_t>(ty) * tiles_x_; }
  uint8_t* RowOf(int ty) { return flags_.data() + static_cast<size_t>(ty) * tiles_x_; }
  const uint8_t* RowOf(int ty) const { return flags_.data() + static_cast<size_t>(ty) * tiles_x_; }

  int width_, height_;  // pixels
  int tiles_x_, tiles_y_;
  std::vector<uint8_t> flags_;
  std::vector<Box> boxes_;  // of the DRAWN tiles
  bool any_pending_ = false;
};

template <class F>
void TileMap::TakePendingIn(int x0, int y0, int x1, int y1, bool covers, F fill) {
  const Range covered{x0, y0, x1, y1};
  for (int ty = y0 / kTileH; ty <= (y1 - 1) / kTileH; ++ty)
    TakePendingInRow(ty, x0 / kTileW, (x1 - 1) / kTileW, covers ? &covered : nullptr, false, fill);
}

template <class F>
void TileMap::TakePendingInRow(int ty, int tx0, int tx1, const Range* covered, bool settle,
                               F fill) {
  uint8_t* row = RowOf(ty);
  Box* boxes = BoxesOf(ty);
  const int py0 = ty * kTileH;
  for (int tx = tx0; tx <= tx1;) {
    if (!(row[tx] & PENDING)) {
      ++tx;
      continue;
    }
    // One box around the run's boxes: a little more is filled than was drawn, in fewer calls.
    Range box{width_, height_, 0, 0};
    for (; tx <= tx1 && (row[tx] & PENDING); ++tx) {
      Box& b = boxes[tx];
      if (b.x0 < b.x1) {
        box.x0 = std::min(box.x0, tx * kTileW + b.x0);
        box.x1 = std::max(box.x1, std::min(tx * kTileW + b.x1, width_));  // edge tiles are
        box.y0 = std::min(box.y0, py0 + b.y0);                            // smaller
        box.y1 = std::max(box.y1, std::min(py0 + b.y1, height_));
      }
      b = Box{};
      row[tx] = settle ? uint8_t{CHANGED} : static_cast<uint8_t>(row[tx] & ~PENDING);
    }
    if (box.x0 >= box.x1) continue;
    if (covered)
      FillOutside(box, *covered, fill);
    else
      fill(box.x0, box.x1, box.y0, box.y1);
  }
}

template <class F>
void TileMap::FillOutside(const Range& box, const Range& covered, F fill) {
  const int cy0 = std::max(box.y0, covered.y0), cy1 = std::min(box.y1, covered.y1);
  const int cx0 = std::max(box.x0, covered.x0), cx1 = std::min(box.x1, covered.x1);
  if (cy0 >= cy1 || cx0 >= cx1) {
    fill(box.x0, box.x1, box.y0, box.y1);
    return;
  }
  if (box.y0 < cy0) fill(box.x0, box.x1, box.y0, cy0);
  if (cy1 < box.y1) fill(box.x0, box.x1, cy1, box.y1);
  if (box.x0 < cx0) fill(box.x0, cx0, cy0, cy1);
  if (cx1 < box.x1) fill(cx1, box.x1, cy0, cy1);
}

template <class F>
void TileMap::TakeRuns(uint8_t take, uint8_t keep, uint8_t give, F f) {
  for (int ty = 0; ty < tiles_y_; ++ty) {
    uint8_t* row = RowOf(ty);
    const int y0 = ty * kTileH, y1 = std::min(y0 + kTileH, height_);
    for (int tx = 0; tx < tiles_x_;) {
      if (!(row[tx] & take)) {
        ++tx;
        continue;
      }
      const int first = tx;
      for (; tx < tiles_x_ && (row[tx] & take); ++tx) row[tx] = (row[tx] & keep) | give;
      f(first * kTileW, std::min(tx * kTileW, width_), y0, y1);
    }
  }
}

}  // namespace bevel
