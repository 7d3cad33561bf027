// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/content.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "platform/log.h"
#include "support/temp_dir.h"

using namespace engine;
using app::Content;

namespace {

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = Content::assetsFolder;
    Content::assetsFolder = dir.path();
    Texture2D picture(4, 2, Color32{10, 20, 30, 255});
    auto png = picture.EncodeToPNG();
    std::ofstream(dir.File("page.png"), std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    catalogue = GameObject::Create("Catalogue")->AddComponent<app::SpriteManager>();
  }
  void TearDown() override {
    Content::assetsFolder = saved;
    app::SpriteManager::instance = nullptr;
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir.File(name)) << text; }

  cbtest::TempDir dir;
  std::string saved;
  Engine engine;
  app::SpriteManager* catalogue = nullptr;
};

}  // namespace

TEST_F(ContentTest, CatalogueTilesBecomeAlbumPages) {
  Write("catalogue.json", R"({"albums": [{"name": "A", "tiles": [
      {"promo": true, "picture": "page.png", "link": "https://www.example.com/x"},
      {"picture": "page.png", "scale": [0.5, 0.75, 1]}]}]})");
  std::string error;
  ASSERT_TRUE(Content::LoadCatalogue(*catalogue, error)) << error;
  ASSERT_EQ(catalogue->albums.size(), 1u);
  auto& tiles = catalogue->albums[0].mysprite;
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_TRUE(tiles[0].isAdsImage);
  EXPECT_EQ(tiles[0].ImageUrl, "https://www.example.com/x");
  EXPECT_FALSE(tiles[1].isAdsImage);
  EXPECT_EQ(tiles[1].imageScale, glm::vec3(0.5f, 0.75f, 1));
  EXPECT_EQ(tiles[1].sprite->texture->width(), 4);
  EXPECT_EQ(tiles[1].sprite->texture->name, "page");
  EXPECT_NE(tiles[0].sprite->texture, tiles[1].sprite->texture);  // each tile its own picture
  // Loading reads only the files' headers: a picture is decoded when it is first shown.
  EXPECT_FALSE(tiles[1].sprite->texture->resident());
  EXPECT_EQ(tiles[1].sprite->texture->GetPixel32(3, 1), (Color32{10, 20, 30, 255}));
}

// A fault in a tile leaves only that tile out: it keeps its place with no picture, so the
// tiles after it keep their numbers, and one error line names the file, the entry and the
// field (a page whose picture cannot be read is kept as unreadable, its tile saying so). A fault in an album leaves it empty; one in the file itself fails the load and leaves
// the catalogue as it was.
TEST_F(ContentTest, FaultsNameTheFileTheEntryAndTheField) {
  struct Case {
    std::string tile;  // the middle one of three
    const char* line;
  };
  const Case cases[] = {
      {R"({"picture": "page.png", "scale": [1, 2]})",
       "catalogue.json: albums[0].tiles[1].scale: expected three numbers; the tile is left out"},
      {R"({"picture": "missing.png"})",
       "catalogue.json: albums[0].tiles[1].picture: picture 'missing.png' cannot be read: it does not exist; the tile "
       "says the page could not be read"},
      {R"({"picture": "page.png", "promo": "yes"})",
       "catalogue.json: albums[0].tiles[1].promo: expected true or false; the tile is left out"},
      {R"({"picture": "page.png", "theme": "cars"})",
       "catalogue.json: albums[0].tiles[1].theme: 'cars' is not one of the album's themes; the tile is left out"},
      {R"({"picture": "page.png", "level": "hard"})",
       "catalogue.json: albums[0].tiles[1].level: expected \"simple\" or \"detailed\"; the tile is left out"},
      {R"({"picture": 7})", "catalogue.json: albums[0].tiles[1].picture: expected a file name; the tile is left out"},
      {R"({"scale": [1, 1, 1]})", "catalogue.json: albums[0].tiles[1].picture: expected a file name; the tile is left out"},
      {R"("page.png")", "catalogue.json: albums[0].tiles[1].: expected an object; the tile is left out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile);
    Write("catalogue.json", R"({"albums": [{"themes": [{"id": "animals"}], "tiles": [{"picture": "page.png"}, )" +
                                c.tile + R"(, {"picture": "page.png", "theme": "animals"}]}]})");
    platform::log::Capture log;
    std::string error;
    ASSERT_TRUE(Content::LoadCatalogue(*catalogue, error)) << error;
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, platform::log::Level::Error);
    EXPECT_EQ(log.lines()[0].text, c.line);
    const auto& tiles = catalogue->albums.at(0).mysprite;
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_TRUE(tiles[0].sprite && tiles[2].sprite);
    EXPECT_EQ(tiles[2].theme, "animals");
    EXPECT_FALSE(tiles[1].sprite);
    EXPECT_FALSE(tiles[1].isAdsImage);
    EXPECT_EQ(tiles[1].unreadable.empty(), c.tile.find("missing") == std::string::npos) << tiles[1].unreadable;
  }

  // Faults of an album, and fields nobody reads.
  Write("catalogue.json", R"({"albums": [{"tiles": 3}, {"name": 5, "themes": [{"name": "Animals"}], "colour": 1,
      "tiles": [{"picture": "page.png", "theme": "any", "pictures": "x"}]}], "version": 2})");
  platform::log::Capture log;
  std::string error;
  ASSERT_TRUE(Content::LoadCatalogue(*catalogue, error)) << error;
  std::vector<std::string> lines;
  for (const auto& l : log.lines()) lines.push_back(l.text);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "catalogue.json: unknown field 'version' is ignored",
                       "catalogue.json: albums[0].tiles: expected a list of tiles; the album shows no pages",
                       "catalogue.json: albums[1]: unknown field 'colour' is ignored",
                       "catalogue.json: albums[1].name: expected text; the album has no name",
                       "catalogue.json: albums[1].themes[0].id: expected a name; the album shows no themes",
                       "catalogue.json: albums[1].tiles[0]: unknown field 'pictures' is ignored",
                   }));
  ASSERT_EQ(catalogue->albums.size(), 2u);
  EXPECT_TRUE(catalogue->albums[0].mysprite.empty());
  EXPECT_TRUE(catalogue->albums[1].themes.empty());
  ASSERT_EQ(catalogue->albums[1].mysprite.size(), 1u);
  EXPECT_TRUE(catalogue->albums[1].mysprite[0].sprite);

  // The file itself: the catalogue stays as it was.
  for (const char* text : {"{ not json", R"({"albums": 3})", "[]"}) {
    Write("catalogue.json", text);
    EXPECT_FALSE(Content::LoadCatalogue(*catalogue, error)) << text;
    EXPECT_EQ(error.rfind("catalogue.json: ", 0), 0u) << error;
    EXPECT_EQ(catalogue->albums.size(), 2u);
  }
}

// The album as shipped: 36 pages or more in four themes, a third of them detailed, each with
// the theme, level and title its source names (assets/src/pages/themes.json).
TEST_F(ContentTest, TheShippedAlbumShowsEveryPageWithItsThemeLevelAndTitle) {
  const char* env = std::getenv("CB_ASSETS");
  Content::assetsFolder = env && *env ? env : "assets";
  std::string error;
  ASSERT_TRUE(Content::LoadCatalogue(*catalogue, error)) << error;
  const auto& album = catalogue->albums.at(0);
  ASSERT_EQ(album.themes.size(), 4u);
  std::ifstream in(Content::assetsFolder + "/src/pages/themes.json");
  ASSERT_TRUE(in) << "themes.json beside the page sources";
  const nlohmann::json source = nlohmann::json::parse(in);
  std::map<std::string, const nlohmann::json*> bySource;
  for (const auto& p : source["pages"]) bySource[p["picture"].get<std::string>()] = &p;
  int pages = 0, detailed = 0;
  std::set<std::string> themes, shown;
  for (std::size_t t = 10; t < album.mysprite.size(); ++t) {
    const auto& tile = album.mysprite[t];
    if (tile.isAdsImage) continue;
    const std::string picture = "pages/" + tile.sprite->texture->name + ".png";
    ASSERT_TRUE(bySource.count(picture)) << picture;
    const nlohmann::json& p = *bySource[picture];
    EXPECT_EQ(tile.theme, p["theme"]) << picture;
    EXPECT_EQ(tile.level, p["level"]) << picture;
    EXPECT_EQ(tile.title, p["title"]) << picture;
    ++pages;
    detailed += tile.level == "detailed";
    themes.insert(tile.theme);
    shown.insert(picture);
  }
  EXPECT_GE(pages, 36);
  EXPECT_GE(detailed * 3, pages);
  EXPECT_EQ(themes.size(), 4u);
  EXPECT_EQ(shown.size(), bySource.size()) << "every page drawn is in the album, once";
}

TEST_F(ContentTest, SettingsFileFillsTheAppSettings) {
  Write("settings.json", R"({"productName": "Book", "packageIdentifier": "org.x", "storeHost": "https://s.example"})");
  app::AppSettings s;
  std::string error;
  ASSERT_TRUE(Content::LoadSettings(s, error)) << error;
  EXPECT_EQ(s.productName, "Book");
  EXPECT_EQ(s.packageIdentifier, "org.x");
  EXPECT_EQ(s.storeHost, "https://s.example");
  // A field of the wrong kind keeps its value, the others are read; a file that is no object
  // or no JSON fails.
  Write("settings.json", R"({"storeHost": 5, "productName": "Book two"})");
  platform::log::Capture log;
  EXPECT_TRUE(Content::LoadSettings(s, error));
  EXPECT_TRUE(log.Contains(platform::log::Level::Error, "settings.json: storeHost: expected text; the default is kept"));
  EXPECT_EQ(s.storeHost, "https://s.example");
  EXPECT_EQ(s.productName, "Book two");
  for (const char* text : {"[1]", "not json"}) {
    Write("settings.json", text);
    EXPECT_FALSE(Content::LoadSettings(s, error)) << text;
    EXPECT_EQ(error.rfind("settings.json: ", 0), 0u) << error;
  }
}
