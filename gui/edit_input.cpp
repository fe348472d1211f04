/*
 * Turns one frame's key hits into calls on the edit model, and pairs clicks by the frames and
 * pixels between them.
 */
#include "gui/edit_input.hpp"

#include <algorithm>
#include <cstdlib>

#include "gui/edit_model.hpp"
#include "platform/input.hpp"
#include "platform/screen.hpp"

namespace bevel {

void ReadSharedEditingKeys(TEditModel& editor, bool read_only) {
  const int held = Modifiers();
  const bool shift = (held & MOD_SHIFT) != 0, ctrl = (held & MOD_CTRL) != 0;
  for (int n = KeyHits(KEY_LEFT); n > 0; --n) ctrl ? editor.WordLeft(shift) : editor.Left(shift);
  for (int n = KeyHits(KEY_RIGHT); n > 0; --n) ctrl ? editor.WordRight(shift) : editor.Right(shift);
  for (int n = KeyHits(KEY_DELETE); n > 0; --n)
    if (!read_only) editor.Delete();
  // Without Ctrl the letter keys are left unread here.
  if (!ctrl) return;
  if (KeyHits('A')) editor.SelectAll();
  if (KeyHits('C') && editor.HasSelection()) SetClipboardText(editor.SelectedText());
  if (KeyHits('X') && editor.HasSelection() && !read_only) {
    // Copied first, because Backspace then deletes the selection, as one undo step.
    SetClipboardText(editor.SelectedText());
    editor.Backspace();
  }
  if (KeyHits('V') && !read_only) editor.Paste(ClipboardText());
  for (int n = KeyHits('Z'); n > 0; --n)
    if (!read_only) shift ? editor.Redo() : editor.Undo();
  for (int n = KeyHits('Y'); n > 0; --n)
    if (!read_only) editor.Redo();
}

// A frame drawn after the screen waited idle counts every frame period it waited.
void TDoubleClick::Tick() { since_ = std::min(since_ + FramesPassed(stamp_), kNever); }

bool TDoubleClick::Click(int x, int y) {
  // Both limits are inclusive: after a click at (100, 50), one at (104, 46) 30 frames later pairs,
  // one at x 105 does not.
  if (since_ <= kFrames && std::abs(x - x_) <= kSlop && std::abs(y - y_) <= kSlop) {
    // Forgets the pair, so a quick third click starts a new one.
    since_ = kNever;
    return true;
  }
  since_ = 0;
  x_ = x;
  y_ = y;
  return false;
}

}  // namespace bevel
