// Text list: options, selection, scrolling, clicks and per-row drawing.
#include <string>
#include <vector>

#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

// Checks a list box that shows a window of rows over a shared array of options. Scrolling changes
// which option is on top, a click adds the pointer's row to that top to get the selected index and
// then calls back, and drawing asks the options for their columns or text. The tests build their
// lists with MakeList at one fixed place, so RowY and plain pixel positions can address the rows.
// Run or Frame has to draw the list before the screen is checked.
constexpr int kX = 0, kY = 400, kW = 100, kRows = 5;  // 100 by 40, rows 8 high

// A row of two columns: its text at offset 0 and a second text at `offset`.
class TwoColumns : public TTextListItem {
 public:
  TwoColumns(std::string a, std::string b, int offset)
      : a(std::move(a)), b(std::move(b)), offset(offset) {}
  int Columns() const override { return 2; }
  int ColumnOffset(int column) const override { return column == 0 ? 0 : offset; }
  std::string ColumnData(int column) const override { return column == 0 ? a : b; }
  std::string a, b;
  int offset;
};

std::vector<std::string> Thirteen() {
  std::vector<std::string> texts;
  for (int i = 0; i < 13; ++i) texts.push_back("Option " + std::to_string(i));
  return texts;
}

class TextListTest : public WidgetTest {
 protected:
  std::shared_ptr<TTextList> MakeList(TCallback callback = nullptr) {
    return TTextList::Create(*handler, kX, kY, kW, kRows, std::move(callback));
  }
  // Takes a row of the window, not an option index: RowY(2) is 416 however far the list is
  // scrolled.
  static int RowY(int visible_row) { return kY + visible_row * 8; }
};

TEST_F(TextListTest, EmptyListDrawsOnlyItsBackgroundAndIgnoresClicks) {
  CallLog log;
  auto list = MakeList(log.Callback());
  EXPECT_EQ(list->w, 100);
  EXPECT_EQ(list->h, 40);
  EXPECT_EQ(list->consumes, TWidget::HAS_CLICK);
  Run(std::move(InputScript().Move(50, 405).Next().Click(50, 405).Next()));
  EXPECT_EQ(log.calls, 0);
  EXPECT_EQ(list->GetSelectedIndex(), -1);
  EXPECT_EQ(list->GetTopRow(), -1);
  EXPECT_EQ(list->GetSelectedItem(), nullptr);
  for (auto [x, y] : {std::pair{0, 400}, {50, 405}, {99, 439}})
    EXPECT_EQ(Rgb(x, y), 0x404040u) << x << "," << y;
  EXPECT_EQ(Rgb(100, 420), 0u);
  EXPECT_EQ(Rgb(50, 440), 0u);
}

TEST_F(TextListTest, StringOptionsShowAsThemselvesFromTheTopRow) {
  auto list = MakeList();
  list->SetOptions(Thirteen());
  EXPECT_EQ(list->num, 13);
  list->SetTopRow(3);
  for (int row = 0; row < kRows; ++row) {
    Frame();  // each check clears the screen
    EXPECT_TRUE(ShowsTextAt("Option " + std::to_string(3 + row), kX, RowY(row))) << row;
  }
}

TEST_F(TextListTest, SetTopRowAndEnsureVisible) {
  struct Case {
    const char* name;
    int start_top;
    bool ensure;  // EnsureVisible, else SetTopRow
    int row, top;
  };
  // EnsureVisible scrolls as little as it can: with 5 rows from top 0, option 6 needs top 6 - 5 +
  // 1 = 2, and option 12 needs 8. SetTopRow does not stop at the last full window, so 12 is
  // allowed and leaves four rows empty. An index outside 0 to 12 changes nothing in either.
  const Case cases[] = {
      {"set top", 0, false, 3, 3},
      {"set top to the last option", 0, false, 12, 12},
      {"set top past the options", 4, false, 13, 4},
      {"set top negative", 4, false, -1, 4},
      {"below the window: becomes the last row", 0, true, 6, 2},
      {"last option", 0, true, 12, 8},
      {"above the window: becomes the first row", 4, true, 2, 2},
      {"already visible", 4, true, 8, 4},
      {"first visible", 4, true, 4, 4},
      {"negative", 4, true, -1, 4},
      {"past the options", 4, true, 13, 4},
  };
  for (const Case& c : cases) {
    auto list = MakeList();
    list->SetOptions(Thirteen());
    list->SetTopRow(c.start_top);
    if (c.ensure)
      list->EnsureVisible(c.row);
    else
      list->SetTopRow(c.row);
    EXPECT_EQ(list->GetTopRow(), c.top) << c.name;
  }
}

TEST_F(TextListTest, ScrollingAnEmptyListDoesNothing) {
  auto list = MakeList();
  list->SetTopRow(0);
  list->EnsureVisible(0);
  // The stored top stays 0; GetTopRow reports -1 because there is no option to be on top.
  EXPECT_EQ(list->top, 0);
  EXPECT_EQ(list->GetTopRow(), -1);
}

TEST_F(TextListTest, ClickSelectsTheRowUnderThePointerEveryTime) {
  CallLog log;
  auto list = MakeList(log.Callback());
  list->SetOptions(Thirteen());
  list->SetTopRow(4);
  Run(std::move(InputScript().Click(50, RowY(2) + 7).Next().Click(10, RowY(2))));
  EXPECT_EQ(list->GetSelectedIndex(), 6);
  EXPECT_EQ(log.calls, 2);
  EXPECT_EQ(log.last, list.get());
  ASSERT_NE(list->GetSelectedItem(), nullptr);
  EXPECT_EQ(list->GetSelectedItem()->ToString(), "Option 6");
}

TEST_F(TextListTest, ClickOnAnEmptyRowChangesNothing) {
  CallLog log;
  auto list = MakeList(log.Callback());
  list->SetOptions(Thirteen());
  Run(std::move(InputScript().Click(50, RowY(1))));
  // With option 12 on top, visible row 1 would be option 13, which does not exist, so the
  // selection and the call count stay as the first click left them.
  list->SetTopRow(12);
  Run(std::move(InputScript().Click(50, RowY(1))));
  EXPECT_EQ(list->GetSelectedIndex(), 1);
  EXPECT_EQ(log.calls, 1);
}

TEST_F(TextListTest, SetOptionsSharesTheArrayAndResetsWithoutCallback) {
  CallLog log;
  auto list = MakeList(log.Callback());
  list->SetOptions(Thirteen());
  list->SetTopRow(5);
  Run(std::move(InputScript().Click(50, RowY(0))));
  ASSERT_EQ(list->GetSelectedIndex(), 5);
  auto options = MakeStringOptions({"a", "b"});
  list->SetOptions(options);
  // Compares pointers: the list holds the caller's array itself, so later changes to that array
  // reach the list.
  EXPECT_EQ(list->options, options);
  EXPECT_EQ(list->num, 2);
  EXPECT_EQ(list->GetSelectedIndex(), -1);
  EXPECT_EQ(list->GetTopRow(), 0);
  EXPECT_EQ(log.calls, 1);
}

TEST_F(TextListTest, NullOptionsCountAsEmpty) {
  auto list = MakeList();
  list->SetOptions(Thirteen());
  // The typed empty pointer picks the shared-array form of SetOptions. The list puts an empty
  // array in its place, so options is not null afterwards.
  list->SetOptions(std::shared_ptr<TObjectArray>());
  ASSERT_NE(list->options, nullptr);
  EXPECT_EQ(list->num, 0);
  EXPECT_EQ(list->GetTopRow(), -1);
  Frame();
  EXPECT_EQ(Rgb(10, 402), 0x404040u);
}

TEST_F(TextListTest, HighlightColours) {
  struct Case {
    const char* name;
    int pointer_row;  // visible row under the pointer; -1 off the list
    uint32_t selected_row, row3, empty_row;
  };
  // Row 1 is selected and row 4 has no option. Hovering gives the selected row a colour of its
  // own, not the plain hover colour, and leaves a row without an option as it was.
  const Case cases[] = {
      {"not hovered", -1, 0x808080, 0x404040, 0x404040},
      {"selected row hovered", 1, 0xC88080, 0x404040, 0x404040},
      {"other row hovered", 3, 0x808080, 0x800000, 0x404040},
      {"empty row hovered", 4, 0x808080, 0x404040, 0x404040},
  };
  for (const Case& c : cases) {
    handler = TGUIHandler::Create();
    auto list = MakeList();
    list->SetOptions(std::vector<std::string>{"a", "b", "c", "d"});
    list->selected = 1;
    const int py = c.pointer_row < 0 ? 300 : RowY(c.pointer_row) + 4;
    Run(std::move(InputScript().Move(50, py).Next()));
    // The right end of each row, clear of the short texts.
    EXPECT_EQ(Rgb(kW - 1, RowY(1)), c.selected_row) << c.name;
    EXPECT_EQ(Rgb(kW - 1, RowY(1) + 7), c.selected_row) << c.name;
    EXPECT_EQ(Rgb(kW - 1, RowY(3) + 3), c.row3) << c.name;
    EXPECT_EQ(Rgb(kW - 1, RowY(4) + 3), c.empty_row) << c.name;
    EXPECT_EQ(Rgb(kW - 1, RowY(0) + 3), 0x404040u) << c.name;
    EXPECT_EQ(Rgb(kW, RowY(1)), 0u) << c.name;
  }
}

TEST_F(TextListTest, RowsAreClippedToTheListsWidth) {
  auto list = MakeList();
  auto options = std::make_shared<TObjectArray>();
  options->push_back(std::make_shared<TString>(std::string(20, 'W')));  // 160 pixels
  options->push_back(std::make_shared<TwoColumns>("ab", "beyond", 96));
  options->push_back(std::make_shared<TwoColumns>("ab", "far", 150));
  list->SetOptions(options);
  const auto inside = TextMask(std::string(20, 'W'), kX, RowY(0), kX, RowY(0), kW, 8);
  Frame();
  EXPECT_EQ(WhiteMask(kX, RowY(0), kW, 8), inside);
  // The list ends at 100. Up to 260 the scan covers the space where the 160 pixels of W and the
  // column at 150 would show if they were not clipped.
  for (int y = RowY(0); y < RowY(3); ++y)
    for (int x = kW; x < 260; ++x) ASSERT_EQ(Rgb(x, y), 0u) << x << "," << y;
}

TEST_F(TextListTest, RowItemsDrawEachColumnAtItsOffset) {
  auto list = MakeList();
  auto options = std::make_shared<TObjectArray>();
  options->push_back(std::make_shared<TwoColumns>("name", "12", 60));
  list->SetOptions(options);
  Frame();
  const auto drawn = WhiteMask(kX, RowY(0), kW, 8);
  // The same texts are now drawn by hand on a cleared screen. The row's background is missing
  // there, but the masks compare white pixels alone.
  Cls();
  GuiDraw("name", kX, RowY(0), 255, 255, 255);
  GuiDraw("12", kX + 60, RowY(0), 255, 255, 255);
  EXPECT_EQ(WhiteMask(kX, RowY(0), kW, 8), drawn);
}

// A column's text stops where the next column starts; the last one at the list's edge.
TEST_F(TextListTest, ColumnsAreClippedToTheNextColumn) {
  auto list = MakeList();
  auto options = std::make_shared<TObjectArray>();
  options->push_back(std::make_shared<TwoColumns>(std::string(10, 'W'), "12", 40));
  list->SetOptions(options);
  Frame();
  const auto drawn = WhiteMask(kX, RowY(0), kW, 8);
  Cls();
  // Ten W are 80 pixels and the next column starts at 40, so this viewport cuts the expected text
  // after five letters. It must be widened again before "12" is drawn, which begins just where it
  // ends.
  SetViewport(kX, RowY(0), 40, 8);
  GuiDraw(std::string(10, 'W'), kX, RowY(0), 255, 255, 255);
  SetViewport(0, 0, 800, 600);
  GuiDraw("12", kX + 40, RowY(0), 255, 255, 255);
  EXPECT_EQ(WhiteMask(kX, RowY(0), kW, 8), drawn);
}

// A plain string draws its value; a subclass draws whatever its ToString gives.
TEST_F(TextListTest, StringSubclassesShowTheirToString) {
  class Shouting : public TString {
   public:
    using TString::TString;
    // The list has to go through this virtual call; reading value directly would show "loud"
    // without the mark.
    std::string ToString() const override { return value + "!"; }
  };
  auto list = MakeList();
  auto options = std::make_shared<TObjectArray>();
  options->push_back(std::make_shared<TString>("plain"));
  options->push_back(std::make_shared<Shouting>("loud"));
  list->SetOptions(options);
  Frame();
  EXPECT_TRUE(ShowsTextAt("plain", kX, RowY(0)));
  Frame();
  EXPECT_TRUE(ShowsTextAt("loud!", kX, RowY(1)));
}

TEST_F(TextListTest, DrawingRestoresTheViewport) {
  auto list = MakeList();
  list->SetOptions(Thirteen());
  // Smaller than the full 800 by 600, so a list that set the full size instead of the one it found
  // would fail.
  SetViewport(0, 0, 790, 590);
  Frame();
  EXPECT_EQ(CurrentViewport(), (TRect{0, 0, 790, 590}));
  SetViewport(0, 0, 800, 600);
}

// The array is shared, so its owner can shorten it or leave holes; the list must not read past
// its end or through an empty pointer.
TEST_F(TextListTest, ShortenedOrHoleyArrayIsDrawnSafely) {
  auto list = MakeList();
  auto options = MakeStringOptions(Thirteen());
  list->SetOptions(options);
  // Index 4 is valid for thirteen options and stale once the array shrinks to 3. SetOptions is not
  // called again after the changes, so drawing and GetSelectedItem have to check the array as it
  // is now.
  list->selected = 4;
  (*options)[1].reset();
  options->resize(3);
  Frame();
  EXPECT_EQ(list->GetSelectedItem(), nullptr);
  EXPECT_TRUE(ShowsTextAt("Option 2", kX, RowY(2)));
}

}  // namespace
}  // namespace bevel::test
