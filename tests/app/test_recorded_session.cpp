// A session fed to the input state as the window backend feeds it, recorded, then replayed
// headless from the recording: the editing widgets end as the session left them.
#include <gtest/gtest.h>

#include <string>

#include "gui/edit_view.hpp"
#include "gui/widgets.hpp"
#include "platform/screen_internal.hpp"
#include "platform/script_file.hpp"
#include "tests/support/headless_fixture.hpp"

namespace bevel::test {
namespace {

constexpr int kX = 100, kY = 100;  // the field's place
const std::string kText = "hello world";

class RecordedSessionTest : public HeadlessTest {
 protected:
  // A fresh handler with one EDITING field.
  void Build() {
    handler = TGUIHandler::Create();
    field = TText::Create(*handler, kX, kY, kText, 20, TText::EDITING, nullptr);
  }
  void Frame() {
    Cls();
    handler->EventLoop();
    PresentFrame(-1);
  }
  // The screen x of the boundary before byte `at` of the text.
  static int XOf(size_t at) { return kX + 1 + SpanWidth(kText, 0, at); }

  // A click at boundary `at`, its press and release in two frames, as a person clicks.
  void SessionClick(size_t at) {
    InputState& input = ScreenInput();
    input.MoveTo(XOf(at), kY + 4);
    input.Press(MOUSE_LEFT);
    Frame();
    input.Release(MOUSE_LEFT);
    Frame();
  }
  // Shift goes down or up, as the window system tells it: the key, then the modifier state.
  void SessionShift(bool down) {
    InputState& input = ScreenInput();
    input.SetKeyHeld(KEY_SHIFT, down);
    if (down) input.Key(KEY_SHIFT, MOD_SHIFT);
    input.SetModifiers(down ? MOD_SHIFT : 0);
    Frame();
  }

  // Replays `recording` on a fresh field; "caret C anchor A" of the field at the end.
  std::string Replay(const std::string& recording) {
    Build();
    Script script;
    ScriptError error;
    EXPECT_TRUE(ParseScript(recording, script, error)) << error.message;
    SetInputScript(std::move(script.input));
    while (!ScriptFinished()) Frame();
    return Selection();
  }

  std::string Selection() const {
    const TEditModel* editor = field->Editor();
    if (!editor) return "no editor";
    return "caret " + std::to_string(editor->Caret()) + " anchor " +
           std::to_string(editor->Anchor());
  }

  TGUIHandlerPtr handler;
  std::shared_ptr<TText> field;
};

// Shift is held across frames, so only the modifiers travelling with the press can tell the
// replay that the second click was a Shift+click.
TEST_F(RecordedSessionTest, AShiftClickReplaysAsAShiftClick) {
  ScriptRecorder recorder;
  SetInputObserver([&recorder](const InputEvent& e) { recorder.Observe(e); });
  Build();
  Frame();
  SessionClick(2);
  for (int i = 0; i < 3; ++i) Frame();
  SessionShift(true);
  Frame();
  SessionClick(8);
  SessionShift(false);
  SetInputObserver(nullptr);
  ASSERT_EQ(Selection(), "caret 8 anchor 2");
  ASSERT_EQ(field->Editor()->SelectedText(), "llo wo");

  const std::string recording = recorder.Text();
  EXPECT_NE(recording.find("\nshift+press left\n"), std::string::npos) << recording;
  EXPECT_NE(recording.find("\nshift+release left\n"), std::string::npos) << recording;
  EXPECT_EQ(Replay(recording), "caret 8 anchor 2") << recording;
  EXPECT_EQ(field->text, kText);

  // Without its modifiers the same click only moves the caret.
  std::string plain = recording;
  for (size_t at = plain.find("shift+"); at != std::string::npos; at = plain.find("shift+"))
    plain.erase(at, 6);
  EXPECT_EQ(Replay(plain), "caret 8 anchor 8") << plain;
}

}  // namespace
}  // namespace bevel::test
