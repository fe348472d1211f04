// A resizable screen: the canvas follows the size the user gives the window, from the frame
// after; a screen that is not resizable keeps its size; the program may ask for a size.
#include <gtest/gtest.h>

#include "platform/headless.hpp"
#include "platform/screen.hpp"

namespace bevel::test {
namespace {

// Opens headless screens and changes their size in two ways: by resize events in an input script
// and by RequestScreenSize. In both, the new size is read after PresentFrame, which is where the
// canvas changes, and ScreenResized is checked right after that and again once a frame has passed
// with no change. Each test calls Open with its flags first; TearDown closes the screen.
class ResizeTest : public ::testing::Test {
 protected:
  void Open(int flags) {
    SelectBackend(BACKEND_HEADLESS, 0);
    ASSERT_TRUE(OpenScreen(800, 600, 0, 60, flags)) << ScreenError();
  }
  void TearDown() override { CloseScreen(); }
  static TRect Size() { return {0, 0, ScreenWidth(), ScreenHeight()}; }
};

TEST_F(ResizeTest, TheCanvasFollowsTheWindowFromTheNextFrame) {
  Open(SCREEN_RESIZABLE);
  SetBlend(ALPHABLEND);
  SetColor(10, 20, 30);
  InputScript script;
  // The second resize waits three frames, which leaves one present between the two with no change.
  script.Resize(320, 200).Next(3).Resize(1920, 1080).Next();
  SetInputScript(std::move(script));
  EXPECT_EQ(Size(), (TRect{0, 0, 800, 600})) << "until the frame ends";
  EXPECT_FALSE(ScreenResized());
  PresentFrame(0);
  EXPECT_EQ(Size(), (TRect{0, 0, 320, 200}));
  EXPECT_TRUE(ScreenResized());
  EXPECT_EQ(CurrentViewport(), (TRect{0, 0, 320, 200}));
  EXPECT_EQ(ScreenCanvas().CurrentBlend(), ALPHABLEND) << "the drawing state is kept";
  EXPECT_EQ(CurrentColor(), (TColor{10, 20, 30}));
  PresentFrame(0);
  EXPECT_FALSE(ScreenResized()) << "only for one frame";
  EXPECT_EQ(Size(), (TRect{0, 0, 320, 200}));
  PresentFrame(0);
  EXPECT_EQ(Size(), (TRect{0, 0, 1920, 1080}));
  EXPECT_TRUE(ScreenResized());
  DrawRect(1900, 1070, 5, 5);
  // The mask drops alpha; 10, 20, 30 is 0x0A141E. The pixel lies outside both earlier sizes, so it
  // can hold the colour only if the canvas really grew.
  EXPECT_EQ(ScreenCanvas().Pixel(1901, 1071) & 0xFFFFFF, 0x0A141Eu) << "drawn at the new size";
}

TEST_F(ResizeTest, AScreenThatIsNotResizableKeepsItsSize) {
  Open(0);
  InputScript script;
  script.Resize(320, 200).Next();
  SetInputScript(std::move(script));
  PresentFrame(0);
  EXPECT_EQ(Size(), (TRect{0, 0, 800, 600}));
  EXPECT_FALSE(ScreenResized());
}

TEST_F(ResizeTest, TheProgramMayAskForASize) {
  Open(0);
  EXPECT_FALSE(RequestScreenSize(0, 10));
  EXPECT_FALSE(RequestScreenSize(100000, 100000));
  // The refused sizes come first, so the size after the present also shows that they left nothing
  // pending.
  EXPECT_TRUE(RequestScreenSize(640, 480));
  PresentFrame(0);
  EXPECT_EQ(Size(), (TRect{0, 0, 640, 480}));
  EXPECT_TRUE(ScreenResized());
  EXPECT_TRUE(RequestScreenSize(640, 480));
  PresentFrame(0);
  EXPECT_FALSE(ScreenResized()) << "the same size is no change";
}

}  // namespace
}  // namespace bevel::test
