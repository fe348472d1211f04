#include "gui/popup_menu.hpp"

#include <algorithm>

#include "font/bitmap_font.hpp"
#include "gui/backdrop.hpp"
#include "gui/button.hpp"
#include "gui/navigation.hpp"
#include "gui/panel.hpp"
#include "gui/theme.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

int MenuWidth(const std::string& title, const std::vector<std::string>& options) {
  int width = GuiTextWidth(title) + 30;
  for (const std::string& option : options) width = std::max(width, GuiTextWidth(option) + 30);
  return width;
}

// The two kinds of menu: the popup menu, with a title row, that only the right button
// dismisses; and the drop-down of a menu bar, with no title, that Escape and a left press
// outside it dismiss as well.
struct MenuKind {
  bool titled;
  int top;     // pixels from the box's top to the first button
  int inset;   // pixels from the box's left edge to the buttons
  int bottom;  // pixels below the last button's row
};

int RunMenu(const MenuKind& kind, const std::string& title, const std::vector<std::string>& options,
            int x, int y, const TImagePtr& pointer_image) {
  TImagePtr capture = CaptureScreen();
  const int row = 2 * GuiMaxHeight();
  const int menu_h = kind.top + static_cast<int>(options.size()) * row + kind.bottom;
  const int menu_w = MenuWidth(title, options);
  auto handler = TGUIHandler::Create();
  // Pushed left and up just enough to stay on the screen, but never off its top or left edge.
  x = std::max(0, std::min(x, ScreenWidth() - menu_w));
  y = std::max(0, std::min(y, ScreenHeight() - menu_h));

  if (kind.titled) TLabel::Create(*handler, x + 5, y + 2, title);
  std::vector<TWidgetPtr> buttons;  // in option order: a button's index is its option's
  for (size_t i = 0; i < options.size(); ++i) {
    const int button_y = y + kind.top + static_cast<int>(i) * row;
    buttons.push_back(TButton::Create(*handler, x + kind.inset, button_y, menu_w - 2 * kind.inset,
                                      row - 2, options[i], nullptr));
  }
  const int navigating = handler->GetNavigation();
  auto dismissed = [&] {
    if (ButtonHits(MOUSE_RIGHT) != 0) return true;
    if (navigating && KeyHits(KEY_ESCAPE) != 0) {
      ClearKeyboard();  // the Escape is used up here
      return true;
    }
    if (kind.titled) return false;
    const int px = PointerX(), py = PointerY();
    const bool outside = px < x || py < y || px >= x + menu_w || py >= y + menu_h;
    return KeyHits(KEY_ESCAPE) != 0 || (outside && ButtonHits(MOUSE_LEFT) != 0);
  };

  // The right button is read before every frame, but no longer once an option is clicked: a
  // right press in the choosing frame is left for whoever reads it next. A request to close the
  // window dismisses the menu as a right click does. With navigation on, the first option starts
  // with the focus, Escape dismisses the menu as the right button does, and no key pressed in the
  // menu reaches the caller.
  if (navigating) FocusFirst(*handler);
  TWidgetPtr clicked;
  while (!clicked && !dismissed() && !CloseRequested()) {
    DrawBackdrop(capture);
    DrawBevelBox(x, y, menu_w, menu_h, 0, 2, ROLE_MENU);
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

}  // namespace

int PopupMenu(const std::string& title, const std::vector<std::string>& options, int x, int y,
              const TImagePtr& pointer_image) {
  const int mh = GuiMaxHeight();
  return RunMenu({true, 2 * mh, 5, mh}, title, options, x, y, pointer_image);
}

int DropDownMenu(const std::vector<std::string>& options, int x, int y,
                 const TImagePtr& pointer_image) {
  ClearKeyboard();  // an Escape pending from before does not close it
  const int result = RunMenu({false, 3, 3, 1}, "", options, x, y, pointer_image);
  ClearKeyboard();  // the Escape that closed it, also as a typed character, goes no further
  return result;
}

}  // namespace bevel
