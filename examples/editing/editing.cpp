// editing: a small form of editing fields and a text area, with a log of what was saved.
// Click a field and edit it as in any desktop program (docs/widgets.md lists the keys); Save
// adds a line to the log. Escape quits once no field has the focus (Save gives it up).
// `editing --headless` fills the form from a short script, saves it and prints the log.
#include <bevel/bevel.hpp>
#include <bevel/demo_font.hpp>
#include <cstdio>
#include <string>
#include <string_view>

using namespace bevel;

int main(int argc, char** argv) {
  const bool headless = argc > 1 && std::string_view(argv[1]) == "--headless";
  // At rest the window waits for input instead of drawing 60 frames a second;
  // `--no-idle-wait` keeps drawing them.
  SetIdleWait(!(argc > 1 && std::string_view(argv[1]) == "--no-idle-wait"));
  SetWindowTitle("editing — a form and its log");
  SelectBackend(headless ? BACKEND_HEADLESS : BACKEND_WINDOW, 0);
  if (!OpenScreen(800, 600, 0, 60, 0)) {
    std::fprintf(stderr, "editing: %s\n", ScreenError().c_str());
    return 1;
  }
  auto font = DemoFontBytes();
  EmbedFile("font.bmf", font.data(), font.size());
  // LoadFontFile never throws: a missing, damaged or cut-short font is reported by name.
  std::string font_error;
  gui_font = LoadFontFile("incbin::font.bmf", 0, font_error);
  if (!gui_font) {
    std::fprintf(stderr, "editing: %s\n", font_error.c_str());
    CloseScreen();
    return 1;
  }
  SetBlend(ALPHABLEND);

  // Focus follows clicks, as on a desktop: a click elsewhere takes it from a text field.
  SetClickFocusDefault(1);
  auto gui = TGUIHandler::Create();
  TPanel::Create(*gui, 40, 40, 720, 250);
  TLabel::Create(*gui, 60, 62, "Name");
  auto name = TText::Create(*gui, 140, 60, "", 30, TText::EDITING, nullptr);
  TLabel::Create(*gui, 60, 87, "Age");
  auto age =
      TText::Create(*gui, 140, 85, "", 3,
                    TText::NUMERIC | TText::INTEGER | TText::POSITIVE | TText::EDITING, nullptr);
  TLabel::Create(*gui, 60, 112, "Notes");
  auto notes = TTextArea::Create(*gui, 140, 110, 600, 130, "", TTextArea::NORMAL, nullptr);
  TLabel::Create(*gui, 40, 310, "Log");
  auto log = TTextArea::Create(*gui, 40, 325, 720, 240, "", TTextArea::READONLY, nullptr);
  TButton::Create(*gui, 640, 250, 100, 30, "Save", [&](TWidget&) {
    const std::string line = "Saved: " + name->text + ", " + age->text + ", " +
                             std::to_string(notes->LineCount()) + " lines of notes\n";
    log->Append(line);
    std::printf("%s", line.c_str());
    gui->SetFocus(nullptr);
  });

  if (headless) {
    InputScript script;
    script.Click(150, 62).Next().Type("Ada Lovelace").Next(14);
    script.Key(KEY_LEFT, MOD_CTRL | MOD_SHIFT).Next().Type("Byron").Next(7);  // replaces a word
    script.Click(150, 87).Next().Type("36x").Next(5);                         // the x is refused
    script.Click(150, 120).Next().Clipboard("First line\nSecond line").Key('V', MOD_CTRL);
    script.Next(2).Click(690, 265).Next().Key(KEY_ESCAPE);
    SetInputScript(script);
  }
  while (!CloseRequested()) {
    const bool quit = KeyHits(KEY_ESCAPE) != 0 && !gui->GetFocus();
    if (quit) break;
    Cls();
    gui->EventLoop();
    PresentFrame(-1);
  }
  CloseScreen();
  return 0;
}
