// Tooltips: a widget's `tooltip` text shown next to the pointer once the pointer has rested over
// the widget for a while. Every handler has one (TGUIHandler::m_tooltip); with no widget that
// has a tooltip it draws nothing.
#pragma once

#include <cstdint>

#include "gui/widget.hpp"

namespace bevel {

class TGUIHandler;

class TTooltip {
 public:
  static constexpr int DEFAULT_DELAY = 30;

  // Run by the handler at the end of its EventLoop, after the widgets and callbacks: follows
  // the pointer (screen pixels) and this frame's left press, then draws the tip when it shows.
  //
  // Frame by frame: the pointer arrives over a widget with a tooltip and the count starts at 0;
  // each frame in which the pointer has not moved adds one (the frame periods that passed, when
  // the screen waits while idle: see FramesPassed, and it asks for the frame when the tip is due);
  // when it reaches `delay` the tip shows beside the pointer and stays, even if the pointer moves
  // on the widget, until the pointer leaves the widget or a press comes. After a press it shows
  // again only when the pointer has left the widget and come back.
  void Frame(const TGUIHandler& handler, int px, int py, bool pressed);
  void Draw() const;

  int delay = DEFAULT_DELAY;  // frames of rest before the tip shows
  int shown = 0;              // the tip is on the screen
  int tip_x = 0, tip_y = 0;   // its top left, screen pixels
  TWidgetPtr widget;          // the widget under the pointer that has a tooltip, or none

 private:
  void Place(int px, int py);

  int rest_ = 0;
  int64_t rest_stamp_ = 0;  // for FramesPassed
  int pointer_x_ = 0, pointer_y_ = 0;
  bool pressed_here_ = false;
};

// The widget whose tooltip applies at (x, y): the last registered displayed widget there with a
// tooltip, so that the one drawn on top wins and panels and labels can have tips too.
TWidgetPtr TooltipWidgetAt(const TGUIHandler& handler, int x, int y);

}  // namespace bevel
