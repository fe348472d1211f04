// DirectoryPart and FileNamePart on arbitrary strings, with the rules that tie them together.
//
// With p the path with every "\" made a "/", d = DirectoryPart(path) and f = FileNamePart(path):
//   - no "/" in p: f is p; d is p for "." and "..", else "";
//   - p is a root ("/" or a drive such as "C:/"): d is p and f is "";
//   - the last "/" of p is the root's own: d is the root and d + f is p;
//   - otherwise d + "/" + f is p;
// and whenever p has a "/", f holds none and is what follows the last one. Both parts of a
// part are stable: DirectoryPart(d) never grows, and FileNamePart(f) is f.
//
// The file system's queries run on the same strings and must answer within their ranges.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files.hpp"

namespace {

[[noreturn]] void Fail(const std::string& path, const char* what) {
  std::fprintf(stderr, "fuzz_paths: %s (path of %zu bytes)\n", what, path.size());
  std::abort();
}

size_t RootLength(const std::string& p) {
  if (!p.empty() && p[0] == '/') return 1;
  const bool drive =
      p.size() >= 3 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':' && p[2] == '/';
  return drive ? 3 : 0;
}

void CheckParts(const std::string& path) {
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  const std::string d = bevel::DirectoryPart(path);
  const std::string f = bevel::FileNamePart(path);
  const size_t slash = p.rfind('/');
  const size_t root = RootLength(p);

  if (slash == std::string::npos) {
    if (f != p) Fail(path, "without a '/', the file name is not the whole path");
    const bool dots = p == "." || p == "..";
    if (d != (dots ? p : "")) Fail(path, "without a '/', wrong directory part");
  } else {
    if (f != p.substr(slash + 1)) Fail(path, "file name is not what follows the last '/'");
    if (root == p.size()) {
      if (d != p || !f.empty()) Fail(path, "a root is not its own directory part");
    } else if (slash + 1 == root) {
      if (d != p.substr(0, root) || d + f != p) Fail(path, "a name in a root does not rebuild");
    } else if (d + "/" + f != p) {
      Fail(path, "directory part + '/' + file name does not rebuild the path");
    }
  }
  if (bevel::FileNamePart(f) != f) Fail(path, "the file name's own file name differs");
  if (bevel::DirectoryPart(d).size() > d.size()) Fail(path, "a directory part grew");
}

// Asked of the real file system: the answers stay in their ranges, and a path holding a NUL,
// which the system would read only up to the NUL, names nothing.
void CheckQueries(const std::string& path) {
  const int kind = bevel::FileKind(path);
  const int64_t size = bevel::FileSizeOf(path);
  if (kind < 0 || kind > 2) Fail(path, "FileKind out of range");
  if (size < -1) Fail(path, "FileSizeOf below -1");
  if (path.find('\0') != std::string::npos && (kind != 0 || size != -1))
    Fail(path, "a path with a NUL names something");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path(reinterpret_cast<const char*>(data), size);
  CheckParts(path);
  CheckQueries(path);
  return 0;
}
