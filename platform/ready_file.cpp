/*
 * Publishes a window's id and running frame count to the file an environment variable names. Open
 * resets the state; each FramePresented then counts a frame and replaces the file by a rename.
 * Errors go through Failed, which keeps and prints just the first until Open clears it.
 */
#include "platform/ready_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bevel {

void ReadyFile::Open(unsigned long window_id) {
  const char* path = std::getenv("BEVEL_READY_FILE");
  path_ = path ? path : "";
  window_id_ = window_id;
  frames_ = 0;
  error_.clear();
}

// `what` names the file and what failed.
void ReadyFile::Failed(const std::string& what, int why) {
  if (!error_.empty()) return;
  error_ = what + " (" + std::strerror(why ? why : EIO) + ")";
  std::fprintf(stderr, "bevel: BEVEL_READY_FILE: %s\n", error_.c_str());
}

void ReadyFile::FramePresented() {
  if (path_.empty()) return;
  ++frames_;
  // Written aside and renamed, so that a reader never sees half a line.
  const std::string aside = path_ + ".new";
  errno = 0;
  std::FILE* f = std::fopen(aside.c_str(), "w");
  if (!f) return Failed(aside + ": cannot open for writing", errno);
  const bool written = std::fprintf(f, "%lu %lld\n", window_id_, frames_) > 0;
  // Saved because fclose may overwrite errno before a failed fprintf is reported.
  const int write_errno = errno;
  if (std::fclose(f) != 0 || !written)
    return Failed(aside + ": write failed", written ? errno : write_errno);
  if (std::rename(aside.c_str(), path_.c_str()) != 0)
    Failed(aside + ": cannot rename it to " + path_, errno);
}

}  // namespace bevel
