// Themes: every colour and alpha the widgets draw, by named role, from one current theme.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/skin.hpp"

namespace bevel {

// What a colour is for. The default theme gives each role the colour the widgets have always
// drawn, so a program that never sets a theme sees the same pixels.
enum ThemeRole : int {
  ROLE_FACE,                // raised and sunken boxes: buttons, dialogs, thumbs, the selected tab
  ROLE_LIGHT_EDGE,          // the lit edge of a bevel
  ROLE_DARK_EDGE,           // the shaded edge of a bevel, and the frame of the tabs' page
  ROLE_BACK_TAB,            // the face of the tabs that are not selected
  ROLE_MENU,                // the face of the menu bar and of pop-up menus
  ROLE_TOOLTIP,             // the face of a tooltip
  ROLE_TEXT,                // text on fields, buttons and the screen
  ROLE_FACE_TEXT,           // text on menus, tabs, tooltips and progress bars
  ROLE_DISABLED_TEXT,       // what ROLE_TEXT becomes in a disabled widget
  ROLE_DISABLED_FACE_TEXT,  // what ROLE_FACE_TEXT becomes in a disabled widget
  ROLE_FIELD,               // text fields, lists, choosers, spinners and scroll bar tracks
  ROLE_FIELD_HOVER,         // a chooser or the half of a spinner under the pointer
  ROLE_TRACK,               // the scroll bar track inside lists, tables and trees
  ROLE_FOCUSED_FIELD,       // a text field with the keyboard focus
  ROLE_SELECTION,           // selected text in a field
  ROLE_ROW_SELECTED,        // the selected row of a list
  ROLE_ROW_SELECTED_HOVER,  // the selected row of a list under the pointer
  ROLE_ROW_HOVER,           // another row of a list under the pointer
  ROLE_BOX,                 // small outlines and marks: check boxes, radio markers, a tree's
                            // expander boxes, slider ticks, a table's cursor row
  ROLE_HOVER,               // the ring round a button, tab, title or box under the pointer
  ROLE_LIT_KEY,             // the on-screen keyboard's key under the pointer or the cursor
  ROLE_MARK,                // a check box's tick and the chosen radio option's dot
  ROLE_BAR,                 // a progress bar's filled part
  ROLE_BAR_TEXT,            // a progress bar's caption where it lies over the filled part
  ROLE_FOCUS_RING,          // the ring round the widget with the keyboard focus
  ROLE_PANEL,               // a panel's face
  ROLE_PANEL_EDGE,          // a panel's outline
  ROLE_BACKDROP,            // tints the screen behind a dialog; its alpha dims it
  ROLE_DISABLED,            // only its alpha counts: the opacity of a disabled widget
  ROLE_IMAGE,               // multiplies images (image views, the pointer); white leaves them be
  ROLE_COUNT
};

// Channels 0..255; `a` is read only for ROLE_BACKDROP and ROLE_DISABLED.
struct TThemeColor {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const TThemeColor&) const = default;
};

struct TTheme {
  std::string name;
  std::array<TThemeColor, ROLE_COUNT> colors{};
  TSkin skin;  // frames drawn from images in place of flat colours; none by default

  const TThemeColor& operator[](ThemeRole role) const { return colors[role]; }
  TThemeColor& operator[](ThemeRole role) { return colors[role]; }
};

// The look the widgets have always had.
const TTheme& DefaultTheme();
// Light text on dark faces and fields.
const TTheme& DarkTheme();
// White and yellow on black: every text and mark at least 7:1 against what it is drawn on.
const TTheme& HighContrastTheme();
// The built-in theme of that name ("default", "dark", "high-contrast"), or none.
const TTheme* BuiltInTheme(const std::string& name);
// The built-in themes' names, in the order above.
const std::array<const char*, 3>& BuiltInThemeNames();

// The theme the widgets draw with; the default theme until SetTheme.
const TTheme& CurrentTheme();
void SetTheme(const TTheme& theme);

// The role's name as theme files write it ("light_edge"), and back; ROLE_COUNT for none.
const char* RoleName(ThemeRole role);
ThemeRole RoleByName(const std::string& name);

// The colour of `role` in the current theme, with ROLE_TEXT and ROLE_FACE_TEXT replaced by their
// disabled forms while a disabled widget is drawn.
const TThemeColor& RoleColor(ThemeRole role);
// SetColor with the role's colour.
void UseRole(ThemeRole role);
// GuiDraw in the role's colour.
void DrawRoleText(const std::string& text, int x, int y, ThemeRole role);
// SetAlpha with the role's alpha.
void UseRoleAlpha(ThemeRole role);

// A box with a face in `face` and a bevel `bevel` pixels wide, raised or sunken, in the edge
// roles; leaves the second edge colour current (TWidget::Draw3DBox is this with ROLE_FACE).
void DrawBevelBox(int x, int y, int w, int h, int sunken, int bevel, ThemeRole face);

// The WCAG 2 contrast ratio of two opaque colours, 1 to 21.
double ContrastRatio(const TThemeColor& a, const TThemeColor& b);

// A text or mark role and a role it is drawn on, as the widgets draw them; `where` says which
// widgets and states. Inks on ROLE_PANEL are drawn on the screen itself (a panel or the cleared
// black screen).
struct TInkPair {
  ThemeRole ink;
  ThemeRole ground;
  const char* where;
};
const std::vector<TInkPair>& InkPairs();

// While one lives, text roles take their disabled forms (the handler draws disabled widgets so).
struct TDisabledDrawing {
  TDisabledDrawing();
  ~TDisabledDrawing();
  TDisabledDrawing(const TDisabledDrawing&) = delete;
  TDisabledDrawing& operator=(const TDisabledDrawing&) = delete;
  bool was;
};

}  // namespace bevel
