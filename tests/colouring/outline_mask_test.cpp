// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's outline, fixed from its line art, and the fill that only it bounds.
#include "colouring/outline_mask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "colouring/texture_extension.h"
#include "support/ascii_texture.h"

using app::OutlineMask;
using app::TextureExtension;
using cbtest::AsciiColor32;
using cbtest::AsciiLines;
using cbtest::AsciiPicture;
using cbtest::AsciiTexture;
using engine::Color32;
using engine::RectInt;
using engine::Texture2D;

namespace {

std::string MaskPicture(const OutlineMask& m) {
  std::string out;
  for (int y = m.height() - 1; y >= 0; --y) {
    for (int x = 0; x < m.width(); ++x) out += m.IsOutline(x, y) ? '#' : '.';
    out += '\n';
  }
  return out;
}

}  // namespace

TEST(OutlineMaskTest, InkBecomesOpaqueBlackItsSoftEdgeKeepsItsGreysAndClearPaperIsPaper) {
  // Ink: below half the paper's brightness in every channel (black, dark grey, dark green).
  // Soft edge: below three quarters and touching ink (dark red, the grey of luma 0.6 under the
  // green); light grey and transparent black are paper.
  Texture2D page = AsciiTexture({"#kg.",  //
                                 "Rtm.",  //
                                 "..lw"});
  page.Apply();
  page.TakeUploadArea();
  const OutlineMask kept = OutlineMask::FromLineArt(page, 0.5f, false);
  EXPECT_EQ(AsciiPicture(page), AsciiLines({"#kg.", "Rtm.", "..lw"}));  // left as it is
  const OutlineMask mask = OutlineMask::FromLineArt(page, 0.5f, true);
  EXPECT_EQ(MaskPicture(mask), AsciiLines({"###.", "#.#.", "...."}));
  EXPECT_EQ(MaskPicture(kept), MaskPicture(mask));
  EXPECT_EQ(AsciiPicture(page), AsciiLines({"###.", "Rtm.", "..lw"}));
  page.Apply();
  EXPECT_EQ(page.TakeUploadArea(), (RectInt{1, 2, 2, 1}));  // only what became black
  EXPECT_TRUE(mask.IsOutline(-1, 0));                       // beyond the page nothing paints
  EXPECT_TRUE(mask.IsOutline(4, 0));
  // Shades against white paper: ink 0, the soft edge its brightness, paper 255.
  EXPECT_EQ(mask.Shade(0, 2), 0);
  EXPECT_EQ(mask.Shade(0, 1), 128);
  EXPECT_EQ(mask.Shade(2, 1), 153);
  EXPECT_EQ(mask.Shade(2, 0), 200);
  EXPECT_EQ(mask.Shade(1, 1), 255);
}

namespace {

// A page of paper of the given brightness with a straight pen line drawn across it, anti-aliased
// the way a box filter covers pixels: width and ink darkness as given, through (cx, cy) at
// the angle in degrees.
Texture2D LinePage(int size, float paper, float width, float ink, float angle, float cx, float cy) {
  Texture2D page(size, size);
  const float rad = angle * 3.14159265f / 180.0f, nx = -std::sin(rad), ny = std::cos(rad);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::abs((static_cast<float>(x) + 0.5f - cx) * nx + (static_cast<float>(y) + 0.5f - cy) * ny);
      const float cover = std::clamp(width / 2 + 0.5f - d, 0.0f, 1.0f) * ink;
      const auto v = static_cast<std::uint8_t>(std::lround(paper * (1 - cover)));
      page.SetPixel32(x, y, {v, v, v, 255});
    }
  return page;
}

// Whether a 4-way flood of the paper from one side of the line reaches the other.
bool Crosses(const OutlineMask& mask, int fromX, int fromY, int toX, int toY) {
  std::vector<char> seen(static_cast<std::size_t>(mask.width()) * mask.height(), 0);
  std::deque<std::pair<int, int>> queue{{fromX, fromY}};
  seen[static_cast<std::size_t>(fromY) * mask.width() + fromX] = 1;
  while (!queue.empty()) {
    auto [x, y] = queue.front();
    queue.pop_front();
    if (x == toX && y == toY) return true;
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int nx = x + dx, ny = y + dy;
      if (mask.IsOutline(nx, ny) || seen[static_cast<std::size_t>(ny) * mask.width() + nx]) continue;
      seen[static_cast<std::size_t>(ny) * mask.width() + nx] = 1;
      queue.push_back({nx, ny});
    }
  }
  return false;
}

}  // namespace

// Lines of 1 to 2 px, black or pencil grey, at every angle and at sub-pixel offsets, on white
// paper and on a grey one: no 4-way flood passes between their grey pixels.
TEST(OutlineMaskTest, ThinAntiAliasedLinesHoldAtEveryAngleAndOffset) {
  struct Case {
    float width, ink, paper;
  } cases[] = {{1.0f, 1.0f, 255}, {1.4f, 1.0f, 255}, {2.0f, 1.0f, 255}, {1.0f, 0.7f, 255}, {1.0f, 1.0f, 170}};
  for (const Case& c : cases)
    for (int angle = 0; angle < 180; angle += 7)
      for (float offset : {0.0f, 0.25f, 0.5f, 0.8f}) {
        SCOPED_TRACE("width " + std::to_string(c.width) + ", ink " + std::to_string(c.ink) + ", paper " +
                     std::to_string(c.paper) + ", angle " + std::to_string(angle) + ", offset " +
                     std::to_string(offset));
        Texture2D page =
            LinePage(48, c.paper, c.width, c.ink, static_cast<float>(angle), 24 + offset, 24 + offset * 0.7f);
        const OutlineMask mask = OutlineMask::FromLineArt(page, 0.5f, true);
        // Two pixels well apart on either side of the line.
        const float rad = static_cast<float>(angle) * 3.14159265f / 180.0f;
        const int ax = 24 + static_cast<int>(std::lround(-std::sin(rad) * 8)),
                  ay = 24 + static_cast<int>(std::lround(std::cos(rad) * 8));
        const int bx = 24 + static_cast<int>(std::lround(std::sin(rad) * 8)),
                  by = 24 + static_cast<int>(std::lround(-std::cos(rad) * 8));
        ASSERT_FALSE(mask.IsOutline(ax, ay));
        ASSERT_FALSE(mask.IsOutline(bx, by));
        EXPECT_FALSE(Crosses(mask, ax, ay, bx, by));
      }
}

// The paper of a scan or photo is lit unevenly: a corner at half the light of the other is
// still paper, and a line is judged against the paper around it.
TEST(OutlineMaskTest, UnevenLightIsPaperAndLinesAreJudgedAgainstThePaperAroundThem) {
  constexpr int kSize = 128;
  Texture2D page(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float light = 255.0f - 125.0f * static_cast<float>(x + y) / (2 * kSize);
      const bool line = x == 40 || y == 90;  // ink at 40% of the paper there
      const auto v = static_cast<std::uint8_t>(std::lround(line ? light * 0.4f : light));
      page.SetPixel32(x, y, {v, v, v, 255});
    }
  const OutlineMask mask = OutlineMask::FromLineArt(page, 0.5f, true);
  int lines = 0, paper = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const bool line = x == 40 || y == 90;
      ASSERT_EQ(mask.IsOutline(x, y), line) << x << ", " << y;
      (line ? lines : paper)++;
    }
  EXPECT_EQ(lines, 2 * kSize - 1);
  // The dark corner's paper is nearly full paper in shade.
  EXPECT_GE(mask.Shade(kSize - 1, kSize - 1), 220);
}

TEST(OutlineMaskTest, FaintSpecksArePaperAndOneMissingPixelOfAFaintLineIsBridged) {
  // Pencil grey (shade 150 of 255: a soft edge, no ink): a speck of three pixels is paper;
  // a faint line of thirty is a line, and its break of one lighter pixel is bridged.
  Texture2D page(40, 5, AsciiColor32('.'));
  const Color32 pencil{150, 150, 150, 255}, lighter{215, 215, 215, 255};
  for (int x = 2; x < 5; ++x) page.SetPixel32(x, 4, pencil);
  for (int x = 5; x < 35; ++x) page.SetPixel32(x, 1, x == 20 ? lighter : pencil);
  const OutlineMask mask = OutlineMask::FromLineArt(page, 0.5f, true);
  for (int x = 2; x < 5; ++x) EXPECT_FALSE(mask.IsOutline(x, 4)) << x;
  for (int x = 5; x < 35; ++x) EXPECT_TRUE(mask.IsOutline(x, 1)) << x;
  EXPECT_EQ(page.GetPixel32(10, 1), pencil);  // a soft line keeps its grey
}

TEST(OutlineMaskTest, TheFillStopsOnlyAtTheLineArtWhateverIsPaintedInside) {
  const std::vector<std::string_view> lineArt = {"......#...",  //
                                                 "......#...",  //
                                                 "......#...",  //
                                                 "......#..."};
  Texture2D page = AsciiTexture(lineArt);
  const OutlineMask mask = OutlineMask::FromLineArt(page, 0.5f, true);
  // Painted later: a black stroke across the left region and colours on the line itself,
  // which a fill judged by colour would take for outline and for paper.
  for (int y = 0; y < 4; ++y) page.SetPixel32(3, y, AsciiColor32('#'));
  page.SetPixel32(6, 1, AsciiColor32('y'));
  const RectInt changed = TextureExtension::FillInsideOutline(page, mask, 1, 1, AsciiColor32('r'));
  EXPECT_EQ(AsciiPicture(page), AsciiLines({"rrrrrr#...",  //
                                            "rrrrrr#...",  //
                                            "rrrrrry...",  //
                                            "rrrrrr#..."}));
  EXPECT_EQ(changed, (RectInt{0, 0, 6, 4}));
  // A seed on the line, off the page, or a mask of another page: nothing.
  const std::string before = AsciiPicture(page);
  EXPECT_TRUE(TextureExtension::FillInsideOutline(page, mask, 6, 2, AsciiColor32('b')).empty());
  EXPECT_TRUE(TextureExtension::FillInsideOutline(page, mask, 10, 2, AsciiColor32('b')).empty());
  EXPECT_TRUE(TextureExtension::FillInsideOutline(page, OutlineMask(9, 4), 8, 2, AsciiColor32('b')).empty());
  EXPECT_EQ(AsciiPicture(page), before);
}

// Random masks, some wide enough for long searches of eight bytes at a time, against a plain
// search of the 4-connected region.
TEST(OutlineMaskTest, TheFillMatchesTheConnectedRegionOnRandomMasks) {
  std::mt19937 rng(99);
  for (int trial = 0; trial < 1500; ++trial) {
    const int w = std::uniform_int_distribution<int>(1, trial % 3 ? 20 : 150)(rng);
    const int h = std::uniform_int_distribution<int>(1, 12)(rng);
    const int density = trial % 2 ? 8 : 40;  // percent of line
    OutlineMask mask(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (std::uniform_int_distribution<int>(0, 99)(rng) < density) mask.Set(x, y, OutlineMask::kOutline);
    const int sx = std::uniform_int_distribution<int>(0, w - 1)(rng),
              sy = std::uniform_int_distribution<int>(0, h - 1)(rng);

    std::vector<char> expected(static_cast<std::size_t>(w) * h, 0);
    RectInt area;
    if (!mask.IsOutline(sx, sy)) {
      int x0 = sx, x1 = sx, y0 = sy, y1 = sy;
      std::deque<std::pair<int, int>> queue{{sx, sy}};
      expected[static_cast<std::size_t>(sy) * w + sx] = 1;
      while (!queue.empty()) {
        auto [x, y] = queue.front();
        queue.pop_front();
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int nx = x + dx, ny = y + dy;
          if (mask.IsOutline(nx, ny) || expected[static_cast<std::size_t>(ny) * w + nx]) continue;
          expected[static_cast<std::size_t>(ny) * w + nx] = 1;
          queue.push_back({nx, ny});
        }
      }
      area = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    Texture2D page(w, h, AsciiColor32('.'));
    const RectInt changed = TextureExtension::FillInsideOutline(page, mask, sx, sy, AsciiColor32('r'));
    ASSERT_EQ(changed, area) << "trial " << trial;
    for (std::size_t k = 0; k < expected.size(); ++k)
      ASSERT_EQ(page.data()[k], AsciiColor32(expected[k] ? 'r' : '.')) << "trial " << trial << ", pixel " << k;
  }
}
