/*
 * Parses readable glyph source into a Font and writes a Font back as such source.
 * SourceParser::Run feeds lines to Line, which passes them to Row while a glyph is open and
 * otherwise picks a handler by the first word. Header and ExtraHeader check the code and hand over
 * to Sizes, which opens the glyph; Row fills it and closes it after its last row. Finish makes the
 * checks that need the whole text. The first mistake ends the parse, with its line number in the
 * message. FormatSource relies on the same line rules, down to blank lines as the rows of
 * zero-width glyphs.
 */
#include "tools/bmf_io.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <utility>

#include "tools/bmf_common.hpp"

namespace bevel::bmf {
namespace {

// Serves to give a stray row of pixels a better message than "unrecognised line"; rows of an open
// glyph do not come through here.
bool IsRowLike(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c == '#' || c == '.'; });
}

// Reads glyph source one line at a time. A glyph is "open" from its char line until it
// has all its rows; while open, every line is one of its rows (a blank line is a row of
// a zero-width glyph), so comments and blank lines only go between glyphs.
class SourceParser {
 public:
  // Both are kept as references, so the name and the font must outlive the parser.
  SourceParser(const std::string& name, Font& font) : name_(name), font_(font) {}

  bool Run(std::string_view text) {
    font_ = Font{};
    std::size_t pos = 0;
    while (pos < text.size()) {
      std::size_t end = text.find('\n', pos);
      if (end == std::string_view::npos) end = text.size();
      ++line_;
      // Trimming the right end drops the '\r' of CRLF files and trailing blanks, so neither counts
      // towards the length of a row. Leading blanks stay and are a mistake in a row.
      if (!Line(TrimRight(text.substr(pos, end - pos)))) return false;
      // Text that ends in a newline has no further line after it. A zero-width glyph at the end
      // therefore needs a newline for each of its rows, the last included.
      pos = end + 1;
    }
    return Finish();
  }

  const std::string& error() const { return error_; }

 private:
  // The glyph being filled. The pointer leads into the font's array or its extras map, neither of
  // which moves its elements when other glyphs are added.
  struct OpenGlyph {
    int code = 0;
    int header_line = 0;
    int rows = 0;  // rows read so far
    Glyph* glyph = nullptr;
  };

  // Returns false so that a caller can report and stop in one statement. The line is a parameter
  // because Finish may point back at an earlier heading.
  bool Fail(int line, const std::string& what) {
    error_ = name_ + ":" + std::to_string(line) + ": " + what;
    return false;
  }

  bool Line(std::string_view line) {
    // Must come before the test for blank lines and comments, which would otherwise swallow the
    // rows of a zero-width glyph and hide a comment among rows.
    if (open_) return Row(line);
    std::string_view rest = TrimLeft(line);
    if (rest.empty() || rest.starts_with("//")) return true;
    std::string_view word = NextWord(rest);
    if (word == "is_fixed") return IsFixed(rest);
    if (word == "height") return Height(rest);
    if (word == "char") return Header(rest);
    if (word.starts_with("U+")) return ExtraHeader(word, rest);
    // Typically one row too many: after a glyph of height 8 is complete, a ninth row ends up here.
    // Sizes has stored the glyph for last_code_ by then, so Find does not return null.
    if (IsRowLike(line)) {
      if (last_code_ < 0) return Fail(line_, "a row of pixels before the first 'char' line");
      const Glyph& last = *font_.Find(last_code_);
      return Fail(line_, "a row of pixels outside any glyph: " + DescribeCode(last_code_) +
                             " (line " + std::to_string(last_header_line_) + ") already has its " +
                             std::to_string(last.h) + " rows");
    }
    return Fail(line_, "unrecognised line \"" + Excerpt(line) +
                           "\" (expected 'is_fixed', 'height', 'char', 'U+XXXX' or a // comment)");
  }

  bool IsFixed(std::string_view rest) {
    // Lines count from 1, so 0 can stand for "not seen yet"; the other stored line numbers work
    // the same way.
    if (is_fixed_line_ != 0) {
      return Fail(line_, "a second 'is_fixed' line (the first is at line " +
                             std::to_string(is_fixed_line_) + ")");
    }
    std::string_view value = NextWord(rest);
    if (!ParseInt(value, font_.is_fixed) || !TrimLeft(rest).empty()) {
      return Fail(line_, "expected 'is_fixed N' with N a whole number, as in: is_fixed 0");
    }
    is_fixed_line_ = line_;
    return true;
  }

  bool Height(std::string_view rest) {
    if (height_line_ != 0) {
      return Fail(line_, "a second 'height' line (the first is at line " +
                             std::to_string(height_line_) + ")");
    }
    // Sizes copies the default into a glyph as its heading is read, so a later 'height' line would
    // miss the glyphs before it.
    if (last_code_ >= 0) {
      return Fail(line_, "the 'height' line must come before the first glyph");
    }
    std::string_view value = NextWord(rest);
    if (!ParseSize(value, default_height_) || !TrimLeft(rest).empty()) {
      return Fail(line_, "expected 'height N' with N from 0 to " + std::to_string(kMaxGlyphSide) +
                             ", as in: height 8");
    }
    height_line_ = line_;
    return true;
  }

  // char 'C' CODE width W [height H]
  bool Header(std::string_view rest) {
    static const std::string kExample = " (as in: char 'A' 65 width 8)";
    rest = TrimLeft(rest);
    // Checked by position, not by word, so that the space in ' ' and the quote in ''' can be named
    // without escapes. A fourth character, if present, must be a blank.
    if (rest.size() < 3 || rest[0] != '\'' || rest[2] != '\'' ||
        (rest.size() > 3 && !IsSpace(rest[3]))) {
      return Fail(line_, "expected a character in single quotes after 'char'" + kExample);
    }
    const char named = rest[1];
    rest.remove_prefix(3);

    int code = 0;
    std::string_view word = NextWord(rest);
    if (!ParseInt(word, code)) {
      return Fail(line_, "expected the character code after '" + Printable(named) + "'" + kExample);
    }
    if (code < kFirstCode || code > kLastCode) {
      return Fail(line_, "code " + std::to_string(code) + " is outside " +
                             std::to_string(kFirstCode) + ".." + std::to_string(kLastCode));
    }
    // The character and its number have to agree, which catches a slip in either: 'A' with 66 is
    // refused. The cast keeps a byte above 127 from comparing as negative where char is signed.
    if (static_cast<unsigned char>(named) != code) {
      return Fail(line_, "'" + Printable(named) + "' does not match code " + std::to_string(code) +
                             ", which is " + DescribeCode(code));
    }
    // The range check above keeps this index within 0..94.
    int& first_line = defined_at_[code - kFirstCode];
    if (first_line != 0) {
      return Fail(line_, "a second glyph for " + DescribeCode(code) + " (the first is at line " +
                             std::to_string(first_line) + ")");
    }

    first_line = line_;
    return Sizes(code, rest, kExample);
  }

  // U+XXXX width W [height H]: a glyph beyond ASCII.
  bool ExtraHeader(std::string_view word, std::string_view rest) {
    static const std::string kExample = " (as in: U+00E9 width 6)";
    int code = 0;
    const std::string_view hex = word.substr(2);
    auto [ptr, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), code, 16);
    // Six digits are enough for 10FFFF, so a longer word is refused even when it is padded with
    // zeros. from_chars takes a minus sign too; a negative result falls to the range check below.
    if (hex.empty() || hex.size() > 6 || ec != std::errc() || ptr != hex.data() + hex.size()) {
      return Fail(line_, "expected a hexadecimal code point after 'U+'" + kExample);
    }
    if (code <= kLastCode || code > kLastCodePoint) {
      return Fail(line_, "code point " + std::string(word) +
                             " is not above U+007E and at most U+10FFFF (codes 32..126 are "
                             "written as char lines)");
    }
    if (code >= 0xD800 && code <= 0xDFFF) {
      return Fail(line_, std::string(word) + " is a surrogate, not a character");
    }
    // operator[] makes a 0 entry for a new code, which reads as "not defined yet". The line is
    // also kept for Finish, which names it when the glyph is too tall.
    int& first_line = extra_defined_at_[code];
    if (first_line != 0) {
      return Fail(line_, "a second glyph for " + DescribeCode(code) + " (the first is at line " +
                             std::to_string(first_line) + ")");
    }
    first_line = line_;
    return Sizes(code, rest, kExample);
  }

  // "width W [height H]" of a glyph heading; opens the glyph for its rows.
  bool Sizes(int code, std::string_view rest, const std::string& kExample) {
    int w = 0;
    if (NextWord(rest) != "width") {
      return Fail(line_, "expected 'width W' after the code" + kExample);
    }
    if (!ParseSize(NextWord(rest), w)) {
      return Fail(line_,
                  "the width must be a whole number from 0 to " + std::to_string(kMaxGlyphSide));
    }
    // Stays -1 when there was no 'height' line and this heading gives none either; the h < 0 test
    // below then asks for one.
    int h = default_height_;
    std::string_view word = NextWord(rest);
    if (word == "height") {
      if (!ParseSize(NextWord(rest), h)) {
        return Fail(line_,
                    "the height must be a whole number from 0 to " + std::to_string(kMaxGlyphSide));
      }
      word = NextWord(rest);
    }
    // Whatever follows the sizes is an error, and so is a misspelt "height", which arrives here as
    // the unexpected word.
    if (!word.empty()) {
      return Fail(line_, "unexpected \"" + Excerpt(word) + "\" at the end of the char line");
    }
    if (h < 0) {
      return Fail(line_, "no height for " + DescribeCode(code) +
                             ": add 'height H' to this line or a 'height' line before the glyphs");
    }

    Glyph& glyph = code <= kLastCode ? font_.ForCode(code) : font_.extras[code];
    glyph.w = w;
    glyph.h = h;
    // Filled with background at once, so the pixels match w and h even if the source breaks off
    // among the rows.
    glyph.pixels.assign(static_cast<std::size_t>(w) * h, kBackground);
    last_code_ = code;
    last_header_line_ = line_;
    open_ = OpenGlyph{code, line_, 0, &glyph};
    // A glyph of height 0 is complete already. Left open, it would take the next line as a row,
    // and the count in Row, being 1 by then, would never equal its height.
    if (h == 0) open_.reset();
    return true;
  }

  bool Row(std::string_view line) {
    Glyph& glyph = *open_->glyph;
    std::string_view probe = line;
    const std::string_view first = NextWord(probe);
    // A new heading means that the open glyph is short of rows, which says more than a complaint
    // about the character 'c' or 'U' would.
    if (first == "char" || first.starts_with("U+")) return Fail(line_, MissingRows());
    // A blank line is a proper row for width 0; for a wider glyph it most likely marks the end of
    // too few rows.
    if (line.empty() && glyph.w > 0) return Fail(line_, MissingRows() + " (blank line)");
    if (TrimLeft(line).starts_with("//")) {
      return Fail(line_, MissingRows() + " (comments go between glyphs, not among the rows)");
    }

    const std::string which =
        "row " + std::to_string(open_->rows + 1) + " of " + DescribeCode(open_->code);
    // Comes before the length check, so that a stray character is reported with its column even
    // when the row also has the wrong length.
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] != '#' && line[i] != '.') {
        return Fail(line_, which + ": '" + Printable(line[i]) + "' at column " +
                               std::to_string(i + 1) +
                               "; rows hold only '#' (ink) and '.' (background)");
      }
    }
    if (line.size() != static_cast<std::size_t>(glyph.w)) {
      return Fail(line_, which + " is " + std::to_string(line.size()) +
                             " pixels long, but the glyph is declared " + std::to_string(glyph.w) +
                             " wide");
    }
    for (int x = 0; x < glyph.w; ++x) {
      // The rows read so far are also the index of this row: with two read, an 8-wide glyph
      // continues at pixel 16.
      glyph.pixels[static_cast<std::size_t>(open_->rows) * glyph.w + x] =
          line[x] == '#' ? kInk : kBackground;
    }
    if (++open_->rows == glyph.h) open_.reset();
    return true;
  }

  bool Finish() {
    line_ = std::max(line_, 1);  // an empty source still gets a line to point at
    // Rows still owed come first: a source cut off inside a glyph would otherwise be reported for
    // the glyphs that never followed.
    if (open_) return Fail(line_, "end of file: " + MissingRows());
    if (is_fixed_line_ == 0) {
      return Fail(line_, "end of file: no 'is_fixed' line (add one, as in: is_fixed 0)");
    }
    std::string missing;
    int count = 0;
    for (int code = kFirstCode; code <= kLastCode; ++code) {
      if (defined_at_[code - kFirstCode] != 0) continue;
      // Names the first eight and counts the rest: with no glyphs at all, eight names and " and 87
      // more".
      if (++count <= 8) missing += (count > 1 ? ", " : "") + DescribeCode(code);
    }
    if (count > 8) missing += " and " + std::to_string(count - 8) + " more";
    if (count > 0) return Fail(line_, "end of file: no glyph for " + missing);
    // The toolkit ignores an extension block with a glyph taller than every base glyph.
    const int base_height = font_.BaseHeight();
    // Left until the end because extra glyphs may stand before base glyphs in the source, so the
    // base height is not settled sooner. The error points at the heading of the tall glyph, not at
    // the last line.
    for (const auto& [code, glyph] : font_.extras) {
      if (glyph.h > base_height) {
        return Fail(extra_defined_at_[code], DescribeCode(code) + " is " + std::to_string(glyph.h) +
                                                 " pixels high, taller than the tallest glyph of "
                                                 "codes 32..126 (" +
                                                 std::to_string(base_height) + ")");
      }
    }
    return true;
  }

  // Needs an open glyph, as it reads open_ unchecked; Row and Finish call it while one is open.
  std::string MissingRows() const {
    return DescribeCode(open_->code) + " (line " + std::to_string(open_->header_line) +
           ") has only " + std::to_string(open_->rows) + " of its " +
           std::to_string(open_->glyph->h) + " rows";
  }

  // The common limit for widths and heights. Zero is allowed, and 1024 is the largest value that
  // passes.
  static bool ParseSize(std::string_view word, int& value) {
    return ParseInt(word, value) && value >= 0 && value <= kMaxGlyphSide;
  }

  const std::string& name_;
  Font& font_;
  std::string error_;
  int line_ = 0;
  int is_fixed_line_ = 0;
  int height_line_ = 0;
  int default_height_ = -1;  // -1: every char line must give its own
  // -1 until a heading has been accepted. It keeps its value after the glyph closes, for the
  // message about surplus rows and for the check that 'height' comes first.
  int last_code_ = -1;
  int last_header_line_ = 0;
  std::array<int, kGlyphCount> defined_at_{};  // line of each glyph's char line, 0 = none yet
  std::map<int, int> extra_defined_at_;        // line of each U+ heading
  std::optional<OpenGlyph> open_;
};

}  // namespace

bool ParseSource(std::string_view text, const std::string& name, Font& font, std::string* error) {
  SourceParser parser(name, font);
  if (parser.Run(text)) return true;
  SetError(error, parser.error());
  return false;
}

// Counts heights and inexact pixels before it writes anything, because both results go at the top
// of the text.
std::string FormatSource(const Font& font, const std::string& origin) {
  // The most common height goes on the 'height' line; other glyphs carry their own.
  std::map<int, int> heights;
  int odd_pixels = 0;
  // Only the base glyphs decide the common height; an extra glyph of another height carries its
  // own.
  for (const Glyph& g : font.glyphs) ++heights[g.h];
  auto count_odd = [&](const Glyph& g) {
    for (uint32_t p : g.pixels) odd_pixels += (p != kInk && p != kBackground);
  };
  for (const Glyph& g : font.glyphs) count_odd(g);
  for (const auto& [code, g] : font.extras) count_odd(g);
  int height = 0;
  int best = 0;
  for (auto [h, n] : heights) {
    // The map runs from low to high and a tie does not replace the best so far, so the smaller
    // height wins: with 40 glyphs of height 8, 40 of 10 and 15 of 12, the line says 8.
    if (n > best) height = h, best = n;
  }

  std::string out;
  out += "// bevel bitmap font source, dumped from " + origin + ".\n";
  out += "// Build the font again with: bevel-bmfont compile THIS.txt OUT.bmf\n";
  out += "//\n";
  out += "// '//' starts a comment line; blank lines between glyphs are ignored.\n";
  out += "//   is_fixed N                        the font's is_fixed flag (0 = proportional)\n";
  out +=
      "//   height N                          height of every glyph whose char line gives none\n";
  out += "//   char 'C' CODE width W [height H]  the glyph for C: its H rows follow, top to\n";
  out += "//                                     bottom, W characters each: '#' ink 0xFFFFFFFF,\n";
  out += "//                                     '.' background 0x00000000\n";
  if (!font.extras.empty())
    out += "//   U+XXXX width W [height H]         a glyph beyond ASCII, its rows as above\n";
  out += "// Pixels that are neither 0xFFFFFFFF nor 0x00000000 are written as '#' when their\n";
  out += "// alpha is 128 or more and as '.' otherwise (" + std::to_string(odd_pixels) +
         " such pixels in this font).\n\n";
  out += "is_fixed " + std::to_string(font.is_fixed) + "\n";
  out += "height " + std::to_string(height) + "\n";
  // Completes a heading that the caller has left without a newline, then writes the rows. A
  // zero-width glyph gives g.h blank lines, which the parser counts as its rows.
  auto rows = [&](const Glyph& g) {
    if (g.h != height) out += " height " + std::to_string(g.h);
    out += "\n";
    for (int y = 0; y < g.h; ++y) {
      // The top byte is the alpha: 0x80FF0000 has 128 and becomes '#', 0x7FFFFFFF has 127 and
      // becomes '.'.
      for (int x = 0; x < g.w; ++x) out += (g.At(x, y) >> 24) >= 128 ? '#' : '.';
      out += "\n";
    }
  };
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    const Glyph& g = font.ForCode(code);
    // The character goes between the quotes as it is, even a quote or a space, since Header reads
    // it by position.
    out += "\nchar '" + std::string(1, static_cast<char>(code)) + "' " + std::to_string(code) +
           " width " + std::to_string(g.w);
    rows(g);
  }
  for (const auto& [code, g] : font.extras) {
    // The character itself goes into a comment above the heading, where the parser skips it. For
    // codes beyond the base, DescribeCode gives the U+ form that ExtraHeader expects.
    out += "\n// " + Utf8(code) + "\n" + DescribeCode(code) + " width " + std::to_string(g.w);
    rows(g);
  }
  return out;
}

}  // namespace bevel::bmf
