// The window backend: an SDL2 window showing the canvas, and SDL's input.
#pragma once

#include <memory>

#include "platform/backend.hpp"

namespace bevel {

std::unique_ptr<Backend> MakeSdlBackend();

}  // namespace bevel
