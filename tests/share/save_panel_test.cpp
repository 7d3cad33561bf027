// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The save and share panel on a small colouring screen: one album whose open page shows a
// hand-made 4x3 picture, the panel with its three buttons, a gallery writing into a temp
// folder, a recording share sheet and a fixed local time.
#include "share/save_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "album/sprite_manager.h"
#include "colouring/game_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_scene.h"
#include "platform/app_services.h"
#include "platform/gallery.h"
#include "platform/image_codec.h"
#include "platform/log.h"
#include "support/recording_gallery.h"
#include "support/recording_share_sheet.h"
#include "support/temp_dir.h"

using namespace engine;
using app::SavePanel;
using app::SpriteManager;

namespace {

namespace fs = std::filesystem;

// Follows a button press on the panel to what it leaves behind: files in a temp folder, recorded
// share requests and log lines. The fixture installs the process-wide instances and wires a hidden
// panel; tests then show it, step frames by hand and call the buttons directly. File names come
// from the fixed clock, so exact names can be expected, and a test that needs another time sets it
// before the press. The fixture's destructor clears the instances, so none of them points into a
// finished test.
constexpr platform::LocalDateTime kPressTime{2024, 2, 3, 9, 5, 7};

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty vector, so a
// missing picture shows up as a failed format check or decode in the caller.
std::vector<std::uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The error code overload turns a folder that cannot be opened into an empty list instead of an
// exception. Directory order is unspecified, so the names are sorted to compare with a fixed list.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class SavePanelTest : public uitest::UiScene {
 protected:
  SavePanelTest() {
    services.SetFixedLocalTime(kPressTime);
    services.SetProductName("Colouring Book");
    // Only the address is handed over: the fixture still owns the services, so the destructor has
    // to clear this before the member goes. The gallery below is passed as a unique_ptr instead.
    platform::AppServices::SetInstance(&services);
    platform::Gallery::SetInstance(std::make_unique<platform::DesktopGallery>(dir.File("Pictures")));

    // Page 1 of album 0 is open; page 0 is a blank one that must not be the one shown.
    catalogue = GameObject::Create("Catalogue")->AddComponent<SpriteManager>();
    catalogue->albums.resize(1);
    catalogue->albums[0].ImageId = 1;
    for (int i = 0; i < 2; ++i) {
      Image* onScreen = MakeImage("Page" + std::to_string(i), canvas->transform(), {0, 0}, {200, 150});
      auto texture = std::make_shared<Texture2D>(4, 3, Color32{255, 255, 255, 255});
      onScreen->sprite = Sprite::Create(texture);
      SpriteManager::SpriteShape page;
      // The page entry and the image on screen take the same sprite, so the pixels painted below
      // reach both.
      page.sprite = onScreen->sprite;
      page.history.spriteReference = onScreen;
      catalogue->albums[0].mysprite.push_back(page);
    }
    pageTexture = catalogue->albums[0].mysprite[1].sprite->texture;
    // Red tells the column and green the row, so no two pixels are alike and a flipped or swapped
    // picture cannot compare equal. The largest values, 180 and 200 at pixel (3, 2), still fit a
    // byte.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x)
        pageTexture->SetPixel32(
            x, y, Color32{static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 100), 40, 255});

    // The screen controller only carries the share text here; it never starts.
    GameObject* controller = GameObject::Create("GameManager");
    // Switched off before the component is added, so an active GameManager never exists here.
    controller->SetActive(false);
    app::GameManager::instance = controller->AddComponent<app::GameManager>();

    // The panel waits hidden, parked above the screen, as the scene places it.
    panelRect = MakeRect("SharePanel", canvas->transform(), {0, 610}, {400, 600});
    // Hidden before SavePanel is added, which leaves time to set its view and buttons before
    // Show() first activates it.
    panelRect->gameObject().SetActive(false);
    panel = panelRect->gameObject().AddComponent<SavePanel>();
    panel->ImageView = MakeImage("ImageView", *panelRect, {0, 50}, {300, 225});
    panel->SaveBtn = save = MakeButton("SaveBtn", {-120, -250});
    panel->ShareBtn = share = MakeButton("ShareBtn", {0, -250});
    panel->CloseBtn = close = MakeButton("CloseBtn", {120, -250});
  }
  ~SavePanelTest() override {
    platform::AppServices::SetInstance(nullptr);
    platform::Gallery::SetInstance(nullptr);
    SpriteManager::instance = nullptr;
    app::GameManager::instance = nullptr;
  }

  // Needs panelRect to be set already, since the button is made as its child.
  Button* MakeButton(const std::string& name, glm::vec2 position) {
    RectTransform* rt = MakeRect(name, *panelRect, position, {100, 60});
    rt->gameObject().AddComponent<Image>();
    return rt->gameObject().AddComponent<Button>();
  }
  void Show() {
    panelRect->gameObject().SetActive(true);
    Frame();
  }
  // Steps whole frames until their summed length reaches the given time, so it covers that time
  // rounded up to the next frame.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) Frame();
  }
  // The stamp is day, month, hour, minute and second, two digits each: 3 February, 09:05:07 gives
  // 0302090507. The year is not part of it.
  fs::path Screenshot() { return fs::path(services.dataFolder()) / "screenshot0302090507.jpg"; }

  // Declared before services, which takes a path inside it; members are destroyed in reverse, so
  // it also outlives them.
  cbtest::TempDir dir;
  platform::DesktopAppServices services{dir.File("data")};
  cbtest::RecordingShareSheet::Installed sheet;
  Canvas* canvas = MakeCanvas("Canvas");
  SpriteManager* catalogue = nullptr;
  TexturePtr pageTexture;
  RectTransform* panelRect = nullptr;
  SavePanel* panel = nullptr;
  Button *save = nullptr, *share = nullptr, *close = nullptr;
};

TEST_F(SavePanelTest, ShowingSlidesDownAndShowsTheOpenPageHidingParksAboveTheScreen) {
  Show();
  EXPECT_EQ(panel->ImageView->sprite, catalogue->albums[0].mysprite[1].history.spriteReference->sprite);
  EXPECT_EQ(panel->album(), &catalogue->albums[0]);
  // Short enough to land inside the slide; the strict bounds below fail if the panel jumps
  // straight to its place.
  Run(0.1f);
  const float midway = panelRect->anchoredPosition().y;
  EXPECT_GT(midway, 0.0f);
  EXPECT_LT(midway, 610.0f);

  // Closed halfway through the slide: the panel is parked and stays there.
  close->Press();
  EXPECT_FALSE(panelRect->gameObject().activeSelf());
  // Longer than the 0.35 s in which the slide finishes below, so a slide that survived the closing
  // would have moved the panel away from 610.
  Run(0.5f);
  EXPECT_EQ(panelRect->anchoredPosition(), glm::vec2(0, 610));

  Show();
  Run(0.35f);
  EXPECT_FLOAT_EQ(panelRect->anchoredPosition().y, 0.0f);
}

TEST_F(SavePanelTest, SaveWritesThePictureAsMyImgWithThePressTimeIntoMyArt) {
  struct Case {
    platform::LocalDateTime time;
    const char* name;
  };
  // Covers padding of single digits, the largest day and month, and midnight on 1 January, which
  // must give zeros rather than a shorter name.
  const Case cases[] = {
      {kPressTime, "My img_0302090507.png"},
      {{2023, 12, 31, 23, 59, 58}, "My img_3112235958.png"},
      {{2025, 1, 1, 0, 0, 0}, "My img_0101000000.png"},
  };
  // The panel is shown once for all three saves, so each press has to read the clock anew.
  Show();
  for (const Case& c : cases) {
    services.SetFixedLocalTime(c.time);
    save->Press();
  }
  const fs::path album = dir.path() / "Pictures" / "MyArt";
  EXPECT_EQ(Entries(album),
            (std::vector<std::string>{"My img_0101000000.png", "My img_0302090507.png", "My img_3112235958.png"}));

  // The file holds the painted page, top row first as PNG stores it.
  platform::Image saved;
  std::string error;
  ASSERT_TRUE(platform::DecodeImage(ReadAll(album / "My img_0302090507.png"), saved, error)) << error;
  EXPECT_EQ(saved.width, 4);
  EXPECT_EQ(saved.height, 3);
  // PNG is lossless, so the pixels must match exactly; the JPEG test can compare only the size.
  EXPECT_EQ(saved.rgba, pageTexture->TopDownRGBA());
}

TEST_F(SavePanelTest, EachPressRunsOnceHoweverOftenThePanelWasOpened) {
  // Takes the place of the fixture's gallery, so saves are recorded as requests and can be
  // counted.
  cbtest::RecordingGallery::Installed gallery;
  // Three rounds of opening and closing, then a fourth opening: a handler added at each showing
  // would run four times for one press.
  for (int i = 0; i < 3; ++i) {
    Show();
    close->Press();
    Frame();
  }
  Show();
  save->Press();
  share->Press();
  ASSERT_EQ(gallery.saves.size(), 1u);
  EXPECT_EQ(gallery.saves[0].album, "MyArt");
  EXPECT_EQ(gallery.saves[0].fileName, "My img_0302090507");
  EXPECT_EQ(gallery.saves[0].storedName, "My img_0302090507.png");
  EXPECT_EQ(sheet.requests.size(), 1u);
}

TEST_F(SavePanelTest, ShareWritesTheJpegAndSharesItWithTheTextAsSubjectAndMessage) {
  app::GameManager::instance->TextToShare = "Look what I coloured!";
  platform::log::Capture capture;
  Show();
  share->Press();

  const std::vector<std::uint8_t> bytes = ReadAll(Screenshot());
  // The format is read from the bytes, as the extension alone would not show that a JPEG was
  // written.
  EXPECT_EQ(platform::SniffImageFormat(bytes), platform::ImageFormat::Jpeg);
  platform::Image written;
  std::string error;
  ASSERT_TRUE(platform::DecodeImage(bytes, written, error)) << error;
  EXPECT_EQ(written.width, 4);
  EXPECT_EQ(written.height, 3);

  ASSERT_EQ(sheet.requests.size(), 1u);
  const platform::ShareRequest& request = sheet.requests[0];
  EXPECT_EQ(request.files, (std::vector<std::string>{Screenshot().string()}));
  EXPECT_EQ(request.subject, "Look what I coloured!");
  EXPECT_EQ(request.text, "Look what I coloured!");
  EXPECT_TRUE(capture.Contains("Share result: Shared, selected app: Messages"));

  // A second share in the same second gets a name of its own; the first file is kept.
  sheet.sheet->result = platform::ShareResult::NotShared;
  sheet.sheet->selectedApp = "";
  share->Press();
  // The numbered name comes first because '-' sorts before '.'.
  EXPECT_EQ(Entries(services.dataFolder()),
            (std::vector<std::string>{"screenshot0302090507-2.jpg", "screenshot0302090507.jpg"}));
  ASSERT_EQ(sheet.requests.size(), 2u);
  EXPECT_EQ(sheet.requests[1].files, (std::vector<std::string>{(fs::path(services.dataFolder()) /
                                                                "screenshot0302090507-2.jpg").string()}));
  EXPECT_TRUE(capture.Contains("Share result: NotShared, selected app: "));
}

// Only the newest share pictures stay in the data folder; other files there are left alone.
TEST_F(SavePanelTest, OnlyTheLatestSharePicturesAreKept) {
  const fs::path data = services.dataFolder();
  // Near misses of the picture names: no digits after the word, another ending, a letter before
  // the digit, another word. None of them may be removed.
  for (const char* other : {"prefs.sqlite", "screenshot.jpg", "screenshot-notes.txt", "screenshotA1.jpg", "my.jpg"})
    std::ofstream(data / other) << "x";
  Show();
  // Eight shares at seconds 0 to 7. The list below keeps 03 to 07, the five newest, so 00, 01 and
  // 02 must be gone.
  for (int second = 0; second < 8; ++second) {
    services.SetFixedLocalTime(platform::LocalDateTime{2024, 2, 3, 9, 5, second});
    share->Press();
  }
  EXPECT_EQ(Entries(data), (std::vector<std::string>{"my.jpg", "prefs.sqlite", "screenshot-notes.txt",
                                                     "screenshot.jpg", "screenshot0302090503.jpg",
                                                     "screenshot0302090504.jpg", "screenshot0302090505.jpg",
                                                     "screenshot0302090506.jpg", "screenshot0302090507.jpg",
                                                     "screenshotA1.jpg"}));
  // Removing old files does not hold back a share: all eight requests went out.
  EXPECT_EQ(sheet.requests.size(), 8u);
}

// Whatever the clock says, the picture names stay plain names inside their own folders.
TEST_F(SavePanelTest, AnOddClockStillWritesInsideTheFolders) {
  // The smallest int is the longest one in print, 11 characters with its sign, so it strains any
  // fixed width meant for two digits.
  constexpr int kMin = std::numeric_limits<int>::min();
  services.SetFixedLocalTime(platform::LocalDateTime{kMin, kMin, kMin, kMin, kMin, kMin});
  Show();
  save->Press();
  share->Press();
  ASSERT_EQ(sheet.requests.size(), 1u);
  // Five numbers from six fields, because the year is left out.
  const std::string stamp = "-2147483648-2147483648-2147483648-2147483648-2147483648";
  EXPECT_EQ(sheet.requests[0].files[0], (fs::path(services.dataFolder()) / ("screenshot" + stamp + ".jpg")).string());
  EXPECT_EQ(Entries(dir.path() / "Pictures" / "MyArt"), (std::vector<std::string>{"My img_" + stamp + ".png"}));
  // A name that climbed out of its folder would show up here as an extra entry.
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"Pictures", "data"}));
}

TEST_F(SavePanelTest, EmptyShareTextBecomesTheProductNameAtTheFirstShareAndStays) {
  app::GameManager::instance->TextToShare = "";
  Show();
  // Showing the panel does not fill in the name yet; that happens at the first share.
  EXPECT_EQ(panel->TextToShare, "");
  share->Press();
  // The panel keeps the name in its own TextToShare, so a rename between two shares must not reach
  // the second one.
  services.SetProductName("Renamed Later");
  share->Press();

  ASSERT_EQ(sheet.requests.size(), 2u);
  for (const platform::ShareRequest& request : sheet.requests) {
    EXPECT_EQ(request.subject, "Colouring Book");
    EXPECT_EQ(request.text, "Colouring Book");
  }
  EXPECT_EQ(panel->TextToShare, "Colouring Book");
}

TEST_F(SavePanelTest, AShareWaitsOnceForAMissingFileThenGoesAhead) {
  Show();
  const std::string missing = dir.File("not-yet.jpg");
  // Started directly, because a press on the button would write the file first and there would be
  // nothing to wait for.
  panel->StartCoroutine(panel->delayedShare(missing, "text"));
  Frame();
  EXPECT_TRUE(sheet.requests.empty()) << "shared before the wait was over";
  Run(0.05f);
  ASSERT_EQ(sheet.requests.size(), 1u);
  EXPECT_EQ(sheet.requests[0].files, (std::vector<std::string>{missing}));
  // Time for a second round, to show that the wait is not repeated and the request is not sent
  // twice.
  Run(0.2f);
  EXPECT_EQ(sheet.requests.size(), 1u);
}

TEST_F(SavePanelTest, APictureThatCannotBeWrittenIsNotShared) {
  const fs::path data = services.dataFolder();
  fs::remove_all(data);
  // With a plain file at that path, nothing can be created below it, whatever rights the user
  // running the test has.
  std::ofstream(data) << "x";  // a file where the data folder should be
  platform::log::Capture capture;
  Show();
  share->Press();
  // Gives a delayed share time to appear, so the empty list below is not just checked too early.
  Run(0.1f);
  EXPECT_TRUE(sheet.requests.empty());
  ASSERT_EQ(capture.lines().size(), 2u);
  EXPECT_EQ(capture.lines()[0].level, platform::log::Level::Warning);
  // rfind from position 0 tests for a prefix; the text after the last colon is left open.
  EXPECT_EQ(capture.lines()[0].text.rfind("Share: cannot write the picture to '" + Screenshot().string() + "': ", 0),
            0u)
      << capture.lines()[0].text;
  EXPECT_EQ(capture.lines()[1].text, "Feedback: Could not share");  // and the screen says so
}

TEST_F(SavePanelTest, WithoutAnOpenPageNothingIsSavedOrShared) {
  cbtest::RecordingGallery::Installed gallery;
  // The album has two pages, 0 and 1, so index 5 leaves none open.
  catalogue->albums[0].ImageId = 5;
  // Cleared as well, so the view holds no picture of its own that could be saved instead.
  panel->ImageView->sprite = nullptr;
  platform::log::Capture capture;
  Show();
  save->Press();
  share->Press();
  Run(0.1f);
  EXPECT_TRUE(gallery.saves.empty());
  EXPECT_TRUE(sheet.requests.empty());
  EXPECT_TRUE(capture.Contains(platform::log::Level::Warning, "Save: there is no picture to save"));
  EXPECT_TRUE(capture.Contains(platform::log::Level::Warning, "Share: there is no picture to share"));
}

}  // namespace
