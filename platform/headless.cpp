/*
 * Runs the frame loop without a window, feeding it scripted input. InputScript collects events in
 * one list per frame, and SetInputScript stores the script in a record shared by the whole process
 * and applies frame 0. Present then counts the frame, calls the hook and, unless the hook set a
 * new script, checks whether the script has run out and applies the next frame's events to
 * ScreenInput(). Closing the backend resets the record.
 */
#include "platform/headless.hpp"

#include <limits>
#include <span>

#include "platform/screen_internal.hpp"

namespace bevel {
namespace {

struct HeadlessRun {
  InputScript script;
  bool scripted = false;  // without a script, frames are presented without limit
  int spare_frames = 0;
  int presented = 0;
  int deferred = 0;     // frames presented with events still kept for later frames
  int scripts_set = 0;  // counts SetInputScript calls, so Present sees one made by its hook
  std::function<void(int, const Canvas&)> hook;
};

HeadlessRun& Run() {
  static HeadlessRun run;
  return run;
}

// Events go through InputState::Push, which may hold some back for a later frame, but a check is
// called here directly, so it can run while earlier events of its frame are still waiting.
void ApplyFrame(int frame) {
  const HeadlessRun& run = Run();
  if (!run.scripted || frame >= run.script.Frames()) return;
  InputState& input = ScreenInput();
  for (const InputScript::Event& e : run.script.EventsAt(frame)) {
    if (e.check)
      e.check();
    else
      input.Push(e);
  }
}

class HeadlessBackend : public Backend {
 public:
  bool Open(int, int, int, int, int, std::string&) override {
    // The script and the hook stay as they are; just the counts restart.
    Run().presented = 0;
    Run().deferred = 0;
    return true;
  }
  void Close() override { Run() = HeadlessRun{}; }
  void Pump(InputState&) override {}
  void Present(const Canvas& canvas, std::span<const TRect>, int, InputState& input) override {
    HeadlessRun& run = Run();
    ++run.presented;
    // Copied before the hook runs, because run refers to the shared record that SetInputScript
    // changes.
    const int scripts_set = run.scripts_set;
    if (run.hook) run.hook(run.presented, canvas);
    // A script set by the hook has had its first frame applied already.
    if (run.scripts_set != scripts_set) return;
    // Frames that take events kept back to keep their order lengthen the script.
    if (run.scripted && input.Pending() > 0) ++run.deferred;
    // With 2 script frames, 1 spare and nothing deferred, presents 1 to 3 pass and the 4th throws.
    if (run.scripted && run.presented > run.script.Frames() + run.spare_frames + run.deferred)
      throw ScriptExhausted(run.presented);
    // Frame 0 was applied when the script was set, so the count after this present is the index of
    // the frame to apply.
    ApplyFrame(run.presented);
  }
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

ScriptExhausted::ScriptExhausted(int frames)
    : std::runtime_error("the frame loop ran past the end of its input script (frame " +
                         std::to_string(frames) + ")"),
      frames(frames) {}

InputScript& InputScript::Add(Event e) {
  if (static_cast<int>(frames_.size()) <= cursor_) frames_.resize(cursor_ + 1);
  frames_[cursor_].push_back(std::move(e));
  return *this;
}

InputScript& InputScript::Push(InputEvent e) { return Add({std::move(e)}); }
InputScript& InputScript::Move(int x, int y) { return Push(InputEvent::Move(x, y)); }
InputScript& InputScript::Press(int button, int modifiers) {
  return Push(InputEvent::Press(button, modifiers));
}
InputScript& InputScript::Release(int button, int modifiers) {
  return Push(InputEvent::Release(button, modifiers));
}
InputScript& InputScript::Click(int x, int y, int button, int modifiers) {
  return Move(x, y).Press(button, modifiers).Release(button, modifiers);
}
InputScript& InputScript::Key(int code, int modifiers) {
  return Push(InputEvent::Key(code, modifiers));
}
InputScript& InputScript::Pad(int button) { return Push(InputEvent::Pad(button)); }
InputScript& InputScript::Type(const std::string& utf8) { return Push(InputEvent::Type(utf8)); }
InputScript& InputScript::Wheel(int steps) { return Push(InputEvent::Wheel(steps)); }
InputScript& InputScript::Clipboard(std::string utf8) {
  return Push(InputEvent::ClipboardOffer(std::move(utf8)));
}
InputScript& InputScript::Close() { return Push(InputEvent::Close()); }
InputScript& InputScript::Resize(int w, int h) { return Push(InputEvent::Resize(w, h)); }
InputScript& InputScript::Touch(InputEvent::Kind phase, int x, int y) {
  return Push(InputEvent::Touch(phase, x, y));
}
InputScript& InputScript::Check(std::function<void()> check) {
  return Add({InputEvent{InputEvent::FRAME, 0, 0, {}}, std::move(check)});
}

// A count of zero or less leaves the cursor in place. Growing the list here makes empty trailing
// frames count too: Next(3) on an empty script gives Frames() == 4.
InputScript& InputScript::Next(int frames) {
  cursor_ += frames > 0 ? frames : 0;
  if (static_cast<int>(frames_.size()) <= cursor_) frames_.resize(cursor_ + 1);
  return *this;
}

const std::vector<InputScript::Event>& InputScript::EventsAt(int frame) const {
  // Static, so the returned reference stays valid for a frame outside the script.
  static const std::vector<Event> none;
  return frame >= 0 && frame < Frames() ? frames_[frame] : none;
}

void SetInputScript(InputScript script, int spare_frames) {
  HeadlessRun& run = Run();
  run.script = std::move(script);
  run.scripted = true;
  run.spare_frames = spare_frames;
  run.presented = 0;
  run.deferred = 0;
  ++run.scripts_set;
  ApplyFrame(0);
}

void SetFrameHook(std::function<void(int, const Canvas&)> hook) { Run().hook = std::move(hook); }
int PresentedFrames() { return Run().presented; }
bool ScriptFinished() {
  // Without a script there is nothing to wait for, so the answer is true.
  return !Run().scripted ||
         (Run().presented >= Run().script.Frames() && ScreenInput().Pending() == 0);
}

}  // namespace bevel
