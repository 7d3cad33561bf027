// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a page's line art, in passes over the page: each pixel's brightness; the paper's
// brightness tile by tile (a high percentile, so lines and small dark shapes do not count;
// tiles that are mostly ink take their neighbours' paper); the shade of every pixel against
// the paper around it; the one-pixel breaks in lines; and the line pixels: ink with the soft
// edge that touches it, and faint lines.
#include "colouring/outline_mask.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace app {

using engine::Color;
using engine::Color32;

namespace {

// A faint line (no pixel dark enough to be ink) is kept when it has at least this many pixels;
// smaller faint specks are paper texture or noise.
constexpr std::size_t kFaintLinePixels = 24;
// Pixels at least this far from paper (shade below it) bridge a one-pixel break in a line.
constexpr int kBridgeShade = 230;
// The paper is never taken as darker than this: a page that is nearly all ink is still judged
// against a light paper.
constexpr int kDarkestPaper = 128;

// The bytes v for which v / 255 is below limit: 0 .. result - 1.
int BytesBelow(float limit) {
  int n = 0;
  while (n < 256 && Color(Color32(static_cast<std::uint8_t>(n), 0, 0, 0)).r < limit) ++n;
  return n;
}

// The brightness of a pixel: its brightest channel, composited over white by its alpha.
std::uint8_t Brightness(Color32 c) {
  const int v = std::max({c.r, c.g, c.b});
  if (c.a == 255) return static_cast<std::uint8_t>(v);
  return static_cast<std::uint8_t>((v * c.a + 255 * (255 - c.a) + 127) / 255);
}

// The paper's brightness per tile, then interpolated between tile centres.
class PaperLight {
 public:
  PaperLight(const std::vector<std::uint8_t>& value, int w, int h) : w_(w) {
    tile_ = std::max(16, (std::max(w, h) + 15) / 16);
    nx_ = (w + tile_ - 1) / tile_;
    ny_ = (h + tile_ - 1) / tile_;
    paper_.assign(static_cast<std::size_t>(nx_) * ny_, 255);
    std::vector<std::array<std::uint32_t, 256>> hist(static_cast<std::size_t>(nx_));
    for (int ty = 0; ty < ny_; ++ty) {
      for (auto& hgm : hist) hgm.fill(0);
      const int y0 = ty * tile_, y1 = std::min(h, y0 + tile_);
      for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = value.data() + static_cast<std::size_t>(y) * w;
        for (int tx = 0; tx < nx_; ++tx) {
          auto& hgm = hist[static_cast<std::size_t>(tx)];
          for (int x = tx * tile_, end = std::min(w, x + tile_); x < end; ++x) ++hgm[row[x]];
        }
      }
      for (int tx = 0; tx < nx_; ++tx) {
        const int x0 = tx * tile_, x1 = std::min(w, x0 + tile_);
        const std::uint32_t n = static_cast<std::uint32_t>((x1 - x0) * (y1 - y0));
        // The brightness that a tenth of the tile reaches.
        std::uint32_t above = 0;
        int v = 255;
        for (; v > 0; --v) {
          above += hist[static_cast<std::size_t>(tx)][static_cast<std::size_t>(v)];
          if (above * 10 >= n) break;
        }
        paper_[static_cast<std::size_t>(ty) * nx_ + tx] = static_cast<std::uint8_t>(v);
      }
    }
    MendInkyTiles();
  }

  // The paper's brightness at each pixel of row y, kDarkestPaper .. 255.
  void Row(int y, std::vector<std::uint8_t>& out) const {
    out.resize(static_cast<std::size_t>(w_));
    float fy = (static_cast<float>(y) + 0.5f) / static_cast<float>(tile_) - 0.5f;
    fy = std::clamp(fy, 0.0f, static_cast<float>(ny_ - 1));
    const int j0 = static_cast<int>(fy), j1 = std::min(ny_ - 1, j0 + 1);
    const float ty = fy - static_cast<float>(j0);
    std::vector<float> across(static_cast<std::size_t>(nx_));
    for (int i = 0; i < nx_; ++i)
      across[static_cast<std::size_t>(i)] =
          static_cast<float>(At(i, j0)) * (1 - ty) + static_cast<float>(At(i, j1)) * ty;
    for (int x = 0; x < w_; ++x) {
      float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(tile_) - 0.5f;
      fx = std::clamp(fx, 0.0f, static_cast<float>(nx_ - 1));
      const int i0 = static_cast<int>(fx), i1 = std::min(nx_ - 1, i0 + 1);
      const float tx = fx - static_cast<float>(i0);
      const float p = across[static_cast<std::size_t>(i0)] * (1 - tx) + across[static_cast<std::size_t>(i1)] * tx;
      out[static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>(std::clamp(std::lround(p), long{kDarkestPaper}, 255L));
    }
  }

  bool uniformWhite() const {
    return std::all_of(paper_.begin(), paper_.end(), [](std::uint8_t v) { return v == 255; });
  }

 private:
  std::uint8_t At(int i, int j) const { return paper_[static_cast<std::size_t>(j) * nx_ + i]; }

  // A tile much darker than the page's paper is mostly ink (a large dark shape): it takes the
  // mean of its neighbours that are not, spreading inwards until every tile has paper.
  void MendInkyTiles() {
    std::vector<std::uint8_t> sorted = paper_;
    std::sort(sorted.begin(), sorted.end());
    const int typical = sorted[sorted.size() * 3 / 4];
    std::vector<char> known(paper_.size());
    for (std::size_t k = 0; k < paper_.size(); ++k) known[k] = paper_[k] * 10 >= typical * 6;
    for (bool again = true; again;) {
      again = false;
      std::vector<char> next = known;
      for (int j = 0; j < ny_; ++j)
        for (int i = 0; i < nx_; ++i) {
          const std::size_t k = static_cast<std::size_t>(j) * nx_ + i;
          if (known[k]) continue;
          int sum = 0, n = 0;
          for (int dj = -1; dj <= 1; ++dj)
            for (int di = -1; di <= 1; ++di) {
              const int a = i + di, b = j + dj;
              if (a < 0 || b < 0 || a >= nx_ || b >= ny_) continue;
              const std::size_t m = static_cast<std::size_t>(b) * nx_ + a;
              if (known[m]) sum += paper_[m], ++n;
            }
          if (n == 0) {
            again = true;
            continue;
          }
          paper_[k] = static_cast<std::uint8_t>((sum + n / 2) / n);
          next[k] = 1;
        }
      known.swap(next);
    }
  }

  int w_, tile_, nx_, ny_;
  std::vector<std::uint8_t> paper_;
};

}  // namespace

OutlineMask OutlineMask::FromLineArt(engine::Texture2D& page, float tolerance, bool normalise) {
  engine::RectInt changed;
  OutlineMask mask = FromLineArt(page.data(), page.width(), page.height(), tolerance, normalise, &changed);
  if (!changed.empty()) page.MarkChanged(changed);
  return mask;
}

OutlineMask OutlineMask::FromLineArt(std::span<Color32> pixelSpan, int w, int h, float tolerance, bool normalise,
                                     engine::RectInt* changed) {
  if (changed) *changed = {};
  // Pixels are kept as x | y << 16 below: sides beyond 32767, which no fill takes, have no mask.
  if (w <= 0 || h <= 0 || w > 32767 || h > 32767 || pixelSpan.size() != Count(w, h)) return OutlineMask();
  OutlineMask mask(w, h);
  const std::size_t n = Count(w, h);
  Color32* pixels = pixelSpan.data();

  // Brightness, then shade against the paper.
  std::vector<std::uint8_t>& shade = mask.shade_;
  shade.resize(n);
  for (std::size_t k = 0; k < n; ++k) shade[k] = Brightness(pixels[k]);
  const PaperLight paper(shade, w, h);
  if (!paper.uniformWhite()) {
    std::array<std::uint32_t, 256> reciprocal{};
    for (int p = 1; p < 256; ++p) reciprocal[static_cast<std::size_t>(p)] = (255u << 16) / static_cast<unsigned>(p);
    std::vector<std::uint8_t> light;
    for (int y = 0; y < h; ++y) {
      paper.Row(y, light);
      std::uint8_t* row = shade.data() + static_cast<std::size_t>(y) * w;
      for (int x = 0; x < w; ++x) {
        const std::uint32_t s = (row[x] * reciprocal[light[static_cast<std::size_t>(x)]] + (1u << 15)) >> 16;
        row[x] = static_cast<std::uint8_t>(std::min(255u, s));
      }
    }
  }

  const int inkBelow = BytesBelow(tolerance), edgeBelow = BytesBelow((1.0f + tolerance) * 0.5f);
  const Color32 black(0, 0, 0, 255);
  int minX = w, maxX = -1, minY = h, maxY = -1;
  std::vector<std::uint8_t>& out = mask.bytes_;
  // Candidates: pixels darker than the soft-edge limit, and the lighter pixels that close a
  // one-pixel break between two of them on opposite sides.
  std::vector<std::uint8_t> candidate(n, 0);
  for (std::size_t k = 0; k < n; ++k) candidate[k] = shade[k] < edgeBelow;
  std::vector<std::size_t> bridges;
  for (int y = 1; y + 1 < h; ++y)
    for (int x = 1; x + 1 < w; ++x) {
      const std::size_t k = static_cast<std::size_t>(y) * w + x;
      if (candidate[k] || shade[k] >= kBridgeShade) continue;
      auto dark = [&](int dx, int dy) { return candidate[k + static_cast<std::size_t>(dy * w + dx)] != 0; };
      if ((dark(-1, 0) && dark(1, 0)) || (dark(0, -1) && dark(0, 1)) || (dark(-1, -1) && dark(1, 1)) ||
          (dark(-1, 1) && dark(1, -1)))
        bridges.push_back(k);
    }
  for (std::size_t k : bridges) candidate[k] = 1;
  // Line pixels: connected (8 ways) groups of candidates that hold ink or are long enough to be
  // a faint line. Ink becomes opaque black as it is found; the soft edge keeps its greys, to be
  // shaded by the paint.
  std::vector<std::uint8_t>& seen = candidate;  // 1 while still to visit, 2 once visited
  std::vector<std::uint32_t> stack, group;      // pixels as x | y << 16
  for (int sy = 0; sy < h; ++sy)
    for (int sx = 0; sx < w; ++sx) {
      const std::size_t start = static_cast<std::size_t>(sy) * w + sx;
      if (seen[start] != 1) continue;
      bool ink = false;
      group.clear();
      stack.assign(1, static_cast<std::uint32_t>(sx) | static_cast<std::uint32_t>(sy) << 16);
      seen[start] = 2;
      while (!stack.empty()) {
        const std::uint32_t p = stack.back();
        stack.pop_back();
        group.push_back(p);
        const int x = static_cast<int>(p & 0xFFFF), y = static_cast<int>(p >> 16);
        ink = ink || shade[static_cast<std::size_t>(y) * w + x] < inkBelow;
        for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny)
          for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
            const std::size_t m = static_cast<std::size_t>(ny) * w + nx;
            if (seen[m] != 1) continue;
            seen[m] = 2;
            stack.push_back(static_cast<std::uint32_t>(nx) | static_cast<std::uint32_t>(ny) << 16);
          }
      }
      if (!ink && group.size() < kFaintLinePixels) continue;
      for (std::uint32_t p : group) {
        const int x = static_cast<int>(p & 0xFFFF), y = static_cast<int>(p >> 16);
        const std::size_t k = static_cast<std::size_t>(y) * w + x;
        out[k] = kOutline;
        if (!normalise || shade[k] >= inkBelow) continue;
        shade[k] = 0;
        if (pixels[k] == black) continue;
        pixels[k] = black;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
    }
  if (changed && maxX >= 0) *changed = engine::RectInt{minX, minY, maxX - minX + 1, maxY - minY + 1};
  return mask;
}

}  // namespace app
