// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing is lost between two runs on the same data folder: the first fills a page, strokes
// it, keeps it and quits; the second shows the kept picture in the album's tile, reopens the
// page with its picture and history, and undoes the last step.
#include <gtest/gtest.h>

#include <algorithm>

#include "album/background_work.h"
#include "album/page_archive.h"
#include "colour/color_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "colouring/painter.h"
#include "session.h"

namespace {

class KeptWorkSession : public e2e::Session {
 protected:
  // Ends the run as a quit does (every component told, the store saved) and lets go of it.
  void Quit() {
    player->Shutdown();
    TearDown();
  }
};

}  // namespace

TEST_F(KeptWorkSession, TheKeptPictureAndTheHistoryAreThereAfterARestart) {
  Open("Main", 1280, 800);
  Play("click PlayButton\nframes 80\nclick 11\nframes 20\n");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Play");
  const engine::Color32 pen(app::ColorManager::instance->listBucket[0].BucketColor);
  // The background with the first bucket pen, then a stroke of the fourth brush pen low on
  // the page (row 900 of 1024, clear of the width panel under the tool bar).
  Play("tap-page 40 40\n");
  engine::Texture2D& page = PageTexture();
  const int strokeRow = page.height() - 1 - 900;
  ASSERT_EQ(page.GetPixel32(40, page.height() - 1 - 40), pen);
  int across = 250;  // a background pixel the stroke crosses
  while (across < 750 && page.GetPixel32(across, strokeRow) != pen) ++across;
  ASSERT_LT(across, 750);
  Play("click Brush\nframes 40\nclick 3\nframes 2\ndrag-page 200 900 800 900 12\nframes 2\n");
  const engine::Color32 ink(app::ColorManager::instance->listBrush[3].BrushColor);
  ASSERT_NE(ink, pen);
  ASSERT_EQ(page.GetPixel32(across, strokeRow), ink);
  const std::vector<engine::Color32> kept = page.GetPixels32();
  Play("click HomeButton\nframes 10\nclick KeepAndGoHome\nframes 60\n");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Main");
  Quit();

  // The second run.
  Open("Main", 1280, 800);
  Play("click PlayButton\nframes 80\n");
  app::BackgroundWork::Instance().Finish();  // the kept pictures have come back
  Play("frames 2\nscreenshot grid.png\n");
  EXPECT_EQ(At(Screenshot("grid.png"), TileSpot("11")), pen);

  Play("click 11\nframes 20\nsave-page reopened.png\n");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Play");
  engine::Texture2D& again = PageTexture();
  EXPECT_EQ(again.GetPixels32(), kept);
  Play("click UndoButton\nframes 2\nscreenshot undone.png\n");
  EXPECT_EQ(again.GetPixel32(across, strokeRow), pen);  // the stroke is gone, the fill is there
  EXPECT_EQ(again.GetPixel32(40, again.height() - 1 - 40), pen);
  Play("click UndoButton\nframes 2\n");
  EXPECT_NE(again.GetPixel32(40, again.height() - 1 - 40), pen);  // and then the fill

  // Starting again gives the blank line art, not the kept picture, and can be undone.
  Play("click RedoButton\nframes 2\nclick TrashButton\nframes 5\nclick EraseAll\nframes 2\n");
  const auto* painter = PageImage()->GetComponent<app::Painter>();
  EXPECT_EQ(again.GetPixels32(), painter->oriPixels);
  EXPECT_EQ(app::SpriteManager::instance->currentPage()->sprite->texture->GetPixels32(), kept);
  Play("click UndoButton\nframes 2\n");
  EXPECT_EQ(again.GetPixel32(40, again.height() - 1 - 40), pen);
}
