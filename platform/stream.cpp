/*
 * Opens byte streams over files on disk or over memory registered under a name, and reads strings
 * and integers from them. EmbedFile fills a table that OpenReadStream searches when the url
 * carries the prefix; other urls go to the file system. Read may return fewer bytes than asked
 * for, and the helpers turn such a shortfall into StreamReadError.
 */
#include "platform/stream.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <span>

namespace bevel {
namespace {

constexpr const char* kEmbeddedPrefix = "incbin::";

// Built on the first call, so EmbedFile also works from static initialisers that run before this
// file's own.
std::map<std::string, std::span<const unsigned char>>& Embedded() {
  static std::map<std::string, std::span<const unsigned char>> files;
  return files;
}

// Reads from bytes that live elsewhere (program data).
class MemoryStream : public ReadStream {
 public:
  explicit MemoryStream(std::span<const unsigned char> bytes) : bytes_(bytes) {}
  size_t Read(void* dst, size_t n) override {
    // pos_ never passes the end, so the subtraction cannot wrap: with 10 bytes and pos_ at 8, a
    // request for 5 yields 2.
    n = std::min(n, bytes_.size() - pos_);
    if (n) std::memcpy(dst, bytes_.data() + pos_, n);
    pos_ += n;
    return n;
  }
  void Close() override { bytes_ = {}, pos_ = 0; }

 private:
  std::span<const unsigned char> bytes_;
  size_t pos_ = 0;
};

class FileStream : public ReadStream {
 public:
  explicit FileStream(FILE* file) : file_(file) {}
  ~FileStream() override { Close(); }
  size_t Read(void* dst, size_t n) override { return file_ ? std::fread(dst, 1, n, file_) : 0; }
  // Clearing file_ lets the destructor follow an explicit Close without closing twice; later reads
  // return 0.
  void Close() override {
    if (file_) std::fclose(file_);
    file_ = nullptr;
  }

 private:
  FILE* file_;
};

void ReadExactly(const TStream& stream, void* dst, size_t n) {
  if (!stream || stream->Read(dst, n) != n) throw StreamReadError();
}

}  // namespace

void EmbedFile(const std::string& name, const void* bytes, size_t length) {
  Embedded()[name] = {static_cast<const unsigned char*>(bytes), length};
}

TStream OpenReadStream(const std::string& url) {
  std::string why;
  return OpenReadStream(url, why);
}

TStream OpenReadStream(const std::string& url, std::string& why) {
  const size_t prefix = std::strlen(kEmbeddedPrefix);
  if (url.compare(0, prefix, kEmbeddedPrefix) == 0) {
    auto it = Embedded().find(url.substr(prefix));
    if (it == Embedded().end()) {
      why = "no embedded file of that name";
      return nullptr;
    }
    return std::make_shared<MemoryStream>(it->second);
  }
  if (url.find('\0') != std::string::npos) {  // the system would stop at the NUL
    why = "the name holds a NUL byte";
    return nullptr;
  }
  FILE* file = std::fopen(url.c_str(), "rb");
  if (!file) {
    why = std::strerror(errno);
    return nullptr;
  }
  // A directory opens here but has no bytes to read: it is not a file.
  struct stat st;
  const bool known = fstat(fileno(file), &st) == 0;
  if (!known || S_ISDIR(st.st_mode)) {
    // errno is read before fclose, which may overwrite it.
    why = std::strerror(known ? EISDIR : errno);
    std::fclose(file);
    return nullptr;
  }
  return std::make_shared<FileStream>(file);
}

std::string ReadString(const TStream& stream, int n) {
  std::string out;
  if (n <= 0) return out;
  // Grow as the bytes arrive, so a huge n on a short stream fails without a huge allocation.
  constexpr size_t kChunk = 64 * 1024;
  size_t remaining = static_cast<size_t>(n);
  while (remaining > 0) {
    // For n = 100000 the passes take 65536 and then 34464 bytes.
    size_t take = std::min(remaining, kChunk);
    size_t old = out.size();
    out.resize(old + take);
    ReadExactly(stream, out.data() + old, take);
    remaining -= take;
  }
  return out;
}

int32_t ReadInt(const TStream& stream) {
  unsigned char b[4];
  ReadExactly(stream, b, 4);
  // Each byte is widened to unsigned first, since a top byte of 0x80 or more would otherwise be
  // shifted into int's sign bit. 01 02 00 00 gives 513, FF FF FF FF gives -1.
  return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                              uint32_t(b[3]) << 24);
}

void Close(const TStream& stream) {
  if (stream) stream->Close();
}

}  // namespace bevel
