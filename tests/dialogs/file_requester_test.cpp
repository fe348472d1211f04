#include "gui/file_requester.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "gui/button.hpp"
#include "platform/files.hpp"
#include "tests/dialogs/dialog_test_support.hpp"
#include "tests/support/extra_glyphs.hpp"
#include "tests/support/headless_fixture.hpp"

namespace fs = std::filesystem;

namespace bevel::test {
namespace {

const std::string kOddName =
    "bad\xff"
    "\x01"
    "name";  // invalid UTF-8 and a control byte

// Where to click on the requester of an 800 × 600 screen with the demonstration font.
int RowY(int row) { return 16 + 8 * row + 4; }  // a visible list row
constexpr int kListX = 100;
constexpr int kOkX = 660, kCancelX = 740, kButtonY = 580;
constexpr int kEntryX = 100, kEntryY = 556;

// A tree made for each test in the system's temporary directory; the working directory is
// put back afterwards. The root lists, in order:
//   .  ..  beta/  link_dir/ (-> sub)  sub/  Zeta.txt (1234)  alpha.txt (10)  bad?name (3)
//   broken (-> nothing)
class FileRequesterTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    caller_dir = CurrentDirectory();
    std::string pattern = (fs::temp_directory_path() / "bevel-requester-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = fs::canonical(pattern).string();
    fs::create_directory(root + "/beta");
    fs::create_directory(root + "/sub");
    MakeFile("beta/deep.txt", 7);
    MakeFile("sub/inner.txt", 5);
    MakeFile("Zeta.txt", 1234);
    MakeFile("alpha.txt", 10);
    MakeFile(kOddName, 3);
    fs::create_directory_symlink(root + "/sub", root + "/link_dir");
    fs::create_symlink(root + "/missing", root + "/broken");
  }

  void TearDown() override {
    ChangeDirectory(caller_dir);
    std::error_code ec;
    for (const char* dir : {"/perm/locked", "/perm/noread"})
      fs::permissions(root + dir, fs::perms::owner_all, ec);
    fs::remove_all(root, ec);
    HeadlessTest::TearDown();
  }

  void MakeFile(const std::string& name, size_t size) {
    std::ofstream(root + "/" + name, std::ios::binary) << std::string(size, 'x');
  }

  // perm/: locked/ (no permissions: cannot be entered), noread/ (can be entered, not read),
  // x.txt. Permissions do not stop the superuser: see WithPermissionsEnforced.
  void MakePermissionTree() {
    fs::create_directories(root + "/perm/locked");
    fs::create_directories(root + "/perm/noread");
    MakeFile("perm/x.txt", 1);
    fs::permissions(root + "/perm/locked", fs::perms::none);
    fs::permissions(root + "/perm/noread", fs::perms::owner_exec);
  }

  std::string caller_dir;
  std::string root;
};

struct Row {
  std::string name;
  std::string size;  // the second column
};

const std::vector<Row> kRootRows = {
    {".", "DIR"},
    {"..", "DIR"},
    {"beta", "DIR"},
    {"link_dir", "DIR"},
    {"sub", "DIR"},
    {"Zeta.txt", "1234 bytes"},
    {"alpha.txt", "10 bytes"},
    {kOddName, "3 bytes"},
    {"broken", "-1 bytes"},
};

// ---- TDirEntry ----

TEST_F(FileRequesterTest, EntryTakesItsPartsFromThePath) {
  auto entry = TDirEntry::Create(root + "/Zeta.txt");
  EXPECT_EQ(entry->path, root + "/Zeta.txt");
  EXPECT_EQ(entry->dir, root);
  EXPECT_EQ(entry->filename, "Zeta.txt");
  EXPECT_EQ(entry->size, 1234);
  EXPECT_EQ(entry->is_dir, 0);
  EXPECT_EQ(entry->Columns(), 2);
  EXPECT_EQ(entry->ColumnData(0), "Zeta.txt");
  EXPECT_EQ(entry->ColumnData(1), "1234 bytes");
  EXPECT_EQ(entry->ToString(), "Zeta.txt");
}

struct KindCase {
  std::string name;
  int is_dir;
  int64_t size;
  std::string column;
};

TEST_F(FileRequesterTest, EntryFollowsLinksAndAgreesWithTheFileServices) {
  const KindCase cases[] = {
      {"sub", 1, -1, "DIR"},
      {"link_dir", 1, -1, "DIR"},     // a link to a directory is a directory
      {"broken", 0, -1, "-1 bytes"},  // a broken link is a file whose size cannot be read
      {"missing", 0, -1, "-1 bytes"},
      {"alpha.txt", 0, 10, "10 bytes"},
      {kOddName, 0, 3, "3 bytes"},
      {".", 1, -1, "DIR"},
      {"loop", 0, -1, "-1 bytes"},  // a link to itself
  };
  fs::create_symlink(root + "/loop", root + "/loop");
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = root + "/" + c.name;
    auto entry = TDirEntry::Create(path);
    EXPECT_EQ(entry->filename, c.name);
    EXPECT_EQ(entry->is_dir, c.is_dir);
    EXPECT_EQ(entry->size, c.size);
    EXPECT_EQ(entry->ColumnData(1), c.column);
    EXPECT_EQ(entry->is_dir, FileKind(path) == 2 ? 1 : 0);
    EXPECT_EQ(entry->size, FileSizeOf(path));
  }
}

TEST_F(FileRequesterTest, EntryShowsASizeBeyond32BitsAsItIs) {
  const std::string path = root + "/huge.bin";
  std::error_code ec;
  MakeFile("huge.bin", 0);
  fs::resize_file(path, 5'000'000'000ull, ec);  // sparse: takes no space
  if (ec) GTEST_SKIP() << "cannot make a 5 GB sparse file here: " << ec.message();

  auto entry = TDirEntry::Create(path);

  EXPECT_EQ(entry->size, 5'000'000'000);
  EXPECT_EQ(entry->ColumnData(1), "5000000000 bytes");
}

TEST_F(FileRequesterTest, EntryColumnsStartAtTheLeftAndTwentyWidestGlyphsFromTheRight) {
  auto entry = TDirEntry::Create(root + "/sub");
  EXPECT_EQ(entry->ColumnOffset(0), 0);
  EXPECT_EQ(entry->ColumnOffset(1), 640);  // 800 - 20 × 8
}

TEST_F(FileRequesterTest, EntriesCompareDirectoriesFirstThenByCodePoint) {
  auto dir_b = TDirEntry::Create(root + "/beta");
  auto dir_s = TDirEntry::Create(root + "/sub");
  auto zeta = TDirEntry::Create(root + "/Zeta.txt");
  auto alpha = TDirEntry::Create(root + "/alpha.txt");
  auto odd = TDirEntry::Create(root + "/" + kOddName);
  TString text("beta");
  struct Case {
    const TDirEntry& a;
    const TObject& b;
    int sign;
  };
  const Case cases[] = {
      {*dir_s, *zeta, -1}, {*zeta, *dir_s, 1},  {*dir_b, *dir_s, -1},
      {*dir_s, *dir_b, 1}, {*zeta, *alpha, -1}, {*alpha, *odd, -1},
      {*odd, *alpha, 1},   {*alpha, *alpha, 0}, {*dir_b, text, 0},  // not an entry
  };
  for (const Case& c : cases) {
    const int result = c.a.Compare(c.b);
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a.filename << " vs " << c.b.ToString();
  }
}

// A backslash is an ordinary character of a listed name on this system, not a separator: the
// entry keeps its whole name and choosing it returns the path of that very file.
TEST_F(FileRequesterTest, ABackslashIsPartOfAListedName) {
  fs::create_directory(root + "/bs");
  MakeFile("bs/a\\b.txt", 4);

  auto entry = TDirEntry::Create(root + "/bs", "a\\b.txt", root + "/bs/a\\b.txt");
  EXPECT_EQ(entry->filename, "a\\b.txt");
  EXPECT_EQ(entry->dir, root + "/bs");
  EXPECT_EQ(entry->size, 4);

  InputScript script;
  script.Click(kListX, RowY(2)).Next().Click(kOkX, kButtonY);
  SetInputScript(script);
  EXPECT_EQ(FileRequester("Open", root + "/bs/", 0, nullptr), root + "/bs/a\\b.txt");
}

// ---- ListDirectory ----

// A list and bar shaped as the requester's, for listing directly.
struct ListAndBar {
  ListAndBar()
      : handler(TGUIHandler::Create()),
        list(TTextList::Create(*handler, 20, 16, 760, 65, nullptr)),
        bar(TScrollbar::Create(*handler, 785, 16, 10, 520, nullptr)) {}
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const TObjectPtr& o : *list->options) names.push_back(o->ToString());
    return names;
  }
  TGUIHandlerPtr handler;
  std::shared_ptr<TTextList> list;
  std::shared_ptr<TScrollbar> bar;
};

TEST_F(FileRequesterTest, ListingPutsDotsAndDirectoriesFirstThenFilesByCodePoint) {
  ASSERT_EQ(ChangeDirectory(root), 1);
  ListAndBar ui;
  ui.list->selected = 3;
  ui.list->top = 2;

  ListDirectory(*ui.list, *ui.bar, 65);

  ASSERT_EQ(ui.list->num, static_cast<int>(kRootRows.size()));
  for (size_t i = 0; i < kRootRows.size(); ++i) {
    auto entry = std::dynamic_pointer_cast<TDirEntry>((*ui.list->options)[i]);
    ASSERT_TRUE(entry) << "row " << i;
    EXPECT_EQ(entry->filename, kRootRows[i].name) << "row " << i;
    EXPECT_EQ(entry->ColumnData(1), kRootRows[i].size) << "row " << i;
    EXPECT_EQ(entry->path, root + "/" + kRootRows[i].name);
  }
  EXPECT_EQ(ui.list->selected, -1);
  EXPECT_EQ(ui.list->top, 0);
  // Fewer entries than half the rows: the range is 0 to 1 and the thumb fills the bar.
  EXPECT_EQ(ui.bar->maxval, 1);
  EXPECT_EQ(ui.bar->blocksize, 520);
}

TEST_F(FileRequesterTest, ListingRangesTheBarByHalfTheRows) {
  fs::create_directory(root + "/many");
  for (int i = 0; i < 98; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "many/f%03d", i);
    MakeFile(name, 0);
  }
  ASSERT_EQ(ChangeDirectory(root + "/many"), 1);
  ListAndBar ui;
  ui.bar->SetValue(50);

  ListDirectory(*ui.list, *ui.bar, 65);

  EXPECT_EQ(ui.list->num, 100);
  EXPECT_EQ(ui.bar->minval, 0);
  EXPECT_EQ(ui.bar->maxval, 68);  // 100 - 65 / 2
  EXPECT_EQ(ui.bar->page, 1);
  EXPECT_EQ(ui.bar->blocksize, 7);
  EXPECT_EQ(ui.bar->GetValue(), 0);
}

TEST_F(FileRequesterTest, TenThousandEntriesAreAllListedInOrder) {
  fs::create_directory(root + "/big");
  for (int i = 9999; i >= 0; --i) {
    char name[16];
    std::snprintf(name, sizeof name, "big/f%05d", i);
    MakeFile(name, i % 7);
  }
  fs::create_directory(root + "/big/zdir");
  ASSERT_EQ(ChangeDirectory(root + "/big"), 1);
  ListAndBar ui;

  ListDirectory(*ui.list, *ui.bar, 65);

  const std::vector<std::string> names = ui.Names();
  ASSERT_EQ(names.size(), 10003u);
  EXPECT_EQ(names[0], ".");
  EXPECT_EQ(names[1], "..");
  EXPECT_EQ(names[2], "zdir");
  EXPECT_EQ(names[3], "f00000");
  EXPECT_EQ(names[10002], "f09999");
  EXPECT_TRUE(std::is_sorted(names.begin() + 3, names.end()));
  auto last = std::dynamic_pointer_cast<TDirEntry>((*ui.list->options)[10002]);
  EXPECT_EQ(last->ColumnData(1), "3 bytes");  // 9999 % 7
  EXPECT_EQ(ui.bar->maxval, 10003 - 32);
}

// Runs `check` where the file permissions hold: for the superuser in a child process that has
// given up its power to read and search any directory. True when the check passed.
bool WithPermissionsEnforced(const std::function<bool()>& check) {
  if (geteuid() != 0) return check();
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0) _exit(2);
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) data[0].effective &= ~(1u << cap);
    if (syscall(SYS_capset, &header, data) != 0) _exit(2);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Nothing can be read there, but the way back up is offered.
TEST_F(FileRequesterTest, ADirectoryThatCannotBeReadListsOnlyTheParent) {
  MakePermissionTree();
  EXPECT_TRUE(WithPermissionsEnforced([&] {
    if (ChangeDirectory(root + "/perm/noread") != 1) return false;
    ListAndBar ui;
    ListDirectory(*ui.list, *ui.bar, 65);
    const auto names = ui.Names();
    const auto up = std::dynamic_pointer_cast<TDirEntry>((*ui.list->options)[0]);
    return names == std::vector<std::string>{".."} && up->is_dir == 1 &&
           up->path == root + "/perm/noread/.." && ui.bar->maxval == 1 && ui.bar->blocksize == 520;
  }));
  EXPECT_TRUE(WithPermissionsEnforced([&] {
    InputScript script;
    script.Click(kListX, RowY(0)).Next().Click(kListX, RowY(4)).Next().Click(kOkX, kButtonY);
    SetInputScript(script);
    return FileRequester("Open", root + "/perm/noread/", 0, nullptr) == root + "/perm/x.txt";
  }));
}

// A root has nothing above it, so nothing is added there.
TEST_F(FileRequesterTest, TheRootListsWhatTheSystemGives) {
  ASSERT_EQ(ChangeDirectory("/"), 1);
  ListAndBar ui;
  ListDirectory(*ui.list, *ui.bar, 65);
  std::vector<std::string> listed = LoadDirectory("/", 0);
  std::vector<std::string> names = ui.Names();
  std::sort(listed.begin(), listed.end());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, listed);
}

// ---- FileRequester ----

TEST_F(FileRequesterTest, LaysOutItsWidgetsFromTheScreenAndFont) {
  InputScript script;
  script.Next().Click(kCancelX, kButtonY);
  SetInputScript(script);
  FrameRecorder frames;

  EXPECT_EQ(FileRequester("Open", root + "/Zeta.txt", 0, nullptr), "");

  ASSERT_EQ(PresentedFrames(), 1);
  const Canvas frame = frames.Last();
  // The panel covers the screen.
  EXPECT_EQ(RgbOf(frame, 0, 0), 0xFFFFFFu);
  EXPECT_EQ(RgbOf(frame, 799, 599), 0xFFFFFFu);
  EXPECT_EQ(RgbOf(frame, 1, 1), 0u);
  EXPECT_TRUE(TextAt(frame, "Open", 11, 5));
  // The list: 760 × 520 at (20, 16), 65 rows; row 9 is the first empty one.
  EXPECT_EQ(RgbOf(frame, 20, 88), Gray(64));
  EXPECT_EQ(RgbOf(frame, 779, 535), Gray(64));
  EXPECT_EQ(RgbOf(frame, 19, 88), 0u);
  EXPECT_EQ(RgbOf(frame, 780, 88), 0u);
  EXPECT_EQ(RgbOf(frame, 20, 536), 0u);
  EXPECT_EQ(RgbOf(frame, 20, 15), 0u);
  for (int row = 0; row < 9; ++row) {
    if (row == 7) continue;  // drawn with substitute glyphs, checked below
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_TRUE(TextAt(frame, kRootRows[row].name, 20, 16 + 8 * row));
    EXPECT_TRUE(TextAt(frame, kRootRows[row].size, 660, 16 + 8 * row));
  }
  // The bar: 10 × 520 at (785, 16), its thumb filling it.
  EXPECT_TRUE(RaisedBoxAt(frame, 785, 16, 10, 520, 0));
  // The name entry: 770 × 10 at (20, 552), for 95 characters.
  EXPECT_EQ(RgbOf(frame, 20, 552), Gray(64));
  EXPECT_EQ(RgbOf(frame, 789, 561), Gray(64));
  EXPECT_EQ(RgbOf(frame, 790, 552), 0u);
  EXPECT_EQ(RgbOf(frame, 20, 562), 0u);
  EXPECT_TRUE(TextAt(frame, "Zeta.txt", 21, 553));
  // Cancel at (708, 572) and OK at (626, 572), 72 × 20; their faces are inset by one pixel.
  EXPECT_TRUE(RaisedBoxAt(frame, 709, 573, 70, 18, 0));
  EXPECT_TRUE(RaisedBoxAt(frame, 627, 573, 70, 18, 0));
  // The directory shown, under the list.
  EXPECT_TRUE(TextAt(frame, root, 20, 539));
}

TEST_F(FileRequesterTest, NamesThatAreNotPrintableShowSubstituteGlyphs) {
  InputScript script;
  script.Click(kListX, RowY(7)).Next(2).Click(kCancelX, kButtonY);
  SetInputScript(script);
  FrameRecorder frames;

  FileRequester("Open", root + "/", 0, nullptr);

  ASSERT_EQ(PresentedFrames(), 2);  // the second shows the name copied into the entry

  const Canvas frame = frames.Last();
  EXPECT_TRUE(TextAt(frame, "bad??name", 20, 16 + 8 * 7));
  EXPECT_TRUE(TextAt(frame, "bad??name", 21, 553));  // copied into the entry
}

// Names beyond ASCII show their own characters when the font has glyphs for them.
TEST_F(FileRequesterTest, NamesShowTheirCharactersWhenTheFontHasThem) {
  LoadDemoFontWithSampleExtras();  // has ü, ß and Ω
  fs::create_directory(root + "/u");
  MakeFile(
      "u/Gr\xC3\xBC\xC3\x9F"
      "e.txt",
      1);
  MakeFile("u/\xCE\xA9mega \xE4\xB8\xAD.txt", 2);  // Ω, and a character the font lacks
  InputScript script;
  script.Click(kListX, RowY(3)).Next(2).Click(kCancelX, kButtonY);
  SetInputScript(script);
  FrameRecorder frames;

  FileRequester("Open", root + "/u/", 0, nullptr);

  const Canvas frame = frames.Last();
  EXPECT_TRUE(TextAt(frame,
                     "Gr\xC3\xBC\xC3\x9F"
                     "e.txt",
                     20, 16 + 8 * 2));
  EXPECT_TRUE(TextAt(frame, "\xCE\xA9mega ?.txt", 20, 16 + 8 * 3));
  EXPECT_TRUE(TextAt(frame, "\xCE\xA9mega ?.txt", 21, 553));  // copied into the entry
}

struct PickCase {
  const char* name;
  std::string start;                         // below the root
  std::function<void(InputScript&)> clicks;  // before the final click on OK
  std::string result;                        // below the root
};

TEST_F(FileRequesterTest, ReturnsTheBrowsedDirectoryAndTheNameChosen) {
  const PickCase cases[] = {
      {"file row", "/", [](InputScript& s) { s.Click(kListX, RowY(6)); }, "/alpha.txt"},
      {"capital first", "/", [](InputScript& s) { s.Click(kListX, RowY(5)); }, "/Zeta.txt"},
      {"odd name", "/", [](InputScript& s) { s.Click(kListX, RowY(7)); }, "/" + kOddName},
      {"broken link", "/", [](InputScript& s) { s.Click(kListX, RowY(8)); }, "/broken"},
      {"started on a file", "/Zeta.txt", [](InputScript&) {}, "/Zeta.txt"},
      {"into a directory", "/",
       [](InputScript& s) { s.Click(kListX, RowY(4)).Next().Click(kListX, RowY(2)); },
       "/sub/inner.txt"},
      {"through a link", "/",
       [](InputScript& s) { s.Click(kListX, RowY(3)).Next().Click(kListX, RowY(2)); },
       "/sub/inner.txt"},
      {"up with ..", "/sub/inner.txt",
       [](InputScript& s) { s.Click(kListX, RowY(1)).Next().Click(kListX, RowY(5)); }, "/Zeta.txt"},
      {"a later file replaces the name", "/Zeta.txt",
       [](InputScript& s) { s.Click(kListX, RowY(6)).Next().Click(kListX, RowY(8)); }, "/broken"},
      {"a missing file starts in its directory", "/nothing.txt",
       [](InputScript& s) { s.Click(kListX, RowY(2)).Next().Click(kListX, RowY(2)); },
       "/beta/deep.txt"},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.name);
    InputScript script;
    c.clicks(script);
    script.Next().Click(kOkX, kButtonY);
    SetInputScript(script);

    EXPECT_EQ(FileRequester("Open", root + c.start, 0, nullptr), root + c.result);
    EXPECT_EQ(CurrentDirectory(), caller_dir);
  }
}

TEST_F(FileRequesterTest, OpenedFromACallbackItReturnsThePathAndTheCallerGoesOn) {
  auto caller = TGUIHandler::Create();
  std::string chosen;
  auto button = TButton::Create(*caller, 0, 0, 100, 30, "Save", [&](TWidget&) {
    chosen = FileRequester("Save as", root + "/", 1, nullptr);
  });
  InputScript script;
  script.Click(50, 15).Next().Click(kListX, RowY(5)).Next().Click(kOkX, kButtonY);
  SetInputScript(script);

  CallerFrame(*caller);

  EXPECT_EQ(chosen, root + "/Zeta.txt");
  EXPECT_EQ(PresentedFrames(), 2);
  EXPECT_EQ(caller->Clicked(), button);
  EXPECT_EQ(CurrentDirectory(), caller_dir);
}

TEST_F(FileRequesterTest, DotListsTheSameDirectoryAgainAndEmptiesTheName) {
  InputScript script;
  script
      .Click(kListX, RowY(0))  // "." while "Zeta.txt" is in the entry
      .Next()
      .Click(kOkX, kButtonY)  // OK is disabled without a name
      .Next()
      .Click(kListX, RowY(6))
      .Next()
      .Click(kOkX, kButtonY);
  SetInputScript(script);

  EXPECT_EQ(FileRequester("Open", root + "/Zeta.txt", 0, nullptr), root + "/alpha.txt");
  EXPECT_EQ(PresentedFrames(), 3);
}

TEST_F(FileRequesterTest, OkTakesNoClickWithoutAName) {
  const std::string starts[] = {"/", "/nothing.txt", "/sub"};  // "/sub" starts in the root
  for (const std::string& start : starts) {
    SCOPED_TRACE(start);
    InputScript script;
    script.Click(kOkX, kButtonY).Next().Click(kOkX, kButtonY).Next().Click(kCancelX, kButtonY);
    SetInputScript(script);

    EXPECT_EQ(FileRequester("Open", root + start, 0, nullptr), "");
    EXPECT_EQ(PresentedFrames(), 2);
  }
}

TEST_F(FileRequesterTest, AFileRowAlreadyActedOnIsNotCopiedAgain) {
  InputScript script;
  script.Click(kListX, RowY(5))
      .Next()
      .Click(kEntryX, kEntryY)  // the save dialog's entry takes the focus
      .Next()
      .Key(KEY_BACKSPACE)
      .Next()
      .Click(kListX, RowY(5))  // the same row: the edited name stays
      .Next()
      .Click(kOkX, kButtonY);
  SetInputScript(script);

  EXPECT_EQ(FileRequester("Save", root + "/", 1, nullptr), root + "/Zeta.tx");
}

struct EscapeCase {
  const char* name;
  int save;
  std::function<void(InputScript&)> user;
  std::string result;  // below the root, or "" for cancelled
};

TEST_F(FileRequesterTest, EscapeCancelsOnlyWhileNoWidgetHasTheFocus) {
  const EscapeCase cases[] = {
      {"load", 0, [](InputScript& s) { s.Key(KEY_ESCAPE); }, ""},
      {"load, entry clicked",  // read-only: it takes no focus
       0, [](InputScript& s) { s.Click(kEntryX, kEntryY).Next().Key(KEY_ESCAPE); }, ""},
      {"save", 1, [](InputScript& s) { s.Key(KEY_ESCAPE); }, ""},
      {"save, entry focused",  // Escape empties the entry instead
       1,
       [](InputScript& s) {
         s.Click(kEntryX, kEntryY)
             .Next()
             .Key(KEY_ESCAPE)
             .Next()
             .Type("new.txt")
             .Next(8)
             .Click(kOkX, kButtonY);
       },
       "/new.txt"},
      {"OK and Escape together", 0, [](InputScript& s) { s.Click(kOkX, kButtonY).Key(KEY_ESCAPE); },
       "/Zeta.txt"},
      {"Cancel", 1, [](InputScript& s) { s.Click(kCancelX, kButtonY); }, ""},
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    InputScript script;
    script.Next();  // the first frame reads nothing
    c.user(script);
    SetInputScript(script);

    const std::string result = FileRequester("File", root + "/Zeta.txt", c.save, nullptr);

    EXPECT_EQ(result, c.result.empty() ? "" : root + c.result);
    EXPECT_EQ(CurrentDirectory(), caller_dir);
  }
}

TEST_F(FileRequesterTest, KeysPendingBeforeOrLeftAfterTheDialogAreDropped) {
  InputScript script;
  script
      .Key(KEY_ESCAPE)  // pending when the dialog opens
      .Next()
      .Key('A')
      .Type("xyz")
      .Next()
      .Click(kOkX, kButtonY);
  SetInputScript(script);

  EXPECT_EQ(FileRequester("Open", root + "/Zeta.txt", 0, nullptr), root + "/Zeta.txt");
  EXPECT_EQ(KeyHits('A'), 0);
  EXPECT_EQ(NextTypedChar(), 0);
}

TEST_F(FileRequesterTest, TheWorkingDirectoryIsRestoredWhenAFrameThrows) {
  InputScript script;
  script.Click(kListX, RowY(4)).Next().Move(0, 0);  // into sub/, then nothing more
  SetInputScript(script, 2);

  EXPECT_THROW(FileRequester("Open", root + "/", 0, nullptr), ScriptExhausted);
  EXPECT_EQ(CurrentDirectory(), caller_dir);
}

TEST_F(FileRequesterTest, WithoutAUsableDirectoryInThePathItStartsInTheCallers) {
  ASSERT_EQ(ChangeDirectory(root), 1);
  const std::string starts[] = {"", "Zeta.txt", root + "/no-such-dir/x.txt"};
  for (const std::string& start : starts) {
    SCOPED_TRACE("path \"" + start + "\"");
    InputScript script;
    script.Click(kListX, RowY(6)).Next().Click(kOkX, kButtonY);
    SetInputScript(script);

    EXPECT_EQ(FileRequester("Open", start, 0, nullptr), root + "/alpha.txt");
    EXPECT_EQ(CurrentDirectory(), root);
  }
}

TEST_F(FileRequesterTest, ADirectoryThatCannotBeEnteredIsListedAgain) {
  MakePermissionTree();
  // perm/ lists: .  ..  locked  noread  x.txt
  InputScript script;
  script
      .Click(kListX, RowY(4))  // x.txt
      .Next()
      .Click(kListX, RowY(2))  // locked: the list comes back, the name is emptied
      .Next()
      .Click(kOkX, kButtonY)  // so OK takes no click
      .Next()
      .Click(kListX, RowY(4))
      .Next()
      .Click(kOkX, kButtonY);
  EXPECT_TRUE(WithPermissionsEnforced([&] {
    SetInputScript(script);
    return FileRequester("Open", root + "/perm/", 0, nullptr) == root + "/perm/x.txt" &&
           PresentedFrames() == 4;
  }));
}

// Only ".." is listed; a click on the empty row below it does nothing.
TEST_F(FileRequesterTest, ADirectoryThatCannotBeReadShowsOnlyTheParent) {
  MakePermissionTree();
  InputScript script;
  script.Click(kListX, RowY(3)).Next().Click(kListX, RowY(1)).Next().Click(kCancelX, kButtonY);
  EXPECT_TRUE(WithPermissionsEnforced([&] {
    SetInputScript(script);
    FrameRecorder frames;
    if (FileRequester("Open", root + "/perm/", 0, nullptr) != "") return false;
    const Canvas frame = frames.Last();
    for (int x = 20; x < 780; ++x)
      if (RgbOf(frame, x, 28) != Gray(64)) return false;
    return TextAt(frame, "..", 20, 16) && TextAt(frame, "DIR", 660, 16) &&
           RaisedBoxAt(frame, 785, 16, 10, 520, 0) && TextAt(frame, root + "/perm/noread", 20, 539);
  }));
}

TEST_F(FileRequesterTest, TheBarScrollsTheList) {
  fs::create_directory(root + "/many");
  for (int i = 0; i < 98; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "many/f%03d", i);
    MakeFile(name, 0);
  }
  InputScript script;
  script
      .Click(790, 535)  // the bar's far end: the top row becomes 67 of 0..68
      .Next()
      .Click(kListX, RowY(0))
      .Next()
      .Click(kOkX, kButtonY);
  SetInputScript(script);

  // Row 67 is the file f065, after "." and "..".
  EXPECT_EQ(FileRequester("Open", root + "/many/", 0, nullptr), root + "/many/f065");
}

// 100,000 empty files f000000 to f099999, made once for the tests that need them, in memory
// where the system offers a place for that (making them on a disk takes much longer).
class LongListTest : public FileRequesterTest {
 protected:
  static void SetUpTestSuite() {
    const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
    std::string pattern = (base / "bevel-long-list-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    big = pattern;
    char name[32];
    for (int i = 0; i < kFiles; ++i) {
      std::snprintf(name, sizeof name, "/f%06d", i);
      close(open((big + name).c_str(), O_CREAT | O_WRONLY, 0644));
    }
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(big, ec);
  }
  static std::string File(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "/f%06d", i);
    return big + name;
  }

  static constexpr int kFiles = 100000;  // listed after "." and ".."
  static constexpr int kBarX = 790;
  static inline std::string big;
};

// The last page shows at the far end of the bar, the thumb is long enough to take hold of, and
// presses beside it page, so that no entry lies between two positions of the bar.
TEST_F(LongListTest, EveryEntryCanBeScrolledIntoViewAndChosen) {
  ListAndBar ui;
  ASSERT_EQ(ChangeDirectory(big), 1);
  ListDirectory(*ui.list, *ui.bar, 65);
  ASSERT_EQ(ui.list->num, kFiles + 2);
  EXPECT_EQ(ui.bar->blocksize, 8);
  ui.bar->SetValue(ui.bar->maxval);
  EXPECT_EQ(static_cast<int>(ui.bar->GetValue()), kFiles + 2 - 65);
  ChangeDirectory(caller_dir);

  struct Case {
    const char* name;
    std::function<void(InputScript&)> scroll;  // then a click on `row`
    int row;
    int file;
  };
  const auto drag_to_end = [](InputScript& s) {
    s.Move(kBarX, 20).Press().Next().Move(kBarX, 599).Next().Release().Next();
  };
  const Case cases[] = {
      {"thumb dragged to the end: the last page", drag_to_end, 64, kFiles - 1},
      {"a press below the thumb: the next page", [](InputScript& s) { s.Click(kBarX, 300).Next(); },
       35, 98},
      {"two pages down",
       [](InputScript& s) { s.Click(kBarX, 300).Next().Click(kBarX, 300).Next(); }, 0, 128},
      {"a press above the thumb at the end: the page before",
       [&](InputScript& s) {
         drag_to_end(s);
         s.Click(kBarX, 100).Next();
       },
       0, kFiles + 2 - 130 - 2},
      {"a press on the thumb moves nothing", [](InputScript& s) { s.Click(kBarX, 23).Next(); }, 2,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputScript script;
    c.scroll(script);
    script.Click(kListX, RowY(c.row)).Next().Click(kOkX, kButtonY);
    SetInputScript(script);
    EXPECT_EQ(FileRequester("Open", big + "/", 0, nullptr), File(c.file));
  }
}

// Long names stop at the size column, and a long path shows its end within the list's width.
TEST_F(FileRequesterTest, LongTextsStayInTheirPlaces) {
  const std::string name(100, 'n'), deep = root + "/" + std::string(60, 'd');
  const std::string dir = deep + "/" + std::string(60, 'e');
  fs::create_directories(dir);
  std::ofstream(dir + "/" + name).close();
  InputScript script;
  script.Next().Click(kCancelX, kButtonY);
  SetInputScript(script);
  FrameRecorder frames;

  FileRequester("Open", dir + "/", 0, nullptr);

  const Canvas frame = frames.Last();
  EXPECT_TRUE(TextAt(frame, "0 bytes", 660, 16 + 8 * 2));  // nothing of the name over it
  std::string shown = dir;
  for (size_t cut = 1; GuiTextWidth(shown) > 760; ++cut) shown = "..." + dir.substr(cut);
  EXPECT_EQ(shown.substr(shown.size() - 61), "/" + std::string(60, 'e'));
  EXPECT_TRUE(TextAt(frame, shown, 20, 539));
  for (int y = 539; y < 547; ++y)
    for (int x = 780; x < 799; ++x) EXPECT_EQ(RgbOf(frame, x, y), 0u) << x << "," << y;
}

TEST_F(FileRequesterTest, DrawsThePointerImageLast) {
  TImagePtr pointer = NewImage(3, 3, 1, 0);
  TPixmap pixels = Lock(pointer, 0);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) WritePixel(pixels, x, y, 0xFFFF0000u);
  InputScript script;
  script.Move(100, RowY(0)).Next().Click(kCancelX, kButtonY);
  SetInputScript(script);
  FrameRecorder frames;

  FileRequester("Open", root + "/", 0, pointer);

  EXPECT_EQ(RgbOf(frames.Last(), 100, RowY(0)), Rgb(255, 0, 0));
  EXPECT_EQ(RgbOf(frames.Last(), 102, RowY(0) + 2), Rgb(255, 0, 0));
  EXPECT_EQ(RgbOf(frames.Last(), 103, RowY(0) + 3), Gray(64));  // the list beside it
}

TEST_F(FileRequesterTest, WorksWithoutAFont) {
  gui_font.reset();
  InputScript script;
  script.Next().Key(KEY_ESCAPE);
  SetInputScript(script);

  EXPECT_EQ(FileRequester("Open", root + "/", 1, nullptr), "");
  EXPECT_EQ(CurrentDirectory(), caller_dir);
}

}  // namespace
}  // namespace bevel::test
