// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Bad content, run as a user would run the app on it: a copy of the assets folder with one
// thing spoilt (a page picture missing, cut short, claiming a giant size, or a folder, a pipe
// or /dev/zero in its place; a catalogue entry of the wrong kind or missing a field; unknown
// fields; an empty palette; an album with no pages; a settings file that is not JSON), a store
// with garbage in every key the app reads, a stored page that is no page, a read-only data
// folder. Each time the app starts, says what is wrong in one line naming the file, the entry
// and the field, shows what it can (one bad tile leaves only that tile out of the album), and
// neither crashes nor hangs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base64.h"
#include "platform/preference_store.h"
#include "run_app.h"
#include "support/private_mount.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kTimeoutSeconds = 60;  // a hang is a failure, not a wait

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A copy of the real assets folder made of links, except along the paths given, which are
// left for the case to put something in; folders on the way are real folders of links.
void MirrorAssets(const fs::path& from, const fs::path& to, const std::vector<std::string>& spoilt) {
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from)) {
    const std::string name = entry.path().filename().string();
    std::vector<std::string> below;
    bool itself = false;
    for (const std::string& s : spoilt) {
      if (s == name) itself = true;
      if (s.rfind(name + "/", 0) == 0) below.push_back(s.substr(name.size() + 1));
    }
    if (itself) continue;
    if (below.empty())
      fs::create_symlink(fs::absolute(entry.path()), to / name);
    else
      MirrorAssets(entry.path(), to / name, below);
  }
}

json Catalogue() { return json::parse(ReadText(fs::path(cbtest::AssetsFolder()) / "catalogue.json")); }

// Runs the app on assets and data with a script; a run that takes too long is killed and
// counts as a hang.
cbtest::AppRun RunOn(const fs::path& assets, const fs::path& data, const std::string& scene, const std::string& script,
                   const fs::path& scratch, std::vector<std::string> more = {}) {
  const std::string path = (scratch / "session.txt").string();
  WriteText(path, script);
  std::vector<std::string> args = {"--headless", "--scene", scene, "--size", "1280x800", "--data-dir", data.string(),
                                   "--assets", assets.string(), "--script", path};
  args.insert(args.end(), more.begin(), more.end());
  return cbtest::RunApp(args, {}, kTimeoutSeconds);
}

// Opens the album and then a page of it; the tile is pressed by its number.
std::string AlbumThenPage(int tile) {
  return "frames 5\nclick PlayButton\nframes 80\nclick " + std::to_string(tile) +
         "\nframes 40\ntap-page 40 40\nframes 10\nquit\n";
}

struct Spoilt {
  const char* what;
  std::vector<std::string> paths;                // left out of the mirror, for make to fill
  std::function<void(const fs::path& assets)> make;
  std::string said;                              // a line of the log holds this
  bool unreadablePicture = false;                // the tile stays, saying its page could not be read
};

// A file that cuts a real one short.
std::function<void(const fs::path&)> CutShort(const std::string& relative, std::size_t bytes) {
  return [relative, bytes](const fs::path& assets) {
    const std::string whole = ReadText(fs::path(cbtest::AssetsFolder()) / relative);
    WriteText(assets / relative, whole.substr(0, bytes));
  };
}

std::function<void(const fs::path&)> Catalogued(const std::function<void(json&)>& edit) {
  return [edit](const fs::path& assets) {
    json doc = Catalogue();
    edit(doc);
    WriteText(assets / "catalogue.json", doc.dump(1));
  };
}

// A PNG whose header claims 60000 x 60000 pixels, with the rest of a tiny picture after it.
std::string GiantPng() {
  std::string png = ReadText(fs::path(cbtest::AssetsFolder()) / "pages/page_02.png");
  auto put32 = [&png](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>(v >> (24 - 8 * i));
  };
  put32(16, 60000);
  put32(20, 60000);
  return png;
}

class BadContent : public ::testing::Test {
 protected:
  fs::path Assets(const Spoilt& s) {
    const fs::path assets = dir.path() / "assets";
    fs::remove_all(assets);
    MirrorAssets(cbtest::AssetsFolder(), assets, s.paths);
    if (s.make) s.make(assets);
    return assets;
  }
  fs::path Data() {
    const fs::path data = dir.path() / "data";
    fs::remove_all(data);
    return data;
  }
  cbtest::TempDir dir;
};

// One bad tile (tile 11, the album's second page) changes only that tile: the next page opens
// from the album and takes a fill. A page whose picture cannot be read keeps its tile, which
// says so and opens nothing; any other fault leaves the tile out. The log says which entry and
// field, and why.
TEST_F(BadContent, OneBadTileLeavesOnlyThatTileOut) {
  const std::string picture = "pages/page_02.png";  // tile 11's
  const std::string at = "catalogue.json: albums[0].tiles[11].";
  const Spoilt cases[] = {
      {"missing picture", {picture}, nullptr, at + "picture: picture '" + picture + "' cannot be read: it does not exist", true},
      {"picture cut short", {picture}, CutShort(picture, 300), at + "picture: picture '" + picture + "'", true},
      {"picture claiming 60000 x 60000", {picture}, [&](const fs::path& a) { WriteText(a / picture, GiantPng()); },
       at + "picture: picture '" + picture + "'", true},
      {"a folder", {picture}, [&](const fs::path& a) { fs::create_directories(a / picture); },
       at + "picture: picture '" + picture + "' cannot be read: it is a folder", true},
      {"a pipe", {picture}, [&](const fs::path& a) { mkfifo((a / picture).c_str(), 0600); },
       at + "picture: picture '" + picture + "' cannot be read: it is a pipe", true},
      {"/dev/zero", {picture}, [&](const fs::path& a) { fs::create_symlink("/dev/zero", a / picture); },
       at + "picture: picture '" + picture + "' cannot be read: it is a device", true},
      {"a scale of the wrong kind", {"catalogue.json"},
       Catalogued([](json& d) { d["albums"][0]["tiles"][11]["scale"] = "big"; }), at + "scale: expected three numbers"},
      {"a title of the wrong kind", {"catalogue.json"},
       Catalogued([](json& d) { d["albums"][0]["tiles"][11]["title"] = 11; }), at + "title: expected text"},
      {"no picture field", {"catalogue.json"}, Catalogued([](json& d) { d["albums"][0]["tiles"][11].erase("picture"); }),
       at + "picture: expected a file name"},
      {"not an object", {"catalogue.json"}, Catalogued([](json& d) { d["albums"][0]["tiles"][11] = 42; }),
       "catalogue.json: albums[0].tiles[11].: expected an object"},
  };
  for (const Spoilt& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path assets = Assets(c);
    const cbtest::AppRun opened = RunOn(assets, Data(), "Main", AlbumThenPage(12), dir.path());
    EXPECT_EQ(opened.exitCode, 0) << opened.err;
    EXPECT_NE(opened.err.find(c.said), std::string::npos) << opened.err;
    if (c.unreadablePicture) {
      EXPECT_NE(opened.err.find("; the tile says the page could not be read"), std::string::npos) << opened.err;
      const cbtest::AppRun pressed =
          RunOn(assets, Data(), "Main", "frames 5\nclick PlayButton\nframes 80\nclick 11\nframes 40\nquit\n", dir.path());
      EXPECT_EQ(pressed.exitCode, 0) << pressed.err;
      EXPECT_EQ(pressed.err.find("imageID: 11"), std::string::npos) << "the tile opened its page: " << pressed.err;
      continue;
    }
    EXPECT_NE(opened.err.find("; the tile is left out"), std::string::npos) << opened.err;
    const cbtest::AppRun missing = RunOn(assets, Data(), "Main", AlbumThenPage(11), dir.path());
    EXPECT_EQ(missing.exitCode, 1) << missing.err;
    EXPECT_NE(missing.err.find("no active object is named '11'"), std::string::npos) << missing.err;
  }
}

// Faults beyond one tile: the app starts and shows what it can, with a line that names the
// file (and the entry and field where there is one).
TEST_F(BadContent, TheAppStartsAndSaysWhatIsWrong) {
  struct Case {
    Spoilt spoilt;
    std::string scene, script;
  };
  const std::string home = "frames 5\nclick PlayButton\nframes 80\nquit\n";
  const std::string page = "frames 20\ntap-page 40 40\nframes 10\nquit\n";
  const Case cases[] = {
      {{"catalogue not JSON", {"catalogue.json"}, [](const fs::path& a) { WriteText(a / "catalogue.json", "{ albums"); },
        "catalogue.json: [json.exception.parse_error"},
       "Main", home},
      {{"catalogue a pipe", {"catalogue.json"}, [](const fs::path& a) { mkfifo((a / "catalogue.json").c_str(), 0600); },
        "catalogue.json: cannot be read ("},
       "Main", home},
      {{"catalogue a folder", {"catalogue.json"}, [](const fs::path& a) { fs::create_directories(a / "catalogue.json"); },
        "catalogue.json: cannot be read ("},
       "Main", home},
      {{"catalogue /dev/zero", {"catalogue.json"},
        [](const fs::path& a) { fs::create_symlink("/dev/zero", a / "catalogue.json"); }, "it is a device"},
       "Main", home},
      {{"an album of promotions only", {"catalogue.json"},
        Catalogued([](json& d) {
          json& tiles = d["albums"][0]["tiles"];
          tiles.erase(tiles.begin() + 10, tiles.end());
        }),
        "the album has no page to colour"},
       "Play", "frames 20\nquit\n"},
      {{"an album with no tiles", {"catalogue.json"}, Catalogued([](json& d) { d["albums"][0]["tiles"] = json::array(); }),
        "No Image Found in the selected album"},
       "Play", "frames 20\nquit\n"},
      {{"an album that is not one", {"catalogue.json"}, Catalogued([](json& d) { d["albums"][0] = "album"; }),
        "catalogue.json: albums[0].tiles: expected a list of tiles; the album shows no pages"},
       "Main", home},
      {{"unknown fields", {"catalogue.json"},
        Catalogued([](json& d) {
          d["albums"][0]["tiles"][12]["colour"] = "red";
          d["albums"][0]["sorting"] = 1;
        }),
        "catalogue.json: albums[0].tiles[12]: unknown field 'colour' is ignored"},
       "Main", AlbumThenPage(12)},
      {{"empty palettes", {"palettes.json"},
        [](const fs::path& a) { WriteText(a / "palettes.json", R"({"bucket": [], "brush": []})"); },
        "palettes.json: bucket: the palette has no pens"},
       "Play", page},
      {{"palettes not JSON", {"palettes.json"}, [](const fs::path& a) { WriteText(a / "palettes.json", "[1,"); },
        "palettes.json: [json.exception.parse_error"},
       "Play", page},
      {{"a pen picture a pipe", {"palettes.json", "pens/pipe.png"},
        [](const fs::path& a) {
          json doc = json::parse(ReadText(fs::path(cbtest::AssetsFolder()) / "palettes.json"));
          doc["bucket"][0]["picture"] = "pens/pipe.png";
          WriteText(a / "palettes.json", doc.dump());
          mkfifo((a / "pens/pipe.png").c_str(), 0600);
        },
        "palettes.json: bucket[0].picture: 'pens/pipe.png' cannot be read"},
       "Play", page},
      {{"settings not JSON", {"settings.json"}, [](const fs::path& a) { WriteText(a / "settings.json", "productName="); },
        "settings.json: [json.exception.parse_error"},
       "Main", home},
      {{"settings a folder", {"settings.json"}, [](const fs::path& a) { fs::create_directories(a / "settings.json"); },
        "settings.json: cannot be read ("},
       "Main", home},
      {{"a sound a pipe", {"sounds/click.ogg"}, [](const fs::path& a) { mkfifo((a / "sounds/click.ogg").c_str(), 0600); },
        "sound 'sounds/click.ogg' cannot be read ("},
       "Main", home},
      {{"the font a pipe", {"fonts/Quicksand-Regular.ttf"},
        [](const fs::path& a) { mkfifo((a / "fonts/Quicksand-Regular.ttf").c_str(), 0600); },
        "Quicksand-Regular.ttf cannot be opened: it is a pipe"},
       "MyPictures", "frames 30\nquit\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spoilt.what);
    const cbtest::AppRun run = RunOn(Assets(c.spoilt), Data(), c.scene, c.script, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find(c.spoilt.said), std::string::npos) << run.err;
  }
}

// A stored page that is no page of the album, from the store or from the command line: the
// album's first page (tile 10) opens, with a warning, and the store is mended.
TEST_F(BadContent, AStoredPageThatIsNoPageOpensTheFirstPage) {
  const fs::path assets = cbtest::AssetsFolder();
  const std::string save = "frames 20\nsave-page " + dir.File("page.png") + "\nquit\n";
  const cbtest::AppRun reference = RunOn(assets, Data(), "Play", save, dir.path(), {"--page", "10"});
  ASSERT_EQ(reference.exitCode, 0) << reference.err;
  const std::string first = ReadText(dir.File("page.png"));
  ASSERT_FALSE(first.empty());

  const std::string range = " is not a tile of the album (0 to " + std::to_string(Catalogue()["albums"][0]["tiles"].size() - 1) + ")";
  struct Case {
    const char* what;
    std::function<void(platform::PreferenceStore&)> store;
    std::vector<std::string> args;
    std::string said;
  };
  const Case cases[] = {
      {"text", [](platform::PreferenceStore& s) { s.SetString("ImageId", "twelve"); }, {},
       "\"ImageId\" is not a whole number"},
      {"a fraction", [](platform::PreferenceStore& s) { s.SetFloat("ImageId", 12.5f); }, {},
       "\"ImageId\" is not a whole number"},
      {"negative", [](platform::PreferenceStore& s) { s.SetInt("ImageId", -5); }, {},
       "\"ImageId\" -5" + range},
      {"huge", [](platform::PreferenceStore& s) { s.SetInt("ImageId", std::numeric_limits<std::int32_t>::max()); },
       {}, "\"ImageId\" 2147483647" + range},
      {"a promotion", [](platform::PreferenceStore& s) { s.SetInt("ImageId", 0); }, {},
       "\"ImageId\" 0 is a promotional tile, not a page"},
      {"--page past the album", nullptr, {"--page", "99999"}, "\"ImageId\" 99999" + range},
      {"--page of a promotion", nullptr, {"--page", "3"}, "\"ImageId\" 3 is a promotional tile, not a page"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path data = Data();
    if (c.store) {
      platform::PreferenceStore store((data / "prefs.sqlite").string());
      c.store(store);
      ASSERT_TRUE(store.Save());
    }
    fs::remove(dir.File("page.png"));
    const cbtest::AppRun run = RunOn(assets, data, "Play", save, dir.path(), c.args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("warning " + c.said + "; the album's first page, tile 10, opens instead"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ReadText(dir.File("page.png")), first) << "not the album's first page";
    platform::PreferenceStore store((data / "prefs.sqlite").string());
    EXPECT_EQ(store.GetInt("ImageId", -1), 10);
  }
}

// Garbage in every key the app reads, of every kind: each screen opens and takes a few taps,
// and the app ends cleanly.
TEST_F(BadContent, AStoreWithGarbageInEveryKeyOpensEveryScreen) {
  const fs::path data = Data();
  {
    platform::PreferenceStore store((data / "prefs.sqlite").string());
    const std::string picture = platform::Base64Encode(std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3});
    const std::vector<std::function<void(const std::string&)>> garbage = {
        [&](const std::string& k) { store.SetString(k, "garbage \x01\xff"); },
        [&](const std::string& k) { store.SetInt(k, std::numeric_limits<std::int32_t>::min()); },
        [&](const std::string& k) { store.SetFloat(k, std::numeric_limits<float>::quiet_NaN()); },
        [&](const std::string& k) { store.SetString(k, picture); },
        [&](const std::string& k) { store.SetString(k, "1 99999 99999 7 3 1 2 3"); },
        [&](const std::string& k) { store.SetInt(k, 1); },
    };
    std::vector<std::string> keys = {"ImageId", "AlbumId", "isFirstStart", "PersonalizeAds", "SOUND", "Clear",
                                     "hueValue", "saturationValue", "Value"};
    for (int t = 0; t < 46; ++t) {
      const std::string page = "Page/0/" + std::to_string(t) + "/";
      for (const char* part : {"picture", "history", "kept", "step/1", "step/2", "celebrated"}) keys.push_back(page + part);
      const std::string old = "Album0-SpriteShape" + std::to_string(t);
      for (const char* part : {"-HistoryPointer", "-HistorySize", "-Element0-position", "-Element0-oldColor",
                               "-Element0-newColor"})
        keys.push_back(old + part);
    }
    for (int i = 0; i < 20; ++i) keys.push_back("Image" + std::to_string(i));
    for (const char* name : {"page_01", "page_02", "page_03", "page_04"}) keys.push_back(name);
    for (std::size_t i = 0; i < keys.size(); ++i) garbage[i % garbage.size()](keys[i]);
    ASSERT_TRUE(store.Save());
  }
  const std::string taps = "frames 30\ntap 640 400\ntap 200 200\ndrag 300 300 900 500 10\nkey back\nframes 30\nquit\n";
  for (const char* scene : {"Splash", "Main", "Play", "Puzzle", "Studio", "SplashRoom", "MyPictures"}) {
    SCOPED_TRACE(scene);
    const cbtest::AppRun run = RunOn(cbtest::AssetsFolder(), data, scene, taps, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
  }
  const cbtest::AppRun album = RunOn(cbtest::AssetsFolder(), data, "Main", AlbumThenPage(12), dir.path());
  EXPECT_EQ(album.exitCode, 0) << album.err;
}

// A data folder that cannot be written (after a first run filled it): the app reads what is
// there, says it cannot keep changes, and runs every screen.
TEST_F(BadContent, AReadOnlyDataFolderIsReadAndSaidSo) {
  const auto body = [](cbtest::PrivateTmpfs& disk, cbtest::ChildChecks& check) {
    const fs::path data = disk.path() / "data";
    cbtest::TempDir scratch;  // scripts, where there is room
    const std::string page = "frames 20\ntap-page 40 40\nframes 10\nquit\n";
    const cbtest::AppRun first = RunOn(cbtest::AssetsFolder(), data, "Play", page, scratch.path(), {"--page", "12"});
    check.Expect(first.exitCode == 0, "first run: " + first.err);
    check.Expect(disk.SetReadOnly(true), "cannot make the folder read-only");
    const std::pair<const char*, std::string> runs[] = {
        {"Main", AlbumThenPage(12)}, {"Play", page}, {"MyPictures", "frames 30\ntap 640 400\nframes 10\nquit\n"}};
    for (const auto& [scene, script] : runs) {
      const cbtest::AppRun run = RunOn(cbtest::AssetsFolder(), data, scene, script, scratch.path());
      check.Expect(run.exitCode == 0, std::string(scene) + ": " + run.err);
      check.Expect(run.err.find("can be read but not written") != std::string::npos,
                   std::string(scene) + " did not say the store cannot be written: " + run.err);
    }
  };
  CB_ON_PRIVATE_TMPFS(16 << 20, body);
}

}  // namespace
