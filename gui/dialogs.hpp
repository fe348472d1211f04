// Every modal dialog of the toolkit.
#pragma once

#include "gui/dialog_runner.hpp"
#include "gui/file_requester.hpp"
#include "gui/message_box.hpp"
#include "gui/popup_menu.hpp"
