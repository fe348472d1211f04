// hello: a window with one button that opens a message box. Escape quits.
// `hello --headless` runs without a window: a short script clicks the button, then "Yes".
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
  SetWindowTitle("hello — a button and a yes/no box");
  SelectBackend(headless ? BACKEND_HEADLESS : BACKEND_WINDOW, 0);
  if (!OpenScreen(800, 600, 0, 60, 0)) {
    std::fprintf(stderr, "hello: %s\n", ScreenError().c_str());
    return 1;
  }
  auto font = DemoFontBytes();
  EmbedFile("font.bmf", font.data(), font.size());
  // LoadFontFile never throws: a missing, damaged or cut-short font is reported by name.
  std::string font_error;
  gui_font = LoadFontFile("incbin::font.bmf", 0, font_error);
  if (!gui_font) {
    std::fprintf(stderr, "hello: %s\n", font_error.c_str());
    CloseScreen();
    return 1;
  }
  SetBlend(ALPHABLEND);

  // Focus follows clicks, as on a desktop: a click elsewhere takes it from a text field.
  SetClickFocusDefault(1);
  auto gui = TGUIHandler::Create();
  TButton::Create(*gui, 350, 285, 100, 30, "Say hello", [](TWidget&) {
    const int yes = YesNoBox("Hello from bevel!|Do you like it?", nullptr);
    std::printf("You answered %s.\n", yes ? "Yes" : "No");
  });

  if (headless) {
    InputScript script;
    script.Click(400, 300);         // frame 0: the button
    script.Next().Click(350, 312);  // frame 1: "Yes" in the box, at (305, 304), 90 by 16
    script.Next().Key(KEY_ESCAPE);  // frame 2: quit
    SetInputScript(script);
  }
  while (KeyHits(KEY_ESCAPE) == 0 && !CloseRequested()) {
    Cls();
    gui->EventLoop();
    PresentFrame(-1);
  }
  CloseScreen();
  return 0;
}
