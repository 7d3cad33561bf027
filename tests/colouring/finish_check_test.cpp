// A page counts as finished once every region its outline closes holds a colour other than
// the paper: regions are 4-connected (a diagonal gap in a line does not join them), the
// outline itself and specks too small to colour do not count, and a hairline of paper left by
// a brush is forgiven while a whole uncoloured region is not.
#include "colouring/finish_check.h"

#include <gtest/gtest.h>

#include <span>
#include <string_view>
#include <vector>

#include "support/ascii_texture.h"

using app::FinishCheck;
using app::OutlineMask;
using cbtest::AsciiTexture;
using engine::Color32;
using engine::Texture2D;

namespace {

// Three regions of the blank page: left (16 pixels), right (17) and the enclosed speck of
// one pixel on the right, too small to count (smallest region 2). The line's diagonal step
// leaves left and right touching only at a corner, which keeps them apart.
const std::vector<std::string_view> kBlank = {
    "..#.....",  //
    "..#.....",  //
    "...#....",  //
    "...#.###",  //
    "...#.#.#",  //
    "...#.###",  //
};

struct Page {
  Texture2D blank = AsciiTexture(kBlank);
  OutlineMask outline = OutlineMask::FromLineArt(blank, 0.5f, true);
  FinishCheck check{outline, 2};
  std::span<const Color32> paper() { return blank.data(); }
};

bool Finished(Page& page, const std::vector<std::string_view>& painted) {
  Texture2D now = AsciiTexture(painted);
  return page.check.Finished(now.data(), page.paper());
}

}  // namespace

TEST(FinishCheckTest, EveryRegionOfTheOutlineMustHoldAColourOtherThanThePaper) {
  Page page;
  EXPECT_EQ(page.check.regionCount(), 2);
  struct Case {
    const char* what;
    std::vector<std::string_view> painted;
    bool finished;
  } cases[] = {
      {"blank", kBlank, false},
      {"the left region only", {"rr#.....", "rr#.....", "rrr#....", "rrr#.###", "rrr#.#.#", "rrr#.###"}, false},
      {"both regions, the speck left blank",
       {"rr#yyyyy", "rr#yyyyy", "rrr#yyyy", "rrr#y###", "rrr#y#.#", "rrr#y###"}, true},
      {"both, one painted white on the white paper",
       {"rr#.....", "rr#.....", "rrr#....", "rrr#.###", "rrr#.#.#", "rrr#.###"}, false},
      {"both, with one pixel of paper left in a small region",
       {"rr#yyyyy", "rr#yyyyy", "rrr#yyyy", "rrr#y###", "rrr#y#.#", "rrr#.###"}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Finished(page, c.painted), c.finished) << c.what;
}

TEST(FinishCheckTest, AHairlineOfPaperInABigRegionIsForgivenAndOtherSizesAreNotFinished) {
  // One region of 60 x 60 pixels (3600): 2 % of it may still show the paper.
  Texture2D blank(62, 62, Color32{255, 255, 255, 255});
  for (int i = 0; i < 62; ++i)
    for (auto [x, y] : {std::pair{i, 0}, {i, 61}, {0, i}, {61, i}}) blank.SetPixel32(x, y, {0, 0, 0, 255});
  const OutlineMask outline = OutlineMask::FromLineArt(blank, 0.5f, true);
  FinishCheck check(outline, FinishCheck::SmallestRegion(62, 62));
  ASSERT_EQ(check.regionCount(), 1);
  const glm::ivec2 seed = check.seed(0);
  EXPECT_FALSE(outline.IsOutline(seed.x, seed.y));

  Texture2D painted(62, 62, Color32{255, 0, 0, 255});
  for (int y = 1; y <= 60; ++y) painted.SetPixel32(1, y, {255, 255, 255, 255});  // 60 pixels: 1.7 %
  EXPECT_TRUE(check.Finished(painted.data(), blank.data()));
  for (int y = 1; y <= 20; ++y) painted.SetPixel32(2, y, {255, 255, 255, 255});  // 80 pixels: 2.2 %
  EXPECT_FALSE(check.Finished(painted.data(), blank.data()));

  Texture2D other(61, 62, Color32{255, 0, 0, 255});
  EXPECT_FALSE(check.Finished(other.data(), blank.data()));
  EXPECT_FALSE(app::IsPageFinished(painted.data(), blank.data(), outline));
}
