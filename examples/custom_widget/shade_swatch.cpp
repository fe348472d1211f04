#include "shade_swatch.hpp"

#include <algorithm>

using namespace bevel;

std::shared_ptr<TShadeSwatch> TShadeSwatch::Create(TGUIHandler& handler, int x, int y, int w, int h,
                                                   TColor colour, TCallback callback) {
  auto swatch = std::make_shared<TShadeSwatch>();
  // The handler sends this widget clicks and, while the button stays down, drags.
  swatch->Init(HAS_CLICK | HAS_DRAG);
  swatch->x = x;
  swatch->y = y;
  swatch->w = w;
  swatch->h = h;
  swatch->colour = colour;
  swatch->marker = w - 1;
  swatch->callback = std::move(callback);
  handler.Register(swatch);  // last, as every Create does
  return swatch;
}

// The frame of the press: the marker jumps to the pointer. The frames after, while the button
// is held: HandleDrag moves it by the pointer's motion, even when the pointer leaves the swatch.
void TShadeSwatch::HandleClick() { MoveMarker(PointerX() - x); }

void TShadeSwatch::HandleDrag(int dx, int) { MoveMarker(marker + dx); }

void TShadeSwatch::MoveMarker(int to) {
  const int before = Shade();
  marker = std::clamp(to, 0, w - 1);
  if (Shade() != before) Report();
}

void TShadeSwatch::Draw() {
  const int s = Shade();
  SetColor(colour.r * s / 255, colour.g * s / 255, colour.b * s / 255);
  FillRect(x, y, w, h);
  // The marker: a line across the swatch, white on dark shades and black on light ones.
  const int ink = s < 128 ? 255 : 0;
  SetColor(ink, ink, ink);
  FillRect(x + marker, y, 1, h);
  // A white frame while the pointer is over the swatch, grey otherwise.
  const int frame = mouse_over ? 255 : 128;
  SetColor(frame, frame, frame);
  DrawBox(x, y, w, h);
}
