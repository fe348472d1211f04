// A list showing a window of rows from a longer array of options, selectable by a click.
#pragma once

#include "gui/gui_handler.hpp"
#include "gui/touch_scroll.hpp"

namespace bevel {

class TScrollbar;

// A row of several columns; other options are shown by their text form.
class TTextListItem : public TObject {
 public:
  virtual int Columns() const = 0;
  virtual int ColumnOffset(int column) const = 0;  // pixels from the list's left edge
  virtual std::string ColumnData(int column) const = 0;
};

class TTextList : public TWidget {
 public:
  static std::shared_ptr<TTextList> Create(TGUIHandler& handler, int x, int y, int w, int rows,
                                           TCallback callback);
  // Shares the array with the caller.
  virtual void SetOptions(std::shared_ptr<TObjectArray> options);
  void SetOptions(const std::vector<std::string>& texts);
  virtual int GetSelectedIndex() const;
  virtual TObjectPtr GetSelectedItem() const;
  virtual void SetTopRow(int row);
  virtual int GetTopRow() const;
  virtual void EnsureVisible(int row);
  void HandleClick() override;
  // Up, Down, Page Up, Page Down, Home and End move the selection and keep it in view; Enter
  // reports it as a click on its row does.
  int HandleNavKey(int code) override;
  // A printable character selects the next option whose text starts with it, ignoring case.
  void HandleKey(int ch) override;
  void Draw() override;
  // Makes `scroll` the list's bar and a part of it: `bar` links to it, its range becomes the
  // list's top rows (0 to num - rows, one a step) now and whenever the options or the rows
  // change, and it keeps its place beside the list when the list is moved or resized. What it
  // does when moved is still its own callback's business.
  void AddBar(const std::shared_ptr<TScrollbar>& scroll);
  // The list, and its bar when it has one as a part.
  TRect Bounds() const override;
  // Whole rows only: the list shows as many as fit in `h`, at least one.
  void SetBounds(int x, int y, int w, int h) override;
  // Six rows as wide as twenty of the font's widest characters; at least two rows.
  TSize2 PreferredSize() const override;
  TSize2 MinimumSize() const override;

  std::shared_ptr<TObjectArray> options;  // never null after Create
  // A bar showing the list's top row; the wheel over the list (three rows a step) moves it too.
  std::weak_ptr<TScrollbar> bar;
  int selected = -1;
  int num = 0;
  int top = 0;
  int rows = 0;

 private:
  void ScrollByUser();
  const TObject* OptionAt(int index) const;
  void Select(int row);
  void DrawOption(const TObject& option, int ry) const;
  TScrollbar* OwnBar() const;  // the bar when it is also a part of the list
  void SyncOwnBar();
  TTouchScroll touch_;
};

}  // namespace bevel
