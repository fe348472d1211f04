// Radio buttons: a column (or row) of options of which one is chosen.
#pragma once

#include <string>
#include <vector>

#include "gui/gui_handler.hpp"

namespace bevel {

class TRadioGroup : public TWidget {
 public:
  // A column of `options`, or a row when `horiz` is non-zero, with `selected` chosen. An empty
  // list makes a group of size 0 that draws nothing and takes no clicks; a `selected` outside
  // the list leaves nothing chosen until an option is clicked.
  static std::shared_ptr<TRadioGroup> Create(TGUIHandler& handler, int x, int y,
                                             std::vector<std::string> options, int selected,
                                             int horiz, TCallback callback);
  // Chooses the option under the pointer; calls back when that changes the choice.
  void HandleClick() override;
  // With navigation: Up/Left and Down/Right choose the option before or after the chosen one.
  int HandleNavKey(int code) override;
  void Draw() override;
  // The options' cells in gui_font, as Create sizes the group.
  TSize2 PreferredSize() const override;

  // The option whose row (or cell) holds screen point (px, py), or -1.
  int OptionAt(int px, int py) const;
  // Chooses `index` and calls back when it changes the choice; an index outside the list is
  // ignored.
  void Select(int index);

  // The options; sizes follow them only through Create.
  std::vector<std::string> options;
  int selected = -1;  // -1, or an index outside the list: nothing is chosen (and nothing marked)
  int horiz = 0;

 private:
  int CellWidth(int index) const;
  int CellX(int index) const;
  int CellY(int index) const;
  void DrawMarker(int mx, int my, bool hovered, bool chosen) const;
};

}  // namespace bevel
