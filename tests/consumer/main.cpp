// Uses bevel as any program would, on the headless screen: loads the demonstration font,
// clicks a button through an input script, and exits with 0 when the click arrived and the
// button was drawn.
#include <bevel/bevel.hpp>
#include <bevel/demo_font.hpp>
#include <cstdio>

using namespace bevel;

int main() {
  std::printf("bevel %s\n", BEVEL_VERSION_STRING);
  SelectBackend(BACKEND_HEADLESS, 0);
  if (!OpenScreen(320, 200, 0, 60, 0)) {
    std::fprintf(stderr, "consumer: %s\n", ScreenError().c_str());
    return 1;
  }
  auto font = DemoFontBytes();
  EmbedFile("font.bmf", font.data(), font.size());
  gui_font = TBitmapFont::Load("incbin::font.bmf", 0);
  if (!gui_font) {
    std::fprintf(stderr, "consumer: the demonstration font did not load\n");
    return 1;
  }

  auto gui = TGUIHandler::Create();
  int clicks = 0;
  TButton::Create(*gui, 10, 10, 100, 30, "Click me", [&](TWidget&) { ++clicks; });
  SetInputScript(InputScript().Click(60, 25).Next());
  while (!ScriptFinished()) {
    Cls();
    gui->EventLoop();
    PresentFrame(0);
  }

  const uint32_t face = ScreenCanvas().Pixel(15, 15) & 0xFFFFFF;  // inside the bevel
  std::printf("clicks %d, button face %06X\n", clicks, face);
  return clicks == 1 && face == 0xC8C8C8 ? 0 : 1;
}
