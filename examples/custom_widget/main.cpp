// custom_widget: a window with a shade swatch (shade_swatch.hpp) and a label that follows it.
// Escape quits. `custom_widget --headless` drags the marker by a script and prints the shade.
#include <bevel/bevel.hpp>
#include <bevel/demo_font.hpp>
#include <cstdio>
#include <string>
#include <string_view>

#include "shade_swatch.hpp"

using namespace bevel;

int main(int argc, char** argv) {
  const bool headless = argc > 1 && std::string_view(argv[1]) == "--headless";
  // At rest the window waits for input instead of drawing 60 frames a second;
  // `--no-idle-wait` keeps drawing them.
  SetIdleWait(!(argc > 1 && std::string_view(argv[1]) == "--no-idle-wait"));
  SetWindowTitle("custom_widget — a shade swatch");
  SelectBackend(headless ? BACKEND_HEADLESS : BACKEND_WINDOW, 0);
  if (!OpenScreen(800, 600, 0, 60, 0)) {
    std::fprintf(stderr, "custom_widget: %s\n", ScreenError().c_str());
    return 1;
  }
  auto font = DemoFontBytes();
  EmbedFile("font.bmf", font.data(), font.size());
  // LoadFontFile never throws: a missing, damaged or cut-short font is reported by name.
  std::string font_error;
  gui_font = LoadFontFile("incbin::font.bmf", 0, font_error);
  if (!gui_font) {
    std::fprintf(stderr, "custom_widget: %s\n", font_error.c_str());
    CloseScreen();
    return 1;
  }
  SetBlend(ALPHABLEND);

  // Focus follows clicks, as on a desktop: a click elsewhere takes it from a text field.
  SetClickFocusDefault(1);
  auto gui = TGUIHandler::Create();
  TLabel::Create(*gui, 100, 80, "Click or drag across the swatch");
  auto shade = TLabel::Create(*gui, 100, 180, "Shade: 255");
  TShadeSwatch::Create(*gui, 100, 100, 256, 64, {255, 160, 40}, [&](TWidget& w) {
    shade->text = "Shade: " + std::to_string(static_cast<TShadeSwatch&>(w).Shade());
  });

  if (headless) {
    InputScript script;
    script.Move(164, 130).Press();  // frame 0: pressed 64 pixels in, the marker jumps there
    script.Next().Move(214, 140);   // frame 1: held, 50 pixels to the right
    script.Next().Move(264, 300);   // frame 2: 50 more, below the swatch
    script.Next().Release();
    script.Next().Key(KEY_ESCAPE);
    SetInputScript(script);
  }
  while (KeyHits(KEY_ESCAPE) == 0 && !CloseRequested()) {
    Cls();
    gui->EventLoop();
    PresentFrame(-1);
  }
  std::printf("%s\n", shade->text.c_str());
  CloseScreen();
  return 0;
}
