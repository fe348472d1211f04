// Which parts of a canvas's buffer a frame has touched, in tiles of kTileW × kTileH pixels
// (smaller at the right and bottom edges). Each tile has flags:
// - DRAWN: it may hold pixels other than the clean colour (the colour of the last full fill);
// - PENDING: it is drawn, and a clear in the clean colour waits to fill it, which happens when
//   it is next drawn into or read;
// - CHANGED: it may have been written since the changes were last taken.
// A clear then refills only the drawn tiles, and only those not wholly covered by an opaque
// rectangle first, and a copy of the buffer is brought up to date from the changed ones: an idle
// frame of a mostly empty screen touches a small part of the buffer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bevel {

class TileMap {
 public:
  static constexpr int kTileW = 32, kTileH = 8;
  enum Flags : uint8_t { DRAWN = 1, CHANGED = 2, PENDING = 4 };

  // Every tile starts CHANGED: a new copy takes the whole buffer.
  TileMap(int width, int height);

  // Flags the tiles that meet [x0, x1) × [y0, y1) DRAWN and CHANGED, and no longer pending.
  void MarkDrawn(int x0, int y0, int x1, int y1);
  // Every tile gets exactly `flags`.
  void MarkAll(uint8_t flags);
  // A clear in the clean colour: every drawn tile turns pending.
  void PendDrawn();
  bool AnyPending() const { return any_pending_; }
  // True when every tile that meets the non-empty range [x0, x1) × [y0, y1) holds the clean
  // colour or is about to be filled with it: none is drawn but not pending.
  bool AllClean(int x0, int y0, int x1, int y1) const;

  // Readies the non-empty range [x0, x1) × [y0, y1) to be drawn: fills each pending tile that
  // meets it by calls of fill(x0, x1, y0, y1) (one for a run of them side by side), then flags
  // every tile that meets it as MarkDrawn does, in the same pass.
  // `covers`: every pixel of the range is about to be written without being read, so only the
  // tiles' pixels outside the range are filled.
  template <class F>
  void Prepare(int x0, int y0, int x1, int y1, bool covers, F fill);
  // Calls f(x0, x1, y0, y1) with the pixels of each run of side-by-side tiles flagged `take`, then
  // sets their flags to (flags & keep) | give.
  template <class F>
  void TakeRuns(uint8_t take, uint8_t keep, uint8_t give, F f);
  // Fills every pending tile (see Prepare) and flags it CHANGED. It then holds the clean
  // colour alone, so it is no longer drawn: the next clear passes it by instead of filling it and
  // the copy taking it again, frame after frame.
  template <class F>
  void TakeAllPending(F fill) {
    if (!any_pending_) return;
    TakeRuns(PENDING, static_cast<uint8_t>(~(PENDING | DRAWN)), CHANGED, fill);
    any_pending_ = false;
  }

 private:
  uint8_t* RowOf(int ty) { return flags_.data() + static_cast<size_t>(ty) * tiles_x_; }
  const uint8_t* RowOf(int ty) const { return flags_.data() + static_cast<size_t>(ty) * tiles_x_; }

  int width_, height_;  // pixels
  int tiles_x_, tiles_y_;
  std::vector<uint8_t> flags_;
  bool any_pending_ = false;
};

template <class F>
void TileMap::Prepare(int x0, int y0, int x1, int y1, bool covers, F fill) {
  const int tx0 = x0 / kTileW, tx1 = (x1 - 1) / kTileW;
  for (int ty = y0 / kTileH; ty <= (y1 - 1) / kTileH; ++ty) {
    uint8_t* row = RowOf(ty);
    const int py0 = ty * kTileH, py1 = std::min(py0 + kTileH, height_);
    for (int tx = tx0; tx <= tx1;) {
      if (!(row[tx] & PENDING)) {
        row[tx++] = DRAWN | CHANGED;
        continue;
      }
      const int first = tx;
      for (; tx <= tx1 && (row[tx] & PENDING); ++tx) row[tx] = DRAWN | CHANGED;
      const int rx0 = first * kTileW, rx1 = std::min(tx * kTileW, width_);
      if (!covers) {
        fill(rx0, rx1, py0, py1);
        continue;
      }
      // The range's part of these tiles is about to be written: only what lies around it.
      const int cy0 = std::max(py0, y0), cy1 = std::min(py1, y1);
      if (py0 < cy0) fill(rx0, rx1, py0, cy0);
      if (cy1 < py1) fill(rx0, rx1, cy1, py1);
      if (rx0 < x0) fill(rx0, x0, cy0, cy1);
      if (x1 < rx1) fill(x1, rx1, cy0, cy1);
    }
  }
}

template <class F>
void TileMap::TakeRuns(uint8_t take, uint8_t keep, uint8_t give, F f) {
  const uint64_t take8 = take * uint64_t{0x0101010101010101u};
  for (int ty = 0; ty < tiles_y_; ++ty) {
    uint8_t* row = RowOf(ty);
    const int y0 = ty * kTileH, y1 = std::min(y0 + kTileH, height_);
    for (int tx = 0; tx < tiles_x_;) {
      if (tx + 8 <= tiles_x_) {  // eight tiles none of which is taken are passed in one step
        uint64_t eight;
        std::memcpy(&eight, row + tx, 8);
        if ((eight & take8) == 0) {
          tx += 8;
          continue;
        }
      }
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
