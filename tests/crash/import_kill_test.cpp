// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An import killed at any moment: the app is started with a picture to make into a page of
// "My pages" (named on the command line, or put in the "My pages" folder) and killed with SIGKILL, at random moments of its start and its import, and at the
// moment the page's file takes its name (told by the file system). Each time, the next start
// finds either no page or the page with its title: never a page without one, and never a
// picture of the folder made into a page twice.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <random>
#include <string>
#include <thread>

#include "album/my_pages.h"
#include "album/sprite_manager.h"
#include "platform/app_services.h"
#include "platform/image_codec.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "run_app.h"
#include "support/simulated_scan.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What the next start of the app finds in "My pages": the titles of its pages, and how many
// pictures of the "My pages" folder it would make into pages again.
struct Found {
  std::vector<std::string> titles;
  std::size_t again = 0;
  bool operator==(const Found&) const = default;
};

Found PagesFound(const fs::path& data) {
  platform::log::Capture quiet;
  platform::DesktopAppServices services(data.string());
  platform::AppServices::SetInstance(&services);
  platform::PreferenceStore store((data / "prefs.sqlite").string());
  platform::PreferenceStore::SetInstance(&store);
  app::SpriteManager catalogue;
  app::MyPages::Load(catalogue);
  Found found;
  if (catalogue.albums.size() > static_cast<std::size_t>(app::MyPages::kAlbum))
    for (const auto& page : catalogue.albums[app::MyPages::kAlbum].mysprite)
      if (page.sprite) found.titles.push_back(page.title);
  const std::size_t before = app::MyPages::pending();
  app::MyPages::ImportInbox();
  found.again = app::MyPages::pending() - before;
  platform::PreferenceStore::SetInstance(nullptr);
  platform::AppServices::SetInstance(nullptr);
  return found;
}

// Waits until a file takes its final name in folder (a rename into it), the child ends or the
// time is up; true when a file did.
bool WaitForANamedFile(int watch, pid_t child, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    siginfo_t info{};
    if (Clock::now() > deadline || waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
        info.si_pid != 0)
      return false;
    pollfd p{watch, POLLIN, 0};
    if (poll(&p, 1, 1) <= 0) continue;
    alignas(inotify_event) char events[4096];
    const ssize_t n = read(watch, events, sizeof events);
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(events + at);
      if (e->mask & IN_MOVED_TO) return true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
  }
}

TEST(ImportKill, AKillAtAnyMomentLeavesNoPageOrATitledPage) {
  cbtest::TempDir dir;
  const fs::path picture = dir.path() / "Our_cat.png";
  {
    std::string error;
    const auto png = platform::EncodePng(cbtest::CleanDrawing(900, 600, {150, 0, 600}), error);
    ASSERT_FALSE(png.empty()) << error;
    std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                   static_cast<std::streamsize>(png.size()));
  }
  const fs::path script = dir.path() / "session.txt";
  std::ofstream(script) << "frames 1000000\nquit\n";

  std::mt19937 rng(20);
  constexpr int kRounds = 40;
  int none = 0, titled = 0, atTheName = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const fs::path data = dir.path() / ("data-" + std::to_string(round));
    fs::create_directories(data / "pages");
    // Half the pictures are named on the command line, half put in the "My pages" folder.
    const bool inbox = round % 4 >= 2;
    std::vector<std::string> args = {"--headless", "--size", "640x400", "--assets", cbtest::AssetsFolder(),
                                      "--data-dir", data.string(), "--script", script.string()};
    if (inbox) {
      fs::create_directories(data / "My pages");
      fs::copy_file(picture, data / "My pages" / picture.filename());
    } else {
      args.insert(args.end(), {"--import", picture.string()});
    }
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, (data / "pages").c_str(), IN_MOVED_TO), 0);
    const pid_t child = cbtest::StartProgram(CB_APP_BINARY, args, {}, (dir.path() / "child.txt").string(), "");
    ASSERT_GT(child, 0);
    // Every other round is killed the moment the page's file is named; the others at a random
    // moment of the start and the import.
    const bool atName = round % 2 == 0;
    if (atName)
      atTheName += WaitForANamedFile(watch, child, std::chrono::seconds(30)) ? 1 : 0;
    else
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 120000)(rng)));
    close(watch);
    int status = 0;
    const bool early = waitpid(child, &status, WNOHANG) != 0;
    if (!early) {
      kill(child, SIGKILL);
      ASSERT_EQ(waitpid(child, &status, 0), child);
    }
    ASSERT_TRUE(!early && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended by itself (status " << status << "):\n"
        << cbtest::detail::ReadAll((dir.path() / "child.txt").string());

    const Found found = PagesFound(data);
    ASSERT_LE(found.titles.size(), 1u);
    if (found.titles.empty()) {
      ++none;
    } else {
      EXPECT_EQ(found.titles[0], "Our cat") << "a page without its title";
      ++titled;
    }
    // A picture of the folder is made into a page again only when none was made of it.
    if (inbox) {
      EXPECT_EQ(found.again, found.titles.empty() ? 1u : 0u) << "a page made twice";
    }
    // The start that found the page keeps it so: a second start finds the same.
    EXPECT_EQ(PagesFound(data), found);
  }
  std::printf("import kills: %d rounds; %d left no page, %d a titled page; %d killed as the page's file was named\n",
              kRounds, none, titled, atTheName);
  // The kills fell on both sides of the page's making, and on the moment between its file and
  // its title.
  EXPECT_GT(none, 0);
  EXPECT_GT(titled, 0);
  EXPECT_GT(atTheName, kRounds / 4);
}

}  // namespace
