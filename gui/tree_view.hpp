// A tree view: expandable nodes whose children the program supplies when first expanded.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/gui_handler.hpp"
#include "gui/row_window.hpp"

namespace bevel {

class TTreeNode {
 public:
  // Adds a child at the end; returns it. `has_children` draws it with an expand box; its
  // children are asked for (TTreeView::supply) when it is first expanded.
  TTreeNode& Add(std::string text, int has_children = 0, int64_t data = 0);

  std::string text;
  int64_t data = 0;  // the program's own: an id, an index
  int has_children = 0;
  int expanded = 0;
  int loaded = 0;               // its children have been asked for
  int depth = 0;                // 0 for the top-level nodes
  TTreeNode* parent = nullptr;  // the root for the top-level nodes; none for the root
  std::vector<std::unique_ptr<TTreeNode>> children;
};

// Add the top-level nodes to `root` and call Refresh(). Shows the nodes whose parents are all
// expanded, one row each, `rows` rows at a time with a scroll bar at the right when they do not all
// fit. A click on a node's box expands or collapses it, a click elsewhere on its row selects it;
// the wheel scrolls. Keys with the focus: Up, Down, Page Up, Page Down, Home and End move the
// selection; Right expands the selected node (or goes to its first child), Left collapses it (or
// goes to its parent); Enter reports it as a click. Expanding and collapsing cost the rows they add
// or remove; drawing costs the rows shown, so hundreds of thousands of expanded nodes scroll as
// fast as a few. An empty tree shows nothing and ignores the keys; nodes and rows out of range are
// ignored.
class TTreeView : public TWidget {
 public:
  // Fills `node` with its children (node.Add); called once, on its first expansion. A node
  // left without children loses its expand box.
  using TSupply = std::function<void(TTreeNode& node)>;

  static std::shared_ptr<TTreeView> Create(TGUIHandler& handler, int x, int y, int w, int rows,
                                           TCallback callback);
  void Expand(TTreeNode& node);
  void Collapse(TTreeNode& node);
  // Makes the rows again from the nodes, after the program added or removed nodes itself; keeps
  // the selected node when it is still shown.
  void Refresh();
  // The selected node, or none.
  TTreeNode* Selected() const;
  // Selects the node in row `row` and scrolls to it; -1 selects none. No callback.
  void SelectRow(int row);
  // The row showing `node`, -1 when it is not shown.
  int RowOf(const TTreeNode* node) const;

  void HandleClick() override;
  void HandleDrag(int dx, int dy) override;
  int HandleNavKey(int code) override;
  void Draw() override;

  static constexpr int kIndent = 12;  // pixels per level

  TTreeNode root;  // not shown: its children are the top level, always shown
  TSupply supply;
  std::vector<TTreeNode*> shown;  // the rows, in order
  int selected = -1;              // the selected row, -1 for none
  TRowWindow view;                // top row, rows shown, scroll bar

 private:
  int RowHeight() const;
  int BarX() const { return x + w - TRowWindow::kBarWidth; }
  void AddShown(const TTreeNode& node, std::vector<TTreeNode*>& out) const;
  void SelectByUser(int row);
  void DrawRow(const TTreeNode& node, int ry, bool is_selected) const;
};

}  // namespace bevel
