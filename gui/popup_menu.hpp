// Modal menus of option buttons, kept on the screen: the popup menu, which the right button
// dismisses, and the drop-down that a menu bar opens.
#pragma once

#include <string>
#include <vector>

#include "platform/image.hpp"

namespace bevel {

// The chosen option's index, or -1 when dismissed.
int PopupMenu(const std::string& title, const std::vector<std::string>& options, int x, int y,
              const TImagePtr& pointer_image);

// The popup menu without its title row, as the menu bar opens it below a title. The right
// button, Escape and a left press outside it dismiss it (-1). Keys pending when it opens and
// those pressed while it is open are forgotten when it closes.
int DropDownMenu(const std::vector<std::string>& options, int x, int y,
                 const TImagePtr& pointer_image);

}  // namespace bevel
