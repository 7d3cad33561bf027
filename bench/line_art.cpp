// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_art.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>

namespace cbbench {

using engine::Color32;

namespace {

constexpr Color32 kPaper{255, 255, 255, 255};
constexpr Color32 kInk{0, 0, 0, 255};

// A small deterministic generator, so that pages do not depend on the standard library's
// distributions.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [lo, hi).
  double Range(double lo, double hi) { return lo + (hi - lo) * (Next() / 4294967296.0); }

 private:
  std::uint32_t state_;
};

// Inks every pixel of the box around (cx, cy) for which inked(dx, dy) holds.
template <class Inked>
void Stamp(engine::Texture2D& tex, double cx, double cy, double reach, Inked inked) {
  const int size = tex.width();
  const int x0 = std::max(0, static_cast<int>(cx - reach)), x1 = std::min(size - 1, static_cast<int>(cx + reach) + 1);
  const int y0 = std::max(0, static_cast<int>(cy - reach)), y1 = std::min(size - 1, static_cast<int>(cy + reach) + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (inked(x + 0.5 - cx, y + 0.5 - cy)) tex.data()[static_cast<std::size_t>(y) * size + x] = kInk;
}

void Ring(engine::Texture2D& tex, double cx, double cy, double r, double stroke) {
  Stamp(tex, cx, cy, r + stroke, [&](double dx, double dy) { return std::abs(std::hypot(dx, dy) - r) <= stroke / 2; });
}

}  // namespace

LineArtPage MakeLineArtPage(int size, std::uint32_t seed) {
  LineArtPage page{engine::Texture2D(size, size, kPaper)};
  engine::Texture2D& tex = page.texture;
  Rng rng(seed);
  constexpr int kCells = 8;
  const double cell = static_cast<double>(size) / kCells;
  const double stroke = std::max(4.0, size / 256.0);
  const double pi = std::numbers::pi;

  for (int j = 0; j < kCells; ++j)
    for (int i = 0; i < kCells; ++i) {
      const double cx = (i + 0.5) * cell + rng.Range(-0.06, 0.06) * cell;
      const double cy = (j + 0.5) * cell + rng.Range(-0.06, 0.06) * cell;
      const double r = rng.Range(0.24, 0.34) * cell;
      if (i == 0 && j == 0) {
        // The small region of the benchmarks.
        const double small = 0.1 * cell;
        Ring(tex, (i + 0.5) * cell, (j + 0.5) * cell, small, stroke);
        page.smallX = page.smallY = static_cast<int>((i + 0.5) * cell);
        continue;
      }
      switch (rng.Next() % 5) {
        case 0:  // a ring
          Ring(tex, cx, cy, r, stroke);
          break;
        case 1: {  // a box with a bar across it: two regions
          const double hw = r, hh = r * rng.Range(0.6, 1.0);
          Stamp(tex, cx, cy, r + stroke, [&](double dx, double dy) {
            const bool inBox = std::abs(dx) <= hw && std::abs(dy) <= hh;
            const bool inside = std::abs(dx) < hw - stroke && std::abs(dy) < hh - stroke;
            return inBox && (!inside || std::abs(dy) <= stroke / 2);
          });
          break;
        }
        case 2: {  // a wavy closed blob, its stroke widened radially where the curve is steep
          const int lobes = 3 + static_cast<int>(rng.Next() % 2);
          const double amp = 0.15, phase = rng.Range(0, 2 * pi);
          Stamp(tex, cx, cy, r * (1 + amp) + stroke, [&](double dx, double dy) {
            const double edge = r * (1 + amp * std::sin(lobes * std::atan2(dy, dx) + phase));
            return std::abs(std::hypot(dx, dy) - edge) <= stroke * 0.65;
          });
          break;
        }
        case 3:  // a double ring: a disc inside a ring
          Ring(tex, cx, cy, r, stroke);
          Ring(tex, cx, cy, r * 0.5, stroke);
          break;
        default: {  // an open arc: the paper flows into it
          const double gap = rng.Range(0, 2 * pi);
          Stamp(tex, cx, cy, r + stroke, [&](double dx, double dy) {
            double a = std::atan2(dy, dx) - gap;
            a -= 2 * pi * std::floor(a / (2 * pi));
            return a > pi / 2 && std::abs(std::hypot(dx, dy) - r) <= stroke / 2;
          });
          break;
        }
      }
    }
  page.backgroundX = page.backgroundY = 1;
  return page;
}

const LineArtPage& CachedLineArtPage(int size) {
  static std::map<int, std::unique_ptr<LineArtPage>> pages;
  auto& page = pages[size];
  if (!page) page = std::make_unique<LineArtPage>(MakeLineArtPage(size));
  return *page;
}

}  // namespace cbbench
