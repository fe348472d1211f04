/*
 * Turns a command line into one session of a ShellProgram and an exit code. ShellMain parses the
 * arguments and hands them to RunShell, which reads the script, opens the recording and the
 * screen, loads font and theme, then builds the program and passes it to RunBuiltProgram for the
 * frame loop. A headless run takes its input from the script and saves screenshots from a frame
 * hook; a window run may record its input instead. Theme, focus defaults, idle waiting and the
 * input observer are shared by the whole process, so they are set before the program is built and
 * reset after it is destroyed.
 */
#include "app/run_demo.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "app/demo.hpp"
#include "font/bitmap_font.hpp"
#include "font/font_file.hpp"
#include "gui/gui_handler.hpp"
#include "gui/navigation.hpp"
#include "gui/theme_file.hpp"
#include "platform/headless.hpp"
#include "platform/png.hpp"
#include "platform/screen.hpp"
#include "platform/script_file.hpp"

namespace bevel::demo {
namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// Used for full screen only; a window or a headless run passes a depth of 0.
constexpr int kFullScreenDepth = 32;
constexpr int kHertz = 60;
constexpr int kBackBuffer = 2;  // default screen flags: double buffering

// Frames a headless run may present after its script has ended: the main loop's pass that
// follows a dialog's answering frame. A dialog still waiting after that runs out of input.
constexpr int kSpareFrames = 1;

// Reads the value that follows the option at args[i] and leaves i on that value, so the caller's
// own ++i moves to the next option. With "--font a.bmf" at 0 and 1, i goes from 0 to 1.
bool TakeValue(const std::vector<std::string>& args, size_t& i, std::string& value,
               std::string& error) {
  const std::string& name = args[i];
  // An empty string means "not given yet", which is why an empty file name is refused below: it
  // would look like a missing option to every later test.
  if (!value.empty()) {
    error = name + " is given twice";
    return false;
  }
  if (i + 1 >= args.size() || args[i + 1].empty()) {
    error = name + " needs a file name";
    return false;
  }
  value = args[++i];
  return true;
}

// Reports the first conflict it finds. The error must be empty on entry, because the result is
// read from it.
bool CheckCombination(const DemoOptions& options, std::string& error) {
  // This test comes first because --scale also sets windowed: "--scale 2 --headless" would
  // otherwise be blamed on --windowed, which was never typed.
  if (options.scaling_given && options.headless)
    error = "--scale and --scale-mode need a screen; a headless run has none";
  else if (options.windowed && options.headless)
    error = "--windowed and --headless exclude each other";
  else if (!options.script_path.empty() && !options.headless)
    error = "--script needs --headless: a window takes its input from you";
  else if (!options.record_path.empty() && options.headless)
    error = "--record records a window session; it cannot be combined with --headless";
  return error.empty();
}

// Saves the frames that the script's screenshot lines ask for, as they are presented.
class ScreenshotTaker {
 public:
  ScreenshotTaker(const std::string& program, const std::string& script_path,
                  std::vector<ScriptShot> shots, std::ostream& err)
      : program_(program), script_path_(script_path), shots_(std::move(shots)), err_(err) {}

  // Relies on the shots being in order of frame, since only the one at next_ is compared. With
  // shots for frames 3, 3 and 7, frame 3 saves two files and leaves next_ at 2.
  void Frame(int frame, const Canvas& canvas) {
    for (; next_ < shots_.size() && shots_[next_].frame == frame; ++next_) {
      std::string error;
      const ScriptShot& shot = shots_[next_];
      if (!WritePng(shot.path, canvas.Pixels(), canvas.Width(), canvas.Height(), canvas.Width(),
                    &error)) {
        err_ << program_ << ": " << Where(shot) << "cannot save the screenshot: " << error << "\n";
        // A failed shot is still stepped over, so it counts as failed and ReportMissed does not
        // name it again.
        failed_ = true;
      }
    }
  }
  bool Failed() const { return failed_; }
  // Reports the screenshots that the run ended too early to take; true when there were some.
  bool ReportMissed(int frames) const {
    // Whatever lies from next_ on was never tried, because its frame was not presented.
    for (size_t i = next_; i < shots_.size(); ++i)
      err_ << program_ << ": " << Where(shots_[i]) << "screenshot \"" << shots_[i].path
           << "\" not taken: the program ended after frame " << frames << "\n";
    return next_ < shots_.size();
  }

 private:
  std::string Where(const ScriptShot& shot) const {
    return script_path_ + ":" + std::to_string(shot.line) + ": ";
  }

  std::string program_;
  std::string script_path_;
  std::vector<ScriptShot> shots_;
  // Index of the first shot not yet tried; it only moves forward.
  size_t next_ = 0;
  bool failed_ = false;
  std::ostream& err_;
};

// The frame loop of an open screen with the program built on it, headless or not.
int RunBuiltProgram(const std::string& name, ShellProgram& program, const DemoOptions& options,
                    Script& script, std::ostream& err) {
  const std::string script_name = options.script_path.empty() ? "(no script)" : options.script_path;
  // The shots, and below them the input, are moved out of the script. Its failed_checks stay in
  // place and are read after the loop.
  ScreenshotTaker shots(name, script_name, std::move(script.shots), err);
  if (options.headless) {
    SetInputScript(std::move(script.input), kSpareFrames);
    // The hook holds a reference to the local shots, so it has to be taken off again before this
    // function returns.
    SetFrameHook([&shots](int frame, const Canvas& canvas) { shots.Frame(frame, canvas); });
  }
  int code = kExitOk;
  std::string exhausted;  // said after the failed checks, which likely explain it
  try {
    RunFrameLoop(program, options.headless);
  } catch (const ScriptExhausted& e) {
    exhausted = ": the script ended while a dialog was still waiting for input (frame " +
                std::to_string(e.frames) + ")";
    // A script that runs dry is treated as a mistake in the script, hence the usage code, and the
    // reports below are still printed.
    code = kExitUsage;
  }
  for (const ScriptError& check : *script.failed_checks)
    err << name << ": " << script_name << ":" << check.line << ": " << check.message << "\n";
  if (!exhausted.empty()) err << name << ": " << script_name << exhausted << "\n";
  if (options.headless) {
    SetFrameHook(nullptr);
    // PresentedFrames is the last frame reached, which tells the script's writer how far the run
    // got.
    if (shots.ReportMissed(PresentedFrames())) code = kExitUsage;
  }
  const bool failed = shots.Failed() || !script.failed_checks->empty();
  // A failed check or screenshot changes the code only when nothing else did. If a check fails and
  // the script also runs out in a dialog, the result stays kExitUsage.
  return failed && code == kExitOk ? kExitFailed : code;
}

}  // namespace

// Returns true when the argument is a screen option, even if its value is bad; the caller must
// then look at error. On false, i and options are unchanged, so the caller can try its own
// options.
bool TakeScreenOption(const std::vector<std::string>& args, size_t& i, ScreenOptions& options,
                      std::string& error) {
  const std::string& arg = args[i];
  if (arg == "--idle-wait" || arg == "--no-idle-wait") {
    // The field has three states: 1 and 0 are explicit choices, and a negative value leaves the
    // choice to the program's ShellInfo.
    options.idle_wait = arg == "--idle-wait" ? 1 : 0;
    return true;
  }
  // The conditional expression yields the member itself, not a copy, so the assignment sets the
  // chosen flag.
  if (arg == "--windowed" || arg == "--keyboard" || arg == "--touch") {
    (arg == "--windowed"   ? options.windowed
     : arg == "--keyboard" ? options.keyboard
                           : options.touch) = true;
    return true;
  }
  if (arg != "--scale" && arg != "--scale-mode") return false;
  // A missing value becomes an empty string, which both branches below refuse with their own
  // message.
  const std::string value = i + 1 < args.size() ? args[++i] : "";
  options.scaling_given = true;
  if (arg == "--scale-mode") {
    const int mode = value == "sharp"     ? SCALE_SHARP
                     : value == "integer" ? SCALE_INTEGER
                     : value == "fit"     ? SCALE_FIT
                                          : -1;
    if (mode < 0) error = "--scale-mode needs sharp, integer or fit";
    options.scale_mode = mode < 0 ? options.scale_mode : mode;
    return true;
  }
  // --scale N asks for a window N times the canvas size.
  const bool digits = !value.empty() && value.size() <= 2 &&
                      value.find_first_not_of("0123456789") == std::string::npos;
  // At most two digits reach stoi, so it can neither throw nor overflow. "1x", "007" and an empty
  // value all become 0 and fail the range test together with a typed 0.
  const int scale = digits ? std::stoi(value) : 0;
  if (scale < 1 || scale > kMaxWindowScale) {
    error = "--scale needs a whole number from 1 to " + std::to_string(kMaxWindowScale);
    return true;
  }
  options.scale = scale;
  // A scale makes sense only for a window, so it asks for one without --windowed.
  options.windowed = true;
  return true;
}

const char* ScreenOptionsUsage() {
  return "  --windowed      a window of the canvas size instead of full screen\n"
         "  --scale N       a window N times the canvas size (1 to 16)\n"
         "  --scale-mode M  how the canvas fills a larger screen, letter-boxed in black:\n"
         "                  sharp (default): the largest whole factor, then a smooth\n"
         "                  reduction from the next one; integer: whole factors only;\n"
         "                  fit: the largest size, nearest pixel (uneven pixel sizes)\n"
         "  --keyboard      navigation on: Tab, the arrows, Enter, Space and a gamepad drive\n"
         "                  every widget and dialog\n"
         "  --idle-wait     at rest, wait for input instead of drawing 60 frames a second\n"
         "                  (bevel-gallery and the examples do so by default)\n"
         "  --no-idle-wait  draw 60 frames a second even at rest\n"
         "  --touch         the left mouse button acts as a finger on a touch screen: a\n"
         "                  click taps, a drag scrolls, a long press right-clicks\n";
}

// Has to run before OpenScreen, which takes the returned depth: 0 for a window, 32 for full
// screen.
int ApplyScreenOptions(const ScreenOptions& options) {
  SetScaleMode(options.scale_mode);
  SetWindowScale(options.scale);
  SetMouseAsTouch(options.touch);
  return options.windowed ? 0 : kFullScreenDepth;
}

bool ParseArguments(const std::vector<std::string>& args, DemoOptions& options,
                    std::string& error) {
  // Starting from fresh options matters to TakeValue, which would take a value left from an
  // earlier call for a repeated option.
  options = DemoOptions{};
  error.clear();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Screen options are tried first. Being recognised does not mean being valid, so the error is
    // checked separately.
    if (TakeScreenOption(args, i, options, error)) {
      if (!error.empty()) return false;
    } else if (arg == "--resizable") {
      options.resizable = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--script") {
      if (!TakeValue(args, i, options.script_path, error)) return false;
    } else if (arg == "--record") {
      if (!TakeValue(args, i, options.record_path, error)) return false;
    } else if (arg == "--font") {
      if (!TakeValue(args, i, options.font_path, error)) return false;
    } else if (arg == "--theme") {
      if (!TakeValue(args, i, options.theme, error)) return false;
    } else {
      error = "unknown argument '" + arg + "'";
      return false;
    }
  }
  // Help skips the check of combinations, so "--help --windowed --headless" still prints the
  // usage. An unknown argument has already failed in the loop, with or without --help.
  return options.help || CheckCombination(options, error);
}

// The string is static, so the returned pointer stays valid. UsageOf searches this text for
// "bevel-demo" and for the last "Keys:", and cuts from there to the end, so the keys line must
// stay last.
const char* Usage() {
  static const std::string usage =
      std::string(
          "usage: bevel-demo [--windowed] [--scale N] [--scale-mode M] [--record FILE]\n"
          "                  [--font FILE.bmf] [--idle-wait | --no-idle-wait]\n"
          "       bevel-demo --headless [--script FILE] [--font FILE.bmf]\n"
          "       (either form takes --theme NAME|FILE)\n"
          "  (no arguments)  full screen, 800x600, 32 bits per pixel, 60 Hz\n") +
      ScreenOptionsUsage() +
      "  --record FILE   write your input as a script that replays this session headless\n"
      "  --headless      no window: run the input script, end when it ends (exit code 0);\n"
      "                  without --script a single frame is run\n"
      "  --script FILE   the input script (move, press, release, click, key, type, wait,\n"
      "                  screenshot; see the README or bevel's platform/script_file.hpp)\n"
      "  --font FILE     set every text in this font file (.bmf) instead of the built-in one\n"
      "                  (make one with bevel-bmfont import or rasterize)\n"
      "  --theme T       draw in a built-in theme (default, dark, high-contrast) or a theme\n"
      "                  file (docs/themes.md)\n"
      "Keys: Escape quits, F1 opens the test dialog.\n";
  return usage.c_str();
}

bool LoadFontOption(const std::string& font_path, std::string& error) {
  if (font_path.empty()) return LoadFont(error);
  // On failure gui_font is left null, and the caller must not go on to build a program.
  gui_font = LoadFontFile(font_path, 0, error);
  return gui_font != nullptr;
}

// Loading starts from the default theme, and no name at all means that theme. Messages are printed
// whether or not the load succeeded, but the theme is set only when it did.
bool ApplyThemeOption(const std::string& theme, const std::string& name, std::ostream& err) {
  TTheme chosen = DefaultTheme();
  const TThemeLoad load = theme.empty() ? TThemeLoad{true, {}} : LoadThemeByName(theme, chosen);
  for (const std::string& error : load.errors) err << name << ": " << error << "\n";
  if (load.ok) SetTheme(chosen);
  return load.ok;
}

int RunDemo(const DemoOptions& options, std::ostream& err) {
  return RunShell(DemoShell(), options, err);
}

const ShellInfo& DemoShell() {
  // Built on the first call and kept, so the reference can be held. Each run calls make for a new
  // Demo.
  static const ShellInfo demo{.name = "bevel-demo",
                              .keys = "Keys: Escape quits, F1 opens the test dialog.\n",
                              .make = [] { return std::make_unique<Demo>(); }};
  return demo;
}

// The demonstration's usage with the name and the keys line replaced.
std::string UsageOf(const ShellInfo& info) {
  std::string usage = Usage();
  const std::string demo = DemoShell().name;
  // The search goes on after the inserted name. Without that step, a program whose name contains
  // "bevel-demo" would have its own name replaced for ever.
  for (size_t at = usage.find(demo); at != std::string::npos;
       at = usage.find(demo, at + info.name.size()))
    usage.replace(at, demo.size(), info.name);
  const size_t keys = usage.rfind("Keys:");
  // Done after the names are replaced, so the program's own option and key texts go in exactly as
  // they were given.
  if (keys != std::string::npos) usage.replace(keys, std::string::npos, info.options + info.keys);
  return usage;
}

// What the program cannot do of what the options ask; empty when it can do it all.
static std::string RefusedOption(const ShellInfo& info, const DemoOptions& options) {
  if (options.resizable && !info.resizable)
    return "--resizable is not taken: the screen is placed for 800x600";
  return "";
}

int ShellMain(const ShellInfo& info, int argc, char** argv) {
  DemoOptions options;
  std::string error;
  // The first part leaves its message in error and stops the test there; only arguments that
  // parsed are checked against what the program can do. Help is given even beside an option the
  // program refuses.
  if (!ParseArguments(std::vector<std::string>(argv + 1, argv + argc), options, error) ||
      (!options.help && !(error = RefusedOption(info, options)).empty())) {
    std::cerr << info.name << ": " << error << "\n" << UsageOf(info);
    return kExitUsage;
  }
  if (options.help) {
    std::cout << UsageOf(info);
    return kExitOk;
  }
  return RunShell(info, options, std::cerr);
}

int RunShell(const ShellInfo& info, const DemoOptions& options, std::ostream& err) {
  const std::string& name = info.name;
  Script script;
  // Checked here as well because RunDemo comes straight to this function without passing through
  // ShellMain.
  std::string error = RefusedOption(info, options);
  if (!error.empty()) {
    err << name << ": " << error << "\n";
    return kExitUsage;
  }
  if (!options.script_path.empty() && !LoadScript(options.script_path, script, error)) {
    err << name << ": " << error << "\n";
    return kExitUsage;
  }
  ScriptError no_error;
  if (options.script_path.empty()) ParseScript("", script, no_error);  // one frame without input
  // Opened before anything else, so that a recording that cannot be written costs no session.
  std::unique_ptr<FILE, int (*)(FILE*)> record(nullptr, &std::fclose);
  if (!options.record_path.empty()) {
    // Cleared so that an old error number is not reported for this call; EIO stands in when the
    // library sets none.
    errno = 0;
    // Opening empties an existing file at once, and the recording is written only after the
    // session ends.
    record.reset(std::fopen(options.record_path.c_str(), "wb"));
    if (!record) {
      err << name << ": " << options.record_path << ": cannot open for writing ("
          << std::strerror(errno ? errno : EIO) << ")\n";
      return kExitFailed;
    }
  }

  EmbedFiles();
  SelectBackend(options.headless ? BACKEND_HEADLESS : BACKEND_WINDOW, kBackBuffer);
  const int depth = options.headless ? 0 : ApplyScreenOptions(options);
  const bool idle_wait = options.idle_wait < 0 ? info.idle_wait : options.idle_wait != 0;
  // A recording keeps drawing frames at rest, whatever the options or the program's default say.
  SetIdleWait(idle_wait && options.record_path.empty());
  SetWindowTitle(info.title.empty() ? name : info.title);
  // From here on the screen is open, so each early return below has to close it first.
  if (!OpenScreen(kScreenWidth, kScreenHeight, depth, kHertz,
                  options.resizable ? SCREEN_RESIZABLE : 0)) {
    err << name << ": " << ScreenError() << "\n";
    return kExitFailed;
  }
  if (!LoadFontOption(options.font_path, error)) {
    err << name << ": " << error << "\n";
    CloseScreen();
    return kExitFailed;
  }
  if (!ApplyThemeOption(options.theme, name, err)) {
    CloseScreen();
    return kExitFailed;
  }
  ScriptRecorder recorder(name);
  // The observer refers to the local recorder and is removed before that goes out of scope.
  if (record) SetInputObserver([&recorder](const InputEvent& e) { recorder.Observe(e); });

  int code = kExitOk;
  // Set before the program is made, so that they already hold while Build creates its screens.
  SetNavigationDefault(options.keyboard ? 1 : 0);
  SetClickFocusDefault(info.click_focus ? 1 : 0);
  {
    // The inner block destroys the program, with its widgets, while the screen, font and theme it
    // was built on are still in place.
    std::unique_ptr<ShellProgram> program = info.make();
    program->Build();
    code = RunBuiltProgram(name, *program, options, script, err);
  }
  // The settings go back to fixed values, so a second run in the same process does not inherit
  // this one's keyboard option or theme.
  SetNavigationDefault(0);
  SetClickFocusDefault(0);
  SetInputObserver(nullptr);
  SetTheme(DefaultTheme());
  CloseScreen();
  SetIdleWait(false);

  if (record) {
    const std::string& text = recorder.Text();
    errno = 0;
    // The flush is part of the test because the data may still sit in the stream's buffer, and the
    // result of the fclose that the pointer makes later is not seen. A failed write replaces
    // whatever code the session ended with.
    if (std::fwrite(text.data(), 1, text.size(), record.get()) != text.size() ||
        std::fflush(record.get()) != 0) {
      err << name << ": " << options.record_path << ": write failed ("
          << std::strerror(errno ? errno : EIO) << ")\n";
      code = kExitFailed;
    }
  }
  return code;
}

}  // namespace bevel::demo
