// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/notice_banner.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_scene.h"
#include "platform/log.h"

namespace {

using app::NoticeBanner;

// Drives the banner through a drawn scene: notices enter through the log, a frame lets the banner
// pick one up, and its text and the band object tell what is on show. The queue of notices and the
// banner's instance are shared by the process, so the fixture empties the one before a test and
// clears the other after it.
class NoticeBannerTest : public uitest::UiScene {
 protected:
  NoticeBannerTest() { platform::log::TakeNotices(); }
  ~NoticeBannerTest() override { NoticeBanner::instance = nullptr; }
  bool BandShown() { return engine::GameObject::Find("NoticeBand") != nullptr; }
  static glm::vec2 Centre(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    auto* rect = object ? dynamic_cast<engine::RectTransform*>(&object->transform()) : nullptr;
    // A missing object, or one without a rectangle, gives a point outside the screen, so a tap
    // there hits nothing.
    if (rect == nullptr) return {-1, -1};
    glm::vec3 c[4];
    rect->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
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

  Tap(400, 560);  // on the band across the top of the 800 x 600 screen: the tap is not the band's
  Frame();
  EXPECT_EQ(banner->shown(), "banner test: first");
  const glm::vec2 close = Centre("NoticeClose");
  Tap(close.x, close.y);
  Frame();
  EXPECT_EQ(banner->shown(), "banner test: second");

  // The second notice is left to time out. Nothing follows it, because the third call repeated the
  // first text, so the band goes away.
  Run(NoticeBanner::kSeconds + 0.1f);
  EXPECT_EQ(banner->shown(), "");
  EXPECT_FALSE(BandShown());
}

TEST_F(NoticeBannerTest, StaysAcrossSceneLoads) {
  NoticeBanner::Create();
  engine.RegisterScene("Next", [](engine::Scene&) {});
  ASSERT_TRUE(engine.LoadSceneNow("Next"));
  // The text differs from those of the other test, since a text already said in this run would not
  // be shown again.
  platform::log::Notice(platform::log::Level::Warning, "banner test: after the load");
  Frame();
  ASSERT_TRUE(NoticeBanner::instance);
  EXPECT_EQ(NoticeBanner::instance->shown(), "banner test: after the load");
}

}  // namespace
