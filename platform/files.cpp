#include "platform/files.hpp"

#include <dirent.h>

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
  if (p.size() >= 3 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':' && p[2] == '/')
    return 3;
  return 0;
}

}  // namespace

std::string CurrentDirectory() {
  std::error_code ec;
  std::string dir = Slashed(fs::current_path(ec).string());
  if (ec) return "";
  while (dir.size() > RootLength(dir) && dir.back() == '/') dir.pop_back();
  return dir;
}

int ChangeDirectory(const std::string& path) {
  std::error_code ec;
  fs::current_path(Slashed(path), ec);
  return ec ? 0 : 1;
}

std::vector<std::string> LoadDirectory(const std::string& path, int skip_dots) {
  std::vector<std::string> names;
  DIR* dir = opendir(Slashed(path).c_str());
  if (!dir) return names;
  while (const dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (skip_dots && (name == "." || name == "..")) continue;
    names.push_back(std::move(name));
  }
  closedir(dir);
  return names;
}

int FileKind(const std::string& path) {
  std::error_code ec;
  fs::file_status status = fs::status(Slashed(path), ec);
  if (ec) return 0;
  if (fs::is_directory(status)) return 2;
  return fs::exists(status) ? 1 : 0;
}

int64_t FileSizeOf(const std::string& path) {
  std::error_code ec;
  std::string p = Slashed(path);
  fs::file_status status = fs::status(p, ec);
  if (ec || !fs::exists(status)) return -1;
  uintmax_t size = fs::file_size(p, ec);
  return ec ? -1 : static_cast<int64_t>(size);
}

// "/a/b" -> "/a"; "/a" -> "/"; "C:/a" -> "C:/"; "a" -> ""; ".", ".." and roots stay as they are.
std::string DirectoryPart(const std::string& path) {
  std::string p = Slashed(path);
  if (p == "." || p == ".." || (RootLength(p) == p.size() && !p.empty())) return p;
  size_t slash = p.rfind('/');
  if (slash == std::string::npos) return "";
  size_t root = RootLength(p);
  if (slash < root) return p.substr(0, root);
  return slash + 1 == root ? p.substr(0, root) : p.substr(0, slash);
}

std::string FileNamePart(const std::string& path) {
  std::string p = Slashed(path);
  size_t slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

}  // namespace bevel
