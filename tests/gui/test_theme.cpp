// Themes: roles by name, the built-in themes' contrast in every widget state, and widgets drawn
// in the current theme.
#include <algorithm>
#include <cstdio>

#include "gui/theme.hpp"
#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

class ThemeTest : public WidgetTest {
 protected:
  void TearDown() override {
    SetTheme(DefaultTheme());
    WidgetTest::TearDown();
  }
  static uint32_t RgbOf(const TThemeColor& c) { return Rgb(c.r, c.g, c.b); }
};

// What the canvas makes of `top` drawn at alpha `a` (0..255) over `under`.
TThemeColor Blend(const TThemeColor& top, const TThemeColor& under, int a) {
  auto channel = [a](int t, int u) {
    return static_cast<uint8_t>((t * a + u * (255 - a) + 127) / 255);
  };
  return {channel(top.r, under.r), channel(top.g, under.g), channel(top.b, under.b), 255};
}

struct Measured {
  double ratio;
  std::string what;
};

// The contrast of every ink pair as it lands on the screen, in each state a widget can be
// drawn in. Hover, pressed (drawn as hover), focused and selected are roles of their own in the
// pairs; a disabled widget takes the disabled text roles and is drawn at the disabled alpha over
// the screen. Inks drawn on the screen are measured on the theme's panel and on the cleared
// black screen.
std::vector<Measured> MeasureContrast(const TTheme& theme) {
  const TThemeColor black{0, 0, 0, 255};
  const int alpha = theme[ROLE_DISABLED].a;
  std::vector<Measured> out;
  for (const TInkPair& pair : InkPairs()) {
    std::vector<TThemeColor> screens = {theme[ROLE_PANEL]};
    if (!(theme[ROLE_PANEL] == black)) screens.push_back(black);
    for (const TThemeColor& screen : screens) {
      const bool on_screen = pair.ground == ROLE_PANEL;
      const TThemeColor ground = on_screen ? screen : theme[pair.ground];
      const std::string name =
          std::string(RoleName(pair.ink)) + " on " +
          (on_screen && &screen != &screens.front() ? "black screen" : RoleName(pair.ground)) +
          " (" + pair.where + ")";
      out.push_back({ContrastRatio(theme[pair.ink], ground), name});

      ThemeRole ink = pair.ink;
      if (ink == ROLE_TEXT) ink = ROLE_DISABLED_TEXT;
      if (ink == ROLE_FACE_TEXT) ink = ROLE_DISABLED_FACE_TEXT;
      const TThemeColor faded_ground = on_screen ? screen : Blend(ground, screen, alpha);
      out.push_back({ContrastRatio(Blend(theme[ink], faded_ground, alpha), faded_ground),
                     name + ", disabled"});
    }
  }
  std::sort(out.begin(), out.end(),
            [](const Measured& a, const Measured& b) { return a.ratio < b.ratio; });
  return out;
}

TEST_F(ThemeTest, HighContrastThemeHasSevenToOneEverywhere) {
  for (const Measured& m : MeasureContrast(HighContrastTheme())) EXPECT_GE(m.ratio, 7.0) << m.what;
}

TEST_F(ThemeTest, ReportsTheLowestContrastOfTheOtherThemes) {
  for (const TTheme* theme : {&DefaultTheme(), &DarkTheme()}) {
    const std::vector<Measured> measured = MeasureContrast(*theme);
    ASSERT_FALSE(measured.empty());
    std::printf("lowest contrast ratios of the %s theme:\n", theme->name.c_str());
    for (const bool disabled : {false, true}) {
      int shown = 0;
      for (const Measured& m : measured)
        if ((m.what.find(", disabled") != std::string::npos) == disabled && shown++ < 3)
          std::printf("  %5.2f:1  %s\n", m.ratio, m.what.c_str());
    }
    RecordProperty(theme->name + "_lowest_contrast", std::to_string(measured.front().ratio));
  }
}

TEST_F(ThemeTest, ContrastRatioMatchesKnownValues) {
  const struct {
    TThemeColor a, b;
    double ratio;
  } cases[] = {
      {{0, 0, 0, 255}, {255, 255, 255, 255}, 21.0},
      {{255, 255, 255, 255}, {255, 255, 255, 255}, 1.0},
      {{118, 118, 118, 255}, {255, 255, 255, 255}, 4.54},  // the usual 4.5:1 grey
      {{0, 0, 255, 255}, {0, 0, 0, 255}, 2.44},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01);
    EXPECT_NEAR(ContrastRatio(c.b, c.a), c.ratio, 0.01) << "either order";
  }
}

TEST_F(ThemeTest, EveryRoleHasAUniqueNameThatLeadsBack) {
  for (int i = 0; i < ROLE_COUNT; ++i) {
    const auto role = static_cast<ThemeRole>(i);
    ASSERT_STRNE(RoleName(role), "");
    EXPECT_EQ(RoleByName(RoleName(role)), role);
  }
  EXPECT_EQ(RoleByName("no_such_role"), ROLE_COUNT);
  EXPECT_EQ(RoleByName("Face"), ROLE_COUNT) << "names are lower case as written";
}

TEST_F(ThemeTest, BuiltInThemesByName) {
  for (const char* name : BuiltInThemeNames()) {
    const TTheme* theme = BuiltInTheme(name);
    ASSERT_NE(theme, nullptr) << name;
    EXPECT_EQ(theme->name, name);
  }
  EXPECT_EQ(BuiltInTheme("nope"), nullptr);
  EXPECT_EQ(&CurrentTheme() == &DefaultTheme(), false) << "the current theme is a copy";
  EXPECT_EQ(CurrentTheme().colors, DefaultTheme().colors);
}

TEST_F(ThemeTest, WidgetsDrawInTheCurrentTheme) {
  SetTheme(DarkTheme());
  auto button = TButton::Create(*handler, 10, 10, 80, 20, "OK", nullptr);
  auto field = TText::Create(*handler, 10, 40, "", 12, 0, nullptr);
  Frame();
  EXPECT_EQ(Rgb(20, 20), RgbOf(DarkTheme()[ROLE_FACE])) << "button face";
  EXPECT_EQ(Rgb(20, 11), RgbOf(DarkTheme()[ROLE_LIGHT_EDGE])) << "raised: light top edge";
  EXPECT_EQ(Rgb(field->x + field->w - 2, 45), RgbOf(DarkTheme()[ROLE_FIELD]));

  SetTheme(DefaultTheme());
  Frame();
  EXPECT_EQ(Rgb(20, 20), Rgb(200, 200, 200)) << "back to the default look";
  EXPECT_EQ(Rgb(field->x + field->w - 2, 45), Rgb(64, 64, 64));
}

TEST_F(ThemeTest, DisabledWidgetsTakeTheDisabledTextAndAlpha) {
  SetTheme(HighContrastTheme());
  auto label = TLabel::Create(*handler, 10, 10, "MMMM");
  Frame();
  const std::vector<bool> ink = WhiteMask(10, 10, 40, 10);
  ASSERT_NE(std::find(ink.begin(), ink.end(), true), ink.end());
  label->enabled = 0;
  Frame();
  // Disabled: drawn whole (alpha 255 in this theme) in the disabled text colour, same glyphs.
  const uint32_t grey = RgbOf(HighContrastTheme()[ROLE_DISABLED_TEXT]);
  for (int row = 0, i = 0; row < 10; ++row)
    for (int col = 0; col < 40; ++col, ++i)
      EXPECT_EQ(Rgb(10 + col, 10 + row), ink[i] ? grey : 0u) << col << "," << row;
}

TEST_F(ThemeTest, ProgressCaptionTakesTheColourOfWhatLiesUnderIt) {
  SetTheme(HighContrastTheme());
  auto bar = TProgressBar::Create(*handler, 100, 100, 202, 20);
  bar->value = 50;
  bar->show_percent = 1;  // "50%", centred: half over the filled part, half over the face
  Frame();
  const uint32_t face_text = RgbOf(HighContrastTheme()[ROLE_FACE_TEXT]);
  const uint32_t bar_text = RgbOf(HighContrastTheme()[ROLE_BAR_TEXT]);
  const uint32_t fill = RgbOf(HighContrastTheme()[ROLE_BAR]);
  int on_bar = 0, on_face = 0;
  for (int y = 101; y < 119; ++y)
    for (int x = 101; x < 301; ++x) {
      const uint32_t c = Rgb(x, y);
      if (x < 201) {
        EXPECT_TRUE(c == fill || c == bar_text) << x << "," << y;
        on_bar += c == bar_text;
      } else {
        on_face += c == face_text;
      }
    }
  EXPECT_GT(on_bar, 0) << "caption drawn in the bar's text colour over the bar";
  EXPECT_GT(on_face, 0) << "and in the face's text colour beyond it";
}

}  // namespace
}  // namespace bevel::test
