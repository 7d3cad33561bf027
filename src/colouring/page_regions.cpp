// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting a page's paper into regions. The steps:
//   1. the squared distance of every paper pixel to the nearest line (or the page's edge),
//      exact where it matters (up to a cap beyond which every place is wide);
//   2. the flood from the wide places down, level by level, with union-find components that
//      stay apart at closed gaps; then the regions numbered, with their areas and rectangles,
//      and joined into exact regions wherever two were kept apart;
//   3. small pieces split off by the flood rejoin their neighbour (within their rectangles);
//   4. the soft edge of the lines takes the region of the paper next to it;
//   5. the table: rectangles, and the exact region each region lies in.
#include "colouring/page_regions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace app {

namespace {

constexpr std::uint32_t kQueued = std::numeric_limits<std::uint32_t>::max();
// A gap stays closed only where the paper is at most this share as wide as the places it joins
// (in squared distances, 0.8 x 0.8), and two pixels narrower (one either side).
constexpr int kNarrowerPercent2 = 64;
// The widest gap closed, whatever the page: keeps squared distances within 16 bits.
constexpr int kMostGap = 256;

// Squared distance of every pixel to the nearest line pixel or to the outside of the page,
// exact up to cap2 = capD * capD; farther pixels read cap2 + 1. Line pixels read 0. A vertical
// pass (distances capped at capD + 1), then along each row the least of dx * dx plus the
// vertical distance squared dx columns away, for every dx within capD + 1: no nearer pixel
// can lie farther along the row than that.
std::vector<std::uint16_t> DistanceToLines(const OutlineMask& mask, int capD) {
  const int w = mask.width(), h = mask.height();
  const std::size_t n = static_cast<std::size_t>(w) * h;
  const std::uint32_t cap2 = static_cast<std::uint32_t>(capD * capD);
  const std::uint16_t far = static_cast<std::uint16_t>(capD + 1);
  std::vector<std::uint16_t> d(n);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* m = mask.row(y);
    std::uint16_t* row = d.data() + static_cast<std::size_t>(y) * w;
    const std::uint16_t* below = y ? row - w : nullptr;
    for (int x = 0; x < w; ++x)
      row[x] = m[x] ? 0 : below ? std::min<std::uint16_t>(far, static_cast<std::uint16_t>(below[x] + 1)) : 1;
  }
  for (int y = h - 1; y >= 0; --y) {
    std::uint16_t* row = d.data() + static_cast<std::size_t>(y) * w;
    const std::uint16_t* above = y + 1 < h ? row + w : nullptr;
    for (int x = 0; x < w; ++x)
      row[x] = std::min<std::uint16_t>(row[x], above ? static_cast<std::uint16_t>(above[x] + 1) : 1);
  }
  // Along rows, with the outside of the page (distance 0) as padding on both sides. Squares
  // are kept to cap2 + 1, so every sum stays within a signed 16-bit lane when capD < 128.
  const int pad = capD + 1;
  const std::uint32_t most = cap2 + 1;
  std::vector<std::int16_t> g2(static_cast<std::size_t>(w + 2 * pad + 8), 0), best(static_cast<std::size_t>(w + 8));
  for (int y = 0; y < h; ++y) {
    std::uint16_t* row = d.data() + static_cast<std::size_t>(y) * w;
    std::int16_t* g = g2.data() + pad;
    for (int x = 0; x < w; ++x)
      g[x] = static_cast<std::int16_t>(std::min(static_cast<std::uint32_t>(row[x]) * row[x], most));
    std::int16_t* b = best.data();
    std::copy(g, g + w, b);
    for (int dx = 1; dx <= pad; ++dx) {
      const std::int16_t dd = static_cast<std::int16_t>(std::min(static_cast<std::uint32_t>(dx * dx), most));
      const std::int16_t* left = g - dx;
      const std::int16_t* right = g + dx;
      int x = 0;
#if defined(__SSE2__)
      if (capD < 128) {
        const __m128i add = _mm_set1_epi16(dd);
        for (; x + 8 <= w; x += 8) {
          const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(left + x));
          const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(right + x));
          const __m128i c = _mm_add_epi16(_mm_min_epi16(l, r), add);
          __m128i* at = reinterpret_cast<__m128i*>(b + x);
          _mm_storeu_si128(at, _mm_min_epi16(_mm_loadu_si128(at), c));
        }
      }
#endif
      for (; x < w; ++x) {
        const std::uint32_t c =
            static_cast<std::uint32_t>(dd) + static_cast<std::uint32_t>(std::min(left[x], right[x]));
        b[x] = static_cast<std::int16_t>(std::min(static_cast<std::uint32_t>(b[x]), std::min(c, most)));
      }
    }
    for (int x = 0; x < w; ++x) row[x] = static_cast<std::uint16_t>(std::min(static_cast<std::uint32_t>(b[x]), most));
  }
  return d;
}

// Union-find over flood components, each knowing the widest place it holds (squared).
struct Components {
  std::vector<std::uint32_t> parent{0}, top{0};

  std::uint32_t Make(std::uint32_t top2) {
    const auto id = static_cast<std::uint32_t>(parent.size());
    parent.push_back(id);
    top.push_back(top2);
    return id;
  }
  std::uint32_t Find(std::uint32_t c) {
    while (parent[c] != c) {
      parent[c] = parent[parent[c]];
      c = parent[c];
    }
    return c;
  }
  // b joins a (both roots).
  void Join(std::uint32_t a, std::uint32_t b) {
    parent[b] = a;
    top[a] = std::max(top[a], top[b]);
  }
};

// The usual width of the page's lines: the thickness (the shorter of the row and column runs
// through a pixel) that nine line pixels in ten do not exceed, sampled on every fourth row and
// column.
int LineThickness(const OutlineMask& mask) {
  const int w = mask.width(), h = mask.height();
  constexpr int kStep = 4, kMost = 64;
  // The row runs through the sampled pixels, by column then row.
  std::vector<std::uint8_t> across(static_cast<std::size_t>((w + kStep - 1) / kStep) * ((h + kStep - 1) / kStep), 0);
  const int cols = (w + kStep - 1) / kStep;
  for (int y = 0; y < h; y += kStep) {
    const std::uint8_t* m = mask.row(y);
    for (int x = 0; x < w;) {
      if (!m[x]) {
        ++x;
        continue;
      }
      int end = x;
      while (end < w && m[end]) ++end;
      const auto run = static_cast<std::uint8_t>(std::min(end - x, kMost));
      for (int i = (x + kStep - 1) / kStep * kStep; i < end; i += kStep)
        across[static_cast<std::size_t>(y / kStep) * cols + i / kStep] = run;
      x = end;
    }
  }
  std::vector<std::uint32_t> histogram(kMost + 1, 0);
  std::uint32_t total = 0;
  for (int x = 0; x < w; x += kStep)
    for (int y = 0; y < h;) {
      if (!mask.row(y)[x]) {
        ++y;
        continue;
      }
      int end = y;
      while (end < h && mask.row(end)[x]) ++end;
      for (int j = (y + kStep - 1) / kStep * kStep; j < end; j += kStep) {
        const int run = across[static_cast<std::size_t>(j / kStep) * cols + x / kStep];
        ++histogram[static_cast<std::size_t>(std::min({end - y, run, kMost}))];
        ++total;
      }
      y = end;
    }
  std::uint32_t seen = 0;
  for (int t = 1; t <= kMost; ++t) {
    seen += histogram[static_cast<std::size_t>(t)];
    if (seen * 10 >= total * 9) return t;
  }
  return kMost;
}

// Whether two floods that meet at a narrow place meet at a gap: the rule a person reads a
// drawing by. A gap is a break in a line, or a line's end near another line or the page's
// edge; a narrow passage between two lines that both run on past it (a corridor, a neck, the
// pocket between two branches), or between a line and the page's edge beside it, is a way
// through. The judge looks at the disc round the meeting pixel, a little wider than the place
// and the page's lines. The lines and the outside of the page that hem the narrow place in
// are followed inside the disc: a line that reaches the disc's rim once comes in and ends
// there, one that reaches it twice or more passes by (or turns a corner), and the page's edge
// always passes by. The place is a gap when a line ends at it, pointing across it, or when it lies between two
// ends of one small shape that the disc holds whole (a ring broken by a small gap).
class GapJudge {
 public:
  GapJudge(const OutlineMask& mask, int thickness, int gapWidth)
      : mask_(mask),
        w_(mask.width()),
        h_(mask.height()),
        thickness_(thickness),
        mostRadius_(std::max(4, 3 * gapWidth)) {}

  template <class RootOf>
  bool IsGap(int sx, int sy, int level2, std::uint32_t a, std::uint32_t b, RootOf rootOf) {
    const float t = std::sqrt(static_cast<float>(level2));
    const int radius = std::min(mostRadius_, static_cast<int>(std::ceil(t)) + thickness_ + 3);
    const int side = 2 * radius + 1;
    const float cut2 = (t + 1.5f) * (t + 1.5f), hem2 = (t + 2.0f) * (t + 2.0f),
                disc2 = (static_cast<float>(radius) + 0.5f) * (static_cast<float>(radius) + 0.5f);
    auto inDisc = [&](int dx, int dy) { return static_cast<float>(dx * dx + dy * dy) <= disc2; };
    auto blocked = [&](int dx, int dy) { return mask_.IsOutline(sx + dx, sy + dy); };
    auto outside = [&](int dx, int dy) {
      const int x = sx + dx, y = sy + dy;
      return x < 0 || y < 0 || x >= w_ || y >= h_;
    };
    // A side that lies wholly within the narrow place is a fragment of it: the wider place it
    // should join is no wider.
    bool hasA = false, hasB = false;
    for (int dy = -radius; dy <= radius && !(hasA && hasB); ++dy)
      for (int dx = -radius; dx <= radius; ++dx) {
        if (!inDisc(dx, dy) || static_cast<float>(dx * dx + dy * dy) <= cut2 || blocked(dx, dy)) continue;
        const std::uint32_t r = rootOf(sx + dx, sy + dy);
        hasA = hasA || r == a;
        hasB = hasB || r == b;
      }
    if (!hasA || !hasB) return false;

    // The lines in the disc, 8-connected, numbered from 1; the outside of the page joins
    // whatever line it touches and marks it as the edge.
    piece_.assign(static_cast<std::size_t>(side) * side, 0);
    edge_.assign(1, 0);
    auto at = [&](int dx, int dy) -> std::uint16_t& {
      return piece_[static_cast<std::size_t>(dy + radius) * side + (dx + radius)];
    };
    std::uint16_t pieces = 0;
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx) {
        if (!inDisc(dx, dy) || !blocked(dx, dy) || at(dx, dy)) continue;
        const std::uint16_t id = ++pieces;
        edge_.push_back(0);
        at(dx, dy) = id;
        stack_.assign(1, {dx, dy});
        while (!stack_.empty()) {
          const auto [x, y] = stack_.back();
          stack_.pop_back();
          if (outside(x, y)) edge_[id] = 1;
          for (int ey = -1; ey <= 1; ++ey)
            for (int ex = -1; ex <= 1; ++ex) {
              const int nx = x + ex, ny = y + ey;
              if (std::abs(nx) > radius || std::abs(ny) > radius || !inDisc(nx, ny) || !blocked(nx, ny) || at(nx, ny))
                continue;
              at(nx, ny) = id;
              stack_.push_back({nx, ny});
            }
        }
      }
    // The lines that hem the narrow place in: those within the cut round the meeting pixel.
    hem_.clear();
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx)
        if (static_cast<float>(dx * dx + dy * dy) <= hem2 && inDisc(dx, dy) && at(dx, dy) &&
            std::find(hem_.begin(), hem_.end(), at(dx, dy)) == hem_.end())
          hem_.push_back(at(dx, dy));
    // How often each reaches the rim (separate stretches, counted round the circle).
    const auto& rim = Rim(radius);
    reach_.assign(static_cast<std::size_t>(pieces) + 1, 0);
    std::uint16_t previous = 0;
    for (auto [dx, dy] : rim) {
      const std::uint16_t id = at(dx, dy);
      if (id && id != previous) ++reach_[id];
      previous = id;
    }
    if (!rim.empty() && previous && at(rim.front().first, rim.front().second) == previous && reach_[previous] > 1)
      --reach_[previous];
    // A line that reaches the rim once but closes round paper inside the disc (a small ring
    // the disc cuts at its far side) does not end: paper the rim's paper cannot reach marks the
    // lines round it.
    open_.assign(piece_.size(), 0);
    stack_.clear();
    for (auto [dx, dy] : rim)
      if (!at(dx, dy) && !open_[static_cast<std::size_t>(dy + radius) * side + (dx + radius)]) {
        open_[static_cast<std::size_t>(dy + radius) * side + (dx + radius)] = 1;
        stack_.push_back({dx, dy});
      }
    while (!stack_.empty()) {
      const auto [x, y] = stack_.back();
      stack_.pop_back();
      for (auto [ex, ey] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + ex, ny = y + ey;
        if (std::abs(nx) > radius || std::abs(ny) > radius || !inDisc(nx, ny) || at(nx, ny)) continue;
        std::uint8_t& o = open_[static_cast<std::size_t>(ny + radius) * side + (nx + radius)];
        if (o) continue;
        o = 1;
        stack_.push_back({nx, ny});
      }
    }
    auto closesRound = [&](std::uint16_t id) {
      for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
          if (!inDisc(dx, dy) || at(dx, dy) || open_[static_cast<std::size_t>(dy + radius) * side + (dx + radius)])
            continue;
          for (auto [ex, ey] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            if (std::abs(dx + ex) <= radius && std::abs(dy + ey) <= radius && at(dx + ex, dy + ey) == id) return true;
        }
      return false;
    };
    // And it ends at this place only when it points across it: the place lies ahead of its
    // tip, not beside it (as beside the shorter of two strokes of hatching).
    auto pointsAcross = [&](std::uint16_t id) {
      float rx = 0, ry = 0, n = 0;
      for (auto [dx, dy] : rim)
        if (at(dx, dy) == id) rx += static_cast<float>(dx), ry += static_cast<float>(dy), n += 1;
      int tx = 0, ty = 0, best = std::numeric_limits<int>::max();
      for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
          if (inDisc(dx, dy) && at(dx, dy) == id && dx * dx + dy * dy < best) best = dx * dx + dy * dy, tx = dx, ty = dy;
      if (n == 0 || best <= 1) return true;
      const float ux = static_cast<float>(tx) - rx / n, uy = static_cast<float>(ty) - ry / n;
      const float vx = static_cast<float>(-tx), vy = static_cast<float>(-ty);
      const float along = ux * vx + uy * vy, lengths = std::sqrt((ux * ux + uy * uy) * (vx * vx + vy * vy));
      return along >= 0.5f * lengths;
    };
    for (std::uint16_t id : hem_)
      if (!edge_[id] && reach_[id] == 1 && !closesRound(id) && pointsAcross(id)) return true;
    return hem_.size() == 1 && !edge_[hem_[0]] && reach_[hem_[0]] == 0;
  }
 private:
  // The pixels at about radius from the centre, in order round it.
  const std::vector<std::pair<int, int>>& Rim(int radius) {
    auto& rim = rims_[radius];
    if (!rim.empty()) return rim;
    const float lo = (static_cast<float>(radius) - 0.5f) * (static_cast<float>(radius) - 0.5f);
    const float hi = (static_cast<float>(radius) + 0.5f) * (static_cast<float>(radius) + 0.5f);
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx) {
        const float d2 = static_cast<float>(dx * dx + dy * dy);
        if (d2 >= lo && d2 < hi) rim.push_back({dx, dy});
      }
    std::sort(rim.begin(), rim.end(), [](auto p, auto q) {
      return std::atan2(static_cast<float>(p.second), static_cast<float>(p.first)) <
             std::atan2(static_cast<float>(q.second), static_cast<float>(q.first));
    });
    return rim;
  }

  const OutlineMask& mask_;
  int w_, h_, thickness_, mostRadius_;
  std::vector<std::uint16_t> piece_, hem_;
  std::vector<std::uint8_t> edge_, reach_, open_;
  std::vector<std::pair<int, int>> stack_;
  std::unordered_map<int, std::vector<std::pair<int, int>>> rims_;
};

std::uint32_t FindIn(std::vector<std::uint32_t>& parent, std::uint32_t c) {
  while (parent[c] != c) {
    parent[c] = parent[parent[c]];
    c = parent[c];
  }
  return c;
}

}  // namespace

int PageRegions::GapWidthFor(int width, int height) {
  const int side = std::max(width, height);
  return std::clamp((side * 8 + 512) / 1024, 0, kMostGap);
}

float PageRegions::NearReachFor(int width, int height) {
  return 6.0f * static_cast<float>(std::max(width, height)) / 1024.0f;
}

float PageRegions::FingertipFor(float screenDpi, float pagePixelsPerScreenPixel) {
  if (!(screenDpi > 0.0f) || !(pagePixelsPerScreenPixel > 0.0f)) return 0.0f;
  return std::min(kFingertipMm / 25.4f * screenDpi * pagePixelsPerScreenPixel, 4096.0f);
}

PageRegions PageRegions::Build(const OutlineMask& mask, int gapWidth) {
  PageRegions out;
  const int w = mask.width(), h = mask.height();
  // Pixels are kept as x | y << 16: sides beyond 32767, which no fill takes, have no regions.
  if (w <= 0 || h <= 0 || w > 32767 || h > 32767) return out;
  const std::size_t n = static_cast<std::size_t>(w) * h;
  gapWidth = std::clamp(gapWidth, 0, kMostGap);
  out.width_ = w;
  out.height_ = h;
  out.gapWidth_ = gapWidth;
  const std::uint8_t* line = mask.bytes().data();
  std::vector<std::uint32_t>& labels = out.labels_;
  labels.assign(n, 0);

  // A gap of g pixels is where floods meet at distance ceil(g / 2); places wider than
  // r / 0.8 join whatever they meet, so distances beyond it need not be known.
  const int r = (gapWidth + 1) / 2, r2 = r * r;
  const int capD = r ? (r * 5 + 3) / 4 : 0, cap2 = capD * capD;
  std::vector<std::uint16_t> d2 = cap2 ? DistanceToLines(mask, capD) : std::vector<std::uint16_t>();
  auto wide = [&](std::size_t k) { return !line[k] && (!cap2 || d2[k] > cap2); };
  const int thickness = cap2 ? LineThickness(mask) : 0;

  // ---- 2. the flood ----
  Components comps;
  std::unordered_map<std::uint64_t, bool> judged;  // narrow meetings, by the two components: kept apart?
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t k = static_cast<std::size_t>(y) * w + x;
      if (!wide(k)) continue;
      const std::uint32_t left = x && wide(k - 1) ? labels[k - 1] : 0, down = y && wide(k - w) ? labels[k - w] : 0;
      if (left && down && left != down) {
        const std::uint32_t a = comps.Find(left), b = comps.Find(down);
        if (a != b) comps.Join(a, b);
        labels[k] = a;
      } else if (left) {
        labels[k] = left;
      } else {
        labels[k] = left | down ? left | down : comps.Make(static_cast<std::uint32_t>(cap2 + 1));
      }
    }

  if (cap2) {
    // The narrow paper, by level, widest first.
    std::vector<std::uint32_t> start(static_cast<std::size_t>(cap2) + 2, 0);
    for (std::size_t k = 0; k < n; ++k)
      if (!line[k] && d2[k] <= cap2) ++start[d2[k]];
    std::vector<std::uint32_t> order;
    {
      std::uint32_t at = 0;
      for (int level = cap2; level >= 1; --level) {
        const std::uint32_t c = start[static_cast<std::size_t>(level)];
        start[static_cast<std::size_t>(level)] = at;
        at += c;
      }
      order.resize(at);
      // Pixels go in as x | y << 16 (sides are at most 32767), so no step needs a division.
      std::vector<std::uint32_t> fillAt = start;
      for (int y = 0; y < h; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x)
          if (!line[row + x] && d2[row + x] <= cap2)
            order[fillAt[d2[row + x]]++] = static_cast<std::uint32_t>(x) | static_cast<std::uint32_t>(y) << 16;
      }
    }
    std::vector<std::uint32_t> queue;
    queue.reserve(1024);
    GapJudge judge(mask, thickness, gapWidth);
    auto rootAt = [&](int x, int y) {
      const std::uint32_t l = labels[static_cast<std::size_t>(y) * w + x];
      return l == 0 || l == kQueued ? 0u : comps.Find(l);
    };
    auto labelled = [&](std::size_t k) { return labels[k] != 0 && labels[k] != kQueued; };
    auto hasLabelledNeighbour = [&](int x, int y, std::size_t k) {
      return (x > 0 && labelled(k - 1)) || (x + 1 < w && labelled(k + 1)) || (y > 0 && labelled(k - w)) ||
             (y + 1 < h && labelled(k + w));
    };
    // Joins pixel k (at this level) to the components around it; two that meet at a closed
    // gap stay apart, and the pixel goes with the wider. With fromAbove, only a pixel next to
    // a wider place is joined (false for the others, left as they are).
    auto assign = [&](int x, int y, std::size_t k, std::uint32_t level, bool fromAbove = false) {
      std::uint32_t roots[4];
      int nr = 0;
      bool above = false;
      std::uint32_t lastLabel = 0;
      auto consider = [&](std::size_t q) {
        if (!labelled(q)) return;
        above = above || d2[q] > level;
        if (labels[q] == lastLabel) return;
        lastLabel = labels[q];
        const std::uint32_t c = comps.Find(labels[q]);
        for (int i = 0; i < nr; ++i)
          if (roots[i] == c) return;
        roots[nr++] = c;
      };
      if (x > 0) consider(k - 1);
      if (x + 1 < w) consider(k + 1);
      if (y > 0) consider(k - w);
      if (y + 1 < h) consider(k + w);
      if (fromAbove && !above) return false;
      if (nr == 0) {
        labels[k] = comps.Make(level);
        return true;
      }
      std::uint32_t best = roots[0];
      for (int i = 1; i < nr; ++i)
        if (comps.top[roots[i]] > comps.top[best]) best = roots[i];
      const bool gapLevel = static_cast<int>(level) <= r2;
      for (int i = 0; i < nr; ++i) {
        const std::uint32_t o = comps.Find(roots[i]);
        best = comps.Find(best);
        if (o == best) continue;
        const std::uint32_t narrowest = std::min(comps.top[best], comps.top[o]);
        bool apart = gapLevel && level * 100 <= narrowest * kNarrowerPercent2 &&
                     std::sqrt(static_cast<float>(narrowest)) - std::sqrt(static_cast<float>(level)) >= 1.0f;
        if (apart) {
          const std::uint64_t key = (static_cast<std::uint64_t>(std::min(best, o)) << 32) | std::max(best, o);
          auto found = judged.find(key);
          if (found == judged.end())
            found = judged.emplace(key, judge.IsGap(x, y, static_cast<int>(level), best, o, rootAt)).first;
          apart = found->second;
        }
        if (apart) continue;
        if (comps.top[o] > comps.top[best]) {
          comps.Join(o, best);
          best = o;
        } else {
          comps.Join(best, o);
        }
      }
      labels[k] = comps.Find(best);
      return true;
    };
    for (int level = cap2; level >= 1; --level) {
      const std::uint32_t* first = order.data() + start[static_cast<std::size_t>(level)];
      const std::uint32_t* last =
          level > 1 ? order.data() + start[static_cast<std::size_t>(level) - 1] : order.data() + order.size();
      if (first == last) continue;
      const auto lv = static_cast<std::uint32_t>(level);
      auto drain = [&] {
        for (std::size_t head = 0; head < queue.size(); ++head) {
          const int x = static_cast<int>(queue[head] & 0xFFFF), y = static_cast<int>(queue[head] >> 16);
          const std::size_t k = static_cast<std::size_t>(y) * w + x;
          assign(x, y, k, lv);
          auto push = [&](std::size_t q, int qx, int qy) {
            if (labels[q] == 0 && !line[q] && d2[q] == level) {
              labels[q] = kQueued;
              queue.push_back(static_cast<std::uint32_t>(qx) | static_cast<std::uint32_t>(qy) << 16);
            }
          };
          if (x > 0) push(k - 1, x - 1, y);
          if (x + 1 < w) push(k + 1, x + 1, y);
          if (y > 0) push(k - w, x, y - 1);
          if (y + 1 < h) push(k + w, x, y + 1);
        }
        queue.clear();
      };
      // The pixels next to wider places first, then spreading along the level from them,
      // then what the level starts.
      auto at = [&](std::uint32_t packed) { return static_cast<std::size_t>(packed >> 16) * w + (packed & 0xFFFF); };
      for (const std::uint32_t* p = first; p != last; ++p)
        if (labels[at(*p)] == 0) assign(static_cast<int>(*p & 0xFFFF), static_cast<int>(*p >> 16), at(*p), lv, true);
      for (const std::uint32_t* p = first; p != last; ++p) {
        const std::size_t k = at(*p);
        if (labels[k] == 0 && hasLabelledNeighbour(static_cast<int>(*p & 0xFFFF), static_cast<int>(*p >> 16), k)) {
          labels[k] = kQueued;
          queue.push_back(*p);
        }
      }
      drain();
      for (const std::uint32_t* p = first; p != last; ++p)
        if (labels[at(*p)] == 0) {
          labels[at(*p)] = kQueued;
          queue.push_back(*p);
          drain();
        }
    }
  }

  // Dense numbers for the components, with each region's paper and its rectangle.
  std::vector<std::uint32_t> dense(comps.parent.size(), 0);
  std::uint32_t regions = 0;
  std::vector<int>& area = out.area_;
  std::vector<int> x0(1, w), x1(1, -1), y0(1, h), y1(1, -1);
  area.assign(1, 0);
  auto extend = [&](std::uint32_t id, int a, int b, int y) {
    x0[id] = std::min(x0[id], a);
    x1[id] = std::max(x1[id], b);
    y0[id] = std::min(y0[id], y);
    y1[id] = std::max(y1[id], y);
  };
  for (int y = 0; y < h; ++y) {
    std::uint32_t* l = labels.data() + static_cast<std::size_t>(y) * w;
    const std::uint8_t* m = line + static_cast<std::size_t>(y) * w;
    for (int x = 0; x < w;) {
      if (m[x]) {
        ++x;
        continue;
      }
      // A run of one component along the row.
      const std::uint32_t c = l[x];
      int end = x + 1;
      while (end < w && !m[end] && l[end] == c) ++end;
      std::uint32_t& id = dense[comps.Find(c)];
      if (!id) {
        id = ++regions;
        area.push_back(0);
        x0.push_back(w), x1.push_back(-1), y0.push_back(h), y1.push_back(-1);
      }
      std::fill(l + x, l + end, id);
      area[id] += end - x;
      extend(id, x, end - 1, y);
      x = end;
    }
  }

  // Exact regions: two regions lie in one wherever their floods were kept apart (every other
  // meeting joined them).
  std::vector<std::uint32_t> whole(regions + 1);
  std::iota(whole.begin(), whole.end(), 0u);
  auto join = [&](std::uint32_t p, std::uint32_t q) {
    const std::uint32_t a = FindIn(whole, p), b = FindIn(whole, q);
    if (a != b) whole[std::max(a, b)] = std::min(a, b);
  };
  for (const auto& [key, apart] : judged)
    if (apart)
      join(dense[comps.Find(static_cast<std::uint32_t>(key >> 32))],
           dense[comps.Find(static_cast<std::uint32_t>(key))]);

  // ---- 3. small pieces split off by closing rejoin the neighbour they share most border with;
  // their numbers are left unused ----
  if (gapWidth >= 2 && regions > 1) {
    const int smallest = gapWidth * gapWidth;
    // Pieces: small regions of exact regions that closing split.
    std::vector<int> parts(regions + 1, 0);
    for (std::uint32_t i = 1; i <= regions; ++i) ++parts[FindIn(whole, i)];
    std::vector<std::uint32_t> pieces;
    for (std::uint32_t i = 1; i <= regions; ++i)
      if (area[i] < smallest && parts[FindIn(whole, i)] > 1) pieces.push_back(i);
    std::stable_sort(pieces.begin(), pieces.end(), [&](auto a, auto b) { return area[a] < area[b]; });
    std::vector<std::uint32_t> into(regions + 1);
    std::iota(into.begin(), into.end(), 0u);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> around;  // neighbour, shared border
    for (std::uint32_t piece : pieces) {
      const std::uint32_t self = FindIn(into, piece);
      if (area[self] >= smallest) continue;
      around.clear();
      for (int y = y0[piece]; y <= y1[piece]; ++y)
        for (int x = x0[piece]; x <= x1[piece]; ++x) {
          const std::size_t k = static_cast<std::size_t>(y) * w + x;
          if (line[k] || labels[k] != piece) continue;
          auto meet = [&](std::size_t q) {
            if (line[q] || labels[q] == piece) return;
            const std::uint32_t other = FindIn(into, labels[q]);
            if (other == self) return;
            for (auto& [id, count] : around)
              if (id == other) {
                ++count;
                return;
              }
            around.push_back({other, 1});
          };
          if (x > 0) meet(k - 1);
          if (x + 1 < w) meet(k + 1);
          if (y > 0) meet(k - w);
          if (y + 1 < h) meet(k + w);
        }
      std::uint32_t best = 0, most = 0;
      for (auto [other, count] : around)
        if (count > most) best = other, most = count;
      if (!best) continue;
      into[self] = best;
      area[best] += area[self];
    }
    // The pixels of rejoined pieces take their new region; the pieces' numbers fall out.
    for (std::uint32_t piece : pieces) {
      const std::uint32_t target = FindIn(into, piece);
      if (target == piece) continue;
      for (int y = y0[piece]; y <= y1[piece]; ++y)
        for (int x = x0[piece]; x <= x1[piece]; ++x) {
          std::uint32_t& l = labels[static_cast<std::size_t>(y) * w + x];
          if (l == piece && !line[static_cast<std::size_t>(y) * w + x]) l = target;
        }
      extend(target, x0[piece], x1[piece], y0[piece]);
      extend(target, x0[piece], x1[piece], y1[piece]);
      area[piece] = 0;
      x0[piece] = w, x1[piece] = -1, y0[piece] = h, y1[piece] = -1;
    }
  }

  // ---- 4. the soft edge of the lines (line pixels with some paper in their shade) takes the
  // region of a paper pixel next to it, layer by layer into the line; full ink and lines with
  // no known shade belong to no region ----
  if (mask.hasShade()) {
    auto soft = [&](int x, int y) {
      const std::uint8_t v = mask.Shade(x, y);
      return v > 0 && v < OutlineMask::kPaper;
    };
    const float depth = std::clamp(3.0f * static_cast<float>(std::max(w, h)) / 1024.0f, 2.0f, 100.0f);
    const int layers = static_cast<int>(depth);
    std::vector<std::uint32_t> frontier, next;
    // The first layer touches paper.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::size_t k = static_cast<std::size_t>(y) * w + x;
        if (!line[k] || !soft(x, y)) continue;
        std::uint32_t from = 0;
        auto look = [&](std::size_t q) {
          if (!from && !line[q]) from = labels[q];
        };
        if (x > 0) look(k - 1);
        if (x + 1 < w) look(k + 1);
        if (y > 0) look(k - w);
        if (y + 1 < h) look(k + w);
        if (!from) continue;
        labels[k] = from;
        extend(from, x, x, y);
        frontier.push_back(static_cast<std::uint32_t>(x) | static_cast<std::uint32_t>(y) << 16);
      }
    for (int layer = 1; layer < layers && !frontier.empty(); ++layer) {
      next.clear();
      for (std::uint32_t p : frontier) {
        const int x = static_cast<int>(p & 0xFFFF), y = static_cast<int>(p >> 16);
        const std::size_t k = static_cast<std::size_t>(y) * w + x;
        auto grow = [&](std::size_t q, int qx, int qy) {
          if (!line[q] || labels[q] || !soft(qx, qy)) return;
          labels[q] = labels[k];
          extend(labels[k], qx, qx, qy);
          next.push_back(static_cast<std::uint32_t>(qx) | static_cast<std::uint32_t>(qy) << 16);
        };
        if (x > 0) grow(k - 1, x - 1, y);
        if (x + 1 < w) grow(k + 1, x + 1, y);
        if (y > 0) grow(k - w, x, y - 1);
        if (y + 1 < h) grow(k + w, x, y + 1);
      }
      frontier.swap(next);
    }
  }

  // ---- 5. the table ----
  out.bounds_.assign(regions + 1, {});
  for (std::uint32_t l = 1; l <= regions; ++l)
    if (x1[l] >= 0) out.bounds_[l] = {x0[l], y0[l], x1[l] - x0[l] + 1, y1[l] - y0[l] + 1};
  out.exact_.assign(regions + 1, 0);
  out.exactBounds_.assign(1, {});
  std::vector<std::uint32_t> exactId(regions + 1, 0);
  for (std::uint32_t l = 1; l <= regions; ++l) {
    if (area[l] == 0) continue;  // a piece that rejoined its neighbour
    const std::uint32_t root = FindIn(whole, l);
    if (!exactId[root]) {
      exactId[root] = static_cast<std::uint32_t>(out.exactBounds_.size());
      out.exactBounds_.push_back({});
    }
    out.exact_[l] = exactId[root];
    engine::RectInt& b = out.exactBounds_[exactId[root]];
    b = engine::RectInt::Union(b, out.bounds_[l]);
  }
  return out;
}

std::uint32_t PageRegions::Near(int x, int y, float reach, const OutlineMask& mask) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  if (!mask.IsOutline(x, y)) return At(x, y);
  const float reach2 = reach * reach;
  const int r = static_cast<int>(reach);
  std::uint32_t best = 0;
  int bestD = std::numeric_limits<int>::max();
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      const int d = dx * dx + dy * dy;
      if (static_cast<float>(d) > reach2 || d >= bestD) continue;
      const int nx = x + dx, ny = y + dy;
      if (mask.IsOutline(nx, ny)) continue;
      const std::uint32_t l = At(nx, ny);
      if (l) best = l, bestD = d;
    }
  return best;
}

std::uint32_t PageRegions::UnderFingertip(int x, int y, float diameter, const OutlineMask& mask) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  if (At(x, y)) return At(x, y);
  // No wider than the page: beyond that the disc holds nothing more.
  const float r = std::clamp(diameter, 1.0f, 2.0f * static_cast<float>(std::max(width_, height_))) / 2.0f,
              r2 = r * r;
  const int reach = static_cast<int>(r);
  // Per region under the disc: its paper there and its nearest pixel to the centre.
  std::vector<int> pixels(area_.size(), 0), nearest(area_.size(), std::numeric_limits<int>::max());
  std::vector<std::uint32_t> seen;
  for (int dy = -reach; dy <= reach; ++dy) {
    const int py = y + dy;
    if (py < 0 || py >= height_) continue;
    const std::uint32_t* labels = row(py);
    const int across = static_cast<int>(std::sqrt(std::max(0.0f, r2 - static_cast<float>(dy * dy))));
    for (int px = std::max(0, x - across); px <= std::min(width_ - 1, x + across); ++px) {
      const std::uint32_t l = labels[px];
      if (!l || mask.IsOutline(px, py)) continue;
      if (!pixels[l]) seen.push_back(l);
      ++pixels[l];
      nearest[l] = std::min(nearest[l], (px - x) * (px - x) + dy * dy);
    }
  }
  std::uint32_t best = 0;
  for (std::uint32_t l : seen)
    if (!best || pixels[l] > pixels[best] || (pixels[l] == pixels[best] && nearest[l] < nearest[best])) best = l;
  return best;
}

std::vector<std::uint32_t> PageRegions::SmallerThan(float diameter, int speckArea) const {
  const float contact = 3.14159265f * diameter * diameter / 4.0f;
  std::vector<std::uint32_t> out;
  for (int r = 1; r <= count(); ++r) {
    const int area = area_[static_cast<std::size_t>(r)];
    if (area >= speckArea && area > 0 && static_cast<float>(area) < contact) out.push_back(static_cast<std::uint32_t>(r));
  }
  return out;
}

}  // namespace app
