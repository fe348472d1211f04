/*
 * Keeps a byte of flags for each tile of a pixel area. MarkDrawn flags the tiles a rectangle
 * touches, PendDrawn adds PENDING to the drawn ones, and AllClean then counts those as clean until
 * they are drawn on again.
 */
#include "platform/tile_map.hpp"

#include <cstring>

namespace bevel {

TileMap::TileMap(int width, int height)
    : width_(width),
      height_(height),
      tiles_x_((width + kTileW - 1) / kTileW),
      tiles_y_((height + kTileH - 1) / kTileH),
      flags_(static_cast<size_t>(tiles_x_) * tiles_y_, CHANGED) {}

// x1 and y1 are exclusive, hence the - 1: a rectangle ending on a tile boundary leaves the next
// tile alone. Nothing is clamped, so it must lie inside the map. Assigning rather than OR-ing
// drops PENDING.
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

// Eight tiles a step, each byte's DRAWN bit moved up to PENDING: every frame of a full screen
// begins here.
void TileMap::PendDrawn() {
  static_assert(DRAWN == 1 && PENDING == 4);
  constexpr uint64_t kDrawnBits = 0x0101010101010101u;
  uint8_t* t = flags_.data();
  const size_t n = flags_.size();
  uint64_t pended = 0;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t eight;
    std::memcpy(&eight, t + i, 8);
    // The mask leaves only bit 0 of each byte, so the shift stays within its byte in either byte
    // order: 0x01 becomes 0x04.
    const uint64_t pend = (eight & kDrawnBits) << 2;
    eight |= pend;
    std::memcpy(t + i, &eight, 8);
    pended |= pend;
  }
  for (; i < n; ++i) {
    const uint8_t pend = static_cast<uint8_t>((t[i] & DRAWN) << 2);
    t[i] |= pend;
    pended |= pend;
  }
  any_pending_ = any_pending_ || pended != 0;
}

}  // namespace bevel
