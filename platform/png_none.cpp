// PNG files in the build for web pages, which carries no PNG library: reading and writing
// fail with a message that says so, as for any file that cannot be used.
#include "platform/png.hpp"

namespace bevel {
namespace {

bool NotInThisBuild(const std::string& path, std::string* error) {
  if (error) *error = path + ": PNG files cannot be read or written in the web build";
  return false;
}

}  // namespace

bool WritePng(const std::string& path, const uint32_t*, int, int, int, std::string* error) {
  return NotInThisBuild(path, error);
}

bool ReadPng(const std::string& path, std::vector<uint32_t>&, int&, int&, std::string* error) {
  return NotInThisBuild(path, error);
}

}  // namespace bevel
