#include "gui/popup_menu.hpp"

#include <algorithm>

#include "font/bitmap_font.hpp"
#include "gui/backdrop.hpp"
#include "gui/button.hpp"
#include "gui/navigation.hpp"
#include "gui/panel.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

int MenuWidth(const std::string& title, const std::vector<std::string>& options) {
  int width = GuiTextWidth(title) + 30;
  for (const std::string& option : options) width = std::max(width, GuiTextWidth(option) + 30);
  return width;
}

}  // namespace

int PopupMenu(const std::string& title, const std::vector<std::string>& options, int x, int y,
              const TImagePtr& pointer_image) {
  TImagePtr capture = CaptureScreen();
  const int mh = GuiMaxHeight();
  const int row = 2 * mh;
  const int menu_h = 3 * mh + static_cast<int>(options.size()) * row;
  const int menu_w = MenuWidth(title, options);
  auto handler = TGUIHandler::Create();
  // Pushed left and up just enough to stay on the screen, but never off its top or left edge.
  x = std::max(0, std::min(x, ScreenWidth() - menu_w));
  y = std::max(0, std::min(y, ScreenHeight() - menu_h));

  TLabel::Create(*handler, x + 5, y + 2, title);
  std::vector<TWidgetPtr> buttons;  // in option order: a button's index is its option's
  for (size_t i = 0; i < options.size(); ++i) {
    const int button_y = y + 2 * mh + static_cast<int>(i) * row;
    buttons.push_back(
        TButton::Create(*handler, x + 5, button_y, menu_w - 10, row - 2, options[i], nullptr));
  }

  // The right button is read before every frame, but no longer once an option is clicked: a
  // right press in the choosing frame is left for whoever reads it next. With navigation on,
  // the first option starts with the focus, Escape dismisses the menu as the right button does,
  // and no key pressed in the menu reaches the caller.
  const int navigating = handler->GetNavigation();
  if (navigating) FocusFirst(*handler);
  TWidgetPtr clicked;
  while (!clicked && ButtonHits(MOUSE_RIGHT) == 0) {
    if (navigating && KeyHits(KEY_ESCAPE) != 0) {
      ClearKeyboard();
      break;
    }
    DrawBackdrop(capture);
    TWidget::Draw3DBox(x, y, menu_w, menu_h, 0, 2);
    handler->EventLoop();
    clicked = handler->Clicked();
    // Before the choosing frame is presented: keys pressed after it are the caller's.
    if (clicked && navigating) ClearKeyboard();
    DrawPointerImage(pointer_image);
    PresentFrame(-1);
  }
  auto chosen = std::find(buttons.begin(), buttons.end(), clicked);
  return chosen == buttons.end() ? -1 : static_cast<int>(chosen - buttons.begin());
}

}  // namespace bevel
