/*
 * Reads and writes whole files, turning each failure into a message that begins with the path.
 * ReadFileBytes goes through IsRegularFile before it opens anything, so a directory or device is
 * refused early. WriteFileBytes has no such check and can write to a device, but looks at the file
 * type before it removes a failed output.
 */
#include "tools/bmf_io.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tools/bmf_common.hpp"

namespace bevel::bmf {

bool IsRegularFile(const std::string& path, std::string* error) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // A missing path can show up in the status alone with ec clear, so a "no such file" reason is
  // supplied for the message.
  if (ec || !std::filesystem::exists(status)) {
    const std::error_code why =
        ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory);
    SetError(error, path + ": cannot open (" + why.message() + ")");
    return false;
  }
  if (!std::filesystem::is_regular_file(status)) {
    SetError(error, path + ": not a regular file");
    return false;
  }
  return true;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string* error) {
  if (!IsRegularFile(path, error)) return false;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    SetError(error, path + ": cannot open (" + ec.message() + ")");
    return false;
  }
  // Checked before the buffer is sized from it; a file of exactly 67108864 bytes still passes.
  if (size > kMaxFileBytes) {
    SetError(error, path + ": too large (" + std::to_string(size) + " bytes) to be a font");
    return false;
  }
  // Streams need not set errno, so it is cleared to keep an older error out of the message; if it
  // is still 0 after a failure, EIO stands in.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, path + ": cannot open (" + std::strerror(errno ? errno : EIO) + ")");
    return false;
  }
  bytes.resize(static_cast<std::size_t>(size));
  // Asks for exactly the size found above: a file that has shrunk since then fails here instead of
  // leaving a tail of zeros.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    SetError(error, path + ": read failed (" + std::strerror(errno ? errno : EIO) + ")");
    return false;
  }
  return true;
}

bool WriteFileBytes(const std::string& path, const void* data, std::size_t size,
                    std::string* error) {
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    // Nothing was written: a file already there (read-only, say) is left as it was.
    SetError(error,
             path + ": cannot open for writing (" + std::strerror(errno ? errno : EIO) + ")");
    return false;
  }
  // The flush belongs to the test, since buffered bytes may meet a full disk only when they are
  // handed to the system.
  if (out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size)) && out.flush())
    return true;
  // Saved first, because closing and removing the file can change errno.
  const int why = errno ? errno : EIO;
  out.close();
  // Leave no half-written file behind for a build to mistake for a good one; a device (a full
  // disk's test stand-in, /dev/full) is no file of ours to remove.
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
  SetError(error, path + ": write failed (" + std::strerror(why) + ")");
  return false;
}

}  // namespace bevel::bmf
