// A table: column headers over rows that the program supplies on demand.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/gui_handler.hpp"
#include "gui/row_window.hpp"

namespace bevel {

struct TTableColumn {
  std::string title;
  int width = 80;  // pixels
};

// Rows are the program's: the table holds only their count and asks for the text of each cell
// it draws (`cell`), so a million rows cost what the visible rows cost. Rows are numbered by the
// program ("model rows"); sorting only changes the order they are shown in ("view rows").
//
// A click on a header sorts by its column: ascending, then descending on the next click. The
// sort is stable (rows that compare equal keep their order) and compares the cells' texts byte by
// byte, or uses `compare` when set. Dragging a header's right edge (within 3 pixels of it)
// resizes that column, to no less than kMinWidth. A click on a row selects only it; Ctrl+click
// adds or removes it; Shift+click selects every row from the last one clicked. With the focus,
// Up, Down, Page Up, Page Down, Home and End move the cursor row and select it (with Shift: the
// rows from the anchor to it); Enter reports a click. The wheel scrolls, and a scroll bar shows
// at the right when the rows do not all fit. No rows: an empty body, keys and clicks do nothing;
// rows and columns out of range are ignored.
class TTable : public TWidget {
 public:
  // Writes the text of `column` in model row `row` into `out` (whose old text is to be replaced).
  using TCellText = std::function<void(int row, int column, std::string& out)>;
  // Compares model rows `a` and `b` in `column`: below 0 when a comes first, 0 when equal.
  using TCompare = std::function<int(int a, int b, int column)>;

  static constexpr int kMinWidth = 8;

  // `h` is the whole height: the header row, then as many rows as fit.
  static std::shared_ptr<TTable> Create(TGUIHandler& handler, int x, int y, int w, int h,
                                        std::vector<TTableColumn> columns, TCellText cell,
                                        TCallback callback);
  // Sets the number of rows; clears the sort, the selection and the cursor, and scrolls to the
  // top. A negative count counts as 0.
  void SetRowCount(int count);
  int RowCount() const { return view.count; }
  // Sorts by `column` (descending when `descending` is set); -1 returns to the program's order.
  void SortBy(int column, int descending);
  int ModelRow(int view_row) const;  // -1 out of range
  int ViewRow(int model_row) const;  // -1 out of range; looks through the order when sorted
  int IsSelected(int model_row) const;
  // Selects only `model_row` (-1: none) and moves the cursor to it. No callback.
  void SelectOnly(int model_row);
  std::vector<int> SelectedRows() const;  // model rows, ascending

  void HandleClick() override;
  void HandleDrag(int dx, int dy) override;
  int HandleNavKey(int code) override;
  void Draw() override;

  std::vector<TTableColumn> columns;
  TCellText cell;
  TCompare compare;
  int sort_column = -1;  // -1: the program's order
  int sort_descending = 0;
  int cursor = -1;  // the view row the keys move from, -1 for none
  int anchor = -1;  // the view row Shift selects from
  TRowWindow view;  // rows in all, rows shown, top row, scroll bar

 private:
  int RowHeight() const;
  int BodyY() const { return y + RowHeight(); }
  int BarX() const { return x + w - TRowWindow::kBarWidth; }
  int ColumnEdgeAt(int px) const;  // the column whose right edge is at px, or -1
  int ColumnAt(int px) const;
  void ClickHeader(int px);
  void ClickRow(int view_row, int modifiers);
  void SelectRange(int from, int to);  // view rows, inclusive, on top of the selection
  void MoveCursorTo(int view_row, bool extend);
  void DrawHeader() const;
  void DrawRow(int view_row, int ry);

  std::vector<int> order_;               // model row of each view row; empty: the same
  std::vector<unsigned char> selected_;  // by model row
  int resizing_ = -1;                    // the column whose edge is being dragged
  int resize_from_ = 0;                  // its width when the drag started
  int resize_x_ = 0;                     // the pointer's x then
  std::string cell_text_;                // reused for every cell drawn
};

}  // namespace bevel
