// The browser backend, in the build for web pages (emscripten): the canvas shown in the page's
// <canvas>, the DOM's input, frames paced by the browser's animation frames. Each presented frame
// yields to the browser, so a frame loop, a modal dialog's included, stays a plain loop.
#pragma once

#include <memory>

#include "platform/backend.hpp"

namespace bevel {

std::unique_ptr<Backend> MakeWebBackend();

}  // namespace bevel
