// File-system services and path splitting.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/files.hpp"
#include "platform/png.hpp"

namespace fs = std::filesystem;

namespace bevel {
namespace {

// Backslashes count as separators and come out as slashes. A root keeps its slash, so
// "C:\file.txt" gives "C:/", while other directories lose theirs. After a trailing slash the name
// is empty, and "." and ".." are returned as both parts.
TEST(Paths, SplitIntoDirectoryAndName) {
  struct Case {
    const char* path;
    const char* dir;
    const char* name;
  } cases[] = {
      {"/home/user/file.txt", "/home/user", "file.txt"},
      {"/file.txt", "/", "file.txt"},
      {"/", "/", ""},
      {"file.txt", "", "file.txt"},
      {"", "", ""},
      {".", ".", "."},
      {"..", "..", ".."},
      {"dir/", "dir", ""},
      {"a/b/", "a/b", ""},
      {"C:/", "C:/", ""},
      {"C:/file.txt", "C:/", "file.txt"},
      {"C:/dir/file.txt", "C:/dir", "file.txt"},
      {"dir\\sub\\file.txt", "dir/sub", "file.txt"},
      {"C:\\file.txt", "C:/", "file.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DirectoryPart(c.path), c.dir) << c.path;
    EXPECT_EQ(FileNamePart(c.path), c.name) << c.path;
  }
}

// Gives each test its own small tree: a file of five bytes and an empty folder. The working
// directory belongs to the whole process, so it is remembered in SetUp and put back in TearDown.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_ = fs::current_path();
    // The process id keeps test runs going on at the same time out of each other's folder.
    root_ = fs::temp_directory_path() / ("bevel_files_" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "sub");
    // The temporary stream is closed at the end of this statement, so the five bytes are written
    // before a test asks for the size.
    std::ofstream(root_ / "five.txt") << "12345";
  }
  void TearDown() override {
    // Leave the tree before removing it, as a test may have made it the working directory.
    fs::current_path(start_);
    fs::remove_all(root_);
  }
  fs::path start_, root_;
};

// Kinds are 0 for nothing there, 1 for a file and 2 for a directory. A missing file's size is -1,
// since 0 is the size of an empty file.
TEST_F(FilesTest, KindsAndSizes) {
  EXPECT_EQ(FileKind((root_ / "five.txt").string()), 1);
  EXPECT_EQ(FileKind((root_ / "sub").string()), 2);
  EXPECT_EQ(FileKind((root_ / "missing").string()), 0);
  EXPECT_EQ(FileSizeOf((root_ / "five.txt").string()), 5);
  EXPECT_EQ(FileSizeOf((root_ / "missing").string()), -1);
}

TEST_F(FilesTest, ListsWithAndWithoutDots) {
  // Directory entries come in no fixed order, hence the sorting.
  auto names = LoadDirectory(root_.string(), 0);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "five.txt", "sub"}));
  names = LoadDirectory(root_.string(), 1);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"five.txt", "sub"}));
  // With the dots asked for, a readable directory lists at least "." and "..", so an empty list
  // means failure.
  EXPECT_TRUE(LoadDirectory((root_ / "missing").string(), 0).empty());
  EXPECT_TRUE(LoadDirectory((root_ / "five.txt").string(), 0).empty());
}

TEST_F(FilesTest, ChangesAndReportsTheWorkingDirectory) {
  ASSERT_EQ(ChangeDirectory(root_.string()), 1);
  // The temporary folder's path may go through symbolic links, which the system's answer has
  // resolved; canonical() resolves them here too.
  EXPECT_EQ(CurrentDirectory(), fs::canonical(root_).string());
  EXPECT_EQ(ChangeDirectory("sub"), 1);
  EXPECT_EQ(FileNamePart(CurrentDirectory()), "sub");
  // A failed change returns 0 and leaves the working directory as it was.
  EXPECT_EQ(ChangeDirectory("no-such-dir"), 0);
  EXPECT_EQ(FileNamePart(CurrentDirectory()), "sub");
  ASSERT_EQ(ChangeDirectory("/"), 1);
  EXPECT_EQ(CurrentDirectory(), "/");
}

// The comparison is of text, not of directories: "sub/" names the same place as "sub" but does not
// match.
TEST_F(FilesTest, TellsWhetherADirectoryIsTheWorkingOne) {
  const std::string root = fs::canonical(root_).string(), sub = root + "/sub";
  struct Case {
    std::string cwd, dir;
    bool is;
  } cases[] = {
      {sub, sub, true}, {sub, sub + "/", false}, {sub, root, false},
      {sub, "", false}, {"/", "/", true},        {"/", "", false},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(ChangeDirectory(c.cwd), 1);
    EXPECT_EQ(IsCurrentDirectory(c.dir), c.is) << c.cwd << " vs " << c.dir;
    EXPECT_EQ(IsCurrentDirectory(c.dir), CurrentDirectory() == c.dir);
  }
}

}  // namespace
// A picture that cannot be written says why, the system's reason included.
TEST(PngWriting, FailuresNameTheSystemsReason) {
  const uint32_t pixels[4] = {};
  struct Case {
    std::string path;
    std::string error;
  };
  // The first path fails on opening. The second is Linux's /dev/full, which opens normally and
  // refuses the data, so that error only shows once bytes are really written.
  const Case cases[] = {
      {"/no/such/folder/a.png",
       "/no/such/folder/a.png: cannot open for writing (No such file or directory)"},
      {"/dev/full", "/dev/full: write failed (No space left on device)"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WritePng(c.path, pixels, 2, 2, 2, &error)) << c.path;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace bevel
