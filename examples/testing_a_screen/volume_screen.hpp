// A screen of our own program: a volume spinner, a mute check box and a Reset button that asks
// before it resets. Its callbacks keep `Settings` up to date.
#pragma once

#include <bevel/bevel.hpp>

struct Settings {
  int volume = 50;
  bool muted = false;
};

struct VolumeScreen {
  bevel::TGUIHandlerPtr gui;
  std::shared_ptr<bevel::TNumberInt> volume;
  std::shared_ptr<bevel::TCheckbox> mute;
  std::shared_ptr<bevel::TButton> reset;
};

// The widgets' places, screen pixels.
constexpr int kVolumeX = 20, kVolumeY = 20;  // the spinner is 24 by 10 with the demo font
constexpr int kMuteX = 20, kMuteY = 40;
constexpr int kResetX = 20, kResetY = 60, kResetW = 80, kResetH = 20;

// Builds the screen on a new handler; `settings` must outlive it.
VolumeScreen BuildVolumeScreen(Settings& settings);
