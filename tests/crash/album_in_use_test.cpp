// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Two copies of the app on one data folder, and a store another program holds, as a user
// meets them: the second copy is refused and writes nothing, the first loses nothing; a keep
// the store cannot take is never called kept, and quitting with it unsaved says so.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/preference_store.h"
#include "run_app.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> PlayArgs(const fs::path& data, const std::string& script) {
  return {"--headless",
          "--scene",
          "Play",
          "--page",
          "12",
          "--size",
          "1280x800",
          "--data-dir",
          data.string(),
          "--assets",
          cbtest::AssetsFolder(),
          "--script",
          script};
}

// Colours page 12 with the pen given, writes the page, keeps it and goes home; then marks
// that it has, and stays a while.
std::string ColourAndKeep(int pen, const std::string& page, const std::string& marker, int stay) {
  return "frames 600\nclick " + std::to_string(pen) + "\nframes 5\ntap-page 40 40\nsave-page " + page +
         "\nframes 20\nclick HomeButton\nframes 20\nclick KeepAndGoHome\nframes 60\nscreenshot " + marker +
         "\nframes " + std::to_string(stay) + "\nquit\n";
}

// The kept picture of page 12 as the store holds it (Base64 PNG).
std::string Kept(const fs::path& data) {
  platform::PreferenceStore store((data / "prefs.sqlite").string());
  return store.GetString("Page/0/12/kept");
}

TEST(AlbumInUse, ASecondCopyOnTheSameFolderIsRefusedAndTheFirstLosesNothing) {
  cbtest::TempDir dir;
  const fs::path data = dir.path() / "data";
  const std::string firstScript = dir.File("first.txt"), secondScript = dir.File("second.txt");
  std::ofstream(firstScript) << ColourAndKeep(1, dir.File("first-page.png"), dir.File("first-kept.png"), 8000);
  std::ofstream(secondScript) << ColourAndKeep(3, dir.File("second-page.png"), dir.File("second-kept.png"), 0);

  const pid_t first = cbtest::StartProgram(CB_APP_BINARY, PlayArgs(data, firstScript), {}, dir.File("first.out"), "");
  ASSERT_GT(first, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!fs::exists(dir.File("first-kept.png")) && std::chrono::steady_clock::now() < deadline &&
         waitpid(first, nullptr, WNOHANG) == 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(fs::exists(dir.File("first-kept.png"))) << ReadText(dir.File("first.out"));

  const cbtest::AppRun second = cbtest::RunApp(PlayArgs(data, secondScript));
  const bool firstStillRunning = waitpid(first, nullptr, WNOHANG) == 0;
  int status = 0;
  ASSERT_EQ(waitpid(first, &status, 0), first);
  ASSERT_TRUE(firstStillRunning) << "the first copy ended before the second started";
  EXPECT_EQ(second.exitCode, 3) << second.err;
  EXPECT_NE(second.err.find("This album is already open in another window"), std::string::npos) << second.err;
  EXPECT_FALSE(fs::exists(dir.File("second-page.png")) || fs::exists(dir.File("second-kept.png")))
      << "the second copy ran its session";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadText(dir.File("first.out"));

  // The album holds the first copy's page, kept, and the folder opens for the next copy.
  const std::string check = dir.File("check.txt");
  std::ofstream(check) << "frames 10\nsave-page " + dir.File("again.png") + "\nquit\n";
  const cbtest::AppRun again = cbtest::RunApp(PlayArgs(data, check));
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_TRUE(ReadText(dir.File("again.png")) == ReadText(dir.File("first-page.png")))
      << "the page is not as the first copy left it";
  EXPECT_FALSE(Kept(data).empty());
}

TEST(AlbumInUse, AKeepTheStoreCannotTakeIsNeverCalledKeptAndQuittingSaysItIsLost) {
  cbtest::TempDir dir;
  const fs::path data = dir.path() / "data";
  const std::string firstScript = dir.File("first.txt"), lockedScript = dir.File("locked.txt");
  std::ofstream(firstScript) << ColourAndKeep(1, dir.File("first-page.png"), dir.File("first-kept.png"), 0);
  std::ofstream(lockedScript) << ColourAndKeep(3, dir.File("locked-page.png"), dir.File("locked-kept.png"), 400);
  const cbtest::AppRun first = cbtest::RunApp(PlayArgs(data, firstScript));
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const std::string keptBefore = Kept(data);
  ASSERT_FALSE(keptBefore.empty());

  // Another program holds the store's write lock for the whole run.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((data / "prefs.sqlite").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT OR REPLACE INTO preferences VALUES ('other', 0, 1)", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  const auto started = std::chrono::steady_clock::now();
  const cbtest::AppRun locked = cbtest::RunApp(PlayArgs(data, lockedScript));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_EQ(locked.exitCode, 4) << locked.err;
  EXPECT_NE(locked.err.find("Feedback: Could not keep the picture: another program is using the album"),
            std::string::npos)
      << locked.err;
  EXPECT_EQ(locked.err.find("Feedback: Kept"), std::string::npos) << locked.err;
  EXPECT_NE(locked.err.find("The colouring since the last save is lost."), std::string::npos) << locked.err;
  // What was saved before is as it was.
  EXPECT_EQ(Kept(data), keptBefore);
  std::printf("a run with the store locked throughout took %.1f s\n", seconds);
}

}  // namespace
