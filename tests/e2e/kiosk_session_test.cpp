// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Kiosk mode, offscreen: every way out of the app is refused and logged (links, rating, other
// apps, privacy, sharing, printing, the sound and language settings, starting the puzzles
// again, quitting, leaving full screen), until a grown-up holds Ctrl+Alt+K for three seconds
// and answers the gate's question. Outside kiosk mode F11 switches full screen. (Closing the
// window is refused by the window backend; its own test shows that.)
#include <gtest/gtest.h>

#include "app/btn_events.h"
#include "services/kiosk.h"
#include "services/parent_gate.h"
#include "engine/core/game_object.h"
#include "platform/log.h"
#include "platform/printer.h"
#include "platform/window_control.h"
#include "session.h"
#include "support/linked_assets.h"
#include "support/recording_url_opener.h"

namespace {

using platform::InputEvent;
using platform::InputEventType;
using platform::KeyCode;

class KioskSession : public e2e::Session {
 protected:
  // With the content of a catalogue that carries links, so every way out is there to refuse.
  void OpenInKiosk(const std::string& scene, int page = -1) {
    const char* env = std::getenv("CB_ASSETS");
    assetsOverride = cbtest::AssetsWithLinks(env && *env ? env : "assets", dir.path().string());
    app::Kiosk::Enter();
    Open(scene, 1280, 800, page);
    services->SetUrlLauncher(opener.Launcher());
    Play("frames 5\n");
  }
  void TearDown() override {
    app::Kiosk::Leave();
    platform::WindowControl::Instance().SetFullscreen(false);
    e2e::Session::TearDown();
  }
  void Key(KeyCode key, bool down) {
    InputEvent e;
    e.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
    e.key = key;
    player->backend().InjectEvent(e);
  }
  void HoldGrownUpKeys(int frames) {
    for (KeyCode k : {KeyCode::Control, KeyCode::Alt, KeyCode::K}) Key(k, true);
    Play("frames " + std::to_string(frames) + "\n");
    for (KeyCode k : {KeyCode::Control, KeyCode::Alt, KeyCode::K}) Key(k, false);
    Play("frames 2\n");
  }
  // Presses each control and expects its refusal, with no gate, link or panel.
  void ExpectRefused(const std::vector<std::pair<std::string, std::string>>& ways) {
    for (const auto& [control, what] : ways) {
      SCOPED_TRACE(control);
      platform::log::Capture log;
      Play("click " + control + "\nframes 3\n");
      EXPECT_TRUE(log.Contains("Kiosk mode: refused " + what));
      EXPECT_FALSE(app::ParentGate::instance->isOpen());
      EXPECT_TRUE(opener.urls.empty());
    }
  }
  cbtest::RecordingUrlOpener opener;
};

TEST_F(KioskSession, TheHomeScreenAndTheAlbumRefuseEveryWayOut) {
  OpenInKiosk("Main");
  platform::WindowControl& window = platform::WindowControl::Instance();
  EXPECT_TRUE(window.fullscreen());
  EXPECT_TRUE(window.closeRefused());
  const int sound = store->GetInt("SOUND");
  ExpectRefused({{"PrivacyButton", "Privacy and ads"},
                 {"RateButton", "Rate this app"},
                 {"NewGame0", "More apps: https://apps.test/tile-0"},
                 {"LanguageButton", "Language"},
                 {"SoundButton", "changing the sound"}});
  EXPECT_EQ(store->GetInt("SOUND"), sound);
  EXPECT_EQ(engine::GameObject::Find("PrivacyPolicyPanel"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("LanguagePanel"), nullptr);

  // Neither the keys nor the app's own quit end the app, nor leave full screen.
  platform::log::Capture log;
  Key(KeyCode::F11, true);
  Play("frames 2\nkey back\nframes 2\n");
  Key(KeyCode::F11, false);
  Key(KeyCode::Alt, true);
  Key(KeyCode::F4, true);
  Play("frames 2\n");
  Key(KeyCode::F4, false);
  Key(KeyCode::Alt, false);
  EXPECT_TRUE(log.Contains("Kiosk mode: refused leaving full screen"));
  EXPECT_TRUE(log.Contains("Kiosk mode: refused closing the window with Alt+F4"));
  EXPECT_TRUE(window.fullscreen());
  app::BtnEvents::instance->QuitApp();
  EXPECT_TRUE(log.Contains("Kiosk mode: refused quitting"));
  Play("frames 2\n");
  EXPECT_FALSE(player->quitRequested());

  // The album's promotional tiles open nothing either.
  Play("click PlayButton\nframes 80\n");
  ExpectRefused({{"Ads0", "Promotion: https://apps.test/tile-0"}});
}

TEST_F(KioskSession, TheColouringScreenNeitherSharesNorPrintsAndThePuzzleKeepsItsSettings) {
  OpenInKiosk("Play", 10);
  auto& sheet = dynamic_cast<platform::OffscreenShareSheet&>(platform::ShareSheet::Instance());
  auto printer = std::make_unique<platform::RecordingPrinter>();
  platform::RecordingPrinter& printed = *printer;
  platform::Printer::SetInstance(std::move(printer));
  Play("click ShareButton\nframes 30\n");
  ExpectRefused({{"SharePicture", "Share"}, {"PrintPicture", "Print"}});
  Play("frames 10\n");
  EXPECT_TRUE(sheet.requests().empty());
  EXPECT_TRUE(printed.requests().empty());
  // Saving to the gallery stays: the picture does not leave the machine.
  Play("click SaveToGallery\nframes 5\n");
  platform::Printer::SetInstance(nullptr);

  ASSERT_TRUE(player->LoadScene("Puzzle"));
  Play("frames 90\nclick PuzzleSettings\nframes 90\n");
  ExpectRefused({{"PuzzleSound", "changing the sound"}, {"PuzzleStartAgain", "starting every puzzle again"}});
  EXPECT_EQ(engine::GameObject::Find("PuzzleStartAgainQuestion"), nullptr);
}

TEST_F(KioskSession, AGrownUpLeavesItByHoldingCtrlAltKThenAnsweringTheQuestion) {
  OpenInKiosk("Main");
  // Held too briefly, or answered wrong, it stays on.
  HoldGrownUpKeys(2 * 60);
  EXPECT_FALSE(app::ParentGate::instance->isOpen());
  HoldGrownUpKeys(3 * 60 + 5);
  ASSERT_TRUE(app::ParentGate::instance->isOpen());
  Play("click GateClose\nframes 2\n");
  EXPECT_TRUE(app::Kiosk::active());

  platform::log::Capture log;
  HoldGrownUpKeys(3 * 60 + 5);
  ASSERT_TRUE(app::ParentGate::instance->isOpen());
  Play("answer-gate\nframes 2\n");
  EXPECT_TRUE(log.Contains("Parent gate passed: Leave kiosk mode"));
  EXPECT_TRUE(log.Contains("Kiosk mode: off"));
  EXPECT_FALSE(app::Kiosk::active());
  platform::WindowControl& window = platform::WindowControl::Instance();
  EXPECT_FALSE(window.closeRefused());

  // The ways out ask again, and F11 leaves full screen.
  Play("click PrivacyButton\nframes 2\n");
  EXPECT_TRUE(app::ParentGate::instance->isOpen());
  Play("click GateClose\nframes 2\n");
  EXPECT_TRUE(window.fullscreen());
  Key(KeyCode::F11, true);
  Play("frames 2\n");
  Key(KeyCode::F11, false);
  EXPECT_FALSE(window.fullscreen());
}

}  // namespace
