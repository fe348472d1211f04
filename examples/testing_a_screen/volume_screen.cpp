/*
 * Ties three widgets to one Settings: the starting values are copied into the widgets once, and
 * after that the callbacks write the user's changes back.
 */
#include "volume_screen.hpp"

using namespace bevel;

VolumeScreen BuildVolumeScreen(Settings& settings) {
  VolumeScreen screen;
  screen.gui = TGUIHandler::Create();
  screen.volume = TNumberInt::Create(*screen.gui, kVolumeX, kVolumeY, [&settings](TWidget& w) {
    settings.volume = static_cast<TNumberInt&>(w).value;
  });
  screen.volume->value = settings.volume;
  // One click steps the value by 5, so 50 becomes 55.
  screen.volume->change = 5;

  screen.mute = TCheckbox::Create(*screen.gui, kMuteX, kMuteY, "Mute", [&settings](TWidget& w) {
    settings.muted = static_cast<TCheckbox&>(w).checked != 0;
  });
  screen.mute->checked = settings.muted;

  screen.reset = TButton::Create(*screen.gui, kResetX, kResetY, kResetW, kResetH, "Reset",
                                 [&settings, spinner = screen.volume](TWidget&) {
                                   // An answer of 0 leaves both values as they were.
                                   if (YesNoBox("Reset the volume to 50?", nullptr) == 0) return;
                                   // The spinner holds its own copy of the volume, so both must be
                                   // set to stay equal.
                                   settings.volume = 50;
                                   spinner->value = 50;
                                 });
  return screen;
}
