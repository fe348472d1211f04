// Runs any handler as a modal OK/Cancel dialog.
#pragma once

#include "gui/gui_handler.hpp"
#include "platform/image.hpp"

namespace bevel {

// 1 when `ok_button` was clicked, 0 when `cancel_button` was clicked or Escape was pressed
// while no widget had the focus (with navigation on: no widget that reads keys).
int RunDialog(TGUIHandler& handler, const TWidgetPtr& ok_button, const TWidgetPtr& cancel_button,
              const TImagePtr& pointer_image);

}  // namespace bevel
