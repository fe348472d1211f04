// The widget base class and the two frame helpers that widgets and dialogs draw with.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/object.hpp"
#include "platform/canvas.hpp"

namespace bevel {

class TGUIHandler;
class TWidget;

// How a widget reports to the program; an empty function reports nothing.
using TCallback = std::function<void(TWidget&)>;

// A width and a height in pixels.
struct TSize2 {
  int w = 0, h = 0;
  bool operator==(const TSize2&) const = default;
};

// Room kept inside the edges of a rectangle, in pixels.
struct TInsets {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const TInsets&) const = default;
};

// Narrows the viewport to (x, y, w, h) within the current one until it goes out of scope, then
// gives back the viewport it found: drawing inside another widget stays inside it.
struct TClip {
  TClip(int x, int y, int w, int h);
  explicit TClip(const TRect& r) : TClip(r.x, r.y, r.w, r.h) {}
  ~TClip();
  TClip(const TClip&) = delete;
  TClip& operator=(const TClip&) = delete;
  int sx, sy, sw, sh;
};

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

  // Parts: widgets this one is made of or holds (a text area's bar, a tab page's widgets, a
  // panel's children). A part stays registered where it was, so it is drawn and hit in its own
  // turn, but it is shown only while its container is shown, takes input only while its
  // container is enabled, is clipped to the container's PartsClip, and moves with it. A part
  // belongs to one container; adding it to another moves it there.
  void AddPart(const std::shared_ptr<TWidget>& part);
  void RemovePart(const std::shared_ptr<TWidget>& part);
  const std::vector<std::shared_ptr<TWidget>>& Parts() const { return parts_; }
  std::shared_ptr<TWidget> Container() const { return container_.lock(); }
  // `displayed`, and so is every container above it.
  int IsShown() const;
  // `enabled`, and so is every container above it.
  int IsEnabled() const;
  // Where the parts are clipped (screen pixels): by default the widget's bounds.
  virtual TRect PartsClip() const { return Bounds(); }
  // The intersection of the PartsClip of every container above this widget; the whole plane
  // for a widget that is no part.
  TRect ClipFromContainers() const;
  // The whole rectangle the widget takes on screen, parts it lays out included (screen pixels).
  virtual TRect Bounds() const { return {x, y, w, h}; }
  // Gives the widget the bounds (x, y, w, h); its parts move by as much as it moved. Widgets
  // whose look depends on their size, or that lay out their parts, do more.
  virtual void SetBounds(int x, int y, int w, int h);
  // Moves the widget and its parts so that its bounds start at (x, y), keeping their size.
  void MoveTo(int x, int y);
  // What the widget would like to measure, from its contents and gui_font; by default the size
  // it was registered with (`made_size`).
  virtual TSize2 PreferredSize() const;
  // The least it can be and still read well; by default its preferred size.
  virtual TSize2 MinimumSize() const { return PreferredSize(); }
  // Where a layout puts what the widget holds: its bounds less these (a panel's frame, the tab
  // row above the pages).
  virtual TInsets ContentInsets() const { return {}; }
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
  // The size of its bounds when it was first registered, whatever layouts did to it since.
  TSize2 made_size{-1, -1};

 protected:
  // What every Create does first: shown, enabled, taking `kinds` of input.
  void Init(int kinds) {
    displayed = 1;
    enabled = 1;
    consumes = kinds;
  }
  // Moves the parts by (dx, dy) with their own parts.
  void MoveParts(int dx, int dy);

 private:
  std::vector<std::shared_ptr<TWidget>> parts_;
  std::weak_ptr<TWidget> container_;
};

using TWidgetPtr = std::shared_ptr<TWidget>;

}  // namespace bevel
