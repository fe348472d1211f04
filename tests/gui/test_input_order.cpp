// Input that arrives within one frame is applied in the order it happened, whatever mix of
// keys, typed text and clicks it is.
#include "gui/edit_view.hpp"
#include "platform/input_order.hpp"
#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

constexpr int kX = 100, kY = 100;

class InputOrderTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    SetInputInOrder(true);
  }
  void TearDown() override {
    FollowBackendInputOrder();
    WidgetTest::TearDown();
  }
  // Runs frames until the script and every event it kept back have been taken, and a few more
  // so that the last typed characters are read.
  void RunAll(InputScript script) {
    SetInputScript(std::move(script), 8);
    for (int frames = 0; !ScriptFinished(); ++frames) {
      ASSERT_LT(frames, 200) << "the events never all arrived";
      Frame();
    }
    for (int i = 0; i < 6; ++i) Frame();
  }
};

// One frame of input each: a desktop program applies it in this order.
TEST_F(InputOrderTest, EventsOfOneFrameEditAFieldInOrder) {
  const auto type = [](const char* t) { return [t](InputScript& s) { s.Type(t); }; };
  const auto key = [](int code, int mods = 0) {
    return [code, mods](InputScript& s) { s.Key(code, mods); };
  };
  using Step = std::function<void(InputScript&)>;
  struct Case {
    const char* name;
    std::vector<Step> steps;
    const char* expected;
  } cases[] = {
      {"left then backspace",
       {type("ab"), key(KEY_LEFT), type("X"), key(KEY_BACKSPACE), type("cd")},
       "acdb"},
      {"home", {type("abc"), key(KEY_HOME), type("X")}, "Xabc"},
      {"a repeated key", {type("ab"), key(KEY_LEFT), key(KEY_LEFT), type("Z")}, "Zab"},
      {"select all", {type("hello"), key('A', MOD_CTRL), type("Y")}, "Y"},
      {"shift selects",
       {type("one"), key(KEY_LEFT, MOD_SHIFT), key(KEY_LEFT, MOD_SHIFT), type("T")},
       "oT"},
      {"paste",
       {[](InputScript& s) { s.Clipboard("12"); }, type("a"), key('V', MOD_CTRL), type("b")},
       "a12b"},
      {"escape clears", {type("abc"), key(KEY_ESCAPE), type("d")}, "d"},
      {"delete", {type("xyz"), key(KEY_HOME), key(KEY_DELETE), type("w")}, "wyz"},
      {"a click",
       {type("abc"), [](InputScript& s) { s.Click(kX + 1, kY + 2); }, type("Q")},
       "Qabc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    handler = TGUIHandler::Create();
    auto field = TText::Create(*handler, kX, kY, "", 20, TText::EDITING, nullptr);
    handler->SetFocus(field);
    InputScript s;
    for (const Step& step : c.steps) step(s);
    RunAll(std::move(s));
    EXPECT_EQ(field->text, c.expected);
  }
}

TEST_F(InputOrderTest, EventsOfOneFrameEditATextAreaInOrder) {
  auto area = TTextArea::Create(*handler, kX, kY, 200, 80, "", 0, nullptr);
  handler->SetFocus(area);
  InputScript s;
  s.Type("ab").Key(KEY_ENTER).Type("c").Key(KEY_UP).Type("X");
  RunAll(std::move(s));
  EXPECT_EQ(area->text, "aXb\nc");
}

// Tab moves the focus only after the text typed before it has reached the first field.
TEST_F(InputOrderTest, TabAfterTypingLeavesTheTextInTheFirstField) {
  handler->SetNavigation(1);
  auto first = TText::Create(*handler, kX, kY, "", 20, TText::EDITING, nullptr);
  auto second = TText::Create(*handler, kX, kY + 30, "", 20, TText::EDITING, nullptr);
  handler->SetFocus(first);
  RunAll(std::move(InputScript().Type("one").Key(KEY_TAB).Type("two")));
  EXPECT_EQ(first->text, "one");
  EXPECT_EQ(second->text, "two");
}

}  // namespace
}  // namespace bevel::test
