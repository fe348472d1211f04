// A button showing one of several options; a click offers the others in a popup menu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/gui_handler.hpp"

namespace bevel {

using TStringArray = std::vector<std::string>;

class TButtonList : public TWidget {
 public:
  // `options` must be non-empty and 0 <= selected < its size. The array is shared, not copied.
  static std::shared_ptr<TButtonList> Create(TGUIHandler& handler, int x, int y,
                                             std::shared_ptr<const TStringArray> options,
                                             int selected, TCallback callback);
  void HandleClick() override;
  void Draw() override;
  // The widest option and the arrow, as Create sizes the list.
  TSize2 PreferredSize() const override;

  std::shared_ptr<const TStringArray> options;
  int selected = 0;
};

}  // namespace bevel
