// The editing model on its own: caret moves, selection, filtered insertion, undo and redo.
#include "gui/edit_model.hpp"

#include <gtest/gtest.h>

namespace bevel::test {
namespace {

// The text with the selection in [ ] and the caret as |: "ab[cd|]e".
std::string Show(const std::string& text, const TEditModel& m) {
  // The marks are inserted into a copy, so the model's own string stays untouched.
  std::string out = text;
  if (!m.HasSelection()) return out.insert(m.Caret(), "|");
  // The end mark goes in before the start mark. Inserting at the start first would shift the end
  // offset by one or two characters and put the closing mark in the wrong place.
  out.insert(m.SelectionEnd(), m.Caret() == m.SelectionEnd() ? "|]" : "]");
  out.insert(m.SelectionStart(), m.Caret() == m.SelectionStart() ? "[|" : "[");
  return out;
}

TEST(EditModel, CaretMovesByCharacterAndWord) {
  // Offsets are in bytes. The first é takes bytes 11 and 12, the t is at 13, and the second é
  // takes 14 and 15, so the comma is at 16.
  std::string text = "one two_3  \xC3\xA9t\xC3\xA9, four";
  TEditModel m(text);
  // A new model starts with its caret at the end of the text it is given.
  EXPECT_EQ(Show(text, m), text + "|");
  m.SetCaret(0, false);
  m.Right(false);
  m.Right(false);
  EXPECT_EQ(Show(text, m), "on|e two_3  \xC3\xA9t\xC3\xA9, four");
  m.WordRight(false);
  EXPECT_EQ(Show(text, m), "one| two_3  \xC3\xA9t\xC3\xA9, four");
  // From 3, the move skips the space and stops at 9, behind the whole of two_3: digits and the
  // underscore belong to a word.
  m.WordRight(false);
  EXPECT_EQ(Show(text, m), "one two_3|  \xC3\xA9t\xC3\xA9, four");
  m.WordRight(false);
  EXPECT_EQ(Show(text, m), "one two_3  \xC3\xA9t\xC3\xA9|, four") << "accented letters are letters";
  m.Left(false);
  EXPECT_EQ(Show(text, m), "one two_3  \xC3\xA9t|\xC3\xA9, four") << "a whole sequence";
  // From 14 the first move goes to the start of the accented word at 11, the second over the two
  // spaces to the start of two_3 at 4.
  m.WordLeft(false);
  m.WordLeft(false);
  EXPECT_EQ(Show(text, m), "one |two_3  \xC3\xA9t\xC3\xA9, four");
  m.SetCaret(12, false);  // inside the two bytes of the first é: back to its start
  EXPECT_EQ(m.Caret(), 11u);
  // An offset beyond the end is cut to the size of the text.
  m.SetCaret(999, false);
  EXPECT_EQ(m.Caret(), text.size());
}

TEST(EditModel, ShiftExtendsAndAPlainMoveCollapses) {
  std::string text = "abcdef";
  TEditModel m(text);
  m.SetCaret(2, false);
  m.Right(true);
  m.Right(true);
  EXPECT_EQ(Show(text, m), "ab[cd|]ef");
  EXPECT_EQ(m.SelectedText(), "cd");
  // With a selection, a plain Left does not step from the caret at 4 to 3 but drops the selection
  // and goes to its start at 2.
  m.Left(false);
  EXPECT_EQ(Show(text, m), "ab|cdef") << "collapses to the near end";
  // The first argument is the fixed end and the second the caret, so a selection can run
  // backwards. Right then goes to the far end at 5, although the caret is at 1.
  m.Select(5, 1);
  EXPECT_EQ(Show(text, m), "a[|bcde]f");
  m.Right(false);
  EXPECT_EQ(Show(text, m), "abcde|f");
  m.SelectAll();
  EXPECT_EQ(Show(text, m), "[abcdef|]");
}

TEST(EditModel, DoubleClickSelectsARunOfOneKind) {
  struct Case {
    size_t at;
    const char* shown;
  };
  std::string text = "say hello,  world!\nnext";
  TEditModel m(text);
  for (Case c : {Case{5, "say [hello|],  world!\nnext"}, Case{10, "say hello,[  |]world!\nnext"},
                 Case{9, "say hello[,|]  world!\nnext"}, Case{18, "say hello,  world![\n|]next"},
                 Case{23, "say hello,  world!\n[next|]"}}) {
    // A run holds neighbours of one kind: letters, punctuation, spaces or a line break, which is
    // kept apart from the mark before it. Offset 23 is the size of the text, with no character
    // there, so the run that ends at it is taken.
    m.SelectWord(c.at);
    EXPECT_EQ(Show(text, m), c.shown) << c.at;
  }
}

TEST(EditModel, InsertionReplacesTheSelectionAndDeletionTakesItFirst) {
  std::string text = "hello world";
  TEditModel m(text);
  m.Select(0, 5);
  EXPECT_TRUE(m.Type('J'));
  EXPECT_EQ(Show(text, m), "J| world");
  m.SetCaret(1, false);
  EXPECT_TRUE(m.Delete());
  EXPECT_EQ(Show(text, m), "J|world");
  EXPECT_TRUE(m.Backspace());
  EXPECT_EQ(Show(text, m), "|world");
  EXPECT_FALSE(m.Backspace()) << "nothing before the caret";
  // The selection covers the "or" of "world". Delete removes that alone and not also the l behind
  // it.
  m.Select(1, 3);
  EXPECT_TRUE(m.Delete());
  EXPECT_EQ(Show(text, m), "w|ld");
  // The text is now "wld", so 4 is cut to 3, the end.
  m.SetCaret(4, false);
  EXPECT_FALSE(m.Delete()) << "nothing after the caret";
  // The string is changed behind the model's back. The old caret at 3 would stand between the euro
  // sign's three bytes and é's two; Reset brings it to the end, so Backspace takes é.
  text = "\xE2\x82\xAC\xC3\xA9";
  m.Reset();
  EXPECT_TRUE(m.Backspace());
  EXPECT_EQ(text, "\xE2\x82\xAC") << "one character, all its bytes";
}

TEST(EditModel, PastesPassTheFilterCharacterByCharacterAndTheLimit) {
  std::string text = "12";
  TEditModel m(text);
  // Digits and one point, each judged where it would stand.
  m.accepts = [](std::string_view before, std::string_view pending, std::string_view after,
                 int ch) {
    // The pending part holds what this paste has had accepted so far. Joining it with the text on
    // both sides lets the second point of 3.4.5 be refused within a single paste.
    if (ch == '.')
      return (std::string(before) + std::string(pending) + std::string(after)).find('.') ==
             std::string::npos;
    return ch >= '0' && ch <= '9';
  };
  // The limit counts the whole text, not the paste. Two characters are there already, so 3, point,
  // 4 and 5 fit and the 6 does not.
  m.maxlen = 6;
  m.SetCaret(1, false);
  EXPECT_TRUE(m.Paste("a3.4.5\t6\n7"));
  EXPECT_EQ(Show(text, m), "13.45|2") << "second point refused, then the limit stops it";
  EXPECT_FALSE(m.Paste("xyz"));
  EXPECT_EQ(Show(text, m), "13.45|2");
  m.SelectAll();
  EXPECT_FALSE(m.Paste("abc")) << "nothing accepted: the selection stays";
  EXPECT_EQ(Show(text, m), "[13.452|]");
  EXPECT_TRUE(m.Paste("9.9.9"));
  EXPECT_EQ(text, "9.99") << "the selection's point no longer counts";
}

TEST(EditModel, LineBreaksOnlyWhenMultiline) {
  std::string text;
  TEditModel m(text);
  // Besides the line breaks, this drops control characters, including U+0085, which is two bytes
  // long in UTF-8.
  EXPECT_TRUE(m.Paste("a\r\nb\rc\nd\x01\x7F\xC2\x85"));
  EXPECT_EQ(text, "abcd");
  m.multiline = true;
  m.Clear();
  // A CR LF pair becomes one line break and a lone CR becomes one too. The tab is dropped even in
  // multiline mode.
  EXPECT_TRUE(m.Paste("a\r\nb\rc\nd\te"));
  EXPECT_EQ(text, "a\nb\nc\nde");
  EXPECT_FALSE(m.Type(0xD800)) << "a surrogate is no character";
  EXPECT_FALSE(m.Type(0x110000));
  EXPECT_EQ(m.Characters(), 8);
}

TEST(EditModel, TypedRunsUndoAsOneStepAndRedoComesBack) {
  std::string text = "start";
  TEditModel m(text);
  for (char c : std::string(" one")) m.Type(c);
  m.Left(false);
  for (char c : std::string("X")) m.Type(c);  // the caret moved: a new run
  // The caret has not moved since the X, so these letters join its step and one Undo removes XYZ
  // together.
  for (char c : std::string("YZ")) m.Type(c);
  m.Backspace();
  EXPECT_EQ(text, "start onXYe");
  EXPECT_TRUE(m.Undo());
  EXPECT_EQ(Show(text, m), "start onXYZ|e");
  EXPECT_TRUE(m.Undo());
  EXPECT_EQ(Show(text, m), "start on|e");
  EXPECT_TRUE(m.Undo());
  EXPECT_EQ(Show(text, m), "start|");
  EXPECT_FALSE(m.Undo());
  // There are three steps: the typed " one", XYZ, and the Backspace. Two redos bring back the
  // first two and leave the Backspace to be redone, until new typing discards it.
  EXPECT_TRUE(m.Redo());
  EXPECT_TRUE(m.Redo());
  EXPECT_EQ(Show(text, m), "start onXYZ|e");
  m.Type('!');  // a new change drops what could be redone
  EXPECT_FALSE(m.Redo());
  EXPECT_EQ(text, "start onXYZ!e");
}

TEST(EditModel, UndoRestoresTheSelectionThatWasReplaced) {
  std::string text = "keep this";
  TEditModel m(text);
  m.Select(5, 9);
  m.Paste("that");
  m.Clear();
  EXPECT_EQ(text, "");
  m.Undo();
  m.Undo();
  EXPECT_EQ(Show(text, m), "keep [this|]");
}

TEST(EditModel, TheChangeHookHearsEveryChange) {
  std::string text = "ab";
  TEditModel m(text);
  std::string heard;
  m.changed = [&](size_t at, size_t removed, size_t inserted) {
    heard +=
        std::to_string(at) + "-" + std::to_string(removed) + "+" + std::to_string(inserted) + " ";
  };
  m.Type('c');
  // Selecting changes no text, so the hook is silent here. Backspace on the selection then reports
  // one byte removed at 0, Undo reports it inserted and Redo removed again.
  m.Select(0, 1);
  m.Backspace();
  m.Undo();
  m.Redo();
  EXPECT_EQ(heard, "2-0+1 0-1+0 0-0+1 0-1+0 ");
}

TEST(EditModel, HistoryIsBounded) {
  std::string text;
  TEditModel m(text);
  for (size_t i = 0; i < TEditModel::kMaxUndo + 10; ++i) {
    m.Type('a');
    m.Left(false);  // each its own step
  }
  size_t undone = 0;
  while (m.Undo()) ++undone;
  EXPECT_EQ(undone, TEditModel::kMaxUndo);
  // Ten more steps were made than the history holds, so the ten oldest letters can no longer be
  // undone.
  EXPECT_EQ(text.size(), 10u);
}

// A full history forgets its oldest step for each new one, also after undoing and redoing.
TEST(EditModel, FullHistoryKeepsTheNewestStepsThroughUndoAndRedo) {
  std::string text;
  TEditModel m(text);
  for (size_t i = 0; i < TEditModel::kMaxUndo + 10; ++i) {
    m.Type('a');
    m.Left(false);
  }
  // Three undos and two redos leave one step undone: the text has kMaxUndo + 9 letters and the
  // history kMaxUndo - 1 steps.
  for (int i = 0; i < 3; ++i) m.Undo();
  for (int i = 0; i < 2; ++i) m.Redo();
  // After the redo the caret is at 1. The first step fills the history again, the second
  // overflows it.
  for (char c : {'b', 'c'}) {
    m.Type(c);
    m.Left(false);
  }
  EXPECT_EQ(text, "acb" + std::string(TEditModel::kMaxUndo + 8, 'a'));
  size_t undone = 0;
  while (m.Undo()) ++undone;
  EXPECT_EQ(undone, TEditModel::kMaxUndo);
  // The undos take back c, b and kMaxUndo - 2 of the kMaxUndo + 9 letters, which leaves 11.
  EXPECT_EQ(text, std::string(11, 'a'));
  EXPECT_TRUE(m.Redo());
  EXPECT_EQ(text, std::string(12, 'a'));
}

}  // namespace
}  // namespace bevel::test
