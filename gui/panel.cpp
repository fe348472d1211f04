/*
 * Makes and draws two widgets that take no input, a framed box and a line of text. Each Create
 * places its widget before registering it with the handler, and drawing takes its colours from
 * theme roles.
 */
#include "gui/panel.hpp"

#include "font/bitmap_font.hpp"
#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel {

std::shared_ptr<TPanel> TPanel::Create(TGUIHandler& handler, int x, int y, int w, int h) {
  auto panel = std::make_shared<TPanel>();
  panel->Init(0);
  // -1 is the centring mark, so it cannot serve as a position: a panel 200 wide on an 800 pixel
  // screen gets x = 300.
  panel->x = x == -1 ? (ScreenWidth() - w) / 2 : x;
  panel->y = y == -1 ? (ScreenHeight() - h) / 2 : y;
  panel->w = w;
  panel->h = h;
  handler.Register(panel);
  return panel;
}

void TPanel::Draw() {
  // A skin that draws the frame replaces both the fill and the edge below.
  if (DrawSkinFrame(SKIN_PANEL, x, y, w, h)) return;
  UseRole(ROLE_PANEL);
  DrawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
           static_cast<float>(h));
  UseRole(ROLE_PANEL_EDGE);
  DrawBox(x, y, w, h);
}

std::shared_ptr<TLabel> TLabel::Create(TGUIHandler& handler, int x, int y,
                                       const std::string& text) {
  auto label = std::make_shared<TLabel>();
  label->Init(0);
  label->x = x;
  label->y = y;
  label->w = GuiTextWidth(text) + 2;
  label->h = GuiMaxHeight() + 1;
  label->text = text;
  handler.Register(label);
  return label;
}

TSize2 TLabel::PreferredSize() const {
  Measured& m = measured_;
  const double scale = CurrentScale().x;
  // A width of -1 means never measured. The height is read afresh on each call.
  if (m.width < 0 || m.font != gui_font.get() || m.scale != scale || m.text != text) {
    m.text.assign(text);  // in the room the last text had, when it fits
    m.font = gui_font.get();
    m.scale = scale;
    m.width = GuiTextWidth(text);
  }
  return {m.width + 2, GuiMaxHeight() + 1};
}

void TLabel::Draw() { DrawRoleText(text, x + 1, y + 1, ROLE_TEXT); }

}  // namespace bevel
