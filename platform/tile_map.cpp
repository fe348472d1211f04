#include "platform/tile_map.hpp"

namespace bevel {

TileMap::TileMap(int width, int height)
    : width_(width),
      height_(height),
      tiles_x_((width + kTileW - 1) / kTileW),
      tiles_y_((height + kTileH - 1) / kTileH),
      flags_(static_cast<size_t>(tiles_x_) * tiles_y_, CHANGED) {}

void TileMap::MarkDrawn(int x0, int y0, int x1, int y1) {
  const int tx0 = x0 / kTileW, tx1 = (x1 - 1) / kTileW;
  for (int ty = y0 / kTileH; ty <= (y1 - 1) / kTileH; ++ty) {
    uint8_t* row = RowOf(ty);
    for (int tx = tx0; tx <= tx1; ++tx) row[tx] = DRAWN | CHANGED;
  }
}

bool TileMap::AllClean(int x0, int y0, int x1, int y1) const {
  const int tx0 = x0 / kTileW, tx1 = (x1 - 1) / kTileW;
  for (int ty = y0 / kTileH; ty <= (y1 - 1) / kTileH; ++ty) {
    const uint8_t* row = RowOf(ty);
    for (int tx = tx0; tx <= tx1; ++tx)
      if ((row[tx] & (DRAWN | PENDING)) == DRAWN) return false;
  }
  return true;
}

void TileMap::MarkAll(uint8_t flags) {
  std::fill(flags_.begin(), flags_.end(), flags);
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
