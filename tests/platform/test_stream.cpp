// Read streams over embedded bytes and files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/stream.hpp"

namespace bevel {
namespace {

// The bytes are laid out in the order the reads take them: four letters, 0x04030201 and -2 as
// little-endian four-byte integers, then one last byte, 13 in all.
const unsigned char kBytes[] = {'B',  'M',  'F',  '1',  0x01, 0x02, 0x03,
                                0x04, 0xFE, 0xFF, 0xFF, 0xFF, 'x'};

TEST(Stream, ReadsEmbeddedBytesLittleEndian) {
  EmbedFile("bytes.bin", kBytes, sizeof kBytes);
  TStream s = OpenReadStream("incbin::bytes.bin");
  ASSERT_TRUE(s);
  EXPECT_EQ(ReadString(s, 4), "BMF1");
  EXPECT_EQ(ReadInt(s), 0x04030201);
  EXPECT_EQ(ReadInt(s), -2);
  // An empty read takes no bytes, so the 'x' is still there for the next one.
  EXPECT_EQ(ReadString(s, 0), "");
  EXPECT_EQ(ReadString(s, 1), "x");
  Close(s);
}

TEST(Stream, ShortReadsThrowTheStreamError) {
  // Only the first 6 bytes are embedded: the four letters leave two, too few for the four that
  // ReadInt needs.
  EmbedFile("short.bin", kBytes, 6);
  TStream s = OpenReadStream("incbin::short.bin");
  ASSERT_TRUE(s);
  EXPECT_EQ(ReadString(s, 4), "BMF1");
  try {
    ReadInt(s);
    FAIL() << "no error";
  } catch (const StreamReadError& e) {
    EXPECT_STREQ(e.what(), "Error reading from stream");
  }
  TStream t = OpenReadStream("incbin::short.bin");
  // A fresh stream holds 6 bytes, so asking for 7 is short by one.
  EXPECT_THROW(ReadString(t, 7), StreamReadError);
  TStream u = OpenReadStream("incbin::short.bin");
  EXPECT_THROW(ReadString(u, 2000000000), StreamReadError);  // no 2 GB allocation first
}

TEST(Stream, UnknownNamesAndMissingFilesGiveNoStream) {
  EXPECT_FALSE(OpenReadStream("incbin::no-such-name"));
  EXPECT_FALSE(OpenReadStream("/no/such/file/anywhere.bmf"));
  EXPECT_FALSE(OpenReadStream(""));
}

TEST(Stream, ReadsFiles) {
  auto path = std::filesystem::temp_directory_path() / "bevel_stream_test.bin";
  {
    // The inner scope destroys the writer, which flushes and closes the file before it is opened
    // for reading.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(kBytes), sizeof kBytes);
  }
  TStream s = OpenReadStream(path.string());
  ASSERT_TRUE(s);
  EXPECT_EQ(ReadString(s, 4), "BMF1");
  EXPECT_EQ(ReadInt(s), 0x04030201);
  Close(s);
  EXPECT_THROW(ReadInt(s), StreamReadError);  // a closed stream has nothing left
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace bevel
