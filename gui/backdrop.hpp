// The frozen screen behind the message boxes, the popup menu and the dialog runner, and the
// optional pointer image that every dialog draws last.
#pragma once

#include "platform/image.hpp"

namespace bevel {

// A screen-sized copy of what has been drawn into the back buffer so far this frame.
TImagePtr CaptureScreen();
// Clears the screen and shows the capture at half brightness. It is drawn in white, whatever
// colour the last drawing left current, so every frame dims it by the same amount.
void DrawBackdrop(const TImagePtr& capture);
// Draws the pointer image, untinted, with its top left at the pointer; nothing when none.
void DrawPointerImage(const TImagePtr& pointer_image);

}  // namespace bevel
