// A full-screen dialog that browses directories and returns a chosen path.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gui/scrollbar.hpp"
#include "gui/text_list.hpp"
#include "platform/image.hpp"

namespace bevel {

// One row of the requester's list: a directory entry with its name and size.
class TDirEntry : public TTextListItem {
 public:
  static std::shared_ptr<TDirEntry> Create(const std::string& path);
  // An entry for `name` as listed in `dir`, whose full path is `path`.
  static std::shared_ptr<TDirEntry> Create(const std::string& dir, const std::string& name,
                                           const std::string& path);

  // Directories before files, then names in code-point order; 0 for other objects.
  int Compare(const TObject& other) const override;
  std::string ToString() const override { return filename; }
  int Columns() const override { return 2; }
  int ColumnOffset(int column) const override;
  std::string ColumnData(int column) const override;

  std::string path;
  std::string dir;
  std::string filename;
  int64_t size = 0;  // bytes; -1 when it cannot be read
  int is_dir = 0;
};

// Fills the list from the working directory and re-ranges the bar for `rows` visible rows.
void ListDirectory(TTextList& list, TScrollbar& bar, int rows);

// The chosen path, or "" when cancelled. `save` non-zero lets a new name be typed. The working
// directory is the same on return as on entry, whatever way the dialog ends.
std::string FileRequester(const std::string& title, const std::string& path, int save,
                          const TImagePtr& pointer_image);

}  // namespace bevel
