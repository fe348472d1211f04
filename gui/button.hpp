// Push button and check box.
#pragma once

#include "gui/gui_handler.hpp"

namespace bevel {

class TButton : public TWidget {
 public:
  static std::shared_ptr<TButton> Create(TGUIHandler& handler, int x, int y, int w, int h,
                                         const std::string& text, TCallback callback);
  void HandleClick() override;
  void Draw() override;

  int ox = 0, oy = 0;  // caption's top left, fixed by Create
};

class TCheckbox : public TWidget {
 public:
  static std::shared_ptr<TCheckbox> Create(TGUIHandler& handler, int x, int y,
                                           const std::string& text, TCallback callback);
  void HandleClick() override;
  void Draw() override;

  int checked = 0;
};

}  // namespace bevel
