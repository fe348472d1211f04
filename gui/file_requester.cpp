#include "gui/file_requester.hpp"

#include <algorithm>

#include "font/bitmap_font.hpp"
#include "gui/backdrop.hpp"
#include "gui/button.hpp"
#include "gui/navigation.hpp"
#include "gui/panel.hpp"
#include "gui/text_entry.hpp"
#include "gui/theme.hpp"
#include "platform/files.hpp"
#include "platform/screen.hpp"

namespace bevel {
namespace {

// Puts the caller's working directory back and drops what was typed in the dialog, on every
// way out of it, an exception from inside a frame included.
class CallerState {
 public:
  CallerState() : directory_(CurrentDirectory()) {}
  ~CallerState() {
    ChangeDirectory(directory_);
    ClearKeyboard();
  }
  CallerState(const CallerState&) = delete;
  CallerState& operator=(const CallerState&) = delete;

  const std::string& Directory() const { return directory_; }

 private:
  std::string directory_;
};

struct RequesterWidgets {
  std::shared_ptr<TTextList> list;
  std::shared_ptr<TScrollbar> bar;
  std::shared_ptr<TText> name;
  std::shared_ptr<TButton> cancel;
  std::shared_ptr<TButton> ok;
  int rows = 0;  // visible rows of the list
};

// Everything is sized from the screen and the font; the panel covers the whole screen.
RequesterWidgets BuildWidgets(TGUIHandler& handler, const std::string& title,
                              const std::string& start_name, int save) {
  const int gw = ScreenWidth(), gh = ScreenHeight();
  const int fh = GuiMaxHeight(), fw = GuiMaxWidth();
  RequesterWidgets ui;
  ui.rows = fh > 0 ? (gh - 10 * fh) / fh : 0;  // without a font there is nothing to divide by
  const int maxlen = fw > 0 ? (gw - 40) / fw : 0;

  TPanel::Create(handler, 0, 0, gw, gh);
  TLabel::Create(handler, 10, static_cast<int>(fh * 0.5), title);
  ui.list = TTextList::Create(handler, 20, 2 * fh, gw - 40, ui.rows, nullptr);
  ui.bar =
      TScrollbar::Create(handler, ui.list->x + ui.list->w + 5, ui.list->y, 10, ui.list->h, nullptr);
  ui.name = TText::Create(handler, 20, gh - 6 * fh, start_name, maxlen,
                          save ? TText::FILENAME : TText::READONLY, nullptr);
  const int button_w = 9 * fw, button_h = static_cast<int>(2.5 * fh);
  const int button_y = static_cast<int>(gh - 3.5 * fh);
  ui.cancel =
      TButton::Create(handler, gw - 9 * fw - 20, button_y, button_w, button_h, "Cancel", nullptr);
  ui.ok = TButton::Create(handler, ui.cancel->x - 9 * fw - 10, button_y, button_w, button_h, "OK",
                          nullptr);
  return ui;
}

void EnterDirectory(const RequesterWidgets& ui, const std::string& dir) {
  ChangeDirectory(dir);
  ListDirectory(*ui.list, *ui.bar, ui.rows);
  ui.name->text = "";
}

// A click on a directory row enters it (or, when it cannot be entered, lists the current one
// again); a click on a file row copies its name into the entry. Returns the item acted on.
TObjectPtr ActOnSelection(const RequesterWidgets& ui, const TObjectPtr& last) {
  TObjectPtr item = ui.list->GetSelectedItem();
  auto entry = std::dynamic_pointer_cast<TDirEntry>(item);
  if (!entry || item == last) return last;
  if (entry->is_dir) {
    EnterDirectory(ui, entry->filename);
    return nullptr;
  }
  ui.name->text = entry->filename;
  return item;
}

// Scrolling a long list. The bar has one position per pixel, and the top row is the bar's
// value. While a pixel steps fewer rows than a page, every entry comes into view on the way and
// the last one shows with the thumb at the end. A longer list gets a long-list bar instead: its
// range reaches the last page at the end of the bar, its thumb is long enough to take hold of,
// and the requester pages with it (ScrollLongList) so that no entry is passed by.
constexpr int kLongListThumb = 8;  // pixels

double FarValue(const TScrollbar& bar) {
  return bar.minval + (bar.h - bar.blocksize) * bar.stepsize;
}

bool PassesRowsBy(const TScrollbar& bar, int count, int rows) {
  if (bar.horiz) return false;  // only on a screen too small for two rows
  return bar.stepsize > rows || static_cast<int>(FarValue(bar)) < count - rows;
}

bool IsLongListBar(const TScrollbar& bar) { return bar.page > 1; }

void RangeLongList(TScrollbar& bar, int count, int rows) {
  const double travel = bar.h - kLongListThumb;  // pixels the thumb's leading edge can move
  if (travel < 1) return;
  // The value at the far end, (h - thumb) × max / h, is the last page's top row or a little
  // beyond it; SetTopRow takes anything below the count.
  const double maxval = (count - rows) * bar.h / travel + 1;
  bar.SetBar(0, maxval, (kLongListThumb + 0.5) * maxval / bar.h);
}

// Frame by frame, with a long-list bar (the handler has already moved its thumb this frame):
//   press beside the thumb  the list moves one page toward the pointer; the thumb follows it
//   press on the thumb      nothing moves; holding it and moving drags the thumb
//   thumb dragged           the top row is the bar's value, as with a short list
// Between moves of the bar the list keeps its own top row, which the bar may show only to the
// nearest pixel. `thumb_before` is where the thumb's leading edge was before this frame.
void ScrollLongList(const RequesterWidgets& ui, bool bar_pressed, bool bar_moved,
                    int thumb_before) {
  TScrollbar& bar = *ui.bar;
  TTextList& list = *ui.list;
  int top = list.top;
  if (bar_pressed) {
    const int last_top = std::max(0, list.num - ui.rows);
    if (PointerY() < thumb_before)
      top = std::max(0, top - ui.rows);
    else if (PointerY() >= thumb_before + bar.blocksize)
      top = std::min(last_top, top + ui.rows);
    if (top == list.top)
      bar.bc = thumb_before;
    else
      bar.SetValue(top);
  } else if (bar_moved) {
    top = static_cast<int>(bar.GetValue());
  }
  list.SetTopRow(top);
}

// The browsed directory under the list, kept within `width` pixels: a path too long for it
// shows its end, the directory itself, after "...".
std::string FittedPath(const std::string& dir, int width) {
  if (GuiTextWidth(dir) <= width) return dir;
  for (size_t start = 1; start < dir.size(); ++start) {
    if ((static_cast<unsigned char>(dir[start]) & 0xC0) == 0x80) continue;  // inside a character
    std::string shown = "..." + dir.substr(start);
    if (GuiTextWidth(shown) <= width) return shown;
  }
  return "...";
}

// With navigation on, moving the selection by keys only shows a file's name; a click or Enter
// on a directory enters it, a click on a file takes its name, Enter on a file confirms it.
// Returns true when the file is confirmed.
bool FollowSelection(const RequesterWidgets& ui, bool acted, bool by_key, TObjectPtr& last) {
  TObjectPtr item = ui.list->GetSelectedItem();
  auto entry = std::dynamic_pointer_cast<TDirEntry>(item);
  if (!entry) return false;
  if (entry->is_dir) {
    if (acted) {
      EnterDirectory(ui, entry->filename);
      last = nullptr;
    }
    return false;
  }
  const bool confirmed = acted && by_key;
  if (item != last || confirmed) ui.name->text = entry->filename;
  last = item;
  return confirmed;
}

// With navigation on, Backspace goes up a directory unless the name field has the focus.
void GoUpOnBackspace(const RequesterWidgets& ui, const TGUIHandler& handler, TObjectPtr& last) {
  if (KeyHits(KEY_BACKSPACE) == 0 || handler.GetFocus() == ui.name) return;
  EnterDirectory(ui, "..");
  last = nullptr;
}

}  // namespace

std::shared_ptr<TDirEntry> TDirEntry::Create(const std::string& path) {
  return Create(DirectoryPart(path), FileNamePart(path), path);
}

// A listed name is taken as it is: on this system it may hold a "\", which the path splitting
// would read as a separator. Links are followed: a link to a directory is a directory, and a
// broken link is a file whose size cannot be read.
std::shared_ptr<TDirEntry> TDirEntry::Create(const std::string& dir, const std::string& name,
                                             const std::string& path) {
  auto entry = std::make_shared<TDirEntry>();
  entry->path = path;
  entry->dir = dir;
  entry->filename = name;
  const FileInfo info = StatPath(path);
  entry->is_dir = info.kind == 2 ? 1 : 0;
  entry->size = info.size;
  return entry;
}

int TDirEntry::Compare(const TObject& other) const {
  const auto* entry = dynamic_cast<const TDirEntry*>(&other);
  if (!entry) return 0;
  if (is_dir != entry->is_dir) return is_dir ? -1 : 1;
  return CompareOrdinal(filename, entry->filename);
}

int TDirEntry::ColumnOffset(int column) const {
  return column == 0 ? 0 : ScreenWidth() - 20 * GuiMaxWidth();
}

std::string TDirEntry::ColumnData(int column) const {
  if (column == 0) return filename;
  return is_dir ? "DIR" : std::to_string(size) + " bytes";
}

void ListDirectory(TTextList& list, TScrollbar& bar, int rows) {
  const std::string dir = CurrentDirectory();
  auto entries = std::make_shared<TObjectArray>();
  bool has_parent = false;
  for (const std::string& name : LoadDirectory(dir, 0)) {
    entries->push_back(TDirEntry::Create(dir, name, dir + "/" + name));
    has_parent = has_parent || name == "..";
  }
  // A directory that can be entered but not read lists nothing, not even "..": the way up is
  // offered all the same, except at a root, which has nothing above it.
  if (!has_parent && !dir.empty() && DirectoryPart(dir) != dir) {
    auto parent = TDirEntry::Create(dir, "..", dir + "/..");
    parent->is_dir = 1;
    entries->push_back(parent);
  }
  std::sort(entries->begin(), entries->end(),
            [](const TObjectPtr& a, const TObjectPtr& b) { return a->Compare(*b) < 0; });
  const int count = static_cast<int>(entries->size());
  list.SetOptions(entries);
  bar.SetBar(0, std::max(1, count - rows / 2), 1);
  if (PassesRowsBy(bar, count, rows)) RangeLongList(bar, count, rows);
}

std::string FileRequester(const std::string& title, const std::string& path, int save,
                          const TImagePtr& pointer_image) {
  ClearKeyboard();
  const CallerState caller;

  std::string start_dir = caller.Directory(), start_name;
  if (!path.empty()) {
    const std::string dir = DirectoryPart(path);
    if (!dir.empty()) start_dir = dir;
    if (FileKind(path) == 1) start_name = FileNamePart(path);
  }

  auto handler = TGUIHandler::Create();
  const RequesterWidgets ui = BuildWidgets(*handler, title, start_name, save);
  // OK takes a click only while there is a name, from the first frame on.
  ui.ok->enabled = ui.name->text.empty() ? 0 : 1;
  TObjectPtr last_item;
  ChangeDirectory(start_dir);  // when it fails, the dialog shows the caller's directory
  ListDirectory(*ui.list, *ui.bar, ui.rows);
  std::string shown_dir, shown_path;  // the path as drawn, remade when the directory changes
  // The list follows the bar when the bar is moved; the wheel and keys move the list, and then
  // the bar follows it.
  ui.list->bar = ui.bar;
  bool bar_moved = false;
  ui.bar->callback = [&bar_moved](TWidget&) { bar_moved = true; };
  const int navigating = handler->GetNavigation();
  if (navigating) FocusFirst(*handler);

  while (true) {
    Cls();
    const int thumb_before = ui.bar->bc;
    const int top_before = ui.list->GetTopRow();
    handler->EventLoop();
    if (!IsCurrentDirectory(shown_dir)) {
      shown_dir = CurrentDirectory();
      shown_path = FittedPath(shown_dir, ui.list->w);
    }
    const std::string& dir = shown_dir;
    DrawRoleText(shown_path, ui.list->x, ui.list->y + ui.list->h + 3, ROLE_TEXT);
    const TWidgetPtr clicked = handler->Clicked();
    bool confirmed = false;
    if (navigating) {
      confirmed =
          FollowSelection(ui, clicked && clicked == ui.list, handler->ClickedByKey(), last_item);
      GoUpOnBackspace(ui, *handler, last_item);
    }
    // A directory removed while shown has no path: OK waits for one (or Cancel) rather than
    // joining "" and the name into a path in the root.
    if (((clicked && clicked == ui.ok) || confirmed) && !dir.empty())
      return dir + "/" + ui.name->text;
    // A request to close the window cancels, so that the program can end.
    if ((clicked && clicked == ui.cancel) || (KeyHits(KEY_ESCAPE) != 0 && EscapeIsFree(*handler)) ||
        CloseRequested())
      return "";
    if (!navigating) last_item = ActOnSelection(ui, last_item);
    ui.ok->enabled = ui.name->text.empty() ? 0 : 1;
    if (IsLongListBar(*ui.bar))
      ScrollLongList(ui, clicked == ui.bar, bar_moved, thumb_before);
    else if (bar_moved)
      ui.list->SetTopRow(static_cast<int>(ui.bar->GetValue()));
    if (!bar_moved && clicked != ui.bar && ui.list->GetTopRow() != top_before)
      ui.bar->SetValue(ui.list->GetTopRow());
    bar_moved = false;
    DrawPointerImage(pointer_image);
    PresentFrame(-1);
  }
}

}  // namespace bevel
