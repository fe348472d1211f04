// Passive widgets: a framed black panel and a line of white text.
#pragma once

#include "gui/gui_handler.hpp"

namespace bevel {

class TPanel : public TWidget {
 public:
  // x or y of -1 centres the panel on the screen along that axis.
  static std::shared_ptr<TPanel> Create(TGUIHandler& handler, int x, int y, int w, int h);
  void Draw() override;
};

class TLabel : public TWidget {
 public:
  static std::shared_ptr<TLabel> Create(TGUIHandler& handler, int x, int y,
                                        const std::string& text);
  void Draw() override;
};

}  // namespace bevel
