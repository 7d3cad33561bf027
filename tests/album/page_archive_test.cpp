// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A page's work in the store: what an older store holds loads as before beside it, damaged
// parts keep what can still be read, kept pictures return to the album at launch, and a
// process killed at random moments while saving leaves exactly the last completed save.
#include "album/page_archive.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "album/background_work.h"
#include "album/data_manager.h"
#include "album/texture_store.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "platform/base64.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "support/temp_dir.h"

using namespace engine;
using app::PageArchive;
using app::SpriteManager;

namespace {

using Pixels = std::vector<Color32>;
constexpr int kSide = 64;

// Generation g of a page: g rectangles, each in a colour of its own.
void Edit(Pixels& p, int side, int g) {
  // Seeded by g alone, so the rectangle depends on nothing but side and g. The killed child and
  // the checking parent can thus draw the same page without exchanging pixels.
  std::mt19937 rng(static_cast<unsigned>(g));
  std::uniform_int_distribution<int> at(0, side - 1);
  // The end is exclusive and at least one past the start, so a rectangle is never empty: with side
  // 64 and x0 = 63, x1 is 64 and one column is filled.
  const int x0 = at(rng), y0 = at(rng), x1 = std::min(side, x0 + 1 + at(rng) / 2), y1 = std::min(side, y0 + 1 + at(rng) / 2);
  // The low byte of g goes to red and the next to green, so 300 gives red 44, green 1. Up to 65535
  // no two generations share a colour, so each edit changes at least one pixel, and Commit, which
  // refuses an unchanged page, accepts it.
  const Color32 c(static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(g >> 8), 7, 255);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) p[static_cast<std::size_t>(y) * side + x] = c;
}
// Replays edits 1 to g on white, so generation g is generation g - 1 plus one edit. A saving loop
// can add one edit at a time and still be compared with this.
Pixels Generation(int side, int g) {
  Pixels p(static_cast<std::size_t>(side) * side, Color32{255, 255, 255, 255});
  for (int i = 1; i <= g; ++i) Edit(p, side, i);
  return p;
}

bool Warned(const platform::log::Capture& log, std::string_view start) {
  for (const auto& line : log.lines())
    if (line.level == platform::log::Level::Warning && line.text.starts_with(start)) return true;
  return false;
}

// An opaque white page with a texture of its own, without work or a kept picture. A new tile
// stands for the page after a restart: what it then shows was loaded.
SpriteManager::SpriteShape Tile(int side) {
  auto texture = std::make_shared<Texture2D>(side, side, Color32{255, 255, 255, 255});
  texture->name = "page";
  return {Sprite::Create(texture), false, "", {1, 1, 1}, {}};
}

class PageArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::PreferenceStore::SetInstance(&store); }
  void TearDown() override {
    // Comes first, so that background jobs end while the store is still installed and not yet
    // destroyed.
    app::BackgroundWork::Instance().Finish();
    platform::PreferenceStore::SetInstance(nullptr);
    SpriteManager::instance = nullptr;
  }
  platform::PreferenceStore store{":memory:"};
};

}  // namespace

TEST_F(PageArchiveTest, AnOlderStoreOfFillRecordsAndSnapshotsLoadsAsBeforeBesideTheWork) {
  // Written by the catalogue's own history keys and picture snapshots.
  Engine engine;
  auto* catalogue = GameObject::Create("Catalogue")->AddComponent<SpriteManager>();
  catalogue->albums.resize(1);
  catalogue->albums[0].mysprite.push_back(Tile(kSide));
  // Refers into mysprite, which must not grow while fills and tile are in use.
  auto& fills = catalogue->albums[0].mysprite[0].history;
  fills.elements = {{{12.5f, 40}, {255, 0, 0, 255}, {255, 255, 255, 255}}, {{3, 4}, {0, 0, 255, 255}, {255, 0, 0, 255}}};
  fills.clicking = 1;
  catalogue->SaveHistory();
  Texture2D snapshot(4, 4, Color32{10, 20, 30, 255});
  app::TextureStore::WriteTextureToStore("Clear", snapshot);
  // Stored under the name of the tile's own texture, so saving the page's work must not overwrite
  // this key.
  app::TextureStore::WriteTextureToStore("page", snapshot);
  const std::vector<std::string> older = {"Album0-SpriteShape0-HistoryPointer", "Album0-SpriteShape0-HistorySize",
                                          "Album0-SpriteShape0-Element0-position", "Album0-SpriteShape0-Element1-newColor",
                                          "Clear", "page"};
  std::vector<std::string> values;
  // Some of these keys hold numbers and others text. Joining both readings lets one comparison
  // cover either kind.
  for (const auto& key : older) values.push_back(store.GetString(key) + std::to_string(store.GetInt(key)));

  // The page has no work yet: it opens blank; then work is saved beside the older keys.
  auto& tile = catalogue->albums[0].mysprite[0];
  const Pixels blank(kSide * kSide, Color32{255, 255, 255, 255});
  PageArchive::LoadNow(tile, 0, 0, blank, kSide, kSide);
  EXPECT_EQ(tile.work->history.picture(), blank);
  EXPECT_EQ(tile.work->history.count(), 0);
  Texture2D painted(kSide, kSide, Color32{255, 255, 255, 255});
  painted.SetPixel32(5, 5, {0, 255, 0, 255});
  ASSERT_TRUE(tile.work->history.Commit(painted, {5, 5, 1, 1}));
  tile.Keep(painted);
  // The first flag saves the work and the second the kept picture. The tests below use them one at
  // a time.
  ASSERT_TRUE(PageArchive::SaveNow(tile, 0, 0, true, true));

  for (std::size_t i = 0; i < older.size(); ++i)
    EXPECT_EQ(store.GetString(older[i]) + std::to_string(store.GetInt(older[i])), values[i]) << older[i];
  // Empties the records in memory, so that the load has to bring both back from the store.
  fills.Reset();
  app::DataManager::LoadHistory(catalogue);
  ASSERT_EQ(fills.elements.size(), 2u);
  EXPECT_EQ(fills.clicking, 1);
  EXPECT_EQ(fills.elements[0].position, glm::vec2(12.5f, 40));
  EXPECT_EQ(fills.elements[1].newColor, (Color32{0, 0, 255, 255}));
  auto clear = app::TextureStore::ReadTextureFromStore("Clear");
  ASSERT_TRUE(clear);
  EXPECT_EQ(clear->GetPixels32(), snapshot.GetPixels32());
  SpriteManager::SpriteShape reread = Tile(kSide);
  PageArchive::LoadNow(reread, 0, 0, blank, kSide, kSide);
  EXPECT_EQ(reread.work->history.picture(), painted.GetPixels32());
  EXPECT_EQ(reread.work->history.count(), 1);
}

TEST_F(PageArchiveTest, DamagedWorkKeepsWhatCanStillBeRead) {
  const Pixels blank(kSide * kSide, Color32{255, 255, 255, 255});
  const Pixels after = Generation(kSide, 2);
  const std::string prefix = PageArchive::Prefix(0, 3);
  struct Case {
    const char* name;
    std::function<void()> damage;
    // Steps are pixel differences from the committed picture, so losing the picture loses them
    // too. Losing steps leaves the picture usable, with an empty history.
    bool picture, steps;
    bool stepsNamed;  // the history still names its steps, so the next save removes them
  } cases[] = {
      {"whole", [] {}, true, true, true},
      {"picture not Base64", [&] { store.SetString(prefix + "picture", "**"); }, false, false, true},
      {"picture of another page size",
       [&] {
         // A valid PNG in valid Base64, so only its size can be the reason to refuse it.
         Texture2D other(8, 8);
         store.SetString(prefix + "picture", platform::Base64Encode(other.EncodeToPNG()));
       },
       false, false, true},
      {"a step damaged", [&] { store.SetString(prefix + "step/1", "AAAA"); }, true, false, true},
      {"a step missing", [&] { store.DeleteKey(prefix + "step/2"); }, true, false, true},
      {"history of another size", [&] { store.SetString(prefix + "history", "1 8 8 1 3 1 2"); }, true, false, true},
      {"history unreadable", [&] { store.SetString(prefix + "history", "one two"); }, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one store, and damage from the one before must not linger.
    store.DeleteAll();
    SpriteManager::SpriteShape tile = Tile(kSide);
    tile.Work().history.Reset(kSide, kSide, blank);
    Texture2D page(kSide, kSide);
    // Two commits take ids 1 and 2, which gives the step/1 and step/2 keys that the damage aims
    // at.
    for (int g = 1; g <= 2; ++g) {
      page.SetPixels32(Generation(kSide, g));
      ASSERT_TRUE(tile.work->history.Commit(page, {0, 0, kSide, kSide}));
    }
    ASSERT_TRUE(PageArchive::SaveNow(tile, 0, 3, true, false));
    c.damage();

    platform::log::Capture log;
    SpriteManager::SpriteShape reread = Tile(kSide);
    PageArchive::LoadNow(reread, 0, 3, blank, kSide, kSide);
    const app::PageHistory& h = reread.work->history;
    EXPECT_EQ(h.picture(), c.picture ? after : blank);
    EXPECT_EQ(h.count(), c.steps ? 2 : 0);
    // A warning is due exactly when something was lost, so the undamaged case must load without
    // one.
    EXPECT_EQ(Warned(log, "Stored page 'Page/0/3/'"), !(c.picture && c.steps));
    // The next save of what was kept names only what it holds, and the old steps go.
    ASSERT_TRUE(PageArchive::SaveNow(reread, 0, 3, true, false));
    // A history that cannot be read no longer tells which step keys belong to it, so nothing is
    // asserted about them in that case.
    if (!c.steps && c.stepsNamed) {
      EXPECT_FALSE(store.HasKey(prefix + "step/1"));
    }
  }
}

TEST_F(PageArchiveTest, KeptPicturesReturnToTheAlbumAtLaunchUnlessKeptAgainMeanwhile) {
  Engine engine;
  auto* catalogue = GameObject::Create("Catalogue")->AddComponent<SpriteManager>();
  catalogue->albums.resize(1);
  for (int i = 0; i < 3; ++i) catalogue->albums[0].mysprite.push_back(Tile(kSide));
  Texture2D kept(kSide, kSide);
  kept.SetPixels32(Generation(kSide, 3));
  // Tiles 0 and 2 get a kept picture and no work. Tile 1 gets an unreadable one below, to show
  // that it does not hold up the others.
  for (int i : {0, 2}) {
    catalogue->albums[0].mysprite[static_cast<std::size_t>(i)].Keep(kept);
    ASSERT_TRUE(PageArchive::SaveNow(catalogue->albums[0].mysprite[static_cast<std::size_t>(i)], 0, i, false, true));
  }
  store.SetString(PageArchive::Prefix(0, 1) + "kept", "not a picture");

  // The next launch, with a keep of tile 2 before its stored picture is decoded.
  catalogue->albums[0].mysprite.clear();
  for (int i = 0; i < 3; ++i) catalogue->albums[0].mysprite.push_back(Tile(kSide));
  // The stored pictures reach the tiles through background work, which the Finish below completes.
  // The keep of tile 2 has to come between the two calls, or the case of a late result meeting a
  // newer picture is not exercised.
  PageArchive::RestoreKeptPictures(*catalogue);
  Texture2D newer(kSide, kSide, Color32{1, 2, 3, 255});
  catalogue->albums[0].mysprite[2].Keep(newer);
  // Opened before Finish, because the warning about tile 1 comes while the jobs are completed.
  platform::log::Capture log;
  app::BackgroundWork::Instance().Finish();
  auto& tiles = catalogue->albums[0].mysprite;
  EXPECT_EQ(tiles[0].sprite->texture->GetPixels32(), kept.GetPixels32());
  EXPECT_TRUE(tiles[0].hasKeptPicture());
  // The kept picture replaces only what the tile shows; its line art is still the white page.
  EXPECT_EQ(tiles[0].LineArtTexture()->GetPixels32(), Pixels(kSide * kSide, Color32{255, 255, 255, 255}));
  EXPECT_FALSE(tiles[1].hasKeptPicture());
  EXPECT_TRUE(Warned(log, "Kept picture Page/0/1/kept"));
  EXPECT_EQ(tiles[2].sprite->texture->GetPixels32(), newer.GetPixels32());
}

// A child process saves generation after generation of a page (its work and its kept picture)
// and reports each completed save; it is killed at a random moment. The reopened store holds
// the last reported save, or the one after it if that one completed unreported, whole.
TEST(PageArchiveKill, AKillAtAnyMomentWhileSavingLeavesTheLastCompletedSave) {
  cbtest::TempDir dir;
  // A real file, since the child and this process open it in turn and it has to outlive the kill.
  const std::string file = dir.File("prefs.sqlite");
  constexpr int kPage = 256;
  const Pixels blank(kPage * kPage, Color32{255, 255, 255, 255});
  // The fixed seed repeats the delays, but where in a save the kill lands still varies with
  // scheduling.
  std::mt19937 rng(42);
  int lastGeneration = 0;
  for (int round = 0; round < 8; ++round) {
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    // No store is open here: the one opened below closes at the end of its round. An SQLite
    // connection must not be carried across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(reports[0]);
      platform::PreferenceStore store(file);
      platform::PreferenceStore::SetInstance(&store);
      SpriteManager::SpriteShape tile = Tile(kPage);
      PageArchive::LoadNow(tile, 0, 0, blank, kPage, kPage);
      Texture2D page(kPage, kPage);
      page.SetPixels32(tile.work->history.picture());
      // Each commit takes one id, so the next id is also the next generation: 1 on a new store,
      // and later one more than the last round left. The loop has no end of its own and runs until
      // the kill or a failure.
      for (int g = static_cast<int>(tile.work->history.nextId());; ++g) {
        Pixels p(page.data().begin(), page.data().end());
        Edit(p, kPage, g);
        page.SetPixels32(p);
        // _exit leaves without running the test program's own cleanup in the child. The codes 3, 4
        // and 5 tell a failed commit, save and report apart in the message below.
        if (!tile.work->history.Commit(page, {0, 0, kPage, kPage})) _exit(3);
        tile.Keep(page);
        if (!PageArchive::SaveNow(tile, 0, 0, true, true)) _exit(4);
        // Sent only after SaveNow has returned, so a number in the pipe proves a completed save. A
        // write this small to a pipe is atomic, so the kill cannot leave half a number.
        if (write(reports[1], &g, sizeof g) != sizeof g) _exit(5);
      }
    }
    // Without this the parent would itself hold the pipe open, and the loop that reads the
    // remaining reports would never see its end.
    close(reports[1]);
    int reported = 0;
    // Blocks until the first save is reported, so every round adds at least one generation before
    // the kill.
    ASSERT_EQ(read(reports[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported)) << "nothing saved";
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(rng)));
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped its files and locks are released, and the store can be reopened.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child exited with " << WEXITSTATUS(status);
    // The pipe still holds what the child wrote before it died. Reading on to the end leaves the
    // newest: after 5, 6, 7 reported is 7.
    for (int g = 0; read(reports[0], &g, sizeof g) == static_cast<ssize_t>(sizeof g);) reported = g;
    close(reports[0]);

    platform::PreferenceStore store(file);
    platform::PreferenceStore::SetInstance(&store);
    platform::log::Capture log;
    SpriteManager::SpriteShape tile = Tile(kPage);
    PageArchive::LoadNow(tile, 0, 0, blank, kPage, kPage);
    app::PageHistory& h = tile.work->history;
    const int generation = static_cast<int>(h.nextId()) - 1;
    EXPECT_TRUE(generation == reported || generation == reported + 1)
        << "round " << round << ": reopened generation " << generation << ", last reported " << reported;
    // Holds because the child carried on from lastGeneration and saved at least once. If the last
    // round ended at 12, this one has reported 13 or more.
    EXPECT_GT(generation, lastGeneration);
    ASSERT_EQ(h.picture(), Generation(kPage, generation)) << "round " << round;
    // Read straight from its own key. Its match with the work's picture shows that both went in as
    // one save; a torn one would pair generation g with g - 1.
    auto kept = app::TextureStore::ReadTextureFromStore(PageArchive::Prefix(0, 0) + "kept");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetPixels32(), h.picture());
    EXPECT_TRUE(log.lines().empty());
    // Every step is there: undoing them all gives the blank page.
    Texture2D page(kPage, kPage);
    page.SetPixels32(h.picture());
    // Reaches blank only while no old step has been dropped, so the rounds together must stay
    // within kMaxSteps and kByteBudget.
    while (h.Undo(page)) {
    }
    EXPECT_EQ(page.GetPixels32(), blank);
    // Taken out before store goes out of scope at the end of the round.
    platform::PreferenceStore::SetInstance(nullptr);
    lastGeneration = generation;
  }
}
