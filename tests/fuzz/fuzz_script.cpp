// The input-script parser on arbitrary text.
//
// Malformed text must give an error with the number of a line of the text and a short message
// of printable characters. Text that parses must give events within their documented ranges,
// and must survive a round trip: replaying its events into the session recorder and parsing
// what the recorder wrote gives the same input, frame by frame (the pointer where each frame
// reads it, and the other events in order).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/script_file.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace {

using bevel::InputScript;
using bevel::Script;

[[noreturn]] void Fail(const std::string& what) { bevel::fuzz::Fail("fuzz_script", what); }

using bevel::fuzz::CountLines;

void CheckError(std::string_view text, const bevel::ScriptError& error) {
  if (error.line < 1 || error.line > CountLines(text)) Fail("error on a line the text lacks");
  if (error.message.empty() || error.message.size() > 256) Fail("empty or overlong message");
  for (char c : error.message)
    if (c < 32 || c > 126) Fail("unprintable byte in the message: " + error.message);
}

void CheckRanges(const Script& script) {
  const InputScript& in = script.input;
  if (in.Frames() < 1 || in.Frames() > bevel::kMaxScriptFrames) Fail("frame count");
  for (int f = 0; f < in.Frames(); ++f) {
    for (const InputScript::Event& e : in.EventsAt(f)) {
      switch (e.kind) {
        case InputScript::Event::MOVE:
        case InputScript::Event::TOUCH_DOWN:
        case InputScript::Event::TOUCH_MOVE:
        case InputScript::Event::TOUCH_UP:
          if (e.a < -32768 || e.a > 32767 || e.b < -32768 || e.b > 32767) Fail("move range");
          break;
        case InputScript::Event::PRESS:
        case InputScript::Event::RELEASE:
          if (e.a < 1 || e.a > 3) Fail("mouse button out of range");
          if (e.b & ~(bevel::MOD_SHIFT | bevel::MOD_CTRL | bevel::MOD_ALT)) Fail("modifier bits");
          break;
        case InputScript::Event::KEY:
          if (e.a < 1 || e.a > 255) Fail("key code out of range");
          break;
        case InputScript::Event::TYPE:
          if (e.text.empty() || e.text.find('\n') != std::string::npos) Fail("typed text");
          break;
        case InputScript::Event::WHEEL:
          if (e.a < -1000 || e.a > 1000) Fail("wheel steps out of range");
          break;
        case InputScript::Event::CLIPBOARD:
          break;
        case InputScript::Event::CLOSE:
          break;
        case InputScript::Event::RESIZE:
          if (e.a < 1 || e.b < 1 || e.a > 32767 || e.b > 32767) Fail("resize out of range");
          break;
        case InputScript::Event::PAD:
          if (e.a < 0 || e.a >= bevel::kPadButtons) Fail("pad button out of range");
          break;
        case InputScript::Event::FRAME:
          if (!e.check) Fail("a frame mark without its check");
          break;
      }
    }
  }
  int last = 1;
  for (const bevel::ScriptShot& shot : script.shots) {
    if (shot.frame < last || shot.frame > in.Frames()) Fail("screenshot frame out of order");
    if (shot.path.empty() || shot.path.find_first_of(" \t") != std::string::npos)
      Fail("screenshot path empty or with a blank");
    last = shot.frame;
  }
}

// What the program sees of one frame: where the pointer is when the frame reads its input, and
// the other events in order (typed text as the recorder keeps it, without line breaks).
struct FrameInput {
  int x = 0, y = 0;
  std::vector<std::pair<int, std::string>> events;  // kind and code or text
  bool operator==(const FrameInput&) const = default;
};

// Only the frames that change something: their events, or the pointer. A modifier key alone,
// no wheel steps and a clipboard text the clipboard holds already change nothing; checks are no
// input, and a recording holds none.
std::map<int, FrameInput> Meaning(const InputScript& in) {
  std::map<int, FrameInput> meaning;
  FrameInput now;
  std::string clipboard;
  for (int f = 0; f < in.Frames(); ++f) {
    const int x0 = now.x, y0 = now.y;
    now.events.clear();
    for (const InputScript::Event& e : in.EventsAt(f)) {
      if (e.check) continue;
      if (e.kind == InputScript::Event::MOVE) {
        now.x = e.a;
        now.y = e.b;
      } else if (e.kind == InputScript::Event::TOUCH_DOWN ||
                 e.kind == InputScript::Event::TOUCH_MOVE ||
                 e.kind == InputScript::Event::TOUCH_UP) {
        now.x = e.a;
        now.y = e.b;
        now.events.emplace_back(e.kind, std::to_string(e.a) + "," + std::to_string(e.b));
      } else if (e.kind == InputScript::Event::TYPE) {
        std::string text;
        for (char c : e.text)
          if (c != '\n' && c != '\r') text += c;
        if (!text.empty()) now.events.emplace_back(e.kind, text);
      } else if (e.kind == InputScript::Event::KEY) {
        if (e.a < 16 || e.a > 18)
          now.events.emplace_back(e.kind, std::to_string(e.a) + "+" + std::to_string(e.b));
      } else if (e.kind == InputScript::Event::PRESS || e.kind == InputScript::Event::RELEASE) {
        now.events.emplace_back(e.kind, std::to_string(e.a) + "+" + std::to_string(e.b));
      } else if (e.kind == InputScript::Event::WHEEL) {
        if (e.a != 0) now.events.emplace_back(e.kind, std::to_string(e.a));
      } else if (e.kind == InputScript::Event::CLIPBOARD) {
        if (e.text != clipboard) now.events.emplace_back(e.kind, e.text);
        clipboard = e.text;
      } else {
        now.events.emplace_back(e.kind, std::to_string(e.a));
      }
    }
    if (!now.events.empty() || now.x != x0 || now.y != y0) meaning[f] = now;
  }
  return meaning;
}

// The script's events as a session delivers them, each frame's followed by its presentation.
std::string Record(const InputScript& in) {
  bevel::ScriptRecorder recorder;
  for (int f = 0; f < in.Frames(); ++f) {
    for (const InputScript::Event& e : in.EventsAt(f)) {
      if (e.check) continue;
      bevel::InputEvent seen = e;
      // The program reading text offered on the clipboard is what a recorder sees of it.
      if (seen.kind == bevel::InputEvent::CLIPBOARD) seen.a = bevel::CLIPBOARD_READ;
      recorder.Observe(seen);
    }
    recorder.Observe({bevel::InputEvent::FRAME, 0, 0, {}});
  }
  return recorder.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Script script;
  bevel::ScriptError error;
  if (!bevel::ParseScript(text, script, error)) {
    CheckError(text, error);
    return 0;
  }
  CheckRanges(script);

  const std::string recorded = Record(script.input);
  Script replayed;
  if (!bevel::ParseScript(recorded, replayed, error))
    Fail("the recording does not parse: line " + std::to_string(error.line) + ": " + error.message);
  if (Meaning(script.input) != Meaning(replayed.input)) Fail("the recording differs");
  return 0;
}
