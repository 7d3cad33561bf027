// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A keep that the store cannot take: with the store locked by another program, or the disk
// full, the screen says why instead of "Kept", the work stays readable in memory and the save
// is tried again after a wait; once the lock goes or there is room it goes in and "Kept" is
// said. The longest main-thread stall of a failed save is printed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "album/background_work.h"
#include "album/page_archive.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "support/private_mount.h"
#include "support/temp_dir.h"

using namespace engine;
using app::PageArchive;
using app::SpriteManager;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSide = 128;

// A picture of noise, so its PNG is about as large as its pixels.
Texture2D Noise(unsigned seed) {
  Texture2D t(kSide, kSide);
  std::mt19937 rng(seed);
  std::vector<Color32> p(static_cast<std::size_t>(kSide) * kSide);
  for (Color32& c : p) c = Color32(static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()), 9, 255);
  t.SetPixels32(p);
  return t;
}

SpriteManager::SpriteShape Tile() {
  auto texture = std::make_shared<Texture2D>(kSide, kSide, Color32{255, 255, 255, 255});
  texture->name = "page";
  SpriteManager::SpriteShape tile{Sprite::Create(texture), false, "", {1, 1, 1}, {}};
  tile.Work().history.Reset(kSide, kSide, texture->GetPixels32());
  return tile;
}

// Colours the tile's page with picture as one step and keeps it, as "Keep it" does; the
// encoding runs on the workers and the write on this thread. Returns how long the write
// held this thread, in milliseconds.
double Keep(SpriteManager::SpriteShape& tile, Texture2D& picture) {
  tile.work->history.Commit(picture, {0, 0, kSide, kSide});
  tile.Keep(picture);
  PageArchive::QueueSave(tile, 0, 12, true, true);
  app::BackgroundWork::Instance().WaitForJobs();
  const auto start = Clock::now();
  app::BackgroundWork::Instance().Poll();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The same, encoded and written at once (in a forked child, where the workers are not).
void KeepNow(SpriteManager::SpriteShape& tile, Texture2D& picture) {
  tile.work->history.Commit(picture, {0, 0, kSide, kSide});
  tile.Keep(picture);
  PageArchive::SaveNow(tile, 0, 12, true, true);
}

double RetryAfter(double seconds) {
  Time::unscaledTime += static_cast<float>(seconds);
  const auto start = Clock::now();
  PageArchive::Poll();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// What the feedback card said, in order.
std::vector<std::string> Said(const platform::log::Capture& log) {
  std::vector<std::string> said;
  for (const auto& line : log.lines())
    if (line.text.rfind("Feedback: ", 0) == 0) said.push_back(line.text.substr(10));
  return said;
}

std::string Stored(const std::string& file, const std::string& key) {
  platform::PreferenceStore reader(file);
  return reader.GetString(key);
}

}  // namespace

TEST(FailedSave, AKeepWithTheStoreLockedSaysSoKeepsTheWorkAndGoesInOnceItIsFree) {
  cbtest::TempDir dir;
  const std::string file = dir.File("prefs.sqlite");
  // Another program, started before this one has threads of its own (a child forked later
  // could inherit a lock one of them holds), takes the store in an exclusive transaction when
  // told to and holds it until told to let go.
  int go[2], locked[2], release[2];
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(locked), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    close(go[1]);
    close(locked[0]);
    close(release[1]);  // so that the reads below end if the test does
    char byte = 0;
    if (read(go[0], &byte, 1) != 1) _exit(2);
    sqlite3* db = nullptr;
    const bool opened = sqlite3_open(file.c_str(), &db) == SQLITE_OK;
    sqlite3_busy_timeout(db, 5000);
    byte = opened && sqlite3_exec(db, "BEGIN EXCLUSIVE; INSERT INTO preferences VALUES ('x', 0, 1)", nullptr, nullptr,
                                  nullptr) == SQLITE_OK
               ? 1
               : 0;
    if (write(locked[1], &byte, 1) != 1 || read(release[0], &byte, 1) != 1) _exit(2);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    _exit(0);
  }
  close(go[0]);
  close(locked[1]);
  close(release[0]);

  Engine engine;
  PageArchive::ForgetTrouble();
  platform::PreferenceStore store(file);
  platform::PreferenceStore::SetInstance(&store);
  SpriteManager::SpriteShape tile = Tile();
  Texture2D first = Noise(1), second = Noise(2);
  {
    platform::log::Capture log;
    Keep(tile, first);
    EXPECT_EQ(Said(log), std::vector<std::string>{"Kept"});
  }
  const std::string keptBefore = store.GetString("Page/0/12/kept");

  char byte = 1;
  ASSERT_EQ(write(go[1], &byte, 1), 1);
  ASSERT_EQ(read(locked[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1) << "the other program could not lock the store";

  platform::log::Capture log;
  double stall = Keep(tile, second);
  EXPECT_EQ(Said(log), std::vector<std::string>{"Could not keep the picture: another program is using the album"});
  // The work is still there to read and to save, and the tile shows it.
  EXPECT_TRUE(store.hasUnsavedChanges());
  const std::string keptNow = store.GetString("Page/0/12/kept");
  EXPECT_NE(keptNow, keptBefore);
  EXPECT_EQ(tile.sprite->texture->GetPixels32(), second.GetPixels32());
  // Not yet, then again in vain (said once), then once the lock is gone.
  EXPECT_GT(PageArchive::retryAt(), Time::unscaledTime);
  stall = std::max(stall, RetryAfter(0.5));
  stall = std::max(stall, RetryAfter(1));
  EXPECT_EQ(Said(log).size(), 1u);
  EXPECT_GT(PageArchive::retryAt(), Time::unscaledTime + 1.5f) << "the wait does not grow";
  ASSERT_EQ(write(release[1], &byte, 1), 1);
  ASSERT_EQ(waitpid(other, nullptr, 0), other);
  RetryAfter(30);
  EXPECT_EQ(Said(log).back(), "Kept");
  EXPECT_FALSE(store.hasUnsavedChanges());
  EXPECT_LT(PageArchive::retryAt(), 0);
  EXPECT_EQ(Stored(file, "Page/0/12/kept"), keptNow);
  std::printf("longest main-thread stall of a save failing on a locked store: %.2f ms\n", stall);
  platform::PreferenceStore::SetInstance(nullptr);
}

// On a 2 MB disk: a keep that finds the disk full says so and waits; with room again it goes
// in, and after every save the write-ahead log is cut back to nothing so its room is free.
TEST(FailedSave, AKeepOnAFullDiskSaysSoAndGoesInOnceThereIsRoom) {
  const auto body = [](cbtest::PrivateTmpfs& disk, cbtest::ChildChecks& check) {
    const std::string file = (disk.path() / "prefs.sqlite").string();
    const std::string wal = file + "-wal";
    Engine engine;
    PageArchive::ForgetTrouble();
    platform::PreferenceStore store(file);
    platform::PreferenceStore::SetInstance(&store);
    SpriteManager::SpriteShape tile = Tile();
    Texture2D first = Noise(1), second = Noise(2);
    platform::log::Capture log;
    KeepNow(tile, first);
    check.Expect(Said(log) == std::vector<std::string>{"Kept"}, "the first keep was not kept");
    store.WaitForLogTruncation();
    check.Expect(std::filesystem::file_size(wal) == 0, "the log was not cut back after a save");

    disk.Fill();
    KeepNow(tile, second);
    const double stall = RetryAfter(1.5);
    check.Expect(Said(log) == std::vector<std::string>{"Kept", "Could not keep the picture: the disk is full"},
                 "a keep on a full disk did not say so");
    check.Expect(store.hasUnsavedChanges() && !store.GetString("Page/0/12/kept").empty(),
                 "the work was not kept in memory");
    disk.Drain();
    RetryAfter(30);
    check.Expect(Said(log).back() == "Kept" && !store.hasUnsavedChanges(), "the save did not go in with room again");
    store.WaitForLogTruncation();
    check.Expect(std::filesystem::file_size(wal) == 0, "the log was not cut back after the retry");
    check.Expect(Stored(file, "Page/0/12/kept") == store.GetString("Page/0/12/kept"), "the kept picture is not stored");
    std::printf("longest main-thread stall of a save failing on a full disk: %.2f ms\n", stall);
    std::fflush(stdout);
    platform::PreferenceStore::SetInstance(nullptr);
  };
  CB_ON_PRIVATE_TMPFS(2 << 20, body);
}
