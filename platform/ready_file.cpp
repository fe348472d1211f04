#include "platform/ready_file.hpp"

#include <cstdio>
#include <cstdlib>

namespace bevel {

void ReadyFile::Open(unsigned long window_id) {
  const char* path = std::getenv("BEVEL_READY_FILE");
  path_ = path ? path : "";
  window_id_ = window_id;
  frames_ = 0;
}

void ReadyFile::FramePresented() {
  if (path_.empty()) return;
  ++frames_;
  // Written aside and renamed, so that a reader never sees half a line.
  const std::string aside = path_ + ".new";
  std::FILE* f = std::fopen(aside.c_str(), "w");
  if (!f) return;
  const bool written = std::fprintf(f, "%lu %lld\n", window_id_, frames_) > 0;
  if (std::fclose(f) == 0 && written) std::rename(aside.c_str(), path_.c_str());
}

}  // namespace bevel
