/*
 * Implements a sortable, selectable list widget that works in two row numberings: the cursor, the
 * anchor and the scroll position are view rows, while selected_ is indexed by model row, and
 * ModelRow and ViewRow translate through order_. Clicks, drags and keys change that state, and
 * Draw turns it into pixels, asking the cell callback for text. SetRowCount sizes selected_ to
 * match view.count, which the click and drawing code rely on when they index it. HandleClick has
 * to come before HandleDrag, since the press decides what the drag moves.
 */
#include "gui/table.hpp"

#include <algorithm>
#include <numeric>

#include "font/bitmap_font.hpp"
#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

constexpr int kEdgeGrip = 3;  // pixels either side of a header's right edge that resize it

// Sets the viewport to the part of the rectangle inside `outer`.
void ClipTo(const TRect& outer, int cx, int cy, int cw, int ch) {
  const int left = std::max(outer.x, cx), top = std::max(outer.y, cy);
  const int right = std::min(outer.x + outer.w, cx + cw),
            bottom = std::min(outer.y + outer.h, cy + ch);
  // Rectangles that do not meet would give a negative size: an outer span of 0 to 100 and a cell
  // from 120 to 170 give left 120, right 100, so the width is held at 0.
  SetViewport(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

}  // namespace

std::shared_ptr<TTable> TTable::Create(TGUIHandler& handler, int x, int y, int w, int h,
                                       std::vector<TTableColumn> columns, TCellText cell,
                                       TCallback callback) {
  auto table = std::make_shared<TTable>();
  table->Init(HAS_CLICK | HAS_DRAG);
  table->x = x;
  table->y = y;
  table->w = w;
  table->h = h;
  table->columns = std::move(columns);
  table->cell = std::move(cell);
  table->callback = std::move(callback);
  const int row_h = table->RowHeight();
  // Counts whole rows below the header: a height of 200 with 18-pixel rows gives 182 / 18 = 10.
  // Draw works it out again.
  table->view.rows = row_h > 0 ? std::max(0, (h - row_h) / row_h) : 0;
  handler.Register(table);
  return table;
}

int TTable::RowHeight() const { return GuiMaxHeight() + 2; }

void TTable::SetRowCount(int count) {
  view.count = std::max(0, count);
  view.top = 0;
  order_.clear();
  // One flag per model row, so a sort can leave the selection untouched. It uses view.count, which
  // must be updated first.
  selected_.assign(view.count, 0);
  sort_column = -1;
  sort_descending = 0;
  cursor = anchor = -1;
}

// Equal rows keep their order both ways: descending compares the other way round rather than
// reversing the ascending order.
void TTable::SortBy(int column, int descending) {
  // Both are view rows, which the new order renumbers. Held as model rows and translated back at
  // the end, they stay on the same data; -1 comes through as -1.
  const int cursor_row = ModelRow(cursor), anchor_row = ModelRow(anchor);
  if (column < 0 || column >= static_cast<int>(columns.size())) {
    order_.clear();
    sort_column = -1;
    sort_descending = 0;
  } else {
    order_.resize(view.count);
    std::iota(order_.begin(), order_.end(), 0);
    if (compare) {
      std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        return descending ? compare(b, a, column) < 0 : compare(a, b, column) < 0;
      });
    } else {
      // The texts are fetched once per row up front rather than again in every comparison, at the
      // price of holding a whole column of strings during the sort.
      std::vector<std::string> keys(view.count);
      if (cell)
        for (int row = 0; row < view.count; ++row) cell(row, column, keys[row]);
      std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        return descending ? keys[b] < keys[a] : keys[a] < keys[b];
      });
    }
    sort_column = column;
    sort_descending = descending ? 1 : 0;
  }
  cursor = ViewRow(cursor_row);
  anchor = ViewRow(anchor_row);
  view.Show(cursor);
}

int TTable::ModelRow(int view_row) const {
  if (view_row < 0 || view_row >= view.count) return -1;
  return order_.empty() ? view_row : order_[view_row];
}

int TTable::ViewRow(int model_row) const {
  if (model_row < 0 || model_row >= view.count) return -1;
  if (order_.empty()) return model_row;
  // order_ is a permutation of 0 to count - 1, so a row in range is found, by a linear search.
  return static_cast<int>(std::find(order_.begin(), order_.end(), model_row) - order_.begin());
}

int TTable::IsSelected(int model_row) const {
  return model_row >= 0 && model_row < static_cast<int>(selected_.size()) && selected_[model_row];
}

void TTable::SelectOnly(int model_row) {
  std::fill(selected_.begin(), selected_.end(), 0);
  // A row out of range becomes -1 here, so the selection, cursor and anchor are all cleared before
  // the return.
  cursor = anchor = ViewRow(model_row);
  if (cursor < 0) return;
  selected_[model_row] = 1;
  view.Show(cursor);
}

std::vector<int> TTable::SelectedRows() const {
  std::vector<int> rows;
  for (int row = 0; row < static_cast<int>(selected_.size()); ++row)
    if (selected_[row]) rows.push_back(row);
  return rows;
}

int TTable::ColumnEdgeAt(int px) const {
  int right = x;
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    right += columns[i].width;
    // A first column of width 80 at x = 0 is gripped from 77 to 83, partly over its neighbour.
    // Edges kMinWidth (8) apart have grips of 7 pixels that do not overlap; where grips do
    // overlap, the leftmost column wins.
    if (px >= right - kEdgeGrip && px <= right + kEdgeGrip) return i;
  }
  return -1;
}

int TTable::ColumnAt(int px) const {
  int left = x;
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    if (px >= left && px < left + columns[i].width) return i;
    left += columns[i].width;
  }
  return -1;
}

// Frame N: press. On a header's edge it starts a resize that frames N+1.. carry while held; on
// the bar it grabs the thumb or pages; elsewhere in the header it sorts; on a row it selects.
void TTable::HandleClick() {
  const int px = PointerX(), py = PointerY();
  // HandleDrag chooses between resizing and the bar by this field, so the last press's choice is
  // dropped before this press makes its own.
  resizing_ = -1;
  view.ReleaseBar();
  if (py < BodyY()) {
    ClickHeader(px);
  } else if (view.HasBar() && px >= BarX()) {
    view.PressBar(py, BodyY(), view.rows * RowHeight());
  } else {
    // The header is already ruled out, so the offset is not negative: with top 20, a press 40
    // pixels into the body on 18-pixel rows gives 20 + 2 = 22. The sum is 64-bit so that a very
    // large top cannot overflow it.
    const int64_t row = int64_t{view.top} + (py - BodyY()) / RowHeight();
    if (row < view.count) ClickRow(static_cast<int>(row), Modifiers());
  }
}

void TTable::ClickHeader(int px) {
  // The edge is tested first because its grip lies over the area that sorts.
  if (const int edge = ColumnEdgeAt(px); edge >= 0) {
    resizing_ = edge;
    resize_from_ = columns[edge].width;
    resize_x_ = px;
  } else if (const int column = ColumnAt(px); column >= 0) {
    SortBy(column, sort_column == column && !sort_descending);
  }
}

void TTable::ClickRow(int view_row, int modifiers) {
  const int model = ModelRow(view_row);
  // The anchor stays put, so another Shift+click spans again from the same row. Without an anchor,
  // Shift falls through to the cases below.
  if ((modifiers & MOD_SHIFT) && anchor >= 0) {
    std::fill(selected_.begin(), selected_.end(), 0);
    SelectRange(anchor, view_row);
    cursor = view_row;
  } else if (modifiers & MOD_CTRL) {
    selected_[model] = !selected_[model];
    cursor = anchor = view_row;
  } else {
    SelectOnly(model);
  }
  Report();
}

void TTable::SelectRange(int from, int to) {
  if (from > to) std::swap(from, to);
  // Walks view rows, so the range is what is shown between the two ends, even when sorting has
  // scattered the model rows.
  for (int row = std::max(from, 0); row <= to && row < view.count; ++row)
    selected_[ModelRow(row)] = 1;
}

void TTable::MoveCursorTo(int view_row, bool extend) {
  if (extend && anchor >= 0) {
    std::fill(selected_.begin(), selected_.end(), 0);
    SelectRange(anchor, view_row);
    cursor = view_row;
    view.Show(cursor);
  } else {
    SelectOnly(ModelRow(view_row));
  }
}

void TTable::HandleDrag(int, int) {
  // Measured from the press, not step by step, so overshoot does not add up: width 80 pressed at
  // 200 becomes 8 with the pointer at 100, and 80 again back at 200.
  if (resizing_ >= 0 && resizing_ < static_cast<int>(columns.size()))
    columns[resizing_].width = std::max(kMinWidth, resize_from_ + PointerX() - resize_x_);
  else
    view.DragBar(PointerY(), BodyY(), view.rows * RowHeight());
}

int TTable::HandleNavKey(int code) {
  if (code == KEY_ENTER) {
    if (cursor < 0) return NAV_UNUSED;
    Report();
    return NAV_CLICKED;
  }
  const int to = view.MoveCursor(cursor, code);
  if (to < 0) return NAV_UNUSED;
  MoveCursorTo(to, (Modifiers() & MOD_SHIFT) != 0);
  Report();
  return NAV_USED;
}

void TTable::Draw() {
  // As many rows as fit below the header, after a layout or a font changed the sizes.
  view.rows = std::max(0, (h - RowHeight()) / RowHeight());
  if (mouse_over && enabled) view.Wheel(WheelHits());
  if (enabled) view.FollowFinger(Bounds(), RowHeight());
  // Runs after the changes to the rows shown and the scrolling, and before view.top picks the rows
  // to draw.
  view.Clamp();
  const int row_h = RowHeight(), body_y = BodyY(), body_h = h - row_h;
  UseRole(ROLE_FIELD);
  FillRect(x, body_y, w, body_h);
  const TRect saved = CurrentViewport();
  DrawHeader();
  const int text_w = view.HasBar() ? w - TRowWindow::kBarWidth : w;
  const int end = std::min(view.count, view.top + view.rows);
  for (int row = view.top, ry = body_y; row < end; ++row, ry += row_h) {
    // DrawRow leaves the viewport cut to its last cell, so the body's is set again for each row.
    ClipTo(saved, x, body_y, text_w, body_h);
    DrawRow(row, ry);
  }
  SetViewport(saved.x, saved.y, saved.w, saved.h);
  view.DrawBar(BarX(), body_y, view.rows * row_h);
}

void TTable::DrawHeader() const {
  const TRect saved = CurrentViewport();
  const int row_h = RowHeight();
  UseRole(ROLE_FACE);
  FillRect(x, y, w, row_h);
  int left = x;
  for (int i = 0; i < static_cast<int>(columns.size()) && left < x + w; ++i) {
    const int width = columns[i].width;
    // The previous column's title clip is still set here and would cut off this box.
    ClipTo(saved, x, y, w, row_h);
    Draw3DBox(left, y, width, row_h, 0, 1);
    ClipTo(saved, left, y, std::min(width, x + w - left) - 1, row_h);
    DrawRoleText(columns[i].title, left + 3, y + 1, ROLE_FACE_TEXT);
    if (i == sort_column) {
      // A small triangle at the header's right: point up ascending, down descending.
      const int tx = left + width - 9, ty = y + row_h / 2 - 2;
      UseRole(ROLE_FACE_TEXT);
      for (int k = 0; k < 3; ++k) {
        // The lines are 5, 3 and 1 pixels wide. Ascending puts the widest at offset 2, the bottom;
        // descending puts it at offset 0.
        const int line = sort_descending ? k : 2 - k;
        FillRect(tx + k, ty + line, 5 - 2 * k, 1);
      }
    }
    left += width;
  }
  SetViewport(saved.x, saved.y, saved.w, saved.h);
}

// The row's cells, each cut at its column's edge; the viewport is the body's on entry.
void TTable::DrawRow(int view_row, int ry) {
  const int model = ModelRow(view_row), row_h = RowHeight();
  const TRect body = CurrentViewport();
  // The selection is looked up by model row, the cursor below by view row.
  if (selected_[model]) {
    UseRole(ROLE_ROW_SELECTED);
    FillRect(x, ry, w, row_h);
  }
  if (view_row == cursor) {
    UseRole(ROLE_BOX);
    DrawBox(x, ry, w - (view.HasBar() ? TRowWindow::kBarWidth : 0), row_h);
  }
  int left = x;
  for (int i = 0; i < static_cast<int>(columns.size()) && left < x + w; ++i) {
    const int width = columns[i].width;
    if (cell) {
      // Otherwise a callback that writes nothing would show the previous cell's text.
      cell_text_.clear();
      cell(model, i, cell_text_);
      // Stops 2 pixels short of the next column: at left 0 and width 80, text can show from 3 to
      // 77.
      ClipTo(body, left, ry, width - 2, row_h);
      DrawRoleText(cell_text_, left + 3, ry + 1, ROLE_TEXT);
    }
    left += width;
  }
}

}  // namespace bevel
