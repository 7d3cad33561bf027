// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The album menu's controller: the grid's groups and tile names, cell sizes by screen shape,
// the home and grid panels, and opening a page.
#include "app/manager.h"

#include <gtest/gtest.h>

#include "album/sprite_manager.h"
#include "app/btn_events.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/input/screen.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/app_services.h"
#include "support/recording_ads.h"
#include "support/recording_url_opener.h"

using namespace engine;
using app::Manager;
using app::SpriteManager;

namespace {

class AlbumMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetResolution(1080, 1920);
    platform::PreferenceStore::SetInstance(&store);
    catalogue = GameObject::Create("Catalogue")->AddComponent<SpriteManager>();
    catalogue->albums.resize(1);
  }
  void TearDown() override {
    platform::PreferenceStore::SetInstance(nullptr);
    SpriteManager::instance = nullptr;
    Manager::Instance = nullptr;
  }

  // An album of n tiles; the listed ones are promotional.
  void Album(int n, std::vector<int> promos = {}) {
    auto& tiles = catalogue->albums[0].mysprite;
    tiles.clear();
    for (int i = 0; i < n; ++i) {
      SpriteManager::SpriteShape tile;
      tile.sprite = Sprite::Create(std::make_shared<Texture2D>(2, 2));
      tile.isAdsImage = std::find(promos.begin(), promos.end(), i) != promos.end();
      tiles.push_back(tile);
    }
  }

  // The menu, built as a scene would: panels, the grid's content and the two templates.
  Manager* Menu() {
    BuildScope scope;
    auto* m = GameObject::Create("Menu")->AddComponent<Manager>();
    for (auto [field, name] : {std::pair{&m->PlayPanel, "PlayPanel"}, {&m->SettingPanel, "SettingPanel"},
                               {&m->panelWait, "PanelWait"}, {&m->imageScroll, "ImageScroll"}})
      *field = GameObject::Create(name);
    m->_Group = GameObject::Create("Content", &m->imageScroll->transform());
    m->imageScroll->SetActive(false);
    m->panelWait->SetActive(false);
    m->ImageTemplate = {"Tile", [](GameObject& g) {
                          g.AddComponent<RectTransform>();
                          g.AddComponent<Image>();
                          g.AddComponent<Button>();
                          RectTransform::Create("Picture", &g.transform())->gameObject().AddComponent<Image>();
                        }};
    m->GroupImage = {"Group", [](GameObject& g) {
                       g.AddComponent<RectTransform>();
                       g.AddComponent<GridLayoutGroup>()->cellSize = {10, 10};
                     }};
    return m;
  }

  // Each group as its name and its tiles' names, in order.
  std::vector<std::string> Groups(Manager& m) const {
    std::vector<std::string> out;
    for (auto& group : m._Group->children()) {
      if (!group->alive()) continue;
      std::string line = group->name + ":";
      for (auto& tile : group->children()) line += " " + tile->name;
      out.push_back(line);
    }
    return out;
  }

  platform::PreferenceStore store{":memory:"};
  Engine engine;
  SpriteManager* catalogue = nullptr;
};

}  // namespace

TEST_F(AlbumMenu, GroupsHoldThreePagesAndAPromotionalTileWhileAnyRemain) {
  struct Case {
    int tiles;
    std::vector<int> promos;
    std::vector<std::string> groups;
  };
  const Case cases[] = {
      {17, {3, 12}, {"GroupImage0: 10 11 13 Ads3", "GroupImage1: 14 15 16 Ads12"}},
      {20, {}, {"GroupImage0: 10 11 12 13", "GroupImage1: 14 15 16 17", "GroupImage2: 18 19"}},
      {10, {}, {"GroupImage0:"}},
      {4, {1}, {"GroupImage0:"}},
  };
  for (const Case& c : cases) {
    Album(c.tiles, c.promos);
    Manager* m = Menu();
    engine.Step(1.0f / 60);
    m->Playbtn();
    EXPECT_EQ(Groups(*m), c.groups) << c.tiles << " tiles";
    DestroyImmediate(&m->gameObject());
  }
}

// A tile whose entry or picture could not be read (it has no picture) is left out like an
// absent one; the tiles after it keep their numbers.
TEST_F(AlbumMenu, ATileThatCouldNotBeReadIsLeftOut) {
  Album(17, {3, 12});
  catalogue->albums[0].mysprite[11] = SpriteManager::SpriteShape{};
  Manager* m = Menu();
  engine.Step(1.0f / 60);
  m->Playbtn();
  EXPECT_EQ(Groups(*m), (std::vector<std::string>{"GroupImage0: 10 13 14 Ads3", "GroupImage1: 15 16"}));
}

// Promotional tiles open their links through the app services, which open only web links:
// a tile with any other link opens nothing and says so.
TEST_F(AlbumMenu, PromotionalTilesOpenOnlyWebLinks) {
  cbtest::RecordingUrlOpener opener;
  platform::DesktopAppServices services;
  services.SetUrlLauncher(opener.Launcher());
  platform::AppServices::SetInstance(&services);
  Album(17, {3, 12});
  catalogue->albums[0].mysprite[3].ImageUrl = "https://www.example.com/apps/a";
  catalogue->albums[0].mysprite[12].ImageUrl = "file:///etc/passwd";
  Manager* m = Menu();
  engine.Step(1.0f / 60);
  m->Playbtn();
  platform::log::Capture log;
  for (const char* name : {"Ads3", "Ads12"}) GameObject::Find(name)->GetComponent<Button>()->Press();
  EXPECT_EQ(opener.urls, std::vector<std::string>{"https://www.example.com/apps/a"});
  EXPECT_TRUE(log.Contains(platform::log::Level::Warning,
                           "OpenURL refused 'file:///etc/passwd': only http and https addresses are opened"));
  platform::AppServices::SetInstance(nullptr);
}

// One theme's pages: the others are left out as absent tiles are, the promotional tiles keep
// their places, the grid is built afresh each time, and a theme with no page says so.
TEST_F(AlbumMenu, AThemeShowsOnlyItsPagesAndAnEmptyThemeSaysSo) {
  Album(19, {3});
  auto& tiles = catalogue->albums[0].mysprite;
  for (int t = 10; t < 19; ++t) tiles[static_cast<std::size_t>(t)].theme = t % 2 ? "odd" : "even";
  Manager* m = Menu();
  m->emptyState = GameObject::Create("Empty");
  engine.Step(1.0f / 60);
  m->Playbtn();
  EXPECT_FALSE(m->emptyState->activeSelf());
  struct Case {
    const char* theme;
    std::vector<std::string> groups;
    bool empty;
  } cases[] = {{"odd", {"GroupImage0: 11 13 15 Ads3", "GroupImage1: 17"}, false},
               {"even", {"GroupImage0: 10 12 14 Ads3", "GroupImage1: 16 18"}, false},
               {"none", {"GroupImage0:"}, true},
               {"", {"GroupImage0: 10 11 12 Ads3", "GroupImage1: 13 14 15 16", "GroupImage2: 17 18"}, false}};
  for (const Case& c : cases) {
    m->ShowTheme(c.theme);
    EXPECT_EQ(Groups(*m), c.groups) << c.theme;
    EXPECT_EQ(m->emptyState->activeSelf(), c.empty) << c.theme;
    engine.Step(1.0f / 60);  // the old groups go at the end of the frame
  }
}

TEST_F(AlbumMenu, PlayShowsTheGridOnceAndCellsFollowTheScreenShape) {
  Album(14);
  struct Case {
    int width, height;
    glm::vec2 cell;
  };
  for (Case c : {Case{1080, 1920, {300, 400}}, Case{1920, 1080, {220, 240}}, Case{1000, 1000, {10, 10}}}) {
    Screen::SetResolution(c.width, c.height);
    Manager* m = Menu();
    engine.Step(1.0f / 60);
    m->Playbtn();
    m->Playbtn();  // a second press adds nothing
    EXPECT_EQ(Groups(*m), (std::vector<std::string>{"GroupImage0: 10 11 12 13"}));
    ASSERT_EQ(m->_Group->children().size(), 1u) << c.width;
    EXPECT_EQ(m->_Group->children()[0]->GetComponent<GridLayoutGroup>()->cellSize, c.cell) << c.width;
    EXPECT_TRUE(m->imageScroll->activeSelf());
    EXPECT_FALSE(m->PlayPanel->activeSelf());
    EXPECT_FALSE(m->SettingPanel->activeSelf());
    EXPECT_FALSE(m->panelWait->activeSelf());
    m->Back();
    EXPECT_FALSE(m->imageScroll->activeSelf());
    EXPECT_TRUE(m->PlayPanel->activeSelf());
    DestroyImmediate(&m->gameObject());
  }
}

TEST_F(AlbumMenu, OpeningAPageStoresItLogsAsksForAnAdAndLoadsPlay) {
  cbtest::RecordingAds::Installed ads;
  engine.RegisterScene("Play", [](Scene&) { GameObject::Create("PlayRoot"); });
  Album(14);
  Manager* m = Menu();
  engine.Step(1.0f / 60);
  platform::log::Capture log;
  m->GoToPlay(0, 13);
  m->GoToPlay(0, 12);  // a second tile under another finger in the same moment changes nothing
  EXPECT_EQ(store.GetInt("ImageId"), 13);
  EXPECT_EQ(store.GetInt("AlbumId", -1), 0);
  EXPECT_TRUE(log.Contains(platform::log::Level::Info, "albumID: 0 imageID: 13"));
  EXPECT_EQ(ads.requests, (std::vector<std::string>{"interstitial"}));
  for (int i = 0; i < 6 && !GameObject::Find("PlayRoot"); ++i) {
    m->GoToPlay(0, 11);  // nor does a press while the screen loads
    engine.Step(1.0f / 60);
  }
  EXPECT_EQ(log.Count("albumID: 0 imageID: 13"), 1);
  EXPECT_FALSE(log.Contains("albumID: 0 imageID: 12") || log.Contains("albumID: 0 imageID: 11"));
  EXPECT_EQ(store.GetInt("ImageId"), 13);
  EXPECT_NE(GameObject::Find("PlayRoot"), nullptr);
}

TEST_F(AlbumMenu, ReturningHomeThroughTheSceneActionLandsOnTheGridOnce) {
  Album(14);
  app::BtnEvents events;
  Manager* m = nullptr;
  engine.RegisterScene("Main", [&](Scene&) { m = Menu(); });
  events.LoadScene("Main");  // as the colouring screen's home action does
  EXPECT_EQ(store.GetInt("isFirstStart"), 1);
  engine.Step(1.0f / 60);  // the scene loads at the end of the frame
  engine.Step(1.0f / 60);  // Start
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->imageScroll->activeSelf());
  EXPECT_FALSE(m->PlayPanel->activeSelf());
  EXPECT_EQ(store.GetInt("isFirstStart"), 0);
  Manager* again = Menu();  // the next visit shows the home screen
  engine.Step(1.0f / 60);
  EXPECT_TRUE(again->PlayPanel->activeSelf());
}
