// The frame recorder of a canvas: it keeps the draws of the last frame (from one clear to the
// next), with copies of their images' pixels, so that a frame that repeats it draw for draw need
// not be drawn again: the buffer already holds it. It knows nothing of pixels beyond comparing
// and keeping the images' own; the canvas draws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/canvas_state.hpp"

namespace bevel {

class FrameRecorder {
 public:
  enum DrawKind : int { RECT, LINE, IMAGE };
  // One draw: its kind, the state it is drawn in and its arguments. Only 4-byte fields, all set,
  // so that two draws can be compared as bytes.
  struct Draw {
    DrawKind kind;
    DrawState state;
    float v[4];  // RECT x, y, w, h; LINE x1, y1, x2, y2; IMAGE x, y (and 0, 0)
    int iw, ih;  // IMAGE: its size; otherwise 0
  };
  // A frame of more than kMaxDraws draws, or whose images hold more than kMaxPixels pixels in
  // all, is not recorded.
  static constexpr size_t kMaxDraws = size_t{1} << 16;
  static constexpr size_t kMaxPixels = size_t{1} << 21;
  // Recording costs a little on every draw and copies every image drawn, so a screen that changes
  // frame after frame is recorded on its first changed frame, then on every kRecordEvery-th until
  // it has changed kRecordSeldom frames in a row, then on every kRecordSeldom-th: often enough to
  // find it still again soon after it stops changing, and seldom enough that a screen that keeps
  // changing (an animation, a game's scene) pays next to nothing for it.
  static constexpr int kRecordEvery = 32;
  static constexpr int kRecordSeldom = 128;

  // Off, the recorder keeps nothing and every frame is drawn. It starts off.
  void SetOn(bool on);
  bool On() const { return on_; }
  // False when draws need neither comparing nor recording (off, or this frame is not recorded).
  bool Active() const { return mode_ != Mode::OFF; }
  // True when this frame's draws are added to the record (none is compared).
  bool Recording() const { return mode_ == Mode::RECORDING; }

  // A clear in `argb` begins a frame. True when the buffer holds the recorded frame, which began
  // with the same clear: the frame to come may repeat it, and the clear need not be carried out
  // (yet). False when the clear is to be carried out now.
  bool BeginFrame(uint32_t argb);
  // True when `d` (with `pixels`, its image's iw × ih pixels) is the next draw of the recorded
  // frame in a frame that repeats it so far.
  bool Repeats(const Draw& d, const uint32_t* pixels);
  // A draw to be drawn: when the frame was repeating, it stops; the draw is recorded when this
  // frame is. Call StopRepeating first when PartlyRepeated.
  void Add(const Draw& d, const uint32_t* pixels);
  // The frame so far repeats the recorded one but is shorter: the buffer holds more than was
  // drawn, and the repeated draws must be drawn again on a clear buffer before it is used.
  bool PartlyRepeated() const { return mode_ == Mode::REPEATING && matched_ != draws_.size(); }
  // Ends repeating. Returns the number of draws that the frame repeated (which the caller draws
  // again on a clear, when PartlyRepeated was true); the record keeps those and goes on from there.
  size_t StopRepeating();
  const Draw& DrawAt(size_t i) const { return draws_[i].draw; }
  const uint32_t* PixelsAt(size_t i) const { return pixels_.data() + draws_[i].at; }
  uint32_t ClearColour() const { return clear_; }
  // The buffer was written otherwise: it no longer holds the recorded frame.
  void Forget() { mode_ = Mode::OFF; }

 private:
  // OFF: the buffer is not known to hold the recorded frame. RECORDING: each draw is added to the
  // record. REPEATING: the frame so far repeats the first matched_ draws of the record, which the
  // buffer holds whole.
  enum class Mode { OFF, RECORDING, REPEATING };
  struct Entry {
    Draw draw;
    size_t at;  // IMAGE: where its pixels start in pixels_
  };
  bool RecordsThisFrame() const {
    return changed_frames_ % (changed_frames_ <= kRecordSeldom ? kRecordEvery : kRecordSeldom) == 1;
  }
  void Record(const Draw& d, const uint32_t* pixels);

  bool on_ = false;
  Mode mode_ = Mode::OFF;
  size_t matched_ = 0;
  // Changed frames in a row (those that did not repeat the one before), counted from 1 up to
  // 2·kRecordSeldom and then on from kRecordSeldom + 1 again; 0 after a repeated frame.
  int changed_frames_ = 0;
  uint32_t clear_ = 0;
  std::vector<Entry> draws_;
  std::vector<uint32_t> pixels_;
};

}  // namespace bevel
