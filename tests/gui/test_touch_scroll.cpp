// A finger dragged on a list, a text area, a table or a tree scrolls it, the content following
// the finger; a tap on a list row selects it.
#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

class TouchScrollTest : public WidgetTest {
 protected:
  // A finger touching (x, y), dragged by dy in steps of `step` pixels a frame, then lifted.
  static InputScript Drag(int x, int y, int dy, int step) {
    InputScript s;
    s.Touch(InputEvent::TOUCH_DOWN, x, y).Next();
    for (int moved = 0; moved != dy;) {
      moved = dy > 0 ? std::min(dy, moved + step) : std::max(dy, moved - step);
      s.Touch(InputEvent::TOUCH_MOVE, x, y + moved).Next();
    }
    s.Touch(InputEvent::TOUCH_UP, x, y + dy).Next(2);
    return s;
  }
};

TEST_F(TouchScrollTest, TheContentFollowsTheFingerInEveryScrollingWidget) {
  const int row = GuiMaxHeight();  // rows of the list and the text area
  std::vector<std::string> texts;
  std::string lines;
  for (int i = 0; i < 100; ++i) {
    texts.push_back("row " + std::to_string(i));
    lines += "line " + std::to_string(i) + "\n";
  }
  auto list = TTextList::Create(*handler, 10, 10, 100, 10, nullptr);
  list->SetOptions(texts);
  auto area = TTextArea::Create(*handler, 150, 10, 120, 10 * row, lines, 0, nullptr);
  area->SetText(lines);
  auto table = TTable::Create(
      *handler, 300, 10, 150, 100, {{"Name", 100}},
      [](int r, int, std::string& out) { out = std::to_string(r); }, nullptr);
  table->SetRowCount(1000);
  auto tree = TTreeView::Create(*handler, 460, 10, 150, 10, nullptr);
  for (int i = 0; i < 100; ++i) tree->root.Add("n" + std::to_string(i));
  tree->Refresh();
  const int table_row = GuiMaxHeight() + 2;  // as the tree's

  struct Case {
    const char* name;
    int x, y;  // where the finger touches
    int dy, step;
    std::function<int()> top;
    int expected;
  } cases[] = {
      {"list: a finger moved up 5 rows shows 5 rows further", 20, 80, -5 * row, 3,
       [&] { return list->GetTopRow(); }, 5},
      {"list: a part of a row carries over, and down goes back", 20, 20, 2 * row + row / 2, 7,
       [&] { return list->GetTopRow(); }, 3},
      {"text area: lines follow the finger", 160, 80, -4 * row, 4,
       [&] { return area->GetTopLine(); }, 4},
      {"table: rows follow the finger", 310, 90, -6 * table_row, 5, [&] { return table->view.top; },
       6},
      {"tree: rows follow the finger", 470, 80, -7 * table_row, 50, [&] { return tree->view.top; },
       7},
      {"a drag that starts outside the list leaves it", 20, 300, -5 * row, 3,
       [&] { return list->GetTopRow(); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run(Drag(c.x, c.y, c.dy, c.step));
    EXPECT_EQ(c.top(), c.expected);
  }
}

TEST_F(TouchScrollTest, ATapOnAListRowSelectsItAndADragDoesNot) {
  auto list = TTextList::Create(*handler, 10, 10, 100, 10, nullptr);
  list->SetOptions({"a", "b", "c", "d"});
  const int row = GuiMaxHeight();
  InputScript tap;
  tap.Touch(InputEvent::TOUCH_DOWN, 20, 10 + 2 * row + 2)
      .Next(3)
      .Touch(InputEvent::TOUCH_UP, 21, 10 + 2 * row + 3)
      .Next(2);
  Run(std::move(tap));
  EXPECT_EQ(list->selected, 2);
  Run(Drag(20, 10 + row + 2, 3 * row, 10));
  EXPECT_EQ(list->selected, 2) << "a drag selects nothing";
}

}  // namespace
}  // namespace bevel::test
