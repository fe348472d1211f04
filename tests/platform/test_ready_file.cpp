// The readiness file that window tests wait on: written each frame, and a failure to write it
// told once with the system's reason.
#include "platform/ready_file.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace bevel {
namespace {

namespace fs = std::filesystem;

// Runs a fresh ReadyFile through two presented frames for each of three targets: a plain path, one
// in a folder that does not exist and one that is itself a folder. Each target goes in through the
// environment before the object is made. Standard error is captured around the frames, so one pass
// checks the file's text, Error() and what was printed.
TEST(ReadyFile, WritesEachFrameOrSaysOnceWhyItCannot) {
  const fs::path dir = fs::path(::testing::TempDir()) / "ready-file";
  fs::remove_all(dir);
  fs::create_directories(dir / "in-the-way");
  struct Case {
    const char* what;
    std::string path;
    std::string error;  // empty: written
  };
  const std::string good = (dir / "ready").string(), missing = (dir / "no-such/ready").string(),
                    taken = (dir / "in-the-way").string();
  const Case cases[] = {
      {"written", good, ""},
      {"a missing folder", missing,
       missing + ".new: cannot open for writing (No such file or directory)"},
      {"a folder in the way", taken,
       taken + ".new: cannot rename it to " + taken + " (Is a directory)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setenv("BEVEL_READY_FILE", c.path.c_str(), 1);
    ReadyFile ready;
    ready.Open(42);
    ::testing::internal::CaptureStderr();
    ready.FramePresented();
    ready.FramePresented();
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ready.Error(), c.error);
    if (c.error.empty()) {
      std::ifstream in(c.path);
      std::stringstream text;
      text << in.rdbuf();
      // 42 is the number given to Open, 2 the count of frames presented.
      EXPECT_EQ(text.str(), "42 2\n");
      EXPECT_EQ(told, "");
    } else {
      EXPECT_EQ(told, "bevel: BEVEL_READY_FILE: " + c.error + "\n") << "told once";
    }
  }
  // The environment belongs to the process, so a path left set would reach later tests.
  unsetenv("BEVEL_READY_FILE");
}

}  // namespace
}  // namespace bevel
