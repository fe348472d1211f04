#include "gui/progress_bar.hpp"

#include <algorithm>
#include <cmath>

#include "font/bitmap_font.hpp"
#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel {

std::shared_ptr<TProgressBar> TProgressBar::Create(TGUIHandler& handler, int x, int y, int w,
                                                   int h) {
  auto bar = std::make_shared<TProgressBar>();
  bar->Init(0);
  bar->x = x;
  bar->y = y;
  bar->w = w;
  bar->h = h;
  handler.Register(bar);
  return bar;
}

double TProgressBar::Fraction() const {
  // Halves first, so that a range as wide as the doubles themselves does not overflow.
  const double span = maxval / 2 - minval / 2;
  if (!(span > 0)) return 0;
  const double fraction = (value / 2 - minval / 2) / span;
  if (!(fraction > 0)) return 0;  // also NaN
  return std::min(1.0, fraction);
}

TSize2 TProgressBar::PreferredSize() const {
  const TSize2 made = TWidget::PreferredSize();
  return {std::max(made.w, GuiTextWidth(text) + 8), std::max(made.h, GuiMaxHeight() + 4)};
}

TSize2 TProgressBar::MinimumSize() const {
  const TSize2 made = TWidget::PreferredSize();
  return {std::min(made.w, std::max(GuiTextWidth(text), GuiTextWidth("100%")) + 8),
          std::max(made.h, GuiMaxHeight() + 4)};
}

void TProgressBar::Draw() {
  if (w <= 0 || h <= 0) return;
  Draw3DBox(x, y, w, h, 1, 1);
  const int ix = x + 1, iy = y + 1, iw = w - 2, ih = h - 2;
  UseRole(ROLE_BAR);
  const TRect filled = indeterminate ? MovingBlock(ix, iy, iw, ih)
                                     : TRect{ix, iy, static_cast<int>(iw * Fraction()), ih};
  FillRect(filled.x, filled.y, filled.w, filled.h);
  const std::string& caption = Caption();
  if (caption.empty()) return;
  // A caption wider than the bar is cut at its edges. Where the bar's text differs from the
  // face's, each part of the caption takes the colour of what lies under it.
  if (RoleColor(ROLE_BAR_TEXT) == RoleColor(ROLE_FACE_TEXT)) {
    DrawCaption(caption, {ix, iy, iw, ih}, ROLE_FACE_TEXT);
  } else {
    DrawCaption(caption, {ix, iy, filled.x - ix, ih}, ROLE_FACE_TEXT);
    DrawCaption(caption, filled, ROLE_BAR_TEXT);
    const int right = filled.x + filled.w;
    DrawCaption(caption, {right, iy, ix + iw - right, ih}, ROLE_FACE_TEXT);
  }
}

void TProgressBar::DrawCaption(const std::string& caption, const TRect& area,
                               ThemeRole role) const {
  if (area.w <= 0) return;
  TClip clip(area);  // within the clip the bar was given
  DrawRoleText(caption, x + w / 2 - GuiTextWidth(caption) / 2,
               y + h / 2 - GuiTextHeight(caption) / 2, role);
}

// A block a quarter of the bar wide that goes from the left end to the right end and back,
// two pixels a frame. It asks for the next frame, so that it moves on while the screen would
// otherwise wait.
TRect TProgressBar::MovingBlock(int ix, int iy, int iw, int ih) {
  const int block = std::max(1, iw / 4);
  const int travel = iw - block;
  int offset = 0;
  if (travel > 0) {
    phase = phase % (2 * travel);
    offset = phase <= travel ? phase : 2 * travel - phase;
    // After a long wait the block goes on from anywhere within one round trip.
    phase += 2 * std::min(FramesPassed(phase_stamp_), travel);
    RequestFrameAfter(1);
  }
  return {ix + offset, iy, block, ih};
}

// The percent text is made again only when the whole percent changes. A moving block has no
// percent: it shows `text`.
const std::string& TProgressBar::Caption() {
  if (!show_percent || indeterminate) return text;
  const int percent = static_cast<int>(Fraction() * 100);
  if (percent != shown_percent_) {
    percent_text_ = std::to_string(percent) + "%";
    shown_percent_ = percent;
  }
  return percent_text_;
}

}  // namespace bevel
