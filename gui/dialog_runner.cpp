#include "gui/dialog_runner.hpp"

#include "gui/backdrop.hpp"
#include "gui/navigation.hpp"
#include "platform/screen.hpp"

namespace bevel {

int RunDialog(TGUIHandler& handler, const TWidgetPtr& ok_button, const TWidgetPtr& cancel_button,
              const TImagePtr& pointer_image) {
  ClearKeyboard();  // an Escape still pending from before the dialog does not cancel it
  TImagePtr capture = CaptureScreen();
  bool done = false;
  int result = 0;
  while (!done) {
    DrawBackdrop(capture);
    handler.EventLoop();
    const TWidgetPtr clicked = handler.Clicked();
    if (clicked && clicked == ok_button) {
      done = true;
      result = 1;
    }
    // Cancelling wins over a confirm in the same frame. Escape belongs to a focused widget
    // that reads keys. A request to close the window cancels too, so that the program can end.
    if ((clicked && clicked == cancel_button) ||
        (KeyHits(KEY_ESCAPE) != 0 && EscapeIsFree(handler)) || CloseRequested()) {
      done = true;
      result = 0;
    }
    DrawPointerImage(pointer_image);
    PresentFrame(-1);
  }
  ClearKeyboard();  // nothing pressed in the dialog reaches the caller's loop
  return result;
}

}  // namespace bevel
