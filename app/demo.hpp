// The demonstration's own steps, run by the shell at fixed points of start-up and of each frame.
#pragma once

#include "gui/gui_handler.hpp"

namespace bevel::demo {

extern TGUIHandlerPtr main_gui;

// Registers the embedded font file; start-up step 1.
void EmbedFiles();
// Loads gui_font from the embedded file; false when it cannot be loaded.
bool LoadFont();
// Builds the screen on main_gui.
void SetUp();
// The quit request: set once the user confirmed Quit.
bool QuitRequested();
// Drawn over the widgets after main_gui.EventLoop().
void PerFrame();

}  // namespace bevel::demo
