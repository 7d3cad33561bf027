// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The button handlers on a small colouring screen: tools, panels and sounds; dialogs;
// scene changes; links; erasing and keeping the picture.
#include "app/btn_events.h"

#include <gtest/gtest.h>

#include "album/background_work.h"
#include "album/sprite_manager.h"
#include "album/texture_store.h"
#include "camera/camera_zoom.h"
#include "colour/palette_screen.h"
#include "engine/core/scene.h"
#include "engine/ui/slider.h"
#include "platform/app_services.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "support/recording_url_opener.h"

using namespace engine;
using app::BtnEvents;
using app::PaintTool;

namespace {

// Adds to the palette screen what the handlers reach for: a preference store, app services with a
// recorded link opener, the two sliding panels and a camera with its zoom. Tests get a screen that
// has already run one frame.
class ButtonActions : public colourtest::PaletteScreen {
 protected:
  ButtonActions() {
    platform::PreferenceStore::SetInstance(&store);
    services.SetUrlLauncher(opener.Launcher());
    services.SetPackageIdentifier("org.colouringbook.app");
    platform::AppServices::SetInstance(&services);
    BtnEvents::storeHost = "https://play.example.com";
    // Each clip has a name of its own, so LastSound can tell which handler's sound was played.
    for (auto [field, name] : {std::pair{&screen->Pencil, "pencil"}, {&screen->trash_bin, "trash"},
                               {&screen->share_your_art, "share"}, {&screen->paint_bucket, "bucket sound"},
                               {&screen->magnifying_glass, "zoom sound"}, {&screen->Eraser, "eraser sound"}})
      *field = AudioClip::Create(name, 0.5f);

    lineWidth = MakeRect("LineWidthPanel", canvas->transform(), {0, 0}, {100, 50});
    screen->LineWithPanel = &lineWidth->gameObject();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    zoom = cam->AddComponent<app::CameraZoom>();
    zoom->targetCamera = cam->AddComponent<Camera>();
    zoomPanel = MakeRect("ZoomPanel", canvas->transform(), {0, 0}, {100, 50});
    zoom->ZoomSlider = MakeRect("ZoomSlider", *zoomPanel, {0, 0}, {80, 20})->gameObject().AddComponent<Slider>();
    // Comes after the panels and the camera zoom, so all of them exist by the time the first frame
    // runs the component.
    events = GameObject::Create("Events")->AddComponent<BtnEvents>();
    Frame();
  }
  // The store and services are destroyed right after this body, and the base screen only after
  // them. The static pointers therefore have to be cleared here, or the base's teardown could
  // still reach destroyed members.
  ~ButtonActions() override {
    platform::PreferenceStore::SetInstance(nullptr);
    platform::AppServices::SetInstance(nullptr);
    BtnEvents::instance = nullptr;
    app::SpriteManager::instance = nullptr;
  }
  // Runs enough frames for a panel's slide to end, so that the tests compare resting heights and
  // not a point on the way.
  void Settle() {
    for (int i = 0; i < 40; ++i) Frame();
  }
  // Gives an empty name while nothing has been played, so a comparison fails plainly instead of
  // reading through a null clip.
  std::string LastSound() const { return source->lastPlayedClip() ? source->lastPlayedClip()->name : ""; }

  platform::PreferenceStore store{":memory:"};
  platform::DesktopAppServices services;
  cbtest::RecordingUrlOpener opener;
  RectTransform* lineWidth = nullptr;
  RectTransform* zoomPanel = nullptr;
  app::CameraZoom* zoom = nullptr;
  BtnEvents* events = nullptr;
};

}  // namespace

TEST_F(ButtonActions, ToolHandlersSetSoundPanelsToolAndPalette) {
  struct Case {
    const char* name;
    std::function<void(BtnEvents&)> press;
    const char* sound;
    // Resting heights: 0 is where the fixture put both panels, -170 is where the tool that uses a
    // panel moves it.
    float lineWidthY, zoomY;
    PaintTool tool;
    bool bucketPaletteShown;
  };
  // The rows run in order on one screen, and each starts from what the row before left. Zoom()
  // must therefore bring the line width panel back from -170 to 0, and Eraser() shows the fill
  // palette only because Bucket(true) chose it just before; after Brush(true) the same press would
  // be expected to leave it off.
  const Case cases[] = {
      {"Brush(true)", [](BtnEvents& e) { e.Brush(true); }, "pencil", -170, 0, PaintTool::PaintBrush, false},
      {"Zoom()", [](BtnEvents& e) { e.Zoom(); }, "zoom sound", 0, -170, PaintTool::Zoom, false},
      {"Bucket(false)", [](BtnEvents& e) { e.Bucket(false); }, "bucket sound", 0, 0, PaintTool::Bucket, false},
      {"Bucket(true)", [](BtnEvents& e) { e.Bucket(true); }, "bucket sound", 0, 0, PaintTool::Bucket, true},
      {"Eraser()", [](BtnEvents& e) { e.Eraser(); }, "eraser sound", -170, 0, PaintTool::Eraser, true},
  };
  for (const Case& c : cases) {
    c.press(*events);
    Settle();
    EXPECT_EQ(LastSound(), c.sound) << c.name;
    EXPECT_FLOAT_EQ(lineWidth->anchoredPosition().y, c.lineWidthY) << c.name;
    EXPECT_FLOAT_EQ(zoomPanel->anchoredPosition().y, c.zoomY) << c.name;
    EXPECT_EQ(screen->tool, c.tool) << c.name;
    EXPECT_EQ(generator->isBucket, c.bucketPaletteShown) << c.name;
  }
  // The eraser leaves the fill palette's choice as it was: its pen lifted, its colour current.
  EXPECT_FLOAT_EQ(Heights().front(), 30.0f);
  EXPECT_EQ(Current(), kBucketColours[0]);
}

TEST_F(ButtonActions, ShowObjectPlaysTheSoundOfTheTarget) {
  GameObject* home = GameObject::Create("HomePanel");
  GameObject* erase = GameObject::Create("DeleteAll");
  home->SetActive(false);
  erase->SetActive(false);
  // Silences whatever is still sounding, so that isPlaying() below speaks for ShowObject alone.
  source->Stop();
  events->ShowObject(home);
  EXPECT_TRUE(home->activeSelf());
  EXPECT_FALSE(source->isPlaying());
  // The two objects differ only in their names, so it is the name "DeleteAll" that brings the
  // trash sound.
  events->ShowObject(erase);
  EXPECT_TRUE(erase->activeSelf());
  EXPECT_EQ(LastSound(), "trash");
  events->HideObject(erase);
  EXPECT_FALSE(erase->activeSelf());
}

TEST_F(ButtonActions, LoadSceneAsksForAnAdAndMarksOnlyTheWayHome) {
  engine.RegisterScene("Play", [](Scene&) {});
  engine.RegisterScene("Main", [](Scene&) {});
  // Drops the requests made while the screen was set up; the comparison at the end then counts
  // just the two scene loads.
  ads.requests.clear();
  events->LoadScene("Play");
  EXPECT_FALSE(store.HasKey("isFirstStart"));
  // LoadScene only asks for the change; the frame carries it out, which is why the mark can be
  // checked before the new scene is there.
  Frame();
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Play");
  BtnEvents fresh;  // the scene change took the handlers; call them on a loose instance
  fresh.LoadScene("Main");
  // The album menu reads this mark when it starts: at 1 it opens on the grid instead of the home
  // screen, then sets it back to 0.
  EXPECT_EQ(store.GetInt("isFirstStart"), 1);
  Frame();
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Main");
  EXPECT_EQ(ads.requests, (std::vector<std::string>{"interstitial", "interstitial"}));
}

TEST_F(ButtonActions, LinksAndConsent) {
  events->OnClickRateGame();
  events->OnClickMoreGame("https://www.example.com/apps/music-box");
  events->OnClickMoreGame("");
  // Three calls, two addresses: the empty link opens nothing. The rating address is put together
  // from storeHost and the package identifier, both set by the fixture.
  EXPECT_EQ(opener.urls, (std::vector<std::string>{"https://play.example.com/store/apps/details?id=org.colouringbook.app",
                                                   "https://www.example.com/apps/music-box"}));
  events->SetPersonalizeAds(true);
  // The stored value is the reverse of the argument: true is kept as 0 and false as 1. The default
  // of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(store.GetInt("PersonalizeAds", -1), 0);
  events->SetPersonalizeAds(false);
  EXPECT_EQ(store.GetInt("PersonalizeAds", -1), 1);
}

TEST_F(ButtonActions, EraseRestoresTheSnapshotAndKeepCopiesThePictureIntoTheAlbum) {
  auto* catalogue = GameObject::Create("Catalogue")->AddComponent<app::SpriteManager>();
  // The tile's texture is the album's copy and the painted one is the page on screen. They are
  // separate objects, so each can be checked for changes made to the other.
  auto tile = std::make_shared<Texture2D>(4, 4, Color32{255, 255, 255, 255});
  catalogue->albums.resize(1);
  catalogue->albums[0].mysprite.push_back({Sprite::Create(tile), false, "", {1, 1, 1}, {}});
  auto painted = std::make_shared<Texture2D>(4, 4, Color32{255, 255, 255, 255});
  Image* page = MakeImage("Image1", canvas->transform(), {0, 0}, {40, 40});
  page->sprite = Sprite::Create(painted);
  // Ties the tile to the image on screen, whose pixels SaveCurrentImage copies into the tile.
  catalogue->albums[0].mysprite[0].history.spriteReference = page;

  events->Erase();  // no snapshot yet: nothing happens
  // Taken while the page is still all white and before the red pixel is set, so the later Erase
  // has a white pixel to bring back.
  app::TextureStore::WriteTextureToStore("Clear", *painted);
  painted->SetPixel32(1, 1, {255, 0, 0, 255});
  platform::log::Capture log;
  events->SaveCurrentImage(false);
  // The tile has the new pixels as soon as the call returns; only the writing to the store is left
  // to the background.
  EXPECT_EQ(tile->GetPixel32(1, 1), (Color32{255, 0, 0, 255}));
  EXPECT_TRUE(log.lines().empty());  // nothing is said before the store has it
  // Waits for the pending write, after which the feedback line must be in the log without another
  // frame.
  app::BackgroundWork::Instance().Finish();
  ASSERT_FALSE(log.lines().empty());
  EXPECT_EQ(log.lines().back().text, "Feedback: Kept");  // the screen says so
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Untitled");  // stays on the screen
  events->Erase();
  EXPECT_EQ(painted->GetPixel32(1, 1), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(tile->GetPixel32(1, 1), (Color32{255, 0, 0, 255}));  // the kept picture stays
}
