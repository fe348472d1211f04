// The input rules the editing widgets (the text field and the text area) share: the editing
// keys, and what makes two clicks a double click.
#pragma once

#include <cstdint>

namespace bevel {

class TEditModel;

// Reads the editing keys both editing widgets share, once a frame while one has the focus:
// Left/Right (by word with Ctrl), Delete, and Ctrl with A, C, X, V, Z, Y; Shift extends the
// selection. A read-only text can be selected and copied, not changed.
void ReadSharedEditingKeys(TEditModel& editor, bool read_only);

// Tells a double click from two clicks: the second comes within 30 frames (half a second at 60
// frames per second) of the first and within 4 pixels of it.
class TDoubleClick {
 public:
  // Once a frame drawn.
  void Tick();
  // Whether a click at (x, y) completes a double click. One that does starts none of its own.
  bool Click(int x, int y);

 private:
  static constexpr int kFrames = 30;
  static constexpr int kSlop = 4;
  static constexpr int kNever = 1 << 20;
  int since_ = kNever;  // frames since the last click that started one
  int64_t stamp_ = 0;   // for FramesPassed
  int x_ = 0, y_ = 0;
};

}  // namespace bevel
