/*
 * Keeps a still copy of the screen and redraws it, dimmed, as the first layer of a modal frame.
 */
#include "gui/backdrop.hpp"

#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel {

TImagePtr CaptureScreen() {
  TImagePtr capture = NewImage(ScreenWidth(), ScreenHeight(), 1, 0);
  CaptureToImage(capture, 0, 0);
  return capture;
}

void DrawBackdrop(const TImagePtr& capture) {
  Cls();
  UseRole(ROLE_BACKDROP);
  UseRoleAlpha(ROLE_BACKDROP);
  DrawImageAt(capture, 0, 0, 0);
  // Alpha stays in force between draws, so what follows would be translucent without this.
  SetAlpha(1.0f);
}

void DrawPointerImage(const TImagePtr& pointer_image) {
  if (!pointer_image) return;
  UseRole(ROLE_IMAGE);
  DrawImageAt(pointer_image, static_cast<float>(PointerX()), static_cast<float>(PointerY()), 0);
}

}  // namespace bevel
