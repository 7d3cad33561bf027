// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's regions: exact ones against a plain search of the paper, gaps closed up to the
// gap width and no wider, necks between lines left open, the soft edge of a line shared
// between its two sides, and the region a tap on a line means.
#include "colouring/page_regions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "colouring/outline_mask.h"
#include "colouring/texture_extension.h"
#include "support/ascii_texture.h"

using app::OutlineMask;
using app::PageRegions;
using app::TextureExtension;
using cbtest::AsciiColor32;
using cbtest::AsciiLines;
using cbtest::AsciiPicture;
using cbtest::AsciiTexture;
using engine::Color32;
using engine::RectInt;
using engine::Texture2D;

namespace {

// The 4-connected components of the paper, numbered from 1 in scan order (0 on lines).
std::vector<int> Components(const OutlineMask& mask) {
  const int w = mask.width(), h = mask.height();
  std::vector<int> id(static_cast<std::size_t>(w) * h, 0);
  int next = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (mask.IsOutline(x, y) || id[static_cast<std::size_t>(y) * w + x]) continue;
      id[static_cast<std::size_t>(y) * w + x] = ++next;
      std::deque<std::pair<int, int>> queue{{x, y}};
      while (!queue.empty()) {
        auto [qx, qy] = queue.front();
        queue.pop_front();
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int nx = qx + dx, ny = qy + dy;
          if (mask.IsOutline(nx, ny) || id[static_cast<std::size_t>(ny) * w + nx]) continue;
          id[static_cast<std::size_t>(ny) * w + nx] = next;
          queue.push_back({nx, ny});
        }
      }
    }
  return id;
}

// Lines two pixels thick on a 64 page, drawn as boxes of [x0, x1) x [y0, y1).
struct Lines {
  OutlineMask mask{64, 64};
  Lines& Box(int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) mask.Set(x, y, OutlineMask::kOutline);
    return *this;
  }
  // A straight line of the given width from (ax, ay) to (bx, by), pixel centres within half
  // the width of it.
  Lines& Line(float ax, float ay, float bx, float by, float width) {
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const float px = static_cast<float>(x) + 0.5f - ax, py = static_cast<float>(y) + 0.5f - ay;
        const float dx = bx - ax, dy = by - ay;
        const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        if (std::hypot(px - t * dx, py - t * dy) <= width / 2) mask.Set(x, y, OutlineMask::kOutline);
      }
    return *this;
  }
};

// A square ring [12, 52) with a gap of `gap` pixels in the middle of its top side.
OutlineMask Ring(int gap) {
  const int a = 32 - gap / 2, b = a + gap;
  return Lines().Box(12, 12, 52, 14).Box(12, 12, 14, 52).Box(50, 12, 52, 52).Box(12, 50, a, 52).Box(b, 50, 52, 52).mask;
}

}  // namespace

// Random masks, some dense with lines: without gap closing the regions are the exact ones;
// with it, each region lies in one exact region, and the exact regions are found all the same.
TEST(PageRegionsTest, RegionsSplitTheExactRegionsOfThePaperAndOnlyThem) {
  std::mt19937 rng(5);
  for (int trial = 0; trial < 300; ++trial) {
    const int w = std::uniform_int_distribution<int>(1, 60)(rng), h = std::uniform_int_distribution<int>(1, 40)(rng);
    const int density = trial % 3 == 0 ? 45 : trial % 3 == 1 ? 15 : 4;
    OutlineMask mask(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (std::uniform_int_distribution<int>(0, 99)(rng) < density) mask.Set(x, y, OutlineMask::kOutline);
    const std::vector<int> exact = Components(mask);
    for (int gap : {0, 4, 8}) {
      SCOPED_TRACE("trial " + std::to_string(trial) + ", gap " + std::to_string(gap));
      const PageRegions regions = PageRegions::Build(mask, gap);
      std::map<int, std::uint32_t> exactToId;      // component -> the exact id the regions give it
      std::map<std::uint32_t, int> regionToExact;  // region -> its component
      std::vector<int> area(static_cast<std::size_t>(regions.count()) + 1, 0);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const int e = exact[static_cast<std::size_t>(y) * w + x];
          const std::uint32_t r = regions.At(x, y);
          if (mask.IsOutline(x, y)) {
            ASSERT_EQ(r, 0u);  // a mask without shades has no soft edges
            continue;
          }
          ASSERT_NE(r, 0u);
          ++area[r];
          ASSERT_TRUE(regions.Bounds(r).x <= x && x < regions.Bounds(r).xMax() && regions.Bounds(r).y <= y &&
                      y < regions.Bounds(r).yMax());
          auto [it, fresh] = regionToExact.emplace(r, e);
          ASSERT_EQ(it->second, e);  // a region lies in one exact region
          auto [jt, first] = exactToId.emplace(e, regions.ExactOf(r));
          ASSERT_EQ(jt->second, regions.ExactOf(r));
        }
      std::map<std::uint32_t, int> idToExact;  // and the exact ids are one to one
      for (auto [e, id] : exactToId) ASSERT_TRUE(idToExact.emplace(id, e).second);
      for (int r = 1; r <= regions.count(); ++r)
        ASSERT_EQ(regions.Area(static_cast<std::uint32_t>(r)), area[static_cast<std::size_t>(r)]);
      if (gap == 0) {
        ASSERT_EQ(regions.count(), static_cast<int>(exactToId.size()));
      }
      // The fill of an exact region paints what the plain region fill paints, however many
      // regions it is split into.
      const int sx = std::uniform_int_distribution<int>(0, w - 1)(rng),
                sy = std::uniform_int_distribution<int>(0, h - 1)(rng);
      Texture2D plain(w, h, AsciiColor32('.')), filled(w, h, AsciiColor32('.'));
      const RectInt plainArea = TextureExtension::FillInsideOutline(plain, mask, sx, sy, AsciiColor32('r'));
      const RectInt filledArea =
          TextureExtension::FillRegion(filled, mask, regions, regions.At(sx, sy), AsciiColor32('r'), true);
      ASSERT_EQ(AsciiPicture(filled), AsciiPicture(plain));
      ASSERT_EQ(filledArea, plainArea);
    }
  }
}

TEST(PageRegionsTest, GapsUpToTheGapWidthAreClosedAndWiderOnesAreOpenings) {
  struct Case {
    int gap;
    bool closed;
  } cases[] = {{1, true}, {2, true}, {3, true}, {5, true}, {8, true}, {9, false}, {10, false}, {14, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("gap " + std::to_string(c.gap));
    const OutlineMask mask = Ring(c.gap);
    const PageRegions regions = PageRegions::Build(mask, 8);
    const std::uint32_t inside = regions.At(32, 32), outside = regions.At(4, 4), inGap = regions.At(32, 50);
    EXPECT_EQ(inside != outside, c.closed);
    EXPECT_EQ(regions.ExactOf(inside), regions.ExactOf(outside));  // the lines alone do not close it
    // Every pixel of the gap belongs to one side or the other, none is left over.
    EXPECT_TRUE(inGap == inside || inGap == outside);
    EXPECT_EQ(
        regions.Area(inside) + (c.closed ? regions.Area(outside) : 0), 64 * 64 -
                                                                           [&] {
                                                                             int lines = 0;
                                                                             for (int k = 0; k < 64 * 64; ++k)
                                                                               lines += mask.IsOutline(k % 64, k / 64);
                                                                             return lines;
                                                                           }())
        << "regions other than inside and outside";
  }
}

TEST(PageRegionsTest, ANeckBetweenLinesThatRunOnIsNoGap) {
  // Two rooms joined by a corridor 6 px wide and 8 long: its walls run on into the rooms'
  // walls, so the narrow place is a way through, not a break in an outline.
  Lines neck;
  neck.Box(4, 4, 60, 6).Box(4, 4, 6, 60).Box(58, 4, 60, 60).Box(4, 58, 60, 60);        // the frame
  neck.Box(4, 26, 29, 28).Box(35, 26, 60, 28).Box(4, 36, 29, 38).Box(35, 36, 60, 38);  // the rooms' inner walls
  neck.Box(27, 26, 29, 38).Box(35, 26, 37, 38);                                        // the corridor's walls
  const PageRegions joined = PageRegions::Build(neck.mask, 8);
  EXPECT_EQ(joined.At(32, 15), joined.At(32, 48));
  EXPECT_EQ(joined.At(32, 15), joined.At(32, 32));
  // The same narrow place in one wall between the rooms: the wall's two ends face each other.
  Lines gap;
  gap.Box(4, 4, 60, 6).Box(4, 4, 6, 60).Box(58, 4, 60, 60).Box(4, 58, 60, 60);
  gap.Box(4, 31, 29, 33).Box(35, 31, 60, 33);
  const PageRegions split = PageRegions::Build(gap.mask, 8);
  EXPECT_NE(split.At(32, 15), split.At(32, 48));
}

TEST(PageRegionsTest, TheSoftEdgeOfALineGoesWithTheNearestSideAndIsShadedByTheFill) {
  // A line of ink with a grey soft edge ('m', luma 0.6) on either side and light grey ('l')
  // beyond: a fill of the left side shades the left edge and its paper, and no more.
  Texture2D page = AsciiTexture({"..lm#ml..",  //
                                 "..lm#ml..",  //
                                 "..lm#ml.."});
  const OutlineMask mask = OutlineMask::FromLineArt(page, 0.5f, true);
  const PageRegions regions = PageRegions::Build(mask, 0);
  const std::uint32_t left = regions.At(0, 1), right = regions.At(8, 1);
  ASSERT_NE(left, right);
  EXPECT_EQ(regions.At(3, 1), left);
  EXPECT_EQ(regions.At(5, 1), right);
  EXPECT_EQ(regions.At(4, 1), 0u);  // ink belongs to no region
  const Color32 red{200, 40, 20, 255};
  const RectInt changed = TextureExtension::FillRegion(page, mask, regions, left, red, false);
  EXPECT_EQ(changed, (RectInt{0, 0, 4, 3}));
  auto shaded = [&](int v) {
    return Color32{static_cast<std::uint8_t>((200 * v + 127) / 255), static_cast<std::uint8_t>((40 * v + 127) / 255),
                   static_cast<std::uint8_t>((20 * v + 127) / 255), 255};
  };
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(page.GetPixel32(1, y), red);
    EXPECT_EQ(page.GetPixel32(2, y), shaded(200));
    EXPECT_EQ(page.GetPixel32(3, y), shaded(153));
    EXPECT_EQ(page.GetPixel32(4, y), AsciiColor32('#'));
    EXPECT_EQ(page.GetPixel32(5, y), AsciiColor32('m'));
    EXPECT_EQ(page.GetPixel32(6, y), AsciiColor32('l'));
  }
}

TEST(PageRegionsTest, ATapOnALineMeansTheNearestRegionWithinReach) {
  // A line five pixels wide between two regions.
  OutlineMask mask(13, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 4; x < 9; ++x) mask.Set(x, y, OutlineMask::kOutline);
  const PageRegions regions = PageRegions::Build(mask, 0);
  const std::uint32_t left = regions.At(0, 2), right = regions.At(12, 2);
  struct Case {
    int x;
    float reach;
    std::uint32_t expected;
  } cases[] = {
      {2, 1.0f, left},  {4, 1.0f, left},  {5, 1.0f, 0}, {5, 2.0f, left},
      {8, 1.0f, right}, {7, 2.0f, right}, {6, 2.0f, 0}, {6, 3.0f, left},  // equally near: the first found
      {-1, 5.0f, 0},    {13, 5.0f, 0},                                    // off the page
  };
  for (const Case& c : cases)
    EXPECT_EQ(regions.Near(c.x, 2, c.reach, mask), c.expected) << "x " << c.x << ", reach " << c.reach;
  EXPECT_FLOAT_EQ(PageRegions::NearReachFor(1024, 1024), 6.0f);
  EXPECT_FLOAT_EQ(PageRegions::NearReachFor(2048, 2048), 12.0f);
  EXPECT_EQ(PageRegions::GapWidthFor(1024, 1024), 8);
  EXPECT_EQ(PageRegions::GapWidthFor(2048, 2048), 16);
  EXPECT_EQ(PageRegions::GapWidthFor(512, 512), 4);
}

TEST(PageRegionsTest, APageBeyondTheSideLimitHasNeitherMaskNorRegions) {
  Texture2D wide(32768, 1, AsciiColor32('.'));
  wide.SetPixel32(100, 0, AsciiColor32('#'));
  const OutlineMask mask = OutlineMask::FromLineArt(wide, 0.5f, true);
  EXPECT_TRUE(mask.empty());
  OutlineMask byHand(32768, 1);
  EXPECT_TRUE(PageRegions::Build(byHand, 8).empty());
  EXPECT_FALSE(PageRegions::Build(OutlineMask(32767, 1), 8).empty());
}

// What a person calls a gap, on a 64 page with gaps up to 8 px closed: the pairs of points
// that must lie in one region (joined) or in two (a closed gap), though the lines alone never
// close them.
TEST(PageRegionsTest, OnlyALineEndingNearALineOrTheEdgeIsAGap) {
  struct Case {
    const char* name;
    Lines lines;
    std::pair<int, int> a, b;
    bool apart;
  } cases[] = {
      // A mountain whose ridge runs 3 px below the top edge and turns down at both ends: the
      // strip above it is sky, not a gap.
      {"the strip between the edge and a line beside it",
       [] {
         Lines l;
         l.Box(8, 58, 56, 61).Box(8, 10, 11, 61).Box(53, 10, 56, 61).Box(8, 10, 56, 13);
         return l;
       }(),
       {32, 62},
       {2, 30},
       false},
      // Mountains from edge to edge whose two peaks come within 3 px of the top edge: the sky
      // between and beside the peaks is one.
      {"the strip between the edge and a mountain's peaks",
       [] {
         Lines l;
         l.Line(0, 20, 18, 59.5f, 2.5f).Line(18, 59.5f, 32, 30, 2.5f).Line(32, 30, 46, 59.5f, 2.5f);
         l.Line(46, 59.5f, 64, 20, 2.5f);
         return l;
       }(),
       {32, 58},
       {2, 60},
       false},
      // Two long lines that overlap for 24 px, 4 px apart: the passage between them runs on.
      {"the passage between two long lines",
       [] {
         Lines l;
         l.Box(0, 28, 44, 30).Box(20, 34, 64, 36);
         return l;
       }(),
       {10, 10},
       {50, 50},
       false},
      // A horizon that stops 3 px short of the left edge and runs into the right one.
      {"a line ending near the edge",
       [] {
         Lines l;
         l.Box(3, 30, 64, 32);
         return l;
       }(),
       {32, 50},
       {32, 10},
       true},
      // The same horizon stopping 3 px short of a tree trunk that runs on up and down.
      {"a line ending near another line",
       [] {
         Lines l;
         l.Box(14, 0, 17, 64).Box(20, 30, 64, 32);
         return l;
       }(),
       {40, 50},
       {40, 10},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PageRegions regions = PageRegions::Build(c.lines.mask, 8);
    const std::uint32_t a = regions.At(c.a.first, c.a.second), b = regions.At(c.b.first, c.b.second);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_EQ(regions.ExactOf(a), regions.ExactOf(b));
    EXPECT_EQ(a != b, c.apart);
  }
}

TEST(PageRegionsTest, AFingertipIsNineMillimetresOfTheScreenInPagePixels) {
  struct Case {
    float dpi, pagePixelsPerScreenPixel, expected;
  } cases[] = {
      {160, 1.0f, 56.69f},   // zoom 1 on a 160 dpi screen
      {320, 1.0f, 113.39f},  // a screen twice as dense: the same finger covers twice the pixels
      {160, 0.25f, 14.17f},  // zoomed in four times
      {320, 0.25f, 28.35f},
      {0, 1.0f, 0.0f},  // no density known: no fingertip
  };
  for (const Case& c : cases)
    EXPECT_NEAR(PageRegions::FingertipFor(c.dpi, c.pagePixelsPerScreenPixel), c.expected, 0.01f)
        << c.dpi << " dpi, " << c.pagePixelsPerScreenPixel;
}

// A sliver of paper 4 px wide between two lines 3 px wide, a big region either side.
TEST(PageRegionsTest, ATapMeansTheRegionUnderTheFingertipPreferringTheOneUnderItsCentre) {
  Lines l;
  l.Box(20, 0, 23, 64).Box(27, 0, 30, 64);
  const PageRegions regions = PageRegions::Build(l.mask, 0);
  const std::uint32_t left = regions.At(5, 32), sliver = regions.At(24, 32), right = regions.At(50, 32);
  ASSERT_EQ(regions.count(), 3);
  struct Case {
    int x;
    float diameter;  // the fingertips of the zooms and densities above
    std::uint32_t expected;
  } cases[] = {
      {24, 56.69f, sliver},  // on the sliver's paper: the sliver, whatever the finger covers
      {24, 113.39f, sliver},
      {21, 14.17f, left},  // on the left line: the left region covers most of the fingertip
      {28, 14.17f, right},
      {22, 5.0f, sliver},  // a fingertip that barely spills over: the sliver covers most of it
      {27, 5.0f, sliver},
      {21, 28.35f, left},
      {-1, 28.35f, 0},  // off the page
  };
  for (const Case& c : cases)
    EXPECT_EQ(regions.UnderFingertip(c.x, 32, c.diameter, l.mask), c.expected) << c.x << ", " << c.diameter;
  // A fingertip on a line with no paper under it finds nothing.
  Lines thick;
  thick.Box(0, 0, 64, 40);
  EXPECT_EQ(PageRegions::Build(thick.mask, 0).UnderFingertip(32, 10, 14.0f, thick.mask), 0u);
  // Only the sliver is smaller than a fingertip 20 px across; specks are left out.
  EXPECT_EQ(regions.SmallerThan(20.0f, 20), std::vector<std::uint32_t>{sliver});
  EXPECT_TRUE(regions.SmallerThan(20.0f, 300).empty());
}
