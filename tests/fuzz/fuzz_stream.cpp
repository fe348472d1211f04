// The read-stream layer: sequences of ReadInt, ReadString and Close on two streams opened on
// the same embedded bytes.
//
// The input is split into a list of operations and the embedded file's bytes. Every read is
// checked against the bytes: the value read, or the read error exactly when fewer bytes remain
// than asked for (or the stream was closed). A stream whose read failed is not checked further,
// since how far it got is its own business; it must still not crash or read out of bounds.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/stream.hpp"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_stream: %s\n", what);
  std::abort();
}

struct Op {
  enum Kind { READ_INT, READ_STRING, CLOSE, REOPEN } kind;
  int stream;  // 0 or 1
  int n;       // ReadString's count, any int
};

struct Model {
  bevel::TStream stream;
  size_t pos = 0;
  bool closed = false;
  bool failed = false;  // a read failed: position unknown from here on
};

std::vector<Op> TakeOps(FuzzedDataProvider& in) {
  std::vector<Op> ops(in.ConsumeIntegralInRange<size_t>(0, 64));
  for (Op& op : ops) {
    op.kind = static_cast<Op::Kind>(in.ConsumeIntegralInRange<int>(0, 3));
    op.stream = in.ConsumeIntegralInRange<int>(0, 1);
    // Mostly small counts, sometimes any int (negative and huge ones included).
    op.n = in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(-2, 16) : in.ConsumeIntegral<int>();
  }
  return ops;
}

bevel::TStream Open() {
  bevel::TStream stream = bevel::OpenReadStream("incbin::fuzz.bin");
  if (!stream) Fail("an embedded file did not open");
  return stream;
}

// Runs one read through `read`, which returns the bytes it read, and checks it against the file.
template <class Read>
void CheckRead(Model& m, const std::vector<uint8_t>& file, size_t want, Read read) {
  std::string got;
  bool threw = false;
  try {
    got = read();
  } catch (const bevel::StreamReadError& e) {
    threw = true;
    if (std::strcmp(e.what(), "Error reading from stream") != 0) Fail("wrong read error text");
  }
  if (m.failed) return;
  const bool enough = !m.closed && want <= file.size() - m.pos;
  if (want == 0) {
    if (threw || !got.empty()) Fail("a read of nothing did something");
    return;
  }
  if (threw == enough) Fail(enough ? "read failed with the bytes there" : "read past the end");
  if (threw) {
    m.failed = true;
    return;
  }
  if (got.size() != want || std::memcmp(got.data(), file.data() + m.pos, want) != 0)
    Fail("read bytes differ from the file");
  m.pos += want;
}

std::string IntBytes(int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  return {char(u & 0xFF), char(u >> 8 & 0xFF), char(u >> 16 & 0xFF), char(u >> 24 & 0xFF)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const std::vector<Op> ops = TakeOps(in);
  const std::vector<uint8_t> file = in.ConsumeRemainingBytes<uint8_t>();
  bevel::EmbedFile("fuzz.bin", file.data(), file.size());

  Model models[2];
  models[0].stream = Open();
  models[1].stream = Open();
  for (const Op& op : ops) {
    Model& m = models[op.stream];
    switch (op.kind) {
      case Op::READ_INT:
        CheckRead(m, file, 4, [&] { return IntBytes(bevel::ReadInt(m.stream)); });
        break;
      case Op::READ_STRING:
        CheckRead(m, file, op.n > 0 ? static_cast<size_t>(op.n) : 0,
                  [&] { return bevel::ReadString(m.stream, op.n); });
        break;
      case Op::CLOSE:
        bevel::Close(m.stream);
        m.closed = true;
        break;
      case Op::REOPEN:
        m = Model{};
        m.stream = Open();
        break;
    }
  }
  bevel::EmbedFile("fuzz.bin", nullptr, 0);  // the bytes go away after this call
  return 0;
}
