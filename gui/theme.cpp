/*
 * Holds the colour palette that widgets draw with, keyed by role rather than by literal colour.
 * Three built-in themes are built once, on first use, and the current theme is a separate copy
 * that SetTheme overwrites. Each drawing helper gets its colour through RoleColor, which looks it
 * up at that moment, so a new theme shows from the next draw on. RoleColor also swaps in the
 * disabled text roles while a TDisabledDrawing object is alive. Apart from drawing, roles can be
 * converted to and from names, and contrast can be computed for colours such as those InkPairs
 * lists as meeting on screen.
 */
#include "gui/theme.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "font/bitmap_font.hpp"
#include "gui/edit_view.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

// In the order of ThemeRole.
constexpr const char* kRoleNames[] = {"face",
                                      "light_edge",
                                      "dark_edge",
                                      "back_tab",
                                      "menu",
                                      "tooltip",
                                      "text",
                                      "face_text",
                                      "disabled_text",
                                      "disabled_face_text",
                                      "field",
                                      "field_hover",
                                      "track",
                                      "focused_field",
                                      "selection",
                                      "row_selected",
                                      "row_selected_hover",
                                      "row_hover",
                                      "box",
                                      "hover",
                                      "lit_key",
                                      "mark",
                                      "bar",
                                      "bar_text",
                                      "focus_ring",
                                      "panel",
                                      "panel_edge",
                                      "backdrop",
                                      "disabled",
                                      "image"};
// This catches a missing or extra name, but not two names in the wrong order: a role inserted in
// the middle of ThemeRole needs its name at the same position here.
static_assert(std::size(kRoleNames) == ROLE_COUNT, "a name for every role");

// Equal red, green and blue, opaque unless an alpha is given: Grey(255, 128) is white at about
// half alpha.
constexpr TThemeColor Grey(uint8_t level, uint8_t alpha = 255) {
  return {level, level, level, alpha};
}

TTheme MakeDefaultTheme() {
  TTheme t;
  t.name = "default";
  t[ROLE_FACE] = Grey(200);
  t[ROLE_LIGHT_EDGE] = Grey(230);
  t[ROLE_DARK_EDGE] = Grey(170);
  t[ROLE_BACK_TAB] = Grey(170);
  t[ROLE_MENU] = Grey(200);
  t[ROLE_TOOLTIP] = Grey(200);
  t[ROLE_TEXT] = Grey(255);
  t[ROLE_FACE_TEXT] = Grey(0);
  t[ROLE_DISABLED_TEXT] = Grey(255);
  t[ROLE_DISABLED_FACE_TEXT] = Grey(0);
  t[ROLE_FIELD] = Grey(64);
  t[ROLE_FIELD_HOVER] = Grey(128);
  t[ROLE_TRACK] = Grey(40);
  t[ROLE_FOCUSED_FIELD] = Grey(128);
  t[ROLE_SELECTION] = {kSelectionRed, kSelectionGreen, kSelectionBlue, 255};
  t[ROLE_ROW_SELECTED] = Grey(128);
  t[ROLE_ROW_SELECTED_HOVER] = {200, 128, 128, 255};
  t[ROLE_ROW_HOVER] = {128, 0, 0, 255};
  t[ROLE_BOX] = Grey(200);
  t[ROLE_HOVER] = Grey(255);
  t[ROLE_LIT_KEY] = Grey(255);
  t[ROLE_MARK] = {255, 100, 100, 255};
  t[ROLE_BAR] = Grey(128);
  t[ROLE_BAR_TEXT] = Grey(0);
  // Blue reads on the black screen and on the 200 grey faces alike, and no widget draws in it.
  t[ROLE_FOCUS_RING] = {0, 128, 255, 255};
  t[ROLE_PANEL] = Grey(0);
  t[ROLE_PANEL_EDGE] = Grey(255);
  // Only the alpha matters to UseRoleAlpha, which turns 128 into 128 / 255, about 0.5.
  t[ROLE_BACKDROP] = Grey(255, 128);  // the screen behind a dialog at half brightness
  t[ROLE_DISABLED] = Grey(255, 77);   // 0.3
  t[ROLE_IMAGE] = Grey(255);
  return t;
}

TTheme MakeDarkTheme() {
  // Starting from the default theme gives every role a value even when it is not set below. At
  // present only ROLE_IMAGE is inherited; a role added to the default theme keeps its default
  // colour here until this function sets it too.
  TTheme t = MakeDefaultTheme();
  t.name = "dark";
  t[ROLE_FACE] = Grey(62);
  t[ROLE_LIGHT_EDGE] = Grey(88);
  t[ROLE_DARK_EDGE] = Grey(34);
  t[ROLE_BACK_TAB] = Grey(44);
  t[ROLE_MENU] = Grey(54);
  t[ROLE_TOOLTIP] = {72, 68, 52, 255};
  t[ROLE_TEXT] = Grey(228);
  t[ROLE_FACE_TEXT] = Grey(228);
  t[ROLE_DISABLED_TEXT] = Grey(228);
  t[ROLE_DISABLED_FACE_TEXT] = Grey(228);
  t[ROLE_FIELD] = Grey(28);
  t[ROLE_FIELD_HOVER] = Grey(48);
  t[ROLE_TRACK] = Grey(20);
  t[ROLE_FOCUSED_FIELD] = Grey(40);
  t[ROLE_SELECTION] = {38, 79, 140, 255};
  t[ROLE_ROW_SELECTED] = {52, 64, 92, 255};
  t[ROLE_ROW_SELECTED_HOVER] = {70, 84, 118, 255};
  t[ROLE_ROW_HOVER] = Grey(52);
  t[ROLE_BOX] = Grey(150);
  t[ROLE_HOVER] = Grey(200);
  t[ROLE_LIT_KEY] = Grey(110);
  t[ROLE_MARK] = {240, 140, 90, 255};
  t[ROLE_BAR] = {64, 120, 180, 255};
  t[ROLE_BAR_TEXT] = Grey(240);
  t[ROLE_FOCUS_RING] = {80, 160, 255, 255};
  t[ROLE_PANEL] = Grey(18);
  t[ROLE_PANEL_EDGE] = Grey(90);
  t[ROLE_BACKDROP] = Grey(255, 96);
  t[ROLE_DISABLED] = Grey(255, 100);
  return t;
}

// No bevel shading (both edges light, so every box keeps a clear outline), faces black, text
// white, what the pointer or the keyboard is on in yellow or cyan; disabled widgets are drawn
// whole, with grey text.
TTheme MakeHighContrastTheme() {
  // As in the dark theme, ROLE_IMAGE alone keeps its default value, and so would a new role that
  // is not set below.
  TTheme t = MakeDefaultTheme();
  t.name = "high-contrast";
  t[ROLE_FACE] = Grey(0);
  t[ROLE_LIGHT_EDGE] = Grey(255);
  t[ROLE_DARK_EDGE] = Grey(200);
  t[ROLE_BACK_TAB] = Grey(0);
  t[ROLE_MENU] = Grey(0);
  t[ROLE_TOOLTIP] = Grey(0);
  t[ROLE_TEXT] = Grey(255);
  t[ROLE_FACE_TEXT] = Grey(255);
  // Here the disabled text roles really differ from the ordinary ones, 200 against 255. In the
  // other two built-in themes they are equal, and disabled widgets are set apart by the alpha of
  // ROLE_DISABLED instead.
  t[ROLE_DISABLED_TEXT] = Grey(200);
  t[ROLE_DISABLED_FACE_TEXT] = Grey(200);
  t[ROLE_FIELD] = Grey(0);
  t[ROLE_FIELD_HOVER] = Grey(40);
  t[ROLE_TRACK] = Grey(0);
  t[ROLE_FOCUSED_FIELD] = {0, 0, 96, 255};
  t[ROLE_SELECTION] = {90, 0, 90, 255};
  t[ROLE_ROW_SELECTED] = {0, 0, 160, 255};
  t[ROLE_ROW_SELECTED_HOVER] = {60, 0, 110, 255};
  t[ROLE_ROW_HOVER] = Grey(40);
  t[ROLE_BOX] = Grey(255);
  t[ROLE_HOVER] = {255, 255, 0, 255};
  t[ROLE_LIT_KEY] = {0, 0, 160, 255};
  t[ROLE_MARK] = {255, 255, 0, 255};
  t[ROLE_BAR] = {255, 255, 0, 255};
  t[ROLE_BAR_TEXT] = Grey(0);
  t[ROLE_FOCUS_RING] = {0, 255, 255, 255};
  t[ROLE_PANEL] = Grey(0);
  t[ROLE_PANEL_EDGE] = Grey(255);
  t[ROLE_BACKDROP] = Grey(255, 64);
  // Full alpha, 255 / 255 = 1, so fading plays no part in this theme and the grey text above has
  // to carry the difference.
  t[ROLE_DISABLED] = Grey(255, 255);
  return t;
}

// Relative luminance of an sRGB colour, from 0 for black to 1 for white; alpha is ignored. The
// weights add up to 1, so a grey's luminance is simply its linearised level: 128 gives about
// 0.216, not 0.5.
double Luminance(const TThemeColor& c) {
  auto linear = [](uint8_t channel) {
    const double v = channel / 255.0;
    // The sRGB curve is linear near black and a power above that; the channel must already be
    // scaled to 0..1 for the threshold to apply.
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// A function-local static is made on the first call, so code that runs during static
// initialisation can already ask for a colour. It is a copy, so SetTheme never alters the built-in
// default.
TTheme& Current() {
  static TTheme theme = DefaultTheme();
  return theme;
}

// Shared by all drawing through RoleColor and changed only by TDisabledDrawing, which puts the
// earlier value back.
bool drawing_disabled = false;

void Line(int x1, int y1, int x2, int y2) {
  DrawLine(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
           static_cast<float>(y2));
}

}  // namespace

const TTheme& DefaultTheme() {
  static const TTheme theme = MakeDefaultTheme();
  return theme;
}

const TTheme& DarkTheme() {
  static const TTheme theme = MakeDarkTheme();
  return theme;
}

const TTheme& HighContrastTheme() {
  static const TTheme theme = MakeHighContrastTheme();
  return theme;
}

const std::array<const char*, 3>& BuiltInThemeNames() {
  static const std::array<const char*, 3> names = {"default", "dark", "high-contrast"};
  return names;
}

// The match is exact, case included, and an unknown name gives null, which the caller must test
// for. A further theme needs its name here, in BuiltInThemeNames with its array size, and in the
// theme's own name field.
const TTheme* BuiltInTheme(const std::string& name) {
  if (name == "default") return &DefaultTheme();
  if (name == "dark") return &DarkTheme();
  if (name == "high-contrast") return &HighContrastTheme();
  return nullptr;
}

const TTheme& CurrentTheme() { return Current(); }
// Assigns into the one current theme, so references returned earlier by CurrentTheme stay valid
// and show the new contents.
void SetTheme(const TTheme& theme) { Current() = theme; }

const char* RoleName(ThemeRole role) {
  // ROLE_COUNT and values outside the enumeration give an empty string instead of reading past the
  // table.
  return role >= 0 && role < ROLE_COUNT ? kRoleNames[role] : "";
}

ThemeRole RoleByName(const std::string& name) {
  for (int i = 0; i < ROLE_COUNT; ++i)
    if (name == kRoleNames[i]) return static_cast<ThemeRole>(i);
  // ROLE_COUNT means that no role has this name; test for it before using the result as a role.
  return ROLE_COUNT;
}

const TThemeColor& RoleColor(ThemeRole role) {
  // Only the two text roles are replaced; faces, edges and fields keep their colours. Doing it
  // here lets a widget's drawing code ask for ROLE_TEXT whether it is enabled or not.
  if (drawing_disabled) {
    if (role == ROLE_TEXT) role = ROLE_DISABLED_TEXT;
    if (role == ROLE_FACE_TEXT) role = ROLE_DISABLED_FACE_TEXT;
  }
  return Current()[role];
}

// Sets red, green and blue only; a role's alpha takes effect through UseRoleAlpha.
void UseRole(ThemeRole role) {
  const TThemeColor& c = RoleColor(role);
  SetColor(c.r, c.g, c.b);
}

void DrawRoleText(const std::string& text, int x, int y, ThemeRole role) {
  const TThemeColor& c = RoleColor(role);
  GuiDraw(text, x, y, c.r, c.g, c.b);
}

void UseRoleAlpha(ThemeRole role) { SetAlpha(RoleColor(role).a / 255.0f); }

// Top and right edges share the first colour, bottom and left the second, which is drawn last
// and so owns the top-left and bottom-right corners of every ring.
void DrawBevelBox(int x, int y, int w, int h, int sunken, int bevel, ThemeRole face) {
  // The face goes first because it fills the whole box, and the edges are then drawn over its rim.
  // With bevel 0 the face is all there is.
  UseRole(face);
  DrawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
           static_cast<float>(h));
  UseRole(sunken ? ROLE_DARK_EDGE : ROLE_LIGHT_EDGE);
  for (int i = 0; i < bevel; ++i) {
    // Each pass draws a ring one pixel further in, and the end points are inclusive, hence the -
    // 1. With x = 0, w = 10 and bevel = 2 the rings span columns 0 to 9 and then 1 to 8.
    Line(x + i, y + i, x + w - 1 - i, y + i);
    Line(x + w - 1 - i, y + i, x + w - 1 - i, y + h - 1 - i);
  }
  UseRole(sunken ? ROLE_LIGHT_EDGE : ROLE_DARK_EDGE);
  for (int i = 0; i < bevel; ++i) {
    Line(x + w - 1 - i, y + h - 1 - i, x + i, y + h - 1 - i);
    Line(x + i, y + h - 1 - i, x + i, y + i);
  }
}

// Runs from 1 for equal luminance to 21 for black and white, (1 + 0.05) / (0 + 0.05), and the
// order of the arguments does not matter. The default theme's bar on its face, grey 128 on grey
// 200, gives about 0.628 / 0.266 = 2.4.
double ContrastRatio(const TThemeColor& a, const TThemeColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// In each entry the first role is drawn on top of the second, and the text says where. A role can
// stand on either side: ROLE_BAR lies under its caption and over the face. Keep the table in step
// when a widget starts drawing one role over another; the disabled text roles are not listed.
const std::vector<TInkPair>& InkPairs() {
  static const std::vector<TInkPair> pairs = {
      {ROLE_TEXT, ROLE_PANEL, "labels, captions of check boxes, radio options and spinners"},
      {ROLE_TEXT, ROLE_FACE, "button titles, message box text"},
      {ROLE_TEXT, ROLE_FIELD, "text in fields and lists, the caret"},
      {ROLE_TEXT, ROLE_FIELD_HOVER, "a chooser's value under the pointer"},
      {ROLE_TEXT, ROLE_FOCUSED_FIELD, "text and caret in the focused field"},
      {ROLE_TEXT, ROLE_SELECTION, "selected text"},
      {ROLE_TEXT, ROLE_ROW_SELECTED, "a list's selected row"},
      {ROLE_TEXT, ROLE_ROW_SELECTED_HOVER, "a list's selected row under the pointer"},
      {ROLE_TEXT, ROLE_ROW_HOVER, "a list's row under the pointer"},
      {ROLE_FACE_TEXT, ROLE_FACE, "the selected tab's title, a progress bar's caption"},
      {ROLE_FACE_TEXT, ROLE_BACK_TAB, "the other tabs' titles"},
      {ROLE_FACE_TEXT, ROLE_MENU, "menu titles"},
      {ROLE_FACE_TEXT, ROLE_TOOLTIP, "tooltips"},
      {ROLE_BAR_TEXT, ROLE_BAR, "a progress bar's caption over the filled part"},
      {ROLE_BAR, ROLE_FACE, "a progress bar's filled part"},
      {ROLE_BOX, ROLE_PANEL, "check boxes, radio markers, slider ticks"},
      {ROLE_MARK, ROLE_PANEL, "a check box's tick, the chosen radio option's dot"},
      {ROLE_HOVER, ROLE_PANEL, "the ring round a button or box under the pointer"},
      {ROLE_HOVER, ROLE_MENU, "the ring round a menu title under the pointer"},
      {ROLE_HOVER, ROLE_FACE, "the ring round the selected tab under the pointer"},
      {ROLE_HOVER, ROLE_BACK_TAB, "the ring round another tab under the pointer"},
      {ROLE_FOCUS_RING, ROLE_PANEL, "the ring round the focused widget"},
      {ROLE_LIGHT_EDGE, ROLE_FIELD, "a scroll bar's thumb on its track"},
      {ROLE_LIGHT_EDGE, ROLE_TRACK, "a list's, table's or tree's scroll bar thumb"},
      {ROLE_BOX, ROLE_FIELD, "a tree's expander boxes, a table's cursor row"},
      {ROLE_BOX, ROLE_ROW_SELECTED, "the same on the selected row"},
      {ROLE_FACE_TEXT, ROLE_LIT_KEY, "the on-screen keyboard's key under the pointer"},
  };
  return pairs;
}

// Remembers the previous state instead of assuming false, so scopes can nest: when an inner one
// ends inside an outer one, drawing stays disabled until the outer one ends too. This relies on
// the objects being destroyed in reverse order, as locals are.
TDisabledDrawing::TDisabledDrawing() : was(drawing_disabled) { drawing_disabled = true; }
TDisabledDrawing::~TDisabledDrawing() { drawing_disabled = was; }

}  // namespace bevel
