// Prints the text on the X clipboard (the CLIPBOARD selection, as UTF-8) as any other program
// reads it: asks the program that owns it for the text and waits at most 10 s for the answer.
// Exits 1, saying why, when nobody owns the clipboard or its owner gives no text.
// Usage: bevel-clipboard-read
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <climits>
#include <cstdio>

namespace {

constexpr auto kPatience = std::chrono::seconds(10);

int Fail(const char* why) {
  std::fprintf(stderr, "bevel-clipboard-read: %s\n", why);
  return 1;
}

// Waits for the answer to our request on `window`; false when none came in time.
bool AwaitAnswer(Display* display, Window window, XSelectionEvent& answer) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (true) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == SelectionNotify && event.xselection.requestor == window) {
        answer = event.xselection;
        return true;
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(left.count()));
  }
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return Fail("cannot open the display");
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const Atom property = XInternAtom(display, "BEVEL_CLIPBOARD_READ", False);
  if (XGetSelectionOwner(display, clipboard) == None) return Fail("nobody owns the clipboard");
  // The owner answers by writing the text into a property of a window of ours.
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XConvertSelection(display, clipboard, utf8, property, window, CurrentTime);
  XFlush(display);
  XSelectionEvent answer{};
  if (!AwaitAnswer(display, window, answer)) return Fail("the clipboard's owner did not answer");
  if (answer.property == None) return Fail("the clipboard's owner gave no UTF-8 text");
  Atom type = None;
  int format = 0;
  unsigned long length = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, LONG_MAX / 4, True, AnyPropertyType, &type,
                         &format, &length, &after, &data) != Success ||
      format != 8)
    return Fail("the clipboard's owner wrote no text");
  std::fwrite(data, 1, length, stdout);
  XFree(data);
  XCloseDisplay(display);
  return 0;
}
