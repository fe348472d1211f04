// The mouse wheel over the file requester's list: three rows a step, the bar following.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "gui/file_requester.hpp"
#include "platform/files.hpp"
#include "tests/support/headless_fixture.hpp"

namespace fs = std::filesystem;

namespace bevel::test {
namespace {

int RowY(int row) { return 16 + 8 * row + 4; }
constexpr int kListX = 100;
constexpr int kOkX = 660, kButtonY = 580;

class RequesterWheelTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    caller_dir = CurrentDirectory();
    std::string pattern = (fs::temp_directory_path() / "bevel-wheel-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = fs::canonical(pattern).string();
  }
  void TearDown() override {
    ChangeDirectory(caller_dir);
    std::error_code ec;
    fs::remove_all(root, ec);
    HeadlessTest::TearDown();
  }
  // f0000, f0001, ...: listed after "." and "..", so file k is row k + 2.
  void MakeFiles(int count) {
    for (int i = 0; i < count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "f%04d", i);
      std::ofstream(root + "/" + name) << "x";
    }
  }
  std::string caller_dir, root;
};

TEST_F(RequesterWheelTest, TheWheelScrollsTheListAndTheBarFollows) {
  struct Case {
    int files;
    std::vector<int> steps;
    const char* chosen;  // the file on the third visible row afterwards
  };
  // With 3000 files the bar has fewer pixels than rows: the list keeps the wheel's exact row.
  const Case cases[] = {{100, {2}, "/f0006"},
                        {100, {2, -1}, "/f0003"},
                        {100, {-4}, "/f0000"},  // no further up than the first row
                        {3000, {1}, "/f0003"},
                        {3000, {5, -1}, "/f0012"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files);
    fs::remove_all(root);
    fs::create_directory(root);
    MakeFiles(c.files);
    InputScript script;
    script.Move(kListX, RowY(3)).Next();
    for (int steps : c.steps) script.Wheel(steps).Next();
    script.Next().Click(kListX, RowY(2)).Next().Click(kOkX, kButtonY);
    SetInputScript(script);
    std::string chosen = FileRequester("Open", root + "/", 0, nullptr);
    EXPECT_EQ(chosen, root + c.chosen);
  }
}

}  // namespace
}  // namespace bevel::test
