// The on-screen keyboard: typing into the focused field through the typed-character path,
// Shift, pages, Backspace and Enter, the focus kept with navigation on, and the arrows.
#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

// 400 by 160: a span is 20 pixels, a row 40 high. Row 0 of the letters: q at x 0..39.
constexpr int kX = 0, kY = 200, kW = 400, kH = 160;

class KeyboardTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    field = TText::Create(*handler, 10, 10, "", 20, TText::NORMAL, entered.Callback());
    keyboard = TKeyboard::Create(*handler, kX, kY, kW, kH, typed.Callback());
    handler->SetFocus(field);
  }
  // The centre of key `key` of `row` on the current page.
  static std::pair<int, int> KeyCentre(const TKeyboard& kb, int row, int key) {
    const auto& keys = TKeyboard::Rows(kb.page)[row];
    int span = 0;
    for (const auto& k : keys) span += k.span;
    int units = (20 - span) / 2;
    for (int i = 0; i < key; ++i) units += keys[i].span;
    return {kX + units * 20 + keys[key].span * 10, kY + row * 40 + 20};
  }
  InputScript& Tap(InputScript& script, int row, int key) {
    auto [px, py] = KeyCentre(*keyboard, row, key);
    return script.Click(px, py).Next();
  }

  std::shared_ptr<TText> field;
  std::shared_ptr<TKeyboard> keyboard;
  CallLog entered, typed;
};

TEST_F(KeyboardTest, KeysTypeIntoTheFocusedFieldWithShiftAndBackspace) {
  for (int navigation : {0, 1}) {
    field->text.clear();
    handler->SetNavigation(navigation);
    handler->SetFocus(field);
    InputScript script;
    Tap(script, 2, 0);  // Shift
    Tap(script, 1, 2);  // D
    Tap(script, 0, 2);  // e
    Tap(script, 0, 2);  // e
    Tap(script, 2, 8);  // Back
    Tap(script, 3, 2);  // space
    Tap(script, 2, 7);  // m
    Run(std::move(script));
    EXPECT_EQ(field->text, "De m") << navigation;
    EXPECT_EQ(handler->GetFocus(), field) << "the keyboard does not keep the focus";
  }
  EXPECT_EQ(typed.calls, 12) << "once for every key that typed";
  EXPECT_EQ(keyboard->last_typed, 'm');
}

TEST_F(KeyboardTest, PagesAndTheFieldsFilter) {
  field->mode = TText::NUMERIC | TText::INTEGER;
  InputScript script;
  Tap(script, 0, 0);  // q: refused by the integer field
  Tap(script, 3, 0);  // 123
  script.Check([&] { EXPECT_EQ(keyboard->page, TKeyboard::DIGITS); });
  Tap(script, 1, 0);  // -
  Tap(script, 0, 3);  // 4
  Tap(script, 0, 1);  // 2
  Tap(script, 3, 1);  // #+=
  Tap(script, 0, 8);  // + : refused
  Tap(script, 3, 0);  // ABC
  Tap(script, 3, 3);  // Enter
  Run(std::move(script));
  EXPECT_EQ(field->text, "-42");
  EXPECT_EQ(keyboard->page, TKeyboard::LETTERS);
  EXPECT_EQ(entered.calls, 1) << "Enter reports the field";
}

TEST_F(KeyboardTest, ArrowsAndEnterTypeIntoTheFieldFocusedBefore) {
  handler->SetNavigation(1);
  InputScript script;
  script.Next().Key(KEY_TAB).Next();  // the keyboard takes the focus
  script.Key(KEY_RIGHT).Next().Key(KEY_RIGHT).Next().Key(KEY_ENTER).Next();  // e
  script.Key(KEY_DOWN).Next().Key(KEY_SPACE).Next();                         // the key below e: d
  script.Key(KEY_LEFT).Next().Key(KEY_LEFT).Next().Key(KEY_UP).Next();       // a, then w above it
  script.Key(KEY_UP).Next().Key(KEY_ENTER).Next();                           // the top row stays
  Run(std::move(script));
  EXPECT_EQ(handler->GetFocus(), keyboard);
  EXPECT_EQ(field->text, "edw");
}

TEST_F(KeyboardTest, FieldsSetOutOfRangeAreKeptOnThePage) {
  handler->SetNavigation(1);
  handler->SetFocus(keyboard);
  keyboard->page = 7;  // counts as the symbols page
  keyboard->cursor_row = 2;
  keyboard->cursor_key = 40;
  Run(std::move(InputScript().Key(KEY_ENTER).Next()));
  EXPECT_EQ(keyboard->cursor_key, 7);
  EXPECT_EQ(field->text, "") << "Back on an empty field";
  EXPECT_EQ(keyboard->last_typed, 8);
}

TEST_F(KeyboardTest, NoFocusTypesNothing) {
  handler->SetFocus(nullptr);
  InputScript script;
  Tap(script, 0, 0);
  Run(std::move(script));
  EXPECT_EQ(field->text, "");
  script = InputScript();
  Tap(script, 3, 2).Click(kX + 1, kY + 45).Next();  // off every key: row 1 is centred
  Run(std::move(script));
  EXPECT_EQ(typed.calls, 2);
}

}  // namespace
}  // namespace bevel::test
