/*
 * Turns theme text into a TTheme and writes a TTheme out as such text. A Parser works line by line
 * on a private copy of the default theme and hands it to the caller only when no line failed, so a
 * rejected file changes nothing. A parent file is read by a nested Parser whose result replaces
 * that copy, after which the child's own roles and skins are laid over it. Messages travel upwards
 * the same way: fatal ones reject the whole chain, while skin image failures only cost the skin.
 */
#include "gui/theme_file.hpp"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/files.hpp"

namespace bevel {
namespace {

constexpr int64_t kMaxFileBytes = 1 << 20;
constexpr int kMaxParents = 8;
constexpr size_t kMaxErrors = 20;  // a file of nonsense is not reported line by line for ever

// The carriage return counts as blank, so files with Windows line ends read the same. An all-blank
// string has to return early, because substr would throw on a start of npos.
std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r") + 1 - first);
}

std::vector<std::string> SplitCommas(const std::string& s) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, ',')) parts.push_back(Trim(part));
  // getline yields no last empty part after a trailing comma. Adding it here makes "1, 2, 3," four
  // parts, which is rejected instead of passing as a colour.
  if (!s.empty() && s.back() == ',') parts.emplace_back();
  return parts;
}

// A whole number from `low` to `high` written with digits only.
bool ParseNumber(const std::string& s, int low, int high, int& out) {
  // Nine digits at most keep the value within an int. `out` is written only on success.
  if (s.empty() || s.size() > 9) return false;
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars stops at the first character it can't use, so "12x" is caught by comparing `end`.
  // It also accepts a minus sign, and "-0" would pass a range starting at 0, hence the test of the
  // first character.
  if (ec != std::errc{} || end != s.data() + s.size() || s[0] == '-') return false;
  if (value < low || value > high) return false;
  out = value;
  return true;
}

// `relative` as seen from the folder of the file `from`.
std::string Beside(const std::string& from, const std::string& relative) {
  if (!relative.empty() && relative[0] == '/') return relative;
  // From "themes/ocean.theme", "button.png" becomes "themes/button.png"; a `from` without a slash
  // leaves the path unchanged.
  const size_t slash = from.rfind('/');
  return slash == std::string::npos ? relative : from.substr(0, slash + 1) + relative;
}

// "themes/ocean.theme" is named "ocean".
std::string ThemeNameOf(const std::string& path) {
  std::string name = FileNamePart(path);
  const size_t dot = name.rfind('.');
  // A leading dot is not taken for the start of an extension, so ".theme" keeps its whole name.
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

bool ReadWholeFile(const std::string& path, std::string& text, std::string& error) {
  const auto fail = [&](const std::string& why) {
    error = path + ": cannot read theme file (" + why + ")";
    return false;
  };
  // Streams need not set errno, so it is cleared first and EIO stands in when it is still 0.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(std::strerror(errno ? errno : EIO));
  // Opening a directory for reading can succeed, so the kind is checked separately, and the size
  // before anything is read into memory.
  const FileInfo info = StatPath(path);
  if (info.kind == 2) return fail(std::strerror(EISDIR));
  if (info.kind != 1 || info.size < 0) return fail("not a regular file");
  if (info.size > kMaxFileBytes) {
    error = path + ": theme file larger than 1 MiB";
    return false;
  }
  std::ostringstream bytes;
  errno = 0;
  if (!(bytes << in.rdbuf())) return fail(std::strerror(errno ? errno : EIO));
  text = bytes.str();
  return true;
}

// Serves for one file: the line numbers and messages it gathers are not reset between runs.
class Parser {
 public:
  Parser(const std::string& path, TTheme& theme, int depth)
      : path_(path), theme_(theme), depth_(depth) {}

  TThemeLoad Run(const std::string& text) {
    TTheme result = DefaultTheme();
    result.name = ThemeNameOf(path_);
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line) && fatal_.size() < kMaxErrors; ++number)
      Line(line, number, result);
    if (!fatal_.empty()) return {false, std::move(fatal_)};
    // Images are loaded only after every line has passed, so a rejected file costs no loading of
    // its own images.
    LoadSkins(result);
    theme_ = std::move(result);
    return {true, std::move(dropped_)};
  }

 private:
  std::string At(int line, const std::string& what) const {
    return path_ + ":" + std::to_string(line) + ": " + what;
  }
  void Fail(int line, const std::string& what) { fatal_.push_back(At(line, what)); }

  void Line(std::string line, int number, TTheme& result) {
    // A '#' starts a comment anywhere in the line, so an image or parent path cannot contain one.
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) return;
    // The first '=' divides the line; later ones stay in the value.
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return Fail(number, "expected 'role = r, g, b[, a]'");
    const std::string key = Trim(line.substr(0, equals));
    const std::string value = Trim(line.substr(equals + 1));
    if (key == "parent") return Parent(value, number, result);
    if (key.rfind("skin ", 0) == 0) return Skin(Trim(key.substr(5)), value, number, result);
    Role(key, value, number, result);
  }

  void Parent(const std::string& value, int number, TTheme& result) {
    if (parent_line_)
      return Fail(number,
                  "parent given twice (first on line " + std::to_string(parent_line_) + ")");
    // Noted before the other checks, so a second parent line is reported as a repeat even when the
    // first one failed.
    parent_line_ = number;
    // The parent replaces the whole of `result`, so roles or skins set earlier would be lost.
    if (given_any_) return Fail(number, "parent must come before the roles");
    if (value.empty()) return Fail(number, "parent needs a built-in theme's name or a file");
    // Both kinds of parent overwrite the name, so it is saved here and put back at the end.
    const std::string name = result.name;
    if (const TTheme* builtin = BuiltInTheme(value)) {
      // A built-in parent ends the chain and is allowed at any depth. Files count from depth 0, so
      // one at depth 8 can still be read but can't name another file; this is what stops a theme
      // that names itself.
      result = *builtin;
    } else if (depth_ >= kMaxParents) {
      return Fail(number, "parents nest more than " + std::to_string(kMaxParents) +
                              " deep (does a theme name itself?)");
    } else {
      std::string text, error;
      const std::string file = Beside(path_, value);
      if (!ReadWholeFile(file, text, error))
        return Fail(number, "parent '" + value + "' is no built-in theme (" + BuiltInNames() +
                                ") and no readable file (" + file + ")");
      // The nested parser writes into `result` only if it succeeds. Its messages are then about
      // skin images and join `dropped_`; otherwise they are fatal here too.
      TThemeLoad parent = Parser(file, result, depth_ + 1).Run(text);
      std::vector<std::string>& into = parent.ok ? dropped_ : fatal_;
      into.insert(into.end(), parent.errors.begin(), parent.errors.end());
      if (!parent.ok) return;
    }
    result.name = name;
  }

  void Skin(const std::string& frame_name, const std::string& value, int number, TTheme& result) {
    given_any_ = true;
    const SkinFrame frame = SkinFrameByName(frame_name);
    if (frame == SKIN_COUNT)
      return Fail(number, "unknown skin frame '" + frame_name + "' (button, field, panel, tab)");
    TSkinImage& image = result.skin.frames[frame];
    // Emptied before the value is read, so nothing of the parent's image remains.
    image = TSkinImage{};
    if (value == "none") return;  // flat colours, whatever the parent had
    const std::vector<std::string> parts = SplitCommas(value);
    // Left, top, right, bottom and scale. "button.png, 4, 4, 4, 4, 2" has six parts: parts 1 to 4
    // fill the slices and part 5 the scale, which stays 1 when left out.
    int numbers[5] = {0, 0, 0, 0, 1};
    bool good = (parts.size() == 5 || parts.size() == 6) && !parts[0].empty();
    for (size_t i = 1; good && i < parts.size(); ++i)
      good = i < 5 ? ParseNumber(parts[i], 0, 4096, numbers[i - 1])
                   : ParseNumber(parts[i], 1, kMaxSkinScale, numbers[4]);
    if (!good)
      return Fail(number, "expected 'skin " + frame_name +
                              " = image.png, left, top, right, bottom[, scale]' with slices 0 to "
                              "4096 and a scale from 1 to " +
                              std::to_string(kMaxSkinScale));
    image.path = Beside(path_, parts[0]);
    image.left = numbers[0];
    image.top = numbers[1];
    image.right = numbers[2];
    image.bottom = numbers[3];
    image.scale = numbers[4];
    // Marks the frame for LoadSkins. Lines count from 1, so 0 means this file did not set it; a
    // parent's image was already loaded by the parent's parser.
    skin_lines_[frame] = number;
  }

  void Role(const std::string& key, const std::string& value, int number, TTheme& result) {
    given_any_ = true;
    const ThemeRole role = RoleByName(key);
    if (role == ROLE_COUNT) return Fail(number, "unknown role '" + key + "'");
    if (role_lines_[role])
      return Fail(number, "role '" + key + "' given twice (first on line " +
                              std::to_string(role_lines_[role]) + ")");
    // Recorded before the value is checked, so a repeated role is reported even if its first value
    // was bad.
    role_lines_[role] = number;
    const std::vector<std::string> parts = SplitCommas(value);
    const bool takes_alpha = role == ROLE_BACKDROP || role == ROLE_DISABLED;
    if (parts.size() == 4 && !takes_alpha)
      return Fail(number, "role '" + key + "' takes no alpha (only backdrop and disabled do)");
    // Alpha starts at 255, not at the parent's value: "backdrop = 0, 0, 0" over a parent with
    // alpha 96 gives 255.
    int channels[4] = {0, 0, 0, 255};
    bool good = parts.size() == 3 || parts.size() == 4;
    for (size_t i = 0; good && i < parts.size(); ++i)
      good = ParseNumber(parts[i], 0, 255, channels[i]);
    if (!good) return Fail(number, "expected 'r, g, b' or 'r, g, b, a' with numbers 0 to 255");
    result[role] = {static_cast<uint8_t>(channels[0]), static_cast<uint8_t>(channels[1]),
                    static_cast<uint8_t>(channels[2]), static_cast<uint8_t>(channels[3])};
  }

  // Every image this file names is loaded; if any cannot be, the theme keeps none of its skin.
  void LoadSkins(TTheme& result) {
    // The loop goes on after a failure so that each bad image gets its own message.
    bool all = true;
    for (int f = 0; f < SKIN_COUNT; ++f) {
      std::string error;
      if (skin_lines_[f] && !LoadSkinImage(result.skin.frames[f], &error)) {
        dropped_.push_back(At(skin_lines_[f], error + "; the theme uses flat colours"));
        all = false;
      }
    }
    // This also discards images inherited from the parent, so a skin is never left half applied.
    if (!all) result.skin = TSkin{};
  }

  static std::string BuiltInNames() {
    std::string names;
    for (const char* name : BuiltInThemeNames())
      names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
  }

  std::string path_;
  TTheme& theme_;
  int depth_;
  std::vector<std::string> fatal_;    // nothing is loaded
  std::vector<std::string> dropped_;  // skin images left out
  int parent_line_ = 0;
  bool given_any_ = false;
  std::array<int, ROLE_COUNT> role_lines_{};
  std::array<int, SKIN_COUNT> skin_lines_{};
};

}  // namespace

TThemeLoad ParseTheme(const std::string& text, const std::string& path, TTheme& theme) {
  return Parser(path, theme, 0).Run(text);
}

TThemeLoad LoadThemeFile(const std::string& path, TTheme& theme) {
  std::string text, error;
  // This message carries the path but no line number, and `theme` is untouched.
  if (!ReadWholeFile(path, text, error)) return {false, {error}};
  return ParseTheme(text, path, theme);
}

std::string ThemeFileText(const TTheme& theme) {
  // The name is only a comment, because reading takes it from the file's path. No parent line is
  // written, since every role is given.
  std::string text = "# " + theme.name + "\n";
  for (int i = 0; i < ROLE_COUNT; ++i) {
    const auto role = static_cast<ThemeRole>(i);
    const TThemeColor& c = theme[role];
    text += std::string(RoleName(role)) + " = " + std::to_string(c.r) + ", " + std::to_string(c.g) +
            ", " + std::to_string(c.b);
    // The parser refuses a fourth number for the other roles, so this condition must match
    // `takes_alpha` in Role.
    if (role == ROLE_BACKDROP || role == ROLE_DISABLED) text += ", " + std::to_string(c.a);
    text += "\n";
  }
  for (int f = 0; f < SKIN_COUNT; ++f) {
    const TSkinImage& image = theme.skin.frames[f];
    if (!image.Loaded()) continue;
    text += "skin " + std::string(SkinFrameName(static_cast<SkinFrame>(f))) + " = " + image.path +
            ", " + std::to_string(image.left) + ", " + std::to_string(image.top) + ", " +
            std::to_string(image.right) + ", " + std::to_string(image.bottom) + ", " +
            std::to_string(image.scale) + "\n";
  }
  return text;
}

TThemeLoad LoadThemeByName(const std::string& name_or_path, TTheme& theme) {
  // Built-in names win over files, as they do for a parent line.
  if (const TTheme* builtin = BuiltInTheme(name_or_path)) {
    theme = *builtin;
    return {true, {}};
  }
  return LoadThemeFile(name_or_path, theme);
}

}  // namespace bevel
