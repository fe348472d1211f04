// The demonstration font, compiled into the program (library bevel::demo_font). To make it the
// toolkit's font:
//
//   auto bytes = bevel::DemoFontBytes();
//   bevel::EmbedFile("font.bmf", bytes.data(), bytes.size());
//   bevel::gui_font = bevel::TBitmapFont::Load("incbin::font.bmf", 0);
#pragma once

#include "assets/demo_font.hpp"
