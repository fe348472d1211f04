// The whole demonstration, headless, under seeded random input: pointer moves, clicks of both
// buttons, drags, keys (Escape, Enter, Backspace, F1 and others) and typed characters, printable
// and not, valid UTF-8 and not. It enters the boxes, the menu, the number dialog and the file
// requester, which browses a prepared temporary tree whose directories come and go.
//
// After every presented frame, the dialogs' frames included, it checks that
//   - every text entry of the demonstration obeys its mode and maxlen,
//   - every scroll bar's thumb lies on the bar and its value in its range,
//   - the list's selection and top row are valid;
// after every pass of the main loop, that the working directory is the one it started in;
// and that no exception other than the end of the input escapes. Escape and a confirmed Quit
// end the demonstration as they should; the run then starts a fresh one and goes on.
//
// Usage: bevel-stress [--frames N] [--seed S]
//   Without --seed, a seed is picked from the clock. The seed is printed first and again with
//   any failure; run again with it to replay the same input.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/demo.hpp"
#include "font/bitmap_font.hpp"
#include "platform/files.hpp"
#include "platform/headless.hpp"
#include "platform/screen.hpp"

namespace fs = std::filesystem;
using namespace bevel;

namespace {

// A broken rule, thrown from the frame hook so that it unwinds through the dialogs.
struct StressFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// ---- The temporary tree that the file requester browses ----

// root/
//   sub/deeper/deepest/leaf.txt   many/ (300 files, so the list scrolls)   empty/
//   odd/ (names with invalid UTF-8, control bytes, 255 bytes)   locked/ (no permissions)
//   up -> ..   loop -> loop   dangling -> missing   plain.txt
//   vanish/ and sub/vanish/, removed and made again as the run goes on
class TempTree {
 public:
  TempTree() {
    std::string pattern = (fs::temp_directory_path() / "bevel-stress-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    root_ = fs::canonical(pattern).string();
    fs::create_directories(root_ + "/sub/deeper/deepest");
    File("sub/deeper/deepest/leaf.txt", 4);
    fs::create_directory(root_ + "/many");
    for (int i = 0; i < 300; ++i) File("many/file" + std::to_string(i), i);
    fs::create_directory(root_ + "/empty");
    fs::create_directory(root_ + "/odd");
    const char* odd[] = {"bad\xff\xfe", "ctl\x01\x1b[2J", "tab\there", "\xc3(", "del\x7f"};
    for (const char* name : odd) File(std::string("odd/") + name, 1);
    File("odd/" + std::string(255, 'L'), 2);
    fs::create_directory(root_ + "/locked");
    fs::permissions(root_ + "/locked", fs::perms::none);
    fs::create_directory_symlink("..", root_ + "/up");
    fs::create_symlink("loop", root_ + "/loop");
    fs::create_symlink("missing", root_ + "/dangling");
    File("plain.txt", 10);
    Vanish(false);
  }
  ~TempTree() {
    std::error_code ec;
    fs::permissions(root_ + "/locked", fs::perms::owner_all, ec);
    fs::remove_all(root_, ec);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::string& Root() const { return root_; }
  bool Holds(const std::string& dir) const {
    return dir == root_ || dir.rfind(root_ + "/", 0) == 0;
  }
  // Removes the vanishing directories, or makes them again.
  void Vanish(bool gone) {
    std::error_code ec;
    for (const char* dir : {"/vanish", "/sub/vanish"}) {
      if (gone) {
        fs::remove_all(root_ + dir, ec);
      } else {
        fs::create_directories(root_ + dir + "/inner", ec);
        std::ofstream(root_ + dir + "/inner/file.txt") << "x";
      }
    }
  }

 private:
  void File(const std::string& name, int size) {
    std::ofstream(root_ + "/" + name, std::ios::binary) << std::string(size, 'x');
  }
  std::string root_;
};

// ---- Random input ----

struct Rect {
  int x, y, w, h;
};

// Where the widgets are: the main screen; the message boxes' buttons and the number dialog in
// the middle; the file requester's list, name entry and buttons.
const Rect kBoxButtons = {300, 298, 200, 22};  // the buttons of every message box
const Rect kHotSpots[] = {
    {205, 425, 390, 20},  {40, 0, 170, 10},    {44, 20, 250, 10},   {400, 0, 60, 10},
    {400, 20, 60, 10},    {0, 360, 100, 30},   {110, 360, 100, 30}, {500, 0, 80, 12},
    {780, 20, 20, 200},   {600, 220, 200, 20}, {600, 250, 200, 20}, {80, 60, 120, 10},
    {80, 80, 120, 10},    {100, 100, 170, 40}, {0, 400, 100, 40},   {101, 400, 10, 40},
    {0, 501, 100, 30},    {110, 501, 100, 30}, {300, 501, 100, 30}, {410, 501, 100, 30},
    {200, 250, 400, 200}, {20, 16, 760, 64},   {20, 16, 760, 520},  {785, 16, 10, 520},
    {20, 552, 760, 10},   {626, 572, 72, 20},  {708, 572, 72, 20},
};
constexpr int kCancelX = 744, kCancelY = 582;  // the file requester's Cancel button

class RandomInput {
 public:
  explicit RandomInput(uint64_t seed) : rng_(seed) {}

  // The next `frames` frames of input. Frame 0 stays empty: it is applied when the script is
  // set and again by the frame that follows, so only what it holds would arrive twice.
  InputScript Chunk(int frames, bool leave_requester) {
    InputScript s;
    if (leave_requester) s.Next().Click(kCancelX, kCancelY);
    for (int i = 0; i < frames; ++i) Frame(s.Next());
    return s;
  }

 private:
  int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool Chance(int percent) { return Roll(100) < percent; }

  void Target(int& x, int& y) {
    if (Chance(30)) {
      x = Roll(820) - 10;  // now and then just off the screen
      y = Roll(620) - 10;
      return;
    }
    if (Chance(10)) {  // just below and right of the pointer, where a menu opens
      x = x_ + Roll(120);
      y = y_ + Roll(80);
      return;
    }
    const Rect& r = Chance(15) ? kBoxButtons : kHotSpots[Roll(std::size(kHotSpots))];
    x = r.x + Roll(r.w);
    y = r.y + Roll(r.h);
  }

  void Frame(InputScript& s) {
    if (dragging_) {  // a drag: held for a few frames while the pointer moves, then released
      s.Move(x_ += Roll(81) - 40, y_ += Roll(81) - 40);
      if (--drag_frames_ <= 0) {
        s.Release(drag_button_);
        dragging_ = false;
      }
      return;
    }
    const int what = Roll(100);
    if (what < 25) {
      Target(x_, y_);
      s.Click(x_, y_, Chance(85) ? MOUSE_LEFT : MOUSE_RIGHT);
    } else if (what < 32) {
      Target(x_, y_);
      drag_button_ = Chance(85) ? MOUSE_LEFT : MOUSE_RIGHT;
      s.Move(x_, y_).Press(drag_button_);
      dragging_ = true;
      drag_frames_ = 1 + Roll(8);
    } else if (what < 45) {
      Target(x_, y_);
      s.Move(x_, y_);
    } else if (what < 57) {
      s.Key(RandomKey());
    } else if (what < 72) {
      s.Type(RandomText());
    }  // otherwise an idle frame
  }

  int RandomKey() {
    const int what = Roll(100);
    if (what < 2) return KEY_ESCAPE;  // ends the demonstration outside a dialog
    if (what < 6) return demo::kTestDialogKey;
    if (what < 30) return KEY_ENTER;
    if (what < 55) return KEY_BACKSPACE;
    if (what < 65) return KEY_TAB;
    return 1 + Roll(255);
  }

  std::string RandomText() {
    std::string text;
    const int n = 1 + Roll(4);
    for (int i = 0; i < n; ++i) {
      const int what = Roll(100);
      if (what < 60)
        text += static_cast<char>(32 + Roll(95));  // printable
      else if (what < 70)
        text += static_cast<char>(1 + Roll(31));  // control characters
      else if (what < 75)
        text += '\x7f';
      else if (what < 85)
        text += Chance(50) ? "\xc3\xa9" : "\xe2\x82\xac";  // é, €
      else if (what < 90)
        text += "\xf0\x9f\x98\x80";  // outside the 16-bit range
      else
        text += static_cast<char>(0x80 + Roll(128));  // a stray byte: invalid UTF-8
    }
    return text;
  }

  std::mt19937_64 rng_;
  int x_ = 0, y_ = 0;
  bool dragging_ = false;
  int drag_frames_ = 0;
  int drag_button_ = MOUSE_LEFT;
};

// ---- The rules checked after every frame ----

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsFileNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == ' ' || c == '.' ||
         c == '_';
}

std::string CheckEntry(const TText& e) {
  const std::string& t = e.text;
  const std::string where = "text entry at (" + std::to_string(e.x) + ", " + std::to_string(e.y) +
                            ") holding \"" + t + "\": ";
  if (static_cast<int>(t.size()) > e.maxlen) return where + "longer than its maxlen";
  for (char c : t)
    if (c < 32 || c > 126) return where + "a character outside 32..126";
  if (e.mode & TText::READONLY) return "";
  if (e.mode & TText::NUMERIC) {
    int stops = 0;
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i] == '-' && (i != 0 || (e.mode & TText::POSITIVE))) return where + "a minus sign";
      if (t[i] == '.' && (++stops > 1 || (e.mode & TText::INTEGER))) return where + "a full stop";
      if (t[i] != '-' && t[i] != '.' && !IsDigit(t[i])) return where + "not a number";
    }
  } else if (e.mode & TText::FILENAME) {
    for (char c : t)
      if (!IsFileNameChar(c)) return where + "not a file-name character";
  }
  return "";
}

std::string CheckBar(const TScrollbar& b) {
  const int start = b.horiz ? b.x : b.y, length = b.horiz ? b.w : b.h;
  const double value = b.GetValue();
  const std::string where =
      "scroll bar at (" + std::to_string(b.x) + ", " + std::to_string(b.y) + "): ";
  if (b.bc < start || b.bc > start + length - b.blocksize) return where + "thumb off the bar";
  if (!(value >= b.minval && value <= b.maxval))
    return where + "value " + std::to_string(value) + " out of range";
  return "";
}

std::string CheckList(const TTextList& l) {
  const std::string where = "list at (" + std::to_string(l.x) + ", " + std::to_string(l.y) + "): ";
  if (l.num != static_cast<int>(l.options->size())) return where + "num is not the option count";
  if (l.selected < -1 || l.selected >= l.num) return where + "selection out of range";
  if (l.num > 0 ? (l.top < 0 || l.top >= l.num) : l.top != 0) return where + "invalid top row";
  return "";
}

std::string CheckWidgets(const TGUIHandler& handler) {
  for (const TWidgetPtr& w : handler.m_widgets) {
    std::string error;
    if (auto* e = dynamic_cast<const TText*>(w.get())) error = CheckEntry(*e);
    if (auto* b = dynamic_cast<const TScrollbar*>(w.get())) error = CheckBar(*b);
    if (auto* l = dynamic_cast<const TTextList*>(w.get())) error = CheckList(*l);
    if (!error.empty()) return error;
  }
  return "";
}

// ---- The run ----

struct Options {
  int frames = 100000;
  uint64_t seed = 0;
  bool seed_given = false;
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    if (arg == "--frames") {
      o.frames = std::atoi(argv[++i]);
    } else if (arg == "--seed") {
      o.seed = std::strtoull(argv[++i], nullptr, 10);
      o.seed_given = true;
    } else {
      return false;
    }
  }
  if (!o.seed_given)
    o.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return o.frames > 0;
}

constexpr int kChunkFrames = 16;
constexpr int kVanishEvery = 97;  // frames between the vanishing directories' comings and goings

class StressRun {
 public:
  StressRun(const Options& options, TempTree& tree, const std::string& start)
      : options_(options), tree_(tree), start_(start), input_(options.seed) {}

  // Runs demonstrations one after another until the frames are used up.
  void Run() {
    SetFrameHook([this](int, const Canvas&) { AfterFrame(); });
    SetInputScript(input_.Chunk(kChunkFrames, false));
    while (frames_ < options_.frames) {
      ++demos_;
      demo::Demo demo;
      demo.Build();
      demo_ = &demo;
      const bool more = RunOne(demo);
      demo_ = nullptr;
      if (!more) break;
    }
    SetFrameHook(nullptr);
  }

  void Report() const {
    std::printf(
        "stress: %d frames, %d of them in dialogs, %d of those in the file requester away "
        "from the starting directory; %d runs of the demonstration\n",
        frames_, frames_ - main_frames_, requester_frames_, demos_);
  }

 private:
  // One demonstration's frame loop, checked; false when the input has run out.
  bool RunOne(demo::Demo& demo) {
    try {
      while (true) {
        if (KeyHits(KEY_ESCAPE) != 0 || demo.QuitRequested()) return true;
        if (frames_ >= options_.frames && ScriptFinished()) return false;
        if (CurrentDirectory() != start_)
          throw StressFailure("the main loop runs in \"" + CurrentDirectory() + "\", not \"" +
                              start_ + "\"");
        Cls();
        demo.main_gui->EventLoop();
        demo.PerFrame();
        in_main_ = true;
        PresentFrame(-1);
        in_main_ = false;
      }
    } catch (const ScriptExhausted&) {
      // The input ended inside a dialog; it has unwound and must have tidied up after itself.
      in_main_ = false;
      if (frames_ < options_.frames) throw StressFailure("the input ran out early");
      if (CurrentDirectory() != start_)
        throw StressFailure("a dialog left the working directory at \"" + CurrentDirectory() +
                            "\"");
      return false;
    }
  }

  // After each presented frame, before the next frame's input arrives.
  void AfterFrame() {
    ++frames_;
    if (in_main_) ++main_frames_;
    const std::string dir = CurrentDirectory();
    const bool in_requester = !in_main_ && dir != start_;
    if (in_requester) ++requester_frames_;
    if (demo_) {
      std::string error = CheckWidgets(*demo_->main_gui);
      if (error.empty()) error = CheckWidgets(*demo_->dialog_gui);
      if (!error.empty()) throw StressFailure(error);
    }
    if (frames_ % kVanishEvery == 0) tree_.Vanish(frames_ / kVanishEvery % 2 == 1);
    // A new stretch of input once the last one has been read. A requester that has wandered
    // out of the tree is sent back with Cancel, so the run stays on the tree.
    if (ScriptFinished() && frames_ < options_.frames)
      SetInputScript(input_.Chunk(kChunkFrames, in_requester && !tree_.Holds(dir)));
  }

  const Options options_;
  TempTree& tree_;
  const std::string start_;
  RandomInput input_;
  demo::Demo* demo_ = nullptr;
  bool in_main_ = false;
  int frames_ = 0, main_frames_ = 0, requester_frames_ = 0, demos_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: %s [--frames N] [--seed S]\n", argv[0]);
    return 2;
  }
  std::printf("stress: seed %llu, %d frames\n", static_cast<unsigned long long>(options.seed),
              options.frames);
  std::fflush(stdout);

  int code = 0;
  const std::string caller = CurrentDirectory();
  {
    TempTree tree;
    ChangeDirectory(tree.Root());
    const std::string start = CurrentDirectory();
    demo::EmbedFiles();
    SelectBackend(BACKEND_HEADLESS, 2);
    std::string error;
    if (!OpenScreen(800, 600, 0, 60, 0) || !demo::LoadFont(error)) {
      std::fprintf(stderr, "stress: cannot start the demonstration: %s%s\n", ScreenError().c_str(),
                   error.c_str());
      return 1;
    }
    StressRun run(options, tree, start);
    try {
      run.Run();
      run.Report();
    } catch (const std::exception& e) {
      run.Report();
      std::fprintf(stderr, "stress: FAILED (seed %llu): %s\nreplay: %s --frames %d --seed %llu\n",
                   static_cast<unsigned long long>(options.seed), e.what(), argv[0], options.frames,
                   static_cast<unsigned long long>(options.seed));
      code = 1;
    }
    CloseScreen();
    gui_font.reset();
    ChangeDirectory(caller);
  }
  return code;
}
