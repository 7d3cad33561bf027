// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Time that passes with nobody touching the screen. Each session starts something timed (an
// autosave, a page turn, a card, the gate's timeout, a notice, the celebration) and then lets
// time pass with `wait`, which runs frames only when something asked for one, as a window does
// while it sleeps. What is timed must happen on time all the same, and once the loop says
// nothing moves, frames that nobody asked for must change nothing on screen: a component that
// animates or counts time without asking for its frames fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "album/page_archive.h"
#include "services/parent_gate.h"
#include "colouring/celebration.h"
#include "colouring/page_session.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/text.h"
#include "platform/log.h"
#include "scenes/my_pictures.h"
#include "scenes/puzzle.h"
#include "scenes/splash_room.h"
#include "scenes/studio.h"
#include "session.h"
#include "services/feedback_toast.h"
#include "services/notice_banner.h"

namespace {

class IdleSession : public e2e::Session {
 protected:
  // Frames that nobody asked for, up to the next moment something did ask for (at most 10 s),
  // leave the screen exactly as it is.
  void ExpectStill(const std::string& what) {
    SCOPED_TRACE(what);
    const double wait = engine->SecondsUntilNextFrame();
    ASSERT_GT(wait, 0.0) << "still moving after the wait";
    const int frames = static_cast<int>(std::min(wait, 10.0) * 60.0) - 1;
    if (frames <= 0) return;
    Play("screenshot still-a.png\n");
    Play("frames " + std::to_string(frames) + "\nscreenshot still-b.png\n");
    const platform::Image a = Screenshot("still-a.png"), b = Screenshot("still-b.png");
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
      if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2]) ++differ;
    EXPECT_EQ(differ, 0u) << "pixels changed in " << frames << " frames nobody asked for";
  }
  static std::string CounterText(const char* name) {
    engine::GameObject* counter = engine::GameObject::Find(name);
    auto* text = counter ? counter->GetComponentInChildren<engine::Text>() : nullptr;
    return text ? text->text : "";
  }
};

}  // namespace

TEST_F(IdleSession, ColouringLeftAloneIsSavedAndTheScreenThenRests) {
  Open("Play", 1280, 800, 12);
  Play("wait 2\n");
  ExpectStill("the page open");
  app::PageSession* session = app::PageSession::current.get();
  ASSERT_NE(session, nullptr);
  const std::string picture = app::PageArchive::Prefix(session->album(), session->tile()) + "picture";
  Play("tap-page 40 40\n");
  // The autosave comes some seconds after the last change, with no input at all.
  Play("wait 2\n");
  EXPECT_FALSE(store->HasKey(picture)) << "saved before its time";
  Play("wait 2\n");
  EXPECT_TRUE(store->HasKey(picture)) << "no autosave while nobody touched the screen";
  ExpectStill("after the autosave");
}

TEST_F(IdleSession, ASwipeOrTheStepKeyTurnsTheAlbumPageAllTheWay) {
  Open("Main", 1280, 800);
  Play("click PlayButton\nwait 3\n");
  ExpectStill("the album open");
  const std::string first = CounterText("Counter");
  ASSERT_EQ(first.substr(0, 2), "1/");
  Play("drag 900 400 560 400 6\nwait 3\n");
  EXPECT_EQ(CounterText("Counter").substr(0, 2), "2/");
  ExpectStill("after the swipe");
  Play("click NextButton\nwait 3\n");
  EXPECT_EQ(CounterText("Counter").substr(0, 2), "3/");
  ExpectStill("after the step keys");
}

TEST_F(IdleSession, CardsTheNoticeAndTheCelebrationGoOnTime) {
  Open("Play", 1280, 800, 12);
  Play("wait 2\n");
  // The "Kept" card: fully shown, then fading, then gone. (The frame first takes in the time
  // that passed, as a frame that handles a tap does.)
  Play("frames 1\n");
  app::FeedbackToast::Show(app::Feedback::Kept);
  ASSERT_NE(app::FeedbackToast::instance.get(), nullptr);
  Play("wait 1\n");
  EXPECT_EQ(app::FeedbackToast::instance->shown(), app::FeedbackToast::Words(app::Feedback::Kept));
  Play("wait 1\n");
  EXPECT_EQ(app::FeedbackToast::instance->shown(), "");
  ExpectStill("the card gone");

  // A notice from the background shows without input, and goes after its time.
  app::NoticeBanner::Create();
  Play("wait 1\n");
  Play("frames 1\n");
  platform::log::Notice(platform::log::Level::Warning, "A notice nobody touched the screen for");
  Play("wait 1\n");
  ASSERT_NE(app::NoticeBanner::instance.get(), nullptr);
  EXPECT_EQ(app::NoticeBanner::instance->shown(), "A notice nobody touched the screen for");
  Play("wait " + std::to_string(app::NoticeBanner::kSeconds) + "\n");
  EXPECT_EQ(app::NoticeBanner::instance->shown(), "");
  ExpectStill("the notice gone");

  // The celebration: the card, the confetti and the cheer end by themselves.
  engine::GameObject* cheer = engine::GameObject::Find("Celebration");
  ASSERT_NE(cheer, nullptr);
  auto* celebration = cheer->GetComponent<app::Celebration>();
  Play("frames 1\n");
  celebration->Celebrate();
  Play("wait 1\n");
  EXPECT_TRUE(celebration->celebrating());
  Play("wait " + std::to_string(app::Celebration::kSeconds + 2) + "\n");
  EXPECT_FALSE(celebration->celebrating());
  EXPECT_FALSE(celebration->card && celebration->card->activeSelf());
  ExpectStill("the celebration over");
}

TEST_F(IdleSession, TheGateClosesAfterThirtyIdleSeconds) {
  Open("Main", 1280, 800);
  Play("wait 2\n");
  platform::log::Capture log;
  Play("click PrivacyButton\n");
  ASSERT_TRUE(app::ParentGate::instance->isOpen());
  Play("wait " + std::to_string(app::ParentGate::kTimeoutSeconds - 0.5f) + "\n");
  EXPECT_TRUE(app::ParentGate::instance->isOpen()) << "closed before its time";
  Play("wait 1\n");
  EXPECT_FALSE(app::ParentGate::instance->isOpen()) << "still open with nobody at the screen";
  bool timedOut = false;
  for (const auto& line : log.lines()) timedOut = timedOut || line.text == "Parent gate timed out: Privacy and ads";
  EXPECT_TRUE(timedOut);
  ExpectStill("the gate closed");
}

TEST_F(IdleSession, ThePuzzleCoastsToAStopAfterTheFingerLifts) {
  Open(scenes::kPuzzleScene, 1280, 800);
  Play("wait 2\nclick PuzzleTile1\nwait 3\n");
  ExpectStill("the puzzle open");
  Play("screenshot puzzle-before.png\ndrag 600 400 760 470 4\nwait 6\n");
  ExpectStill("after a turn");
  const platform::Image before = Screenshot("puzzle-before.png"), after = Screenshot("still-b.png");
  EXPECT_NE(before.rgba, after.rgba) << "the drag did not turn the cluster";
}

namespace {

class IdleScreen : public IdleSession, public ::testing::WithParamInterface<const char*> {};

}  // namespace

// Every screen as it opens, left alone: what it animates comes to an end by itself, and after
// that frames nobody asked for change nothing.
TEST_P(IdleScreen, ComesToRestAndStaysThere) {
  Open(GetParam(), 1280, 800, 12);
  Play("wait 8\n");
  if (std::string(GetParam()) == "Splash") {
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Main") << "the splash did not move on by itself";
    Play("wait 8\n");
  }
  ExpectStill(std::string(GetParam()) + ", left alone");
}

INSTANTIATE_TEST_SUITE_P(Screens, IdleScreen,
                         ::testing::Values("Splash", "Main", "Controls", "Play", scenes::kPuzzleScene,
                                           scenes::kStudioScene, scenes::kSplashRoomScene, scenes::kMyPicturesScene));
