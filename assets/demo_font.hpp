// The demonstration font, built from assets/font.txt and compiled into the program.
#pragma once

#include <span>

namespace bevel {

std::span<const unsigned char> DemoFontBytes();

}  // namespace bevel
