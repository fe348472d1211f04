// The file requester on directories that vanish while it shows them: a row whose directory is
// gone, and the shown directory itself removed. The requester never returns a path in a
// directory other than the one the user browsed, and always puts the caller's working
// directory back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "gui/file_requester.hpp"
#include "platform/files.hpp"
#include "tests/dialogs/dialog_test_support.hpp"
#include "tests/support/headless_fixture.hpp"

namespace fs = std::filesystem;

namespace bevel::test {
namespace {

// Where to click on the requester of an 800 × 600 screen with the demonstration font.
int RowY(int row) { return 16 + 8 * row + 4; }
constexpr int kListX = 100;
constexpr int kOkX = 660, kCancelX = 740, kButtonY = 580;
constexpr int kEntryX = 100, kEntryY = 556;

// root/: .  ..  gone/  sub/  a.txt        sub/: .  ..  inner.txt
class BadDirectoryInput : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    caller = CurrentDirectory();
    std::string pattern = (fs::temp_directory_path() / "bevel-vanish-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = fs::canonical(pattern).string();
    fs::create_directories(root + "/gone");
    fs::create_directories(root + "/sub");
    std::ofstream(root + "/a.txt") << "a";
    std::ofstream(root + "/sub/inner.txt") << "inner";
  }
  void TearDown() override {
    SetFrameHook(nullptr);
    ChangeDirectory(caller);
    std::error_code ec;
    fs::remove_all(root, ec);
    HeadlessTest::TearDown();
  }
  // Removes `dir` (below the root) once `frame` has been presented.
  void RemoveAfterFrame(int frame, const std::string& dir) {
    SetFrameHook([this, frame, dir](int presented, const Canvas&) {
      if (presented == frame) fs::remove_all(root + dir);
    });
  }

  std::string caller;
  std::string root;
};

TEST_F(BadDirectoryInput, ARowWhoseDirectoryVanishedListsTheDirectoryAgain) {
  RemoveAfterFrame(1, "/gone");
  InputScript script;
  script.Next()
      .Click(kListX, RowY(2))  // gone/: cannot be entered any more; the name is emptied
      .Next()
      .Click(kOkX, kButtonY)  // so OK takes no click
      .Next()
      .Click(kListX, RowY(2))  // the list again, without gone/: sub/ is row 2 now
      .Next()
      .Click(kListX, RowY(2))  // inner.txt
      .Next()
      .Click(kOkX, kButtonY);
  SetInputScript(script);

  EXPECT_EQ(FileRequester("Open", root + "/a.txt", 0, nullptr), root + "/sub/inner.txt");
  EXPECT_EQ(PresentedFrames(), 5);
  EXPECT_EQ(CurrentDirectory(), caller);
}

TEST_F(BadDirectoryInput, OkInAVanishedDirectoryReturnsNoOtherPath) {
  struct Case {
    const char* what;
    int save;
    std::function<void(InputScript&)> name;  // puts a name in the entry
  } cases[] = {
      {"load, a file chosen", 0, [](InputScript& s) { s.Click(kListX, RowY(2)); }},
      {"save, a name typed", 1,
       [](InputScript& s) { s.Click(kEntryX, kEntryY).Next().Type("new.txt").Next(8); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(root + "/sub");
    std::ofstream(root + "/sub/inner.txt") << "inner";
    InputScript script;
    c.name(script);
    const int vanish_after = script.CurrentFrame() + 1;
    script.Next().Next().Click(kOkX, kButtonY).Next().Click(kCancelX, kButtonY);
    RemoveAfterFrame(vanish_after, "/sub");
    SetInputScript(script);

    EXPECT_EQ(FileRequester("Pick", root + "/sub/", c.save, nullptr), "");
    EXPECT_EQ(CurrentDirectory(), caller);
  }
}

TEST_F(BadDirectoryInput, FromAVanishedDirectoryDotDotLeadsBackUp) {
  RemoveAfterFrame(1, "/sub");
  InputScript script;
  script.Next()
      .Click(kListX, RowY(1))  // ..
      .Next()
      .Click(kListX, RowY(3))  // a.txt in the root: .  ..  gone/  a.txt
      .Next()
      .Click(kOkX, kButtonY);
  SetInputScript(script);

  EXPECT_EQ(FileRequester("Open", root + "/sub/inner.txt", 0, nullptr), root + "/a.txt");
  EXPECT_EQ(CurrentDirectory(), caller);
}

// A path and a title of ten thousand characters: the path names no file, so the dialog starts
// with no name in the path's directory or, when that cannot be entered, in the caller's; the
// title runs off the screen.
TEST_F(BadDirectoryInput, APathOfTenThousandCharactersIsLikeAMissingFile) {
  ASSERT_EQ(ChangeDirectory(root), 1);
  const std::string long_name(10000, 'n');
  const std::string paths[] = {long_name, root + "/" + long_name, root + "/" + long_name + "/x"};
  for (const std::string& path : paths) {
    InputScript script;
    script.Click(kListX, RowY(4)).Next().Click(kOkX, kButtonY);  // a.txt, then OK
    SetInputScript(script);

    EXPECT_EQ(FileRequester(long_name, path, 1, nullptr), root + "/a.txt");
    EXPECT_EQ(CurrentDirectory(), root);
  }
}

}  // namespace
}  // namespace bevel::test
