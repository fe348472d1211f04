// Read streams over files and over files embedded in the program ("incbin::name").
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace bevel {

// The one failure that travels as an exception: a read past the end of a stream.
class StreamReadError : public std::runtime_error {
 public:
  StreamReadError() : std::runtime_error("Error reading from stream") {}
};

class ReadStream {
 public:
  virtual ~ReadStream() = default;
  // Reads up to n bytes; returns how many were read (0 at the end).
  virtual size_t Read(void* dst, size_t n) = 0;
  virtual void Close() = 0;
};

using TStream = std::shared_ptr<ReadStream>;

// Makes `length` bytes at `bytes` readable as "incbin::name". The bytes are not copied: they
// must outlive every stream opened on them (program data does).
void EmbedFile(const std::string& name, const void* bytes, size_t length);
// A stream on "incbin::name" or on a file path; none when it cannot be opened.
TStream OpenReadStream(const std::string& url);
// The same; when it returns none, `why` holds the reason ("No such file or directory",
// "Permission denied", "no embedded file of that name").
TStream OpenReadStream(const std::string& url, std::string& why);
// The next n bytes as a string; throws StreamReadError when fewer remain.
std::string ReadString(const TStream& stream, int n);
// The next four bytes, least significant first; throws StreamReadError when fewer remain.
int32_t ReadInt(const TStream& stream);
void Close(const TStream& stream);

}  // namespace bevel
