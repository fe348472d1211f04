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

#include "platform/canvas.hpp"        // StencilMaskPitch
#include "platform/canvas_state.hpp"  // StencilJob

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

// For each job, writes argb over the dst pixels whose source pixel has an alpha of 128 or more
// and leaves the others as they are; dst rows are dst_pitch pixels apart.
using StencilsFn = void (*)(const StencilJob* jobs, size_t count, ptrdiff_t dst_pitch,
                            uint32_t argb);
// As StencilsFn, and writes `background` over the other pixels: dst is written whole, not read.
// The jobs lie side by side in the same rows, left to right; one may write pixels of those after
// it before they do.
using StencilsOverFn = void (*)(const StencilJob* jobs, size_t count, ptrdiff_t dst_pitch,
                                uint32_t argb, uint32_t background);

// A line of glyphs side by side from dst, `rows` rows each, `width` pixels in all: glyph
// glyphs[i] has the stencil mask masks[g] of widths[g] × rows pixels (see MakeStencilMask). A
// glyph that would end past `width` is not drawn, nor those after it.
struct StencilLine {
  const uint8_t* const* masks;
  const int32_t* widths;
  const uint32_t* glyphs;
  size_t count;
  int rows;
  int64_t width;
};
// Draws each glyph of the line as StencilsFn draws a job (`background` unused), or as
// StencilsOverFn does.
using StencilLineFn = void (*)(uint32_t* dst, ptrdiff_t dst_pitch, const StencilLine& line,
                               uint32_t argb, uint32_t background);

// One instruction set's row loops.
struct RowKernels {
  // dst[0..n) = argb
  void (*fill)(uint32_t* dst, int n, uint32_t argb);
  // The same for `count` rows, `pitch` pixels apart.
  void (*fill_rows)(uint32_t* dst, ptrdiff_t pitch, int n, int count, uint32_t argb);
  // dst = (rgb·a + dst·(255 − a) + 127) / 255 per channel, the alpha channel blended as 255
  void (*blend_color)(uint32_t* dst, int n, uint32_t rgb, uint32_t a);
  // True when every pixel of src[0..n) has alpha 255.
  bool (*opaque)(const uint32_t* src, int n);
  // [modulate by the colour][Alpha]
  ImageRowsFn image[2][kAlphaKinds];
  StencilsFn stencils;
  StencilsOverFn stencils_over;
  StencilLineFn stencil_line, stencil_line_over;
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

// A row shorter than two vectors (v: argb in every lane), written with stores that may overlap
// instead of pixel by pixel: the edges of boxes and frames are one to a few pixels wide.
template <class Isa>
inline void FillNarrowRow(uint32_t* dst, int n, uint32_t argb, typename Isa::V v) {
  constexpr int k = Isa::kPixels;
  if (n >= k) {
    Isa::Store(dst, v);
    Isa::Store(dst + n - k, v);
  } else if (n >= 2) {
    const uint64_t two = argb * uint64_t{0x100000001u};
    for (int i = 0; i + 2 < n; i += 2) std::memcpy(dst + i, &two, 8);
    std::memcpy(dst + n - 2, &two, 8);
  } else if (n == 1) {
    *dst = argb;
  }
}

// A row of at least two vectors is stored a vector at a time from the first vector boundary in
// it, since a store that spans two cache lines costs two; its first and last vectors overlap
// those stores.
template <class Isa>
inline void FillWideRow(uint32_t* dst, int n, typename Isa::V v) {
  constexpr int k = Isa::kPixels;
  Isa::Store(dst, v);
  const int skew = static_cast<int>(reinterpret_cast<uintptr_t>(dst) / 4 % k);
  int i = skew == 0 ? k : k - skew;
  for (; i + 4 * k <= n; i += 4 * k) {  // four a step: the loop is all stores
    Isa::Store(dst + i, v);
    Isa::Store(dst + i + k, v);
    Isa::Store(dst + i + 2 * k, v);
    Isa::Store(dst + i + 3 * k, v);
  }
  for (; i + k <= n; i += k) Isa::Store(dst + i, v);
  Isa::Store(dst + n - k, v);
}

// `count` rows of n pixels in one call: a rectangle's rows share the set-up.
template <class Isa>
void FillRows(uint32_t* dst, ptrdiff_t pitch, int n, int count, uint32_t argb) {
  const typename Isa::V v = Isa::Splat32(argb);
  if (n < 2 * Isa::kPixels) {
    for (int r = 0; r < count; ++r, dst += pitch) FillNarrowRow<Isa>(dst, n, argb, v);
    return;
  }
  for (int r = 0; r < count; ++r, dst += pitch) FillWideRow<Isa>(dst, n, v);
}

template <class Isa>
void FillRow(uint32_t* dst, int n, uint32_t argb) {
  FillRows<Isa>(dst, 0, n, 1, argb);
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

// The vectors that one image row's steps share.
template <class Isa>
struct RowSplats {
  using V = typename Isa::V;
  explicit RowSplats(const RowParams& params)
      : opaque(Isa::Splat32(0xFF000000u)),
        // The alpha lane of the colour is 255, so modulating leaves the source alpha as it is.
        color(Isa::WidenLo(Isa::Splat32(0xFF000000u | params.color))),
        alpha(Isa::Splat16(params.alpha)),
        k255(Isa::Splat16(255)),
        background(Isa::Splat32(params.background)),
        whole(Isa::WidenLo(opaque)) {}
  // `whole`: the alpha lane of a widened pixel as 255, once its alpha has been read.
  V opaque, color, alpha, k255, background, whole;
};

// The source pixels multiplied by the colour: c = (src·col + 127) / 255 per channel (skipped when
// the colour is white, which changes nothing).
template <class Isa, bool kModulate>
inline typename Isa::V Modulated(const RowSplats<Isa>& c, typename Isa::V p) {
  if constexpr (!kModulate) return p;
  return Isa::Narrow(Isa::Div255(Isa::Mul(Isa::WidenLo(p), c.color)),
                     Isa::Div255(Isa::Mul(Isa::WidenHi(p), c.color)));
}

// One vector of an image row: the colour multiplies each source channel, then the pixels are
// written or blended.
template <class Isa, bool kModulate, Alpha kAlpha>
inline typename Isa::V ImageStep(const RowSplats<Isa>& c, typename Isa::V p,
                                 typename Isa::V dst_pixels) {
  using V = typename Isa::V;
  const V back = kAlpha == kUniformOverBackground ? c.background : dst_pixels;
  V lo = Isa::WidenLo(p), hi = Isa::WidenHi(p);
  V a_lo = c.alpha, a_hi = c.alpha;
  if constexpr (kAlpha == kSourceAlpha) {
    a_lo = Isa::AlphaLanes(lo);
    a_hi = Isa::AlphaLanes(hi);
  } else if constexpr (kAlpha == kScaledAlpha) {
    a_lo = Isa::Div255(Isa::Mul(Isa::AlphaLanes(lo), c.alpha));
    a_hi = Isa::Div255(Isa::Mul(Isa::AlphaLanes(hi), c.alpha));
  }
  // The blend's a says how much of the source covers, so the alpha channel blends like the
  // colour (255 over an opaque pixel, a over a transparent one) and the buffer keeps
  // premultiplied colour.
  if constexpr (kAlpha != kNoBlend) {
    lo = Isa::Or(lo, c.whole);
    hi = Isa::Or(hi, c.whole);
  }
  if constexpr (kModulate) {
    lo = Isa::Div255(Isa::Mul(lo, c.color));
    hi = Isa::Div255(Isa::Mul(hi, c.color));
  }
  if constexpr (kAlpha != kNoBlend) {
    // (src·a + dst·(255 − a) + 127) / 255; a = 0 keeps dst and a = 255 gives src exactly.
    lo = Isa::Div255(
        Isa::Add(Isa::Mul(lo, a_lo), Isa::Mul(Isa::WidenLo(back), Isa::Sub(c.k255, a_lo))));
    hi = Isa::Div255(
        Isa::Add(Isa::Mul(hi, a_hi), Isa::Mul(Isa::WidenHi(back), Isa::Sub(c.k255, a_hi))));
    return Isa::Narrow(lo, hi);
  }
  return Isa::Or(Isa::Narrow(lo, hi), c.opaque);
}

// One vector of a row blended by its source alpha. Where its pixels are all fully opaque or fully
// transparent, as a glyph's are, a = 255 gives the source and a = 0 keeps dst: the opaque pixels
// are stored as they are and the others not touched, and dst is not read. `n`: the pixels of the
// vector in the row (the others load as transparent).
template <class Isa, bool kModulate>
inline void SourceAlphaStep(const RowSplats<Isa>& c, uint32_t* dst, typename Isa::V p, int n) {
  if (Isa::AlphaAllOrNothing(p)) {
    Isa::StoreWhereOpaque(dst, Isa::Or(Modulated<Isa, kModulate>(c, p), c.opaque), p, n);
  } else if (n == Isa::kPixels) {
    Isa::Store(dst, ImageStep<Isa, kModulate, kSourceAlpha>(c, p, Isa::Load(dst)));
  } else {
    const typename Isa::V blended =
        ImageStep<Isa, kModulate, kSourceAlpha>(c, p, Isa::LoadPartial(dst, n));
    Isa::StorePartial(dst, blended, n);
  }
}

template <class Isa, bool kModulate, Alpha kAlpha>
void ImageRow(uint32_t* dst, const uint32_t* src, int n, const RowSplats<Isa>& c) {
  using V = typename Isa::V;
  if constexpr (kAlpha == kSourceAlpha) {
    constexpr int k = Isa::kPixels;
    int i = 0;
    for (; i + k <= n; i += k) SourceAlphaStep<Isa, kModulate>(c, dst + i, Isa::Load(src + i), k);
    if (i < n) SourceAlphaStep<Isa, kModulate>(c, dst + i, Isa::LoadPartial(src + i, n - i), n - i);
  } else if constexpr (!kModulate && kAlpha == kNoBlend) {
    ForEachVector<Isa>(dst, src, n, [&](V p, V) { return Isa::Or(p, c.opaque); });
  } else {
    ForEachVector<Isa>(dst, src, n,
                       [&](V p, V back) { return ImageStep<Isa, kModulate, kAlpha>(c, p, back); });
  }
}

// Rows blended by their source alpha no wider than one vector, as a glyph's are: each row is one
// step, with the lanes it covers worked out once.
template <class Isa, bool kModulate>
void NarrowSourceAlphaRows(uint32_t* dst, ptrdiff_t dst_pitch, const uint32_t* src,
                           ptrdiff_t src_pitch, int n, int rows, const RowSplats<Isa>& c) {
  const typename Isa::Lanes lanes = Isa::FirstLanes(n);
  for (int row = 0; row < rows; ++row, dst += dst_pitch, src += src_pitch) {
    const typename Isa::V p = Isa::LoadLanes(src, lanes);
    if (Isa::AlphaAllOrNothing(p))
      Isa::StoreWhereOpaque(dst, Isa::Or(Modulated<Isa, kModulate>(c, p), c.opaque), p, n);
    else
      ImageRow<Isa, kModulate, kSourceAlpha>(dst, src, n, c);
  }
}

template <class Isa, bool kModulate, Alpha kAlpha>
void ImageRows(uint32_t* dst, ptrdiff_t dst_pitch, const uint32_t* src, ptrdiff_t src_pitch, int n,
               int rows, const RowParams& params) {
  const RowSplats<Isa> splats(params);
  if constexpr (kAlpha == kSourceAlpha) {
    if (n <= Isa::kPixels) {
      NarrowSourceAlphaRows<Isa, kModulate>(dst, dst_pitch, src, src_pitch, n, rows, splats);
      return;
    }
  }
  for (int row = 0; row < rows; ++row, dst += dst_pitch, src += src_pitch)
    ImageRow<Isa, kModulate, kAlpha>(dst, src, n, splats);
}

// One image's rows as a stencil: argb where src is opaque, dst kept elsewhere.
template <class Isa>
inline void StencilRows(uint32_t* dst, ptrdiff_t dst_pitch, const uint32_t* src,
                        ptrdiff_t src_pitch, int n, int rows, typename Isa::V ink) {
  constexpr int k = Isa::kPixels;
  if (n <= k) {  // a glyph's rows, mostly: one step each
    const typename Isa::Lanes lanes = Isa::FirstLanes(n);
    for (int row = 0; row < rows; ++row, dst += dst_pitch, src += src_pitch)
      Isa::StoreWhereOpaque(dst, ink, Isa::LoadLanes(src, lanes), n);
    return;
  }
  for (int row = 0; row < rows; ++row, dst += dst_pitch, src += src_pitch) {
    int i = 0;
    for (; i + k <= n; i += k) Isa::StoreWhereOpaque(dst + i, ink, Isa::Load(src + i), k);
    if (i < n) Isa::StoreWhereOpaque(dst + i, ink, Isa::LoadPartial(src + i, n - i), n - i);
  }
}

template <class Isa>
void Stencils(const StencilJob* jobs, size_t count, ptrdiff_t dst_pitch, uint32_t argb) {
  const typename Isa::V ink = Isa::Splat32(argb);
  for (const StencilJob* job = jobs; job != jobs + count; ++job)
    StencilRows<Isa>(job->dst, dst_pitch, job->src, job->src_pitch, job->n, job->rows, ink);
}

// One image's rows as a stencil over a background: argb where src is opaque, back elsewhere.
// `room`: the pixels from dst to the end of its run's rows, which the images after it write
// again, so that a row's last vector may be stored whole when room allows.
template <class Isa>
inline void StencilOverRows(uint32_t* dst, ptrdiff_t dst_pitch, const uint32_t* src,
                            ptrdiff_t src_pitch, int n, int rows, ptrdiff_t room,
                            typename Isa::V ink, typename Isa::V back) {
  constexpr int k = Isa::kPixels;
  if (n == k) {  // a glyph as wide as a vector: one step a row
    for (int row = 0; row < rows; ++row, dst += dst_pitch, src += src_pitch)
      Isa::Store(dst, Isa::ChooseByAlpha(Isa::Load(src), ink, back));
    return;
  }
  const int tail = n / k * k;
  const bool whole_tail = room >= tail + k;
  const typename Isa::Lanes lanes = Isa::FirstLanes(tail == n ? k : n - tail);
  if (n < k && whole_tail) {  // narrower, with room: one step a row too
    for (int row = 0; row < rows; ++row, dst += dst_pitch, src += src_pitch)
      Isa::Store(dst, Isa::ChooseByAlpha(Isa::LoadLanes(src, lanes), ink, back));
    return;
  }
  for (int row = 0; row < rows; ++row, dst += dst_pitch, src += src_pitch) {
    for (int i = 0; i < tail; i += k)
      Isa::Store(dst + i, Isa::ChooseByAlpha(Isa::Load(src + i), ink, back));
    if (tail == n) continue;
    // Source pixels past n load as transparent: back is stored over them.
    const typename Isa::V v = Isa::ChooseByAlpha(Isa::LoadLanes(src + tail, lanes), ink, back);
    if (whole_tail)
      Isa::Store(dst + tail, v);
    else
      Isa::StorePartial(dst + tail, v, n - tail);
  }
}

template <class Isa>
void StencilsOver(const StencilJob* jobs, size_t count, ptrdiff_t dst_pitch, uint32_t argb,
                  uint32_t background) {
  if (count == 0) return;
  const typename Isa::V ink = Isa::Splat32(argb), back = Isa::Splat32(background);
  const uint32_t* const end = jobs[count - 1].dst + jobs[count - 1].n;
  for (const StencilJob* job = jobs; job != jobs + count; ++job) {
    // Copied: the stores could otherwise alias the job's fields.
    const StencilJob j = *job;
    StencilOverRows<Isa>(j.dst, dst_pitch, j.src, j.src_pitch, j.n, j.rows, end - j.dst, ink, back);
  }
}

// fn(d, m) for each of `rows` rows of dst and of a glyph's mask, eight rows a turn: the height of
// most fonts, whose glyphs then take one turn. The turn's rows are one, two or three pitches from
// its first row or its fifth, which the stores' addresses can say without a pointer moved row by
// row.
template <class Fn>
inline void ForEachGlyphRow(int rows, uint32_t* d, ptrdiff_t dst_pitch, const uint8_t* m,
                            ptrdiff_t mask_pitch, Fn fn) {
  int row = 0;
  const ptrdiff_t three = 3 * dst_pitch;
  for (; row + 8 <= rows; row += 8, d += 8 * dst_pitch, m += 8 * mask_pitch) {
    uint32_t* const h = d + 4 * dst_pitch;
    fn(d, m);
    fn(d + dst_pitch, m + mask_pitch);
    fn(d + 2 * dst_pitch, m + 2 * mask_pitch);
    fn(d + three, m + 3 * mask_pitch);
    fn(h, m + 4 * mask_pitch);
    fn(h + dst_pitch, m + 5 * mask_pitch);
    fn(h + 2 * dst_pitch, m + 6 * mask_pitch);
    fn(h + three, m + 7 * mask_pitch);
  }
  for (; row < rows; ++row, d += dst_pitch, m += mask_pitch) fn(d, m);
}

// Draws glyphs from the i-th on while they are at most 8 pixels wide and the line's box holds 8
// pixels from each: one mask step a row, stored whole. Returns the index of the first glyph it
// left, and dst moved past the glyphs drawn. kRows: the rows when known, else 0; knowing them
// (8, the height of most fonts) spares the loop over rows and the registers it holds. under(d):
// what the vector at d is drawn over.
template <class Isa, int kRows, class Under>
size_t NarrowGlyphs(uint32_t*& dst, ptrdiff_t dst_pitch, const StencilLine& l, size_t i,
                    const uint32_t* end, typename Isa::V ink, Under under) {
  constexpr int k = Isa::kPixels;
  uint32_t* d = dst;
  const int rows = kRows ? kRows : l.rows;
  for (; i < l.count; ++i) {
    const uint32_t g = l.glyphs[i];
    const int n = l.widths[g];
    if (static_cast<unsigned>(n - 1) >= 8u || end - d < 8) break;
    ForEachGlyphRow(rows, d, dst_pitch, l.masks[g], 8, [&](uint32_t* row, const uint8_t* m) {
      for (int s = 0; s < 8; s += k)
        Isa::Store(row + s, Isa::ChooseByAlpha(Isa::LoadMask(m + s), ink, under(row + s)));
    });
    d += n;
  }
  dst = d;
  return i;
}

// The glyphs' masks are padded to whole vectors, so every step loads a whole vector of them. A
// glyph's last step is stored whole while the line's box has room: the pixels it writes past the
// glyph belong to the glyphs after it, which write them again. Over drawn pixels those are stored
// as they were, which costs far less than a masked store.
// Most glyphs are at most 8 pixels wide: they have a loop of their own, small enough to keep
// everything it needs in registers, and leave it for the general step of any other glyph.
template <class Isa, bool kOver>
void StencilLineRows(uint32_t* dst, ptrdiff_t dst_pitch, const StencilLine& line, uint32_t argb,
                     uint32_t background) {
  using V = typename Isa::V;
  constexpr int k = Isa::kPixels;
  const V ink = Isa::Splat32(argb), back = Isa::Splat32(background);
  // What a vector of the glyph is drawn over: the background, or the pixels there.
  auto under = [&](const uint32_t* d) {
    if constexpr (kOver) return back;
    return Isa::Load(d);
  };
  const StencilLine l = line;  // copied, as the jobs are
  const uint32_t* const end = dst + l.width;
  for (size_t i = 0; i < l.count; ++i) {
    i = l.rows == 8 ? NarrowGlyphs<Isa, 8>(dst, dst_pitch, l, i, end, ink, under)
                    : NarrowGlyphs<Isa, 0>(dst, dst_pitch, l, i, end, ink, under);
    if (i == l.count) return;
    const uint32_t g = l.glyphs[i];
    const int n = l.widths[g];
    if (n <= 0) continue;
    if (n > end - dst) return;  // past the line's box
    const ptrdiff_t pitch = static_cast<ptrdiff_t>(StencilMaskPitch(n));
    const bool whole = end - dst >= pitch;
    ForEachGlyphRow(l.rows, dst, dst_pitch, l.masks[g], pitch, [&](uint32_t* d, const uint8_t* m) {
      for (int s = 0; s < n; s += k) {
        const V mask = Isa::LoadMask(m + s);
        if (whole || s + k <= n)
          Isa::Store(d + s, Isa::ChooseByAlpha(mask, ink, under(d + s)));
        else if constexpr (kOver)
          Isa::StorePartial(d + s, Isa::ChooseByAlpha(mask, ink, back), n - s);
        else
          Isa::StoreWhereOpaque(d + s, ink, mask, n - s);
      }
    });
    dst += n;
  }
}

template <class Isa, bool kModulate>
constexpr std::array<ImageRowsFn, kAlphaKinds> ImageRowsFor() {
  return {ImageRows<Isa, kModulate, kNoBlend>, ImageRows<Isa, kModulate, kUniform>,
          ImageRows<Isa, kModulate, kSourceAlpha>, ImageRows<Isa, kModulate, kScaledAlpha>,
          ImageRows<Isa, kModulate, kUniformOverBackground>};
}

template <class Isa>
constexpr RowKernels MakeKernels() {
  RowKernels k{
      FillRow<Isa>,  FillRows<Isa>,     BlendColorRow<Isa>,          RowIsOpaque<Isa>,          {},
      Stencils<Isa>, StencilsOver<Isa>, StencilLineRows<Isa, false>, StencilLineRows<Isa, true>};
  for (int alpha = 0; alpha < kAlphaKinds; ++alpha) {
    k.image[0][alpha] = ImageRowsFor<Isa, false>()[alpha];
    k.image[1][alpha] = ImageRowsFor<Isa, true>()[alpha];
  }
  return k;
}

}  // namespace
}  // namespace bevel::rows
