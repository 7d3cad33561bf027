// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Colouring a page to the end: the last region filled brings the celebration (confetti from
// the particle system, the win sound, the card), once per page: not again after an undo and
// a redo, nor after a restart, until the page is started again.
#include <gtest/gtest.h>

#include <memory>

#include "colouring/celebration.h"
#include "colouring/page_regions.h"
#include "colouring/page_session.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "colouring/painter.h"
#include "session.h"

namespace {

constexpr int kWhale = 23;  // a simple page of 16 regions

class CelebrationSession : public e2e::Session {
 protected:
  app::Celebration* Cheer() const {
    engine::GameObject* g = engine::GameObject::Find("Celebration");
    return g ? g->GetComponent<app::Celebration>() : nullptr;
  }
  int Cheers() const { return Cheer()->GetComponent<engine::AudioSource>()->playCount(); }
  // A pixel of each region of the open page that counts towards finishing it (x column, y
  // row from the bottom).
  std::vector<glm::ivec2> RegionSeeds() const {
    const app::PageRegions& regions = *PageImage()->GetComponent<app::Painter>()->regions;
    const int speck = app::PageCompletion::SpeckAreaFor(regions.width(), regions.height());
    std::vector<glm::ivec2> seeds(static_cast<std::size_t>(regions.count()) + 1, glm::ivec2(-1));
    for (int y = 0; y < regions.height(); ++y)
      for (int x = 0; x < regions.width(); ++x) {
        const std::uint32_t r = regions.At(x, y);
        if (r != 0 && seeds[r].x < 0) seeds[r] = {x, y};
      }
    std::vector<glm::ivec2> counted;
    for (int r = 1; r <= regions.count(); ++r)
      if (regions.Area(static_cast<std::uint32_t>(r)) >= speck) counted.push_back(seeds[static_cast<std::size_t>(r)]);
    return counted;
  }
  // Fills every region of the open page with the bucket; the cheer comes on the last one.
  void FillEveryRegion() {
    const engine::Texture2D& page = PageTexture();
    const std::vector<glm::ivec2> seeds = RegionSeeds();
    ASSERT_GE(seeds.size(), 10u);
    const int before = Cheers();
    for (std::size_t r = 0; r < seeds.size(); ++r) {
      const glm::ivec2 at = seeds[r];
      Play("tap-page " + std::to_string(at.x) + " " + std::to_string(page.height() - 1 - at.y) + "\nframes 2\n");
      if (r + 1 < seeds.size()) {
        ASSERT_EQ(Cheers(), before) << "cheered with region " << r << " blank";
      }
    }
  }
};

}  // namespace

TEST_F(CelebrationSession, TheLastRegionFilledCheersOncePerPageUntilItIsStartedAgain) {
  Open("Play", 1280, 800, kWhale);
  Play("frames 5\nclick 2\nframes 2\n");
  FillEveryRegion();
  app::Celebration* cheer = Cheer();
  EXPECT_EQ(Cheers(), 1);
  EXPECT_EQ(cheer->GetComponent<engine::AudioSource>()->lastPlayedClip()->name, "win");
  EXPECT_TRUE(cheer->celebrating());
  EXPECT_TRUE(engine::GameObject::Find("WellDone"));
  Play("frames 20\n");
  int confetti = 0;
  for (const auto& burst : cheer->bursts) confetti += burst->particleCount();
  EXPECT_GT(confetti, 100);
  EXPECT_EQ(store->GetInt(app::Celebration::Key(0, kWhale)), 1);

  // An undo and a redo finish the page again: no second cheer.
  Play("click UndoButton\nframes 2\nclick RedoButton\nframes 200\n");
  EXPECT_EQ(Cheers(), 1);
  EXPECT_FALSE(cheer->celebrating());  // the card has gone

  // After a restart the finished page stays quiet when it changes.
  Play("quit\n");
  TearDown();
  Open("Play", 1280, 800, kWhale);
  Play("frames 30\nclick 5\nframes 2\n");
  Play("tap-page 30 30\nframes 5\n");
  ASSERT_TRUE(app::PageSession::current->finished());
  EXPECT_EQ(Cheers(), 0);

  // Started again, it is finished anew and cheered anew.
  Play("click TrashButton\nframes 5\nclick EraseAll\nframes 5\n");
  EXPECT_FALSE(store->HasKey(app::Celebration::Key(0, kWhale)));
  FillEveryRegion();
  EXPECT_EQ(Cheers(), 1);
}
