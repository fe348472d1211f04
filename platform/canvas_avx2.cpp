// The canvas's row loops built for AVX2: eight pixels per step. The canvas calls them only when
// the processor has AVX2 (see UseRowLoops); the pixels are the same as with SSE2.
//
// Everything after the target switch below is compiled for AVX2, so every header this file
// needs is included before it, and what follows it has internal linkage except the one entry
// point.
#include <immintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/canvas.hpp"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "platform/canvas_rows.hpp"

namespace bevel::rows {
namespace {

// The same operations as the SSE2 set in canvas.cpp on 256 bits. Widening, narrowing and the
// alpha shuffle work within each 128-bit half, which keeps pixel order as long as a step
// narrows what it widened.
struct Avx2 {
  using V = __m256i;
  static constexpr int kPixels = 8;

  static V Load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
  static void Store(uint32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
  // Masked loads and stores of the first n pixels, 0 < n < kPixels: the others are neither read
  // nor written.
  using Lanes = V;  // all ones in the lanes to load
  static V FirstLanes(int n) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  }
  static V LoadLanes(const uint32_t* p, Lanes lanes) {
    return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), lanes);
  }
  static V LoadPartial(const uint32_t* p, int n) {
    return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), FirstLanes(n));
  }
  static void StorePartial(uint32_t* p, V v, int n) {
    _mm256_maskstore_epi32(reinterpret_cast<int*>(p), FirstLanes(n), v);
  }
  static V Splat32(uint32_t x) { return _mm256_set1_epi32(static_cast<int>(x)); }
  static V Splat16(uint32_t x) { return _mm256_set1_epi16(static_cast<short>(x)); }
  static V WidenLo(V v) { return _mm256_unpacklo_epi8(v, _mm256_setzero_si256()); }
  static V WidenHi(V v) { return _mm256_unpackhi_epi8(v, _mm256_setzero_si256()); }
  static V Narrow(V lo, V hi) { return _mm256_packus_epi16(lo, hi); }
  static V Add(V a, V b) { return _mm256_add_epi16(a, b); }
  static V Sub(V a, V b) { return _mm256_sub_epi16(a, b); }
  static V Mul(V a, V b) { return _mm256_mullo_epi16(a, b); }
  static V And(V a, V b) { return _mm256_and_si256(a, b); }
  static V Or(V a, V b) { return _mm256_or_si256(a, b); }
  static V Div255(V v) {
    const V t = _mm256_add_epi16(v, _mm256_set1_epi16(127));
    return _mm256_srli_epi16(_mm256_mulhi_epu16(t, _mm256_set1_epi16(static_cast<short>(0x8081))),
                             7);
  }
  static V AlphaLanes(V w) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(w, 0xFF), 0xFF); }
  static bool AlphaAllOrNothing(V p) {
    const V t = _mm256_and_si256(_mm256_add_epi32(_mm256_srli_epi32(p, 24), _mm256_set1_epi32(1)),
                                 _mm256_set1_epi32(0xFE));
    return _mm256_testz_si256(t, t);
  }
  // The sign bit of each of p's lanes, its alpha's top bit, picks a over b.
  static V ChooseByAlpha(V p, V a, V b) {
    return _mm256_castps_si256(
        _mm256_blendv_ps(_mm256_castsi256_ps(b), _mm256_castsi256_ps(a), _mm256_castsi256_ps(p)));
  }
  // Eight bytes of a stencil mask, each widened to a lane of its sign.
  static V LoadMask(const uint8_t* p) {
    return _mm256_cvtepi8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
  }
  // Writes only those pixels: src's lanes beyond the first n are transparent. A whole vector is
  // loaded, blended and stored, which costs far less than a masked store on some processors.
  static void StoreWhereOpaque(uint32_t* p, V v, V src, int n) {
    if (n == kPixels)
      Store(p, ChooseByAlpha(src, v, Load(p)));
    else
      _mm256_maskstore_epi32(reinterpret_cast<int*>(p), _mm256_srai_epi32(src, 31), v);
  }
  static uint32_t AndLanes(V v) {
    uint32_t x[8];
    std::memcpy(x, &v, sizeof x);
    return x[0] & x[1] & x[2] & x[3] & x[4] & x[5] & x[6] & x[7];
  }
};

constexpr RowKernels kAvx2Kernels = MakeKernels<Avx2>();

}  // namespace

const RowKernels& Avx2Kernels() { return kAvx2Kernels; }

}  // namespace bevel::rows

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
