#include "gui/navigation.hpp"

#include "gui/gui_handler.hpp"
#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

int navigation_default = 0;

// The keys the focused widget is sent, in the order a frame handles them.
constexpr int kWidgetKeys[] = {KEY_ENTER, KEY_SPACE,   KEY_LEFT,      KEY_UP,   KEY_RIGHT,
                               KEY_DOWN,  KEY_PAGE_UP, KEY_PAGE_DOWN, KEY_HOME, KEY_END};

bool IsArrow(int code) { return code >= KEY_LEFT && code <= KEY_DOWN; }
// Left and Up lead back, Right and Down on.
int ArrowDirection(int code) { return code == KEY_LEFT || code == KEY_UP ? -1 : 1; }
bool LeftToTextField(int code) { return code != KEY_ENTER && code != KEY_SPACE; }

void MoveFocus(TGUIHandler& handler, int direction) {
  TWidgetPtr from = handler.m_focus ? handler.m_focus : handler.m_navfocus.lock();
  handler.SetFocus(NextFocus(handler, from.get(), direction));
}

// Sends one press of `code` to the focused widget; an arrow it leaves unused moves the focus.
void SendKey(TGUIHandler& handler, int code) {
  TWidgetPtr focus = handler.m_focus;  // a copy: the widget's key may open a dialog
  const int used = focus && TakesFocus(*focus) ? focus->HandleNavKey(code)
                                               : static_cast<int>(TWidget::NAV_UNUSED);
  if (used == TWidget::NAV_CLICKED) {
    handler.m_clicked = focus;
    handler.m_keyclick = 1;
  } else if (used == TWidget::NAV_UNUSED && IsArrow(code)) {
    MoveFocus(handler, ArrowDirection(code));
  }
}

}  // namespace

void SetNavigationDefault(int flag) { navigation_default = flag; }
int NavigationDefault() { return navigation_default; }

int TakesFocus(const TWidget& widget) {
  return widget.IsShown() && widget.IsEnabled() &&
         (widget.consumes & (TWidget::HAS_CLICK | TWidget::HAS_KEY)) != 0;
}

int TakesKeys(const TWidget& widget) { return (widget.consumes & TWidget::HAS_KEY) != 0; }

TWidgetPtr NextFocus(const TGUIHandler& handler, const TWidget* from, int direction) {
  const auto& widgets = handler.m_widgets;
  const int count = static_cast<int>(widgets.size());
  int start = direction > 0 ? -1 : count;
  for (int i = 0; i < count; ++i)
    if (widgets[i].get() == from) start = i;
  for (int step = 1; step <= count; ++step) {
    // Wraps round: from the start position, `count` steps visit every widget once.
    const int i = ((start + direction * step) % count + count) % count;
    if (TakesFocus(*widgets[i])) return widgets[i];
  }
  return nullptr;
}

void FocusFirst(TGUIHandler& handler) { handler.SetFocus(NextFocus(handler, nullptr, 1)); }

// Frame by frame: Tab moves the focus first, so the keys that follow go to the new widget. A
// text field keeps its arrows, Page keys, Home and End for itself (Enter and Space reach it as
// typed characters); those it did not read are dropped once the focus leaves it, so that they
// do not act on the next widget.
void Navigate(TGUIHandler& handler) {
  const TWidgetPtr before = handler.m_navfocus.lock();
  const int back = (Modifiers() & MOD_SHIFT) != 0;
  for (int tabs = KeyHits(KEY_TAB); tabs > 0; --tabs) MoveFocus(handler, back ? -1 : 1);

  const bool in_field = handler.m_focus && TakesKeys(*handler.m_focus);
  const bool left_field = before && before != handler.m_focus && TakesKeys(*before);
  for (int code : kWidgetKeys) {
    if (in_field && LeftToTextField(code)) continue;
    int hits = KeyHits(code);
    if (in_field || (left_field && LeftToTextField(code))) hits = 0;
    for (; hits > 0; --hits) SendKey(handler, code);
  }
  handler.m_navfocus = handler.m_focus;
}

void DrawFocusRing(const TWidget& widget) {
  UseRole(ROLE_FOCUS_RING);
  TWidget::DrawBox(widget.x - 1, widget.y - 1, widget.w + 2, widget.h + 2);
}

int EscapeIsFree(const TGUIHandler& handler) {
  const TWidgetPtr& focus = handler.m_focus;
  return !focus || (handler.GetNavigation() && !TakesKeys(*focus));
}

}  // namespace bevel
