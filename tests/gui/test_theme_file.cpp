// Theme files (roles, parents, errors by line) and skins (9-slice frames and their fallback).
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "gui/theme_file.hpp"
#include "platform/png.hpp"
#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

namespace fs = std::filesystem;

// Parses theme text and theme files and checks the resulting colours, the error messages and the
// skin frames drawn from small images. Files go into a temporary directory named after the process
// id, which TearDown deletes. ParseTheme gets the text plus a path that supplies the theme's name,
// the prefix of its errors and the directory for images, so no file has to exist there;
// LoadThemeFile reads the text from disk. A theme affects drawing only after SetTheme, and
// TearDown puts the default theme back.
class ThemeFileTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    dir_ = fs::temp_directory_path() / ("bevel_theme_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    SetTheme(DefaultTheme());
    fs::remove_all(dir_);
    WidgetTest::TearDown();
  }

  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the path is returned.
    std::ofstream(path) << text;
    return path;
  }

  // A w × h image: a 1-pixel red border, green inside, blue pixels at the corners' insides.
  std::string WriteFrame(const std::string& name, int w, int h) {
    std::vector<uint32_t> px(w * h, 0xFF00FF00);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (x == 0 || y == 0 || x == w - 1 || y == h - 1) px[y * w + x] = 0xFFFF0000;
    // A single blue pixel, inside the top-left corner; the other corners stay green inside, which
    // tells them apart when drawn.
    px[1 * w + 1] = 0xFF0000FF;
    const std::string path = (dir_ / name).string();
    EXPECT_TRUE(WritePng(path, px.data(), w, h, w));
    return path;
  }

  fs::path dir_;
};

TEST_F(ThemeFileTest, RolesCommentsAndTheParent) {
  TTheme theme;
  const TThemeLoad load = ParseTheme(
      "# a quiet theme\n"
      "parent = dark\n"
      "\n"
      "face = 10, 20, 30   # trailing comment\n"
      "  backdrop=1,2,3,4\n",
      "quiet.theme", theme);
  // The message after << is evaluated only if the check fails; after a successful load, front() on
  // the empty error list would be undefined.
  ASSERT_TRUE(load.ok) << load.errors.front();
  EXPECT_TRUE(load.errors.empty());
  // The name comes from the file name without its extension. A colour with three numbers gets
  // alpha 255.
  EXPECT_EQ(theme.name, "quiet");
  EXPECT_EQ(theme[ROLE_FACE], (TThemeColor{10, 20, 30, 255}));
  EXPECT_EQ(theme[ROLE_BACKDROP], (TThemeColor{1, 2, 3, 4}));
  EXPECT_EQ(theme[ROLE_FIELD], DarkTheme()[ROLE_FIELD]) << "missing roles from the parent";
}

TEST_F(ThemeFileTest, WithoutAParentMissingRolesAreTheDefaults) {
  TTheme theme;
  ASSERT_TRUE(ParseTheme("text = 1, 1, 1\n", "t.theme", theme).ok);
  EXPECT_EQ(theme[ROLE_FACE], DefaultTheme()[ROLE_FACE]);
  EXPECT_EQ(theme[ROLE_TEXT], (TThemeColor{1, 1, 1, 255}));
}

TEST_F(ThemeFileTest, ErrorsNameTheFileAndLineAndLoadNothing) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"fase = 1, 2, 3\n", "t.theme:1: unknown role 'fase'"},
      {"\n\nface 1, 2, 3\n", "t.theme:3: expected 'role = r, g, b[, a]'"},
      {"face = 1, 2\n", "t.theme:1: expected 'r, g, b' or 'r, g, b, a' with numbers 0 to 255"},
      {"face = 1, 2, 256\n", "t.theme:1: expected 'r, g, b' or 'r, g, b, a' with numbers 0 to 255"},
      {"face = 1, -2, 3\n", "t.theme:1: expected 'r, g, b' or 'r, g, b, a' with numbers 0 to 255"},
      {"face = 1, 2, 3x\n", "t.theme:1: expected 'r, g, b' or 'r, g, b, a' with numbers 0 to 255"},
      {"face = 1, 2, 3,\n",
       "t.theme:1: role 'face' takes no alpha (only backdrop and disabled do)"},
      {"face = 1, 2, 3, 4\n",
       "t.theme:1: role 'face' takes no alpha (only backdrop and disabled do)"},
      {"face = 1, 2, 3\nface = 1, 2, 3\n", "t.theme:2: role 'face' given twice (first on line 1)"},
      {"face = 1, 2, 3\nparent = dark\n", "t.theme:2: parent must come before the roles"},
      {"parent = dark\nparent = dark\n", "t.theme:2: parent given twice (first on line 1)"},
      {"skin knob = a.png, 1, 1, 1, 1\n",
       "t.theme:1: unknown skin frame 'knob' (button, field, panel, tab)"},
      {"skin button = a.png, 1, 1, 1\n",
       "t.theme:1: expected 'skin button = image.png, left, top, right, bottom[, scale]' with "
       "slices 0 to 4096 and a scale from 1 to 8"},
      {"skin button = a.png, 1, 1, 1, 1, 3.5\n",
       "t.theme:1: expected 'skin button = image.png, left, top, right, bottom[, scale]' with "
       "slices 0 to 4096 and a scale from 1 to 8"},
  };
  for (const auto& c : cases) {
    // Starting from the dark theme makes any partial result visible: even the valid first line of
    // the duplicate face case must leave no trace.
    TTheme theme = DarkTheme();
    const TThemeLoad load = ParseTheme(c.text, "t.theme", theme);
    EXPECT_FALSE(load.ok) << c.text;
    ASSERT_FALSE(load.errors.empty()) << c.text;
    EXPECT_EQ(load.errors.front(), c.error);
    EXPECT_EQ(theme.colors, DarkTheme().colors) << "left as it was";
  }
}

TEST_F(ThemeFileTest, ParentFilesAreReadBesideTheChild) {
  // The nearest file wins: text comes from the child, face from base.theme and hover from the
  // built-in theme that base.theme names. The child gives its parent without a directory, and it
  // is found beside the child.
  Write("base.theme", "parent = high-contrast\nface = 1, 2, 3\n");
  const std::string child = Write("child.theme", "parent = base.theme\ntext = 9, 9, 9\n");
  TTheme theme;
  const TThemeLoad load = LoadThemeFile(child, theme);
  ASSERT_TRUE(load.ok) << load.errors.front();
  EXPECT_EQ(theme.name, "child");
  EXPECT_EQ(theme[ROLE_FACE], (TThemeColor{1, 2, 3, 255}));
  EXPECT_EQ(theme[ROLE_TEXT], (TThemeColor{9, 9, 9, 255}));
  EXPECT_EQ(theme[ROLE_HOVER], HighContrastTheme()[ROLE_HOVER]);
}

TEST_F(ThemeFileTest, BadParentsAreErrors) {
  // A file that is its own parent is stopped by the depth limit of 8, and the error still gives
  // the position of the parent line.
  const std::string loop = Write("loop.theme", "parent = loop.theme\n");
  TTheme theme;
  TThemeLoad load = LoadThemeFile(loop, theme);
  EXPECT_FALSE(load.ok);
  ASSERT_FALSE(load.errors.empty());
  EXPECT_NE(load.errors.front().find("loop.theme:1: parents nest more than 8 deep"),
            std::string::npos)
      << load.errors.front();

  const std::string bad = Write("bad.theme", "parent = broken.theme\n");
  Write("broken.theme", "face = red\n");
  load = LoadThemeFile(bad, theme);
  EXPECT_FALSE(load.ok);
  ASSERT_FALSE(load.errors.empty());
  // The error names the parent file and the line in it, not bad.theme, which led there.
  EXPECT_EQ(load.errors.front(), (dir_ / "broken.theme").string() +
                                     ":1: expected 'r, g, b' or "
                                     "'r, g, b, a' with numbers 0 "
                                     "to 255");

  load = ParseTheme("parent = nowhere\n", "x.theme", theme);
  ASSERT_FALSE(load.ok);
  EXPECT_EQ(load.errors.front(),
            "x.theme:1: parent 'nowhere' is no built-in theme (default, dark, high-contrast) and "
            "no readable file (nowhere)");
}

TEST_F(ThemeFileTest, UnreadableFilesAndBuiltInNames) {
  TTheme theme;
  TThemeLoad load = LoadThemeFile((dir_ / "none.theme").string(), theme);
  EXPECT_FALSE(load.ok);
  EXPECT_EQ(load.errors.front(), (dir_ / "none.theme").string() +
                                     ": cannot read theme file (No such file or directory)");
  // The reason in brackets is the system's, so a directory gets a different one from a missing
  // file.
  load = LoadThemeFile(dir_.string(), theme);
  EXPECT_FALSE(load.ok) << "a directory";
  EXPECT_EQ(load.errors.front(), dir_.string() + ": cannot read theme file (Is a directory)");

  load = LoadThemeByName("high-contrast", theme);
  EXPECT_TRUE(load.ok);
  EXPECT_EQ(theme.colors, HighContrastTheme().colors);
  load = LoadThemeByName(Write("mine.theme", "face = 5, 5, 5\n"), theme);
  EXPECT_TRUE(load.ok);
  EXPECT_EQ(theme.name, "mine");
}

TEST_F(ThemeFileTest, SkinnedButtonKeepsCornersAndRepeatsTheRest) {
  WriteFrame("button.png", 5, 5);  // slices 2: corners 2×2, a 1-pixel middle
  TTheme theme;
  const TThemeLoad load =
      ParseTheme("skin button = button.png, 2, 2, 2, 2, 2\n", (dir_ / "s.theme").string(), theme);
  ASSERT_TRUE(load.ok) << load.errors.front();
  ASSERT_TRUE(theme.skin.frames[SKIN_BUTTON].Loaded());
  SetTheme(theme);
  // The 40 by 20 frame covers x 11 to 50 and y 11 to 30. The caption is empty, so no text hides
  // the pixels checked.
  TButton::Create(*handler, 10, 10, 42, 22, "", nullptr);  // frame 40 × 20 at (11, 11)
  Frame();
  const uint32_t red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF;
  // Scale 2: the corner's 2 × 2 source pixels are 4 × 4 on the screen.
  EXPECT_EQ(Rgb(11, 11), red);
  EXPECT_EQ(Rgb(12, 12), red);
  EXPECT_EQ(Rgb(13, 13), blue) << "the corner's inner pixel, doubled";
  EXPECT_EQ(Rgb(14, 14), blue);
  EXPECT_EQ(Rgb(15, 15), green) << "the middle";
  EXPECT_EQ(Rgb(30, 11), red) << "top edge repeated";
  EXPECT_EQ(Rgb(30, 13), green);
  // This corner starts 4 pixels before the frame's end, at 51 - 4 = 47 and 31 - 4 = 27. Source
  // pixel (3, 3) fills 47 and 48, and the red border pixel (4, 4) fills 49 and 50.
  EXPECT_EQ(Rgb(47, 27), green) << "bottom-right corner: its inner pixel, doubled";
  EXPECT_EQ(Rgb(49, 29), red) << "and its outer ones";
  EXPECT_EQ(Rgb(50, 30), red);
  EXPECT_EQ(Rgb(51, 31), 0u) << "nothing outside the frame";
  EXPECT_EQ(Rgb(40, 20), green);
}

TEST_F(ThemeFileTest, AFrameSmallerThanItsCornersShowsThemCut) {
  WriteFrame("button.png", 5, 5);  // corners 4 × 4 on the screen
  TTheme theme;
  const TThemeLoad load =
      ParseTheme("skin button = button.png, 2, 2, 2, 2, 2\n", (dir_ / "s.theme").string(), theme);
  ASSERT_TRUE(load.ok) << load.errors.front();
  SetTheme(theme);
  TButton::Create(*handler, 10, 10, 5, 5, "", nullptr);  // frame 3 × 3 at (11, 11)
  Frame();
  EXPECT_NE(Rgb(13, 13), 0u) << "inside: the corners, over one another";
  EXPECT_EQ(Rgb(14, 12), 0u) << "the left corner, cut at the frame's right edge";
  EXPECT_EQ(Rgb(12, 14), 0u) << "the top corner, cut at the frame's bottom edge";
}

TEST_F(ThemeFileTest, BadSkinImagesFallBackToFlatColours) {
  WriteFrame("small.png", 4, 4);
  Write("junk.png", "not a png");
  // The image small.png is 4 wide, and slices of 2 at left and right leave no column between them,
  // which counts as too small.
  const struct {
    const char* line;
    const char* what;
  } cases[] = {
      {"skin field = missing.png, 1, 1, 1, 1", "cannot read skin image"},
      {"skin field = junk.png, 1, 1, 1, 1", "cannot read skin image"},
      {"skin field = small.png, 2, 1, 2, 1", "is too small for its slices 2, 1, 2, 1"},
  };
  for (const auto& c : cases) {
    TTheme theme;
    // The first line is a good skin on its own. When the second fails, the button's frame is
    // dropped too, so one bad image does not leave skinned buttons beside flat fields.
    const std::string text = std::string("skin button = small.png, 1, 1, 1, 1\n") + c.line + "\n";
    const TThemeLoad load = ParseTheme(text, (dir_ / "s.theme").string(), theme);
    EXPECT_TRUE(load.ok) << c.line << ": the colours load";
    // Skin problems are listed in errors while ok stays true, unlike errors in roles, which refuse
    // the theme.
    ASSERT_EQ(load.errors.size(), 1u) << c.line;
    EXPECT_NE(load.errors[0].find("s.theme:2: "), std::string::npos) << load.errors[0];
    EXPECT_NE(load.errors[0].find(c.what), std::string::npos) << load.errors[0];
    EXPECT_NE(load.errors[0].find("the theme uses flat colours"), std::string::npos);
    EXPECT_FALSE(theme.skin.Any()) << "no skin at all, not half of one";
  }
  TTheme theme;
  // The word none is accepted where an image would stand and leaves the theme without a skin.
  ASSERT_TRUE(ParseTheme("parent = dark\nskin button = none\n", "n.theme", theme).ok);
  EXPECT_FALSE(theme.skin.Any());
}

}  // namespace
}  // namespace bevel::test
