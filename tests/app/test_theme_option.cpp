// --theme on both programs: a built-in theme or a file, and what a bad one says.
#include <gtest/gtest.h>

#include <sstream>

#include "app/run_demo.hpp"
#include "gui/theme.hpp"

namespace bevel::test {
namespace {

// The parser only stores the word. Whether it names a theme or a readable file is settled later,
// by ApplyThemeOption.
TEST(ThemeOption, TakesANameOrAFile) {
  demo::DemoOptions options;
  std::string error;
  ASSERT_TRUE(demo::ParseArguments({"--headless", "--theme", "dark"}, options, error)) << error;
  EXPECT_EQ(options.theme, "dark");
  EXPECT_FALSE(demo::ParseArguments({"--theme"}, options, error));
  EXPECT_NE(error.find("--theme"), std::string::npos) << error;
  EXPECT_NE(std::string(demo::Usage()).find("--theme"), std::string::npos);
}

TEST(ThemeOption, SetsTheThemeOrSaysWhyNot) {
  std::ostringstream err;
  EXPECT_TRUE(demo::ApplyThemeOption("high-contrast", "bevel-demo", err));
  EXPECT_EQ(CurrentTheme().colors, HighContrastTheme().colors);
  EXPECT_TRUE(demo::ApplyThemeOption("", "bevel-demo", err));
  EXPECT_EQ(CurrentTheme().colors, DefaultTheme().colors) << "none given: the default look";
  // The stream collects the output of all calls, so this has to be checked before the failing one
  // below.
  EXPECT_TRUE(err.str().empty());

  // Starts from a theme other than the default, so that a failure which fell back to the default
  // look would be noticed.
  SetTheme(DarkTheme());
  EXPECT_FALSE(demo::ApplyThemeOption("no-such.theme", "bevel-demo", err));
  EXPECT_EQ(err.str(),
            "bevel-demo: no-such.theme: cannot read theme file (No such file or directory)\n");
  EXPECT_EQ(CurrentTheme().colors, DarkTheme().colors) << "left as it was";
  // The current theme is shared by the process, so the default is restored for later tests.
  SetTheme(DefaultTheme());
}

}  // namespace
}  // namespace bevel::test
