// The page's outline, fixed from its line art, and the fill that only it bounds.
#include "colouring/outline_mask.h"

#include <gtest/gtest.h>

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

TEST(OutlineMaskTest, DarkLineArtIsOutlineAndBecomesOpaqueBlackButClearPaperIsNot) {
  // Dark grey and dark green are below the tolerance in every channel; dark red's red is
  // just above it; transparent black is paper.
  Texture2D page = AsciiTexture({"#kg.",  //
                                 "Rtm.",  //
                                 "...w"});
  page.Apply();
  page.TakeUploadArea();
  const OutlineMask kept = OutlineMask::FromLineArt(page, 0.5f, false);
  EXPECT_EQ(AsciiPicture(page), AsciiLines({"#kg.", "Rtm.", "...w"}));  // left as it is
  const OutlineMask mask = OutlineMask::FromLineArt(page, 0.5f, true);
  EXPECT_EQ(MaskPicture(mask), AsciiLines({"###.", "....", "...."}));
  EXPECT_EQ(MaskPicture(kept), MaskPicture(mask));
  EXPECT_EQ(AsciiPicture(page), AsciiLines({"###.", "Rtm.", "...w"}));
  page.Apply();
  EXPECT_EQ(page.TakeUploadArea(), (RectInt{1, 2, 2, 1}));  // only what became black
  EXPECT_TRUE(mask.IsOutline(-1, 0));  // beyond the page nothing paints
  EXPECT_TRUE(mask.IsOutline(4, 0));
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
    const int sx = std::uniform_int_distribution<int>(0, w - 1)(rng), sy = std::uniform_int_distribution<int>(0, h - 1)(rng);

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
