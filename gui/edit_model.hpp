// The editing model shared by the editing widgets: a caret and a selection in a UTF-8 text,
// insertion through a filter and a length limit, clipboard operations and undo. It knows
// nothing of drawing or of keys; the widgets map input onto it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/utf8.hpp"  // Utf8CharLength and Utf8CharCount, declared here before

namespace bevel {

class TEditModel {
 public:
  // Whether code point `ch` may be inserted where the text would read before + pending + ch +
  // after (the selection already left out, `pending` the characters accepted so far).
  using Filter = std::function<bool(std::string_view before, std::string_view pending,
                                    std::string_view after, int ch)>;
  // A change of the text: `removed` bytes at `at` replaced by `inserted` bytes.
  using ChangeHook = std::function<void(size_t at, size_t removed, size_t inserted)>;

  // Edits `text`, which must outlive the model; the caret starts at its end.
  explicit TEditModel(std::string& text);
  TEditModel(const TEditModel&) = delete;
  TEditModel& operator=(const TEditModel&) = delete;

  // Takes the text as it now is (after the program changed it): caret at the end, no
  // selection, no history.
  void Reset();
  // Takes text the program added at its end since byte `from`: caret and selection stay, the
  // history is dropped.
  void Appended(size_t from);

  size_t Caret() const { return caret_; }
  size_t Anchor() const { return anchor_; }
  bool HasSelection() const { return caret_ != anchor_; }
  size_t SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
  size_t SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
  std::string SelectedText() const;
  int Characters() const { return characters_; }

  // Moves the caret to the character boundary at or before `at`; `extend` keeps the anchor, so
  // the selection grows or shrinks, otherwise the selection is dropped.
  void SetCaret(size_t at, bool extend);
  void Select(size_t anchor, size_t caret);
  void SelectAll() { Select(0, text_.size()); }
  // The word (or run of other characters) around byte `at`.
  void SelectWord(size_t at);
  // Character and word steps. Without `extend`, a selection collapses to its near end first.
  void Left(bool extend);
  void Right(bool extend);
  void WordLeft(bool extend);
  void WordRight(bool extend);

  // Inserts what the filter and the limit accept of UTF-8 `utf8`, replacing the selection;
  // false when nothing was accepted (then nothing changes). Typed characters join the typed
  // run before them into one undo step.
  bool Type(int code_point);
  bool Paste(std::string_view utf8);
  // Deletes the selection, else the character before (Backspace) or after (Delete) the caret.
  bool Backspace();
  bool Delete();
  // Deletes the whole text as one undo step.
  bool Clear();
  bool Undo();
  bool Redo();

  size_t PreviousBoundary(size_t at) const;
  size_t NextBoundary(size_t at) const;

  int maxlen = -1;         // characters; negative for no limit
  bool multiline = false;  // line breaks may be inserted (a pasted \r\n or \r becomes \n)
  Filter accepts;          // none: every printable character
  ChangeHook changed;      // told of every change of the text, undo and redo included

  static constexpr size_t kMaxUndo = 1000;  // steps kept; older ones are forgotten

 private:
  struct Step {
    size_t at = 0;
    std::string removed, inserted;
    size_t caret_before = 0, anchor_before = 0;
    bool typed = false;  // a typed run that further typing may extend
  };

  // The undo history: the newest kMaxUndo steps in a ring, the oldest forgotten in constant time
  // when a new one comes.
  class History {
   public:
    bool Empty() const { return count_ == 0; }
    Step& Back() { return slots_[Index(count_ - 1)]; }
    void PopBack() { --count_; }
    void Push(Step step);
    void Clear();

   private:
    size_t Index(size_t i) const { return (first_ + i) % slots_.size(); }
    std::vector<Step> slots_;  // grows to kMaxUndo; wraps (first_ > 0) only at that size
    size_t first_ = 0, count_ = 0;
  };

  bool Insert(std::string_view utf8, bool typed);
  bool DeleteRange(size_t start, size_t end);
  void Replace(size_t at, size_t removed, std::string_view inserted);
  void Record(Step step);
  bool IsWordAt(size_t at) const;
  size_t WordStart(size_t at) const;
  size_t WordEnd(size_t at) const;

  std::string& text_;
  size_t caret_ = 0, anchor_ = 0;
  int characters_ = 0;
  History undo_;
  std::vector<Step> redo_;
  bool run_open_ = false;  // the last undo step is a typed run the caret has not left
};

}  // namespace bevel
