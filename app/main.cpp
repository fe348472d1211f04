// bevel-demo: start-up, the frame loop and shutdown.
#include <cstdio>

#include "app/demo.hpp"
#include "platform/screen.hpp"

using namespace bevel;

int main() {
  demo::EmbedFiles();
  SelectBackend(BACKEND_WINDOW, 2);
  if (!OpenScreen(800, 600, 32, 60, 0)) {
    std::fprintf(stderr, "bevel-demo: %s\n", ScreenError().c_str());
    return 1;
  }
  if (!demo::LoadFont()) {
    std::fprintf(stderr, "bevel-demo: cannot load the built-in font \"font.bmf\"\n");
    CloseScreen();
    return 1;
  }
  demo::main_gui = TGUIHandler::Create();
  demo::SetUp();
  SetBlend(ALPHABLEND);

  while (KeyHits(KEY_ESCAPE) == 0 && !demo::QuitRequested() && !CloseRequested()) {
    Cls();
    demo::main_gui->EventLoop();
    demo::PerFrame();
    PresentFrame(-1);
  }
  CloseScreen();
  return 0;
}
