// Tables: virtual rows, sorting by a header (stable, or the program's comparator), resizing a
// column by its header's edge, selecting one or many rows, keys and the empty table.
#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

// Drives a two-column table with scripted clicks and keys and checks what it shows and selects.
// The cells come from a callback that derives text from the row number, so expected orders can be
// worked out by hand. The tests keep two numberings apart: model rows, which the program knows,
// and view rows, which a sort rearranges. Clicks aim at view rows, while the selection and the
// cursor are read back as model rows.
constexpr int kX = 100, kY = 100, kW = 300;
constexpr int kRow = 10;          // font line + 2
constexpr int kH = 6 * kRow;      // the header and five rows
constexpr int kBody = kY + kRow;  // the first row's top

// Row r: name "n" + (r % 3), size r.
struct Rows {
  int count = 0;
  // Grows by one per callback call, so it shows how many cells a frame really fetched.
  int asked = 0;  // cells asked for
  // The returned function captures this, so the Rows object has to live as long as a table that
  // may still draw.
  TTable::TCellText Cell() {
    return [this](int row, int column, std::string& out) {
      ++asked;
      out = column == 0 ? "n" + std::to_string(row % 3) : std::to_string(row);
    };
  }
};

class TableTest : public WidgetTest {
 protected:
  std::shared_ptr<TTable> Make(int count) {
    auto table = TTable::Create(*handler, kX, kY, kW, kH, {{"Name", 100}, {"Size", 80}},
                                rows.Cell(), log.Callback());
    table->SetRowCount(count);
    handler->SetNavigation(1);
    handler->SetFocus(table);
    return table;
  }
  // The middle of a view row, not a model row, and right only while the table is scrolled to the
  // top: row 2 gives 110 + 20 + 5 = 135.
  static int RowY(int row) { return kBody + row * kRow + 5; }
  std::vector<int> Shown(const TTable& table) const {
    std::vector<int> order;
    for (int v = 0; v < table.RowCount(); ++v) order.push_back(table.ModelRow(v));
    return order;
  }

  Rows rows;
  CallLog log;
};

TEST_F(TableTest, AMillionRowsAskOnlyForTheVisibleCells) {
  auto table = Make(1000000);
  EXPECT_EQ(table->view.rows, 5);
  Frame();
  // Five visible rows times two columns; the other 999,995 rows cost nothing.
  EXPECT_EQ(rows.asked, 10);
  EXPECT_TRUE(ShowsTextAt("4", kX + 103, kBody + 4 * kRow + 1));
  Run(std::move(InputScript().Key(KEY_END).Next()));
  // End puts the last row at the bottom, so the top is 999995 and row 999999 stands in the fifth
  // place.
  EXPECT_EQ(table->view.top, 1000000 - 5);
  EXPECT_TRUE(ShowsTextAt("999999", kX + 103, kBody + 4 * kRow + 1));
}

// A layout that makes the table taller or shorter changes how many rows it shows and scrolls.
TEST_F(TableTest, NewBoundsShowAsManyRowsAsFit) {
  auto table = Make(100);
  table->SetBounds(kX, kY, kW, 11 * kRow);
  Frame();
  EXPECT_EQ(table->view.rows, 10);
  EXPECT_TRUE(ShowsTextAt("9", kX + 103, kBody + 9 * kRow + 1));
  // This y lies below the original five rows, so the click lands only if hit testing uses the new
  // height too.
  Run(std::move(InputScript().Click(kX + 20, kBody + 8 * kRow + 5)));
  EXPECT_EQ(table->SelectedRows(), (std::vector<int>{8}));
  table->SetBounds(kX, kY, kW, 3 * kRow);
  Run(std::move(InputScript().Key(KEY_END).Next()));
  EXPECT_EQ(table->view.rows, 2);
  EXPECT_EQ(table->view.top, 98);
}

TEST_F(TableTest, HeaderClickSortsStablyAscendingThenDescending) {
  auto table = Make(7);
  Run(std::move(InputScript().Click(kX + 20, kY + 5)));
  // The names repeat every three rows: n0 is 0 3 6, n1 is 1 4, n2 is 2 5. Descending swaps these
  // groups but not the rows within one, so it is no plain reversal of this list.
  EXPECT_EQ(Shown(*table), (std::vector<int>{0, 3, 6, 1, 4, 2, 5}));
  EXPECT_EQ(table->sort_column, 0);
  Run(std::move(InputScript().Click(kX + 20, kY + 5)));
  EXPECT_EQ(Shown(*table), (std::vector<int>{2, 5, 1, 4, 0, 3, 6}))
      << "equal rows keep their order";
  EXPECT_EQ(table->sort_descending, 1);
  // Text order: "10" comes before "2"; the program's comparator sorts by number.
  table->SetRowCount(12);
  table->SortBy(1, 0);
  // As text the sizes run "0", "1", "10", "11", "2", so row 10 comes third.
  EXPECT_EQ(table->ModelRow(2), 10);
  table->compare = [](int a, int b, int) { return a - b; };
  table->SortBy(1, 1);
  EXPECT_EQ(table->ModelRow(0), 11);
  EXPECT_EQ(table->ModelRow(11), 0);
  // Column -1 drops the sort and brings the model order back.
  table->SortBy(-1, 0);
  EXPECT_EQ(table->ModelRow(3), 3);
  EXPECT_EQ(log.calls, 0) << "sorting is no selection";
}

TEST_F(TableTest, DraggingAHeaderEdgeResizesTheColumn) {
  auto table = Make(3);
  InputScript script;
  // The edge is at kX + 100 and is grabbed one pixel beside it. The width follows the distance
  // moved, 100 + 40 = 140, and the later move to x 0 would make it negative, so it stops at the
  // minimum.
  script.Move(kX + 101, kY + 5).Press().Next().Move(kX + 141, kY + 5).Next();
  script.Check([&] { EXPECT_EQ(table->columns[0].width, 140); });
  script.Move(0, kY + 5).Next().Release().Next();
  Run(std::move(script));
  EXPECT_EQ(table->columns[0].width, TTable::kMinWidth);
  EXPECT_EQ(table->sort_column, -1) << "the edge does not sort";
}

TEST_F(TableTest, ClickShiftClickAndCtrlClickSelect) {
  auto table = Make(10);
  Run(std::move(
      InputScript().Click(kX + 20, RowY(1)).Next().Click(kX + 20, RowY(3), MOUSE_LEFT, MOD_SHIFT)));
  EXPECT_EQ(table->SelectedRows(), (std::vector<int>{1, 2, 3}));
  Run(std::move(InputScript()
                    .Click(kX + 20, RowY(2), MOUSE_LEFT, MOD_CTRL)
                    .Next()
                    .Click(kX + 20, RowY(4), MOUSE_LEFT, MOD_CTRL)));
  // Ctrl toggles single rows: 2 leaves the range 1 to 3 and 4 joins it.
  EXPECT_EQ(table->SelectedRows(), (std::vector<int>{1, 3, 4}));
  Run(std::move(InputScript().Click(kX + 20, RowY(0))));
  EXPECT_EQ(table->SelectedRows(), (std::vector<int>{0}));
  EXPECT_EQ(log.calls, 5);
  Frame();
  // The columns end at kX + 180, so at kX + 250 no text can cover the row's colour.
  EXPECT_EQ(Rgb(kX + 250, RowY(0)), 0x808080u) << "a selected row is grey";
  EXPECT_EQ(Rgb(kX + 250, RowY(1)), 0x404040u);
}

TEST_F(TableTest, SelectionFollowsTheRowsThroughASort) {
  auto table = Make(7);
  table->SelectOnly(4);
  table->SortBy(0, 0);  // 0 3 6 1 4 2 5
  EXPECT_EQ(table->cursor, 4);
  EXPECT_EQ(table->IsSelected(4), 1);
  Run(std::move(InputScript().Key(KEY_UP, MOD_SHIFT).Next().Key(KEY_UP, MOD_SHIFT).Next()));
  // Shift+Up walks the view from row 4 over 1 to 6, its neighbours after the sort; the result is
  // listed in model order.
  EXPECT_EQ(table->SelectedRows(), (std::vector<int>{1, 4, 6}));
  Run(std::move(InputScript().Key(KEY_HOME).Next().Key(KEY_DOWN).Next()));
  EXPECT_EQ(table->SelectedRows(), (std::vector<int>{3}));
}

TEST_F(TableTest, EmptyTableAndRowsOutOfRange) {
  auto table = Make(0);
  Run(std::move(InputScript()
                    .Key(KEY_DOWN)
                    .Next()
                    .Key(KEY_ENTER)
                    .Next()
                    .Click(kX + 20, RowY(0))
                    .Next()
                    .Click(kX + 20, kY + 5)));
  EXPECT_EQ(table->cursor, -1);
  EXPECT_TRUE(table->SelectedRows().empty());
  EXPECT_EQ(log.calls, 0);
  EXPECT_EQ(table->ModelRow(0), -1);
  EXPECT_EQ(table->ViewRow(-3), -1);
  // A row that does not exist leaves the cursor at -1, and a negative count below acts as zero.
  table->SelectOnly(5);
  EXPECT_EQ(table->cursor, -1);
  table->SetRowCount(-4);
  EXPECT_EQ(table->RowCount(), 0);
  table->SetRowCount(1);
  Run(std::move(InputScript().Click(kX + 20, RowY(3))));  // below the only row
  EXPECT_TRUE(table->SelectedRows().empty());
}

}  // namespace
}  // namespace bevel::test
