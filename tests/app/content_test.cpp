#include "app/content.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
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

TEST_F(ContentTest, FaultsNameTheFileTheEntryAndTheField) {
  struct Case {
    const char* json;
    const char* error;
  };
  for (const Case& c : {
           Case{R"({"albums": 3})", "catalogue.json: albums: expected a list of albums"},
           Case{R"({"albums": [{"tiles": [{"picture": "page.png", "scale": [1, 2]}]}]})",
                "catalogue.json: albums[0].tiles[0].scale: expected three numbers"},
           Case{R"({"albums": [{"tiles": [{"picture": "page.png"}, {"picture": "missing.png"}]}]})",
                "catalogue.json: albums[0].tiles[1].picture: picture 'missing.png' cannot be read"},
           Case{R"({"albums": [{"tiles": [{"picture": "page.png", "promo": "yes"}]}]})",
                "catalogue.json: albums[0].tiles[0].promo: expected true or false"},
       }) {
    Write("catalogue.json", c.json);
    std::string error;
    EXPECT_FALSE(Content::LoadCatalogue(*catalogue, error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(catalogue->albums.empty());  // left as it was
  }
  Write("catalogue.json", "{ not json");
  std::string error;
  EXPECT_FALSE(Content::LoadCatalogue(*catalogue, error));
  EXPECT_EQ(error.rfind("catalogue.json: ", 0), 0u) << error;
}

TEST_F(ContentTest, SettingsFileFillsTheAppSettings) {
  Write("settings.json", R"({"productName": "Book", "packageIdentifier": "org.x", "storeHost": "https://s.example"})");
  app::AppSettings s;
  std::string error;
  ASSERT_TRUE(Content::LoadSettings(s, error)) << error;
  EXPECT_EQ(s.productName, "Book");
  EXPECT_EQ(s.packageIdentifier, "org.x");
  EXPECT_EQ(s.storeHost, "https://s.example");
  Write("settings.json", R"({"storeHost": 5})");
  EXPECT_FALSE(Content::LoadSettings(s, error));
  EXPECT_EQ(error, "settings.json: storeHost: expected text");
}
