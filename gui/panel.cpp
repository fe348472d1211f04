#include "gui/panel.hpp"

#include "font/bitmap_font.hpp"
#include "platform/screen.hpp"

namespace bevel {

std::shared_ptr<TPanel> TPanel::Create(TGUIHandler& handler, int x, int y, int w, int h) {
  auto panel = std::make_shared<TPanel>();
  panel->Init(0);
  panel->x = x == -1 ? (ScreenWidth() - w) / 2 : x;
  panel->y = y == -1 ? (ScreenHeight() - h) / 2 : y;
  panel->w = w;
  panel->h = h;
  handler.Register(panel);
  return panel;
}

void TPanel::Draw() {
  SetColor(0, 0, 0);
  DrawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
           static_cast<float>(h));
  SetColor(255, 255, 255);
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

TSize2 TLabel::PreferredSize() const { return {GuiTextWidth(text) + 2, GuiMaxHeight() + 1}; }

void TLabel::Draw() { GuiDraw(text, x + 1, y + 1, 255, 255, 255); }

}  // namespace bevel
