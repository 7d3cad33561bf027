// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The hint key on the colouring screen: the regions still blank, and only those that can be
// seen at zoom 1, glow and twinkle for a moment over the page, then the glow is gone.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "colouring/page_session.h"
#include "colouring/region_hint.h"
#include "engine/core/game_object.h"
#include "colouring/painter.h"
#include "session.h"

namespace {

class HintSession : public e2e::Session {
 protected:
  app::PageSession& Page() const { return *app::PageSession::current; }
  app::RegionHint& Hint() const { return *Page().GetComponent<app::RegionHint>(); }
};

}  // namespace

TEST_F(HintSession, TheBlankRegionsThatCanBeSeenTwinkleForAMomentAndTheColouredOnesDoNot) {
  Open("Play", 1280, 800, 10);
  Play("frames 30\nclick 3\nframes 2\ntap-page 46 63\nframes 5\n");
  const app::PageCompletion& done = Page().completion();
  // The page's scale on the screen at zoom 1 is known, so the regions too small to see are.
  const engine::Image* image = PageImage();
  glm::vec3 c[4];
  dynamic_cast<const engine::RectTransform&>(image->transform()).GetWorldCorners(c);
  const float onScreen = ScreenOfPixel(PageTexture().width() - 1, 0).x - ScreenOfPixel(0, 0).x;
  EXPECT_NEAR(done.screenScale(), onScreen / static_cast<float>(PageTexture().width() - 1), 0.01f);

  const auto left = done.regionsLeftToSee();
  ASSERT_FALSE(left.empty());
  const app::Painter& painter = *image->GetComponent<app::Painter>();
  const std::uint32_t filled = painter.regions->At(46, PageTexture().height() - 1 - 63);
  EXPECT_EQ(std::count(left.begin(), left.end(), filled), 0);

  Play("click HintButton\nframes 15\n");
  ASSERT_TRUE(Hint().showing());
  EXPECT_EQ(Hint().regions(), left);
  const engine::Image* glow = Hint().glow();
  ASSERT_NE(glow, nullptr);
  EXPECT_TRUE(glow->gameObject().activeInHierarchy());
  EXPECT_GT(glow->color.a, 0.5f);  // at the height of the first twinkle
  // The glow lies on the paper of exactly the blank regions.
  const std::set<std::uint32_t> lit(left.begin(), left.end());
  const auto glowPixels = glow->sprite->texture->data();
  int wrong = 0;
  for (int y = 0; y < PageTexture().height(); ++y)
    for (int x = 0; x < PageTexture().width(); ++x) {
      const bool paper = !painter.mask.IsOutline(x, y);
      const bool shouldGlow = paper && lit.count(painter.regions->At(x, y));
      wrong += (glowPixels[static_cast<std::size_t>(y) * PageTexture().width() + x].a > 0) != shouldGlow;
    }
  EXPECT_EQ(wrong, 0);
  // The glow dims between twinkles, and is gone once the moment is over.
  Play("frames 17\n");
  EXPECT_LT(glow->color.a, 0.2f);
  Play("frames 70\n");
  EXPECT_FALSE(Hint().showing());
  EXPECT_FALSE(Hint().glow()->gameObject().activeSelf());
  EXPECT_EQ(Hint().glow()->sprite, nullptr);
}
