// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/simulated_scan.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

namespace cbtest {

namespace {

// Rasterises one fixed line drawing into per-pixel ink cover, then turns that cover into clean
// line art or a degraded photo of a printed sheet. Strokes sit in a unit square and the Placement
// moves them to pixels; both picture makers start from DrawingCover, so equal sizes and placements
// put the ink on the same pixels. The photo path softens the ink, adds specks, then paper, light,
// noise and JPEG. One generator feeds its random steps in turn, so an added or reordered draw
// changes the picture a seed gives.
struct Point {
  float x, y;
};

// A stroke: a polyline in the drawing's unit square and its width as a share of the square.
struct Stroke {
  std::vector<Point> points;
  float width;
  bool dot = false;  // a filled round dot of that width at the first point
};

// Walks the full turn in n steps and gives n + 1 points; the last falls on the first, up to
// rounding, which closes the outline.
std::vector<Point> Ellipse(float cx, float cy, float rx, float ry, int n = 96) {
  std::vector<Point> p;
  for (int i = 0; i <= n; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    p.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return p;
}

// A house, a sun, a tree, a cat's face and a path: closed shapes, corners, thin and thick lines,
// open curves and small dots (the eyes), as a page for young children has them.
const std::vector<Stroke>& Drawing() {
  static const std::vector<Stroke> strokes = [] {
    std::vector<Stroke> s;
    const float line = 0.004f;
    s.push_back({{{0.12f, 0.55f}, {0.12f, 0.88f}, {0.46f, 0.88f}, {0.46f, 0.55f}, {0.12f, 0.55f}}, line});
    s.push_back({{{0.08f, 0.57f}, {0.29f, 0.36f}, {0.50f, 0.57f}}, line});
    s.push_back({{{0.24f, 0.88f}, {0.24f, 0.72f}, {0.34f, 0.72f}, {0.34f, 0.88f}}, line});
    s.push_back({{{0.16f, 0.62f}, {0.22f, 0.62f}, {0.22f, 0.68f}, {0.16f, 0.68f}, {0.16f, 0.62f}}, line * 0.6f});
    s.push_back({Ellipse(0.80f, 0.18f, 0.09f, 0.09f), line});
    for (int i = 0; i < 8; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / 8.0f;
      s.push_back({{{0.80f + 0.12f * std::cos(a), 0.18f + 0.12f * std::sin(a)},
                    {0.80f + 0.16f * std::cos(a), 0.18f + 0.16f * std::sin(a)}},
                   line * 0.8f});
    }
    s.push_back({Ellipse(0.74f, 0.62f, 0.13f, 0.11f), line * 1.5f});
    s.push_back({{{0.74f, 0.73f}, {0.74f, 0.90f}}, line * 2.0f});
    s.push_back({Ellipse(0.36f, 0.18f, 0.12f, 0.10f), line});
    s.push_back({{{0.26f, 0.12f}, {0.27f, 0.02f}, {0.32f, 0.09f}}, line});
    s.push_back({{{0.46f, 0.12f}, {0.45f, 0.02f}, {0.40f, 0.09f}}, line});
    // A dot has a single point; without the flag DrawingCover would count zero segments and draw
    // nothing.
    s.push_back({{{0.32f, 0.16f}}, 0.012f, true});
    s.push_back({{{0.40f, 0.16f}}, 0.012f, true});
    s.push_back({{{0.33f, 0.23f}, {0.36f, 0.25f}, {0.39f, 0.23f}}, line * 0.6f});
    std::vector<Point> path;
    for (int i = 0; i <= 60; ++i) {
      const float t = static_cast<float>(i) / 60.0f;
      path.push_back({0.05f + 0.9f * t, 0.95f - 0.02f * std::sin(t * 9.0f)});
    }
    s.push_back({path, line * 0.5f});
    return s;
  }();
  return strokes;
}

// Projects the point on the line and clamps to the ends: for a (0,0), b (10,0) and point (13,4), t
// is 1.3, cut to 1, and the distance is 5. len is the squared length; when a equals b, t stays 0
// and the distance is to a point, which makes dots round.
float SegmentDistance(float px, float py, Point a, Point b) {
  const float dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
  float t = len > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const float ex = a.x + t * dx - px, ey = a.y + t * dy - py;
  return std::sqrt(ex * ex + ey * ey);
}

// Smooth value noise in 0..1 on cells of `cell` pixels.
struct ValueNoise {
  int cell, nx, ny;
  std::vector<float> v;
  ValueNoise(int w, int h, int cellSize, std::mt19937& rng) : cell(cellSize) {
    // One node past the last cell start, as At reads i + 1: with w 100 and cell 30 there are 5
    // nodes, and x 99 reads nodes 3 and 4.
    nx = w / cell + 2;
    ny = h / cell + 2;
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    v.resize(static_cast<std::size_t>(nx) * ny);
    for (float& x : v) x = u(rng);
  }
  float At(int x, int y) const {
    const float fx = static_cast<float>(x) / static_cast<float>(cell),
                fy = static_cast<float>(y) / static_cast<float>(cell);
    const int i = static_cast<int>(fx), j = static_cast<int>(fy);
    const float tx = fx - static_cast<float>(i), ty = fy - static_cast<float>(j);
    auto g = [&](int a, int b) { return v[static_cast<std::size_t>(b) * nx + a]; };
    return (g(i, j) * (1 - tx) + g(i + 1, j) * tx) * (1 - ty) + (g(i, j + 1) * (1 - tx) + g(i + 1, j + 1) * tx) * ty;
  }
};

}  // namespace

std::vector<float> DrawingCover(int w, int h, Placement at) {
  std::vector<float> cover(static_cast<std::size_t>(w) * h, 0.0f);
  for (const Stroke& s : Drawing()) {
    const float half = s.width * at.size * 0.5f;
    auto place = [&](Point p) { return Point{at.x + p.x * at.size, at.y + p.y * at.size}; };
    const std::size_t segments = s.dot ? 1 : s.points.size() - 1;
    for (std::size_t k = 0; k < segments; ++k) {
      const Point a = place(s.points[k]), b = s.dot ? a : place(s.points[k + 1]);
      // The extra pixel takes in the stroke's partly covered rim. Clipping leaves an empty range
      // for a segment wholly outside the picture.
      const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - half - 1)));
      const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + half + 1)));
      const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - half - 1)));
      const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + half + 1)));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const float d = SegmentDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, a, b);
          // Cover falls from 1 to 0 across one pixel at the edge: a 0.004 line at size 1000 has
          // half 2, so a centre 1.5 away is full, 2 away is 0.5 and 2.5 away is 0.
          const float c = std::clamp(half + 0.5f - d, 0.0f, 1.0f);
          float& dst = cover[static_cast<std::size_t>(y) * w + x];
          // The larger cover wins instead of a sum, so joints and crossings get no darker than one
          // stroke and stroke order does not matter.
          dst = std::max(dst, c);
        }
    }
  }
  return cover;
}

platform::Image CleanDrawing(int w, int h, Placement at) {
  const std::vector<float> cover = DrawingCover(w, h, at);
  platform::Image out{w, h, std::vector<std::uint8_t>(cover.size() * 4, 255)};
  for (std::size_t k = 0; k < cover.size(); ++k) {
    const auto v = static_cast<std::uint8_t>(std::lround(255.0f * (1.0f - cover[k])));
    out.rgba[k * 4] = out.rgba[k * 4 + 1] = out.rgba[k * 4 + 2] = v;
  }
  return out;
}

platform::Image PhotographedDrawing(int w, int h, Placement at, std::uint32_t seed, int quality,
                                    std::vector<std::uint8_t>* jpeg) {
  std::vector<float> cover = DrawingCover(w, h, at);
  // The ink a little soft, as a lens or a scanner's optics give it.
  std::vector<float> soft(cover.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float sum = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          // Edge pixels stand in for neighbours outside the picture, so the weights add up to 16
          // at the border too: 4 + 4 x 2 + 4 x 1.
          const int sx = std::clamp(x + dx, 0, w - 1), sy = std::clamp(y + dy, 0, h - 1);
          sum += cover[static_cast<std::size_t>(sy) * w + sx] * (dx == 0 && dy == 0   ? 4.0f
                                                                 : dx == 0 || dy == 0 ? 2.0f
                                                                                      : 1.0f);
        }
      soft[static_cast<std::size_t>(y) * w + x] = sum / 16.0f;
    }
  std::mt19937 rng(seed);
  // Grain and specks grow with the longer side: at 1024 the noise cells are 3 and 90 pixels, at
  // 2048 they are 6 and 180.
  const float unit = static_cast<float>(std::max(w, h)) / 1024.0f;
  const ValueNoise fibres(w, h, std::max(2, static_cast<int>(3 * unit)), rng);
  const ValueNoise blotches(w, h, std::max(8, static_cast<int>(90 * unit)), rng);
  std::normal_distribution<float> sensor(0.0f, 4.0f);
  // Dust and crumbs on the glass: small dark specks, none on the lines.
  std::uniform_real_distribution<float> where(0.0f, 1.0f);
  for (int i = 0; i < 150; ++i) {
    const float cx = where(rng) * static_cast<float>(w), cy = where(rng) * static_cast<float>(h);
    const float r = (0.4f + 1.2f * where(rng)) * unit;
    for (int y = std::max(0, static_cast<int>(cy - r - 1)); y <= std::min(h - 1, static_cast<int>(cy + r + 1)); ++y)
      for (int x = std::max(0, static_cast<int>(cx - r - 1)); x <= std::min(w - 1, static_cast<int>(cx + r + 1)); ++x) {
        const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
        float& s = soft[static_cast<std::size_t>(y) * w + x];
        // Tests the cover from before softening, so a speck may darken a line's soft fringe but no
        // pixel the line itself touches. The cap of 0.8 keeps specks paler than full ink.
        if (cover[static_cast<std::size_t>(y) * w + x] == 0.0f) s = std::max(s, std::clamp(r + 0.5f - d, 0.0f, 0.8f));
      }
  }
  platform::Image out{w, h, std::vector<std::uint8_t>(cover.size() * 4, 255)};
  const float paper[3] = {238, 230, 212}, ink[3] = {62, 60, 72};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t k = static_cast<std::size_t>(y) * w + x;
      const float u = static_cast<float>(x) / static_cast<float>(w), v = static_cast<float>(y) / static_cast<float>(h);
      // Light falls off towards the lower right; a soft shadow crosses the upper left.
      float light = 1.0f - 0.45f * std::sqrt((u * u + v * v) * 0.5f);
      // Zero along u + 0.6v = 0.35, which meets the top edge at u 0.35; there the light drops by
      // 16%, easing to about 6% at band 1.
      const float band = (u + 0.6f * v - 0.35f) / 0.08f;
      light *= 1.0f - 0.16f * std::exp(-band * band);
      const float texture = 1.0f + 0.05f * (fibres.At(x, y) - 0.5f) + 0.04f * (blotches.At(x, y) - 0.5f);
      for (int c = 0; c < 3; ++c) {
        // Texture scales the paper's share alone; light then dims paper and ink alike, and the
        // noise is added after it, with the same spread in dark and bright areas.
        const float surface = paper[c] * texture * (1 - soft[k]) + ink[c] * soft[k];
        out.rgba[k * 4 + static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(std::clamp(std::lround(surface * light + sensor(rng)), 0L, 255L));
      }
    }
  std::string error;
  std::vector<std::uint8_t> bytes = platform::EncodeJpeg(out, quality, error);
  platform::Image decoded;
  // Decodes into a separate image so that out keeps the uncompressed picture when coding or
  // decoding fails.
  if (!bytes.empty() && platform::DecodeImage(bytes, decoded, error)) out = std::move(decoded);
  if (jpeg) *jpeg = std::move(bytes);
  return out;
}

}  // namespace cbtest
