#include "app/demo.hpp"

#include "assets/demo_font.hpp"
#include "font/bitmap_font.hpp"
#include "platform/stream.hpp"

namespace bevel::demo {

TGUIHandlerPtr main_gui;

void EmbedFiles() {
  auto bytes = DemoFontBytes();
  EmbedFile("font.bmf", bytes.data(), bytes.size());
}

bool LoadFont() {
  gui_font = TBitmapFont::Load("incbin::font.bmf", 0);
  return gui_font != nullptr;
}

void SetUp() {}

bool QuitRequested() { return false; }

void PerFrame() {}

}  // namespace bevel::demo
