// A screenful of widgets: draws them each frame and turns polled input into widget events.
#pragma once

#include <memory>
#include <vector>

#include "gui/tooltip.hpp"
#include "gui/widget.hpp"

namespace bevel {

class TGUIHandler : public std::enable_shared_from_this<TGUIHandler> {
 public:
  static std::shared_ptr<TGUIHandler> Create();

  void Register(const TWidgetPtr& widget);
  void Clear();
  void SetEnable(int flag);
  void SetDisplay(int flag);
  void SetFocus(const TWidgetPtr& widget);
  TWidgetPtr GetFocus() const { return m_focus; }
  // Keyboard and gamepad navigation (gui/navigation.hpp); starts as NavigationDefault().
  void SetNavigation(int flag) { m_navigation = flag; }
  int GetNavigation() const { return m_navigation; }
  // Focus that follows clicks, as on a desktop; starts as ClickFocusDefault(). Off, the focus
  // changes only through SetFocus (a text field takes it when clicked). On, a left press on a
  // widget that reads keys gives it the focus, and a press on any other enabled widget or on no
  // widget takes the focus away, so that typing and Escape no longer reach the field. With
  // navigation on, a press gives the focus to any widget that takes clicks, switch or not.
  void SetClickFocus(int flag) { m_clickfocus = flag; }
  int GetClickFocus() const { return m_clickfocus; }
  // The widget clicked since the last call, reported once.
  TWidgetPtr Clicked();
  // Whether the widget Clicked reports was pressed by a key (Enter or Space) rather than the
  // pointer.
  int ClickedByKey() const { return m_keyclick; }
  int IsDragging() const { return m_dragging; }
  void EventLoop();
  TWidgetPtr LocateWidget(int x, int y) const;

  std::vector<TWidgetPtr> m_widgets;
  TWidgetPtr m_focus;
  TWidgetPtr m_over;
  TWidgetPtr m_clicked;
  int m_dragging = 0;
  int m_dragx = 0;  // screen pixels
  int m_dragy = 0;
  TWidgetPtr m_dragobj;
  int m_navigation = 0;
  int m_clickfocus = 0;
  std::weak_ptr<TWidget> m_navfocus;  // the focus as navigation last saw it
  int m_keyclick = 0;
  TTooltip m_tooltip;  // shows widgets' `tooltip` texts; drawn last by EventLoop

 private:
  TGUIHandler() = default;
  void DrawWidgets();
  void DrawWidget(TWidget& w);
  void UpdateHover(const TWidgetPtr& over);
  void FocusOnPress(const TWidgetPtr& over);
  void DeliverDrag(int held, const TWidgetPtr& over);
};

using TGUIHandlerPtr = std::shared_ptr<TGUIHandler>;

// What handlers made from now on start with for SetClickFocus, dialogs' own handlers included;
// off at start.
void SetClickFocusDefault(int flag);
int ClickFocusDefault();

}  // namespace bevel
