// The canvas's row loops: every pixel the canvas writes goes through one of these. Internal to
// the canvas (canvas.cpp, canvas_avx2.cpp) and its tests.
//
// The loops are written once, below, over a vector instruction set `Isa` (four pixels per step
// with SSE2, eight with AVX2), and compiled twice: for SSE2 in canvas.cpp and for AVX2 in
// canvas_avx2.cpp, whose code only runs when the processor has AVX2. That is why the templates
// live in an unnamed namespace: each file keeps its own copy, built for its own instruction set.
//
// Each pixel is four bytes B, G, R, A in memory. A step widens them to 16-bit lanes
// (B G R A B G R A per 128 bits), where every product of two 8-bit values fits, applies the
// pixel rules lane by lane and narrows back. Results are exact: see DivideBy255 in canvas.hpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace bevel::rows {

// How image rows are blended.
enum Alpha : int {
  kNoBlend = 0,      // written as they are (after the colour): solid mode, or opaque at alpha 1
  kUniform = 1,      // blended with the same a for every pixel: opaque rows at partial alpha
  kSourceAlpha = 2,  // blended with a = the source alpha: alpha 1
  kScaledAlpha = 3,  // blended with a = (source alpha · alpha + 127) / 255
  // As kUniform, but over params.background instead of the pixels in dst, which are not read:
  // opaque rows drawn over a buffer that is still to be cleared to that colour.
  kUniformOverBackground = 4,
  kAlphaKinds = 5,
};

struct RowParams {
  uint32_t color = 0xFFFFFF;  // 0x00RRGGBB, multiplies the source when the rows modulate
  uint32_t alpha = 255;       // the current alpha, 0..255
  uint32_t background = 0;    // kUniformOverBackground: the colour under the row
};

// Draws `rows` rows of n source pixels over dst; pitches are in pixels.
using ImageRowsFn = void (*)(uint32_t* dst, ptrdiff_t dst_pitch, const uint32_t* src,
                             ptrdiff_t src_pitch, int n, int rows, const RowParams& params);

// One instruction set's row loops.
struct RowKernels {
  // dst[0..n) = argb
  void (*fill)(uint32_t* dst, int n, uint32_t argb);
  // dst = (rgb·a + dst·(255 − a) + 127) / 255 per channel, the alpha channel blended as 255
  void (*blend_color)(uint32_t* dst, int n, uint32_t rgb, uint32_t a);
  // True when every pixel of src[0..n) has alpha 255.
  bool (*opaque)(const uint32_t* src, int n);
  // [modulate by the colour][Alpha]
  ImageRowsFn image[2][kAlphaKinds];
};

const RowKernels& Sse2Kernels();
const RowKernels& Avx2Kernels();  // only to be called when the processor has AVX2

namespace {

// dst[i] = step(src[i], dst[i]) for each vector of pixels; the last few pixels of the row are
// loaded and stored partially, so one code path serves rows of any length.
template <class Isa, class Step>
inline void ForEachVector(uint32_t* dst, const uint32_t* src, int n, Step step) {
  constexpr int k = Isa::kPixels;
  int i = 0;
  for (; i + k <= n; i += k) Isa::Store(dst + i, step(Isa::Load(src + i), Isa::Load(dst + i)));
  if (i < n) {
    const int rest = n - i;
    Isa::StorePartial(dst + i,
                      step(Isa::LoadPartial(src + i, rest), Isa::LoadPartial(dst + i, rest)), rest);
  }
}

template <class Isa>
void FillRow(uint32_t* dst, int n, uint32_t argb) {
  constexpr int k = Isa::kPixels;
  const typename Isa::V v = Isa::Splat32(argb);
  int i = 0;
  for (; i + k <= n; i += k) Isa::Store(dst + i, v);
  for (; i < n; ++i) dst[i] = argb;
}

template <class Isa>
void BlendColorRow(uint32_t* dst, int n, uint32_t rgb, uint32_t a) {
  using V = typename Isa::V;
  // The colour is opaque, so its alpha lane blends as 255: over an opaque pixel the result
  // stays opaque, over a transparent one it gets alpha a.
  const V source = Isa::Mul(Isa::WidenLo(Isa::Splat32(rgb | 0xFF000000u)), Isa::Splat16(a));
  const V keep = Isa::Splat16(255 - a);
  ForEachVector<Isa>(dst, dst, n, [&](V, V back) {
    const V lo = Isa::Div255(Isa::Add(source, Isa::Mul(Isa::WidenLo(back), keep)));
    const V hi = Isa::Div255(Isa::Add(source, Isa::Mul(Isa::WidenHi(back), keep)));
    return Isa::Narrow(lo, hi);
  });
}

template <class Isa>
bool RowIsOpaque(const uint32_t* src, int n) {
  constexpr int k = Isa::kPixels;
  typename Isa::V all = Isa::Splat32(0xFFFFFFFFu);
  int i = 0;
  for (; i + 4 * k <= n; i += 4 * k)  // four vectors a step: this loop is all loads and ANDs
    all = Isa::And(all, Isa::And(Isa::And(Isa::Load(src + i), Isa::Load(src + i + k)),
                                 Isa::And(Isa::Load(src + i + 2 * k), Isa::Load(src + i + 3 * k))));
  for (; i + k <= n; i += k) all = Isa::And(all, Isa::Load(src + i));
  uint32_t rest = Isa::AndLanes(all);
  for (; i < n; ++i) rest &= src[i];
  return (rest >> 24) == 0xFF;
}

// One image row: the colour multiplies each source channel, c = (src·col + 127) / 255 (skipped
// when the colour is white, which changes nothing); then the row is written or blended.
template <class Isa, bool kModulate, Alpha kAlpha>
void ImageRow(uint32_t* dst, const uint32_t* src, int n, const RowParams& params) {
  using V = typename Isa::V;
  const V opaque = Isa::Splat32(0xFF000000u);
  if constexpr (!kModulate && kAlpha == kNoBlend) {
    ForEachVector<Isa>(dst, src, n, [&](V p, V) { return Isa::Or(p, opaque); });
    return;
  }
  // The alpha lane of the colour is 255, so modulating leaves the source alpha as it is.
  const V color = Isa::WidenLo(Isa::Splat32(0xFF000000u | params.color));
  const V alpha = Isa::Splat16(params.alpha);
  const V k255 = Isa::Splat16(255);
  const V background = Isa::Splat32(params.background);
  // The alpha lane of a source pixel as 255 once its alpha has been read: the blend's a says
  // how much of it covers, so the alpha channel blends like the colour (255 over an opaque
  // pixel, a over a transparent one) and the buffer keeps premultiplied colour.
  const V whole = Isa::WidenLo(opaque);
  ForEachVector<Isa>(dst, src, n, [&](V p, V dst_pixels) {
    const V back = kAlpha == kUniformOverBackground ? background : dst_pixels;
    V lo = Isa::WidenLo(p), hi = Isa::WidenHi(p);
    if constexpr (kAlpha == kSourceAlpha) {
      // Pixels all fully opaque or fully transparent, as a glyph's are: a = 255 gives the
      // source and a = 0 keeps dst, so the blend below reduces to a choice per pixel.
      if (Isa::AlphaAllOrNothing(p)) {
        V shown = p;
        if constexpr (kModulate)
          shown = Isa::Narrow(Isa::Div255(Isa::Mul(lo, color)), Isa::Div255(Isa::Mul(hi, color)));
        return Isa::ChooseByAlpha(p, shown, dst_pixels);
      }
    }
    V a_lo = alpha, a_hi = alpha;
    if constexpr (kAlpha == kSourceAlpha) {
      a_lo = Isa::AlphaLanes(lo);
      a_hi = Isa::AlphaLanes(hi);
    } else if constexpr (kAlpha == kScaledAlpha) {
      a_lo = Isa::Div255(Isa::Mul(Isa::AlphaLanes(lo), alpha));
      a_hi = Isa::Div255(Isa::Mul(Isa::AlphaLanes(hi), alpha));
    }
    if constexpr (kAlpha != kNoBlend) {
      lo = Isa::Or(lo, whole);
      hi = Isa::Or(hi, whole);
    }
    if constexpr (kModulate) {
      lo = Isa::Div255(Isa::Mul(lo, color));
      hi = Isa::Div255(Isa::Mul(hi, color));
    }
    if constexpr (kAlpha != kNoBlend) {
      // (src·a + dst·(255 − a) + 127) / 255; a = 0 keeps dst and a = 255 gives src exactly.
      lo = Isa::Div255(
          Isa::Add(Isa::Mul(lo, a_lo), Isa::Mul(Isa::WidenLo(back), Isa::Sub(k255, a_lo))));
      hi = Isa::Div255(
          Isa::Add(Isa::Mul(hi, a_hi), Isa::Mul(Isa::WidenHi(back), Isa::Sub(k255, a_hi))));
      return Isa::Narrow(lo, hi);
    }
    return Isa::Or(Isa::Narrow(lo, hi), opaque);
  });
}

template <class Isa, bool kModulate, Alpha kAlpha>
void ImageRows(uint32_t* dst, ptrdiff_t dst_pitch, const uint32_t* src, ptrdiff_t src_pitch, int n,
               int rows, const RowParams& params) {
  for (int row = 0; row < rows; ++row, dst += dst_pitch, src += src_pitch)
    ImageRow<Isa, kModulate, kAlpha>(dst, src, n, params);
}

template <class Isa, bool kModulate>
constexpr std::array<ImageRowsFn, kAlphaKinds> ImageRowsFor() {
  return {ImageRows<Isa, kModulate, kNoBlend>, ImageRows<Isa, kModulate, kUniform>,
          ImageRows<Isa, kModulate, kSourceAlpha>, ImageRows<Isa, kModulate, kScaledAlpha>,
          ImageRows<Isa, kModulate, kUniformOverBackground>};
}

template <class Isa>
constexpr RowKernels MakeKernels() {
  RowKernels k{FillRow<Isa>, BlendColorRow<Isa>, RowIsOpaque<Isa>, {}};
  for (int alpha = 0; alpha < kAlphaKinds; ++alpha) {
    k.image[0][alpha] = ImageRowsFor<Isa, false>()[alpha];
    k.image[1][alpha] = ImageRowsFor<Isa, true>()[alpha];
  }
  return k;
}

}  // namespace
}  // namespace bevel::rows
