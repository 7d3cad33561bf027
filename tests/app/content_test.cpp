/*
 * Checks how the album catalogue and the app settings are read from JSON files in the assets
 * folder. The fixture points the static Content::assetsFolder at a temporary folder holding one
 * small picture, and the tests write their JSON beside it before loading. Failed loads are
 * compared by their error text, which names the file, the path to the entry and what was expected
 * there. One test turns to the real assets instead and holds the album against the list its pages
 * are drawn from.
 */
#include "app/content.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "support/temp_dir.h"

using namespace engine;
using app::Content;

namespace {

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is static and shared by all tests in the program, so the former value is kept for
    // TearDown to put back.
    saved = Content::assetsFolder;
    Content::assetsFolder = dir.path();
    Texture2D picture(4, 2, Color32{10, 20, 30, 255});
    auto png = picture.EncodeToPNG();
    // The stream is a temporary: it closes at the end of this statement, so the picture is
    // complete on disk before a test loads it.
    std::ofstream(dir.File("page.png"), std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    catalogue = GameObject::Create("Catalogue")->AddComponent<app::SpriteManager>();
  }
  void TearDown() override {
    Content::assetsFolder = saved;
    app::SpriteManager::instance = nullptr;
  }
  // Replaces a file of the same name, which lets one test try several versions of its JSON in
  // turn.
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
  // The name is the file's, without folder and extension; the test of the shipped album builds the
  // picture's path back from it.
  EXPECT_EQ(tiles[1].sprite->texture->name, "page");
  EXPECT_NE(tiles[0].sprite->texture, tiles[1].sprite->texture);  // each tile its own picture
  // Loading reads only the files' headers: a picture is decoded when it is first shown.
  EXPECT_FALSE(tiles[1].sprite->texture->resident());
  // Reading a pixel decodes the picture, so this has to come after the resident() check. The width
  // above needed only the header.
  EXPECT_EQ(tiles[1].sprite->texture->GetPixel32(3, 1), (Color32{10, 20, 30, 255}));
}

TEST_F(ContentTest, FaultsNameTheFileTheEntryAndTheField) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Places in the messages count from 0, so a fault in the second tile of the first album reads
  // albums[0].tiles[1].
  for (const Case& c : {
           Case{R"({"albums": 3})", "catalogue.json: albums: expected a list of albums"},
           Case{R"({"albums": [{"tiles": [{"picture": "page.png", "scale": [1, 2]}]}]})",
                "catalogue.json: albums[0].tiles[0].scale: expected three numbers"},
           Case{R"({"albums": [{"tiles": [{"picture": "page.png"}, {"picture": "missing.png"}]}]})",
                "catalogue.json: albums[0].tiles[1].picture: picture 'missing.png' cannot be read"},
           Case{R"({"albums": [{"tiles": [{"picture": "page.png", "promo": "yes"}]}]})",
                "catalogue.json: albums[0].tiles[0].promo: expected true or false"},
           Case{R"({"albums": [{"themes": [{"id": "animals"}], "tiles": [{"picture": "page.png", "theme": "cars"}]}]})",
                "catalogue.json: albums[0].tiles[0].theme: 'cars' is not one of the album's themes"},
           Case{R"({"albums": [{"tiles": [{"picture": "page.png", "level": "hard"}]}]})",
                "catalogue.json: albums[0].tiles[0].level: expected \"simple\" or \"detailed\""},
           Case{R"({"albums": [{"themes": [{"name": "Animals"}], "tiles": []}]})",
                "catalogue.json: albums[0].themes[0].id: expected a name"},
       }) {
    Write("catalogue.json", c.json);
    std::string error;
    // In the missing.png row the first tile is good and the second fails. The catalogue must still
    // come out empty, so nothing may be added to it before the whole file has been read.
    EXPECT_FALSE(Content::LoadCatalogue(*catalogue, error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(catalogue->albums.empty());  // left as it was
  }
  Write("catalogue.json", "{ not json");
  std::string error;
  EXPECT_FALSE(Content::LoadCatalogue(*catalogue, error));
  // Only the start is compared, as the rest of the message is the JSON parser's own wording.
  EXPECT_EQ(error.rfind("catalogue.json: ", 0), 0u) << error;
}

// The album as shipped: 36 pages or more in four themes, a third of them detailed, each with
// the theme, level and title its source names (assets/src/pages/themes.json).
TEST_F(ContentTest, TheShippedAlbumShowsEveryPageWithItsThemeLevelAndTitle) {
  // CB_ASSETS names the folder; when it is unset or empty, "assets" under the working directory is
  // used.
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
  // The map points into source, which therefore has to stay alive and unchanged while the tiles
  // are compared.
  for (const auto& p : source["pages"]) bySource[p["picture"].get<std::string>()] = &p;
  int pages = 0, detailed = 0;
  std::set<std::string> themes, shown;
  // Pages start at tile 10, as they do in the album menu's grid; lower numbers are not counted
  // here.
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
  // A third without division: 36 pages need 12 detailed ones, since 12 * 3 = 36 while 11 * 3 = 33
  // falls short.
  EXPECT_GE(detailed * 3, pages);
  EXPECT_EQ(themes.size(), 4u);
  // Every picture in shown was found in bySource above, so equal sizes mean that no source page is
  // left out.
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
  // A number where text belongs: the load fails as a whole and names the field, in the same form
  // as the catalogue's errors.
  Write("settings.json", R"({"storeHost": 5})");
  EXPECT_FALSE(Content::LoadSettings(s, error));
  EXPECT_EQ(error, "settings.json: storeHost: expected text");
}
