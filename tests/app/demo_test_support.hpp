// Runs the demonstration (or the gallery) in-process on the fixture's headless screen, driven by
// the scripts of tests/e2e, and keeps the frames that their screenshot lines ask for.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/demo.hpp"
#include "platform/png.hpp"
#include "platform/script_file.hpp"
#include "tests/dialogs/dialog_test_support.hpp"
#include "tests/support/headless_fixture.hpp"

namespace bevel::test {

inline std::string E2eScript(const std::string& name) {
  return std::string(BEVEL_E2E_DIR) + "/" + name + ".script";
}

// The colour a pixel of colour `rgb` takes when drawn at alpha 0.3 over black, as the handler
// draws disabled widgets.
inline uint32_t Faded(uint32_t rgb) {
  Canvas canvas(1, 1);
  canvas.SetBlend(ALPHABLEND);
  canvas.SetAlpha(0.3f);
  canvas.SetColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  canvas.DrawRect(0, 0, 1, 1);
  return canvas.Pixel(0, 0) & 0xFFFFFF;
}

// The last frame of the script that holds an event.
inline int LastEventFrame(const InputScript& script) {
  for (int frame = script.Frames() - 1; frame >= 0; --frame)
    if (!script.EventsAt(frame).empty()) return frame;
  return -1;
}

// A program of the shell (the demonstration or the gallery) on the headless screen.
template <class Program>
class ScriptedProgramTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    StartAgain();
  }
  void TearDown() override {
    if (HasFailure()) SaveShots();
    SetFrameHook(nullptr);
    app.reset();
    HeadlessTest::TearDown();
  }

  // A fresh program on the same screen.
  void StartAgain() {
    app = std::make_unique<Program>();
    app->Build();
    shots.clear();
  }

  // Runs tests/e2e/<name>.script on the program until the program or the script ends.
  // A script that ends while a dialog waits throws ScriptExhausted.
  demo::LoopEnd RunScriptFile(const std::string& name) {
    Script script;
    std::string error;
    if (!LoadScript(E2eScript(name), script, error)) {
      ADD_FAILURE() << error;
      return demo::LoopEnd::SCRIPT_END;
    }
    return Run(std::move(script));
  }

  demo::LoopEnd Run(Script script) {
    last_event_frame = LastEventFrame(script.input);
    auto wanted = std::make_shared<std::multimap<int, std::string>>();
    for (const ScriptShot& shot : script.shots) wanted->emplace(shot.frame, shot.path);
    SetFrameHook([this, wanted](int frame, const Canvas& canvas) {
      auto [first, last] = wanted->equal_range(frame);
      for (auto it = first; it != last; ++it) {
        shots.insert_or_assign(it->second, canvas);
        OnShot(it->second);
      }
    });
    SetInputScript(std::move(script.input), 1);
    const demo::LoopEnd end = demo::RunFrameLoop(*app, true);
    for (const ScriptError& check : *script.failed_checks)
      ADD_FAILURE() << "script line " << check.line << ": " << check.message;
    return end;
  }

  // Called as the screenshot `name` is taken, to note more of the program's state.
  virtual void OnShot(const std::string&) {}

  const Canvas& Shot(const std::string& name) {
    static const Canvas none(0, 0);
    auto it = shots.find(name);
    if (it == shots.end()) {
      ADD_FAILURE() << "no screenshot " << name;
      return none;
    }
    return it->second;
  }

  // Writes the screenshots of a failed test under the build tree, for looking at.
  void SaveShots() const {
    std::filesystem::create_directories("test-output/e2e");
    for (const auto& [name, canvas] : shots)
      WritePng("test-output/e2e/" + name, canvas.Pixels(), canvas.Width(), canvas.Height(),
               canvas.Width());
  }

  std::unique_ptr<Program> app;
  std::map<std::string, Canvas> shots;
  int last_event_frame = -1;
};

using DemoTest = ScriptedProgramTest<demo::Demo>;

}  // namespace bevel::test
