// The readiness file of a window, for tests that drive a real window: with BEVEL_READY_FILE set,
// every presented frame rewrites that file as "WINDOW FRAMES": the native window id and the
// number of frames presented so far. Tests wait on it instead of sleeping: once it exists the
// window is final and shows its first frame, and input sent while it reads F has been read by
// the program once it reads F + 2. Writing it costs a file rename a frame, so CPU measurements
// run without it.
#pragma once

#include <string>

namespace bevel {

class ReadyFile {
 public:
  // Reads BEVEL_READY_FILE; without it, FramePresented does nothing.
  void Open(unsigned long window_id);
  bool Wanted() const { return !path_.empty(); }
  // Rewrites the file. The first failure is told on standard error with the system's reason, so
  // that a test waiting in vain for the file shows why; the frames go on.
  void FramePresented();
  // The first failure ("FILE: what failed (reason)"); empty while there was none.
  const std::string& Error() const { return error_; }

 private:
  void Failed(const std::string& what, int why);

  std::string path_;  // empty: not asked for
  std::string error_;
  unsigned long window_id_ = 0;
  long long frames_ = 0;
};

}  // namespace bevel
