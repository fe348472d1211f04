// The multi-line text area: wrapping, its bar and the wheel, vertical keys, logs.
#include <random>

#include "gui/edit_view.hpp"
#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

// Tests the multi-line text area from wrapping up to scripted editing. Area builds one whose lines
// hold a known number of m's, so line breaks can be predicted, and Play feeds it a script of keys,
// clicks and wheel steps. Offsets count bytes of the text, while line numbers count visual lines
// after wrapping. The caret and the first visible line are separate state: keys may move both, the
// wheel and the bar only the view.
constexpr int kX = 20, kY = 30;

class TextAreaTest : public WidgetTest {
 protected:
  // An area 8 rows high whose lines hold `chars` m's.
  std::shared_ptr<TTextArea> Area(const std::string& text, int mode = 0, int chars = 10,
                                  TCallback callback = nullptr) {
    // Create takes the bar's width out of w, so it is added here to leave the text its full
    // `chars` m's. The 3 pixels are the box's own share.
    const int w = chars * GuiTextWidth("m") + 3 + TTextArea::kBarWidth;
    area = TTextArea::Create(*handler, kX, kY, w, 8 * GuiMaxHeight() + 2, text, mode,
                             std::move(callback));
    return area;
  }
  void Focus() { handler->SetFocus(area); }
  // The six extra frames let the last queued keys and characters be read before the test looks.
  // The script is moved from, so each Play needs a new one.
  void Play(InputScript& script) { Run(std::move(script.Next(6))); }

  // The visual lines as text, joined by |.
  std::string Lines() const {
    std::string out;
    for (int i = 0; i < area->LineCount(); ++i) {
      const size_t start = area->LineStart(i);
      // A line runs to the start of the next one, so the blank or line break that ends it stays
      // with it; the last line runs to the end of the text.
      const size_t end = i + 1 < area->LineCount() ? area->LineStart(i + 1) : area->text.size();
      out += (i ? "|" : "") + area->text.substr(start, end - start);
    }
    return out;
  }
  // Line starts as a fresh area wraps the same text.
  std::vector<size_t> FreshStarts() const {
    // area->w no longer includes the bar, so its width is added back; otherwise the fresh area
    // would be narrower and wrap differently.
    auto fresh = TTextArea::Create(*handler, 0, 0, area->w + TTextArea::kBarWidth, area->h,
                                   area->text, 0, nullptr);
    std::vector<size_t> starts;
    for (int i = 0; i < fresh->LineCount(); ++i) starts.push_back(fresh->LineStart(i));
    return starts;
  }
  std::vector<size_t> Starts() const {
    std::vector<size_t> starts;
    for (int i = 0; i < area->LineCount(); ++i) starts.push_back(area->LineStart(i));
    return starts;
  }

  std::shared_ptr<TTextArea> area;
};

TEST_F(TextAreaTest, CreateLeavesRoomForItsBar) {
  Area("");
  EXPECT_EQ(area->w, 10 * GuiTextWidth("m") + 3);
  ASSERT_TRUE(area->bar);
  EXPECT_EQ(area->bar->x, kX + area->w);
  EXPECT_EQ(area->bar->w, TTextArea::kBarWidth);
  EXPECT_EQ(area->bar->h, area->h);
  EXPECT_EQ(handler->m_widgets.back(), area->bar) << "the bar draws over the area's edge";
  EXPECT_EQ(area->Rows(), 8);
}

TEST_F(TextAreaTest, WrapsAtBlanksBreaksLongWordsAndKeepsLineBreaks) {
  Area("mmmm mmmm mmmm\nmmmmmmmmmmmmmmm\n\nend\n");
  // The third word does not fit beside the first two and moves down whole, while the 15 m's have
  // no blank and break after 10. The final line break opens an empty last line.
  EXPECT_EQ(Lines(), "mmmm mmmm |mmmm\n|mmmmmmmmmm|mmmmm\n|\n|end\n|");
  area->SetText("");
  EXPECT_EQ(Lines(), "");
  EXPECT_EQ(area->LineCount(), 1);
}

TEST_F(TextAreaTest, EditsRewrapOnlyWhatTheyTouchAndMatchAFreshWrap) {
  Area("one two three four five six seven\neight nine\nten eleven twelve thirteen");
  Focus();
  // A fixed seed repeats the same edits, so a failing step can be reached again.
  std::mt19937 random(7);
  // A blank, a word long enough to wrap, a line break and a two-byte character each change the
  // wrapping in another way.
  const char* pieces[] = {"x", " ", "mmmmmmm", "\n", "word word ", "\xC3\xA9"};
  for (int step = 0; step < 300; ++step) {
    TEditModel& editor = area->Editor();
    const size_t size = area->text.size();
    // The + 1 lets an end fall after the last byte, and the two ends may come in either order.
    editor.Select(random() % (size + 1), random() % (size + 1));
    switch (random() % 4) {
      case 0:
        editor.Paste(pieces[random() % 6]);
        break;
      case 1:
        editor.Backspace();
        break;
      case 2:
        editor.Undo();
        break;
      default:
        editor.Redo();
    }
    // Compared after every step, so the first edit that leaves a stale line start stops the test.
    ASSERT_EQ(Starts(), FreshStarts()) << "step " << step << ": " << area->text;
  }
}

TEST_F(TextAreaTest, EnterBreaksTheLineAndUpDownMoveByVisualLine) {
  Area("mmmm mmmm mmmm");  // "mmmm mmmm |mmmm"
  Focus();
  struct Step {
    int key, mods;
    size_t caret;
  };
  // Each step starts from the caret the one before it left. The second line starts at 10, so End
  // there gives 14 and Up keeps column 4. End on the first line gives 9, before the blank, because
  // offset 10 already belongs to the next line.
  for (Step step : {Step{KEY_UP, 0, 4}, Step{KEY_DOWN, 0, 14}, Step{KEY_DOWN, 0, 14},
                    Step{KEY_HOME, 0, 10}, Step{KEY_END, 0, 14}, Step{KEY_UP, 0, 4},
                    Step{KEY_END, 0, 9}, Step{KEY_HOME, MOD_CTRL, 0},
                    Step{KEY_END, MOD_CTRL, 14}}) {
    InputScript s;
    s.Key(step.key, step.mods);
    Play(s);
    EXPECT_EQ(area->Editor().Caret(), step.caret) << step.key;
  }
  InputScript s;
  // Enter at offset 0 pushes the text down and leaves the caret at the start of the second line;
  // Down then goes to the wrapped "mmmm", where the "!" is typed.
  s.Key(KEY_HOME, MOD_CTRL).Next().Key(KEY_ENTER).Next(2).Key(KEY_DOWN).Next().Type("!");
  Play(s);
  EXPECT_EQ(area->text, "\nmmmm mmmm !mmmm");
}

TEST_F(TextAreaTest, TheWheelScrollsThreeLinesAStepAndTheBarFollows) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + "\n";
  Area(text);
  EXPECT_EQ(area->LineCount(), 41);
  InputScript s;
  s.Move(kX + 5, kY + 5).Next().Wheel(2).Next(2);
  Play(s);
  EXPECT_EQ(area->GetTopLine(), 6);
  const int thumb = area->bar->bc;
  EXPECT_GT(thumb, area->bar->y);
  EXPECT_NEAR(area->bar->GetValue(), 6, 1);
  InputScript up;
  up.Move(area->bar->x + 2, area->bar->y + area->bar->h - 2).Next().Wheel(-1).Next(2);
  Play(up);
  EXPECT_EQ(area->GetTopLine(), 3) << "the wheel works over the bar too";
  InputScript far;
  far.Wheel(100).Next(2);
  Play(far);
  // 100 steps ask for 300 lines, but the top stops at 33, where the last 8 of the 41 lines fill
  // the area.
  EXPECT_EQ(area->GetTopLine(), 41 - 8) << "no further than the last page";
  InputScript away;
  away.Move(kX - 10, kY).Next().Wheel(-5).Next(2);
  Play(away);
  EXPECT_EQ(area->GetTopLine(), 41 - 8) << "the wheel elsewhere is not the area's";
}

TEST_F(TextAreaTest, DraggingTheBarMovesTheViewNotTheCaret) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "row\n";
  Area(text);
  Focus();
  const size_t caret = area->Editor().Caret();
  InputScript s;
  s.Click(area->bar->x + 5, area->bar->y + area->bar->h / 2).Next(2);
  Play(s);
  // The middle of the bar stands for a top line near 46, half of 101 - 8; the wide limits leave
  // room for the thumb's size and rounding.
  EXPECT_GT(area->GetTopLine(), 30);
  EXPECT_LT(area->GetTopLine(), 70);
  EXPECT_EQ(area->Editor().Caret(), caret);
}

TEST_F(TextAreaTest, PageKeysMoveTheCaretAndTheViewByAPage) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += std::to_string(i % 10) + "\n";
  Area(text);
  Focus();
  InputScript s;
  s.Key(KEY_HOME, MOD_CTRL).Next().Key(KEY_PAGE_DOWN).Next().Key(KEY_PAGE_DOWN).Next().Type("x");
  Play(s);
  EXPECT_EQ(area->GetTopLine(), 16);
  EXPECT_EQ(area->text.substr(32, 3), "x6\n") << "line 16";
  InputScript up;
  up.Key(KEY_PAGE_UP, MOD_SHIFT).Next();
  Play(up);
  EXPECT_EQ(area->GetTopLine(), 8);
  // The caret after the x goes up 8 lines to just after the digit 8, so the selection opens with
  // that line's break.
  EXPECT_EQ(area->Editor().SelectedText(), "\n9\n0\n1\n2\n3\n4\n5\nx")
      << "from line 8 at the x's width to after the x";
}

TEST_F(TextAreaTest, ClicksDragsAndTheClipboardAsInFields) {
  Area("first line\nsecond line");
  InputScript s;
  const int lh = GuiMaxHeight();
  s.Move(kX + 1, kY + 1 + lh + 2).Press().Next().Move(kX + 1 + GuiTextWidth("second"), kY + 2 + lh);
  s.Next().Release().Next().Key('C', MOD_CTRL).Next().Key(KEY_HOME, MOD_CTRL).Next();
  // The first paste puts the dragged "second" at the start. The second one shows what is kept of
  // foreign text: the line break stays as a single \n, the \r and the tab go.
  s.Key('V', MOD_CTRL).Next().Clipboard("a\r\nb\tc").Key('V', MOD_CTRL).Next();
  Play(s);
  EXPECT_EQ(area->text, "seconda\nbcfirst line\nsecond line");
  EXPECT_EQ(handler->GetFocus(), area);
}

TEST_F(TextAreaTest, TheCallbackHearsEachChange) {
  CallLog log;
  Area("", 0, 10, log.Callback());
  Focus();
  InputScript s;
  // Left puts the caret between a and b, so Backspace removes the a and Ctrl+Z brings it back.
  s.Type("ab").Next(2).Key(KEY_LEFT).Next().Key(KEY_BACKSPACE).Next().Key('Z', MOD_CTRL);
  Play(s);
  EXPECT_EQ(area->text, "ab");
  EXPECT_EQ(log.calls, 4) << "a, b, the Backspace and the undo; not the caret move";
  area->SetText("set");
  area->Append(" more");
  Frame();
  EXPECT_EQ(log.calls, 4) << "the program's own changes are not reported";
}

TEST_F(TextAreaTest, AReadOnlyLogFollowsItsEndOnlyWhenShowingIt) {
  Area("", TTextArea::READONLY);
  for (int i = 0; i < 20; ++i) area->Append("entry " + std::to_string(i) + "\n");
  // Twenty entries make 21 lines, counting the empty one after the last break, so the last page
  // starts at 13.
  EXPECT_EQ(area->GetTopLine(), 21 - 8) << "the view was at the end: it stays there";
  area->SetTopLine(2);
  area->Append("more\n");
  EXPECT_EQ(area->GetTopLine(), 2) << "a reader looking back is left where he is";
  Focus();
  InputScript s;
  s.Type("typed").Key(KEY_DELETE).Key('A', MOD_CTRL).Next().Key('C', MOD_CTRL).Next();
  s.Key('X', MOD_CTRL).Next().Key('V', MOD_CTRL).Next().Key(KEY_ENTER).Next();
  Play(s);
  // Typing, Delete, cut, paste and Enter all had their chance by now; the first entry is still
  // whole.
  EXPECT_EQ(area->text.substr(0, 8), "entry 0\n");
  EXPECT_EQ(ClipboardText(), area->text) << "copied, not cut";
}

TEST_F(TextAreaTest, ThePartOutsideTheBoxIsNotDrawn) {
  std::string text;
  // Every string wraps into two lines, 10 and 5 m's, so there is far more text than the 8 rows can
  // show.
  for (int i = 0; i < 30; ++i) text += "mmmmmmmmmmmmmmm\n";
  Area(text);
  Frame();
  // The scan also covers the bar's first columns, which are as high as the area and so must leave
  // the same rows black.
  for (int px = kX - 3; px < kX + area->w + 3; ++px) {
    EXPECT_EQ(Rgb(px, kY + area->h), 0u) << px;
    EXPECT_EQ(Rgb(px, kY - 1), 0u) << px;
  }
  EXPECT_TRUE(ShowsTextAt("mmmmmmmmmm", kX + 1, kY + 1));
}

}  // namespace
}  // namespace bevel::test
