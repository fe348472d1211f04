#include "platform/tile_map.hpp"

namespace bevel {

TileMap::TileMap(int width, int height)
    : width_(width),
      height_(height),
      tiles_x_((width + kTileW - 1) / kTileW),
      tiles_y_((height + kTileH - 1) / kTileH),
      flags_(static_cast<size_t>(tiles_x_) * tiles_y_, CHANGED),
      boxes_(flags_.size()) {}

namespace {

// The part of [from, to) within the tile that starts at `start` and spans `size` pixels, in the
// tile's own pixels.
uint8_t Low(int from, int start) { return static_cast<uint8_t>(std::max(from - start, 0)); }
uint8_t High(int to, int start, int size) {
  return static_cast<uint8_t>(std::min(to - start, size));
}

}  // namespace

void TileMap::AddDrawn(uint8_t& flags, Box& box, Box drawn) {
  if (!(flags & DRAWN) || box.x0 >= box.x1)
    box = drawn;
  else
    box = {std::min(box.x0, drawn.x0), std::max(box.x1, drawn.x1), std::min(box.y0, drawn.y0),
           std::max(box.y1, drawn.y1)};
  flags = DRAWN | CHANGED;
}

void TileMap::MarkDrawn(int x0, int y0, int x1, int y1) {
  const int tx0 = x0 / kTileW, tx1 = (x1 - 1) / kTileW;
  const uint8_t first_x0 = Low(x0, tx0 * kTileW), last_x1 = High(x1, tx1 * kTileW, kTileW);
  for (int ty = y0 / kTileH; ty <= (y1 - 1) / kTileH; ++ty) {
    uint8_t* row = RowOf(ty);
    Box* boxes = BoxesOf(ty);
    const uint8_t by0 = Low(y0, ty * kTileH), by1 = High(y1, ty * kTileH, kTileH);
    if (tx0 == tx1) {
      AddDrawn(row[tx0], boxes[tx0], {first_x0, last_x1, by0, by1});
      continue;
    }
    AddDrawn(row[tx0], boxes[tx0], {first_x0, kTileW, by0, by1});
    AddDrawn(row[tx1], boxes[tx1], {0, last_x1, by0, by1});
    // The tiles between are covered across: wholly, when the range spans the tile row.
    const Box across{0, kTileW, by0, by1};
    if (by0 == 0 && by1 == kTileH) {
      std::fill(boxes + tx0 + 1, boxes + tx1, across);
      std::fill(row + tx0 + 1, row + tx1, uint8_t{DRAWN | CHANGED});
    } else {
      for (int tx = tx0 + 1; tx < tx1; ++tx) AddDrawn(row[tx], boxes[tx], across);
    }
  }
}

bool TileMap::AllClean(int x0, int y0, int x1, int y1) const {
  const int tx0 = x0 / kTileW, tx1 = (x1 - 1) / kTileW;
  for (int ty = y0 / kTileH; ty <= (y1 - 1) / kTileH; ++ty) {
    const uint8_t* row = RowOf(ty);
    const Box* boxes = BoxesOf(ty);
    const int by0 = Low(y0, ty * kTileH), by1 = High(y1, ty * kTileH, kTileH);
    for (int tx = tx0; tx <= tx1; ++tx) {
      if ((row[tx] & (DRAWN | PENDING)) != DRAWN) continue;
      const Box& b = boxes[tx];
      if (b.x0 < High(x1, tx * kTileW, kTileW) && Low(x0, tx * kTileW) < b.x1 && b.y0 < by1 &&
          by0 < b.y1)
        return false;  // drawn where the range is
    }
  }
  return true;
}

void TileMap::MarkAll(uint8_t flags) {
  std::fill(flags_.begin(), flags_.end(), flags);
  std::fill(boxes_.begin(), boxes_.end(), Box{0, kTileW, 0, kTileH});
  any_pending_ = (flags & PENDING) != 0 && !flags_.empty();
}

void TileMap::PendDrawn() {
  for (uint8_t& t : flags_)
    if (t & DRAWN) {
      t |= PENDING;
      any_pending_ = true;
    }
}

}  // namespace bevel
