// The widget base class and the two frame helpers that widgets and dialogs draw with.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gui/object.hpp"

namespace bevel {

class TGUIHandler;
class TWidget;

// How a widget reports to the program; an empty function reports nothing.
using TCallback = std::function<void(TWidget&)>;

class TWidget : public TObject, public std::enable_shared_from_this<TWidget> {
 public:
  static constexpr int HAS_CLICK = 1;
  static constexpr int HAS_DRAG = 2;
  static constexpr int HAS_KEY = 4;
  // What HandleNavKey did with a key.
  static constexpr int NAV_UNUSED = 0;
  static constexpr int NAV_USED = 1;
  static constexpr int NAV_CLICKED = 2;  // acted as a click: the handler reports it by Clicked

  ~TWidget() override = default;

  virtual void HandleKey(int ch);
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual void HandleClick();
  virtual void HandleDrag(int dx, int dy);
  // A key sent by navigation while this widget has the focus: Enter, Space, an arrow, Page Up,
  // Page Down, Home or End. By default Enter and Space click a widget that takes clicks.
  virtual int HandleNavKey(int code);
  virtual void Draw() = 0;

  // One-pixel outline in the current colour.
  static void DrawBox(int x, int y, int w, int h);
  // A box in the theme's face and edge colours with a bevel `bevel` pixels wide; leaves the
  // second edge colour current.
  static void Draw3DBox(int x, int y, int w, int h, int sunken, int bevel);
  // DrawRect in integer screen pixels, in the current colour.
  static void FillRect(int x, int y, int w, int h);

  // The handler this widget is registered with, or none (it does not keep the handler alive).
  std::shared_ptr<TGUIHandler> Owner() const { return owner.lock(); }
  void Report() {
    if (callback) callback(*this);
  }

  int displayed = 0;
  int enabled = 0;
  std::string text;
  int x = 0, y = 0;  // screen pixels
  int w = 0, h = 0;
  TCallback callback;
  int mouse_over = 0;
  std::weak_ptr<TGUIHandler> owner;
  int consumes = 0;
  // Shown beside the pointer when it rests over the widget (gui/tooltip.hpp); empty for none.
  std::string tooltip;

 protected:
  // What every Create does first: shown, enabled, taking `kinds` of input.
  void Init(int kinds) {
    displayed = 1;
    enabled = 1;
    consumes = kinds;
  }
};

using TWidgetPtr = std::shared_ptr<TWidget>;

}  // namespace bevel
