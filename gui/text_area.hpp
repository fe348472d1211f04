// Multi-line text: word-wrapped lines, a scroll bar of its own, the editing of EDITING fields.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/edit_input.hpp"
#include "gui/edit_model.hpp"
#include "gui/gui_handler.hpp"
#include "gui/scrollbar.hpp"
#include "gui/touch_scroll.hpp"

namespace bevel {

class TTextArea : public TWidget {
 public:
  static constexpr int NORMAL = 0;
  static constexpr int READONLY = 256;  // a log: selected and copied, changed by Append only
  static constexpr int UNICODE = 512;   // code points above 126 the font has may be typed
  static constexpr int kBarWidth = 10;

  // The scroll bar takes the right kBarWidth pixels of `w` and is registered after the area,
  // whose own w is what is left; it is a part of the area. The callback reports each change the
  // user makes.
  static std::shared_ptr<TTextArea> Create(TGUIHandler& handler, int x, int y, int w, int h,
                                           const std::string& text, int mode, TCallback callback);

  // Replaces the text: caret at the end, no history, the view at the top.
  void SetText(const std::string& new_text);
  // Adds to the end; a view that showed the end keeps showing it.
  void Append(const std::string& more);

  int LineCount() const { return static_cast<int>(lines_.size()); }  // visual lines
  size_t LineStart(int line) const { return lines_.at(line); }       // a byte of `text`
  int Rows() const;                                                  // lines the box shows
  int GetTopLine() const { return top_; }
  void SetTopLine(int line);
  const TEditModel& Editor() const { return editor_; }
  TEditModel& Editor() { return editor_; }

  void HandleKey(int ch) override;
  void HandleClick() override;
  void HandleDrag(int dx, int dy) override;
  void Draw() override;
  // The text and its bar.
  TRect Bounds() const override;
  // The bar keeps to the right kBarWidth pixels; the lines wrap again to the new width.
  void SetBounds(int x, int y, int w, int h) override;
  // Forty of the font's widest characters by six lines, and the bar; at least four by two.
  TSize2 PreferredSize() const override;
  TSize2 MinimumSize() const override;

  int mode = NORMAL;
  std::shared_ptr<TScrollbar> bar;

 private:
  TTextArea();
  bool ReadOnly() const { return (mode & READONLY) != 0; }
  bool Focused() const;
  int TextWidth() const;  // pixels a line may take
  void Resync();
  void Rewrap();
  void Rewrapped(size_t at, size_t removed, size_t inserted);
  void WrapParagraphs(size_t from, size_t to, bool to_end, std::vector<size_t>& out) const;
  void WrapParagraph(size_t start, size_t end, std::vector<size_t>& out) const;
  int LineOf(size_t at) const;
  size_t LineEnd(int line) const;  // before its line break, if any
  void MoveVertically(int lines, bool extend);
  void PlaceCaret(bool extend);
  size_t OffsetAtPointer() const;
  void ReadKeys();
  void Edited();
  void FollowCaret();
  void SyncBar();
  void DrawLine(int line, int ly, bool focused);

  TEditModel editor_;
  std::vector<size_t> lines_{0};  // where each visual line starts
  std::vector<size_t> wrapped_;   // the new line starts of a change, kept for the next one
  size_t known_size_ = 0;         // the text's size as the area last saw it
  int wrap_width_ = -1;           // the width the lines were wrapped to
  const void* wrap_font_ = nullptr;
  int top_ = 0;
  bool follow_ = false;                // scroll so that the caret shows, after the caret moved
  int goal_x_ = -1;                    // pixels: where Up and Down aim, kept over short lines
  int changes_ = 0;                    // changes made this frame, to report
  int bar_lines_ = -1, bar_top_ = -1;  // what the bar was last set to
  TDoubleClick double_click_;
  TTouchScroll touch_;
  std::string scratch_;
};

}  // namespace bevel
