// Malformed font files: each is refused (none) or fails with the stream's read error, promptly,
// and leaves nothing behind: no font, no open file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "font/bitmap_font.hpp"
#include "platform/screen.hpp"
#include "platform/stream.hpp"

namespace fs = std::filesystem;

namespace bevel {
namespace {

// A BMF1 file in memory, glyph by glyph.
struct Bytes {
  std::vector<unsigned char> b{'B', 'M', 'F', '1', 0, 0, 0, 0};
  Bytes& Int(int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(uint32_t(v) >> (8 * i)));
    return *this;
  }
  // A glyph record with its w × h pixel words (none when a size is not positive).
  Bytes& Glyph(int32_t w, int32_t h) {
    Int(w).Int(h);
    if (w > 0 && h > 0) b.resize(b.size() + 4 * size_t(w) * size_t(h), 0xFF);
    return *this;
  }
  // A glyph record's sizes without any pixel words: what a file claims and does not hold.
  Bytes& Sizes(int32_t w, int32_t h) { return Int(w).Int(h); }
  // The remaining glyphs of the 95, all w × h.
  Bytes& Rest(int glyphs_so_far, int32_t w, int32_t h) {
    for (int i = glyphs_so_far; i < TBitmapFont::NOCHR; ++i) Glyph(w, h);
    return *this;
  }
};

TBitmapFontPtr LoadBytes(const std::vector<unsigned char>& bytes) {
  EmbedFile("bad-font", bytes.data(), bytes.size());
  return TBitmapFont::Load("incbin::bad-font", 0);
}

enum Result { NONE, READ_ERROR, FONT };

Result Outcome(const std::vector<unsigned char>& bytes) {
  try {
    return LoadBytes(bytes) ? FONT : NONE;
  } catch (const StreamReadError&) {
    return READ_ERROR;
  }
}

TEST(BadFontInput, EachMalformedFileGetsOneClearResult) {
  auto magic = [](const char* m) {
    Bytes f;
    std::memcpy(f.b.data(), m, 4);
    return f.Rest(0, 1, 1).b;
  };
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    Result result;
  } cases[] = {
      {"empty file", {}, READ_ERROR},
      {"magic cut short", {'B', 'M', 'F'}, READ_ERROR},
      {"lower-case magic", magic("bmf1"), NONE},
      {"other format's magic", magic("\x89PNG"), NONE},
      {"magic with a NUL", magic("BMF\0"), NONE},
      {"magic only", {'B', 'M', 'F', '1'}, READ_ERROR},
      {"header only", Bytes().b, READ_ERROR},
      {"negative width", Bytes().Sizes(-1, 8).Rest(1, 1, 1).b, NONE},
      {"negative height", Bytes().Sizes(8, -1).Rest(1, 1, 1).b, NONE},
      {"negative size in the last glyph", Bytes().Rest(1, 1, 1).Sizes(-3, -3).b, NONE},
      {"most negative sizes", Bytes().Sizes(INT_MIN, INT_MIN).b, NONE},
      {"negative times negative is positive", Bytes().Sizes(-2, -2).Rest(1, 1, 1).b, NONE},
      {"all zero sizes", Bytes().Rest(0, 0, 0).b, FONT},
      {"zero width, some height", Bytes().Rest(0, 0, 8).b, FONT},
      // Any size is a glyph when the file holds its pixels, and a zero-area glyph holds none.
      {"huge width, zero height", Bytes().Sizes(INT_MAX, 0).Rest(1, 0, 0).b, FONT},
      {"zero width, huge height", Bytes().Sizes(0, INT_MAX).Rest(1, 0, 0).b, FONT},
      {"huge width, zero height in every glyph", Bytes().Sizes(1 << 30, 0).Rest(1, 1 << 30, 0).b,
       FONT},
      {"a glyph 1024 wide", Bytes().Glyph(1024, 1).Rest(1, 0, 0).b, FONT},
      {"a glyph 3000 wide", Bytes().Glyph(3000, 1).Rest(1, 0, 0).b, FONT},
      {"a glyph 5000 tall", Bytes().Glyph(1, 5000).Rest(1, 0, 0).b, FONT},
      {"a glyph 2000 by 2000", Bytes().Glyph(2000, 2000).Rest(1, 0, 0).b, FONT},
      {"wide glyph without its pixels", Bytes().Sizes(1025, 1).Rest(1, 0, 0).b, READ_ERROR},
      {"huge size", Bytes().Sizes(100000, 100000).b, READ_ERROR},
      {"size whose product overflows 32 bits", Bytes().Sizes(65536, 65536).b, READ_ERROR},
      {"product just past 32 bits", Bytes().Sizes(65537, 65535).b, READ_ERROR},
      {"huge size claimed, little data", Bytes().Sizes(1000, 1000).Rest(1, 0, 0).b, READ_ERROR},
  };
  for (const Case& c : cases) EXPECT_EQ(Outcome(c.bytes), c.result) << c.what;
}

// Glyphs as wide as int allows: text measures and draws without any sum overflowing.
TEST(BadFontInput, HugeGlyphWidthsMeasureWithoutOverflow) {
  SelectBackend(BACKEND_HEADLESS, 0);
  ASSERT_TRUE(OpenScreen(80, 60, 0, 60, 0));
  const std::vector<unsigned char> bytes =
      Bytes().Sizes(INT_MAX, 0).Rest(1, 1 << 30, 0).b;  // fixed pitch is off
  TBitmapFontPtr font = LoadBytes(bytes);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->MaxWidth(), INT_MAX);
  EXPECT_EQ(font->TextWidth("   "), INT_MAX);
  EXPECT_EQ(font->TextWidth("AB"), INT_MAX);
  EXPECT_EQ(font->TextWidth("A"), 1 << 30);
  EXPECT_EQ(font->TextHeight("A"), 0);
  font->Draw("  A", -100, 0, 255, 255, 255);
  font->DrawRight("  A", INT_MIN + 5, 0, 255, 255, 255);
  font->CentreOn("  A", INT_MIN, INT_MIN, 255, 255, 255);
  font->Centre("  A", 0, 255, 255, 255);
  font->is_fixed = 1;
  font->DrawRight(std::string(100, ' '), INT_MIN, 0, 255, 255, 255);
  CloseScreen();
}

TEST(BadFontInput, TruncatedAnywhereFailsWithTheReadError) {
  Bytes f;
  f.Int(0).Int(0);  // a 0×0 space, then glyphs of several sizes
  for (int i = 1; i < TBitmapFont::NOCHR; ++i) f.Glyph(i % 4, 3);
  const std::vector<unsigned char> full = f.b;
  ASSERT_EQ(Outcome(full), FONT);
  for (size_t cut = 0; cut < full.size(); ++cut) {
    const std::vector<unsigned char> bytes(full.begin(), full.begin() + cut);
    ASSERT_EQ(Outcome(bytes), READ_ERROR) << "cut after " << cut << " of " << full.size();
  }
}

// Count of this process's open file descriptors.
int OpenFiles() {
  int n = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++n;
  }
  return n;
}

TEST(BadFontInput, FailedLoadsFromDiskLeaveNoFileOpen) {
  const fs::path dir = fs::temp_directory_path() / ("bevel_bad_font_" + std::to_string(getpid()));
  fs::create_directories(dir);
  auto write = [&](const std::string& name, const std::vector<unsigned char>& bytes) {
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return (dir / name).string();
  };
  std::vector<unsigned char> truncated = Bytes().Rest(0, 2, 2).b;
  truncated.resize(truncated.size() / 2);
  const std::string bad_magic = write("bad_magic.bmf", {'X', 'M', 'F', '1', 0, 0, 0, 0});
  const std::string short_file = write("short.bmf", truncated);
  const std::string bad_size = write("bad_size.bmf", Bytes().Glyph(-1, -1).b);

  const int before = OpenFiles();
  for (int i = 0; i < 50; ++i) {
    EXPECT_FALSE(TBitmapFont::Load(bad_magic, 0));
    EXPECT_THROW(TBitmapFont::Load(short_file, 0), StreamReadError);
    EXPECT_FALSE(TBitmapFont::Load(bad_size, 0));
    EXPECT_FALSE(TBitmapFont::Load(dir.string(), 0)) << "a directory is no font";
  }
  EXPECT_EQ(OpenFiles(), before);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bevel
