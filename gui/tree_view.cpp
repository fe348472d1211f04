/*
 * Shows a tree of nodes as a flat list of rows. `shown` points to the nodes whose ancestors are
 * all expanded, in drawing order, and drawing, clicks and keys find nodes by their row in it.
 * Expand and Collapse edit that list in place, while Refresh rebuilds it and is needed after nodes
 * are added under an expanded one. The selection is a row number, so each edit of the list must
 * also move it.
 */
#include "gui/tree_view.hpp"

#include <algorithm>
#include <utility>

#include "font/bitmap_font.hpp"
#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

constexpr int kBox = 7;  // the expand box, pixels square

}  // namespace

// The child lives on the heap, so the returned reference and its own children's parent pointers
// stay good when `children` grows. The new node gets no row here.
TTreeNode& TTreeNode::Add(std::string child_text, int child_has_children, int64_t child_data) {
  auto child = std::make_unique<TTreeNode>();
  child->text = std::move(child_text);
  child->has_children = child_has_children;
  child->data = child_data;
  child->depth = depth + 1;
  child->parent = this;
  children.push_back(std::move(child));
  return *children.back();
}

std::shared_ptr<TTreeView> TTreeView::Create(TGUIHandler& handler, int x, int y, int w, int rows,
                                             TCallback callback) {
  auto tree = std::make_shared<TTreeView>();
  tree->Init(HAS_CLICK | HAS_DRAG);
  tree->x = x;
  tree->y = y;
  tree->w = w;
  tree->h = std::max(0, rows) * tree->RowHeight();
  tree->view.rows = std::max(0, rows);
  // Depth -1 gives the first level depth 0 and so no indent. The root itself is never in `shown`.
  tree->root.depth = -1;
  tree->root.expanded = 1;
  tree->root.loaded = 1;
  tree->callback = std::move(callback);
  handler.Register(tree);
  return tree;
}

int TTreeView::RowHeight() const { return GuiMaxHeight() + 2; }

// Every node under `node` whose parents up to `node` are expanded, in order; without recursion,
// so that a very deep tree cannot exhaust the stack.
void TTreeView::AddShown(const TTreeNode& node, std::vector<TTreeNode*>& out) const {
  // Each entry holds a node and the index of its next child to visit, standing in for a recursive
  // call.
  std::vector<std::pair<const TTreeNode*, size_t>> path{{&node, 0}};
  while (!path.empty()) {
    auto& [parent, next] = path.back();
    if (next == parent->children.size()) {
      path.pop_back();
      continue;
    }
    // The index moves on before the push below, which may reallocate `path` and leave `parent` and
    // `next` dangling.
    TTreeNode* child = parent->children[next++].get();
    out.push_back(child);
    if (child->expanded && !child->children.empty()) path.push_back({child, 0});
  }
}

void TTreeView::Refresh() {
  // Rows may change, so the selected node is remembered by address and looked up again; if it is
  // no longer listed, the selection becomes -1.
  TTreeNode* keep = Selected();
  shown.clear();
  AddShown(root, shown);
  view.count = static_cast<int>(shown.size());
  view.Clamp();
  selected = RowOf(keep);
}

TTreeNode* TTreeView::Selected() const {
  return selected >= 0 && selected < static_cast<int>(shown.size()) ? shown[selected] : nullptr;
}

void TTreeView::SelectRow(int row) {
  // Row -1 clears the selection. Unlike SelectByUser, this does not call Report.
  if (row < -1 || row >= static_cast<int>(shown.size())) return;
  selected = row;
  view.count = static_cast<int>(shown.size());
  view.Show(row);
}

int TTreeView::RowOf(const TTreeNode* node) const {
  if (!node) return -1;
  const auto at = std::find(shown.begin(), shown.end(), node);
  return at == shown.end() ? -1 : static_cast<int>(at - shown.begin());
}

void TTreeView::Expand(TTreeNode& node) {
  if (node.expanded || &node == &root) return;
  if (!node.loaded) {
    // Set before the call, so `supply` is asked at most once per node, even if it adds nothing.
    node.loaded = 1;
    if (supply) supply(node);
  }
  if (node.children.empty()) {
    // With nothing to show, the node loses its expand box.
    node.has_children = 0;
    return;
  }
  node.expanded = 1;
  const int row = RowOf(&node);
  if (row < 0) return;  // under a collapsed node: shown when that one is expanded
  std::vector<TTreeNode*> added;
  // Descendants that were left expanded come back with their own rows. If row 2 gains 3 rows, a
  // selection on row 5 moves to 8.
  AddShown(node, added);
  shown.insert(shown.begin() + row + 1, added.begin(), added.end());
  if (selected > row) selected += static_cast<int>(added.size());
  view.count = static_cast<int>(shown.size());
}

void TTreeView::Collapse(TTreeNode& node) {
  if (!node.expanded || &node == &root) return;
  node.expanded = 0;
  const int row = RowOf(&node);
  if (row < 0) return;
  // Descendants directly follow their node and are deeper, so the first row that isn't ends the
  // block. For row 2 with descendants on rows 3 to 5, `end` is 6, and a selection on row 7 moves
  // up by 6 - 2 - 1 = 3 to row 4.
  int end = row + 1;
  while (end < static_cast<int>(shown.size()) && shown[end]->depth > node.depth) ++end;
  shown.erase(shown.begin() + row + 1, shown.begin() + end);
  // A selection inside the collapsed rows moves up to the node itself.
  if (selected >= end)
    selected -= end - row - 1;
  else if (selected > row)
    selected = row;
  view.count = static_cast<int>(shown.size());
  view.Clamp();
}

void TTreeView::SelectByUser(int row) {
  if (row < 0 || row >= static_cast<int>(shown.size())) return;
  // Scrolls even when the row is already selected, but Report runs only on a change.
  view.Show(row);
  if (row == selected) return;
  selected = row;
  Report();
}

// Frame N: a press on the bar grabs its thumb (frames N+1.. drag it) or pages; a press on a
// node's box expands or collapses it; a press elsewhere on a row selects it.
void TTreeView::HandleClick() {
  const int px = PointerX(), py = PointerY();
  // HandleDrag passes every drag to the bar, so an earlier grab must end before a press elsewhere.
  view.ReleaseBar();
  if (view.HasBar() && px >= BarX()) {
    view.PressBar(py, y, h);
    return;
  }
  const int row_h = RowHeight();
  if (row_h <= 0) return;
  const int64_t row = int64_t{view.top} + (py - y) / row_h;
  if (row >= static_cast<int64_t>(shown.size())) return;
  TTreeNode& node = *shown[row];
  const int box_x = x + node.depth * kIndent;
  // The whole indent column takes the press, not just the small box drawn in it.
  if (node.has_children && px >= box_x && px < box_x + kIndent) {
    if (node.expanded)
      Collapse(node);
    else
      Expand(node);
  } else {
    SelectByUser(static_cast<int>(row));
  }
}

void TTreeView::HandleDrag(int, int) { view.DragBar(PointerY(), y, h); }

int TTreeView::HandleNavKey(int code) {
  if (shown.empty()) return NAV_UNUSED;
  TTreeNode* node = Selected();
  switch (code) {
    case KEY_ENTER:
      if (!node) return NAV_UNUSED;
      Report();
      return NAV_CLICKED;
    case KEY_RIGHT:
      // An expanded node's first child is the next row.
      if (node && node->expanded)
        SelectByUser(selected + 1);
      else if (node && node->has_children)
        Expand(*node);
      return NAV_USED;
    case KEY_LEFT:
      if (node && node->expanded)
        Collapse(*node);
      else if (node && node->parent != &root)
        SelectByUser(RowOf(node->parent));
      return NAV_USED;
    default:
      break;
  }
  const int to = view.MoveCursor(selected, code);
  if (to < 0) return NAV_UNUSED;
  SelectByUser(to);
  return NAV_USED;
}

void TTreeView::Draw() {
  view.count = static_cast<int>(shown.size());
  view.rows = std::max(0, h / RowHeight());  // as many as fit, after a layout or a font change
  if (mouse_over && enabled) view.Wheel(WheelHits());
  if (enabled) view.FollowFinger(Bounds(), RowHeight());
  // Comes after the row counts, wheel and finger have changed the view, so the loop below starts
  // from a valid top row.
  view.Clamp();
  UseRole(ROLE_FIELD);
  FillRect(x, y, w, h);
  const int row_h = RowHeight();
  const int text_w = view.HasBar() ? w - TRowWindow::kBarWidth : w;
  {
    // The block ends the clip before the bar is drawn, as the bar lies outside it.
    TClip clip(x, y, text_w, h);
    const int end = std::min(view.count, view.top + view.rows);
    for (int row = view.top, ry = y; row < end; ++row, ry += row_h)
      DrawRow(*shown[row], ry, row == selected);
  }
  view.DrawBar(BarX(), y, h);
}

void TTreeView::DrawRow(const TTreeNode& node, int ry, bool is_selected) const {
  const int row_h = RowHeight();
  const int indent = x + node.depth * kIndent;
  if (is_selected) {
    UseRole(ROLE_ROW_SELECTED);
    FillRect(x, ry, w, row_h);
  }
  if (node.has_children) {
    const int bx = indent + 2, by = ry + (row_h - kBox) / 2;
    UseRole(ROLE_BOX);
    DrawBox(bx, by, kBox, kBox);
    // This stroke alone makes a minus; a collapsed node gets the upright one too, making a plus.
    // Both are 3 pixels long and cross at the box's middle, offset 3 of 7.
    FillRect(bx + 2, by + kBox / 2, kBox - 4, 1);
    if (!node.expanded) FillRect(bx + kBox / 2, by + 2, 1, kBox - 4);
  }
  // Text starts one indent further in with or without a box, so siblings line up.
  DrawRoleText(node.text, indent + kIndent, ry + 1, ROLE_TEXT);
}

}  // namespace bevel
