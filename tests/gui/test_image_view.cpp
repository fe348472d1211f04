// Image view: whole-factor and fitted scaling, the frame, clicks reporting picture pixels, no
// picture, and loading a PNG.
#include <filesystem>

#include "platform/png.hpp"
#include "tests/gui/widget_test.hpp"

namespace bevel::test {
namespace {

// Supplies a picture in which each pixel's colour tells its position, so that one pixel read from
// the screen shows which part of the picture was drawn there.
class ImageViewTest : public WidgetTest {
 protected:
  // 4 × 3 pixels, each its own opaque colour: red = 40·x + 1, green = 40·y + 1, blue 7.
  static TImagePtr Picture() {
    TImagePtr image = NewImage(4, 3, 1, 0);
    TPixmap pixels = Lock(image, 0);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) WritePixel(pixels, x, y, 0xFF000000u | Colour(x, y));
    return image;
  }
  // The 1 and the 7 keep even pixel (0, 0) apart from the black background. Pixel (3, 2) is (121,
  // 81, 7).
  static uint32_t Colour(int x, int y) { return Rgb(40 * x + 1, 40 * y + 1, 7); }
};

TEST_F(ImageViewTest, WholeFactorCentresThePicture) {
  auto view = TImageView::Create(*handler, 100, 100, 40, 30, Picture(), nullptr);
  view->scale = 2;
  Frame();
  // 8 × 6 pixels centred in 40 × 30: top left at (116, 112).
  EXPECT_EQ(Rgb(116, 112), Colour(0, 0));
  // Each picture pixel covers a 2 × 2 block. Pixel (3, 2) ends at (123, 117), so 124 is the first
  // column outside.
  EXPECT_EQ(Rgb(117, 113), Colour(0, 0));
  EXPECT_EQ(Rgb(118, 112), Colour(1, 0));
  EXPECT_EQ(Rgb(123, 117), Colour(3, 2));
  EXPECT_EQ(Rgb(124, 117), 0u);
  EXPECT_EQ(Rgb(115, 112), 0u);
  EXPECT_EQ(CurrentScale().x, 1.0f) << "the scale is restored";
}

TEST_F(ImageViewTest, FitFillsTheViewKeepingTheShape) {
  // The width allows a factor of 40 / 4 = 10 and the height 60 / 3 = 20. The smaller one is taken,
  // which leaves 60 - 30 = 30 rows, 15 above and 15 below.
  auto view = TImageView::Create(*handler, 100, 100, 40, 60, Picture(), nullptr);
  EXPECT_EQ(view->scale, TImageView::FIT);
  Frame();
  // Factor 10: 40 × 30, centred vertically at y 115.
  EXPECT_EQ(Rgb(100, 115), Colour(0, 0));
  EXPECT_EQ(Rgb(139, 144), Colour(3, 2));
  EXPECT_EQ(Rgb(120, 114), 0u);
  EXPECT_EQ(Rgb(120, 145), 0u);
}

TEST_F(ImageViewTest, FrameIsSunkenAroundAFace) {
  auto view = TImageView::Create(*handler, 100, 100, 40, 30, Picture(), nullptr);
  view->scale = 1;
  // The two-pixel frame leaves x 102 to 137 and y 102 to 127. The picture starts at 102 + (36 - 4)
  // / 2 = 118 and 102 + (26 - 3) / 2 = 113, the odd row being rounded down.
  view->framed = 1;
  Frame();
  EXPECT_EQ(Rgb(100, 100), Rgb(230, 230, 230));
  EXPECT_EQ(Rgb(120, 100), Rgb(170, 170, 170));
  EXPECT_EQ(Rgb(120, 101), Rgb(170, 170, 170));
  EXPECT_EQ(Rgb(120, 129), Rgb(230, 230, 230));
  EXPECT_EQ(Rgb(103, 103), Rgb(200, 200, 200));
  EXPECT_EQ(Rgb(118, 113), Colour(0, 0)) << "centred in the 36 × 26 inside";
}

TEST_F(ImageViewTest, LargerPictureIsCutAtTheViewsEdges) {
  auto view = TImageView::Create(*handler, 100, 100, 10, 10, Picture(), nullptr);
  view->scale = 5;
  Frame();
  // 20 × 15 centred in 10 × 10: top left at (95, 97), cut to the view.
  EXPECT_EQ(Rgb(100, 100), Colour(1, 0));
  EXPECT_EQ(Rgb(99, 100), 0u);
  EXPECT_EQ(Rgb(110, 105), 0u);
}

TEST_F(ImageViewTest, ClickReportsThePicturePixelUnderThePointer) {
  CallLog log;
  auto view = TImageView::Create(*handler, 100, 100, 40, 30, Picture(), log.Callback());
  view->scale = 2;
  // The picture starts at (116, 112), so this is pixel (121 - 116) / 2 = 2, (115 - 112) / 2 = 1.
  Run(std::move(InputScript().Click(121, 115).Next()));
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(view->pixel_x, 2);
  EXPECT_EQ(view->pixel_y, 1);
  Run(std::move(InputScript().Click(102, 102).Next()));  // beside the picture
  EXPECT_EQ(log.calls, 1);
  // A click that misses the picture leaves the last reported pixel as it was.
  EXPECT_EQ(view->pixel_x, 2);
  // No valid pixel is negative, so results that were never written would show.
  int ix = -1, iy = -1;
  EXPECT_TRUE(view->ImagePixelAt(123, 117, ix, iy));
  EXPECT_EQ(ix, 3);
  EXPECT_EQ(iy, 2);
  EXPECT_FALSE(view->ImagePixelAt(124, 117, ix, iy));
}

TEST_F(ImageViewTest, NoPictureOrAMissingFrameShowsNothingAndReportsNothing) {
  CallLog log;
  auto none = TImageView::Create(*handler, 100, 100, 40, 30, nullptr, log.Callback());
  auto missing = TImageView::Create(*handler, 200, 100, 40, 30, Picture(), log.Callback());
  // The picture has a single frame, number 0.
  missing->frame = 3;
  // An image without width or height must be caught before a fitted factor is worked out, as that
  // divides by its size.
  auto empty = TImageView::Create(*handler, 300, 100, 40, 30, NewImage(0, 0, 1, 0), log.Callback());
  Run(std::move(
      InputScript().Click(110, 110).Next().Click(210, 110).Next().Click(310, 110).Next()));
  EXPECT_EQ(log.calls, 0);
  // These points lie inside the three views, where a picture would have shown.
  EXPECT_EQ(Rgb(120, 115), 0u);
  EXPECT_EQ(Rgb(220, 115), 0u);
  EXPECT_EQ(Rgb(320, 115), 0u);
}

TEST_F(ImageViewTest, LoadsAPngAndSaysWhyNot) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "bevel_image_view.png").string();
  TImagePtr picture = Picture();
  ASSERT_TRUE(WritePng(path, picture->FramePixels(0), 4, 3, 4));
  std::string error;
  TImagePtr loaded = LoadPngImage(path, &error);
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_EQ(loaded->Width(), 4);
  EXPECT_EQ(loaded->Height(), 3);
  EXPECT_EQ(ReadPixel(Lock(loaded, 0), 3, 2), 0xFF000000u | Colour(3, 2));
  // The same path now names no file, so the next two loads must fail.
  std::filesystem::remove(path);

  EXPECT_EQ(LoadPngImage(path, &error), nullptr);
  // The message names the file, so that a user can tell which picture is missing.
  EXPECT_NE(error.find("bevel_image_view.png"), std::string::npos) << error;
  EXPECT_EQ(LoadPngImage(path), nullptr) << "no error text asked for";
}

}  // namespace
}  // namespace bevel::test
