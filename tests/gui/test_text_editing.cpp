// Text entry fields with EDITING: caret, selection, clipboard, undo and sideways scrolling,
// driven by input scripts.
#include "gui/edit_view.hpp"
#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

constexpr int kX = 100, kY = 100;  // where the fields stand

class TextEditingTest : public WidgetTest {
 protected:
  // A focused EDITING field holding `initial`, with the caret at its end.
  std::shared_ptr<TText> Field(const std::string& initial, int maxlen = 20, int mode = 0,
                               TCallback callback = nullptr) {
    field = TText::Create(*handler, kX, kY, initial, maxlen, mode | TText::EDITING,
                          std::move(callback));
    handler->SetFocus(field);
    return field;
  }

  // Runs `script` and six more frames, so that its last keys and typed characters are read.
  void Play(InputScript& script) { Run(std::move(script.Next(6))); }

  // The screen x of the boundary before byte `at` of the field's text, with no sideways scroll.
  int XOf(size_t at) const { return kX + 1 + SpanWidth(field->text, 0, at); }

  std::shared_ptr<TText> field;
};

TEST_F(TextEditingTest, CaretKeysDeleteAndInsertWhereTheCaretIs) {
  Field("hello world");
  InputScript s;
  s.Key(KEY_HOME).Next().Type("X").Next().Key(KEY_RIGHT, MOD_CTRL).Next().Key(KEY_DELETE);
  s.Next().Type("-").Next().Key(KEY_END).Next().Key(KEY_LEFT).Next().Key(KEY_BACKSPACE);
  s.Next().Key(KEY_LEFT, MOD_CTRL).Next().Type("big ");
  Play(s);
  EXPECT_EQ(field->text, "Xhello-big word");
}

TEST_F(TextEditingTest, ShiftSelectsAndTypingReplacesTheSelection) {
  Field("one two three");
  InputScript s;
  s.Key(KEY_LEFT, MOD_SHIFT | MOD_CTRL).Next().Key(KEY_LEFT, MOD_SHIFT).Next().Type("4");
  s.Next().Key(KEY_HOME).Next().Key(KEY_RIGHT, MOD_SHIFT).Next().Type("1");
  Play(s);
  EXPECT_EQ(field->text, "1ne two4");
}

TEST_F(TextEditingTest, CopyCutAndPasteGoThroughTheClipboard) {
  Field("copy me", 40);
  InputScript s;
  s.Key('A', MOD_CTRL).Next().Key('C', MOD_CTRL).Next().Key(KEY_END).Next().Key('V', MOD_CTRL);
  s.Next().Key(KEY_HOME).Next().Key(KEY_RIGHT, MOD_SHIFT | MOD_CTRL).Next().Key('X', MOD_CTRL);
  Play(s);
  EXPECT_EQ(field->text, " mecopy me");
  EXPECT_EQ(ClipboardText(), "copy");

  InputScript paste;
  paste.Clipboard("from elsewhere").Key('V', MOD_CTRL).Next().Key('C', MOD_CTRL);
  Play(paste);
  EXPECT_EQ(field->text, "from elsewhere mecopy me");
  EXPECT_EQ(ClipboardText(), "from elsewhere") << "copy without a selection copies nothing";
  InputScript plain;
  plain.Key('V').Next().Key('A').Next().Key('Z');  // letters without Ctrl are no commands
  Play(plain);
  EXPECT_EQ(field->text, "from elsewhere mecopy me");
}

TEST_F(TextEditingTest, UndoTakesBackTypedRunsAndRedoRestoresThem) {
  Field("");
  InputScript s;
  s.Type("abc").Next(4).Key(KEY_LEFT).Next().Type("de").Next(3).Key(KEY_BACKSPACE).Next(2);
  Play(s);
  ASSERT_EQ(field->text, "abdc");
  struct Step {
    int key, mods;
    const char* text;
  };
  for (Step step : {Step{'Z', MOD_CTRL, "abdec"}, Step{'Z', MOD_CTRL, "abc"},
                    Step{'Z', MOD_CTRL, ""}, Step{'Z', MOD_CTRL, ""}, Step{'Y', MOD_CTRL, "abc"},
                    Step{'Z', MOD_CTRL | MOD_SHIFT, "abdec"}}) {
    InputScript one;
    one.Key(step.key, step.mods);
    Play(one);
    EXPECT_EQ(field->text, step.text);
  }
}

// A paste keeps what typing the same characters one by one keeps, whatever the mode.
TEST_F(TextEditingTest, PastesKeepWhatTypingWouldKeep) {
  struct Case {
    int mode, maxlen;
    const char* initial;
    const char* pasted;
  };
  const int N = TText::NUMERIC;
  const Case cases[] = {
      {N, 20, "", "-1-.5.x\n2"},
      {N | TText::INTEGER | TText::POSITIVE, 20, "7", "-1.5e3"},
      {TText::FILENAME, 20, "", "My file/2.txt\r\n"},
      {0, 5, "ab", "cdefgh"},
      {0, 20, "", "tab\there\nline\x01\x7F end\xC3\xA9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pasted);
    handler = TGUIHandler::Create();
    Field(c.initial, c.maxlen, c.mode);
    InputScript typed;
    const std::string text = c.pasted;
    for (char ch : text) {
      if (ch == '\n' || ch == '\r') continue;  // a typed line break is Enter
      typed.Type(std::string(1, ch)).Next();
    }
    Play(typed);
    const std::string by_typing = field->text;

    handler = TGUIHandler::Create();
    Field(c.initial, c.maxlen, c.mode);
    InputScript pasted;
    pasted.Clipboard(c.pasted).Key('V', MOD_CTRL);
    Play(pasted);
    EXPECT_EQ(field->text, by_typing);
  }
}

TEST_F(TextEditingTest, NumericFieldsKeepTheirFormWhereverTheCaretIs) {
  Field("12.5", 20, TText::NUMERIC);
  InputScript s;
  s.Key(KEY_HOME).Next().Type("-").Next().Type("3").Next().Key(KEY_END).Next().Type(".").Next();
  s.Type("-").Next().Key(KEY_HOME).Next().Key(KEY_RIGHT).Next().Type("9").Next();
  s.Key(KEY_HOME).Next().Type("5").Next();  // nothing before the sign
  Play(s);
  EXPECT_EQ(field->text, "-9312.5");
}

TEST_F(TextEditingTest, ClicksPlaceTheCaretAtTheNearestBoundary) {
  Field("wide text");
  const int w = XOf(1) - XOf(0);  // the first glyph's width
  InputScript s;
  s.Click(XOf(0) + w / 2 + 1, kY + 2).Next().Type("|").Next(40);  // no double click
  s.Click(XOf(0) + w / 2 - 1, kY + 2).Next().Type("<").Next(2);
  s.Click(kX + field->w - 2, kY + 2).Next().Type(">");
  Play(s);
  EXPECT_EQ(field->text, "<w|ide text>");
}

TEST_F(TextEditingTest, DraggingAndDoubleClickingSelect) {
  Field("alpha beta gamma");
  InputScript s;
  // Press in "beta" before its b, drag to after "gamm", type over it.
  s.Move(XOf(6), kY + 2).Press().Next().Move(XOf(14), kY + 3).Next().Release().Next();
  s.Type("G").Next(2);
  // Double click in "alpha": two clicks three frames apart.
  s.Click(XOf(2), kY + 2).Next(3).Click(XOf(2) + 1, kY + 2).Next().Type("A");
  Play(s);
  EXPECT_EQ(field->text, "A Gma");
}

TEST_F(TextEditingTest, ClicksFarApartInTimeAreTwoSingleClicks) {
  Field("alpha beta");
  InputScript s;
  s.Click(XOf(2), kY + 2).Next(40).Click(XOf(2), kY + 2).Next().Type("x");
  Play(s);
  EXPECT_EQ(field->text, "alxpha beta");
}

TEST_F(TextEditingTest, EnterReportsAndEscapeClearsUndoably) {
  CallLog log;
  Field("keep", 20, 0, log.Callback());
  InputScript s;
  s.Key(KEY_ESCAPE).Next().Key('Z', MOD_CTRL).Next().Key(KEY_ENTER);
  Play(s);
  EXPECT_EQ(field->text, "keep");
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(handler->GetFocus(), nullptr);
}

TEST_F(TextEditingTest, AProgramChangeOfTheTextPutsTheCaretAtItsEnd) {
  Field("old");
  InputScript s;
  s.Key(KEY_HOME).Next();
  Play(s);
  field->text = "brand new";
  InputScript more;
  more.Type("!").Next().Key('Z', MOD_CTRL);
  Play(more);
  EXPECT_EQ(field->text, "brand new") << "typed at the end, then undone; nothing older";
}

TEST_F(TextEditingTest, LongTextScrollsSoTheCaretStaysInTheBox) {
  const std::string text = "0123456789abcdefghijklmnopqrstuvwxyz";
  Field(text, 5);  // a box for 5 characters holding 36
  Frame();
  const int caret_x = kX + field->w - 2;  // the caret at the end, at the box's right edge
  EXPECT_EQ(Rgb(caret_x, kY + 4), 0xFFFFFFu);
  EXPECT_EQ(Rgb(kX + field->w, kY + 4), 0u) << "nothing drawn past the box";
  EXPECT_EQ(Rgb(kX - 1, kY + 4), 0u);
  InputScript s;
  s.Key(KEY_HOME);
  Play(s);
  // Home shows the start again; the glyph right of the caret's column is the first one's.
  const int w = GuiTextWidth("0") - 1;
  const std::vector<bool> drawn = WhiteMask(kX + 2, kY + 1, w, GuiMaxHeight());
  EXPECT_EQ(drawn, TextMask("0", kX + 1, kY + 1, kX + 2, kY + 1, w, GuiMaxHeight()));
}

TEST_F(TextEditingTest, TheSelectionIsHighlightedAndTheCaretDrawn) {
  Field("mmmm");
  InputScript s;
  s.Key(KEY_HOME).Next().Key(KEY_RIGHT, MOD_SHIFT).Next().Key(KEY_RIGHT, MOD_SHIFT);
  Play(s);
  const uint32_t highlight = Rgb(kSelectionRed, kSelectionGreen, kSelectionBlue);
  int highlighted = 0, grey = 0;
  for (int px = XOf(0); px < XOf(4); ++px) {
    for (int py = kY + 1; py < kY + 1 + GuiMaxHeight(); ++py) {
      highlighted += Rgb(px, py) == highlight;
      grey += Rgb(px, py) == Rgb(128, 128, 128);
    }
  }
  EXPECT_GT(highlighted, 0);
  EXPECT_GT(grey, 0) << "the unselected half stays on the field's grey";
  for (int px = XOf(0); px < XOf(2); ++px)
    for (int py = kY + 1; py < kY + 1 + GuiMaxHeight(); ++py)
      EXPECT_TRUE(Rgb(px, py) == highlight || Rgb(px, py) == 0xFFFFFFu) << px << "," << py;
  // Unfocused: no caret, no highlight.
  handler->SetFocus(nullptr);
  Frame();
  for (int px = kX; px < kX + field->w; ++px) EXPECT_NE(Rgb(px, kY + 4), highlight);
}

TEST_F(TextEditingTest, WithoutEditingArrowsAndModifiersAreLeftAlone) {
  auto plain = TText::Create(*handler, kX, kY, "abc", 10, TText::NORMAL, nullptr);
  handler->SetFocus(plain);
  InputScript s;
  s.Key(KEY_LEFT).Key('V', MOD_CTRL).Clipboard("zz").Next().Type("d");
  Play(s);
  EXPECT_EQ(plain->text, "abcd");
  EXPECT_EQ(plain->consumes, TWidget::HAS_CLICK | TWidget::HAS_KEY);
  EXPECT_EQ(KeyHits(KEY_LEFT), 1) << "not read by the field";
}

}  // namespace
}  // namespace bevel::test
