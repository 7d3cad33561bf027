// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pattern pages as a user meets them: the album's "Patterns" theme holds the day's page, the
// "Another one" key draws a new page first in the grid, and a page coloured and kept opens
// after a restart on the same page with its colours.
#include <gtest/gtest.h>

#include "album/patterns.h"
#include "colour/color_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "session.h"

namespace {

class PatternPagesSession : public e2e::Session {
 protected:
  void Quit() {
    player->Shutdown();
    TearDown();
  }
  static bool Active(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object && object->activeInHierarchy();
  }
};

}  // namespace

TEST_F(PatternPagesSession, ANewPageIsColouredKeptAndOpensTheSameAfterARestart) {
  Open("Main", 1280, 800);
  Play("click PlayButton\nframes 80\n");
  EXPECT_FALSE(Active("AnotherPatternButton"));  // only while the theme shows
  Play("click Theme-patterns\nframes 40\n");
  EXPECT_TRUE(Active("Pattern0"));  // the day's page
  ASSERT_TRUE(Active("AnotherPatternButton"));
  Play("click AnotherPatternButton\nframes 40\n");
  ASSERT_TRUE(Active("Pattern1"));
  app::Patterns::Seed seed;
  ASSERT_TRUE(app::Patterns::SeedOf(1, seed));
  auto lineArt = [] {
    return app::SpriteManager::instance->Page(app::Patterns::kAlbum, 1)->LineArtTexture()->GetPixels32();
  };
  const std::vector<engine::Color32> blank = lineArt();

  // The page's corner is paper on every page the app draws.
  Play("click Pattern1\nframes 20\n");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Play");
  EXPECT_EQ(store->GetInt("AlbumId"), app::Patterns::kAlbum);
  const engine::Color32 pen(app::ColorManager::instance->listBucket[0].BucketColor);
  Play("tap-page 10 10\n");
  engine::Texture2D& page = PageTexture();
  ASSERT_EQ(page.GetPixel32(10, page.height() - 1 - 10), pen);
  const std::vector<engine::Color32> kept = page.GetPixels32();
  Play("click HomeButton\nframes 10\nclick KeepAndGoHome\nframes 60\n");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Main");
  EXPECT_TRUE(Active("AnotherPatternButton"));  // back on the theme the page came from
  Quit();

  // The second run: the same seed at the same tile, its tile showing its colours, and the
  // page opening with its picture and its history.
  Open("Main", 1280, 800);
  app::Patterns::Seed again;
  ASSERT_TRUE(app::Patterns::SeedOf(1, again));
  EXPECT_EQ(again.seed, seed.seed);
  EXPECT_EQ(again.level, seed.level);
  EXPECT_EQ(lineArt(), blank) << "the same page, drawn again from its seed";
  Play("click PlayButton\nframes 80\nclick Theme-patterns\nframes 40\n");
  app::BackgroundWork::Instance().Finish();
  Play("frames 2\nscreenshot again.png\n");
  EXPECT_EQ(At(Screenshot("again.png"), TileSpot("Pattern1")), pen);
  Play("click Pattern1\nframes 20\n");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Play");
  EXPECT_EQ(PageTexture().GetPixels32(), kept);
  Play("click UndoButton\nframes 2\n");
  EXPECT_NE(PageTexture().GetPixel32(10, PageTexture().height() - 1 - 10), pen);
}
