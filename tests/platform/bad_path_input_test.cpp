// Paths and names that are not what a program expects: very long, holding NUL, control bytes
// or invalid UTF-8, naming a directory where a file is wanted, or directories that cannot be
// read or that vanish. Each gets its clear answer (0, -1, an empty list, no stream) and nothing
// else: the working directory stays where it was.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.hpp"
#include "platform/stream.hpp"

namespace fs = std::filesystem;

namespace bevel {
namespace {

// A fresh directory under the system's temporary one, removed afterwards; the working
// directory is put back.
class BadPathInput : public ::testing::Test {
 protected:
  void SetUp() override {
    start = CurrentDirectory();
    std::string pattern = (fs::temp_directory_path() / "bevel-bad-path-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = fs::canonical(pattern).string();
  }
  void TearDown() override {
    ChangeDirectory(start);
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(root, ec))
      fs::permissions(entry.path(), fs::perms::owner_all, ec);
    fs::remove_all(root, ec);
  }
  std::string MakeFile(const std::string& name, size_t size) {
    std::ofstream(root + "/" + name, std::ios::binary) << std::string(size, 'x');
    return root + "/" + name;
  }

  std::string start;
  std::string root;
};

// Every service asked about a path that names nothing.
void ExpectNothingAt(const std::string& path, const std::string& what) {
  const std::string before = CurrentDirectory();
  EXPECT_EQ(FileKind(path), 0) << what;
  EXPECT_EQ(FileSizeOf(path), -1) << what;
  EXPECT_TRUE(LoadDirectory(path, 0).empty()) << what;
  EXPECT_EQ(ChangeDirectory(path), 0) << what;
  EXPECT_EQ(CurrentDirectory(), before) << what;
  EXPECT_FALSE(OpenReadStream(path)) << what;
}

TEST_F(BadPathInput, APathOfTenThousandCharactersNamesNothing) {
  const std::string name(10000, 'n');
  const std::string deep = [] {
    std::string p;
    while (p.size() < 10000) p += "/abcdefghi";
    return p;
  }();
  ExpectNothingAt(name, "one long name");
  ExpectNothingAt(root + "/" + name, "one long name in a directory");
  ExpectNothingAt(deep, "many short names");
  EXPECT_EQ(FileNamePart(root + "/" + name), name);
  EXPECT_EQ(DirectoryPart(root + "/" + name), root);
  EXPECT_EQ(DirectoryPart(deep), deep.substr(0, deep.size() - 10));
}

TEST_F(BadPathInput, APathWithANulInsideNamesNothing) {
  // Cut at the NUL, these would name an existing file and directory.
  const std::string file = MakeFile("five.txt", 5);
  ExpectNothingAt(file + std::string(1, '\0') + "junk", "file, NUL, more");
  ExpectNothingAt(root + std::string(1, '\0'), "directory, NUL");
  ExpectNothingAt(std::string(1, '\0') + root, "NUL first");
}

TEST_F(BadPathInput, NamesWithControlBytesAndInvalidUtf8AreKeptByteForByte) {
  const std::vector<std::string> names = {
      "bad\xff"
      "name",
      "\xc3",
      "\xed\xa0\x80surrogate",
      "\xf8\x88\x80\x80\x80",
      "ctl\x01\x02\x1f",
      "tab\tand\nnewline",
      "esc\x1b[31m",
      "del\x7f",
      " leading space",
      "trailing dot.",
  };
  for (size_t i = 0; i < names.size(); ++i) MakeFile(names[i], i + 1);

  std::vector<std::string> listed = LoadDirectory(root, 1);
  std::vector<std::string> expected = names;
  std::sort(listed.begin(), listed.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
  ASSERT_EQ(ChangeDirectory(root), 1);
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(FileKind(names[i]), 1) << i;
    EXPECT_EQ(FileSizeOf(names[i]), int64_t(i + 1)) << i;
    EXPECT_EQ(FileNamePart(root + "/" + names[i]), names[i]) << i;
  }
}

TEST_F(BadPathInput, ADirectoryIsNotAStream) {
  fs::create_directory(root + "/dir");
  EXPECT_FALSE(OpenReadStream(root + "/dir"));
  EXPECT_FALSE(OpenReadStream(root));
  EXPECT_FALSE(OpenReadStream("/"));
}

TEST_F(BadPathInput, AFileIsNotADirectory) {
  const std::string file = MakeFile("file.txt", 3);
  EXPECT_TRUE(LoadDirectory(file, 0).empty());
  EXPECT_EQ(ChangeDirectory(file), 0);
  EXPECT_EQ(CurrentDirectory(), start);
  EXPECT_EQ(FileKind(file + "/"), 0);
}

// Runs `check` in a child process that has given up the superuser's rights, so that permission
// bits apply; returns what it reported ("" when all was well).
std::string AsOrdinaryUser(const std::function<std::string()>& check) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    close(pipe_fds[0]);
    std::string report;
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) report = "cannot drop rights";
    if (report.empty()) report = check();
    if (write(pipe_fds[1], report.data(), report.size()) < 0) _exit(2);
    _exit(0);
  }
  close(pipe_fds[1]);
  std::string report;
  char buffer[256];
  for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
  close(pipe_fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (the check did not finish)";
  return report;
}

TEST_F(BadPathInput, UnreadableDirectoriesListNothingAndLockedOnesCannotBeEntered) {
  fs::create_directories(root + "/locked/inside");
  fs::create_directories(root + "/noread/inside");
  MakeFile("locked/x.txt", 4);
  fs::permissions(root, fs::perms::all);  // the ordinary user must reach them
  fs::permissions(root + "/locked", fs::perms::none);
  fs::permissions(root + "/noread", fs::perms::owner_exec | fs::perms::others_exec);

  const std::string root_dir = root;
  const std::string report = AsOrdinaryUser([root_dir]() -> std::string {
    std::string r;
    if (ChangeDirectory(root_dir) != 1) return "cannot enter the test directory";
    if (!LoadDirectory("locked", 0).empty()) r += "locked/ listed; ";
    if (ChangeDirectory("locked") != 0) r += "locked/ entered; ";
    if (FileKind("locked/x.txt") != 0) r += "locked/x.txt has a kind; ";
    if (FileSizeOf("locked/x.txt") != -1) r += "locked/x.txt has a size; ";
    if (OpenReadStream("locked/x.txt")) r += "locked/x.txt opened; ";
    if (!LoadDirectory("noread", 0).empty()) r += "noread/ listed; ";
    if (FileKind("noread/inside") != 2) r += "noread/inside not seen as a directory; ";
    if (CurrentDirectory() != root_dir) r += "working directory moved; ";
    if (ChangeDirectory("noread") != 1) r += "noread/ not entered; ";
    if (!LoadDirectory(".", 0).empty()) r += "noread/ listed from inside; ";
    return r;
  });
  EXPECT_EQ(report, "");
}

TEST_F(BadPathInput, AVanishedWorkingDirectoryIsNoDirectory) {
  fs::create_directory(root + "/gone");
  ASSERT_EQ(ChangeDirectory(root + "/gone"), 1);
  fs::remove(root + "/gone");

  // There is no path to report, and nothing left to list.
  EXPECT_EQ(CurrentDirectory(), "");
  EXPECT_TRUE(LoadDirectory(".", 1).empty());
  EXPECT_EQ(ChangeDirectory(root), 1);
  EXPECT_EQ(CurrentDirectory(), root);
}

}  // namespace
}  // namespace bevel
