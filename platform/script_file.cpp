/*
 * Turns script text into queued input events and writes observed events back as script text.
 * LoadScript reads a bounded number of bytes, ParseScript cuts them into lines, and Parser
 * translates a line into calls on script.input. Events gather in the current frame until a wait
 * line calls Next, and Finish closes the last frame, so it has to come after the final line.
 * Clipboard expectations are queued as checks that run during the replay and report through the
 * shared failed_checks list. ScriptRecorder goes the other way with the same name tables and
 * limits, so changing a table affects both reading and writing.
 */
#include "platform/script_file.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/screen.hpp"

namespace bevel {
namespace {

// One table serves both directions: the parser searches it by name through SameName, the recorder
// by code through NameOf. The first match wins, so names and codes should be unique within a
// table, and names must be lower case because SameName folds only the script's word.
struct NamedCode {
  const char* name;
  int code;
};

// The modifier keys are listed here as keys in their own right ("key shift"), apart from their use
// as prefixes in kModifiers. The entries f2 to f11 rely on function key codes that run
// consecutively from KEY_F1. Letters have no entries; ParseKey and KeyName compute them.
constexpr NamedCode kKeys[] = {
    {"backspace", KEY_BACKSPACE},
    {"tab", KEY_TAB},
    {"enter", KEY_ENTER},
    {"escape", KEY_ESCAPE},
    {"space", KEY_SPACE},
    {"left", KEY_LEFT},
    {"up", KEY_UP},
    {"right", KEY_RIGHT},
    {"down", KEY_DOWN},
    {"pageup", KEY_PAGE_UP},
    {"pagedown", KEY_PAGE_DOWN},
    {"home", KEY_HOME},
    {"end", KEY_END},
    {"delete", KEY_DELETE},
    {"shift", KEY_SHIFT},
    {"ctrl", KEY_CTRL},
    {"alt", KEY_ALT},
    {"f1", KEY_F1},
    {"f2", KEY_F1 + 1},
    {"f3", KEY_F1 + 2},
    {"f4", KEY_F1 + 3},
    {"f5", KEY_F1 + 4},
    {"f6", KEY_F1 + 5},
    {"f7", KEY_F1 + 6},
    {"f8", KEY_F1 + 7},
    {"f9", KEY_F1 + 8},
    {"f10", KEY_F1 + 9},
    {"f11", KEY_F1 + 10},
    {"f12", KEY_F12},
};

// Names such as "left" and "a" also belong to mouse buttons or keys. They cannot clash, because
// the command decides which table is searched.
constexpr NamedCode kPads[] = {{"a", PAD_A},       {"b", PAD_B},       {"up", PAD_UP},
                               {"down", PAD_DOWN}, {"left", PAD_LEFT}, {"right", PAD_RIGHT},
                               {"lb", PAD_LB},     {"rb", PAD_RB}};

// Modifier prefixes of a key name or a mouse command, in the order the recorder writes them:
// "ctrl+shift+z", "shift+press left".
constexpr NamedCode kModifiers[] = {{"ctrl", MOD_CTRL}, {"shift", MOD_SHIFT}, {"alt", MOD_ALT}};

constexpr NamedCode kButtons[] = {
    {"left", MOUSE_LEFT}, {"right", MOUSE_RIGHT}, {"middle", MOUSE_MIDDLE}};

// ParsePoint accepts both ends of this range, for X and Y alike.
constexpr int kMinCoordinate = -32768;
constexpr int kMaxCoordinate = 32767;
// Limits wheel steps in both directions. ParseLine rejects a count beyond it and Observe clamps to
// it, so a recorded wheel line stays within what the parser accepts.
constexpr int kMaxWheelSteps = 1000;

// Compares without regard to ASCII case on the word's side only: "Enter" matches "enter", but a
// table name with a capital would match nothing.
bool SameName(std::string_view word, const char* name) {
  // Equal lengths are settled first, which rules out prefixes and keeps name[i] below within the
  // string.
  if (word.size() != std::strlen(name)) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    char c = word[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != name[i]) return false;
  }
  return true;
}

// The reverse lookup for the recorder. A code outside the table gives nullptr, which callers must
// test before building a string from it.
const char* NameOf(int code, const NamedCode* table, size_t size) {
  for (size_t i = 0; i < size; ++i)
    if (table[i].code == code) return table[i].name;
  return nullptr;
}

// A carriage return is not a blank here, so ParseScript has to strip the one of a CR LF ending
// before words are read.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The next blank-separated word of `rest`, which then holds what follows it.
std::string_view NextWord(std::string_view& rest) {
  size_t start = 0;
  while (start < rest.size() && IsBlank(rest[start])) ++start;
  size_t end = start;
  while (end < rest.size() && !IsBlank(rest[end])) ++end;
  std::string_view word = rest.substr(start, end - start);
  // The blank that ended the word stays at the front of `rest`. The commands type, clipboard and
  // expect-clipboard depend on this: they drop exactly one character and keep any further blanks
  // as text.
  rest.remove_prefix(end);
  return word;
}

// The next word unless it starts a comment; then "" and `rest` is left as it was.
std::string_view NextArgument(std::string_view& rest) {
  std::string_view after = rest;
  std::string_view word = NextWord(after);
  // Because `rest` is untouched here, asking again at the end of a line or at a comment gives ""
  // again. Callers that need two words can therefore test only the second, and ExpectEnd still
  // finds the comment.
  if (word.empty() || word.front() == '#') return {};
  rest = after;
  return word;
}

// A word as error messages show it: quoted, unprintable bytes escaped, long words cut to about
// 32 characters as shown, so that a message stays one short line.
std::string Quoted(std::string_view word) {
  constexpr size_t kShown = 32;
  std::string out = "'";
  size_t i = 0;
  // The limit counts the opening quote, so 32 plain characters fit: a 40-letter word shows 32
  // letters and then "...". An escape is added whole, so one that starts just under the limit may
  // run three characters past it.
  for (; i < word.size() && out.size() <= kShown; ++i) {
    // Without the unsigned conversion, bytes from 128 up could be negative and print as more than
    // two hex digits.
    const unsigned char c = static_cast<unsigned char>(word[i]);
    if (c >= 32 && c < 127) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  if (i < word.size()) out += "...";
  return out + "'";
}

// Clipboard text on one line: \n, \r and \t stand for those characters and \\ for a backslash.
bool Unescape(std::string_view text, std::string& out) {
  // `out` is filled as the text is read, so after a false return it holds the part before the bad
  // escape.
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // Steps onto the character after the backslash; a backslash that ends the text has none and is
    // refused. Consuming both characters together also means that a doubled backslash followed by
    // n gives one backslash and the letter n, not a line break.
    if (++i == text.size()) return false;
    switch (text[i]) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        return false;
    }
  }
  return true;
}

// "ctrl+shift+" for those bits; "" for none.
std::string ModifierPrefix(int modifiers) {
  std::string prefix;
  for (const NamedCode& m : kModifiers)
    if (modifiers & m.code) prefix += std::string(m.name) + "+";
  return prefix;
}

// The inverse of Unescape. The backslash must be escaped as well, or text that really contains a
// backslash and an n would come back as a line break.
std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Builds a Script line by line; the first malformed line stops it.
class Parser {
 public:
  // Keeps a reference, so the Script must outlive the parser. Events are appended to whatever it
  // already holds; ParseScript empties it first.
  explicit Parser(Script& script) : script_(script) {}

  bool ParseLine(std::string_view line, int number);
  void Finish() { script_.input.Next(0); }  // the last frame runs even when it has no events
  const std::string& Error() const { return error_; }

 private:
  // Returns false so that a failing step can store its message and leave in one statement, "return
  // Fail(...)". ParseScript adds the line number.
  bool Fail(const std::string& message) {
    error_ = message;
    return false;
  }
  bool ParseNumber(std::string_view word, const char* what, int low, int high, int& out);
  bool ParsePoint(std::string_view& rest, const std::string& command, int& x, int& y);
  bool ParseButton(std::string_view& rest, int& button);
  bool ParseKey(std::string_view word, int& code);
  bool ParseModifiers(std::string_view& word, int& modifiers);
  bool ParseKeyWithModifiers(std::string_view word, int& code, int& modifiers);
  bool ParseText(std::string_view rest, const std::string& command, std::string& text);
  void ExpectClipboard(std::string text, int number);
  bool ParsePad(std::string_view word, int& button);
  bool ParseWait(std::string_view& rest);
  bool ExpectEnd(std::string_view rest, const std::string& command);

  Script& script_;
  // Frames passed by the wait lines so far, so the events being parsed belong to frame frame_ + 1
  // when counted from 1.
  int frame_ = 0;
  std::string error_;
};

// Handles one line without its line ending. The event is queued before ExpectEnd looks for stray
// words, so a line such as "move 1 2 3" fails after its move has already been added to the script.
bool Parser::ParseLine(std::string_view line, int number) {
  std::string_view rest = line;
  const std::string_view word = NextWord(rest);
  if (word.empty() || word.front() == '#') return true;
  // A mouse command may carry modifiers as a key does: "shift+click 10 20".
  std::string_view name = word;
  int modifiers = 0;
  // Shortens `name` past the modifiers while `word` keeps the whole prefix. The difference in size
  // below is how a prefix on a command that takes none is noticed.
  if (!ParseModifiers(name, modifiers)) return false;
  // Commands are compared exactly, in lower case, unlike key, button and modifier names, which go
  // through SameName: "key ENTER" is accepted and "KEY enter" is an unknown command.
  const std::string command(name);
  if (name.size() != word.size() && command != "press" && command != "release" &&
      command != "click")
    return Fail(Quoted(word) +
                ": modifiers go before press, release or click; a key takes them "
                "as key ctrl+v");
  int x = 0, y = 0, button = MOUSE_LEFT, code = 0;
  if (command == "move") {
    if (!ParsePoint(rest, command, x, y)) return false;
    script_.input.Move(x, y);
  } else if (command == "press" || command == "release") {
    if (!ParseButton(rest, button)) return false;
    command == "press" ? script_.input.Press(button, modifiers)
                       : script_.input.Release(button, modifiers);
  } else if (command == "click") {
    if (!ParsePoint(rest, command, x, y) || !ParseButton(rest, button)) return false;
    script_.input.Click(x, y, button, modifiers);
  } else if (command == "key") {
    const std::string_view name = NextArgument(rest);
    if (name.empty()) return Fail("'key' needs a key name or code");
    // The modifiers of a key are attached to its name, not to the command, and ParseModifiers
    // starts again from 0 for them.
    if (!ParseKeyWithModifiers(name, code, modifiers)) return false;
    script_.input.Key(code, modifiers);
  } else if (command == "pad") {
    if (!ParsePad(NextArgument(rest), button)) return false;
    script_.input.Pad(button);
  } else if (command == "type") {
    // The text starts after the one blank that ends the command.
    if (rest.size() < 2) return Fail("'type' needs the text to type");
    // Takes the rest of the line as it stands, so "type  a # b" with two blanks types " a # b".
    // Returning here skips ExpectEnd, which would report the text as stray words.
    script_.input.Type(std::string(rest.substr(1)));
    return true;
  } else if (command == "wheel") {
    const std::string_view steps = NextArgument(rest);
    if (steps.empty()) return Fail("'wheel' needs a number of steps");
    if (!ParseNumber(steps, "the wheel steps", -kMaxWheelSteps, kMaxWheelSteps, x)) return false;
    script_.input.Wheel(x);
  } else if (command == "clipboard" || command == "expect-clipboard") {
    std::string text;
    if (!ParseText(rest, command, text)) return false;
    if (command == "clipboard")
      script_.input.Clipboard(std::move(text));
    else
      ExpectClipboard(std::move(text), number);
    return true;
  } else if (command == "close") {
    script_.input.Close();
  } else if (command == "resize") {
    // The two initializers run from left to right, so the width is read first. If it is missing,
    // the height comes back empty too, and testing `wh` covers both.
    const std::string_view ww = NextArgument(rest), wh = NextArgument(rest);
    if (wh.empty()) return Fail("'resize' needs a width and a height");
    if (!ParseNumber(ww, "the width", 1, 32767, x) || !ParseNumber(wh, "the height", 1, 32767, y))
      return false;
    script_.input.Resize(x, y);
  } else if (command == "touch") {
    const std::string_view phase = NextArgument(rest);
    // FRAME serves as the mark for "no such phase", since it is not a touch event. A missing phase
    // ends up there as well and is reported as ''.
    const InputEvent::Kind kind = phase == "down"   ? InputEvent::TOUCH_DOWN
                                  : phase == "move" ? InputEvent::TOUCH_MOVE
                                  : phase == "up"   ? InputEvent::TOUCH_UP
                                                    : InputEvent::FRAME;
    if (kind == InputEvent::FRAME)
      return Fail("'touch' needs down, move or up, not " + Quoted(phase));
    if (!ParsePoint(rest, "touch " + std::string(phase), x, y)) return false;
    script_.input.Touch(kind, x, y);
  } else if (command == "wait") {
    return ParseWait(rest);
  } else if (command == "screenshot") {
    const std::string_view path = NextArgument(rest);
    if (path.empty()) return Fail("'screenshot' needs a file name");
    // The frame is the one that the events around this line lead to: after "wait 2" frame_ is 2
    // and the shot is of frame 3, whether the line stands before or after that frame's events.
    script_.shots.push_back({frame_ + 1, std::string(path), number});
  } else {
    return Fail("unknown command " + Quoted(word) +
                " (move, press, release, click, key, pad, type, wheel, clipboard, "
                "expect-clipboard, close, resize, touch, wait or screenshot)");
  }
  return ExpectEnd(rest, command);
}

bool Parser::ParseNumber(std::string_view word, const char* what, int low, int high, int& out) {
  long long value = 0;
  const char* end = word.data() + word.size();
  // from_chars takes a minus sign but no plus sign or leading blanks, and ignores the locale.
  // Stopping short of `end` exposes trailing characters, as in "12x", and a number too big for
  // long long comes back as a failure. The range is checked in long long, before the value is
  // narrowed to int.
  auto [stop, failure] = std::from_chars(word.data(), end, value);
  if (word.empty() || failure != std::errc() || stop != end || value < low || value > high)
    return Fail(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
                std::to_string(high) + ", not " + Quoted(word));
  out = static_cast<int>(value);
  return true;
}

bool Parser::ParsePoint(std::string_view& rest, const std::string& command, int& x, int& y) {
  const std::string_view wx = NextArgument(rest);
  const std::string_view wy = NextArgument(rest);
  if (wy.empty()) return Fail("'" + command + "' needs X and Y");
  // `x` may already be set when Y turns out to be malformed, so callers use the point only after a
  // true result.
  return ParseNumber(wx, "X", kMinCoordinate, kMaxCoordinate, x) &&
         ParseNumber(wy, "Y", kMinCoordinate, kMaxCoordinate, y);
}

// An optional button name; left when none is given.
bool Parser::ParseButton(std::string_view& rest, int& button) {
  const std::string_view word = NextArgument(rest);
  // Set before the word is examined, so that the optional argument has its default on the early
  // return.
  button = MOUSE_LEFT;
  if (word.empty()) return true;
  for (const NamedCode& b : kButtons) {
    if (SameName(word, b.name)) {
      button = b.code;
      return true;
    }
  }
  return Fail("unknown mouse button " + Quoted(word) + " (left, right or middle)");
}

// Tries the named keys, then a single letter, then a number. A lone digit is therefore a key code:
// "5" means code 5, not the character '5'.
bool Parser::ParseKey(std::string_view word, int& code) {
  for (const NamedCode& k : kKeys) {
    if (SameName(word, k.name)) {
      code = k.code;
      return true;
    }
  }
  if (word.size() == 1 && std::isalpha(static_cast<unsigned char>(word[0]))) {
    code = std::toupper(static_cast<unsigned char>(word[0]));  // letter keys are 65 to 90
    return true;
  }
  // Anything that starts like a number goes to ParseNumber, so that "-1" or "300" is answered with
  // the allowed range instead of "unknown key". Code 0 is refused.
  if (!word.empty() && (word.front() == '-' || (word.front() >= '0' && word.front() <= '9')))
    return ParseNumber(word, "a key code", 1, InputState::kKeys - 1, code);
  return Fail("unknown key " + Quoted(word) +
              " (escape, enter, backspace, tab, space, arrows, home, end, pageup, pagedown, "
              "delete, a letter, f1 to f12, or a code from 1 to 255)");
}

bool Parser::ParsePad(std::string_view word, int& button) {
  if (word.empty()) return Fail("'pad' needs a button name");
  for (const NamedCode& pad : kPads) {
    if (SameName(word, pad.name)) {
      button = pad.code;
      return true;
    }
  }
  return Fail("unknown pad button " + Quoted(word) + " (a, b, up, down, left, right, lb or rb)");
}

// Takes the modifier names joined with + to the front of `word` ("ctrl+shift+z" leaves "z"),
// setting their bits in `modifiers`. A + that ends the word is left, as part of the name.
bool Parser::ParseModifiers(std::string_view& word, int& modifiers) {
  modifiers = 0;
  // A plus sign counts as a separator only when something follows it. In "ctrl++" the first one
  // ends "ctrl" and leaves "+", whose own plus is last, so the loop stops with "+" as the name.
  // Naming a modifier twice sets the same bit again and has no further effect.
  for (size_t plus = word.find('+'); plus != std::string_view::npos && plus + 1 < word.size();
       plus = word.find('+')) {
    const std::string_view name = word.substr(0, plus);
    int bit = 0;
    for (const NamedCode& m : kModifiers)
      if (SameName(name, m.name)) bit = m.code;
    // Zero means that no table entry matched, which requires the MOD_ values to be nonzero. An
    // empty name, as in "+z", also ends here.
    if (!bit) return Fail("unknown modifier " + Quoted(name) + " (ctrl, shift or alt)");
    modifiers |= bit;
    word.remove_prefix(plus + 1);
  }
  return true;
}

bool Parser::ParseKeyWithModifiers(std::string_view word, int& code, int& modifiers) {
  return ParseModifiers(word, modifiers) && ParseKey(word, code);
}

// The clipboard text of a line: like type's, the rest of the line after one blank, here with
// escapes; it may be empty.
bool Parser::ParseText(std::string_view rest, const std::string& command, std::string& text) {
  // When the line ends right after the command, `rest` is empty and substr(1) would throw
  // std::out_of_range; the empty view is passed on instead and gives an empty text.
  if (Unescape(rest.empty() ? rest : rest.substr(1), text)) return true;
  return Fail("'" + command + "' text has a backslash that is not \\n, \\r, \\t or \\\\");
}

// When the replay reaches line `number`, a clipboard holding anything but `text` is noted in
// the script's failed checks.
void Parser::ExpectClipboard(std::string text, int number) {
  // The check runs long after the Parser is gone, so it captures its own copies and not `this`.
  // Copying the shared pointer keeps the list alive and common with the Script's failed_checks,
  // even after script.input has been moved elsewhere.
  script_.input.Check([failed = script_.failed_checks, text = std::move(text), number] {
    const std::string held = ClipboardText();
    if (held != text)
      failed->push_back({number, "expect-clipboard: expected " + Quoted(text) +
                                     ", the clipboard holds " + Quoted(held)});
  });
}

bool Parser::ParseWait(std::string_view& rest) {
  int frames = 1;
  const std::string_view word = NextArgument(rest);
  if (!word.empty() && !ParseNumber(word, "the number of frames", 1, kMaxScriptFrames, frames))
    return false;
  // Leaves room for the frame that follows the last wait, which Finish adds. From the start "wait
  // 999999" is accepted, for 1000000 frames in all, while "wait 1000000" passes ParseNumber and
  // fails here. Subtracting from the limit avoids forming a sum beyond it.
  if (frames > kMaxScriptFrames - 1 - frame_)
    return Fail("the script runs past " + std::to_string(kMaxScriptFrames) + " frames");
  frame_ += frames;
  script_.input.Next(frames);
  return ExpectEnd(rest, "wait");
}

// Reads with NextWord so that a comment can be told from a stray word: nothing or a word starting
// with # is accepted, anything else is an error.
bool Parser::ExpectEnd(std::string_view rest, const std::string& command) {
  const std::string_view word = NextWord(rest);
  if (word.empty() || word.front() == '#') return true;
  return Fail("unexpected " + Quoted(word) + " after the arguments of '" + command + "'");
}

}  // namespace

bool ParseScript(std::string_view text, Script& script, ScriptError& error) {
  // Drops the events and shots of an earlier parse and creates a new failed_checks list, so a
  // pointer taken from the old Script no longer sees new failures. This has to come before lines
  // are parsed, since checks capture the list. After a failure the script keeps what was parsed up
  // to that point.
  script = Script{};
  // Editors that save UTF-8 with a byte-order mark put it before the first line.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  Parser parser(script);
  int number = 0;
  while (!text.empty()) {
    // Blank and comment lines are counted too, so the number agrees with what a text editor shows.
    ++number;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a line feed. Then `end` is npos, and npos + 1 would wrap to 0,
    // removing nothing and repeating the loop forever. Text that ends in a line feed does not
    // yield an extra empty line.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!parser.ParseLine(line, number)) {
      error = {number, parser.Error()};
      return false;
    }
  }
  parser.Finish();
  return true;
}

bool LoadScript(const std::string& path, Script& script, std::string& error) {
  // Binary mode keeps the bytes as they are in the file, so the size limit counts real bytes. The
  // unique_ptr closes the file on each of the returns below.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    error = path + ": cannot open it (" + std::strerror(errno) + ")";
    return false;
  }
  // One byte more than the limit is requested, so a file that is too large shows up as a full
  // buffer without its size being asked for. A file of exactly kMaxScriptBytes still passes.
  std::string text(kMaxScriptBytes + 1, '\0');
  // Cleared so that a value found after the read does not stem from an earlier call; if the read
  // fails without setting errno, EIO is reported.
  errno = 0;
  text.resize(std::fread(text.data(), 1, text.size(), file.get()));
  if (std::ferror(file.get())) {
    error = path + ": cannot read it (" + std::strerror(errno ? errno : EIO) + ")";
    return false;
  }
  if (text.size() > kMaxScriptBytes) {
    error = path + ": the script is larger than " + std::to_string(kMaxScriptBytes) + " bytes";
    return false;
  }
  ScriptError script_error;
  if (!ParseScript(text, script, script_error)) {
    error = path + ":" + std::to_string(script_error.line) + ": " + script_error.message;
    return false;
  }
  return true;
}

// Produces the spellings that ParseKey reads back: 90 becomes "z", a code in kKeys its name, and
// any other code its decimal digits. Those digits parse again only from 1 up to the limit, which
// Observe checks before writing a key.
std::string KeyName(int code) {
  if (code >= 'A' && code <= 'Z') return std::string(1, static_cast<char>(code - 'A' + 'a'));
  const char* name = NameOf(code, kKeys, std::size(kKeys));
  return name ? name : std::to_string(code);
}

std::string KeyName(int code, int modifiers) { return ModifierPrefix(modifiers) + KeyName(code); }

ScriptRecorder::ScriptRecorder(const std::string& program)
    : text_("# Recorded by " + program + " --record; replay it with\n# " + program +
            " --headless --script FILE\n") {}

// Pointer moves within one frame collapse into the last one: only where the pointer is when a
// frame reads its input counts. A move back to where the replay's pointer already is is dropped.
void ScriptRecorder::Observe(const InputEvent& event) {
  const char* name = nullptr;
  switch (event.kind) {
    // Only counts. The wait is written by Write when a line follows, so idle frames at the end of
    // a session leave no trace. Forgetting the move line keeps a move in the next frame from
    // overwriting this frame's.
    case InputEvent::FRAME:
      ++frame_;
      move_line_ = std::string::npos;
      return;
    case InputEvent::MOVE:
      if (event.a == pointer_x_ && event.b == pointer_y_) return;
      // Cuts off this frame's earlier move, which is the last line as long as move_line_ is set.
      // Any other line clears move_line_ through Write, so in move, press, move both moves survive
      // and the press keeps its position.
      if (move_line_ != std::string::npos) text_.resize(move_line_);
      pointer_x_ = event.a;
      pointer_y_ = event.b;
      // Write clears move_line_, so the start it returns has to be stored after the call.
      move_line_ = Write("move " + std::to_string(event.a) + " " + std::to_string(event.b));
      return;
    case InputEvent::PRESS:
    case InputEvent::RELEASE:
      // With the modifiers held as the button went down or came up: a Shift+click replays as one.
      name = NameOf(event.a, kButtons, std::size(kButtons));
      // Buttons without a name in kButtons cannot be expressed in a script and are left out.
      if (name)
        Write(ModifierPrefix(event.b) + (event.kind == InputEvent::PRESS ? "press " : "release ") +
              name);
      return;
    case InputEvent::KEY:
      // A modifier key alone is left out: its state travels with the keys it modifies.
      if (event.a == KEY_SHIFT || event.a == KEY_CTRL || event.a == KEY_ALT) return;
      // Leaves out codes that ParseKey would refuse, since one bad line makes the whole recording
      // fail to load.
      if (event.a > 0 && event.a < InputState::kKeys) Write("key " + KeyName(event.a, event.b));
      return;
    case InputEvent::PAD:
      name = NameOf(event.a, kPads, std::size(kPads));
      if (name) Write("pad " + std::string(name));
      return;
    case InputEvent::WHEEL:
      if (event.a != 0)
        Write("wheel " + std::to_string(std::clamp(event.a, -kMaxWheelSteps, kMaxWheelSteps)));
      return;
    case InputEvent::CLIPBOARD:
      // What the program read is written when it is not what the replay's clipboard holds
      // already; what the program wrote, the replay writes too.
      if (event.a == 0 && event.text != clipboard_) Write("clipboard " + Escape(event.text));
      // Updated for reads and writes alike. Reading "x" twice writes one clipboard line; if the
      // program then puts "y" there and reads it back, neither step adds a line.
      clipboard_ = event.text;
      return;
    case InputEvent::TYPE: {
      // A line cannot hold line breaks; the window system never types them as text.
      std::string text;
      for (char c : event.text)
        if (c != '\n' && c != '\r') text += c;
      // Text made up only of line breaks is empty by now, and a type command without text would be
      // rejected on replay.
      if (!text.empty()) Write("type " + text);
      return;
    }
    case InputEvent::CLOSE:
      Write("close");
      return;
    case InputEvent::RESIZE:
      Write("resize " + std::to_string(event.a) + " " + std::to_string(event.b));
      return;
    case InputEvent::TOUCH_DOWN:
    case InputEvent::TOUCH_MOVE:
    case InputEvent::TOUCH_UP:
      // The finger is where the pointer is: a later move there need not be written.
      pointer_x_ = event.a;
      pointer_y_ = event.b;
      move_line_ = std::string::npos;
      Write(std::string(event.kind == InputEvent::TOUCH_DOWN   ? "touch down "
                        : event.kind == InputEvent::TOUCH_MOVE ? "touch move "
                                                               : "touch up ") +
            std::to_string(event.a) + " " + std::to_string(event.b));
      return;
  }
}

size_t ScriptRecorder::Write(const std::string& line) {
  // Puts the frames passed since the last line into a single wait: with line_frame_ 2 and frame_ 5
  // it writes "wait 3". Further lines in the same frame get none.
  if (frame_ > line_frame_) {
    text_ += "wait " + std::to_string(frame_ - line_frame_) + "\n";
    line_frame_ = frame_;
  }
  move_line_ = std::string::npos;
  // Taken after the wait has been appended, so when Observe cuts back to this position to replace
  // a move, the wait in front of it remains.
  const size_t start = text_.size();
  text_ += line + "\n";
  return start;
}

}  // namespace bevel
