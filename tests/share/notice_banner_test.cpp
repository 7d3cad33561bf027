/*
 * Checks that logged warnings appear one at a time in a band on screen, and that the banner
 * outlives a scene change. Tests log through the platform log, run frames so the banner can pick
 * the notices up, then read the shown text. The log's notices and the banner instance are global,
 * so the fixture clears both around each test.
 */
#include "share/notice_banner.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/ui_scene.h"
#include "platform/log.h"

namespace {

using app::NoticeBanner;

class NoticeBannerTest : public uitest::UiScene {
 protected:
  NoticeBannerTest() { platform::log::TakeNotices(); }
  ~NoticeBannerTest() override { NoticeBanner::instance = nullptr; }
  bool BandShown() { return engine::GameObject::Find("NoticeBand") != nullptr; }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) Frame();
  }
};

TEST_F(NoticeBannerTest, ShowsEachNoticeInTurnUntilTappedOrTimedOut) {
  NoticeBanner* banner = NoticeBanner::Create();
  EXPECT_EQ(NoticeBanner::Create(), banner);
  Frame();
  EXPECT_FALSE(BandShown());

  platform::log::Notice(platform::log::Level::Warning, "banner test: first");
  platform::log::Notice(platform::log::Level::Warning, "banner test: second");
  platform::log::Notice(platform::log::Level::Warning, "banner test: first");  // said once a run
  Frame();
  EXPECT_EQ(banner->shown(), "banner test: first");
  EXPECT_TRUE(BandShown());

  Tap(400, 540);  // on the band across the top of the 800 x 600 screen
  Frame();
  EXPECT_EQ(banner->shown(), "banner test: second");

  // The repeated "first" was dropped, so once the second notice times out nothing is left to show.
  Run(NoticeBanner::kSeconds + 0.1f);
  EXPECT_EQ(banner->shown(), "");
  EXPECT_FALSE(BandShown());
}

TEST_F(NoticeBannerTest, StaysAcrossSceneLoads) {
  NoticeBanner::Create();
  // The new scene builds nothing, so a banner found afterwards must have been carried over.
  engine.RegisterScene("Next", [](engine::Scene&) {});
  ASSERT_TRUE(engine.LoadSceneNow("Next"));
  platform::log::Notice(platform::log::Level::Warning, "banner test: after the load");
  Frame();
  ASSERT_TRUE(NoticeBanner::instance);
  EXPECT_EQ(NoticeBanner::instance->shown(), "banner test: after the load");
}

}  // namespace
