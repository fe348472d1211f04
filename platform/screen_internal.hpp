// Shared between the screen services and the backends; not for users of the toolkit.
#pragma once

#include <memory>

#include "platform/backend.hpp"

namespace bevel {

InputState& ScreenInput();
std::unique_ptr<Backend> MakeHeadlessBackend();

}  // namespace bevel
