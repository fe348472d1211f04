#include "gui/tooltip.hpp"

#include <algorithm>
#include <climits>

#include "font/bitmap_font.hpp"
#include "gui/gui_handler.hpp"
#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

constexpr int kPad = 3;       // pixels between the tip's edge and its text
constexpr int kOffsetX = 12;  // from the pointer to the tip's top left, clear of the pointer
constexpr int kOffsetY = 16;

int TipWidth(const std::string& text) { return GuiTextWidth(text) + 2 * kPad; }
int TipHeight() { return GuiMaxHeight() + 2 * kPad; }

}  // namespace

TWidgetPtr TooltipWidgetAt(const TGUIHandler& handler, int x, int y) {
  for (auto it = handler.m_widgets.rbegin(); it != handler.m_widgets.rend(); ++it) {
    const TWidget& w = **it;
    if (w.IsShown() && !w.tooltip.empty() && x >= w.x && y >= w.y &&
        int64_t{x} < int64_t{w.x} + w.w && int64_t{y} < int64_t{w.y} + w.h)
      return *it;
  }
  return nullptr;
}

void TTooltip::Frame(const TGUIHandler& handler, int px, int py, bool pressed) {
  TWidgetPtr over = TooltipWidgetAt(handler, px, py);
  const int passed = FramesPassed(rest_stamp_);
  const bool moved = px != pointer_x_ || py != pointer_y_;
  pointer_x_ = px;
  pointer_y_ = py;
  if (over != widget) {
    widget = std::move(over);
    shown = 0;
    rest_ = 0;
    pressed_here_ = false;
  } else if (moved && !shown) {
    rest_ = 0;
  } else if (widget && !shown) {
    rest_ = std::min(rest_, INT_MAX / 2) + passed;
  }
  if (pressed && widget) {
    shown = 0;
    pressed_here_ = true;
  }
  if (widget && !shown && !pressed_here_ && rest_ >= delay) {
    shown = 1;
    Place(px, py);
  }
  if (widget && !shown && !pressed_here_) RequestFrameAfter(delay - rest_);
  if (shown) Draw();
}

// Below and to the right of the pointer; moved left to stay on the screen, and above the
// pointer when there is no room below.
void TTooltip::Place(int px, int py) {
  const int tw = TipWidth(widget->tooltip), th = TipHeight();
  tip_x = std::max(0, std::min(px + kOffsetX, ScreenWidth() - tw));
  tip_y = py + kOffsetY;
  if (tip_y + th > ScreenHeight()) tip_y = py - th - 2;
  tip_y = std::max(0, std::min(tip_y, ScreenHeight() - th));
}

// A raised box in the bevel look with the text in black, at full opacity even over a disabled
// widget.
void TTooltip::Draw() const {
  if (!shown || !widget) return;
  const float alpha = CurrentAlpha();
  SetAlpha(1.0f);
  const std::string& text = widget->tooltip;
  DrawBevelBox(tip_x, tip_y, TipWidth(text), TipHeight(), 0, 1, ROLE_TOOLTIP);
  DrawRoleText(text, tip_x + kPad, tip_y + kPad, ROLE_FACE_TEXT);
  SetAlpha(alpha);
}

}  // namespace bevel
