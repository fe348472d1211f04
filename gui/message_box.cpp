#include "gui/message_box.hpp"

#include <algorithm>

#include "font/bitmap_font.hpp"
#include "gui/backdrop.hpp"
#include "gui/button.hpp"
#include "gui/navigation.hpp"
#include "gui/panel.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

// The box, centred on the screen, and the top of its button row (screen pixels).
struct BoxLayout {
  int x = 0, y = 0, w = 0, h = 0;
  int button_y = 0;
};

BoxLayout LayOutBox(const TSplitText& text) {
  const int sw = ScreenWidth(), sh = ScreenHeight(), mh = GuiMaxHeight();
  BoxLayout box;
  box.w = std::max(text.width + 10, sw / 4);
  box.h = text.height + 4 * mh;
  box.x = sw / 2 - box.w / 2;
  box.y = sh / 2 - box.h / 2;
  box.button_y = static_cast<int>(box.y + box.h - 2.5 * mh);
  return box;
}

void AddLines(TGUIHandler& handler, const BoxLayout& box, const TSplitText& text) {
  int y = box.y + 5;
  for (const std::string& line : text.lines) {
    TLabel::Create(handler, box.x + 5, y, line);
    y += GuiTextHeight(line);
  }
}

// Shows the box over the dimmed capture until a widget is clicked and returns that widget.
// Only the buttons take clicks. The answering frame is presented before the box returns. A
// request to close the window does not end the box: its answer may matter, and the caller sees
// the request once the box is answered. With navigation on, the first button starts with the
// focus, Escape answers `on_escape`, and no key pressed in the box reaches the caller.
TWidgetPtr RunBox(TGUIHandler& handler, const BoxLayout& box, const TImagePtr& capture,
                  const TImagePtr& pointer_image, const TWidgetPtr& on_escape) {
  const int navigating = handler.GetNavigation();
  if (navigating) FocusFirst(handler);
  TWidgetPtr clicked;
  while (!clicked) {
    DrawBackdrop(capture);
    TWidget::Draw3DBox(box.x, box.y, box.w, box.h, 0, 2);
    handler.EventLoop();
    clicked = handler.Clicked();
    if (!clicked && navigating && KeyHits(KEY_ESCAPE) != 0) clicked = on_escape;
    // Before the answering frame is presented: keys pressed after it are the caller's.
    if (clicked && navigating) ClearKeyboard();
    DrawPointerImage(pointer_image);
    PresentFrame(-1);
  }
  return clicked;
}

}  // namespace

std::shared_ptr<TSplitText> TSplitText::Create(const std::string& text) {
  auto split = std::make_shared<TSplitText>();
  std::string line;
  auto end_line = [&] {
    split->width = std::max(split->width, GuiTextWidth(line));
    split->height += GuiTextHeight(line);
    split->lines.push_back(std::move(line));
    line.clear();
  };
  for (char c : text) {
    if (c == '|')
      end_line();
    else
      line += c;
  }
  if (!line.empty()) end_line();
  return split;
}

int AlertBox(const std::string& text, const TImagePtr& pointer_image) {
  TImagePtr capture = CaptureScreen();
  auto lines = TSplitText::Create(text);
  const BoxLayout box = LayOutBox(*lines);
  auto handler = TGUIHandler::Create();
  AddLines(*handler, box, *lines);
  auto ok = TButton::Create(*handler, box.x + 5, box.button_y, box.w - 10, 2 * GuiMaxHeight(), "OK",
                            nullptr);
  RunBox(*handler, box, capture, pointer_image, ok);
  return 0;
}

int YesNoBox(const std::string& text, const TImagePtr& pointer_image) {
  TImagePtr capture = CaptureScreen();
  auto lines = TSplitText::Create(text);
  const BoxLayout box = LayOutBox(*lines);
  auto handler = TGUIHandler::Create();
  AddLines(*handler, box, *lines);
  const int half = box.w / 2, button_h = 2 * GuiMaxHeight();
  auto yes =
      TButton::Create(*handler, box.x + 5, box.button_y, half - 10, button_h, "Yes", nullptr);
  auto no =
      TButton::Create(*handler, box.x + half + 5, box.button_y, half - 10, button_h, "No", nullptr);
  return RunBox(*handler, box, capture, pointer_image, no) == yes ? 1 : 0;
}

}  // namespace bevel
