#include "gui/edit_model.hpp"

#include <algorithm>
#include <limits>

#include "platform/utf8.hpp"

namespace bevel {
namespace {

// Letters, digits, _ and every non-ASCII character make words.
bool IsWordByte(char c) {
  const unsigned char b = static_cast<unsigned char>(c);
  return b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') ||
         b == '_';
}

// 0 for blanks and line breaks, 1 for word characters, 2 for the rest: what a double click
// selects a run of.
int ClassOf(char c) {
  if (c == ' ' || c == '\t' || c == '\n') return 0;
  return IsWordByte(c) ? 1 : 2;
}

// Control characters, and surrogates, which UTF-8 cannot hold.
bool IsControl(int ch) {
  return ch < 32 || ch == 127 || (ch >= 0x80 && ch < 0xA0) || (ch >= 0xD800 && ch <= 0xDFFF);
}

// The code point of the character at utf8[i], as DecodeUtf8 gives it, and i moved past it.
int NextCodePoint(std::string_view utf8, size_t& i) {
  const size_t length = Utf8CharLength(utf8, i);
  const int cp = Utf8CharCode(utf8, i, length);
  if (cp <= 0) {
    ++i;
    return kReplacementCharacter;
  }
  i += length;
  return cp;
}

}  // namespace

TEditModel::TEditModel(std::string& text) : text_(text) { Reset(); }

void TEditModel::Reset() {
  caret_ = anchor_ = text_.size();
  characters_ = Utf8CharCount(text_);
  undo_.Clear();
  redo_.clear();
  run_open_ = false;
}

void TEditModel::Appended(size_t from) {
  characters_ += Utf8CharCount(std::string_view(text_).substr(std::min(from, text_.size())));
  undo_.Clear();
  redo_.clear();
  run_open_ = false;
}

std::string TEditModel::SelectedText() const {
  return text_.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

// The start of the character that ends at `at`: the longest sequence that does.
size_t TEditModel::PreviousBoundary(size_t at) const {
  at = std::min(at, text_.size());
  if (at == 0) return 0;
  for (size_t back = std::min<size_t>(4, at); back > 1; --back) {
    const size_t start = at - back;
    if (!IsUtf8Continuation(text_[start]) && start + Utf8CharLength(text_, start) == at)
      return start;
  }
  return at - 1;
}

size_t TEditModel::NextBoundary(size_t at) const {
  if (at >= text_.size()) return text_.size();
  return at + Utf8CharLength(text_, at);
}

void TEditModel::SetCaret(size_t at, bool extend) {
  at = std::min(at, text_.size());
  // Inside a sequence: back to its start.
  for (size_t back = 1;
       back <= 3 && back <= at && at < text_.size() && IsUtf8Continuation(text_[at]); ++back) {
    const size_t start = at - back;
    if (!IsUtf8Continuation(text_[start])) {
      if (start + Utf8CharLength(text_, start) > at) at = start;
      break;
    }
  }
  caret_ = at;
  if (!extend) anchor_ = at;
  run_open_ = false;
}

void TEditModel::Select(size_t anchor, size_t caret) {
  SetCaret(anchor, false);
  SetCaret(caret, true);
}

void TEditModel::SelectWord(size_t at) {
  SetCaret(at, false);
  size_t start = caret_;
  if (start == text_.size()) start = PreviousBoundary(start);
  if (start >= text_.size()) return;
  const int kind = ClassOf(text_[start]);
  if (text_[start] == '\n') return Select(start, NextBoundary(start));
  size_t end = NextBoundary(start);
  while (start > 0) {
    const size_t before = PreviousBoundary(start);
    if (text_[before] == '\n' || ClassOf(text_[before]) != kind) break;
    start = before;
  }
  while (end < text_.size() && text_[end] != '\n' && ClassOf(text_[end]) == kind)
    end = NextBoundary(end);
  Select(start, end);
}

void TEditModel::Left(bool extend) {
  if (!extend && HasSelection()) return SetCaret(SelectionStart(), false);
  SetCaret(PreviousBoundary(caret_), extend);
}

void TEditModel::Right(bool extend) {
  if (!extend && HasSelection()) return SetCaret(SelectionEnd(), false);
  SetCaret(NextBoundary(caret_), extend);
}

bool TEditModel::IsWordAt(size_t at) const { return at < text_.size() && IsWordByte(text_[at]); }

// Back over what is not a word, then over the word: its first character.
size_t TEditModel::WordStart(size_t at) const {
  while (at > 0 && !IsWordAt(PreviousBoundary(at))) at = PreviousBoundary(at);
  while (at > 0 && IsWordAt(PreviousBoundary(at))) at = PreviousBoundary(at);
  return at;
}

// On over what is not a word, then over the word: just past its last character.
size_t TEditModel::WordEnd(size_t at) const {
  while (at < text_.size() && !IsWordAt(at)) at = NextBoundary(at);
  while (at < text_.size() && IsWordAt(at)) at = NextBoundary(at);
  return at;
}

void TEditModel::WordLeft(bool extend) { SetCaret(WordStart(caret_), extend); }
void TEditModel::WordRight(bool extend) { SetCaret(WordEnd(caret_), extend); }

bool TEditModel::Type(int code_point) {
  if (code_point == 0 || !IsUnicodeScalar(code_point)) return false;
  std::string one;
  AppendUtf8(one, code_point);
  return Insert(one, true);
}

bool TEditModel::Paste(std::string_view utf8) { return Insert(utf8, false); }

// Each character is offered to the filter where it would stand, after the ones accepted
// before it, so a paste keeps exactly what typing its characters one by one would keep.
bool TEditModel::Insert(std::string_view utf8, bool typed) {
  const size_t start = SelectionStart(), end = SelectionEnd();
  const std::string_view all(text_);
  const std::string_view before = all.substr(0, start), after = all.substr(end);
  int room = std::numeric_limits<int>::max();
  if (maxlen >= 0) room = maxlen - (characters_ - Utf8CharCount(all.substr(start, end - start)));

  std::string pending;  // held in place for a short text: typing and short pastes allocate nothing
  for (size_t i = 0; i < utf8.size() && room > 0;) {
    int ch = NextCodePoint(utf8, i);
    if (ch == '\r') {
      if (i < utf8.size() && utf8[i] == '\n') continue;
      ch = '\n';
    }
    if (ch == '\n' ? !multiline : IsControl(ch)) continue;
    if (accepts && !accepts(before, pending, after, ch)) continue;
    AppendUtf8(pending, ch);
    --room;
  }
  if (pending.empty()) return false;

  redo_.clear();
  Step* last = undo_.Empty() ? nullptr : &undo_.Back();
  if (typed && run_open_ && last && last->typed && start == end &&
      start == last->at + last->inserted.size()) {
    last->inserted += pending;
  } else {
    Record({start, std::string(all.substr(start, end - start)), pending, caret_, anchor_, typed});
  }
  Replace(start, end - start, pending);
  caret_ = anchor_ = start + pending.size();
  run_open_ = typed;
  return true;
}

bool TEditModel::DeleteRange(size_t start, size_t end) {
  if (start >= end) return false;
  redo_.clear();
  Record({start, text_.substr(start, end - start), {}, caret_, anchor_, false});
  Replace(start, end - start, {});
  caret_ = anchor_ = start;
  run_open_ = false;
  return true;
}

bool TEditModel::Backspace() {
  if (HasSelection()) return DeleteRange(SelectionStart(), SelectionEnd());
  return DeleteRange(PreviousBoundary(caret_), caret_);
}

bool TEditModel::Delete() {
  if (HasSelection()) return DeleteRange(SelectionStart(), SelectionEnd());
  return DeleteRange(caret_, NextBoundary(caret_));
}

bool TEditModel::Clear() { return DeleteRange(0, text_.size()); }

bool TEditModel::Undo() {
  if (undo_.Empty()) return false;
  Step step = std::move(undo_.Back());
  undo_.PopBack();
  Replace(step.at, step.inserted.size(), step.removed);
  caret_ = step.caret_before;
  anchor_ = step.anchor_before;
  run_open_ = false;
  redo_.push_back(std::move(step));
  return true;
}

bool TEditModel::Redo() {
  if (redo_.empty()) return false;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  Replace(step.at, step.removed.size(), step.inserted);
  caret_ = anchor_ = step.at + step.inserted.size();
  run_open_ = false;
  step.typed = false;  // a redone run is not extended by typing after it
  undo_.Push(std::move(step));
  return true;
}

void TEditModel::Replace(size_t at, size_t removed, std::string_view inserted) {
  const std::string_view all(text_);
  characters_ += Utf8CharCount(inserted) - Utf8CharCount(all.substr(at, removed));
  text_.replace(at, removed, inserted);
  if (changed) changed(at, removed, inserted.size());
}

void TEditModel::Record(Step step) { undo_.Push(std::move(step)); }

void TEditModel::History::Push(Step step) {
  if (count_ < slots_.size()) {
    slots_[Index(count_++)] = std::move(step);
  } else if (slots_.size() < kMaxUndo) {
    slots_.push_back(std::move(step));
    ++count_;
  } else {  // full: the new step takes the oldest one's place
    slots_[first_] = std::move(step);
    first_ = (first_ + 1) % slots_.size();
  }
}

// Forgets the steps and what they hold (a big paste among them).
void TEditModel::History::Clear() {
  slots_.clear();
  first_ = count_ = 0;
}

}  // namespace bevel
