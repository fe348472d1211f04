#include "tools/bmf_io.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tools/bmf_common.hpp"

namespace bevel::bmf {

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string* error) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::is_regular_file(status)) {
    SetError(error, path + ": " +
                        (!std::filesystem::exists(status) ? "no such file"
                         : ec                             ? ec.message()
                                                          : "not a regular file"));
    return false;
  }
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    SetError(error, path + ": " + ec.message());
    return false;
  }
  if (size > kMaxFileBytes) {
    SetError(error, path + ": too large (" + std::to_string(size) + " bytes) to be a font");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  bytes.resize(static_cast<std::size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    SetError(error, path + ": cannot read");
    return false;
  }
  return true;
}

bool WriteFileBytes(const std::string& path, const void* data, std::size_t size,
                    std::string* error) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out && out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size)) &&
        out.flush()) {
      return true;
    }
  }
  // Leave no half-written file behind for a build to mistake for a good one.
  std::error_code ec;
  std::filesystem::remove(path, ec);
  SetError(error, path + ": cannot write (" + std::strerror(errno) + ")");
  return false;
}

}  // namespace bevel::bmf
