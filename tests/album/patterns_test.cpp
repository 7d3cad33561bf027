// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The album of pattern pages: a page a day whose seed is the date, another on request, each
// kept in the store by its seed and level, so a restart shows the same pages (drawn again,
// byte for byte, when their files are gone).
#include "album/patterns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/random.h"
#include "platform/app_services.h"
#include "platform/preference_store.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using app::PatternPage;
using app::Patterns;
using app::SpriteManager;

class PatternsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::AppServices::SetInstance(&services);
    platform::PreferenceStore::SetInstance(&store);
    Today(2027, 1, 4);
  }
  void TearDown() override {
    platform::PreferenceStore::SetInstance(nullptr);
    platform::AppServices::SetInstance(nullptr);
  }
  void Today(int y, int m, int d) { services.SetFixedLocalTime(platform::LocalDateTime{y, m, d, 9, 0, 0}); }
  // A launch: the catalogue made again, with the first album and its themes.
  static std::unique_ptr<SpriteManager> Launch() {
    auto catalogue = std::make_unique<SpriteManager>();
    catalogue->albums.resize(1);
    catalogue->albums[0].themes = {{"animals", "Animals"}};
    Patterns::Load(*catalogue);
    return catalogue;
  }
  static const SpriteManager::SpriteShape& Tile(const SpriteManager& c, int tile) {
    return c.albums[Patterns::kAlbum].mysprite[static_cast<std::size_t>(tile)];
  }
  static std::vector<engine::Color32> Pixels(const SpriteManager& c, int tile) {
    return Tile(c, tile).sprite->texture->GetPixels32();
  }

  cbtest::TempDir dir;
  platform::DesktopAppServices services{dir.path().string()};
  platform::PreferenceStore store{":memory:"};
};

}  // namespace

TEST_F(PatternsTest, TheDayBringsItsPageOnceAndTheThemeComesAfterTheCatalogues) {
  const auto first = Launch();
  ASSERT_EQ(first->albums[0].themes.size(), 2u);
  EXPECT_EQ(first->albums[0].themes[1].id, Patterns::kTheme);
  ASSERT_EQ(Patterns::Tiles(*first), std::vector<int>{0});
  EXPECT_EQ(store.GetString("Patterns/page/0"), "20270104 simple");
  EXPECT_EQ(Tile(*first, 0).theme, Patterns::kTheme);
  EXPECT_EQ(Tile(*first, 0).level, "simple");
  EXPECT_EQ(Tile(*first, 0).sprite->texture->width(), PatternPage::kSide);

  // The same day again: no new page. The next day: a new one, at the other level, first.
  const auto again = Launch();
  EXPECT_EQ(Patterns::Tiles(*again), std::vector<int>{0});
  EXPECT_EQ(again->albums[0].themes.size(), 2u);
  Today(2027, 1, 5);
  const auto next = Launch();
  EXPECT_EQ(Patterns::Tiles(*next), (std::vector<int>{1, 0}));
  EXPECT_EQ(store.GetString("Patterns/page/1"), "20270105 detailed");
}

TEST_F(PatternsTest, APageIsItsSeedAcrossRestartsEvenWhenItsFileIsGoneOrDamaged) {
  const auto first = Launch();
  const int made = Patterns::AnotherOne(*first);
  ASSERT_EQ(made, 1);
  Patterns::Seed seed;
  ASSERT_TRUE(Patterns::SeedOf(made, seed));
  EXPECT_EQ(seed.level, PatternPage::Level::Detailed) << "the level after the newest page's";
  EXPECT_EQ(Patterns::Tiles(*first), (std::vector<int>{1, 0}));
  const auto today = Pixels(*first, 0), another = Pixels(*first, 1);
  EXPECT_NE(today, another);

  // The files are kept and read back; gone or damaged, the page is drawn again the same.
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(Patterns::Folder())) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 2u);
  fs::remove(files[0]);
  std::ofstream(files[1], std::ios::binary | std::ios::trunc) << "not a picture";
  const auto restarted = Launch();
  EXPECT_EQ(Patterns::Tiles(*restarted), (std::vector<int>{1, 0}));
  EXPECT_EQ(Pixels(*restarted, 0), today);
  EXPECT_EQ(Pixels(*restarted, 1), another);
  EXPECT_EQ(Tile(*restarted, 1).level, "detailed");
  EXPECT_EQ(Tile(*restarted, 0).sprite->texture->name, Tile(*first, 0).sprite->texture->name);

  // A stored entry that names no seed is left out, and the other pages keep their tiles.
  store.SetString("Patterns/page/1", "seven simple");
  const auto faulty = Launch();
  EXPECT_EQ(Patterns::Tiles(*faulty), std::vector<int>{0});
  EXPECT_EQ(Patterns::AnotherOne(*faulty), 2) << "a new page never takes the tile of one left out";
  // The random numbers of a run that repeats give no page the album has already.
  engine::Random::InitState(5);
  Patterns::AnotherOne(*faulty);
  engine::Random::InitState(5);
  Patterns::AnotherOne(*faulty);
  Patterns::Seed a, b;
  ASSERT_TRUE(Patterns::SeedOf(3, a) && Patterns::SeedOf(4, b));
  EXPECT_NE(a.seed, b.seed);
}
