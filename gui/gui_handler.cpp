#include "gui/gui_handler.hpp"

#include "gui/navigation.hpp"
#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

bool Inside(int x, int y, const TRect& r) {
  return x >= r.x && y >= r.y && int64_t{x} < int64_t{r.x} + r.w && int64_t{y} < int64_t{r.y} + r.h;
}

// A part takes the pointer only while its containers are shown and where they do not clip it.
bool ReachableInPart(const TWidget& w, int x, int y) {
  if (!w.Container()) return true;
  return w.IsShown() && Inside(x, y, w.ClipFromContainers());
}

int click_focus_default = 0;

}  // namespace

void SetClickFocusDefault(int flag) { click_focus_default = flag; }
int ClickFocusDefault() { return click_focus_default; }

std::shared_ptr<TGUIHandler> TGUIHandler::Create() {
  auto handler = std::shared_ptr<TGUIHandler>(new TGUIHandler());
  handler->m_navigation = NavigationDefault();
  handler->m_clickfocus = click_focus_default;
  return handler;
}

void TGUIHandler::Register(const TWidgetPtr& widget) {
  if (!widget) return;
  widget->owner = weak_from_this();
  if (widget->made_size.w < 0) {
    const TRect b = widget->Bounds();
    widget->made_size = {b.w, b.h};
  }
  m_widgets.push_back(widget);
}

// Focus, hover, click and drag references keep their widgets alive and unchanged.
void TGUIHandler::Clear() { m_widgets.clear(); }

void TGUIHandler::SetEnable(int flag) {
  for (const TWidgetPtr& w : m_widgets) w->enabled = flag;
}

void TGUIHandler::SetDisplay(int flag) {
  for (const TWidgetPtr& w : m_widgets) w->displayed = flag;
}

void TGUIHandler::SetFocus(const TWidgetPtr& widget) { m_focus = widget; }

TWidgetPtr TGUIHandler::Clicked() {
  TWidgetPtr clicked = std::move(m_clicked);
  m_clicked.reset();
  return clicked;
}

TWidgetPtr TGUIHandler::LocateWidget(int x, int y) const {
  for (const TWidgetPtr& w : m_widgets) {
    if (w->consumes != 0 && Inside(x, y, {w->x, w->y, w->w, w->h}) && ReachableInPart(*w, x, y))
      return w;
  }
  return nullptr;
}

// One frame, in this order:
//   1. read pointer, left press (count since last frame) and held once;
//   2. find the widget under the pointer;
//   3. draw every shown widget (disabled ones at alpha 0.3; parts clipped to their containers),
//   showing last frame's hover
//      and, with navigation on, last frame's focus;
//   4. enter/leave notices;
//   5. a press over an enabled clickable widget clicks it, unless a drag was in progress; with
//      focus following clicks (or navigation) on, the press moves the focus first;
//   6. with navigation on, its keys (gui/navigation.hpp);
//   7. one typed character to the focused widget;
//   8. drag: frame N press over a draggable widget starts the drag (after its click),
//      frames N+1.. while held deliver the pointer's motion, the first frame not held ends it;
//   9. the tooltip, over everything (nothing unless a widget has a tooltip text).
void TGUIHandler::EventLoop() {
  // Keeps this handler alive should a callback drop the program's last reference to it.
  auto self = shared_from_this();
  const int px = PointerX(), py = PointerY();
  const bool pressed = ButtonHits(1) > 0;
  const int held = ButtonHeld(1);
  TWidgetPtr over = LocateWidget(px, py);

  DrawWidgets();
  UpdateHover(over);

  if (pressed && m_dragging == 0 && (m_clickfocus || m_navigation)) FocusOnPress(over);
  if (over && over->IsEnabled() && (over->consumes & TWidget::HAS_CLICK) && pressed &&
      m_dragging == 0) {
    over->HandleClick();
    m_clicked = over;
    m_keyclick = 0;
  }
  if (m_navigation) Navigate(*this);

  // A copy: Enter may take the focus away while the field still handles the key.
  TWidgetPtr focus = m_focus;
  // With navigation on, every focused widget reads typed characters (a list jumps to a letter).
  if (int ch = NextTypedChar(); ch != 0 && focus && focus->IsEnabled() &&
                                ((focus->consumes & TWidget::HAS_KEY) || m_navigation))
    focus->HandleKey(ch);

  DeliverDrag(held, over);
  m_tooltip.Frame(*this, px, py, pressed);
}

void TGUIHandler::DrawWidgets() {
  for (size_t i = 0; i < m_widgets.size(); ++i) {
    // A copy: a widget's Draw must not be able to pull itself out from under us.
    TWidgetPtr w = m_widgets[i];
    if (!w->IsShown()) continue;
    if (w->Container()) {
      TClip clip(w->ClipFromContainers());
      DrawWidget(*w);
    } else {
      DrawWidget(*w);
    }
  }
  if (m_navigation && m_focus && m_focus->IsShown() && m_focus->IsEnabled())
    DrawFocusRing(*m_focus);
}

// Disabled widgets, and the parts of disabled containers, in the theme's disabled look.
void TGUIHandler::DrawWidget(TWidget& w) {
  if (w.IsEnabled()) {
    w.Draw();
  } else {
    UseRoleAlpha(ROLE_DISABLED);
    const TDisabledDrawing disabled;
    w.Draw();
    SetAlpha(1.0f);
  }
}

void TGUIHandler::UpdateHover(const TWidgetPtr& over) {
  if (over == m_over) return;
  if (m_over) m_over->MouseLeave();
  m_over = over;
  if (over) over->MouseEnter();
}

// A press on a disabled widget leaves the focus where it is; with navigation alone, so does one
// on no widget.
void TGUIHandler::FocusOnPress(const TWidgetPtr& over) {
  if (over && !over->IsEnabled()) return;
  const bool takes = over && TakesFocus(*over) &&
                     (m_navigation ? (over->consumes & TWidget::HAS_CLICK) != 0 : TakesKeys(*over));
  if (takes)
    m_focus = over;
  else if (m_clickfocus)
    m_focus.reset();
}

void TGUIHandler::DeliverDrag(int held, const TWidgetPtr& over) {
  if (held && m_dragging && m_dragobj) {
    const int x = PointerX(), y = PointerY();
    TWidgetPtr target = m_dragobj;
    target->HandleDrag(x - m_dragx, y - m_dragy);
    m_dragx = x;
    m_dragy = y;
  } else if (held && !m_dragging && over && (over->consumes & TWidget::HAS_DRAG)) {
    m_dragging = 1;
    m_dragx = PointerX();
    m_dragy = PointerY();
    m_dragobj = over;
  } else if (!held) {
    m_dragging = 0;
    m_dragobj.reset();
  }
}

}  // namespace bevel
