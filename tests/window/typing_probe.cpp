// Prints every character that typing delivers through the window backend as "typed U+XXXX",
// so that a script can check what reaches NextTypedChar from real text-input events. Escape
// ends it.
#include <cstdio>

#include "platform/screen.hpp"

using namespace bevel;

int main() {
  SelectBackend(BACKEND_WINDOW, 0);
  if (!OpenScreen(320, 200, 0, 60, 0)) {
    std::fprintf(stderr, "bevel-typing-probe: %s\n", ScreenError().c_str());
    return 1;
  }
  while (KeyHits(KEY_ESCAPE) == 0 && !CloseRequested()) {
    Cls();
    for (int ch = NextTypedChar(); ch != 0; ch = NextTypedChar()) {
      std::printf("typed U+%04X\n", static_cast<unsigned>(ch));
      std::fflush(stdout);
    }
    PresentFrame(-1);
  }
  CloseScreen();
  return 0;
}
