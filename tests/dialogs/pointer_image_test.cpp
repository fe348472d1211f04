// The optional pointer image, drawn last in every frame of the boxes, the menu and the runner.
#include <gtest/gtest.h>

#include <functional>

#include "gui/button.hpp"
#include "gui/dialogs.hpp"
#include "tests/dialogs/dialog_test_support.hpp"
#include "tests/support/headless_fixture.hpp"

namespace bevel::test {
namespace {

using PointerImageTest = HeadlessTest;

// Opaque red stands out from the gray that the dialogs show beside it. At 3 × 3, the image's last
// pixel lies 2 from its top-left corner and the first pixel past it lies 3 away.
TImagePtr RedSquare() {
  TImagePtr image = NewImage(3, 3, 1, 0);
  TPixmap pixels = Lock(image, 0);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) WritePixel(pixels, x, y, 0xFFFF0000u);
  return image;
}

struct DialogCase {
  const char* name;
  std::function<void(const TImagePtr&)> open;
  int x, y;         // a button that answers the dialog
  uint32_t beside;  // the dialog's pixel just right of the image
};

TEST_F(PointerImageTest, EveryDialogDrawsItOnTopAtThePointer) {
  auto dialog = TGUIHandler::Create();
  auto ok = TButton::Create(*dialog, 300, 250, 80, 20, "OK", nullptr);
  const DialogCase cases[] = {
      {"alert box", [](const TImagePtr& p) { AlertBox("Hello|World", p); }, 320, 310, Gray(200)},
      {"yes/no box", [](const TImagePtr& p) { YesNoBox("Hello|World", p); }, 320, 310, Gray(200)},
      {"popup menu",
       [](const TImagePtr& p) {
         PopupMenu("Menu", {"One", "Two"}, 100, 100, p);
       },
       110, 120, Gray(200)},
      {"dialog runner", [&](const TImagePtr& p) { RunDialog(*dialog, ok, nullptr, p); }, 310, 255,
       Gray(200)},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    Cls();
    InputScript script;
    // The pointer is in place for the first frame. The click arrives after that frame and answers
    // the dialog, which lets the blocking call in open return.
    script.Move(c.x, c.y).Next().Click(c.x, c.y);
    SetInputScript(script);
    FrameRecorder frames;

    c.open(RedSquare());

    EXPECT_EQ(RgbOf(frames.Last(), c.x, c.y), Rgb(255, 0, 0));
    EXPECT_EQ(RgbOf(frames.Last(), c.x + 2, c.y + 2), Rgb(255, 0, 0));
    // With the pointer at (320, 310) the image covers x 320 to 322, so x 323 must show the dialog
    // again. An image centred on the pointer would fail the check at offset 2.
    EXPECT_EQ(RgbOf(frames.Last(), c.x + 3, c.y), c.beside);
  }
}

}  // namespace
}  // namespace bevel::test
