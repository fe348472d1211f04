// Passive widgets: a framed black panel and a line of white text.
#pragma once

#include "gui/gui_handler.hpp"

namespace bevel {

class TPanel : public TWidget {
 public:
  // x or y of -1 centres the panel on the screen along that axis.
  static std::shared_ptr<TPanel> Create(TGUIHandler& handler, int x, int y, int w, int h);
  void Draw() override;
  // Inside the frame, with a little room.
  TInsets ContentInsets() const override { return {4, 4, 4, 4}; }
};

class TLabel : public TWidget {
 public:
  static std::shared_ptr<TLabel> Create(TGUIHandler& handler, int x, int y,
                                        const std::string& text);
  void Draw() override;
  // The text's size in gui_font.
  TSize2 PreferredSize() const override;

 private:
  // The text's width as last measured, with the text, font and scale it was measured in: a
  // layout that runs again measures only the labels whose text changed.
  struct Measured {
    std::string text;
    const void* font = nullptr;
    double scale = 0;
    int width = -1;
  };
  mutable Measured measured_;
};

}  // namespace bevel
