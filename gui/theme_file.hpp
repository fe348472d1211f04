// Theme files: a small text format of colours by role, with an optional parent and skin images.
//
//   # a comment; blank lines are skipped
//   parent = dark                       a built-in theme or another file (before any role)
//   face = 60, 60, 60                   red, green, blue, 0..255
//   backdrop = 255, 255, 255, 96        and alpha, for the roles that read it
//   skin button = button.png, 4, 4, 4, 4, 2
//                                       a 9-slice image: left, top, right, bottom slice widths,
//                                       and an optional whole scale factor (1 by default)
//
// Roles the file does not give come from the parent (the default theme when there is none).
// Paths are relative to the file that names them.
#pragma once

#include <string>
#include <vector>

#include "gui/theme.hpp"

namespace bevel {

struct TThemeLoad {
  // False: nothing was loaded, and `errors` says why ("FILE:LINE: what").
  bool ok = false;
  // When ok: skin images that could not be used; the theme then has no skin at all and draws
  // its flat colours.
  std::vector<std::string> errors;
};

// Reads the theme file at `path` into `theme`, which is left as it was unless the result is ok.
TThemeLoad LoadThemeFile(const std::string& path, TTheme& theme);
// The same for the text of a file; `path` names it in messages and places relative paths.
TThemeLoad ParseTheme(const std::string& text, const std::string& path, TTheme& theme);
// The theme as a file: every role on a line of its own, and its skin images by path.
std::string ThemeFileText(const TTheme& theme);
// A built-in theme by name ("dark"), or else a theme file by path, as the programs' --theme.
TThemeLoad LoadThemeByName(const std::string& name_or_path, TTheme& theme);

}  // namespace bevel
