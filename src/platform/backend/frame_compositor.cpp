// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Index: [SECTION] pixels, [SECTION] textures, [SECTION] preparing a frame,
// [SECTION] drawing, [SECTION] reading the frame
#include "platform/backend/frame_compositor.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/atomic_file.h"
#include "platform/log.h"
#include "platform/row_bands.h"

namespace platform {
namespace {

// [SECTION] pixels -------------------------------------------------------------------------

constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
// Copies whose source covers at most this many texels are checked for being one colour.
constexpr int kUniformTexels = 64;
// Opaque copies at least this large are scaled once when they are drawn again at one size.
constexpr std::int64_t kScaleOnceArea = 256 * 256;
// Scaled pictures kept at once; the room is reserved so their addresses never move.
constexpr std::size_t kScaledRoom = 8;
constexpr std::int64_t kMaxTexels = 16384LL * 16384LL;
// Texels a band of an upload holds at least: less is not worth a thread's waking.
constexpr int kUploadBandTexels = 1 << 17;

using Span = FrameCompositor::Span;

inline std::uint32_t A(std::uint32_t p) { return p >> 24; }
inline std::uint32_t R(std::uint32_t p) { return (p >> 16) & 255u; }
inline std::uint32_t G(std::uint32_t p) { return (p >> 8) & 255u; }
inline std::uint32_t B(std::uint32_t p) { return p & 255u; }
inline std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// Blending and tinting round exactly as SDL's software blitter does, the renderer the app's
// pictures were first made with, so they stay the same to the last bit. There are two rules:
// "scale" (premultiply, then add the rest of the destination, each step truncated; for tinted
// copies, fills, and plain copies stretched within the frame) and "shift" (d + (s - d) * a / 256
// on packed channels; for plain copies at their own size or reaching past the frame's edge).

// A texel times the tint, channel by channel, truncated.
inline std::uint32_t Tint(std::uint32_t s, std::uint32_t c) {
  if (c == kWhite) return s;
  return Pack(R(s) * R(c) / 255, G(s) * G(c) / 255, B(s) * B(c) / 255, A(s) * A(c) / 255);
}

// s over d by the scale rule. The frame has no transparency, so neither has the result.
inline std::uint32_t OverScale(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = A(s);
  if (a == 255) return s;
  if (a == 0) return d;
  const std::uint32_t ia = 255 - a;
  return kOpaque | ((R(s) * a / 255 + R(d) * ia / 255) << 16) | ((G(s) * a / 255 + G(d) * ia / 255) << 8) |
         (B(s) * a / 255 + B(d) * ia / 255);
}

// s over d by the shift rule: red and blue side by side in one word, green in another.
inline std::uint32_t OverShift(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = A(s);
  if (a == 255) return s;
  if (a == 0) return d;
  const std::uint32_t s1 = s & 0xFF00FFu, d1 = d & 0xFF00FFu, s2 = s & 0xFF00u, d2 = d & 0xFF00u;
  return kOpaque | ((d1 + ((s1 - d1) * a >> 8)) & 0xFF00FFu) | ((d2 + ((s2 - d2) * a >> 8)) & 0xFF00u);
}

// s added to d, premultiplied by its alpha and truncated, each channel held at 255.
inline std::uint32_t AddScale(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = A(s);
  if (a == 0) return d;
  return kOpaque | (std::min(255u, R(d) + R(s) * a / 255) << 16) | (std::min(255u, G(d) + G(s) * a / 255) << 8) |
         std::min(255u, B(d) + B(s) * a / 255);
}

#if defined(__SSE2__)
// x / 255 truncated in each 16-bit lane, for x up to 255 * 255.
inline __m128i Div255x8(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
// The alpha of each of two pixels spread over its four 16-bit lanes.
inline __m128i Alphas(__m128i px16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF); }

// Four pixels all opaque (1), all clear (2), or mixed (0).
inline int AlphaKind(__m128i sv) {
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
  const __m128i alpha = _mm_and_si128(sv, opaque);
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xFFFF) return 1;
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xFFFF) return 2;
  return 0;
}
#endif

// n pixels of one colour. (The compiler leaves the plain loop one pixel at a time.)
void FillSpan(std::uint32_t* d, std::uint32_t c, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i v = _mm_set1_epi32(static_cast<int>(c));
  for (; i + 8 <= n; i += 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 4), v);
  }
#endif
  for (; i < n; ++i) d[i] = c;
}

// Each s over d, per-pixel alpha, by the scale rule (shift: false) or the shift rule.
void BlendSpan(std::uint32_t* d, const std::uint32_t* s, int n, bool shift) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const int kind = AlphaKind(sv);
    if (kind == 1) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sv);
      continue;
    }
    if (kind == 2) continue;
    if (shift) {
      for (int k = i; k < i + 4; ++k) d[k] = OverShift(s[k], d[k]);
      continue;
    }
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i slo = _mm_unpacklo_epi8(sv, zero), shi = _mm_unpackhi_epi8(sv, zero);
    const __m128i dlo = _mm_unpacklo_epi8(dv, zero), dhi = _mm_unpackhi_epi8(dv, zero);
    const __m128i alo = Alphas(slo), ahi = Alphas(shi);
    const __m128i lo = _mm_add_epi16(Div255x8(_mm_mullo_epi16(slo, alo)),
                                     Div255x8(_mm_mullo_epi16(dlo, _mm_sub_epi16(full, alo))));
    const __m128i hi = _mm_add_epi16(Div255x8(_mm_mullo_epi16(shi, ahi)),
                                     Div255x8(_mm_mullo_epi16(dhi, _mm_sub_epi16(full, ahi))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
  }
#endif
  if (shift)
    for (; i < n; ++i) d[i] = OverShift(s[i], d[i]);
  else
    for (; i < n; ++i) d[i] = OverScale(s[i], d[i]);
}

// One colour over each d, by the scale rule.
void BlendFillSpan(std::uint32_t* d, std::uint32_t c, int n) {
  const std::uint32_t a = A(c), ia = 255 - a;
  const std::uint32_t r = R(c) * a / 255, g = G(c) * a / 255, b = B(c) * a / 255;
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i ca = _mm_set_epi16(0, static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), 0,
                                   static_cast<short>(r), static_cast<short>(g), static_cast<short>(b));
  const __m128i inv = _mm_set1_epi16(static_cast<short>(ia));
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
  for (; i + 4 <= n; i += 4) {
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i lo = _mm_add_epi16(ca, Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), inv)));
    const __m128i hi = _mm_add_epi16(ca, Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), inv)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
  }
#endif
  for (; i < n; ++i)
    d[i] = kOpaque | ((r + R(d[i]) * ia / 255) << 16) | ((g + G(d[i]) * ia / 255) << 8) | (b + B(d[i]) * ia / 255);
}

// out = each s tinted by c.
void TintSpan(std::uint32_t* out, const std::uint32_t* s, std::uint32_t c, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i tint = _mm_set_epi16(static_cast<short>(A(c)), static_cast<short>(R(c)), static_cast<short>(G(c)),
                                     static_cast<short>(B(c)), static_cast<short>(A(c)), static_cast<short>(R(c)),
                                     static_cast<short>(G(c)), static_cast<short>(B(c)));
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), tint));
    const __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), tint));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) out[i] = Tint(s[i], c);
}

using Word = FrameCompositor::LentWord;

// A lent texel (red in its low byte, as the engine keeps it) in the frame's byte order.
inline std::uint32_t FromRgba(std::uint32_t p) { return (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu); }

// n lent texels in the frame's byte order; d may be s.
void FromRgbaSpan(std::uint32_t* d, const Word* s, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i middle = _mm_set1_epi32(static_cast<int>(0xFF00FF00u)), low = _mm_set1_epi32(0xFF);
  for (; i + 4 <= n; i += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                     _mm_or_si128(_mm_and_si128(v, middle), _mm_or_si128(_mm_slli_epi32(_mm_and_si128(v, low), 16),
                                                                         _mm_and_si128(_mm_srli_epi32(v, 16), low))));
  }
#endif
  for (; i < n; ++i) d[i] = FromRgba(s[i]);
}

// RGBA bytes to the frame's words, red and blue changing places; returns how many more
// texels are see-through than were before (or, with fresh set, how many are see-through:
// what was there before does not count and is not read).
std::int64_t ConvertRow(std::uint32_t* dst, const std::uint8_t* src, int n, bool fresh) {
  std::int64_t more = 0;
  int x = 0;
#if defined(__SSE2__)
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
  const __m128i middle = _mm_set1_epi32(static_cast<int>(0xFF00FF00u)), low = _mm_set1_epi32(0xFF);
  // Opaque texels counted lane by lane: each comparison adds -1 where it holds.
  __m128i opaqueNow = _mm_setzero_si128(), opaqueWas = _mm_setzero_si128();
  for (; x + 4 <= n; x += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x * 4));
    const __m128i d = fresh ? opaque : _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
    const __m128i p = _mm_or_si128(_mm_and_si128(s, middle),
                                   _mm_or_si128(_mm_slli_epi32(_mm_and_si128(s, low), 16),
                                                _mm_and_si128(_mm_srli_epi32(s, 16), low)));
    opaqueNow = _mm_sub_epi32(opaqueNow, _mm_cmpeq_epi32(_mm_and_si128(p, opaque), opaque));
    opaqueWas = _mm_sub_epi32(opaqueWas, _mm_cmpeq_epi32(_mm_and_si128(d, opaque), opaque));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), p);
  }
  alignas(16) std::int32_t now[4], was[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(now), opaqueNow);
  _mm_store_si128(reinterpret_cast<__m128i*>(was), opaqueWas);
  for (int k = 0; k < 4; ++k) more += static_cast<std::int64_t>(was[k]) - now[k];
#endif
  for (; x < n; ++x) {
    const std::uint8_t* q = src + x * 4;
    const std::uint32_t p = Pack(q[0], q[1], q[2], q[3]);
    more += static_cast<int>(A(p) < 255) - static_cast<int>(!fresh && A(dst[x]) < 255);
    dst[x] = p;
  }
  return more;
}

Span Intersect(const Span& a, const Span& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
bool Empty(const Span& s) { return s.x1 <= s.x0 || s.y1 <= s.y0; }

bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

std::uint8_t Byte(float c) { return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// [SECTION] textures -----------------------------------------------------------------------

void FrameCompositor::Resize(int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  if (width == width_ && height == height_ && !frame_.empty()) return;
  width_ = width;
  height_ = height;
  frame_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kOpaque);
  drawn_ = false;
}

void FrameCompositor::Upload(const PixelUpload& upload) {
  if (upload.texture == 0 || upload.width <= 0 || upload.height <= 0 || !upload.rgba) return;
  const std::int64_t texels = static_cast<std::int64_t>(upload.width) * upload.height;
  if (texels > kMaxTexels) {
    log::Error("A texture of " + std::to_string(upload.width) + " x " + std::to_string(upload.height) +
               " is too large to draw");
    return;
  }
  Texture& t = textures_[upload.texture];
  if (upload.lend) {
    Lend(t, upload);
    return;
  }
  if (t.lent) {
    // Lent before, a copy from now on: taken whole.
    t.lent = nullptr;
    std::vector<std::uint8_t>().swap(t.lentTranslucent);
  }
  bool whole = false;
  if (t.width != upload.width || t.height != upload.height || t.pixels.empty()) {
    t.width = upload.width;
    t.height = upload.height;
    t.pixels.assign(static_cast<std::size_t>(texels), 0);
    t.translucent = texels;
    whole = true;  // a new texture holds nothing yet, whatever area was asked for
  }
  const int x0 = whole ? 0 : std::clamp(upload.area.x, 0, t.width);
  const int y0 = whole ? 0 : std::clamp(upload.area.y, 0, t.height);
  const int x1 = whole ? t.width : std::clamp(upload.area.x + upload.area.width, 0, t.width);
  const int y1 = whole ? t.height : std::clamp(upload.area.y + upload.area.height, 0, t.height);
  if (x1 <= x0 || y1 <= y0) return;
  // The engine's rows run bottom to top and the compositor's top to bottom.
  const std::size_t pitch = static_cast<std::size_t>(t.width);
  const bool everything = x0 == 0 && y0 == 0 && x1 == t.width && y1 == t.height;
  // Over an opaque texture the texels replaced need not be read to know none was see-through.
  const bool fresh = everything || t.translucent == 0;
  std::atomic<std::int64_t> more{0};
  // A large area is converted in bands of rows side by side.
  ForRowBands(y1 - y0, std::max(8, kUploadBandTexels / (x1 - x0)), [&](int first, int last, int) {
    std::int64_t band = 0;
    for (int y = y0 + first; y < y0 + last; ++y) {
      const std::uint8_t* src = upload.rgba + (static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x0)) * 4;
      std::uint32_t* dst = t.pixels.data() + static_cast<std::size_t>(t.height - 1 - y) * pitch + x0;
      band += ConvertRow(dst, src, x1 - x0, fresh);
    }
    more.fetch_add(band, std::memory_order_relaxed);
  });
  t.translucent = (everything ? 0 : t.translucent) + more.load();
  ++t.version;
}

void FrameCompositor::Lend(Texture& t, const PixelUpload& upload) {
  const int blocks = (upload.width + kLentBlock - 1) / kLentBlock;
  // Pixels that moved are taken as new, whatever area was asked for.
  const Word* lent = reinterpret_cast<const Word*>(upload.rgba);
  const bool whole = t.lent != lent || t.width != upload.width || t.height != upload.height;
  t.lent = lent;
  std::vector<std::uint32_t>().swap(t.pixels);
  int x0 = 0, y0 = 0, x1 = upload.width, y1 = upload.height;
  if (whole) {
    t.width = upload.width;
    t.height = upload.height;
    t.lentTranslucent.assign(static_cast<std::size_t>(blocks) * static_cast<std::size_t>(t.height), 0);
    t.translucent = 0;
  } else {
    x0 = std::clamp(upload.area.x, 0, t.width);
    y0 = std::clamp(upload.area.y, 0, t.height);
    x1 = std::clamp(upload.area.x + upload.area.width, 0, t.width);
    y1 = std::clamp(upload.area.y + upload.area.height, 0, t.height);
    if (x1 <= x0 || y1 <= y0) return;  // the same pixels, lent again for this frame
  }
  // The see-through texels of the blocks the area touches, counted again (rows as the
  // engine keeps them, bottom first). Alpha is a lent word's high byte.
  for (int y = y0; y < y1; ++y) {
    const Word* row = t.lent + static_cast<std::size_t>(y) * t.width;
    std::uint8_t* counts = t.lentTranslucent.data() + static_cast<std::size_t>(y) * blocks;
    for (int b = x0 / kLentBlock; b <= (x1 - 1) / kLentBlock; ++b) {
      const int from = b * kLentBlock, to = std::min(t.width, from + kLentBlock);
      int n = 0;
      for (int x = from; x < to; ++x) n += static_cast<int>((row[x] >> 24) < 255u);
      t.translucent += n - counts[b];
      counts[b] = static_cast<std::uint8_t>(n);
    }
  }
  ++t.version;
}

void FrameCompositor::Release(std::uint64_t texture) {
  textures_.erase(texture);
  transposed_.erase(texture);
}

const FrameCompositor::Texture& FrameCompositor::Transposed(std::uint64_t id, const Texture& source) {
  Texture& t = transposed_[id];
  if (t.version == source.version && t.width == source.height && t.height == source.width) return t;
  t.width = source.height;
  t.height = source.width;
  t.translucent = source.translucent;
  t.version = source.version;
  t.pixels.resize(static_cast<std::size_t>(source.width) * static_cast<std::size_t>(source.height));
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) t.pixels[static_cast<std::size_t>(y) * t.width + x] = source.At(y, x);
  return t;
}

// [SECTION] preparing a frame --------------------------------------------------------------

namespace {

// Nearest sampling of [lo, hi] texels (hi < lo mirrors) over n pixels. Sources on whole
// texels step in 1/65536 texel from the middle of the first pixel, as a stretch blit does.
template <class AxisT>
bool MakeAxis(float from, float to, int texels, int n, AxisT& axis) {
  const double lo = std::min(from, to) * static_cast<double>(texels);
  const double hi = std::max(from, to) * static_cast<double>(texels);
  if (!std::isfinite(lo) || !std::isfinite(hi) || std::fabs(lo) > 1e7 || std::fabs(hi) > 1e7 || n <= 0)
    return false;
  axis.texels = texels;
  axis.flip = from > to;
  if (Near(static_cast<float>(lo), std::round(static_cast<float>(lo))) &&
      Near(static_cast<float>(hi), std::round(static_cast<float>(hi)))) {
    const std::int64_t first = std::llround(lo), count = std::llround(hi) - first;
    axis.step = (count << 16) / n;
    axis.start = (first << 16) + axis.step / 2;
  } else {
    axis.step = static_cast<std::int64_t>(std::floor((hi - lo) * 65536.0 / n));
    axis.start = std::llround(lo * 65536.0) + axis.step / 2;
  }
  return true;
}

// The texel that pixel i (from the rectangle's start) of n shows.
template <class AxisT>
inline int Texel(const AxisT& a, int i, int n) {
  const std::int64_t j = a.flip ? n - 1 - i : i;
  const std::int64_t t = (a.start + j * a.step) >> 16;
  return static_cast<int>(std::clamp<std::int64_t>(t, 0, a.texels - 1));
}

}  // namespace

void FrameCompositor::Prepare(std::span<const RenderBatch> batches) {
  prims_.clear();
  triangles_.clear();
  // Scaled pictures that the last frame did not draw are let go; the rest wait to be seen.
  if (scaled_.capacity() < kScaledRoom) scaled_.reserve(kScaledRoom);
  std::erase_if(scaled_, [](const Scaled& s) { return !s.seen; });
  for (Scaled& s : scaled_) s.seen = false;
  for (const RenderBatch& batch : batches) AddBatch(batch);
}

void FrameCompositor::AddBatch(const RenderBatch& batch) {
  if (batch.vertices.empty() || batch.indices.size() < 3) return;
  Span clip{0, 0, width_, height_};
  if (batch.clipped) {
    // An empty clip rectangle draws nothing.
    if (batch.clip.width <= 0 || batch.clip.height <= 0) return;
    clip = Intersect(clip, {batch.clip.x, height_ - (batch.clip.y + batch.clip.height), batch.clip.x + batch.clip.width,
                            height_ - batch.clip.y});
    if (Empty(clip)) return;
  }
  const Texture* texture = nullptr;
  if (batch.texture != 0) {
    auto it = textures_.find(batch.texture);
    if (it == textures_.end()) {
      if (!warnedMissing_) log::Warning("A batch names a texture that was never uploaded; it is drawn untextured");
      warnedMissing_ = true;
    } else {
      texture = &it->second;
    }
  }
  const std::size_t count = batch.indices.size() - batch.indices.size() % 3;
  for (std::size_t k = 0; k < count;) {
    if (k + 6 <= count && AddQuad(batch, batch.indices.data() + k, texture, batch.texture, clip)) {
      k += 6;
      continue;
    }
    AddTriangle(batch, batch.indices.data() + k, texture, clip);
    k += 3;
  }
}

void FrameCompositor::Push(Prim p) {
  // An additive quad adds however opaque it is: a fill or a copy of its own kind.
  if (p.additive && p.mode != Mode::Triangles) p.mode = p.texture ? Mode::AddCopy : Mode::AddFill;
  prims_.push_back(p);
}

bool FrameCompositor::AddQuad(const RenderBatch& batch, const int* idx, const Texture* texture, std::uint64_t id,
                              const Span& clip) {
  // Two triangles over four distinct vertices that share a diagonal.
  int corner[4];
  int n = 0;
  for (int k = 0; k < 6; ++k) {
    bool seen = false;
    for (int j = 0; j < n; ++j) seen = seen || corner[j] == idx[k];
    if (seen) continue;
    if (n == 4) return false;
    corner[n++] = idx[k];
  }
  int shared = 0;
  for (int a = 0; a < 3; ++a)
    for (int b = 3; b < 6; ++b) shared += idx[a] == idx[b];
  if (n != 4 || shared != 2) return false;
  for (int c : corner)
    if (c < 0 || c >= static_cast<int>(batch.vertices.size())) return false;

  // In frame pixels (origin top-left), with v = 0 at the texture's top row.
  const float h = static_cast<float>(height_);
  auto at = [&](int c) -> const RenderVertex& { return batch.vertices[static_cast<std::size_t>(c)]; };
  float x0 = at(corner[0]).x, x1 = x0, y0 = h - at(corner[0]).y, y1 = y0;
  for (int c : corner) {
    x0 = std::min(x0, at(c).x);
    x1 = std::max(x1, at(c).x);
    y0 = std::min(y0, h - at(c).y);
    y1 = std::max(y1, h - at(c).y);
  }
  if (!(x1 > x0) || !(y1 > y0) || !std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) ||
      !std::isfinite(y1) || std::fabs(x0) > 1e7f || std::fabs(x1) > 1e7f || std::fabs(y0) > 1e7f ||
      std::fabs(y1) > 1e7f)
    return false;

  // Each vertex on its own corner of the box, texture coordinates following the axes (or,
  // for a quad turned a quarter, each following the other axis), and one colour for all four.
  const RenderVertex& first = at(corner[0]);
  // The texture coordinate that changes across the box, then the one that changes down it.
  float acrossLo = NAN, acrossHi = NAN, downLo = NAN, downHi = NAN;
  bool turned = false;
  const auto follows = [&](bool quarter) {
    acrossLo = acrossHi = downLo = downHi = NAN;
    int corners = 0;
    for (int c : corner) {
      const RenderVertex& v = at(c);
      const float vx = v.x, vy = h - v.y, tu = v.u, tv = 1.0f - v.v;
      const bool left = Near(vx, x0), top = Near(vy, y0);
      if (!(left || Near(vx, x1)) || !(top || Near(vy, y1))) return false;
      if (v.r != first.r || v.g != first.g || v.b != first.b || v.a != first.a) return false;
      corners |= 1 << ((left ? 0 : 1) + (top ? 0 : 2));
      float& across = left ? acrossLo : acrossHi;
      float& down = top ? downLo : downHi;
      const float a = quarter ? tv : tu, d = quarter ? tu : tv;
      if (std::isnan(across)) across = a;
      if (std::isnan(down)) down = d;
      if (!Near(across, a) || !Near(down, d)) return false;
    }
    return corners == 15;
  };
  if (!follows(false)) {
    if (!texture || !follows(true)) return false;
    turned = true;
  }

  // Edges snap to whole pixels, the same way for every quad, so quads that share an edge
  // (a nine-slice frame, a row of tiles) meet without a seam.
  Prim p;
  p.additive = batch.blend == BlendMode::Additive;
  p.rect = {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), static_cast<int>(std::lround(x1)),
            static_cast<int>(std::lround(y1))};
  p.bounds = Intersect(p.rect, clip);
  p.colour = Pack(first.r, first.g, first.b, first.a);
  if (Empty(p.bounds) || first.a == 0) return true;  // nothing of it shows
  const int w = p.rect.x1 - p.rect.x0, hh = p.rect.y1 - p.rect.y0;
  if (!texture) {
    p.mode = first.a == 255 ? Mode::Fill : Mode::BlendFill;
    Push(p);
    return true;
  }
  if (turned) {
    // Across the box goes down the source: a copy of the source turned on its diagonal. Its
    // pictures are told apart from the source's in the scaled copies.
    texture = &Transposed(id, *texture);
    id |= std::uint64_t{1} << 63;
  }
  if (!MakeAxis(acrossLo, acrossHi, texture->width, w, p.ax) || !MakeAxis(downLo, downHi, texture->height, hh, p.ay))
    return false;
  p.texture = texture;
  p.textureId = id;

  const bool stretched = p.ax.step != (1 << 16) || p.ay.step != (1 << 16) || p.ax.flip || p.ay.flip;
  const bool inside = p.rect.x0 >= 0 && p.rect.y0 >= 0 && p.rect.x1 <= width_ && p.rect.y1 <= height_;
  p.shift = p.colour == kWhite && !(stretched && inside);

  // A source of one colour (the middle of a nine-slice panel) is a fill.
  const int tx0 = std::min(Texel(p.ax, 0, w), Texel(p.ax, w - 1, w)), tx1 = std::max(Texel(p.ax, 0, w), Texel(p.ax, w - 1, w));
  const int ty0 = std::min(Texel(p.ay, 0, hh), Texel(p.ay, hh - 1, hh)),
            ty1 = std::max(Texel(p.ay, 0, hh), Texel(p.ay, hh - 1, hh));
  if ((tx1 - tx0 + 1) * (ty1 - ty0 + 1) <= kUniformTexels) {
    const std::uint32_t texel = texture->At(tx0, ty0);
    bool uniform = true;
    for (int ty = ty0; ty <= ty1 && uniform; ++ty)
      for (int tx = tx0; tx <= tx1 && uniform; ++tx) uniform = texture->At(tx, ty) == texel;
    const std::uint32_t colour = Tint(texel, p.colour);
    if (uniform && A(colour) == 0) return true;
    // A fill blends by the scale rule, so a see-through source that the shift rule blends
    // stays a copy.
    if (uniform && (A(colour) == 255 || !p.shift)) {
      p.colour = colour;
      p.mode = A(colour) == 255 ? Mode::Fill : Mode::BlendFill;
      p.texture = nullptr;
      Push(p);
      return true;
    }
  }
  p.mode = texture->translucent == 0 && p.colour == kWhite ? Mode::Copy : Mode::BlendCopy;
  if (p.mode == Mode::Copy && !p.additive && stretched && static_cast<std::int64_t>(w) * hh >= kScaleOnceArea)
    p.scaled = ScaledCopy(p);
  Push(p);
  return true;
}

const FrameCompositor::Scaled* FrameCompositor::ScaledCopy(const Prim& p) {
  const int w = p.rect.x1 - p.rect.x0, h = p.rect.y1 - p.rect.y0;
  const std::uint64_t version = p.texture->version;
  for (Scaled& s : scaled_) {
    if (s.texture != p.textureId || s.version != version || !(s.ax == p.ax) || !(s.ay == p.ay) || s.width != w ||
        s.height != h)
      continue;
    const bool again = !s.seen;  // drawn by the last frame too, not just twice in this one
    s.seen = true;
    if (s.pixels.empty() && again) {
      // Seen a second frame running at this size: worth scaling once.
      s.pixels.resize(static_cast<std::size_t>(w) * h);
      if (columns_.size() < static_cast<std::size_t>(w)) columns_.resize(static_cast<std::size_t>(w));
      for (int x = 0; x < w; ++x) columns_[static_cast<std::size_t>(x)] = Texel(p.ax, x, w);
      int lastRow = -1;
      for (int y = 0; y < h; ++y) {
        std::uint32_t* out = s.pixels.data() + static_cast<std::size_t>(y) * w;
        const int ty = Texel(p.ay, y, h);
        if (ty == lastRow) {
          std::memcpy(out, out - w, static_cast<std::size_t>(w) * 4);
          continue;
        }
        const Word* row = p.texture->Row(ty);
        for (int x = 0; x < w; ++x) out[x] = row[columns_[static_cast<std::size_t>(x)]];
        if (p.texture->lent) FromRgbaSpan(out, out, w);
        lastRow = ty;
      }
    }
    return s.pixels.empty() ? nullptr : &s;
  }
  if (scaled_.size() < kScaledRoom) {
    Scaled s;
    s.texture = p.textureId;
    s.version = version;
    s.ax = p.ax;
    s.ay = p.ay;
    s.width = w;
    s.height = h;
    s.seen = true;
    scaled_.push_back(std::move(s));
  }
  return nullptr;
}

void FrameCompositor::AddTriangle(const RenderBatch& batch, const int* idx, const Texture* texture, const Span& clip) {
  Triangle t;
  const float h = static_cast<float>(height_);
  bool visible = false;
  for (int k = 0; k < 3; ++k) {
    if (idx[k] < 0 || idx[k] >= static_cast<int>(batch.vertices.size())) return;
    const RenderVertex& v = batch.vertices[static_cast<std::size_t>(idx[k])];
    const float y = h - v.y;
    // Far beyond any screen the fixed-point sums would overflow; such a triangle is dropped.
    if (!std::isfinite(v.x) || !std::isfinite(y) || std::fabs(v.x) > 1e6f || std::fabs(y) > 1e6f) return;
    t.v[k].x = std::llround(static_cast<double>(v.x) * 256.0);
    t.v[k].y = std::llround(static_cast<double>(y) * 256.0);
    t.v[k].u = v.u;
    t.v[k].v = 1.0f - v.v;
    t.v[k].c[0] = v.r;
    t.v[k].c[1] = v.g;
    t.v[k].c[2] = v.b;
    t.v[k].c[3] = v.a;
    visible = visible || v.a > 0;
  }
  if (!visible) return;
  // Vertices in the order that gives a positive area, so the inside is on the same side of
  // every edge.
  const std::int64_t area =
      (t.v[1].x - t.v[0].x) * (t.v[2].y - t.v[0].y) - (t.v[1].y - t.v[0].y) * (t.v[2].x - t.v[0].x);
  if (area == 0) return;
  if (area < 0) std::swap(t.v[1], t.v[2]);
  std::int64_t x0 = t.v[0].x, x1 = x0, y0 = t.v[0].y, y1 = y0;
  for (const Vertex& v : t.v) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  Prim p;
  p.mode = Mode::Triangles;
  p.additive = batch.blend == BlendMode::Additive;
  p.texture = texture;
  p.bounds = Intersect({static_cast<int>(x0 >> 8), static_cast<int>(y0 >> 8), static_cast<int>((x1 >> 8) + 1),
                        static_cast<int>((y1 >> 8) + 1)},
                       clip);
  if (Empty(p.bounds)) return;
  p.firstTriangle = static_cast<int>(triangles_.size());
  p.triangles = 1;
  triangles_.push_back(t);
  prims_.push_back(p);
}

// [SECTION] drawing ------------------------------------------------------------------------

void FrameCompositor::Redraw(float r, float g, float b, std::span<const RenderBatch> batches,
                             std::span<const ClipRect> damage) {
  changed_.clear();
  if (width_ <= 0 || height_ <= 0) return;
  const Span whole{0, 0, width_, height_};
  if (!drawn_) {
    changed_.push_back(whole);
  } else {
    for (const ClipRect& d : damage) {
      const Span s = Intersect({d.x, height_ - (d.y + d.height), d.x + d.width, height_ - d.y}, whole);
      if (!Empty(s)) changed_.push_back(s);
    }
  }
  if (changed_.empty()) return;
  Prepare(batches);
  const std::uint32_t clear = Pack(Byte(r), Byte(g), Byte(b), 255);
  for (const Span& s : changed_) DrawRect(s, clear);
  drawn_ = true;
}

void FrameCompositor::DrawRect(const Span& area, std::uint32_t clear) {
  for (int y = area.y0; y < area.y1; ++y)
    FillSpan(frame_.data() + static_cast<std::size_t>(y) * width_ + area.x0, clear, area.x1 - area.x0);
  for (const Prim& p : prims_) {
    const Span a = Intersect(p.bounds, area);
    if (!Empty(a)) DrawPrim(p, a);
  }
}

void FrameCompositor::DrawPrim(const Prim& p, const Span& a) {
  const int n = a.x1 - a.x0;
  switch (p.mode) {
    case Mode::Fill:
      for (int y = a.y0; y < a.y1; ++y)
        FillSpan(frame_.data() + static_cast<std::size_t>(y) * width_ + a.x0, p.colour, n);
      break;
    case Mode::BlendFill:
      for (int y = a.y0; y < a.y1; ++y)
        BlendFillSpan(frame_.data() + static_cast<std::size_t>(y) * width_ + a.x0, p.colour, n);
      break;
    case Mode::Copy:
      DrawCopy(p, a, false);
      break;
    case Mode::BlendCopy:
      DrawCopy(p, a, true);
      break;
    case Mode::AddFill:
      for (int y = a.y0; y < a.y1; ++y) {
        std::uint32_t* d = frame_.data() + static_cast<std::size_t>(y) * width_ + a.x0;
        for (int x = 0; x < n; ++x) d[x] = AddScale(p.colour, d[x]);
      }
      break;
    case Mode::AddCopy:
      DrawAddCopy(p, a);
      break;
    case Mode::Triangles:
      for (int k = 0; k < p.triangles; ++k)
        DrawTriangle(triangles_[static_cast<std::size_t>(p.firstTriangle + k)], p.texture, a, p.additive);
      break;
  }
}

void FrameCompositor::DrawCopy(const Prim& p, const Span& a, bool blend) {
  const int n = a.x1 - a.x0;
  const int w = p.rect.x1 - p.rect.x0, h = p.rect.y1 - p.rect.y0;
  const std::size_t pitch = static_cast<std::size_t>(width_);
  if (p.scaled) {
    const Scaled& s = *p.scaled;
    for (int y = a.y0; y < a.y1; ++y)
      std::memcpy(frame_.data() + static_cast<std::size_t>(y) * pitch + a.x0,
                  s.pixels.data() + static_cast<std::size_t>(y - p.rect.y0) * s.width + (a.x0 - p.rect.x0),
                  static_cast<std::size_t>(n) * 4);
    return;
  }
  // Texel columns once for the whole area; a source read in order is copied straight.
  const bool straight = p.ax.step == (1 << 16) && !p.ax.flip;
  if (columns_.size() < static_cast<std::size_t>(n)) columns_.resize(static_cast<std::size_t>(n));
  for (int x = 0; x < n; ++x) columns_[static_cast<std::size_t>(x)] = Texel(p.ax, a.x0 - p.rect.x0 + x, w);
  if (blend && row_.size() < static_cast<std::size_t>(n)) row_.resize(static_cast<std::size_t>(n));
  const Texture& t = *p.texture;
  const bool tinted = p.colour != kWhite;
  // A long row over a few texels (the stretched edge of a nine-slice panel) is often one
  // colour: then it is a fill.
  const int first = std::min(columns_[0], columns_[static_cast<std::size_t>(n - 1)]);
  const int last = std::max(columns_[0], columns_[static_cast<std::size_t>(n - 1)]);
  const bool narrow = blend && n >= 16 && last - first < 4;
  int lastRow = -1;
  for (int y = a.y0; y < a.y1; ++y) {
    std::uint32_t* dst = frame_.data() + static_cast<std::size_t>(y) * pitch + a.x0;
    const int ty = Texel(p.ay, y - p.rect.y0, h);
    const Word* src = t.Row(ty);
    if (!blend) {
      if (ty == lastRow) {
        std::memcpy(dst, dst - pitch, static_cast<std::size_t>(n) * 4);
      } else if (straight && t.lent) {
        FromRgbaSpan(dst, src + columns_[0], n);
      } else if (straight) {
        std::memcpy(dst, src + columns_[0], static_cast<std::size_t>(n) * 4);
      } else {
        for (int x = 0; x < n; ++x) dst[x] = src[columns_[static_cast<std::size_t>(x)]];
        if (t.lent) FromRgbaSpan(dst, dst, n);
      }
      lastRow = ty;
      continue;
    }
    if (narrow && std::all_of(src + first, src + last + 1, [&](std::uint32_t c) { return c == src[first]; })) {
      const std::uint32_t c = Tint(t.lent ? FromRgba(src[first]) : src[first], p.colour);
      if (A(c) == 255) {
        FillSpan(dst, c, n);
        continue;
      }
      if (A(c) == 0) continue;
      if (!p.shift) {
        BlendFillSpan(dst, c, n);
        continue;
      }
    }
    // The row's texels, tinted, are worked out once and reused by the rows that show them.
    const std::uint32_t* samples = row_.data();
    if (straight && !tinted && !t.lent) {
      samples = src + columns_[0];
    } else if (ty != lastRow) {
      if (straight && !t.lent) {
        TintSpan(row_.data(), src + columns_[0], p.colour, n);
      } else {
        if (straight) {
          FromRgbaSpan(row_.data(), src + columns_[0], n);
        } else {
          for (int x = 0; x < n; ++x) row_[static_cast<std::size_t>(x)] = src[columns_[static_cast<std::size_t>(x)]];
          if (t.lent) FromRgbaSpan(row_.data(), row_.data(), n);
        }
        if (tinted) TintSpan(row_.data(), row_.data(), p.colour, n);
      }
    }
    lastRow = ty;
    BlendSpan(dst, samples, n, p.shift);
  }
}

void FrameCompositor::DrawAddCopy(const Prim& p, const Span& a) {
  const int w = p.rect.x1 - p.rect.x0, h = p.rect.y1 - p.rect.y0;
  const Texture& t = *p.texture;
  for (int y = a.y0; y < a.y1; ++y) {
    std::uint32_t* dst = frame_.data() + static_cast<std::size_t>(y) * width_;
    const int ty = Texel(p.ay, y - p.rect.y0, h);
    for (int x = a.x0; x < a.x1; ++x)
      dst[x] = AddScale(Tint(t.At(Texel(p.ax, x - p.rect.x0, w), ty), p.colour), dst[x]);
  }
}

void FrameCompositor::DrawTriangle(const Triangle& t, const Texture* texture, const Span& a, bool additive) {
  // Edge functions in 1/256 pixel, evaluated at pixel centres: whole numbers, so a pixel's
  // values are the same whichever area is drawn. A pixel on an edge belongs to the triangle
  // on one side of it only, so triangles that share an edge meet without gap or overlap.
  const Vertex& v0 = t.v[0];
  const Vertex& v1 = t.v[1];
  const Vertex& v2 = t.v[2];
  struct Edge {
    std::int64_t a, b, c;  // value at (x, y) is a * x + b * y + c
    bool takesZero;
  };
  auto edge = [](const Vertex& p, const Vertex& q) {
    const std::int64_t dx = q.x - p.x, dy = q.y - p.y;
    return Edge{-dy, dx, dy * p.x - dx * p.y, dy < 0 || (dy == 0 && dx > 0)};
  };
  const Edge e0 = edge(v1, v2), e1 = edge(v2, v0), e2 = edge(v0, v1);  // opposite v0, v1, v2
  const std::int64_t area = e2.a * v2.x + e2.b * v2.y + e2.c;
  if (area <= 0) return;
  const double invArea = 1.0 / static_cast<double>(area);
  const bool oneColour = std::memcmp(v0.c, v1.c, 4) == 0 && std::memcmp(v0.c, v2.c, 4) == 0;
  const std::uint32_t flat = Pack(v0.c[0], v0.c[1], v0.c[2], v0.c[3]);
  const int tw = texture ? texture->width : 1, th = texture ? texture->height : 1;
  for (int y = a.y0; y < a.y1; ++y) {
    const std::int64_t py = static_cast<std::int64_t>(y) * 256 + 128;
    const std::int64_t px0 = static_cast<std::int64_t>(a.x0) * 256 + 128;
    std::int64_t w0 = e0.a * px0 + e0.b * py + e0.c;
    std::int64_t w1 = e1.a * px0 + e1.b * py + e1.c;
    std::int64_t w2 = e2.a * px0 + e2.b * py + e2.c;
    std::uint32_t* dst = frame_.data() + static_cast<std::size_t>(y) * width_;
    for (int x = a.x0; x < a.x1; ++x, w0 += e0.a * 256, w1 += e1.a * 256, w2 += e2.a * 256) {
      if ((w0 < 0 || (w0 == 0 && !e0.takesZero)) || (w1 < 0 || (w1 == 0 && !e1.takesZero)) ||
          (w2 < 0 || (w2 == 0 && !e2.takesZero)))
        continue;
      std::uint32_t colour = flat;
      if (!oneColour) {
        std::uint32_t c[4];
        for (int k = 0; k < 4; ++k)
          c[k] = static_cast<std::uint32_t>(std::clamp(
              std::lround((static_cast<double>(w0) * v0.c[k] + static_cast<double>(w1) * v1.c[k] +
                           static_cast<double>(w2) * v2.c[k]) *
                          invArea),
              0L, 255L));
        colour = Pack(c[0], c[1], c[2], c[3]);
      }
      std::uint32_t s = colour;
      if (texture) {
        const double l0 = static_cast<double>(w0) * invArea, l1 = static_cast<double>(w1) * invArea,
                     l2 = static_cast<double>(w2) * invArea;
        const double u = l0 * v0.u + l1 * v1.u + l2 * v2.u, v = l0 * v0.v + l1 * v1.v + l2 * v2.v;
        const int tx = static_cast<int>(std::clamp(std::floor(u * tw), 0.0, static_cast<double>(tw - 1)));
        const int ty = static_cast<int>(std::clamp(std::floor(v * th), 0.0, static_cast<double>(th - 1)));
        s = Tint(texture->At(tx, ty), colour);
      }
      dst[x] = additive ? AddScale(s, dst[x]) : OverScale(s, dst[x]);
    }
  }
}

// [SECTION] reading the frame --------------------------------------------------------------

bool FrameCompositor::ReadFrame(Image& out, std::string& error) const {
  if (width_ <= 0 || height_ <= 0 || !drawn_) {
    error = "there is no frame to read";
    return false;
  }
  out.width = width_;
  out.height = height_;
  out.rgba.resize(frame_.size() * 4);
  std::uint8_t* o = out.rgba.data();
  for (std::uint32_t p : frame_) {
    *o++ = static_cast<std::uint8_t>(R(p));
    *o++ = static_cast<std::uint8_t>(G(p));
    *o++ = static_cast<std::uint8_t>(B(p));
    *o++ = 255;
  }
  return true;
}

bool WritePngFile(const std::string& path, const Image& image, std::string& error) {
  std::vector<std::uint8_t> png = EncodePng(image, error);
  if (png.empty()) return false;
  const NewFile file = ReplaceFile(path, png);
  if (!file.written) error = file.error;
  return file.written;
}

}  // namespace platform
