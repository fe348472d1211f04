// Whether two runs of bytes are equal, for the comparisons a frame repeats (the frame recorder's
// draws, the screen's changed rows).
#pragma once

#include <cstddef>
#include <cstring>

#if defined(__EMSCRIPTEN__)
#include <emmintrin.h>
#endif

namespace bevel {

// The web build's C library compares byte by byte, a tenth of the speed of these sixteen bytes
// a step; elsewhere its memcmp is the faster.
inline bool SameBytes(const void* a, const void* b, size_t n) {
#if defined(__EMSCRIPTEN__)
  const auto* p = static_cast<const unsigned char*>(a);
  const auto* q = static_cast<const unsigned char*>(b);
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)) != 0xFFFF) return false;
  }
  for (; i < n; ++i)
    if (p[i] != q[i]) return false;
  return true;
#else
  return std::memcmp(a, b, n) == 0;
#endif
}

}  // namespace bevel
