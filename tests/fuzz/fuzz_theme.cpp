// The theme file parser on arbitrary text.
//
// Text that does not load must say why on a line the text has, and leave the theme as it was.
// Text that loads must survive a round trip: the theme written out as a file and read back
// has the same colours.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gui/theme_file.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace {

[[noreturn]] void Fail(const std::string& what) { bevel::fuzz::Fail("fuzz_theme", what); }

using bevel::fuzz::CountLines;

void CheckError(std::string_view text, const std::string& error) {
  const std::string prefix = "fuzz.theme:";
  if (error.rfind(prefix, 0) != 0) Fail("error without the file's name: " + error);
  const int line = std::atoi(error.c_str() + prefix.size());
  if (line < 1 || line > CountLines(text)) Fail("error on a line the text lacks: " + error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Parents and skins name files: none outside the working folder are looked at, so that the
  // run does not depend on what lies on the disk.
  if (text.find('/') != std::string::npos) return 0;
  bevel::TTheme theme = bevel::DarkTheme();
  const bevel::TThemeLoad load = bevel::ParseTheme(text, "fuzz.theme", theme);
  if (!load.ok) {
    if (load.errors.empty()) Fail("failed without a reason");
    for (const std::string& error : load.errors) CheckError(text, error);
    if (theme.colors != bevel::DarkTheme().colors) Fail("a failed load changed the theme");
    return 0;
  }
  for (const std::string& error : load.errors) CheckError(text, error);
  bevel::TTheme again;
  const bevel::TThemeLoad reload =
      bevel::ParseTheme(bevel::ThemeFileText(theme), "fuzz.theme", again);
  if (!reload.ok) Fail("the written theme does not load: " + reload.errors.front());
  if (again.colors != theme.colors) Fail("the written theme differs");
  return 0;
}
