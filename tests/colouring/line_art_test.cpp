// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The fill on the line-art test set (tests/data/line_art, made by tools/make_line_art_tests.py):
// thin anti-aliased strokes, gaps of 1 to 10 px, touching shapes, corridors, sharp corners,
// necks, two simulated scans, landscapes whose lines run close to the page's edges (mountains,
// waves, a fence, a horizon), scenes cut off by the edge, hatching and stippling, and a
// photographed print-out with its printed frame. Each seed comes with the region a person
// would fill, drawn from the same shapes with the small gaps closed by hand.
//
// Leak: pixels the fill paints farther than two pixels outside the reference region (the
// region's own line and soft edge lie within two pixels of it). Halo: pixels of the reference
// region left light and uncoloured. The limits, per seed:
// - leak at most 16 pixels: where a gap is closed, the fill stops at the narrowest place
//   between the line ends, which may lie a pixel or two off the straight line a person draws
//   across a gap of up to 8 pixels; away from gaps nothing may leak;
// - halo at most 12 pixels: the very tips of the sharpest corners, where the soft edges of the
//   two lines meet before the drawn corner does, and single JPEG-blurred pixels in the scans;
// - and each below 3% of the region.
// CB_LINE_ART_TABLE=1 prints every seed's figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "colouring/outline_mask.h"
#include "colouring/page_regions.h"
#include "colouring/texture_extension.h"
#include "engine/graphics/texture2d.h"

using app::OutlineMask;
using app::PageRegions;
using app::TextureExtension;
using engine::Color32;
using engine::Texture2D;

namespace {

std::string DataDir() {
  const char* assets = std::getenv("CB_ASSETS");
  return (assets && *assets ? std::string(assets) + "/.." : std::string(".")) + "/tests/data/line_art/";
}

Texture2D Load(const std::string& file) {
  std::ifstream in(DataDir() + file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  Texture2D t(1, 1);
  std::string error;
  if (!t.LoadImage(bytes, &error)) ADD_FAILURE() << file << ": " << error;
  return t;
}

nlohmann::json Cases() {
  std::ifstream in(DataDir() + "cases.json");
  EXPECT_TRUE(in) << "no test set at " << DataDir();
  return nlohmann::json::parse(in);
}

constexpr Color32 kFill{220, 30, 40, 255};

// Painted in the fill's colour (at any shade) rather than left as the page was.
bool Painted(Color32 c, Color32 blank) { return c != blank; }
// Light and not in the fill's hue: paper the fill did not reach.
bool Uncoloured(Color32 c) { return std::max({c.r, c.g, c.b}) > 90 && c.r - std::max(c.g, c.b) < 40; }

struct Picture {
  std::string name;
  Texture2D blank{1, 1};
  OutlineMask mask;
  PageRegions regions;
};

struct Measure {
  int leak = 0, halo = 0, reference = 0;
};

// Fills the region a tap at seed means and measures it against the reference.
Measure Fill(const Picture& p, int sx, int sy, const Texture2D& reference, bool exact, Texture2D* out = nullptr) {
  Texture2D page(1, 1);
  page.CopyFrom(p.blank);
  const std::uint32_t region = p.regions.Near(sx, sy, PageRegions::NearReachFor(1024, 1024), p.mask);
  TextureExtension::FillRegion(page, p.mask, p.regions, region, kFill, exact);
  const int w = page.width(), h = page.height();
  // The reference grown by two pixels (a 5 x 5 square, along rows then columns): where the
  // fill may reach.
  auto inside = [&](std::size_t k) { return reference.data()[k].r >= 128; };
  std::vector<char> across(static_cast<std::size_t>(w) * h, 0), near(across.size(), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int d = -2; d <= 2 && !across[static_cast<std::size_t>(y) * w + x]; ++d)
        across[static_cast<std::size_t>(y) * w + x] =
            x + d >= 0 && x + d < w && inside(static_cast<std::size_t>(y) * w + x + d);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int d = -2; d <= 2 && !near[static_cast<std::size_t>(y) * w + x]; ++d)
        near[static_cast<std::size_t>(y) * w + x] =
            y + d >= 0 && y + d < h && across[static_cast<std::size_t>(y + d) * w + x];
  Measure m;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t k = static_cast<std::size_t>(y) * w + x;
      const Color32 c = page.data()[k];
      m.reference += inside(k);
      if (!near[k] && Painted(c, p.blank.data()[k])) ++m.leak;
      if (inside(k) && Uncoloured(c)) ++m.halo;
    }
  if (out) out->CopyFrom(page);
  return m;
}

// The pictures, prepared once for every test as a page is when it opens.
const std::vector<Picture>& Pictures(const nlohmann::json& cases) {
  static std::vector<Picture> out;
  if (!out.empty()) return out;
  const int side = cases["pageSide"].get<int>();
  for (const auto& c : cases["cases"]) {
    Picture p;
    p.name = c["name"].get<std::string>();
    p.blank = Load(c["picture"].get<std::string>());
    p.mask = OutlineMask::FromLineArt(p.blank.data(), p.blank.width(), p.blank.height(), 0.5f, true);
    p.regions = PageRegions::Build(p.mask, PageRegions::GapWidthFor(side, side));
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace

constexpr int kMostLeak = 16, kMostHalo = 12;
constexpr double kMostShare = 3.0;  // percent of the reference region, for leak and halo alike

TEST(LineArtTest, FillsWithGapsClosedStayInTheirRegionAndLeaveNoHalo) {
  const nlohmann::json cases = Cases();
  const std::vector<Picture>& pictures = Pictures(cases);
  const bool table = std::getenv("CB_LINE_ART_TABLE") != nullptr;
  std::size_t i = 0, seeds = 0;
  for (const auto& c : cases["cases"]) {
    const Picture& p = pictures[i++];
    int n = 0;
    for (const auto& seed : c["seeds"]) {
      const Texture2D reference = Load(seed["region"].get<std::string>());
      const int sx = seed["x"].get<int>(), sy = p.blank.height() - 1 - seed["y"].get<int>();
      const Measure closed = Fill(p, sx, sy, reference, false);
      const double leakShare = 100.0 * closed.leak / std::max(closed.reference, 1),
                   haloShare = 100.0 * closed.halo / std::max(closed.reference, 1);
      if (table) {
        const Measure exact = Fill(p, sx, sy, reference, true);
        std::printf("%-15s seed %d: region %6d  closed: leak %4d (%.2f%%) halo %3d (%.2f%%)   exact: leak %6d halo %3d\n",
                    p.name.c_str(), n, closed.reference, closed.leak, leakShare, closed.halo, haloShare, exact.leak,
                    exact.halo);
      }
      EXPECT_LE(closed.leak, kMostLeak) << p.name << " seed " << n;
      EXPECT_LE(closed.halo, kMostHalo) << p.name << " seed " << n;
      EXPECT_LT(leakShare, kMostShare) << p.name << " seed " << n;
      EXPECT_LT(haloShare, kMostShare) << p.name << " seed " << n;
      ++n;
      ++seeds;
    }
  }
  EXPECT_GE(seeds, 40u);
}

// With gap closing off the fill is the plain region fill: the same paper pixels as the
// scanline fill bounded by the mask, whatever the picture; only the soft edge of its lines is
// painted besides.
TEST(LineArtTest, WithGapClosingOffTheFillIsThePlainRegionFill) {
  const nlohmann::json cases = Cases();
  const std::vector<Picture>& pictures = Pictures(cases);
  std::size_t i = 0;
  for (const auto& c : cases["cases"]) {
    const Picture& p = pictures[i++];
    for (const auto& seed : c["seeds"]) {
      const int sx = seed["x"].get<int>(), sy = p.blank.height() - 1 - seed["y"].get<int>();
      Texture2D plain(1, 1), exact(1, 1);
      plain.CopyFrom(p.blank);
      exact.CopyFrom(p.blank);
      TextureExtension::FillInsideOutline(plain, p.mask, sx, sy, kFill);
      TextureExtension::FillRegion(exact, p.mask, p.regions, p.regions.At(sx, sy), kFill, true);
      int differ = 0, edge = 0;
      for (int y = 0; y < p.blank.height(); ++y)
        for (int x = 0; x < p.blank.width(); ++x) {
          const std::size_t k = static_cast<std::size_t>(y) * p.blank.width() + x;
          if (p.mask.IsOutline(x, y))
            edge += exact.data()[k] != p.blank.data()[k];
          else
            differ += (plain.data()[k] != p.blank.data()[k]) != (exact.data()[k] != p.blank.data()[k]);
        }
      EXPECT_EQ(differ, 0) << p.name << " seed at " << sx << ", " << sy;
      EXPECT_GT(edge, 0) << p.name;  // every region here has soft-edged lines round it
    }
  }
}
