// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The notice band over the screens, as a user meets it after a full disk or a bad import: it
// never covers the home key or the page, a tap on the page colours it with the band shown (and
// leaves the band up), a tap on a key under the band reaches that key, and the band's close key
// takes it away.
#include <gtest/gtest.h>

#include "colour/color_manager.h"
#include "colouring/game_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "platform/log.h"
#include "session.h"
#include "services/notice_banner.h"

namespace {

// A rectangle in screen pixels.
struct Box {
  float x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box ScreenBox(const std::string& name) {
  engine::GameObject* object = engine::GameObject::Find(name);
  EXPECT_NE(object, nullptr) << name;
  auto* rect = object ? dynamic_cast<engine::RectTransform*>(&object->transform()) : nullptr;
  if (rect == nullptr) return {0, 0, 0, 0};
  glm::vec3 c[4];
  rect->GetWorldCorners(c);
  return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)};
}

class NoticeBand : public e2e::Session {
 protected:
  NoticeBand() { platform::log::TakeNotices(); }
  ~NoticeBand() override { app::NoticeBanner::instance = nullptr; }
  static bool Shown() {
    engine::GameObject* band = engine::GameObject::Find("NoticeBand");
    return band != nullptr && band->activeInHierarchy();
  }
};

const char* const kFullDisk =
    "Could not keep the picture: the disk is full. Your colouring is kept in the app and saved again as soon as "
    "there is room; free some space on the disk.";
const char* const kBadImport =
    "\"holiday.jpg\" could not become a page: the picture is damaged (JPEG: the file (162 bytes) is too short for a "
    "picture of 7000x7000).";

TEST_F(NoticeBand, NeverCoversTheHomeKeyOrThePageNorTakesTheirTaps) {
  struct Case {
    int width, height;
    const char* notice;
  };
  const Case cases[] = {{1280, 800, kFullDisk}, {1080, 1920, kBadImport}, {800, 1280, kFullDisk},
                        {1920, 1080, kBadImport}, {1024, 768, kFullDisk}};
  int keysUnderTheBand = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Open("Play", c.width, c.height);
    app::NoticeBanner::Create();
    Play("frames 5\n");
    // Each notice is said once a run: the size makes each case's its own.
    std::string notice = c.notice;
    notice += " (" + std::to_string(c.width) + ")";
    platform::log::Notice(platform::log::Level::Error, notice);
    Play("frames 2\nscreenshot band.png\n");
    ASSERT_TRUE(Shown());
    const Box band = ScreenBox("NoticeBand");
    EXPECT_FALSE(band.Overlaps(ScreenBox("HomeButton")));
    EXPECT_FALSE(band.Overlaps(ScreenBox("PageArea")));
    EXPECT_GT(band.x1 - band.x0, 200);
    EXPECT_TRUE(band.x0 >= 0 && band.y0 >= 0 && band.x1 <= c.width && band.y1 <= c.height);

    // The first tap on the page colours it, and the band stays.
    const engine::Color32 pen(app::ColorManager::instance->listBucket[0].BucketColor);
    Play("tap-page 40 40\nframes 2\n");
    engine::Texture2D& page = PageTexture();
    EXPECT_EQ(page.GetPixel32(40, page.height() - 1 - 40), pen);
    EXPECT_TRUE(Shown());

    // A key the band lies over takes its tap (the band's close key aside).
    for (const char* key : {"Brush", "Eraser", "Bucket", "UndoButton"}) {
      if (!ScreenBox(key).Overlaps(band) || ScreenBox(key).Overlaps(ScreenBox("NoticeClose"))) continue;
      Play(std::string("click ") + key + "\nframes 2\n");
      ++keysUnderTheBand;
      if (std::string(key) == "Brush") {
        EXPECT_EQ(app::GameManager::instance->tool, app::PaintTool::PaintBrush);
      } else if (std::string(key) == "Eraser") {
        EXPECT_EQ(app::GameManager::instance->tool, app::PaintTool::Eraser);
      }
      EXPECT_TRUE(Shown()) << key;
    }

    Play("click NoticeClose\nframes 2\n");
    EXPECT_FALSE(Shown());
    player->Shutdown();
    TearDown();
    app::NoticeBanner::instance = nullptr;
  }
  EXPECT_GT(keysUnderTheBand, 0);  // the band lay over keys somewhere, and they took their taps
}

// With nothing to keep clear of (the home screen), the band hangs across the top, as wide as
// the screen allows.
TEST_F(NoticeBand, HangsAcrossTheTopWhereNothingIsKeptClear) {
  Open("Main", 1280, 800);
  app::NoticeBanner::Create();
  Play("frames 5\n");
  std::string notice = kFullDisk;
  notice += " (home)";
  platform::log::Notice(platform::log::Level::Error, notice);
  Play("frames 2\n");
  ASSERT_TRUE(Shown());
  const Box band = ScreenBox("NoticeBand");
  EXPECT_GT(band.x1 - band.x0, 1200);
  EXPECT_GT(band.y1, 760);
}

}  // namespace
