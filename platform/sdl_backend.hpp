// The window backend: an SDL2 window showing the canvas, and SDL's input.
#pragma once

#include <memory>

#include "platform/backend.hpp"

namespace bevel {

// How the window shows the canvas (see SetScaleMode and SetWindowScale).
struct ScreenScaling {
  int mode = 0;  // ScaleMode
  int window_factor = 1;
};

std::unique_ptr<Backend> MakeSdlBackend(const ScreenScaling& scaling);

}  // namespace bevel
