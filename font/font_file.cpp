/*
 * Wraps TBitmapFont::Load so that a failed load comes back as a null font and a message.
 */
#include "font/font_file.hpp"

#include <exception>

#include "platform/stream.hpp"

namespace bevel {
namespace {

// The number of bytes a stream on `url` holds, counted by reading it to its end.
size_t StreamLength(const std::string& url) {
  // A stream that does not open counts as 0 bytes.
  TStream stream = OpenReadStream(url);
  size_t length = 0;
  if (!stream) return length;
  char buffer[64 * 1024];
  for (size_t got; (got = stream->Read(buffer, sizeof buffer)) != 0;) length += got;
  Close(stream);
  return length;
}

}  // namespace

TBitmapFontPtr LoadFontFile(const std::string& url, int flags, std::string& error) {
  std::string why;
  // Load returns none both for a file it cannot open and for a malformed one, so this trial
  // opening tells them apart and obtains the system's reason.
  TStream stream = OpenReadStream(url, why);
  if (!stream) {
    error = "cannot open " + url + ": " + why;
    return nullptr;
  }
  Close(stream);
  try {
    TBitmapFontPtr font = TBitmapFont::Load(url, flags);
    if (!font) error = url + ": not a BMF1 font";
    return font;
  } catch (const StreamReadError&) {
    error = url + ": ends at byte " + std::to_string(StreamLength(url));
  } catch (const std::exception& e) {
    error = url + ": " + e.what();
  }
  return nullptr;
}

}  // namespace bevel
