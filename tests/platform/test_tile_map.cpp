// The tile map's flags on their own: which tiles a clear makes pending.
#include "platform/tile_map.hpp"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace bevel {
namespace {

// A clear makes exactly the drawn tiles pending, wherever they lie in the map's rows of flags:
// 11 × 3 tiles, so that the flags and each row of them end in a tail shorter than the eight a
// step takes.
TEST(TileMap, AClearMakesExactlyTheDrawnTilesPending) {
  constexpr int kW = TileMap::kTileW, kH = TileMap::kTileH;
  TileMap tiles(11 * kW - 5, 3 * kH);
  EXPECT_FALSE(tiles.AnyPending());
  tiles.PendDrawn();
  EXPECT_FALSE(tiles.AnyPending()) << "nothing drawn, nothing to fill";

  const std::set<std::pair<int, int>> drawn = {{0, 0}, {7, 0}, {8, 0}, {3, 1}, {10, 2}};
  for (const auto& [tx, ty] : drawn) tiles.MarkDrawn(tx * kW, ty * kH, tx * kW + 1, ty * kH + 1);
  EXPECT_FALSE(tiles.AllClean(7 * kW, 0, 9 * kW, kH));
  tiles.PendDrawn();
  EXPECT_TRUE(tiles.AnyPending());
  EXPECT_TRUE(tiles.AllClean(0, 0, 11 * kW - 5, 3 * kH)) << "pending tiles are about to be clean";

  std::set<std::pair<int, int>> filled;
  tiles.Prepare(0, 0, 11 * kW - 5, 3 * kH, false, [&](int x0, int x1, int y0, int) {
    for (int x = x0; x < x1; x += kW) filled.insert({x / kW, y0 / kH});
  });
  EXPECT_EQ(filled, drawn);
  EXPECT_FALSE(tiles.AllClean(kW, kH, kW + 1, kH + 1)) << "the whole range is drawn now";

  // The same through the fill of every pending tile, which passes eight untouched tiles at once.
  tiles = TileMap(11 * kW - 5, 3 * kH);
  for (const auto& [tx, ty] : drawn) tiles.MarkDrawn(tx * kW, ty * kH, tx * kW + 1, ty * kH + 1);
  tiles.PendDrawn();
  filled.clear();
  tiles.TakeAllPending([&](int x0, int x1, int y0, int) {
    for (int x = x0; x < x1; x += kW) filled.insert({x / kW, y0 / kH});
  });
  EXPECT_EQ(filled, drawn);
  EXPECT_FALSE(tiles.AnyPending());
  tiles.PendDrawn();
  EXPECT_FALSE(tiles.AnyPending()) << "filled tiles hold the clean colour alone";
}

}  // namespace
}  // namespace bevel
