// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Scanline region fill. A fill paints whole runs of a row between outline pixels, keeps a
// stack of row spans still to scan beside the runs it painted, and marks painted pixels in
// a bit array so that no run is painted twice. The outline test is a template argument so
// that the pixel loops inline it.
#include "colouring/texture_extension.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "album/sprite_manager.h"
#include "engine/core/debug.h"
#include "platform/row_bands.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace app {

using engine::Color;
using engine::Color32;
using engine::RectInt;

void TextureExtension::ServeFillHistory() {
  SpriteManager::TouchColorHistory::refill = [](engine::Texture2D& texture, glm::vec2 seed, Color fill,
                                                Color replace) {
    FloodFillBorderFromOriginalTexture(texture, static_cast<int>(seed.x), static_cast<int>(seed.y), fill, replace,
                                       glm::vec3(seed, 0.0f), false);
  };
}

// Wherever the fills are linked in, the album's history repaints with them.
[[maybe_unused]] const bool servesFillHistory = (TextureExtension::ServeFillHistory(), true);

// Records the fill as one element of the open page's history. Without a catalogue or an open
// page there is nothing to record into, and the fill stays unrecorded.
static void RecordFill(const engine::Color& fill, const engine::Color& old, glm::vec3 clickPoint) {
  SpriteManager* manager = SpriteManager::instance.get();
  SpriteManager::SpriteShape* page = manager ? manager->currentPage() : nullptr;
  if (!page) {
    engine::Debug::LogWarning("Fill not recorded: no page is open");
    return;
  }
  page->history.AddToHistory({{clickPoint.x, clickPoint.y}, Color32(fill), Color32(old)});
}

namespace {

// Outline of the 8-bit fill: dark, and not the region's own colour. Dark in whole numbers:
// 299 r + 587 g + 114 b <= 153000 is luma <= 0.6 for bytes read as v / 255.
struct DarkOutline {
  std::uint32_t exempt;  // the byte form of the region's colour, or a light colour if none
  bool operator()(Color32 c) const { return c.packed() != exempt && 299 * c.r + 587 * c.g + 114 * c.b <= 153000; }
};

// Outline of the float fill: exactly opaque black.
struct BlackOutline {
  std::uint32_t black = Color32(0, 0, 0, 255).packed();
  bool operator()(Color32 c) const { return c.packed() == black; }
};

// The byte colour that equals OldColor, if one does: the rounded form is the only candidate.
// Without one, opaque white stands in: it is light, so it exempts no dark pixel.
std::uint32_t ExemptColour(const Color& old) {
  const Color32 candidate(old);
  return Color(candidate) == old ? candidate.packed() : Color32(255, 255, 255, 255).packed();
}

// One bit per pixel, set once the fill has painted the pixel. A row's bits are cleared when
// the row is first painted, so a small fill on a big page pays only for the rows it reaches.
class VisitedBits {
 public:
  VisitedBits(int w, int h)
      : stride_((static_cast<std::size_t>(w) + 63) / 64),
        words_(std::make_unique_for_overwrite<std::uint64_t[]>(stride_ * static_cast<std::size_t>(h))),
        ready_(static_cast<std::size_t>(h), 0) {}

  bool Test(int x, int y) const { return ready_[y] && ((Row(y)[x >> 6] >> (x & 63)) & 1u); }

  void SetRun(int a, int b, int y) {
    std::uint64_t* row = Row(y);
    if (!ready_[y]) {
      std::fill_n(row, stride_, std::uint64_t{0});
      ready_[y] = 1;
    }
    const std::size_t wa = static_cast<std::size_t>(a) >> 6, wb = static_cast<std::size_t>(b) >> 6;
    const std::uint64_t first = ~std::uint64_t{0} << (a & 63), last = ~std::uint64_t{0} >> (63 - (b & 63));
    if (wa == wb) {
      row[wa] |= first & last;
      return;
    }
    row[wa] |= first;
    std::fill(row + wa + 1, row + wb, ~std::uint64_t{0});
    row[wb] |= last;
  }

  // The first column at or after x whose bit is clear (at most the row's padded width).
  int NextClear(int x, int y) const {
    const std::uint64_t* row = Row(y);
    std::size_t wi = static_cast<std::size_t>(x) >> 6;
    std::uint64_t free = ~row[wi] & (~std::uint64_t{0} << (x & 63));
    while (free == 0) {
      if (++wi == stride_) return static_cast<int>(stride_ * 64);
      free = ~row[wi];
    }
    return static_cast<int>(wi * 64) + std::countr_zero(free);
  }

 private:
  std::uint64_t* Row(int y) { return words_.get() + static_cast<std::size_t>(y) * stride_; }
  const std::uint64_t* Row(int y) const { return words_.get() + static_cast<std::size_t>(y) * stride_; }

  std::size_t stride_;
  std::unique_ptr<std::uint64_t[]> words_;
  std::vector<std::uint8_t> ready_;
};

// Paints runs along a row, searching for their ends as it goes. `same` is the seed's pixel
// value, which is not an outline: pixels equal to it are passed and painted eight at a time,
// and only other pixels go through the outline test.
template <class IsOutline>
struct RunPainter {
  IsOutline isOutline;
  std::uint32_t same;
  Color32 value;

  // Paints x and the pixels right of it up to the next outline or the edge; returns the last
  // column painted.
  int Right(Color32* row, int x, int w) const {
    row[x] = value;
    int i = x + 1;
#if defined(__SSE2__)
    const __m128i s = _mm_set1_epi32(static_cast<int>(same)), v = _mm_set1_epi32(static_cast<int>(value.packed()));
    for (; i + 8 <= w; i += 8) {
      __m128i* block = reinterpret_cast<__m128i*>(row + i);
      const __m128i eq =
          _mm_and_si128(_mm_cmpeq_epi32(_mm_loadu_si128(block), s), _mm_cmpeq_epi32(_mm_loadu_si128(block + 1), s));
      if (_mm_movemask_epi8(eq) == 0xFFFF) {
        _mm_storeu_si128(block, v);
        _mm_storeu_si128(block + 1, v);
        continue;
      }
      for (int k = i; k < i + 8; ++k) {
        if (Stops(row[k])) return k - 1;
        row[k] = value;
      }
    }
#endif
    for (; i < w; ++i) {
      if (Stops(row[i])) return i - 1;
      row[i] = value;
    }
    return w - 1;
  }

  // Paints the pixels left of x down to the next outline or the edge; returns the first
  // column of the run.
  int Left(Color32* row, int x) const {
    int i = x - 1;
#if defined(__SSE2__)
    const __m128i s = _mm_set1_epi32(static_cast<int>(same)), v = _mm_set1_epi32(static_cast<int>(value.packed()));
    for (; i >= 7; i -= 8) {
      __m128i* block = reinterpret_cast<__m128i*>(row + i - 7);
      const __m128i eq =
          _mm_and_si128(_mm_cmpeq_epi32(_mm_loadu_si128(block), s), _mm_cmpeq_epi32(_mm_loadu_si128(block + 1), s));
      if (_mm_movemask_epi8(eq) == 0xFFFF) {
        _mm_storeu_si128(block, v);
        _mm_storeu_si128(block + 1, v);
        continue;
      }
      for (int k = i; k > i - 8; --k) {
        if (Stops(row[k])) return k + 1;
        row[k] = value;
      }
    }
#endif
    for (; i >= 0; --i) {
      if (Stops(row[i])) return i + 1;
      row[i] = value;
    }
    return 0;
  }

  bool Stops(Color32 c) const { return c.packed() != same && isOutline(c); }
};

// The runs of a colour fill: the outline is judged on each pixel's colour.
template <class IsOutline>
struct ColourRuns {
  Color32* pixels;
  int w;
  RunPainter<IsOutline> paint;

  bool Blocked(int x, int y) const { return paint.isOutline(pixels[static_cast<std::size_t>(y) * w + x]); }
  int Right(int x, int y) const { return paint.Right(pixels + static_cast<std::size_t>(y) * w, x, w); }
  int Left(int x, int y) const { return paint.Left(pixels + static_cast<std::size_t>(y) * w, x); }
};

// The runs of a fill inside the page's outline: the mask alone bounds them, so any painted
// colour is filled over. Mask bytes are searched eight at a time.
struct MaskRuns {
  Color32* pixels;
  const OutlineMask& mask;
  int w;
  Color32 value;

  bool Blocked(int x, int y) const { return mask.row(y)[x] != OutlineMask::kPaint; }
  int Right(int x, int y) const {
    const std::uint8_t* m = mask.row(y);
    int i = x + 1;
    for (; i + 8 <= w; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, m + i, 8);
      if (word != 0) {
        i += std::countr_zero(word) / 8;
        break;
      }
    }
    while (i < w && m[i] == OutlineMask::kPaint) ++i;
    std::fill(pixels + static_cast<std::size_t>(y) * w + x, pixels + static_cast<std::size_t>(y) * w + i, value);
    return i - 1;
  }
  int Left(int x, int y) const {
    const std::uint8_t* m = mask.row(y);
    int i = x;  // the first column of the run so far
    for (; i >= 8; i -= 8) {
      std::uint64_t word;
      std::memcpy(&word, m + i - 8, 8);
      if (word != 0) {
        i -= std::countl_zero(word) / 8;
        break;
      }
    }
    while (i > 0 && m[i - 1] == OutlineMask::kPaint) --i;
    std::fill(pixels + static_cast<std::size_t>(y) * w + i, pixels + static_cast<std::size_t>(y) * w + x, value);
    return i;
  }
};

// A span of row y, columns xl..xr, lying beside a painted run of row y - dy.
struct Span {
  std::int32_t y, xl, xr, dy;
};

// Paints the 4-connected region of unblocked pixels that holds the seed (judged on the pixels
// as they were before the call) and returns the rectangle it changed. Every painted run
// reaches from outline to outline, so a run met again is recognised by its first pixel.
template <class Runs>
RectInt ScanlineFill(const Runs& runs, int w, int h, int seedX, int seedY) {
  if (runs.Blocked(seedX, seedY)) return {};
  VisitedBits visited(w, h);
  // The stack of spans; pushing stays inline, growing is rare.
  std::vector<Span> spans(256);
  std::size_t top = 0;
  auto push = [&](Span span) {
    if (top == spans.size()) spans.resize(spans.size() * 2);
    spans[top++] = span;
  };
  int minX = w, maxX = -1, minY = seedY, maxY = seedY;

  auto painted = [&](int a, int b, int y) {
    visited.SetRun(a, b, y);
    minX = std::min(minX, a);
    maxX = std::max(maxX, b);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  };

  {
    const int b = runs.Right(seedX, seedY), a = runs.Left(seedX, seedY);
    painted(a, b, seedY);
    if (seedY + 1 < h) push({seedY + 1, a, b, 1});
    if (seedY > 0) push({seedY - 1, a, b, -1});
  }

  while (top > 0) {
    const Span s = spans[--top];
    int x = s.xl;
    while (x <= s.xr) {
      if (visited.Test(x, s.y)) {
        x = visited.NextClear(x, s.y) + 1;  // the column after the run is an outline
        continue;
      }
      if (runs.Blocked(x, s.y)) {
        ++x;
        continue;
      }
      const int b = runs.Right(x, s.y), a = runs.Left(x, s.y);
      painted(a, b, s.y);
      const int next = s.y + s.dy;
      if (next >= 0 && next < h) push({next, a, b, s.dy});
      // The row the span came from is painted over xl..xr; beyond them it is not yet known.
      if (a < s.xl) push({s.y - s.dy, a, s.xl - 1, -s.dy});
      if (b > s.xr) push({s.y - s.dy, s.xr + 1, b, -s.dy});
      x = b + 2;
    }
  }
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

template <class IsOutline>
void FillAndRecord(engine::Texture2D& tex, int x, int y, const Color& fillColor, const Color& oldColor,
                   glm::vec3 clickPoint, bool addToHistory, IsOutline isOutline) {
  const int w = tex.width(), h = tex.height();
  if (w > TextureExtension::kMaxSide || h > TextureExtension::kMaxSide) return;
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  Color32* pixels = tex.data().data();
  const Color32 value(fillColor);
  const ColourRuns<IsOutline> runs{pixels, w, {isOutline, pixels[static_cast<std::size_t>(y) * w + x].packed(), value}};
  const RectInt changed = ScanlineFill(runs, w, h, x, y);
  if (!changed.empty()) tex.MarkChanged(changed);
  if (addToHistory) RecordFill(fillColor, oldColor, clickPoint);
}

}  // namespace

bool TextureExtension::isBorder(const Color& c) {
  // In double with a margin above float rounding (about 1e-7) and below the step between
  // byte colours (about 4e-6), so that bytes read as v / 255 agree with the whole-number test.
  const double luma = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
  return luma <= 0.6 + 1e-6;
}

bool TextureExtension::isNotBorder(const Color& c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b >= 0.0; }

void TextureExtension::FloodFillBorderFromOriginalTexture(engine::Texture2D& aTex, int aX, int aY,
                                                          engine::Color aFillColor, engine::Color OldColor,
                                                          glm::vec3 clickPoint, bool addToHistory) {
  FillAndRecord(aTex, aX, aY, aFillColor, OldColor, clickPoint, addToHistory, DarkOutline{ExemptColour(OldColor)});
}

void TextureExtension::FloodFillBorder(engine::Texture2D& aTex, int aX, int aY, engine::Color aFillColor,
                                       engine::Color OldColor, glm::vec3 clickPoint, bool addToHistory) {
  FillAndRecord(aTex, aX, aY, aFillColor, OldColor, clickPoint, addToHistory, BlackOutline{});
}

}  // namespace app

namespace app {

RectInt TextureExtension::FillInsideOutline(engine::Texture2D& aTex, const OutlineMask& mask, int aX, int aY,
                                            Color32 value) {
  const int w = aTex.width(), h = aTex.height();
  if (mask.width() != w || mask.height() != h || w > kMaxSide || h > kMaxSide) return {};
  if (aX < 0 || aY < 0 || aX >= w || aY >= h) return {};
  const RectInt changed = ScanlineFill(MaskRuns{aTex.data().data(), mask, w, value}, w, h, aX, aY);
  if (!changed.empty()) aTex.MarkChanged(changed);
  return changed;
}

}  // namespace app

namespace app {

namespace {

// Pixels a band of a fill's rows holds at least: less is not worth a thread's waking.
constexpr int kBandPixels = 1 << 17;

// Paints the pixels of one row that belong to the region, each shaded by the line art. Four
// pixels at a time where their shades are all paper: a masked store of the plain value.
void PaintRegionRow(Color32* px, const std::uint32_t* labels, const std::uint8_t* shade, int x0, int x1, Color32 value,
                    std::uint32_t region) {
  int x = x0;
#if defined(__SSE2__)
  const __m128i want = _mm_set1_epi32(static_cast<int>(region)), v = _mm_set1_epi32(static_cast<int>(value.packed()));
  for (; x + 4 <= x1; x += 4) {
    const __m128i in = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(labels + x)), want);
    const int bits = _mm_movemask_epi8(in);
    if (bits == 0) continue;
    std::uint32_t shades = 0xFFFFFFFFu;
    if (shade) std::memcpy(&shades, shade + x, 4);
    if (shades != 0xFFFFFFFFu) {
      for (int k = x; k < x + 4; ++k)
        if (labels[k] == region) px[k] = Shaded(value, shade[k]);
      continue;
    }
    __m128i* at = reinterpret_cast<__m128i*>(px + x);
    _mm_storeu_si128(
        at, bits == 0xFFFF ? v : _mm_or_si128(_mm_and_si128(in, v), _mm_andnot_si128(in, _mm_loadu_si128(at))));
  }
#endif
  for (; x < x1; ++x)
    if (labels[x] == region) px[x] = shade ? Shaded(value, shade[x]) : value;
}

// The same for the pixels of every region of one exact region; runs of one label share the
// look-up of their exact region.
void PaintExactRow(Color32* px, const std::uint32_t* labels, const std::uint8_t* shade, int x0, int x1, Color32 value,
                   const std::uint32_t* exactOf, std::uint32_t exact) {
  std::uint32_t last = 0;
  bool in = false;
  for (int x = x0; x < x1; ++x) {
    if (labels[x] != last) {
      last = labels[x];
      in = exactOf[last] == exact;
    }
    if (in) px[x] = shade ? Shaded(value, shade[x]) : value;
  }
}

}  // namespace

RectInt TextureExtension::FillRegion(engine::Texture2D& aTex, const OutlineMask& mask, const PageRegions& regions,
                                     std::uint32_t region, Color32 value, bool exact) {
  const int w = aTex.width(), h = aTex.height();
  if (region == 0 || static_cast<int>(region) > regions.count() || regions.width() != w || regions.height() != h ||
      mask.width() != w || mask.height() != h)
    return {};
  const std::uint32_t whole = regions.ExactOf(region);
  Color32* pixels = aTex.data().data();
  // A large region's rows are painted in bands side by side: each row stands alone.
  auto bandRows = [](const RectInt& b) { return std::max(16, kBandPixels / std::max(1, b.width)); };
  auto paintRegion = [&](std::uint32_t part) {
    const RectInt& b = regions.Bounds(part);
    platform::ForRowBands(b.height, bandRows(b), [&](int first, int last, int) {
      for (int y = b.y + first; y < b.y + last; ++y)
        PaintRegionRow(pixels + static_cast<std::size_t>(y) * w, regions.row(y), mask.shadeRow(y), b.x, b.xMax(),
                       value, part);
    });
  };
  if (!exact) {
    paintRegion(region);
    if (!regions.Bounds(region).empty()) aTex.MarkChanged(regions.Bounds(region));
    return regions.Bounds(region);
  }
  // The exact region: its few parts one after the other, or many in one pass.
  constexpr int kFewParts = 4;
  std::uint32_t parts[kFewParts];
  int count = 0;
  for (int r = 1; r <= regions.count() && count <= kFewParts; ++r)
    if (regions.ExactOf(static_cast<std::uint32_t>(r)) == whole) {
      if (count < kFewParts) parts[count] = static_cast<std::uint32_t>(r);
      ++count;
    }
  const RectInt& area = regions.ExactBounds(whole);
  if (count <= kFewParts) {
    for (int i = 0; i < count; ++i) paintRegion(parts[i]);
  } else {
    platform::ForRowBands(area.height, bandRows(area), [&](int first, int last, int) {
      for (int y = area.y + first; y < area.y + last; ++y)
        PaintExactRow(pixels + static_cast<std::size_t>(y) * w, regions.row(y), mask.shadeRow(y), area.x,
                      area.xMax(), value, regions.exactTable(), whole);
    });
  }
  if (!area.empty()) aTex.MarkChanged(area);
  return area;
}

}  // namespace app
