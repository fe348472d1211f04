// Keyboard and gamepad navigation of a handler's widgets: Tab, Shift+Tab and the arrows that the
// focused widget leaves unused move the focus; Enter, Space and the arrows go to the focused
// widget. A handler navigates only when switched on (TGUIHandler::SetNavigation).
#pragma once

#include "gui/widget.hpp"

namespace bevel {

class TGUIHandler;

// What handlers made from now on start with, dialogs' own handlers included; off at start.
void SetNavigationDefault(int flag);
int NavigationDefault();

// Whether navigation may give `widget` the focus: displayed, enabled, taking clicks or keys.
int TakesFocus(const TWidget& widget);
// Whether `widget` reads typed characters (a text field): it keeps the arrows, Enter and Space.
int TakesKeys(const TWidget& widget);

// The widget that takes the focus after `from` (direction 1) or before it (-1) in registration
// order, wrapping round; from none or an unregistered widget, the first or the last. None when
// no widget takes the focus.
TWidgetPtr NextFocus(const TGUIHandler& handler, const TWidget* from, int direction);
// Gives the focus to the first widget that takes it.
void FocusFirst(TGUIHandler& handler);

// One frame's navigation keys, read once by a navigating handler's EventLoop after its click.
void Navigate(TGUIHandler& handler);

// The one-pixel outline just outside the widget that shows the focus.
void DrawFocusRing(const TWidget& widget);

// Whether Escape is the dialog's to act on: no widget has the focus or, with navigation on, the
// focused widget does not read keys (a text field takes Escape to clear itself).
int EscapeIsFree(const TGUIHandler& handler);

}  // namespace bevel
