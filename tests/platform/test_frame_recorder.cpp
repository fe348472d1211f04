// The frame recorder on its own, and as the canvas uses it.
#include "platform/frame_recorder.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/canvas.hpp"

namespace bevel {
namespace {

constexpr uint32_t kBlack = 0xFF000000u;

FrameRecorder::Draw Rect(float x) { return {FrameRecorder::RECT, DrawState{}, {x, 0, 1, 1}, 0, 0}; }

// A frame of `draws` rectangles and, when `image_pixels` > 0, one image of that many pixels.
void AddFrame(FrameRecorder& r, size_t draws, size_t image_pixels,
              const std::vector<uint32_t>& pixels) {
  for (size_t i = 0; i < draws; ++i) r.Add(Rect(static_cast<float>(i)), nullptr);
  if (image_pixels) {
    const FrameRecorder::Draw image{
        FrameRecorder::IMAGE, DrawState{}, {0, 0, 0, 0}, static_cast<int>(image_pixels), 1};
    r.Add(image, pixels.data());
  }
}

TEST(FrameRecorder, StartsOffAndRecordsOnlyWhenSwitchedOn) {
  FrameRecorder r;
  EXPECT_FALSE(r.On());
  EXPECT_FALSE(r.BeginFrame(kBlack));
  r.Add(Rect(0), nullptr);
  EXPECT_FALSE(r.BeginFrame(kBlack)) << "off: every frame is drawn";

  r.SetOn(true);
  EXPECT_FALSE(r.BeginFrame(kBlack));
  r.Add(Rect(0), nullptr);
  EXPECT_TRUE(r.BeginFrame(kBlack)) << "the buffer holds the recorded frame";
  EXPECT_TRUE(r.Repeats(Rect(0), nullptr));
  EXPECT_FALSE(r.PartlyRepeated());
  EXPECT_FALSE(r.BeginFrame(0xFF102030u)) << "another clear colour begins another frame";
}

// A screen that changes in every frame is recorded on its first frame, then every kRecordEvery-th
// until it has changed kRecordSeldom frames in a row, then every kRecordSeldom-th; when it stops
// changing, the frame after the next recorded one repeats it.
TEST(FrameRecorder, AScreenThatKeepsChangingIsRecordedLessOften) {
  static_assert(FrameRecorder::kRecordEvery == 32 && FrameRecorder::kRecordSeldom == 128);
  FrameRecorder r;
  r.SetOn(true);
  std::vector<int> recorded;
  for (int frame = 1; frame <= 600; ++frame) {
    r.BeginFrame(kBlack);
    r.Add(Rect(static_cast<float>(frame)), nullptr);
    if (r.Recording()) recorded.push_back(frame);
  }
  EXPECT_EQ(recorded, (std::vector<int>{1, 33, 65, 97, 129, 257, 385, 513}));
  int frame = 600;
  for (bool repeated = false; !repeated && frame < 1000;) {
    ++frame;
    repeated = r.BeginFrame(kBlack) && r.Repeats(Rect(0), nullptr);
    if (!repeated) r.Add(Rect(0), nullptr);
  }
  EXPECT_EQ(frame, 642);
}

// A frame too big to keep is not recorded: the frame after it is drawn whole, and the recorder
// takes up recording again later.
TEST(FrameRecorder, AFrameTooBigToKeepIsDrawnWhole) {
  const std::vector<uint32_t> pixels(FrameRecorder::kMaxPixels + 1, kBlack);
  struct Case {
    const char* what;
    size_t draws, image_pixels;
    bool kept;
  } cases[] = {
      {"as many draws as it keeps", FrameRecorder::kMaxDraws, 0, true},
      {"one draw too many", FrameRecorder::kMaxDraws + 1, 0, false},
      {"as many image pixels as it keeps", 1, FrameRecorder::kMaxPixels, true},
      {"one image pixel too many", 1, FrameRecorder::kMaxPixels + 1, false},
  };
  for (const Case& t : cases) {
    FrameRecorder r;
    r.SetOn(true);
    r.BeginFrame(kBlack);
    AddFrame(r, t.draws, t.image_pixels, pixels);
    EXPECT_EQ(r.BeginFrame(kBlack), t.kept) << t.what;
    if (t.kept) continue;
    // Frames that change are recorded every kRecordEvery-th: a small frame is kept again.
    bool kept_again = false;
    for (int frame = 0; frame <= FrameRecorder::kRecordEvery && !kept_again; ++frame) {
      r.Add(Rect(static_cast<float>(frame)), nullptr);
      kept_again = r.BeginFrame(kBlack);
    }
    EXPECT_TRUE(kept_again) << t.what;
  }
}

// The same through the canvas: a frame of more draws than are kept, then the same frame with its
// last draw left out, shows without it.
TEST(FrameRecorder, TheCanvasDrawsAFrameTooBigToKeep) {
  Canvas c(64, 8);
  c.SetFrameRecorder(true);
  auto frame = [&](bool last) {
    c.Clear();
    c.SetColor(0, 0, 255);
    for (size_t i = 0; i < FrameRecorder::kMaxDraws; ++i) c.DrawRect(0, 0, 1, 1);
    c.SetColor(255, 0, 0);
    if (last) c.DrawRect(10, 0, 4, 4);
    c.Flush();
  };
  frame(true);
  EXPECT_EQ(c.Pixel(11, 1), 0xFFFF0000u);
  frame(false);
  EXPECT_EQ(c.Pixel(11, 1), kBlack);
  EXPECT_EQ(c.Pixel(0, 0), 0xFF0000FFu);
}

// Only SetFrameRecorder switches the recorder; reading or writing the pixels does not.
TEST(FrameRecorder, OnlyTheSwitchTurnsItOnOrOff) {
  Canvas c(40, 10);
  EXPECT_FALSE(c.FrameRecorderOn());
  c.SetFrameRecorder(true);
  static_cast<const Canvas&>(c).Pixels();
  c.Pixels()[0] = 0xFF00FF00u;
  EXPECT_TRUE(c.FrameRecorderOn());
  EXPECT_EQ(c.Pixel(0, 0), 0xFF00FF00u);
  c.SetFrameRecorder(false);
  EXPECT_FALSE(c.FrameRecorderOn());
}

// A frame that repeats the start of the last one but stops short shows only what it drew, once
// flushed.
TEST(FrameRecorder, FlushDrawsTheRepeatedPartOfAShorterFrame) {
  Canvas c(64, 16);
  c.SetFrameRecorder(true);
  for (int n : {2, 2, 1}) {
    c.Clear();
    c.SetColor(255, 255, 255);
    c.DrawRect(0, 0, 8, 8);
    if (n == 2) c.DrawRect(40, 0, 8, 8);
  }
  c.Flush();
  EXPECT_EQ(c.Pixel(2, 2), 0xFFFFFFFFu);
  EXPECT_EQ(c.Pixel(42, 2), kBlack);
  std::vector<uint32_t> copy;
  EXPECT_TRUE(c.UpdateCopy(copy));
  EXPECT_EQ(copy[2 * 64 + 42], kBlack);
}

}  // namespace
}  // namespace bevel
