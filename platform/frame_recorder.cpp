/*
 * Compares each draw of a frame with the record of an earlier one, moving matched_ forward on
 * every match. BeginFrame settles the mode from the clear colour and how the last frame ended. At
 * a mismatch StopRepeating cuts the record back to its matched part, and Add extends it from there
 * if this frame is one to record.
 */
#include "platform/frame_recorder.hpp"

#include "platform/same_bytes.hpp"

namespace bevel {

void FrameRecorder::SetOn(bool on) {
  on_ = on;
  mode_ = Mode::OFF;
  changed_frames_ = 0;
  draws_.clear();
  pixels_.clear();
  if (!on) {  // gives the memory back
    draws_.shrink_to_fit();
    pixels_.shrink_to_fit();
  }
}

bool FrameRecorder::BeginFrame(uint32_t argb) {
  if (!on_) return false;
  const bool repeated = mode_ == Mode::REPEATING && matched_ == draws_.size();
  // The count wraps from 256 to 129 rather than reaching 257; both leave 1 when divided by 128, so
  // the recording rhythm is unbroken.
  if (repeated)
    changed_frames_ = 0;
  else
    changed_frames_ = changed_frames_ < 2 * kRecordSeldom ? changed_frames_ + 1 : kRecordSeldom + 1;
  if (mode_ != Mode::OFF && argb == clear_) {
    mode_ = Mode::REPEATING;
    matched_ = 0;
    return true;
  }
  mode_ = RecordsThisFrame() ? Mode::RECORDING : Mode::OFF;
  draws_.clear();
  pixels_.clear();
  clear_ = argb;
  return false;
}

bool FrameRecorder::Repeats(const Draw& d, const uint32_t* pixels) {
  // One field for kind, 11 for state, 4 for v and 2 for the size make 18, which leaves no padding
  // to upset the comparison.
  static_assert(sizeof(Draw) == 18 * 4, "every field is compared as bytes");
  if (mode_ != Mode::REPEATING || matched_ == draws_.size()) return false;
  const Entry& old = draws_[matched_];
  const size_t n = static_cast<size_t>(d.iw) * d.ih;
  if (!SameBytes(&old.draw, &d, sizeof d)) return false;
  if (n != 0 && !SameBytes(pixels_.data() + old.at, pixels, n * 4)) return false;
  ++matched_;
  return true;
}

size_t FrameRecorder::StopRepeating() {
  if (mode_ != Mode::REPEATING) return 0;
  mode_ = RecordsThisFrame() ? Mode::RECORDING : Mode::OFF;
  const size_t repeated = matched_;
  if (repeated != draws_.size()) {
    // Pixels are cut first, because the offset is read from an entry that the next line drops.
    pixels_.resize(draws_[repeated].at);
    draws_.resize(repeated);
  }
  return repeated;
}

void FrameRecorder::Add(const Draw& d, const uint32_t* pixels) {
  if (mode_ == Mode::REPEATING) StopRepeating();
  if (mode_ == Mode::RECORDING) Record(d, pixels);
}

void FrameRecorder::Record(const Draw& d, const uint32_t* pixels) {
  const size_t n = static_cast<size_t>(d.iw) * d.ih;
  // pixels_ never outgrows kMaxPixels, so the subtraction cannot wrap.
  if (draws_.size() == kMaxDraws || n > kMaxPixels - pixels_.size()) {
    mode_ = Mode::OFF;  // too much to keep: the next frame is drawn whole
    return;
  }
  draws_.push_back({d, pixels_.size()});
  if (n) pixels_.insert(pixels_.end(), pixels, pixels + n);
}

}  // namespace bevel
