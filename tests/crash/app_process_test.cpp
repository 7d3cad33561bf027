// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program run as a whole, as a user or a script would: bad command lines, links in a run
// without a window, and a damaged store found at start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/image_codec.h"
#include "platform/preference_store.h"
#include "support/linked_assets.h"
#include "support/private_mount.h"
#include "run_app.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(AppProcess, CommandLineErrorsExitWithTwo) {
  const std::vector<std::vector<std::string>> bad = {
      {"--size", "12x"},     {"--size", "10x10"},     {"--frobnicate"},      {"--seed", "-3"},
      {"--page", "x"},       {"--page", "-1"},        {"--script", "/nonexistent/script.txt"},
      {"--language", "xx"},  {"--headless", "--window"}, {"--headless", "--scene", "Nope"},
  };
  for (const auto& args : bad) {
    const cbtest::AppRun run = cbtest::RunApp(args);
    EXPECT_EQ(run.exitCode, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "") << ": " << run.err;
    EXPECT_FALSE(run.err.empty());
  }
  for (const char* good : {"--help", "--version"}) EXPECT_EQ(cbtest::RunApp({good}).exitCode, 0) << good;
}

// Offscreen, the rate key's store link is logged and never opened, even with an opener on
// the PATH.
TEST(AppProcess, LinksInARunWithoutAWindowAreRecordedNeverOpened) {
  cbtest::TempDir dir;
  fs::create_directories(dir.path() / "bin");
  const std::string opener = dir.File("bin/xdg-open");
  std::ofstream(opener) << "#!/bin/sh\ntouch '" << dir.File("opened") << "'\n";
  fs::permissions(opener, fs::perms::owner_all);
  std::ofstream(dir.File("session.txt")) << "frames 5\nclick RateButton\nframes 5\nanswer-gate\nframes 5\nquit\n";

  const cbtest::AppRun run = cbtest::RunApp(
      {"--headless", "--scene", "Main", "--data-dir", dir.File("data"), "--assets",
       cbtest::AssetsWithLinks(cbtest::AssetsFolder(), dir.path().string()), "--script", dir.File("session.txt")},
      {"PATH=" + dir.File("bin") + ":/usr/bin:/bin"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Count(run.err, "OpenURL (no window, not opened): https://"), 1) << run.err;
  EXPECT_NE(run.err.find("/store/apps/details?id="), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(dir.File("opened")));
}

// A damaged store is moved aside at start and a fresh one made; the app says so once, in
// the log and in a band across the top of the screen, and the next start says nothing.
TEST(AppProcess, ADamagedStoreIsMovedAsideAndTheScreenSaysSo) {
  cbtest::TempDir dir;
  const fs::path data = dir.path() / "data";
  fs::create_directories(data);
  const std::string junk(8192, '\x17');
  std::ofstream(data / "prefs.sqlite", std::ios::binary) << junk;
  std::ofstream(dir.File("session.txt")) << "frames 5\nscreenshot " << dir.File("shot.png") << "\nquit\n";
  const std::vector<std::string> args = {"--headless", "--scene",  "Main", "--size", "1280x800", "--data-dir",
                                         data.string(), "--assets", cbtest::AssetsFolder(), "--script",
                                         dir.File("session.txt")};

  const cbtest::AppRun first = cbtest::RunApp(args);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(Count(first.err, "The saved settings and pictures could not be read"), 1) << first.err;
  std::vector<fs::path> aside;
  for (const auto& e : fs::directory_iterator(data))
    if (e.path().filename().string().rfind("prefs.sqlite.damaged-", 0) == 0) aside.push_back(e.path());
  ASSERT_EQ(aside.size(), 1u);
  const std::vector<std::uint8_t> kept = ReadBytes(aside[0]);
  EXPECT_EQ(std::string(kept.begin(), kept.end()), junk);

  // The band: dark across the top of the screen, the home screen below it.
  platform::Image shot;
  std::string error;
  ASSERT_TRUE(platform::DecodeImage(ReadBytes(dir.File("shot.png")), shot, error)) << error;
  auto pixel = [&](int x, int yFromTop) { return &shot.rgba[(static_cast<std::size_t>(yFromTop) * shot.width + x) * 4]; };
  const std::uint8_t* band = pixel(60, 40);
  EXPECT_LT(band[0] + band[1] + band[2], 3 * 90) << "no dark band at the top";

  const cbtest::AppRun second = cbtest::RunApp(args);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(second.err.find("could not be read"), std::string::npos) << second.err;
}

// On a data folder with no room left, the app runs, says the disk is full, and what it had
// saved before is still there afterwards, in a store that opens.
TEST(AppProcess, AFullDataFolderSaysSoAndLosesNothingSaved) {
  CB_ON_PRIVATE_TMPFS(16 << 20, [](cbtest::PrivateTmpfs& fs, cbtest::ChildChecks& check) {
    const std::string data = (fs.path() / "data").string();
    const std::string script = (fs.path() / "session.txt").string();
    std::ofstream(script) << "frames 5\nquit\n";
    auto run = [&](const char* page) {
      return cbtest::RunApp({"--headless", "--scene", "Play", "--page", page, "--data-dir", data, "--assets",
                             cbtest::AssetsFolder(), "--script", script});
    };
    const cbtest::AppRun first = run("12");
    check.Expect(first.exitCode == 0, "first run: " + first.err);

    fs.Fill();
    const cbtest::AppRun full = run("13");
    check.Expect(full.exitCode == 0, "run on a full disk: " + full.err);
    check.Expect(full.err.find("the disk is full") != std::string::npos, "no word of the full disk: " + full.err);
    fs.Drain();

    platform::PreferenceStore store(data + "/prefs.sqlite");
    check.Expect(!store.inMemoryFallback() && store.movedAsideTo().empty(), "the store does not open as it is");
    check.Expect(store.GetInt("ImageId") == 12, "the page saved before is lost: " + std::to_string(store.GetInt("ImageId")));
  });
}

// screenshot and save-page make the folders they need; a write that fails stops the run with
// exit code 1 and a message naming the line, the file and what the system said.
TEST(AppProcess, ScriptWritesMakeTheirFoldersAndSayWhyTheyFailed) {
  cbtest::TempDir dir;
  std::ofstream(dir.File("plain")) << "a file, not a folder";
  fs::create_directories(dir.path() / "taken.png");
  auto run = [&](const std::string& command, const std::string& path) {
    const std::string script = dir.File("session.txt");
    std::ofstream(script) << "frames 5\n" << command << " " << path << "\nquit\n";
    return cbtest::RunApp({"--headless", "--scene", "Play", "--page", "12", "--data-dir", dir.File("data"), "--assets",
                           cbtest::AssetsFolder(), "--script", script});
  };
  for (const std::string command : {"screenshot", "save-page"}) {
    const std::string made = dir.File("new/folders/" + command + ".png");
    const cbtest::AppRun good = run(command, made);
    EXPECT_EQ(good.exitCode, 0) << command << ": " << good.err;
    EXPECT_NE(good.out.find("wrote " + made), std::string::npos) << good.out;
    platform::Image image;
    std::string error;
    EXPECT_TRUE(platform::DecodeImage(ReadBytes(made), image, error)) << command << ": " << error;

    struct Case {
      std::string path, why;
    };
    for (const Case& c : {Case{dir.File("plain/shot.png"), "cannot create the folder '" + dir.File("plain") +
                                                               "': Not a directory"},
                          Case{dir.File("taken.png"), "cannot write '" + dir.File("taken.png") + "': Is a directory"}}) {
      const cbtest::AppRun bad = run(command, c.path);
      EXPECT_EQ(bad.exitCode, 1) << command << " " << c.path << ": " << bad.err;
      EXPECT_NE(bad.err.find("session.txt:2: " + command + ": " + c.why), std::string::npos) << bad.err;
    }
  }
}

}  // namespace

namespace {

// Every file below folder with its bytes, by path.
std::map<std::string, std::vector<std::uint8_t>> Contents(const fs::path& folder) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    files[fs::relative(entry.path(), folder).string()] = entry.is_regular_file() ? ReadBytes(entry.path()) : std::vector<std::uint8_t>{};
  return files;
}

}  // namespace

// The demo (a run with no display and no script) never plays on the family's album: the
// default data folder keeps every byte, with its answers and its kept pictures; the demo plays
// on a fresh temporary folder, says where its pictures went, and removes its data folder at
// the end unless asked to keep it.
TEST(AppProcess, TheDemoLeavesTheDefaultDataFolderUntouched) {
  cbtest::TempDir dir;
  const fs::path album = dir.path() / "xdg/colouring-book", temporary = dir.path() / "tmp";
  fs::create_directories(temporary);
  {
    platform::PreferenceStore store((album / "prefs.sqlite").string());
    store.SetInt("PersonalizeAds", 1);
    store.SetString("Page/0/10/kept", "a picture of ours");
    ASSERT_TRUE(store.Save());
  }
  const auto before = Contents(album);
  const std::vector<std::string> env = {"XDG_DATA_HOME=" + dir.File("xdg"), "TMPDIR=" + temporary.string()};

  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "--keep-demo" : "the demo");
    std::vector<std::string> args = {"--headless", "--assets", cbtest::AssetsFolder()};
    if (keep) args.push_back("--keep-demo");
    const cbtest::AppRun run = cbtest::RunApp(args, env);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Contents(album), before) << "the demo changed the album";

    const std::string said = "The demo's pictures are in ";
    const std::size_t at = run.out.find(said);
    ASSERT_NE(at, std::string::npos) << run.out;
    const fs::path pictures = run.out.substr(at + said.size(), run.out.find('\n', at) - at - said.size());
    EXPECT_EQ(pictures.parent_path().parent_path(), temporary) << pictures;
    EXPECT_TRUE(fs::exists(pictures / "03-grid.png")) << pictures;
    EXPECT_EQ(fs::exists(pictures.parent_path() / "data/prefs.sqlite"), keep);
    EXPECT_NE(run.out.find(keep ? "kept at the end" : "removed at the end"), std::string::npos) << run.out;
    fs::remove_all(pictures.parent_path());
  }
}
