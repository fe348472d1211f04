/*
 * Turns the text of a BDF bitmap font into a Font, taking just the glyphs whose codes the caller
 * asks for. ImportBdf makes a BdfReader, which first walks the lines once, collecting font-wide
 * values and wanted glyphs, and then draws those glyphs onto cells of one common height. Drawing
 * waits until the reading is done because the height and the default box and advance may come from
 * lines after a glyph. Glyph rows stay views into the input text, so that text must outlive the
 * reader. The first fault ends the work with false and leaves its message in error_.
 */
#include "tools/bdf_import.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>
#include <optional>

namespace bevel::bmf {
namespace {

// Offsets and sizes beyond this are taken as a damaged file.
constexpr int kLargestOffset = kMaxGlyphSide;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // A carriage return is dropped here as well, so files with CRLF line ends read the same as those
  // with LF.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Cuts the next word off the front of `s`, so repeated calls walk along a line: "BBX 8 16" gives
// "BBX" and leaves " 8 16". At the end of the line it gives an empty word, which Int then rejects.
std::string_view Word(std::string_view& s) {
  s = Trim(s);
  std::size_t end = 0;
  while (end < s.size() && s[end] != ' ' && s[end] != '\t') ++end;
  std::string_view word = s.substr(0, end);
  s.remove_prefix(end);
  return word;
}

// The whole word must be a number, so "12x" and an empty word fail. std::from_chars takes no
// leading plus, hence its removal first. `value` may have changed even when the result is false.
bool Int(std::string_view word, int& value) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return !word.empty() && ec == std::errc() && ptr == word.data() + word.size();
}

// Reads `n` integers from the rest of a line; false when there are fewer or they are not
// numbers. Extra words are allowed (BDF lets properties carry more).
bool Ints(std::string_view rest, int* values, int n) {
  for (int i = 0; i < n; ++i) {
    if (!Int(Word(rest), values[i])) return false;
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The fields stand in the order of the numbers on BBX and FONTBOUNDINGBOX lines, and Ints fills
// them starting at `w`, so the order must not change.
struct Box {
  int w = 0, h = 0, x = 0, y = 0;
};

// A glyph as read, not yet drawn. An empty `advance` or `box` means the font's own value applies;
// a code still at -1 makes Keep drop the glyph.
struct BdfGlyph {
  int code = -1;
  int line = 0;
  std::optional<int> advance;
  std::optional<Box> box;
  std::vector<std::string_view> rows;
};

class BdfReader {
 public:
  BdfReader(std::string_view text, const std::string& name) : text_(text), name_(name) {}

  // `codes` must be in ascending order, because Keep looks glyphs up in it by binary search.
  bool Run(const std::vector<int>& codes, Font& font, std::vector<int>& missing) {
    wanted_ = &codes;
    if (!ReadAll()) return false;
    return Build(codes, font, missing);
  }
  const std::string& error() const { return error_; }

 private:
  bool Fail(const std::string& what) {
    error_ = name_ + ":" + std::to_string(line_) + ": " + what;
    return false;
  }

  // A fault of the whole font rather than of one line.
  bool FailFile(const std::string& what) {
    error_ = name_ + ": " + what;
    return false;
  }

  bool NextLine(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    std::size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    line = Trim(text_.substr(pos_, end - pos_));
    // This may step one past the end when the last line has no newline; the test at the top allows
    // for that.
    pos_ = end + 1;
    ++line_;
    return true;
  }

  bool ReadAll() {
    std::string_view line;
    if (!NextLine(line) || Word(line) != "STARTFONT") {
      line_ = std::max(line_, 1);
      return Fail("not a BDF font (it does not begin with STARTFONT)");
    }
    while (NextLine(line)) {
      std::string_view rest = line;
      const std::string_view key = Word(rest);
      if (key == "FONTBOUNDINGBOX") {
        Box b;
        if (!Ints(rest, &b.w, 4) || !SaneBox(b)) return Fail("a malformed FONTBOUNDINGBOX");
        bounds_ = b;
      } else if (key == "FONT_ASCENT" || key == "FONT_DESCENT") {
        int v = 0;
        if (!Int(Word(rest), v) || v < -kLargestOffset || v > kLargestOffset)
          return Fail("a malformed " + std::string(key));
        (key == "FONT_ASCENT" ? ascent_ : descent_) = v;
      } else if (key == "SPACING") {
        const std::string_view v = Word(rest);
        // The value is accepted with or without its quotes.
        fixed_ = v == "\"M\"" || v == "\"C\"" || v == "M" || v == "C";
      } else if (key == "DWIDTH") {
        int d[2];
        if (!Ints(rest, d, 2) || d[0] < 0 || d[0] > kMaxGlyphSide)
          return Fail("a malformed DWIDTH");
        advance_ = d[0];
      } else if (key == "STARTCHAR") {
        if (!Char()) return false;
      } else if (key == "ENDFONT") {
        return true;
      }
    }
    return Fail("end of file before ENDFONT");
  }

  static bool SaneBox(const Box& b) {
    return b.w >= 0 && b.h >= 0 && b.w <= kMaxGlyphSide && b.h <= kMaxGlyphSide &&
           std::abs(b.x) <= kLargestOffset && std::abs(b.y) <= kLargestOffset;
  }

  // One glyph, from the line after STARTCHAR to ENDCHAR.
  bool Char() {
    BdfGlyph g;
    g.line = line_;
    std::string_view line;
    bool bitmap = false;
    while (NextLine(line)) {
      std::string_view rest = line;
      if (bitmap) {
        if (line == "ENDCHAR") return Keep(std::move(g));
        // Without this check a lost ENDCHAR would make the following lines count as bitmap rows.
        if (line.starts_with("STARTCHAR") || line.starts_with("ENDFONT"))
          return Fail("ENDCHAR missing for the glyph that starts at line " +
                      std::to_string(g.line));
        g.rows.push_back(line);
        continue;
      }
      const std::string_view key = Word(rest);
      if (key == "ENCODING") {
        if (!Int(Word(rest), g.code)) return Fail("a malformed ENCODING");
      } else if (key == "DWIDTH") {
        int d[2];
        if (!Ints(rest, d, 2) || d[0] < 0 || d[0] > kMaxGlyphSide)
          return Fail("a malformed DWIDTH");
        g.advance = d[0];
      } else if (key == "BBX") {
        Box b;
        if (!Ints(rest, &b.w, 4) || !SaneBox(b)) return Fail("a malformed BBX");
        g.box = b;
      } else if (key == "BITMAP") {
        bitmap = true;
      } else if (key == "ENDCHAR") {
        return Keep(std::move(g));
      } else if (key == "STARTCHAR" || key == "ENDFONT") {
        return Fail("ENDCHAR missing for the glyph that starts at line " + std::to_string(g.line));
      }
    }
    return Fail("end of file inside the glyph that starts at line " + std::to_string(g.line));
  }

  bool Keep(BdfGlyph g) {
    // An unwanted glyph is no fault, and its row count goes unchecked.
    if (g.code < 0 || !std::binary_search(wanted_->begin(), wanted_->end(), g.code)) return true;
    if (glyphs_.count(g.code)) return true;  // the first glyph for a code wins
    const int rows = g.box ? g.box->h : bounds_ ? bounds_->h : 0;
    if (static_cast<int>(g.rows.size()) != rows) {
      return Fail("the glyph that starts at line " + std::to_string(g.line) + " (" +
                  DescribeCode(g.code) + ") has " + std::to_string(g.rows.size()) +
                  " bitmap rows, its box " + std::to_string(rows));
    }
    glyphs_.emplace(g.code, std::move(g));
    return true;
  }

  bool Build(const std::vector<int>& codes, Font& font, std::vector<int>& missing) {
    if (!bounds_) return FailFile("no FONTBOUNDINGBOX line");
    // Without FONT_ASCENT and FONT_DESCENT the font's box supplies them: a height of 16 with y =
    // -4 gives ascent 12, descent 4 and a cell 16 high.
    const int ascent = ascent_.value_or(bounds_->h + bounds_->y);
    const int descent = descent_.value_or(-bounds_->y);
    const int height = ascent + descent;
    if (height <= 0 || height > kMaxGlyphSide) {
      return FailFile("the font's ascent and descent (" + std::to_string(ascent) + " and " +
                      std::to_string(descent) + ") give no usable height");
    }
    // From here on a failure can leave `font` partly filled.
    font = Font{};
    font.is_fixed = fixed_ ? 1 : 0;
    missing.clear();
    std::vector<int> missing_base;
    for (int code : codes) {
      auto it = glyphs_.find(code);
      if (it == glyphs_.end()) {
        (code <= kLastCode ? missing_base : missing).push_back(code);
        continue;
      }
      Glyph g;
      if (!Render(it->second, ascent, height, g)) return false;
      if (code <= kLastCode)
        font.ForCode(code) = std::move(g);
      else
        font.extras[code] = std::move(g);
    }
    // Missing codes up to kLastCode are gathered first, so that one message names them all; higher
    // ones are merely reported through `missing`.
    if (!missing_base.empty()) {
      error_ =
          name_ + ": no glyph for " + DescribeCodes(missing_base) + ", which every font must have";
      return false;
    }
    return true;
  }

  // The glyph's bitmap on a cell `height` high and its advance wide, its baseline `ascent`
  // rows from the top.
  bool Render(const BdfGlyph& b, int ascent, int height, Glyph& g) {
    const Box box = b.box.value_or(*bounds_);
    g.w = b.advance.value_or(advance_.value_or(box.w));
    g.h = height;
    g.pixels.assign(static_cast<std::size_t>(g.w) * g.h, kBackground);
    // BDF measures y upwards from the baseline, while rows count downwards. With ascent 12 and a
    // box 10 high at y = -2, the top is 12 - 8 = row 4.
    const int top = ascent - (box.y + box.h);
    // The font's box may have been given (again) after the glyph was read.
    if (static_cast<int>(b.rows.size()) != box.h) {
      // Reading is over by now, so the line number goes back to the glyph's STARTCHAR for the
      // message.
      line_ = b.line;
      return Fail(DescribeCode(b.code) + ": " + std::to_string(b.rows.size()) +
                  " bitmap rows, its box " + std::to_string(box.h));
    }
    for (int row = 0; row < box.h; ++row) {
      const std::string_view hex = b.rows[row];
      // A hex digit holds four pixels, so a box 10 wide needs at least three digits. Longer rows
      // pass, and their extra digits are ignored.
      if (hex.size() * 4 < static_cast<std::size_t>(box.w)) {
        line_ = b.line;
        return Fail(DescribeCode(b.code) + ": bitmap row " + std::to_string(row + 1) +
                    " holds fewer than its " + std::to_string(box.w) + " pixels");
      }
      for (int col = 0; col < box.w; ++col) {
        const int digit = HexDigit(hex[col / 4]);
        if (digit < 0) {
          line_ = b.line;
          return Fail(DescribeCode(b.code) + ": bitmap row " + std::to_string(row + 1) +
                      " is not hexadecimal");
        }
        // The leftmost pixel is the digit's highest bit: column 5 tests bit 4 of the second digit.
        if (!(digit & (8 >> (col % 4)))) continue;
        const int x = box.x + col, y = top + row;
        // A box may reach outside the cell, for instance with a negative x; ink there is cut off.
        if (x >= 0 && x < g.w && y >= 0 && y < g.h)
          g.pixels[static_cast<std::size_t>(y) * g.w + x] = kInk;
      }
    }
    return true;
  }

  std::string_view text_;
  // Held by reference, so the caller's string must outlive the reader.
  const std::string& name_;
  std::string error_;
  std::size_t pos_ = 0;
  int line_ = 0;
  const std::vector<int>* wanted_ = nullptr;
  std::optional<Box> bounds_;
  std::optional<int> ascent_, descent_, advance_;
  bool fixed_ = false;
  std::map<int, BdfGlyph> glyphs_;
};

}  // namespace

// `codes` must be ascending. `error` may be null, and is written only on failure.
bool ImportBdf(std::string_view text, const std::string& name, const std::vector<int>& codes,
               Font& font, std::vector<int>& missing, std::string* error) {
  BdfReader reader(text, name);
  if (reader.Run(codes, font, missing)) return true;
  if (error) *error = reader.error();
  return false;
}

}  // namespace bevel::bmf
