// A widget of our own: a colour swatch whose shade the user picks. A click sets the shade from
// where it lands, from black at the left edge to the full colour at the right; dragging slides
// it. Each change is reported through the callback.
#pragma once

#include <bevel/bevel.hpp>

class TShadeSwatch : public bevel::TWidget {
 public:
  // Full shade to begin with. w must be at least 2.
  static std::shared_ptr<TShadeSwatch> Create(bevel::TGUIHandler& handler, int x, int y, int w,
                                              int h, bevel::TColor colour,
                                              bevel::TCallback callback);
  void HandleClick() override;
  void HandleDrag(int dx, int dy) override;
  void Draw() override;

  // 0 (black) to 255 (the full colour), from the marker's place.
  int Shade() const { return marker * 255 / (w - 1); }

  bevel::TColor colour;
  int marker = 0;  // pixels from the left edge, 0 to w - 1

 private:
  void MoveMarker(int to);
};
