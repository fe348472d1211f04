// A modal menu of option buttons, kept on the screen; the right button dismisses it.
#pragma once

#include <string>
#include <vector>

#include "platform/image.hpp"

namespace bevel {

// The chosen option's index, or -1 when dismissed.
int PopupMenu(const std::string& title, const std::vector<std::string>& options, int x, int y,
              const TImagePtr& pointer_image);

}  // namespace bevel
