// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a page is finished, on a small page of three regions and a speck of paper in a line.
#include "colouring/page_completion.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "colouring/outline_mask.h"
#include "colouring/page_regions.h"
#include "colouring/texture_extension.h"
#include "support/ascii_texture.h"

using app::OutlineMask;
using app::PageCompletion;
using app::PageRegions;
using cbtest::AsciiColor32;
using cbtest::AsciiTexture;
using engine::Color32;
using engine::RectInt;
using engine::Texture2D;

namespace {

// Regions: the left box (10 x 10 = 100 pixels), the right box (5 x 10 = 50) and a single
// paper pixel inside the thick middle line, a speck too small to count.
Texture2D Page() {
  std::vector<std::string_view> rows = {"####################"};
  for (int i = 0; i < 10; ++i) rows.push_back(i == 4 ? "#..........#.#.....#" : "#..........###.....#");
  rows.push_back("####################");
  return AsciiTexture(rows);
}

class PageCompletionTest : public ::testing::Test {
 protected:
  PageCompletionTest() : page(Page()) {
    mask = OutlineMask::FromLineArt(page, 0.5f, true);
    regions = std::make_shared<const PageRegions>(PageRegions::Build(mask, 0));
    blank = page.GetPixels32();
    done.Reset(regions, mask, blank, page.data());
  }
  // Paints every paper pixel of columns [x0, x1) in column order until `count` are painted.
  void Paint(int x0, int x1, Color32 c, int count = 1 << 20) {
    for (int x = x0; x < x1; ++x)
      for (int y = 1; y < page.height() - 1 && count > 0; ++y)
        if (!mask.IsOutline(x, y)) page.SetPixel32(x, y, c), --count;
    done.Update(page.data(), blank, {0, 0, page.width(), page.height()});
  }

  Texture2D page;
  OutlineMask mask;
  std::shared_ptr<const PageRegions> regions;
  std::vector<Color32> blank;
  PageCompletion done;
};

}  // namespace

TEST_F(PageCompletionTest, APageIsFinishedWhenEveryRegionButSpecksHoldsAColour) {
  ASSERT_EQ(regions->count(), 3);
  EXPECT_EQ(done.regionsCounted(), 2);  // the speck does not count
  EXPECT_EQ(done.regionsLeft(), 2);
  EXPECT_FALSE(done.finished());
  Paint(1, 11, AsciiColor32('r'));
  EXPECT_EQ(done.regionsLeft(), 1);
  Paint(14, 19, AsciiColor32('y'));
  EXPECT_TRUE(done.finished());
  // One pixel in fifty may still show the page: two of the left box's hundred, one of the
  // right box's fifty.
  Paint(1, 2, AsciiColor32('.'), 2);
  Paint(14, 15, AsciiColor32('.'), 1);
  EXPECT_TRUE(done.finished());
  Paint(1, 2, AsciiColor32('.'), 3);
  EXPECT_FALSE(done.finished());
  EXPECT_EQ(done.regionsLeft(), 1);
  // White paint on white paper is no colour; a colour over it again finishes the page.
  Paint(14, 19, AsciiColor32('.'));
  EXPECT_EQ(done.regionsLeft(), 2);
  Paint(1, 19, AsciiColor32('b'));
  EXPECT_TRUE(done.finished());
}

TEST_F(PageCompletionTest, OnlyTheGivenAreaIsRecountedAndAMismatchedPageCountsNothing) {
  for (int y = 1; y < page.height() - 1; ++y)
    for (int x = 1; x < 19; ++x)
      if (!mask.IsOutline(x, y)) page.SetPixel32(x, y, AsciiColor32('g'));
  done.Update(page.data(), blank, {0, 0, 11, page.height()});  // the left box only
  EXPECT_EQ(done.regionsLeft(), 1);
  done.Update(page.data(), blank, {-5, -5, 100, 100});  // clipped to the page
  EXPECT_TRUE(done.finished());

  PageCompletion other;
  other.Reset(regions, mask, blank, std::vector<Color32>(3));
  EXPECT_FALSE(other.ready());
  EXPECT_FALSE(other.finished());
  other.Update(page.data(), blank, {0, 0, 20, 12});  // nothing to count, nothing fails
  EXPECT_EQ(PageCompletion::SpeckAreaFor(1024, 1024), 20);
  EXPECT_EQ(PageCompletion::SpeckAreaFor(2048, 2048), 80);
}

TEST_F(PageCompletionTest, RegionsTooSmallToSeeAtZoomOneCountAsColoured) {
  // Only the left box coloured. On screen the right box (5 x 10 page pixels) is too small to
  // see under 64 screen pixels of area or 5 of thickness; with both too small, both count.
  Paint(1, 11, AsciiColor32('r'));
  const std::uint32_t left = regions->At(5, 5), right = regions->At(16, 5);
  struct Case {
    float scale;  // screen pixels per page pixel at zoom 1
    bool finished;
    std::vector<std::uint32_t> leftToSee;
  } cases[] = {
      {0.0f, false, {right}},  // not laid out yet: every region is seen
      {1.0f, true, {}},        // the right box covers 50 screen pixels
      {2.0f, false, {right}},  // 200 pixels, 10 thick
      {0.5f, false, {right}},  // nothing can be seen: every region counts again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    done.SetScreenScale(c.scale);
    EXPECT_EQ(done.finished(), c.finished);
    EXPECT_EQ(done.regionsLeftToSee(), c.leftToSee);
  }
  // The scale outlasts a recount of the page; the uncoloured left box is seen and left.
  done.SetScreenScale(1.0f);
  Paint(1, 11, AsciiColor32('.'));
  done.Reset(regions, mask, blank, page.data());
  EXPECT_EQ(done.regionsLeftToSee(), std::vector<std::uint32_t>{left});
  EXPECT_FALSE(done.finished());
}

TEST(PageCompletionSliver, ALongRegionThinnerThanFiveScreenPixelsCountsAsColoured) {
  // A sliver 38 x 2 page pixels over a 10 x 10 box: large enough in area, too thin to see.
  std::vector<std::string_view> rows = {"########################################",
                                        "#......................................#",
                                        "#......................................#",
                                        "########################################"};
  for (int i = 0; i < 10; ++i) rows.push_back("#..........#############################");
  rows.push_back("########################################");
  Texture2D page = AsciiTexture(rows);
  const OutlineMask mask = OutlineMask::FromLineArt(page, 0.5f, true);
  auto regions = std::make_shared<const PageRegions>(PageRegions::Build(mask, 0));
  const std::vector<Color32> blank = page.GetPixels32();
  for (int y = 0; y < page.height(); ++y)
    for (int x = 1; x <= 10; ++x)
      if (!mask.IsOutline(x, y) && page.height() - 1 - y > 3) page.SetPixel32(x, y, AsciiColor32('r'));
  PageCompletion done;
  done.Reset(regions, mask, blank, page.data());
  ASSERT_EQ(done.regionsLeft(), 1);  // the sliver
  done.SetScreenScale(1.0f);  // 76 screen pixels, 2 thick
  EXPECT_TRUE(done.finished());
  done.SetScreenScale(3.0f);  // 6 thick
  EXPECT_FALSE(done.finished());
}

// A fill is counted from its own region's runs; after every fill of a sequence (a colour, the
// paper's own white, a region whose paper is not all one colour, the exact region) the count is
// the one a whole recount of the page makes, and strokes counted after the fills still are.
TEST(PageCompletionFill, AFillCountsAsAWholeRecountOfThePage) {
  std::vector<std::string_view> rows = {"####################"};
  for (int i = 0; i < 10; ++i) rows.push_back(i == 5 ? "#..........#...l...#" : "#..........#.......#");
  rows.push_back("####################");
  Texture2D page = AsciiTexture(rows);
  const OutlineMask mask = OutlineMask::FromLineArt(page, 0.5f, true);
  for (int gap : {0, 3}) {
    auto regions = std::make_shared<const PageRegions>(PageRegions::Build(mask, gap));
    const std::vector<Color32> blank = page.GetPixels32();
    Texture2D work = page;
    PageCompletion done;
    done.Reset(regions, mask, blank, work.data());
    auto recounted = [&] {
      PageCompletion fresh;
      fresh.Reset(regions, mask, blank, work.data());
      return fresh.regionsLeft();
    };
    struct Fill {
      int x, y;
      char colour;
      bool exact;
    };
    const Fill fills[] = {{3, 3, 'r', false}, {3, 3, '.', false}, {15, 6, 'y', false},
                          {15, 6, '.', false}, {15, 6, 'l', true}, {3, 3, 'b', true}};
    for (const Fill& f : fills) {
      const std::uint32_t region = regions->At(f.x, f.y);
      ASSERT_NE(region, 0u);
      app::TextureExtension::FillRegion(work, mask, *regions, region, AsciiColor32(f.colour), f.exact);
      done.Filled(region, f.exact, AsciiColor32(f.colour), work.data(), blank);
      EXPECT_EQ(done.regionsLeft(), recounted()) << "gap " << gap << ", fill at " << f.x << "," << f.y;
    }
    // A stroke of paper across both boxes, counted over its rectangle.
    for (int x = 1; x < 19; ++x)
      for (int y = 1; y < 11; ++y)
        if (!mask.IsOutline(x, y)) work.SetPixel32(x, y, AsciiColor32('.'));
    done.Update(work.data(), blank, {0, 0, 20, 12});
    EXPECT_EQ(done.regionsLeft(), 2) << "gap " << gap;
  }
}
