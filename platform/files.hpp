// The file system as the toolkit needs it. Nothing here throws; failures give 0, -1 or empty.
// Paths go to the system as they are: on this system "\" is an ordinary character in a name.
// Only the two splitting functions read "\" as "/", for paths typed the other way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bevel {

// Absolute working directory, "/" separators, no trailing "/" except for a root.
std::string CurrentDirectory();
// True when `dir` is what CurrentDirectory() would return now. Without allocating, where the
// path fits a buffer of PATH_MAX: for a frame loop that shows the directory.
bool IsCurrentDirectory(const std::string& dir);
// 1 on success, 0 on failure.
int ChangeDirectory(const std::string& path);
// Entry names in the order the system gives them, "." and ".." included unless skip_dots.
std::vector<std::string> LoadDirectory(const std::string& path, int skip_dots);
// 0 nothing there, 1 file, 2 directory (symbolic links are followed).
int FileKind(const std::string& path);
// Size of a regular file in bytes, -1 when it cannot be read (nothing there, a directory).
int64_t FileSizeOf(const std::string& path);

// Kind and size from one look-up of the file system.
struct FileInfo {
  int kind = 0;       // as FileKind
  int64_t size = -1;  // as FileSizeOf
};
FileInfo StatPath(const std::string& path);
// The path up to its last "/" ("\" counts as "/"); see files.cpp for roots, "." and "..".
std::string DirectoryPart(const std::string& path);
std::string FileNamePart(const std::string& path);

}  // namespace bevel
