// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every way out of the app asks a grown-up first: a child's tap beside the gate does
// nothing, the close key refuses, and only the answer lets the link open (or the privacy
// choices show, or the picture go to another app). Each outcome is logged.
#include <gtest/gtest.h>

#include "app/manager.h"
#include "services/parent_gate.h"
#include "services/settings.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "platform/log.h"
#include "session.h"
#include "support/linked_assets.h"
#include "support/recording_url_opener.h"

namespace {

class ParentGateSession : public e2e::Session {
 protected:
  // The content of a catalogue that carries links: the ways out of the app to check.
  void OpenWith(const std::string& scene, int page = -1) {
    const char* env = std::getenv("CB_ASSETS");
    assetsOverride = cbtest::AssetsWithLinks(env && *env ? env : "assets", dir.path().string());
    Open(scene, 1280, 800, page);
    services->SetUrlLauncher(opener.Launcher());
    Play("frames 5\n");
  }
  bool Logged(const platform::log::Capture& log, const std::string& line) const {
    for (const auto& l : log.lines())
      if (l.text == line) return true;
    return false;
  }
  app::ParentGate& Gate() const { return *app::ParentGate::instance; }
  cbtest::RecordingUrlOpener opener;
};

}  // namespace

TEST_F(ParentGateSession, EveryWayOutOfTheHomeScreenAndTheAlbumWaitsForTheAnswer) {
  OpenWith("Main");
  const auto privacyShown = [] {
    engine::GameObject* panel = engine::GameObject::Find("PrivacyPolicyPanel");
    return panel != nullptr;
  };
  struct Way {
    const char* before;  // the steps that lead to the control
    const char* control;
    const char* what;    // as the gate logs it
    const char* opens;   // the link it opens; none for the privacy panel
  } ways[] = {
      {"", "PrivacyButton", "Privacy and ads", nullptr},
      {"click PersonalizeYes\nframes 2\n", "RateButton", "Rate this app", "/store/apps/details?id="},
      {"", "NewGame0", "More apps: https://apps.test/tile-0", "tile-0"},
      {"click PlayButton\nframes 80\n", "Ads0", "Promotion: https://apps.test/tile-0", "tile-0"},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.control);
    Play(way.before);
    opener.urls.clear();
    platform::log::Capture log;
    // A tap on the control asks; taps beside the card do nothing; the close key refuses.
    Play(std::string("click ") + way.control + "\nframes 2\ntap 20 20\ntap 1260 400\nframes 2\n");
    ASSERT_TRUE(Gate().isOpen());
    EXPECT_TRUE(opener.urls.empty());
    Play("click GateClose\nframes 2\n");
    EXPECT_FALSE(Gate().isOpen());
    EXPECT_TRUE(Logged(log, std::string("Parent gate refused: ") + way.what));
    EXPECT_TRUE(opener.urls.empty());
    if (!way.opens) {
      EXPECT_FALSE(privacyShown());
    }
    // Asked again and answered, the way opens.
    Play(std::string("click ") + way.control + "\nframes 2\nanswer-gate\nframes 2\n");
    EXPECT_TRUE(Logged(log, std::string("Parent gate passed: ") + way.what));
    if (way.opens) {
      ASSERT_EQ(opener.urls.size(), 1u);
      EXPECT_NE(opener.urls[0].find(way.opens), std::string::npos) << opener.urls[0];
    } else {
      EXPECT_TRUE(privacyShown());
    }
  }
}

TEST_F(ParentGateSession, AShareWaitsForTheAnswerAndAWrongAnswerAsksAgain) {
  OpenWith("Play", 10);
  auto& sheet = dynamic_cast<platform::OffscreenShareSheet&>(platform::ShareSheet::Instance());
  platform::log::Capture log;
  Play("click ShareButton\nframes 30\nclick SharePicture\nframes 2\n");
  ASSERT_TRUE(Gate().isOpen());
  // A wrong answer on the keypad says so on the card and leaves the gate open for another try.
  const int wrong = Gate().answer() + 1;
  for (char d : std::to_string(wrong)) Play(std::string("click GateKey") + d + "\n");
  Play("click GateOK\nframes 2\n");
  EXPECT_TRUE(Gate().isOpen());
  EXPECT_TRUE(Logged(log, "Parent gate wrong answer 1 of 3: Share"));
  EXPECT_EQ(Gate().noticeText->text, "Not quite, ask a grown-up");
  EXPECT_TRUE(Gate().noticeText->gameObject().activeInHierarchy());
  Play("frames 10\n");
  EXPECT_TRUE(sheet.requests().empty());
  // The right one, typed on the keypad, shares.
  for (char d : std::to_string(Gate().answer())) Play(std::string("click GateKey") + d + "\n");
  Play("click GateOK\nframes 10\n");
  EXPECT_TRUE(Logged(log, "Parent gate passed: Share"));
  EXPECT_EQ(sheet.requests().size(), 1u);
}

TEST_F(ParentGateSession, ThreeWrongAnswersShutTheKeypadAndTheCardCountsDown) {
  OpenWith("Main");
  Play("click PrivacyButton\nframes 2\n");
  for (int i = 0; i < 3; ++i) {
    for (char d : std::to_string(Gate().answer() + 1)) Play(std::string("click GateKey") + d + "\n");
    Play("click GateOK\nframes 2\n");
  }
  ASSERT_TRUE(Gate().isLocked());
  EXPECT_EQ(Gate().questionText->text, "Try again in 60 seconds");
  // The keypad takes no key while shut: the right answer typed on it does nothing.
  for (char d : std::to_string(Gate().answer())) Play(std::string("click GateKey") + d + "\n");
  Play("click GateOK\nframes 60\n");
  EXPECT_EQ(Gate().typed(), "");
  EXPECT_EQ(engine::GameObject::Find("PrivacyPolicyPanel"), nullptr);
  EXPECT_EQ(Gate().questionText->text, "Try again in 59 seconds");
  // Closed and asked again: still shut. A minute after the third wrong answer it asks again.
  Play("click GateClose\nframes 2\nclick PrivacyButton\nframes 2\n");
  EXPECT_TRUE(Gate().isOpen());
  EXPECT_TRUE(Gate().isLocked());
  Play("frames 1700\nclick GateClose\nframes 300\nclick PrivacyButton\nframes 1500\n");
  EXPECT_TRUE(Gate().isLocked());
  Play("frames 100\n");
  EXPECT_FALSE(Gate().isLocked());
  EXPECT_EQ(Gate().questionText->text, Gate().question());
  Play("answer-gate\nframes 5\n");
  EXPECT_NE(engine::GameObject::Find("PrivacyPolicyPanel"), nullptr);
}

TEST_F(ParentGateSession, TheBackKeyClosesTheGateAndNothingUnderIt) {
  // In the album the back key closes the album, on the colouring screen it asks whether to go
  // home: with the gate showing, the press only closes the gate.
  OpenWith("Main");
  platform::log::Capture log;
  Play("click PlayButton\nframes 80\nclick Ads0\nframes 2\n");
  ASSERT_TRUE(Gate().isOpen());
  const auto albumShows = [] { return app::Manager::Instance && app::Manager::Instance->imageScroll->activeSelf(); };
  ASSERT_TRUE(albumShows());
  Play("key back\nframes 5\n");
  EXPECT_FALSE(Gate().isOpen());
  EXPECT_TRUE(Logged(log, "Parent gate refused: Promotion: https://apps.test/tile-0"));
  EXPECT_TRUE(albumShows());
  Play("key back\nframes 5\n");
  EXPECT_FALSE(albumShows());

  OpenWith("Play", 10);
  Play("click ShareButton\nframes 30\nclick SharePicture\nframes 2\n");
  ASSERT_TRUE(Gate().isOpen());
  platform::log::Capture playLog;
  Play("key back\nframes 5\n");
  EXPECT_FALSE(Gate().isOpen());
  EXPECT_FALSE(Logged(playLog, "escape pressed"));
  Play("key back\nframes 5\n");
  EXPECT_TRUE(Logged(playLog, "escape pressed"));
}

TEST_F(ParentGateSession, TheGrownUpsPanelsCoverTheGalleryKeyInTheCorner) {
  // On a wide screen the gallery key sits in the top corner, outside the play panel: it must
  // still be drawn under the shade of the panels a grown-up opens.
  OpenWith("Main");
  const engine::Transform& gallery = engine::GameObject::Find("GalleryButton")->transform();
  for (const char* panel : {"PrivacyPolicyPanel", "ColouringSettingsPanel"}) {
    SCOPED_TRACE(panel);
    const engine::Transform* shade = gallery.parent()->Find(panel);
    ASSERT_NE(shade, nullptr);
    EXPECT_LT(gallery.GetSiblingIndex(), shade->GetSiblingIndex());
  }
}

namespace {

// The shipped content carries no address: its promotional tiles open the app's own games and
// pages at once (nothing leaves the app, so nothing asks), and there is no rate key and no
// privacy link.
TEST_F(ParentGateSession, TheShippedTilesOpenTheAppsOwnPartsAndNoAddressIsOffered) {
  Open("Main", 1280, 800);
  services->SetUrlLauncher(opener.Launcher());
  Play("frames 5\n");
  EXPECT_EQ(engine::GameObject::Find("RateButton"), nullptr);
  Play("click PrivacyButton\nframes 2\nanswer-gate\nframes 5\n");
  ASSERT_NE(engine::GameObject::Find("PrivacyPolicyPanel"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("PrivacyLink"), nullptr);
  EXPECT_NE(engine::GameObject::Find("ReadMore"), nullptr);  // the text shipped with the app

  const struct {
    const char* before;
    const char* tile;
    const char* scene;
  } tiles[] = {
      {"", "NewGame0", "Puzzle"},
      {"", "NewGame1", "Studio"},
      {"click PlayButton\nframes 80\n", "Ads0", "Puzzle"},
  };
  for (const auto& t : tiles) {
    SCOPED_TRACE(t.tile);
    Open("Main", 1280, 800);
    services->SetUrlLauncher(opener.Launcher());
    Play(std::string("frames 5\n") + t.before + "click " + t.tile + "\nframes 10\n");
    EXPECT_FALSE(Gate().isOpen());
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, t.scene);
  }
  EXPECT_TRUE(opener.urls.empty());

  // "page N" opens the album's page N on the colouring screen; a name the app lacks, nothing.
  Open("Main", 1280, 800);
  EXPECT_TRUE(app::OpenInApp("page 36"));
  Play("frames 10\n");
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Play");
  EXPECT_EQ(store->GetInt("ImageId"), 36);
  platform::log::Capture log;
  for (const char* bad : {"Nowhere", "page", "page x", "page -2"}) EXPECT_FALSE(app::OpenInApp(bad)) << bad;
  EXPECT_TRUE(log.Contains(platform::log::Level::Warning, "A tile opens 'Nowhere', which is no screen or page of the app"));
}

}  // namespace
