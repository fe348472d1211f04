// script_option: a program of one's own that takes --script FILE, as bevel-demo does. Without
// arguments it opens a window with a small form; `script_option --script FILE` runs without a
// window, feeding the form the input that FILE describes (the README's script lines), saves the
// frames that its screenshot lines ask for, and exits with
//   0 when the script ran to its end,
//   1 when an expect-clipboard line did not hold or a screenshot could not be saved,
//   2 when the script is malformed ("FILE:LINE: what is wrong") or ends while a dialog waits.
// fill_form.script, beside this file, fills the form and saves it.
#include <bevel/bevel.hpp>
#include <bevel/demo_font.hpp>
#include <cstdio>
#include <string>
#include <vector>

using namespace bevel;

namespace {

// Saves the presented frames that the script's screenshot lines name; false when one fails.
class Screenshots {
 public:
  explicit Screenshots(std::vector<ScriptShot> shots) : shots_(std::move(shots)) {}
  void Frame(int frame, const Canvas& canvas) {
    for (const ScriptShot& shot : shots_) {
      if (shot.frame != frame) continue;
      std::string error;
      if (!WritePng(shot.path, canvas.Pixels(), canvas.Width(), canvas.Height(), canvas.Width(),
                    &error)) {
        std::fprintf(stderr, "script_option: line %d: %s\n", shot.line, error.c_str());
        ok_ = false;
      }
    }
  }
  bool Ok() const { return ok_; }

 private:
  std::vector<ScriptShot> shots_;
  bool ok_ = true;
};

}  // namespace

int main(int argc, char** argv) {
  std::string script_path;
  if (argc == 3 && std::string(argv[1]) == "--script") {
    script_path = argv[2];
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: script_option [--script FILE]\n");
    return 2;
  }
  // Read the script before anything opens, so that a malformed one costs no window.
  Script script;
  std::string error;
  if (!script_path.empty() && !LoadScript(script_path, script, error)) {
    std::fprintf(stderr, "script_option: %s\n", error.c_str());
    return 2;
  }

  const bool headless = !script_path.empty();
  SetWindowTitle("script_option — a form that takes --script");
  SelectBackend(headless ? BACKEND_HEADLESS : BACKEND_WINDOW, 0);
  if (!OpenScreen(400, 200, 0, 60, 0)) {
    std::fprintf(stderr, "script_option: %s\n", ScreenError().c_str());
    return 1;
  }
  auto font = DemoFontBytes();
  EmbedFile("font.bmf", font.data(), font.size());
  // LoadFontFile never throws: a missing, damaged or cut-short font is reported by name.
  std::string font_error;
  gui_font = LoadFontFile("incbin::font.bmf", 0, font_error);
  if (!gui_font) {
    std::fprintf(stderr, "script_option: %s\n", font_error.c_str());
    CloseScreen();
    return 1;
  }
  SetBlend(ALPHABLEND);

  // Focus follows clicks, as on a desktop: a click elsewhere takes it from a text field.
  SetClickFocusDefault(1);
  auto gui = TGUIHandler::Create();
  TLabel::Create(*gui, 20, 32, "Name");
  auto name = TText::Create(*gui, 80, 30, "", 20, TText::EDITING, nullptr);
  auto sound = TCheckbox::Create(*gui, 80, 60, "Sound", nullptr);
  TButton::Create(*gui, 80, 100, 100, 30, "Save", [&](TWidget&) {
    std::printf("Saved: %s, sound %s\n", name->text.c_str(), sound->checked ? "on" : "off");
    gui->SetFocus(nullptr);
  });

  Screenshots screenshots(script.shots);
  if (headless) {
    SetInputScript(std::move(script.input));
    SetFrameHook([&](int frame, const Canvas& canvas) { screenshots.Frame(frame, canvas); });
  }
  int code = 0;
  try {
    // Headless, the run ends with the script; in a window, with Escape when no field has the
    // focus, or the close button.
    while (headless ? !ScriptFinished() : !CloseRequested()) {
      if (KeyHits(KEY_ESCAPE) && !gui->GetFocus()) break;
      Cls();
      gui->EventLoop();
      PresentFrame(headless ? 0 : -1);
    }
  } catch (const ScriptExhausted&) {
    // A dialog's own frame loop ran past the end of the script.
    std::fprintf(stderr, "script_option: %s: the script ended while a dialog waited\n",
                 script_path.c_str());
    code = 2;
  }
  for (const ScriptError& check : *script.failed_checks) {
    std::fprintf(stderr, "script_option: %s:%d: %s\n", script_path.c_str(), check.line,
                 check.message.c_str());
    code = code ? code : 1;
  }
  if (!screenshots.Ok()) code = code ? code : 1;
  SetFrameHook(nullptr);
  CloseScreen();
  return code;
}
