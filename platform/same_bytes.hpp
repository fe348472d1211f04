// Whether two runs of bytes are equal, for the comparisons a frame repeats (the frame recorder's
// draws, the screen's changed rows).
#pragma once

#include <cstddef>
#include <cstring>

#if defined(__EMSCRIPTEN__)
#include <wasm_simd128.h>
#endif

namespace bevel {

// The web build's C library compares byte by byte, a tenth of the speed of these 64 bytes a
// step (their differences ORed, then one test); elsewhere its memcmp is the faster.
inline bool SameBytes(const void* a, const void* b, size_t n) {
#if defined(__EMSCRIPTEN__)
  const auto* p = static_cast<const unsigned char*>(a);
  const auto* q = static_cast<const unsigned char*>(b);
  auto differs = [&](size_t at) {
    return wasm_v128_xor(wasm_v128_load(p + at), wasm_v128_load(q + at));
  };
  size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    const v128_t d = wasm_v128_or(wasm_v128_or(differs(i), differs(i + 16)),
                                  wasm_v128_or(differs(i + 32), differs(i + 48)));
    if (wasm_v128_any_true(d)) return false;
  }
  for (; i + 16 <= n; i += 16)
    if (wasm_v128_any_true(differs(i))) return false;
  for (; i < n; ++i)
    if (p[i] != q[i]) return false;
  return true;
#else
  return std::memcmp(a, b, n) == 0;
#endif
}

}  // namespace bevel
