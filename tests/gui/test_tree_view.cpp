// Tree views: lazy children, expanding and collapsing by box and keys, selection, scrolling and
// a very large expanded tree.
#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

// Exercises a tree view through scripted clicks, keys and wheel turns as well as direct Expand,
// Collapse and SelectRow calls. MakeTree builds three folders whose files arrive through the
// supply callback, and the tests then compare the flat list of shown nodes, the selected row and
// the scroll position. The fixture counts supply calls and selection callbacks, so tests can also
// tell that something did not happen.
constexpr int kX = 100, kY = 100, kW = 200, kRows = 5;
constexpr int kRow = 10;  // font line + 2

class TreeViewTest : public WidgetTest {
 protected:
  // Three top-level folders, each with `per_folder` files supplied on first expansion.
  std::shared_ptr<TTreeView> MakeTree(int per_folder = 3) {
    auto tree = TTreeView::Create(*handler, kX, kY, kW, kRows, log.Callback());
    // Runs when a folder is expanded for the first time; the count shows whether the tree asks
    // again later. Folder "a" gets "a/f0", "a/f1" and so on.
    tree->supply = [this, per_folder](TTreeNode& node) {
      ++supplied;
      for (int i = 0; i < per_folder; ++i) node.Add(node.text + "/f" + std::to_string(i));
    };
    for (const char* name : {"a", "b", "c"}) tree->root.Add(name, 1);
    tree->Refresh();
    // Scripted keys reach the tree only with navigation on and the focus on it.
    handler->SetNavigation(1);
    handler->SetFocus(tree);
    return tree;
  }
  // The middle of a row counted from the top of the view: row 0 covers y 100 to 109 and gives 105.
  static int RowY(int row) { return kY + row * kRow + 5; }
  static std::vector<std::string> Texts(const TTreeView& tree) {
    std::vector<std::string> texts;
    for (const TTreeNode* node : tree.shown) texts.push_back(node->text);
    return texts;
  }

  CallLog log;
  int supplied = 0;
};

// A layout that makes the tree taller shows more rows; the last one takes clicks.
TEST_F(TreeViewTest, NewBoundsShowAsManyRowsAsFit) {
  auto tree = MakeTree(10);
  tree->Expand(*tree->root.children[0]);
  tree->SetBounds(kX, kY, kW, 9 * kRow);
  Frame();
  EXPECT_EQ(tree->view.rows, 9);
  // Row 0 is "a" and row 1 is "a/f0", so row 8 is "a/f7"; its y of 185 lies below the original
  // height of 50 pixels.
  Run(std::move(InputScript().Click(kX + 40, RowY(8))));
  ASSERT_NE(tree->Selected(), nullptr);
  EXPECT_EQ(tree->Selected()->text, "a/f7");
}

TEST_F(TreeViewTest, ClickOnTheBoxExpandsAskingForChildrenOnce) {
  auto tree = MakeTree();
  EXPECT_EQ(tree->h, kRows * kRow);
  Run(std::move(InputScript().Click(kX + 4, RowY(1))));
  EXPECT_EQ(Texts(*tree), (std::vector<std::string>{"a", "b", "b/f0", "b/f1", "b/f2", "c"}));
  EXPECT_EQ(log.calls, 0) << "the box does not select";
  // Collapses "b" and expands it again; the children from the first time are reused, so the supply
  // count stays at 1.
  Run(std::move(InputScript().Click(kX + 4, RowY(1)).Next().Click(kX + 4, RowY(1))));
  EXPECT_EQ(tree->shown.size(), 6u);
  EXPECT_EQ(supplied, 1);
}

TEST_F(TreeViewTest, ClickOnARowSelectsIt) {
  auto tree = MakeTree();
  Run(std::move(InputScript().Click(kX + 40, RowY(2))));
  EXPECT_EQ(tree->Selected()->text, "c");
  EXPECT_EQ(log.calls, 1);
  Run(std::move(InputScript().Click(kX + 40, RowY(4))));  // below the last node
  EXPECT_EQ(tree->selected, 2);
  // This far right of the one-letter text, the pixel shows only the row's background.
  EXPECT_EQ(Rgb(kX + 150, RowY(2)), 0x808080u) << "the selected row";
  EXPECT_EQ(Rgb(kX + 150, RowY(1)), 0x404040u);
}

TEST_F(TreeViewTest, ArrowKeysWalkExpandAndCollapse) {
  auto tree = MakeTree();
  InputScript script;
  script.Key(KEY_DOWN).Next().Key(KEY_RIGHT).Next();  // a, expanded
  script.Check([&] { EXPECT_EQ(tree->shown.size(), 6u); });
  script.Key(KEY_RIGHT).Next().Key(KEY_DOWN).Next();  // a/f0, a/f1
  script.Check([&] { EXPECT_EQ(tree->Selected()->text, "a/f1"); });
  script.Key(KEY_LEFT).Next();  // to the parent
  script.Check([&] { EXPECT_EQ(tree->Selected()->text, "a"); });
  // The first Left collapses "a", which is selected and still expanded; End then goes to the last
  // of the three remaining rows.
  script.Key(KEY_LEFT).Next().Key(KEY_END).Next();
  Run(std::move(script));
  EXPECT_EQ(Texts(*tree), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(tree->Selected()->text, "c");
}

TEST_F(TreeViewTest, CollapsingAboveKeepsTheSelectedNode) {
  auto tree = MakeTree();
  tree->Expand(*tree->root.children[0]);
  tree->Expand(*tree->root.children[1]);
  tree->SelectRow(tree->RowOf(tree->root.children[1]->children[2].get()));
  EXPECT_EQ(tree->selected, 7);
  // Three rows above the selection disappear, so its index must drop from 7 to 4 to stay on the
  // same node.
  tree->Collapse(*tree->root.children[0]);
  EXPECT_EQ(tree->Selected()->text, "b/f2");
  tree->Collapse(*tree->root.children[1]);
  EXPECT_EQ(tree->Selected()->text, "b") << "inside a collapsed node: the node itself";
}

TEST_F(TreeViewTest, NodeWithoutChildrenLosesItsBox) {
  auto tree = MakeTree(0);
  tree->Expand(*tree->root.children[0]);
  EXPECT_EQ(tree->root.children[0]->has_children, 0);
  EXPECT_EQ(tree->root.children[0]->expanded, 0);
  EXPECT_EQ(tree->shown.size(), 3u);
}

TEST_F(TreeViewTest, EmptyTreeIgnoresKeysAndClicks) {
  auto tree = TTreeView::Create(*handler, kX, kY, kW, kRows, log.Callback());
  handler->SetNavigation(1);
  handler->SetFocus(tree);
  Run(std::move(InputScript()
                    .Key(KEY_DOWN)
                    .Next()
                    .Key(KEY_RIGHT)
                    .Next()
                    .Key(KEY_ENTER)
                    .Next()
                    .Click(kX + 5, RowY(0))
                    .Next()
                    .Wheel(3)));
  EXPECT_EQ(tree->Selected(), nullptr);
  EXPECT_EQ(log.calls, 0);
  // A row outside the empty list leaves the selection at -1, meaning none.
  tree->SelectRow(5);
  EXPECT_EQ(tree->selected, -1);
}

TEST_F(TreeViewTest, HundredThousandExpandedNodesScrollByWheelAndBar) {
  auto tree = MakeTree(50000);
  tree->Expand(*tree->root.children[0]);
  tree->Expand(*tree->root.children[1]);
  ASSERT_EQ(tree->shown.size(), 100003u);
  // The pointer is put over the tree before the wheel turns; 10 notches at 3 rows each give a top
  // row of 30.
  Run(std::move(InputScript().Move(kX + 40, RowY(1)).Next().Wheel(10).Next().Next()));
  EXPECT_EQ(tree->view.top, 30);
  Run(std::move(InputScript().Key(KEY_END).Next()));
  // The last page starts at row 99998, which puts "c" in the bottom row, checked next.
  EXPECT_EQ(tree->view.top, 100003 - kRows);
  EXPECT_TRUE(ShowsTextAt("c", kX + TTreeView::kIndent, RowY(4) - 4));
  // The bar: its thumb at the bottom, dragged to the top.
  const int bar_x = kX + kW - 4;
  // The press at y 147 lands on the thumb near the track's end at 149; the drag goes 50 pixels
  // above the tree, so the top row must stop at 0.
  Run(std::move(InputScript()
                    .Move(bar_x, kY + 47)
                    .Press()
                    .Next()
                    .Move(bar_x, kY - 50)
                    .Next()
                    .Release()
                    .Next()));
  EXPECT_EQ(tree->view.top, 0);
}

}  // namespace
}  // namespace bevel::test
