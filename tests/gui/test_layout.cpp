// Layouts: sizes in, rectangles out, exactly; the leftover-pixel rule; when layouts run.
#include <gtest/gtest.h>

#include "gui/layout.hpp"
#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

// A widget that wants what it is told.
class Box : public TWidget {
 public:
  Box(TSize2 want, TSize2 least) : want_(want), least_(least) {}
  void Draw() override {}
  // Both sizes are fixed at construction and take no account of the current rectangle, so the
  // expected numbers do not depend on where a box was laid before.
  TSize2 PreferredSize() const override { return want_; }
  TSize2 MinimumSize() const override { return least_; }

 private:
  TSize2 want_, least_;
};

// A negative minimum stands for the wanted size on that axis, so MakeBox(20, 10) cannot shrink at
// all, while MakeBox(20, 40, 20, 10) can give up 30 pixels of height and no width. Zero is a real
// minimum.
std::shared_ptr<Box> MakeBox(int w, int h, int min_w = -1, int min_h = -1) {
  return std::make_shared<Box>(TSize2{w, h}, TSize2{min_w < 0 ? w : min_w, min_h < 0 ? h : min_h});
}

// Reads the fields themselves rather than Bounds(), which can cover more: for tabs, h is only the
// tab row while Bounds() takes in the pages too.
TRect RectOf(const TWidget& w) { return {w.x, w.y, w.w, w.h}; }

struct TrackCase {
  const char* name;
  // Parallel lists with one entry per track. The test sizes its tracks by want and indexes the
  // other two with the same i, so they must be as long.
  std::vector<int> want, least, weight;
  int length, gap;
  // Expected results, in track order; starts count from 0, where the test begins the first track.
  std::vector<int> sizes, starts;
};

TEST(DistributeTracks, DividesTheLengthByTheRules) {
  // Worked example for growing: wants of 30 in 40 leave 10, which weights 1 and 2 split into 3 and
  // 6 rounded down, and the pixel left over makes the first grower 10 + 3 + 1 = 14. For shrinking,
  // 100 into 80 is 20 too much; rooms of 40 and 20 give up 13 and 6, and the first track gives the
  // last pixel, ending at 50 - 14 = 36.
  const TrackCase cases[] = {
      {"fits, nothing grows", {30, 20}, {30, 20}, {0, 0}, 100, 5, {30, 20}, {0, 35}},
      {"leftover by weight, the odd pixel to the first grower",
       {10, 10, 10},
       {10, 10, 10},
       {0, 1, 2},
       40,
       0,
       {10, 14, 16},
       {0, 10, 24}},
      {"equal weights, 3 pixels over 2", {0, 0}, {0, 0}, {1, 1}, 3, 0, {2, 1}, {0, 2}},
      {"shrinks in proportion to room, the odd pixel from the first",
       {50, 50},
       {10, 30},
       {0, 0},
       80,
       0,
       {36, 44},
       {0, 36}},
      {"no room to shrink: runs past the end",
       {50, 50},
       {50, 50},
       {1, 1},
       80,
       0,
       {50, 50},
       {0, 50}},
      {"shrinks no further than the minimum", {50, 50}, {10, 10}, {0, 0}, 10, 0, {10, 10}, {0, 10}},
      {"gaps come first", {10, 10}, {10, 10}, {1, 0}, 40, 10, {20, 10}, {0, 30}},
      {"no tracks", {}, {}, {}, 40, 10, {}, {}},
  };
  for (const TrackCase& c : cases) {
    std::vector<TLayoutTrack> tracks(c.want.size());
    for (size_t i = 0; i < tracks.size(); ++i) {
      tracks[i].want = c.want[i];
      tracks[i].least = c.least[i];
      tracks[i].weight = c.weight[i];
    }
    DistributeTracks(tracks, 0, c.length, c.gap);
    std::vector<int> sizes, starts;
    for (const TLayoutTrack& t : tracks) {
      sizes.push_back(t.size);
      starts.push_back(t.start);
    }
    EXPECT_EQ(sizes, c.sizes) << c.name;
    EXPECT_EQ(starts, c.starts) << c.name;
  }
}

struct LayoutCase {
  const char* name;
  // Fills the vector with the boxes and returns the layout holding them. The expected rectangles
  // follow the order of that vector, so a nested box is checked by its place there and not by its
  // depth.
  std::function<TLayoutPtr(std::vector<std::shared_ptr<Box>>&)> build;
  TRect area;
  std::vector<TRect> expected;
};

TEST(Layout, PlacesChildrenExactly) {
  const LayoutCase cases[] = {
      {"row: natural sizes at the start, gaps between",
       [](auto& b) {
         auto row = TLayout::Row(4);
         b = {MakeBox(20, 10), MakeBox(30, 14)};
         row->Add(b[0]);
         row->Add(b[1]);
         return row;
       },
       {5, 5, 200, 50},
       {{5, 5, 20, 10}, {29, 5, 30, 14}}},
      {"row: a growing child takes the rest; padding",
       [](auto& b) {
         // Padding leaves 100 - 6 = 94, the two gaps leave 90, and the fixed 15 replaces the last
         // box's own 10, so the growing child gets 90 - 20 - 15 = 55.
         auto row = TLayout::Row(2);
         row->Padding(3);
         b = {MakeBox(20, 10), MakeBox(30, 10), MakeBox(10, 10)};
         row->Add(b[0]);
         row->Add(b[1]).Width(TExtent::Grow());
         row->Add(b[2]).Width(TExtent::Fixed(15));
         return row;
       },
       {0, 0, 100, 40},
       {{3, 3, 20, 10}, {25, 3, 55, 10}, {82, 3, 15, 10}}},
      {"column: start, centre (rounded towards the start), end and fill",
       [](auto& b) {
         // Centring 21 in 50 leaves 29, and half of that rounds down to 14.
         auto column = TLayout::Column(0);
         b = {MakeBox(20, 10), MakeBox(21, 10), MakeBox(20, 10), MakeBox(20, 10)};
         column->Add(b[0]);
         column->Add(b[1]).Align(ALIGN_CENTER, ALIGN_START);
         column->Add(b[2]).Align(ALIGN_END, ALIGN_START);
         column->Add(b[3]).Align(ALIGN_FILL, ALIGN_START);
         return column;
       },
       {0, 0, 50, 100},
       {{0, 0, 20, 10}, {14, 10, 21, 10}, {30, 20, 20, 10}, {0, 30, 50, 10}}},
      {"column too short: children shrink to their minimum",
       [](auto& b) {
         // The boxes want 80 in 60. The second is already at its minimum, so the first gives up
         // all 20 pixels.
         auto column = TLayout::Column(0);
         b = {MakeBox(20, 40, 20, 10), MakeBox(20, 40, 20, 40)};
         column->Add(b[0]);
         column->Add(b[1]);
         return column;
       },
       {0, 0, 20, 60},
       {{0, 0, 20, 20}, {0, 20, 20, 40}}},
      {"grid: columns as wide as their widest cell, rows as tall as their tallest",
       [](auto& b) {
         // Column 0 is 20 wide, so column 1 starts at 20 + 5 = 25; row 0 is 10 high, so row 1
         // starts at 10 + 1 = 11. The boxes keep their own sizes inside the larger cells.
         auto grid = TLayout::Grid(2, 5, 1);
         b = {MakeBox(10, 10), MakeBox(30, 5), MakeBox(20, 8), MakeBox(5, 5)};
         for (auto& box : b) grid->Add(box);
         return grid;
       },
       {0, 0, 300, 300},
       {{0, 0, 10, 10}, {25, 0, 30, 5}, {0, 11, 20, 8}, {25, 11, 5, 5}}},
      {"nested: a column in a row, filling its cell",
       [](auto& b) {
         // The column gets 100 - 40 - 10 = 50 pixels from x 50. Only its second box grows, so the
         // first stays 10 wide.
         auto row = TLayout::Row(10);
         auto column = TLayout::Column(2);
         b = {MakeBox(40, 30), MakeBox(10, 10), MakeBox(12, 10)};
         row->Add(b[0]);
         column->Add(b[1]);
         column->Add(b[2]).Width(TExtent::Grow());
         row->Add(column).Width(TExtent::Grow());
         return row;
       },
       {0, 0, 100, 30},
       {{0, 0, 40, 30}, {50, 0, 10, 10}, {50, 12, 50, 10}}},
      {"anchored: both sides stretch, one side keeps the size, none aligns",
       [](auto& b) {
         // Anchor takes left, top, right and bottom distances. The first box is stretched to 50 -
         // 5 - 5 = 40 wide; the second is placed from the far edges, at x 150 - 2 - 10 = 138 and y
         // 140 - 3 - 10 = 127.
         auto area = TLayout::Anchored();
         b = {MakeBox(10, 10), MakeBox(10, 10), MakeBox(10, 10)};
         area->Add(b[0]).Anchor(5, 5, 5, TAnchors::kFree);
         area->Add(b[1]).Anchor(TAnchors::kFree, TAnchors::kFree, 2, 3);
         area->Add(b[2]).Align(ALIGN_CENTER, ALIGN_END);
         return area;
       },
       {100, 100, 50, 40},
       {{105, 105, 40, 10}, {138, 127, 10, 10}, {120, 130, 10, 10}}},
  };
  for (const LayoutCase& c : cases) {
    std::vector<std::shared_ptr<Box>> boxes;
    TLayoutPtr layout = c.build(boxes);
    layout->Apply(c.area);
    std::vector<TRect> got;
    for (const auto& box : boxes) got.push_back(RectOf(*box));
    // Must stop the test on a mismatch, because the loop below indexes both lists by the size of
    // got.
    ASSERT_EQ(got.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].x, c.expected[i].x) << c.name << " child " << i;
      EXPECT_EQ(got[i].y, c.expected[i].y) << c.name << " child " << i;
      EXPECT_EQ(got[i].w, c.expected[i].w) << c.name << " child " << i;
      EXPECT_EQ(got[i].h, c.expected[i].h) << c.name << " child " << i;
    }
  }
}

TEST(Layout, MeasuresFromItsChildren) {
  auto row = TLayout::Row(4);
  // Left, top, right, bottom. Widths add up along the row with the gap, while the height is that
  // of the tallest child plus padding, for the minimum as well as the preferred size.
  row->Padding({1, 2, 3, 4});
  row->Add(MakeBox(20, 10, 5, 5));
  row->Add(MakeBox(30, 14, 10, 6));
  EXPECT_EQ(row->PreferredSize(), (TSize2{1 + 20 + 4 + 30 + 3, 2 + 14 + 4}));
  EXPECT_EQ(row->MinimumSize(), (TSize2{1 + 5 + 4 + 10 + 3, 2 + 6 + 4}));
}

// The pages of tabs are laid out below the tab row; a panel's children inside its frame.
TEST_F(WidgetTest, ALayoutInsideAWidgetUsesItsContentArea) {
  auto tabs = TTabs::Create(*handler, 0, 0, 10, 10, {"One"}, nullptr);
  auto panel = TPanel::Create(*handler, 0, 0, 10, 10);
  auto label = TLabel::Create(*handler, 0, 0, "Inside");
  panel->AddPart(label);
  tabs->Add(0, panel);
  auto page = TLayout::Column();
  // The second argument is a layout for the panel's inside. It is reached again through the item
  // just added, so the label must go in before anything else is added to page.
  page->Add(panel, TLayout::Column()).Grow();
  page->items.back().layout->Add(label);
  auto screen = TLayout::Column();
  screen->Add(tabs, page).Grow();
  screen->Apply({0, 0, 300, 200});
  EXPECT_EQ(tabs->Bounds(), (TRect{0, 0, 300, 200}));
  EXPECT_EQ(RectOf(*panel), (TRect{0, tabs->h, 300, 200 - tabs->h}));
  EXPECT_EQ(RectOf(*label),
            (TRect{4, tabs->h + 4, GuiTextWidth("Inside") + 2, GuiMaxHeight() + 1}));
}

TEST_F(WidgetTest, FitScreenRunsOnlyWhenTheScreenOrFontChanged) {
  auto box = MakeBox(10, 10);
  auto layout = TLayout::Anchored();
  layout->Add(box).Fill();
  EXPECT_TRUE(layout->FitScreen());
  EXPECT_EQ(RectOf(*box), (TRect{0, 0, 800, 600}));
  // Moved by hand as a marker: a layout that runs puts x back to 0, one that is skipped leaves the
  // 5.
  box->x = 5;
  EXPECT_FALSE(layout->FitScreen()) << "nothing changed: the layout does not run";
  EXPECT_EQ(box->x, 5);
  layout->Invalidate();
  EXPECT_TRUE(layout->FitScreen());
  EXPECT_EQ(box->x, 0);
  auto font = gui_font;
  // A copy has the same glyphs and measurements, so this shows that a different font object is
  // enough to run the layout again.
  gui_font = std::make_shared<TBitmapFont>(*font);
  EXPECT_TRUE(layout->FitScreen()) << "another font";
  // gui_font is shared beyond this test, so the old one is put back.
  gui_font = font;
}

TEST_F(WidgetTest, WidgetsPreferWhatTheirTextNeeds) {
  auto label = TLabel::Create(*handler, 0, 0, "Short");
  // Changed after creation, so the preferred size has to come from the present text and not from
  // the size the label was made with.
  label->text = "A much longer text";
  EXPECT_EQ(label->PreferredSize(), (TSize2{GuiTextWidth(label->text) + 2, GuiMaxHeight() + 1}));
  auto button = TButton::Create(*handler, 0, 0, 10, 10, "OK", nullptr);
  EXPECT_GE(button->PreferredSize().w, GuiTextWidth("OK") + 8);
  auto group = TRadioGroup::Create(*handler, 0, 0, {"a", "bb"}, 0, 1, nullptr);
  EXPECT_EQ(group->PreferredSize(), (TSize2{group->w, group->h}));
  auto picture = TImageView::Create(*handler, 0, 0, 200, 100, nullptr, nullptr);
  picture->SetBounds(0, 0, 40, 40);
  EXPECT_EQ(picture->PreferredSize(), (TSize2{200, 100})) << "what it was made as, not last laid";
}

}  // namespace
}  // namespace bevel::test
