// All of bevel in one include: the screen and its backends, images, input, input scripts,
// files and streams, the bitmap font, the widgets and the dialogs.
//
// The demonstration font is separate: <bevel/demo_font.hpp>, library bevel::demo_font.
#pragma once

#include <bevel/version.hpp>

#include "font/bitmap_font.hpp"
#include "font/font_file.hpp"
#include "gui/backdrop.hpp"
#include "gui/dialogs.hpp"
#include "gui/widgets.hpp"
#include "platform/backend.hpp"
#include "platform/canvas.hpp"
#include "platform/files.hpp"
#include "platform/headless.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "platform/input_order.hpp"
#include "platform/png.hpp"
#include "platform/screen.hpp"
#include "platform/script_file.hpp"
#include "platform/stream.hpp"
