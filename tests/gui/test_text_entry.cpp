// Text entry field: modes, editing keys, focus, look and SetFloat.
#include <cmath>
#include <limits>

#include "tests/gui/widget_test.hpp"
#include "tests/support/extra_glyphs.hpp"

namespace bevel::test {
namespace {

// Drives a text entry field with scripted mouse and key input and checks its text, focus,
// callbacks and pixels. TypeInto goes the user's way, with a click and then typed characters,
// while PressKeys hands over the focus directly and so also reaches a field that a click would not
// focus. Both work on the fixture's handler, which holds the focus, so tests that loop over cases
// with TypeInto replace the handler before each case. A frame has to be drawn before pixels are
// checked.
class TextEntryTest : public WidgetTest {
 protected:
  // Clicks a new field at (100, 100) to focus it, then types `typed`, one character a frame.
  std::shared_ptr<TText> TypeInto(int mode, int maxlen, const std::string& typed,
                                  const std::string& initial = "") {
    auto field = TText::Create(*handler, 100, 100, initial, maxlen, mode, nullptr);
    // The frame count comes from bytes, not characters, so multi-byte text gets idle frames at the
    // end but not too few: x, П, an emoji and two backspaces are 9 bytes and 5 characters, and get
    // 10 frames.
    Run(std::move(
        InputScript().Click(102, 102).Next().Type(typed).Next(static_cast<int>(typed.size()) + 1)));
    return field;
  }

  // Gives the field the focus and presses the editing keys, one a frame.
  void PressKeys(TText& field, std::initializer_list<int> keys) {
    // Gives an empty pointer, not an exception, for a field that no shared pointer owns.
    handler->SetFocus(field.weak_from_this().lock());
    InputScript script;
    for (int key : keys) script.Key(key).Next();
    Run(std::move(script));
  }
};

TEST_F(TextEntryTest, CreateSizesFromTheWidestGlyphAndKeepsTheInitialText) {
  struct Case {
    int maxlen, w;
  };
  // The widths are 8 * (maxlen + 1) + 2: the widest glyph is 8, there is one cell more than
  // maxlen, and one pixel is left at each side. So 20 gives 170, 0 gives 10 and 1 gives 18.
  for (Case c : {Case{20, 170}, Case{0, 10}, Case{1, 18}}) {
    auto field =
        TText::Create(*handler, 5, 6, "far too long for it", c.maxlen, TText::NUMERIC, nullptr);
    EXPECT_EQ(field->w, c.w);
    EXPECT_EQ(field->h, 10);
    EXPECT_EQ(field->text, "far too long for it") << "neither cut nor filtered";
    EXPECT_EQ(field->consumes, TWidget::HAS_CLICK | TWidget::HAS_KEY);
  }
}

TEST_F(TextEntryTest, ModesFilterTypedCharacters) {
  struct Case {
    const char* name;
    int mode;
    const char* typed;
    const char* expected;
  };
  const int N = TText::NUMERIC, I = TText::INTEGER, P = TText::POSITIVE, F = TText::FILENAME;
  // The numeric rules depend on what is already there: in "-1-.5." the minus at the start and the
  // first point stay, the later ones are dropped, and "-1.5" is left. INTEGER and POSITIVE narrow
  // the set only together with NUMERIC, and NUMERIC wins over FILENAME.
  const Case cases[] = {
      {"normal", TText::NORMAL, "Hi, {you} ~!", "Hi, {you} ~!"},
      {"numeric", N, "-1-.5.", "-1.5"},
      {"numeric point first", N, ".5", ".5"},
      {"numeric refuses the rest", N, " +e1E2x,", "12"},
      {"positive", N | P, "-12.5-", "12.5"},
      {"integer", N | I, "-1.5", "-15"},
      {"positive integer", N | I | P, "-1.5", "15"},
      {"filename", F, "My file_2.txt", "My file_2.txt"},
      {"filename refuses", F, "a-b/c\\d:e", "abcde"},
      {"filename with numeric is numeric", F | N, "a1. _b2", "1.2"},
      {"integer alone is normal", I, "ab-.1", "ab-.1"},
      {"positive alone is normal", P, "-x.-", "-x.-"},
      {"tab is refused", TText::NORMAL, "a\tb", "ab"},
  };
  for (const Case& c : cases) {
    handler = TGUIHandler::Create();
    EXPECT_EQ(TypeInto(c.mode, 20, c.typed)->text, c.expected) << c.name;
  }
}

TEST_F(TextEntryTest, CharactersAbove126AreRefusedInEveryMode) {
  for (int mode : {TText::NORMAL, TText::FILENAME, TText::NUMERIC}) {
    handler = TGUIHandler::Create();
    // The literal is split before the 2 because a hex escape takes all the hex digits that follow:
    // \xAC2 would be read as one escape.
    EXPECT_EQ(TypeInto(mode, 20,
                       "1\xC3\xA9\x7F\xE2\x82\xAC"
                       "2")
                  ->text,
              "12")
        << mode;
  }
}

// With UNICODE, a code point above 126 is typed when the font has its glyph; the other modes
// keep their character sets, and maxlen counts characters.
TEST_F(TextEntryTest, UnicodeFieldsTakeWhatTheFontCanShow) {
  LoadDemoFontWithSampleExtras();  // has é ü ß П р Ω € and an emoji, not 中
  const int U = TText::UNICODE;
  // The maxlen case types four characters of two bytes each into a field of 3; three stay, which
  // is six bytes. A refused character does not end the input, as the z after the missing glyphs
  // shows.
  struct Case {
    const char* name;
    int mode, maxlen;
    const char* typed;
    const char* expected;
  } cases[] = {
      {"letters of three scripts", U, 20,
       "Gr\xC3\xBC\xC3\x9F"
       "e \xD0\x9F\xCE\xA9\xE2\x82\xAC",
       "Gr\xC3\xBC\xC3\x9F"
       "e \xD0\x9F\xCE\xA9\xE2\x82\xAC"},
      {"beyond the first plane", U, 20, "a\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80"},
      {"no glyph, no character", U, 20, "a\xE4\xB8\xAD\xC3\xA8z", "az"},
      {"controls stay out", U, 20, "a\x7F\xC2\x85\tz", "az"},
      {"maxlen counts characters", U, 3, "\xD0\x9F\xD1\x80\xC3\xA9\xC3\xBC",
       "\xD0\x9F\xD1\x80\xC3\xA9"},
      {"numeric keeps its set", U | TText::NUMERIC, 20, "1\xC3\xA9.5", "1.5"},
      {"filename keeps its set", U | TText::FILENAME, 20,
       "a\xC3\xA9"
       "b",
       "ab"},
      {"read-only takes nothing", U | TText::READONLY, 20, "\xC3\xA9", ""},
      {"without the bit, ASCII only", TText::NORMAL, 20, "a\xC3\xA9\xD0\x9F", "a"},
  };
  // An editing field keeps exactly the same characters.
  for (int editing : {0, TText::EDITING}) {
    for (const Case& c : cases) {
      handler = TGUIHandler::Create();
      EXPECT_EQ(TypeInto(c.mode | editing, c.maxlen, c.typed)->text, c.expected)
          << c.name << (editing ? " (editing)" : "");
    }
  }
}

TEST_F(TextEntryTest, BackspaceRemovesATypedUnicodeCharacterWhole) {
  LoadDemoFontWithSampleExtras();
  // Two backspaces take off the four-byte emoji and then the two-byte П; removing single bytes
  // would leave broken UTF-8 behind.
  EXPECT_EQ(TypeInto(TText::UNICODE, 20, "x\xD0\x9F\xF0\x9F\x98\x80\b\b")->text, "x");
}

TEST_F(TextEntryTest, UnicodeFieldDrawsItsCharacters) {
  LoadDemoFontWithSampleExtras();
  auto field = TypeInto(TText::UNICODE, 20, "\xCE\xA9\xD0\x9F");
  Frame();
  EXPECT_TRUE(ShowsTextAt("\xCE\xA9\xD0\x9F_", field->x + 1, field->y + 1));
}

// A field that takes other scripts is as wide as maxlen of its widest glyph, extra glyphs
// included, and keeps even text longer than that inside its box.
TEST_F(TextEntryTest, UnicodeFieldIsSizedAndClippedByTheWidestGlyphItCanHold) {
  LoadDemoFontWithSampleExtras();  // the emoji is 9 wide, every base glyph at most 8
  const std::string emoji = "\xF0\x9F\x98\x80";
  auto field = TypeInto(TText::UNICODE, 3, emoji + emoji + emoji);
  EXPECT_EQ(field->text, emoji + emoji + emoji);
  // Three characters and one spare cell at 9 pixels, plus 2, make 38. The NORMAL field below
  // cannot hold the emoji and stays at the base width of 8, which makes 34.
  EXPECT_EQ(field->w, 9 * 4 + 2);
  EXPECT_EQ(TText::Create(*handler, 5, 5, "", 3, TText::NORMAL, nullptr)->w, 8 * 4 + 2);
  Frame();
  EXPECT_TRUE(ShowsTextAt(emoji + emoji + emoji + "_", field->x + 1, field->y + 1));

  // Setting text directly goes past maxlen. Six emoji are 54 pixels, so without clipping they
  // would run into the 40 columns checked to the right of the 38-pixel box.
  field->text = emoji + emoji + emoji + emoji + emoji + emoji;
  Frame();
  for (int x = field->x + field->w; x < field->x + field->w + 40; ++x)
    for (int y = field->y; y < field->y + field->h; ++y) ASSERT_EQ(Rgb(x, y), 0u) << x << "," << y;
}

TEST_F(TextEntryTest, MaxlenLimitsTyping) {
  struct Case {
    int maxlen;
    const char* initial;
    const char* typed;
    const char* expected;
  };
  // A field at or over maxlen refuses characters but still takes a backspace: "toolong" with
  // maxlen 2 drops the x and then loses its g. In the last case the two é are 4 bytes but 2
  // characters, so x still fits and y does not.
  const Case cases[] = {
      {3, "", "abcd", "abc"},
      {3, "abc", "\bd", "abd"},
      {0, "", "abc", ""},
      {2, "toolong", "x\b", "toolon"},
      // A multi-byte character counts as one.
      {3, "\xC3\xA9\xC3\xA9", "xy", "\xC3\xA9\xC3\xA9x"},
  };
  for (const Case& c : cases) {
    handler = TGUIHandler::Create();
    EXPECT_EQ(TypeInto(TText::NORMAL, c.maxlen, c.typed, c.initial)->text, c.expected)
        << c.maxlen << " " << c.typed;
  }
}

TEST_F(TextEntryTest, BackspaceRemovesOneWholeCharacter) {
  struct Case {
    const char* before;
    const char* after;
  };
  // Backspace removes a lead byte together with its continuation bytes, but no more of them than
  // the lead calls for. In C3 A9 80 the lead takes one, so the trailing 80 is a stray and goes
  // alone; in E2 82 the lead still lacks a byte, and both go at once.
  const Case cases[] = {
      {"", ""},
      {"ab", "a"},
      {"a\xC3\xA9", "a"},            // two-byte sequence
      {"a\xE2\x82\xAC", "a"},        // three bytes
      {"a\xF0\x9F\x98\x80", "a"},    // four bytes
      {"a\x80", "a"},                // a stray continuation byte alone
      {"a\xC3", "a"},                // a sequence cut short
      {"\xC3\xA9\x80", "\xC3\xA9"},  // a stray byte after a whole sequence
      {"\xE2\x82", ""},              // a three-byte lead with one continuation
  };
  for (const Case& c : cases) {
    auto field = TText::Create(*handler, 100, 100, c.before, 10, TText::NORMAL, nullptr);
    PressKeys(*field, {KEY_BACKSPACE});
    EXPECT_EQ(field->text, c.after) << c.before;
  }
}

TEST_F(TextEntryTest, MinusIsAcceptedAgainOnceBackspaceEmptiedTheField) {
  // Had the second minus been refused after the backspace, the text would be empty here.
  EXPECT_EQ(TypeInto(TText::NUMERIC, 10, "-\b-")->text, "-");
}

TEST_F(TextEntryTest, EditingKeysWorkWithMaxlenZero) {
  CallLog log;
  auto field = TText::Create(*handler, 100, 100, "abc", 0, TText::NORMAL, log.Callback());
  // Each PressKeys call sets the focus anew. Maxlen 0 blocks typed characters only, and Enter
  // calls back even with the text empty.
  PressKeys(*field, {KEY_BACKSPACE});
  EXPECT_EQ(field->text, "ab");
  PressKeys(*field, {KEY_ESCAPE});
  EXPECT_EQ(field->text, "");
  PressKeys(*field, {KEY_ENTER});
  EXPECT_EQ(log.calls, 1);
}

TEST_F(TextEntryTest, EscapeEmptiesWithoutCallbackAndKeepsFocus) {
  CallLog log;
  auto field = TText::Create(*handler, 100, 100, "text", 10, TText::NORMAL, log.Callback());
  PressKeys(*field, {KEY_ESCAPE});
  EXPECT_EQ(field->text, "");
  EXPECT_EQ(log.calls, 0);
  EXPECT_EQ(handler->GetFocus(), field);
}

TEST_F(TextEntryTest, EnterCallsBackWhileFocusedThenDropsTheFocus) {
  int calls = 0;
  bool focused_in_callback = false;
  std::string seen;
  // The focus is read inside the callback because it is gone once Run returns: Enter calls back
  // first and clears the focus after that.
  auto field = TText::Create(*handler, 100, 100, "", 10, TText::NORMAL, [&](TWidget& w) {
    ++calls;
    seen = w.text;
    focused_in_callback = handler->GetFocus().get() == &w;
  });
  Run(std::move(InputScript().Click(102, 102).Next().Type("hi").Next(2).Key(KEY_ENTER).Next()));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, "hi");
  EXPECT_TRUE(focused_in_callback);
  EXPECT_EQ(handler->GetFocus(), nullptr);
  EXPECT_EQ(field->text, "hi");
}

TEST_F(TextEntryTest, EnterWithoutCallbackChangesNothing) {
  auto field = TText::Create(*handler, 100, 100, "hi", 10, TText::NORMAL, nullptr);
  PressKeys(*field, {KEY_ENTER});
  EXPECT_EQ(handler->GetFocus(), field);
  EXPECT_EQ(field->text, "hi");
}

TEST_F(TextEntryTest, ClickFocusesAndAnotherFieldTakesTheFocusButAButtonDoesNot) {
  auto first = TText::Create(*handler, 100, 100, "", 10, TText::NORMAL, nullptr);
  auto second = TText::Create(*handler, 100, 200, "", 10, TText::NORMAL, nullptr);
  TButton::Create(*handler, 300, 100, 50, 20, "B", nullptr);
  Run(std::move(InputScript().Click(105, 105)));
  EXPECT_EQ(handler->GetFocus(), first);
  Run(std::move(InputScript().Click(310, 105)));
  EXPECT_EQ(handler->GetFocus(), first);
  Run(std::move(InputScript().Click(105, 205)));
  EXPECT_EQ(handler->GetFocus(), second);
}

TEST_F(TextEntryTest, ReadOnlyFieldIgnoresClicksAndKeysAndNeverLooksFocused) {
  CallLog log;
  auto field = TText::Create(*handler, 100, 100, "fixed", 10, TText::READONLY, log.Callback());
  Run(std::move(InputScript().Click(105, 105)));
  EXPECT_EQ(handler->GetFocus(), nullptr);
  EXPECT_EQ(handler->Clicked(), field);
  // PressKeys uses SetFocus, which does give a read-only field the focus. The keys are therefore
  // ignored by the field itself, not missed for lack of focus, and Enter does not drop the focus
  // either.
  PressKeys(*field, {KEY_BACKSPACE, KEY_ESCAPE, KEY_ENTER});
  Run(std::move(InputScript().Type("y").Next()));
  EXPECT_EQ(field->text, "fixed");
  EXPECT_EQ(log.calls, 0);
  EXPECT_EQ(handler->GetFocus(), field) << "the program's focus stays";
  EXPECT_EQ(Rgb(150, 100), 0x404040u);
  EXPECT_TRUE(ShowsTextAt("fixed", 101, 101));
}

TEST_F(TextEntryTest, FocusedAndUnfocusedLook) {
  auto field = TText::Create(*handler, 100, 100, "abc", 20, TText::NORMAL, nullptr);
  Frame();
  // With maxlen 20 the box covers x 100 to 269 and y 100 to 109. The points are two opposite
  // corners and a place clear of the text.
  for (auto [x, y] : {std::pair{100, 100}, {269, 109}, {200, 105}})
    EXPECT_EQ(Rgb(x, y), 0x404040u) << x << "," << y;
  EXPECT_EQ(Rgb(270, 105), 0u);
  EXPECT_TRUE(ShowsTextAt("abc", 101, 101)) << "no cursor";

  handler->SetFocus(field);
  Frame();
  for (auto [x, y] : {std::pair{100, 100}, {269, 109}, {200, 105}})
    EXPECT_EQ(Rgb(x, y), 0x808080u) << x << "," << y;
  EXPECT_TRUE(ShowsTextAt("abc_", 101, 101));
}

TEST_F(TextEntryTest, TextWiderThanTheBoxIsNotClipped) {
  // With maxlen 1 the box is 18 pixels wide. A NORMAL field lets longer text run past it, where
  // the UNICODE field above is clipped.
  TText::Create(*handler, 100, 100, "wider than box", 1, TText::NORMAL, nullptr);
  Frame();
  EXPECT_TRUE(ShowsTextAt("wider than box", 101, 101));
}

TEST_F(TextEntryTest, SetFloatWritesSeventeenDigitsAndTrimsTheFraction) {
  struct Case {
    double value;
    const char* text;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Seventeen significant digits are enough to read back the same double, which is why 0.1 ends in
  // a 1. Only zeros after a decimal point may go: cutting them blindly from the end would turn 100
  // into 1 and 1e+100 into 1e+1.
  const Case cases[] = {
      {2.5, "2.5"},
      {100, "100"},
      {0, "0"},
      {-3.75, "-3.75"},
      {0.0001, "0.0001"},
      {1e16, "10000000000000000"},
      {0.1, "0.10000000000000001"},
      {1.0 / 3, "0.33333333333333331"},
      // Exponent forms: the mantissa is trimmed, the exponent kept whole.
      {1e20, "1e+20"},
      {0.00001, "1.0000000000000001e-05"},
      {1e100, "1e+100"},
      {-2.5e-300, "-2.5e-300"},
      {inf, "inf"},
      {-inf, "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatText(c.value), c.text) << c.value;
}

TEST_F(TextEntryTest, SetFloatIgnoresMaxlenModeCallbackAndFocus) {
  CallLog log;
  auto field =
      TText::Create(*handler, 100, 100, "x", 2, TText::NUMERIC | TText::INTEGER, log.Callback());
  field->SetFloat(-3.75);
  EXPECT_EQ(field->text, "-3.75");
  EXPECT_EQ(log.calls, 0);
  EXPECT_EQ(handler->GetFocus(), nullptr);
  // The field needs the focus here, or the 1 would be ignored for that reason and not for the
  // length.
  handler->SetFocus(field);
  Run(std::move(InputScript().Type("1").Next()));
  EXPECT_EQ(field->text, "-3.75") << "longer than maxlen: typing is refused";
  PressKeys(*field, {KEY_BACKSPACE});
  EXPECT_EQ(field->text, "-3.7");
}

}  // namespace
}  // namespace bevel::test
