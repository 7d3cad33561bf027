// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A disk that fills up while the app colours, keeps and saves: the data folder (and the
// pictures folder, which a run without a window keeps inside it) on a small tmpfs of its own.
// A first run colours a page, lets it autosave, saves it to the gallery and keeps it; then the
// disk is filled, leaving too little room for a picture, and a second run does it all again.
// It says that the disk is full, in the log and on screen; it loses nothing the first run
// saved, leaves no half-written file, and a third run with room again finds the first run's
// work.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/image_codec.h"
#include "platform/preference_store.h"
#include "run_app.h"
#include "soak/store_digest.h"
#include "support/private_mount.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every file under the folder, relative to it, with its bytes.
std::map<std::string, std::string> Files(const fs::path& root) {
  std::map<std::string, std::string> out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file()) out[it->path().lexically_relative(root).string()] = ReadText(it->path());
  return out;
}

// Colours page 12 (a tap on its background with the pen given), writes the page to page,
// waits past the autosave, saves the picture to the gallery and takes a screenshot, keeps it
// and quits. Both files go where there is room. Each step waits long enough for a notice
// band (8 s) to have gone, so that no tap lands on one.
std::string ColourKeepAndSave(int pen, const std::string& page, const std::string& shot) {
  return "frames 600\nclick " + std::to_string(pen) + "\nframes 5\ntap-page 40 40\nsave-page " + page +
         "\nframes 240\nframes 600\nclick ShareButton\nframes 40\nclick SaveToGallery\nframes 10\nscreenshot " +
         shot + "\nframes 600\nclick CloseShare\nframes 40\nclick HomeButton\nframes 20\nclick KeepAndGoHome\n"
         "frames 60\nquit\n";
}

platform::Image Decoded(const std::string& path) {
  const std::string bytes = ReadText(path);
  platform::Image image;
  std::string error;
  platform::DecodeImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), image, error);
  return image;
}

TEST(FullDisk, ColouringKeepingAndSavingSayTheDiskIsFullAndLoseNothing) {
  cbtest::TempDir outside;  // scripts and screenshots, where there is room
  const auto body = [&outside](cbtest::PrivateTmpfs& disk, cbtest::ChildChecks& check) {
    const fs::path data = disk.path() / "data";
    auto run = [&](const std::string& name, const std::string& script) {
      const std::string path = outside.File(name + ".txt");
      std::ofstream(path) << script;
      return cbtest::RunApp({"--headless", "--scene", "Play", "--page", "12", "--size", "1280x800", "--data-dir",
                             data.string(), "--assets", cbtest::AssetsFolder(), "--script", path});
    };
    const cbtest::AppRun first = run("first", ColourKeepAndSave(1, outside.File("first-page.png"), outside.File("first.png")));
    if (!check.Expect(first.exitCode == 0, "first run: " + first.err)) return;
    const std::map<std::string, std::string> saved = Files(data);
    std::uint64_t digest = 0;
    {
      platform::PreferenceStore store((data / "prefs.sqlite").string());
      digest = soak::StoreDigest(store);
      check.Expect(store.HasKey("Page/0/12/picture") && store.HasKey("Page/0/12/kept"), "the first run kept nothing");
    }
    int pictures = 0;
    for (const auto& [name, bytes] : saved) pictures += name.rfind("Pictures/MyArt/", 0) == 0;
    check.Expect(pictures == 1, "the first run saved " + std::to_string(pictures) + " gallery pictures");

    // Room for the store to open and little more: no picture fits.
    disk.Fill();
    const fs::path filler = disk.path() / "filler";
    fs::resize_file(filler, fs::file_size(filler) - (96 << 10));
    const cbtest::AppRun full = run("full", ColourKeepAndSave(3, outside.File("full-page.png"), outside.File("full.png")));
    // The keep says it could not keep the picture, never "Kept", and the quit says what is
    // lost and exits with its own status.
    check.Expect(full.exitCode == 4, "run on a full disk: " + std::to_string(full.exitCode) + " " + full.err);
    check.Expect(full.err.find("There is no room left on the disk: the latest changes are not saved yet") !=
                     std::string::npos,
                 "the store's save did not say the disk is full: " + full.err);
    check.Expect(full.err.find("Feedback: Could not keep the picture: the disk is full") != std::string::npos &&
                     full.err.find("Feedback: Kept") == std::string::npos,
                 "the keep did not say the disk is full: " + full.err);
    check.Expect(full.err.find("The colouring since the last save is lost.") != std::string::npos,
                 "the quit did not say the work is lost: " + full.err);
    check.Expect(full.err.find("the picture 'My img_") != std::string::npos &&
                     full.err.find("was not saved") != std::string::npos,
                 "the gallery save did not say the disk is full: " + full.err);
    // The notice band says it too (beside the page, clear of the home key).
    platform::Image shot;
    std::string error;
    const std::string bytes = ReadText(outside.File("full.png"));
    if (check.Expect(platform::DecodeImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), shot, error),
                     "no screenshot: " + error)) {
      // On the wide screen the band stands in the tool rail, under the home key.
      const std::uint8_t* band = &shot.rgba[(static_cast<std::size_t>(300) * shot.width + 20) * 4];
      check.Expect(band[0] + band[1] + band[2] < 3 * 90, "no notice band on the screen");
    }
    disk.Drain();

    // Nothing saved before was lost or touched, and nothing half-written stayed.
    std::map<std::string, std::string> after = Files(data);
    for (auto it = after.begin(); it != after.end();) {
      const std::string name = fs::path(it->first).filename().string();
      check.Expect(!platform::IsTemporaryFileName(name), "a temporary file stayed: " + it->first);
      // The store's own files change as it is opened and closed; its contents are compared.
      it = name.rfind("prefs.sqlite", 0) == 0 ? after.erase(it) : std::next(it);
    }
    for (const auto& [name, content] : saved) {
      if (name.rfind("prefs.sqlite", 0) == 0) continue;
      check.Expect(after.count(name) == 1 && after[name] == content, name + " changed or went");
    }
    for (const auto& [name, content] : after)
      check.Expect(saved.count(name) == 1, "a file appeared on the full disk: " + name);
    {
      platform::PreferenceStore store((data / "prefs.sqlite").string());
      check.Expect(!store.inMemoryFallback() && store.movedAsideTo().empty(), "the store does not open as it is");
      check.Expect(soak::StoreDigest(store) == digest, "the store does not hold what the first run saved");
    }

    // With room again, the page opens as the first run left it.
    const cbtest::AppRun again = run("again", "frames 10\nsave-page " + outside.File("again.png") + "\nquit\n");
    check.Expect(again.exitCode == 0, "run after the disk was emptied: " + again.err);
    const platform::Image firstPage = Decoded(outside.File("first-page.png")), now = Decoded(outside.File("again.png"));
    check.Expect(!firstPage.rgba.empty() && now.rgba == firstPage.rgba, "the page is not as the first run left it");
    check.Expect(Decoded(outside.File("full-page.png")).rgba != firstPage.rgba, "the full run did not colour the page");
  };
  CB_ON_PRIVATE_TMPFS(24 << 20, body);
}

}  // namespace
