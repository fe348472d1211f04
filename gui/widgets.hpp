// Every widget of the toolkit.
#pragma once

#include "gui/button.hpp"
#include "gui/button_list.hpp"
#include "gui/gui_handler.hpp"
#include "gui/image_view.hpp"
#include "gui/menu_bar.hpp"
#include "gui/panel.hpp"
#include "gui/progress_bar.hpp"
#include "gui/radio_group.hpp"
#include "gui/scrollbar.hpp"
#include "gui/spinner.hpp"
#include "gui/tabs.hpp"
#include "gui/text_area.hpp"
#include "gui/text_entry.hpp"
#include "gui/text_list.hpp"
#include "gui/tooltip.hpp"
#include "gui/widget.hpp"
