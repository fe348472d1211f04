// Script files holding garbage, given to a headless run of the demonstration: each run ends with
// the usage exit code and one line that names the file (and the line when there is one), before
// any screen opens; nothing else happens: no screen is left open, the working directory and its
// files stay as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "app/run_demo.hpp"
#include "platform/files.hpp"
#include "platform/screen.hpp"

namespace fs = std::filesystem;

namespace bevel::test {
namespace {

class BadScriptInput : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    dir_ = previous_ / "test-output" / "bad-script" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  void TearDown() override { fs::current_path(previous_); }

  // Runs the demonstration headless on a script file of `bytes`; returns the exit code.
  int RunOn(const std::string& bytes) {
    std::ofstream("garbage.script", std::ios::binary) << bytes;
    return RunPath("garbage.script");
  }
  int RunPath(const std::string& path) {
    demo::DemoOptions options;
    options.headless = true;
    options.script_path = path;
    std::ostringstream err;
    const int code = demo::RunDemo(options, err);
    messages = err.str();
    return code;
  }
  // The files of the run's directory besides the script.
  static int OtherFiles() {
    int n = 0;
    for (const auto& entry : fs::directory_iterator("."))
      if (entry.path().filename() != "garbage.script") ++n;
    return n;
  }
  // One line, printable, naming the script.
  static ::testing::AssertionResult OneClearLine(const std::string& m, const std::string& start) {
    if (m.rfind(start, 0) != 0) return ::testing::AssertionFailure() << "says: " << m;
    if (m.empty() || m.back() != '\n' || m.find('\n') != m.size() - 1)
      return ::testing::AssertionFailure() << "not one line: " << m;
    for (char c : m.substr(0, m.size() - 1))
      if (c < 32 || c > 126) return ::testing::AssertionFailure() << "unprintable: " << m;
    return ::testing::AssertionSuccess();
  }

  std::string messages;

 private:
  fs::path previous_, dir_;
};

TEST_F(BadScriptInput, GarbageIsRefusedWithOneLineBeforeAnythingRuns) {
  std::mt19937 random(8);
  std::string noise(4000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;  // how the message starts
  } cases[] = {
      {"random bytes", noise, "bevel-demo: garbage.script:"},
      {"NULs", std::string(100, '\0'), "bevel-demo: garbage.script:1: unknown command"},
      {"a good script with garbage at its end",
       "click 100 4\nwait\n" + std::string(1000, '\n') + "\x01\x02\xff",
       "bevel-demo: garbage.script:1003: unknown command '\\x01\\x02\\xFF'"},
      {"a line of ten thousand characters", std::string(10000, 'k'),
       "bevel-demo: garbage.script:1: unknown command 'kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...'"},
      {"an argument of ten thousand digits", "wait " + std::string(10000, '9'),
       "bevel-demo: garbage.script:1: the number of frames must be"},
      {"a terminal escape sequence", "\x1b[2J\x1b[H",
       "bevel-demo: garbage.script:1: unknown command '\\x1B[2J\\x1B[H'"},
      {"invalid UTF-8 as a key", "key \xc3\x28", "bevel-demo: garbage.script:1: unknown key"},
      {"a font file", std::string("BMF1\0\0\0\0\x08\0\0\0", 12),
       "bevel-demo: garbage.script:1: unknown command 'BMF1\\x00"},
      {"too many frames", "wait 1000000\n", "bevel-demo: garbage.script:1: the script runs past"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RunOn(c.bytes), demo::kExitUsage);
    EXPECT_TRUE(OneClearLine(messages, c.says));
    EXPECT_FALSE(ScreenIsOpen());
    EXPECT_EQ(OtherFiles(), 0);
  }
}

TEST_F(BadScriptInput, ScriptPathsThatNameNoScriptAreRefused) {
  fs::create_directory("a-directory");
  const std::string long_path(10000, 'p');
  struct Case {
    std::string path;
    const char* says;
  } cases[] = {
      {"a-directory", "bevel-demo: a-directory: cannot read it"},
      {long_path, "bevel-demo: ppp"},
      {"no/such/dir/x.script", "bevel-demo: no/such/dir/x.script: cannot open it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.substr(0, 40));
    EXPECT_EQ(RunPath(c.path), demo::kExitUsage);
    EXPECT_TRUE(OneClearLine(messages, c.says));
    EXPECT_FALSE(ScreenIsOpen());
  }
}

// Text that parses runs, however odd what it types: invalid UTF-8, control characters.
TEST_F(BadScriptInput, OddTypedTextRunsToTheEnd) {
  const std::string script =
      "click 100 4\nwait\ntype \xff\xfe\x01\x7f\xc3\nwait\ntype \xf0\x9f\x98\x80 \xe2\x82\nwait\n"
      "key backspace\nwait\nkey 255\nwait\n";
  const std::string start = CurrentDirectory();
  EXPECT_EQ(RunOn(script), demo::kExitOk) << messages;
  EXPECT_EQ(messages, "");
  EXPECT_EQ(CurrentDirectory(), start);
}

}  // namespace
}  // namespace bevel::test
