/*
 * Wraps the working directory, directory listings, file look-ups and path splitting in plain
 * functions that report failure by value. The disk is reached through POSIX calls and the
 * error_code forms of std::filesystem. One stat call in StatPath serves both the kind and the size
 * queries. The two splitting functions work on the text alone, after turning backslashes into
 * slashes.
 */
#include "platform/files.hpp"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace bevel {
namespace {

std::string Slashed(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// Length of the root at the start of a path: "/" or a drive such as "C:/"; 0 for none.
size_t RootLength(const std::string& p) {
  if (!p.empty() && p[0] == '/') return 1;
  // The cast matters: isalpha is undefined for a negative char, which a non-ASCII byte can be.
  if (p.size() >= 3 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':' && p[2] == '/')
    return 3;
  return 0;
}

// A path holding a NUL names nothing: the system would read it only up to the NUL.
bool HasNul(const std::string& path) { return path.find('\0') != std::string::npos; }

}  // namespace

std::string CurrentDirectory() {
  std::error_code ec;
  std::string dir = fs::current_path(ec).string();
  if (ec) return "";
  while (dir.size() > RootLength(dir) && dir.back() == '/') dir.pop_back();
  return dir;
}

bool IsCurrentDirectory(const std::string& dir) {
  char buffer[PATH_MAX];
  // getcwd fails when the path does not fit the buffer; the allocating comparison then decides.
  if (!::getcwd(buffer, sizeof buffer) || buffer[0] != '/') return CurrentDirectory() == dir;
  size_t n = std::char_traits<char>::length(buffer);
  while (n > 1 && buffer[n - 1] == '/') --n;  // as CurrentDirectory trims
  return dir.size() == n && dir.compare(0, n, buffer, n) == 0;
}

int ChangeDirectory(const std::string& path) {
  if (HasNul(path)) return 0;
  std::error_code ec;
  fs::current_path(path, ec);
  return ec ? 0 : 1;
}

std::vector<std::string> LoadDirectory(const std::string& path, int skip_dots) {
  std::vector<std::string> names;
  if (HasNul(path)) return names;
  DIR* dir = opendir(path.c_str());
  if (!dir) return names;
  // readdir gives null both at the end and on an error, so a listing cut short returns the names
  // read so far.
  while (const dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (skip_dots && (name == "." || name == "..")) continue;
    names.push_back(std::move(name));
  }
  closedir(dir);
  return names;
}

FileInfo StatPath(const std::string& path) {
  struct stat st;
  if (HasNul(path) || stat(path.c_str(), &st) != 0) return {};
  if (S_ISDIR(st.st_mode)) return {2, -1};
  // A device or a pipe counts as kind 1 but has no size to report, hence -1.
  return {1, S_ISREG(st.st_mode) ? static_cast<int64_t>(st.st_size) : -1};
}

int FileKind(const std::string& path) { return StatPath(path).kind; }
int64_t FileSizeOf(const std::string& path) { return StatPath(path).size; }

// "/a/b" -> "/a"; "/a" -> "/"; "C:/a" -> "C:/"; "a" -> ""; ".", ".." and roots stay as they are.
std::string DirectoryPart(const std::string& path) {
  std::string p = Slashed(path);
  if (p == "." || p == ".." || (RootLength(p) == p.size() && !p.empty())) return p;
  size_t slash = p.rfind('/');
  if (slash == std::string::npos) return "";
  size_t root = RootLength(p);
  // The last slash belongs to the root and must stay: in "C:/a" slash is 2 and root is 3, which
  // gives "C:/".
  if (slash < root) return p.substr(0, root);
  return slash + 1 == root ? p.substr(0, root) : p.substr(0, slash);
}

std::string FileNamePart(const std::string& path) {
  std::string p = Slashed(path);
  size_t slash = p.rfind('/');
  // A path that ends in a slash has an empty name.
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

}  // namespace bevel
