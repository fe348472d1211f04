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
  // Centres the caption again in the new bounds.
  void SetBounds(int x, int y, int w, int h) override;
  // The caption with room round it; at least the caption inside the bevel.
  TSize2 PreferredSize() const override;
  TSize2 MinimumSize() const override;

  int ox = 0, oy = 0;  // caption's top left, fixed by Create and SetBounds

 private:
  void CentreCaption();
};

class TCheckbox : public TWidget {
 public:
  static std::shared_ptr<TCheckbox> Create(TGUIHandler& handler, int x, int y,
                                           const std::string& text, TCallback callback);
  void HandleClick() override;
  void Draw() override;
  // The box and the text in gui_font.
  TSize2 PreferredSize() const override;

  int checked = 0;
};

}  // namespace bevel
