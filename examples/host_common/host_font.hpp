// The host examples' font: the built-in one, or with `--font FILE` a BMF1 file of your own (an
// antialiased one, made by `bevel-bmfont rasterize`, shows its glyph edges blended over the
// scene).
#pragma once

#include <bevel/bevel.hpp>
#include <bevel/demo_font.hpp>
#include <cstdio>
#include <string>

namespace host {

// Sets bevel's font; false, having said why on stderr, when it cannot be loaded.
inline bool LoadFont(int argc, char** argv, const char* program) {
  std::string error;
  if (argc >= 3 && std::string(argv[1]) == "--font") {
    bevel::gui_font = bevel::LoadFontFile(argv[2], 0, error);
  } else {
    static const auto bytes = bevel::DemoFontBytes();
    bevel::EmbedFile("font.bmf", bytes.data(), bytes.size());
    bevel::gui_font = bevel::LoadFontFile("incbin::font.bmf", 0, error);
  }
  if (!bevel::gui_font) std::fprintf(stderr, "%s: %s\n", program, error.c_str());
  return bevel::gui_font != nullptr;
}

}  // namespace host
