// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// soak: plays a long random session on every screen of the app, offscreen, from a seed, and
// says what it did, how long it took and how much memory the process held: at the start,
// after a warm-up and a tour of every screen and picture, half-way through the rest and at
// the end, each time on the home screen with the background work done. It fails (exit code 1)
// when a command the app should take fails, when a screen was never reached, when nothing
// happens for too long, or when allocated memory grew past the bound over the second half
// (beyond the page work the app keeps on purpose); a sanitizer build stops at its first
// report. With --journal it also writes down, for the crash tests, each action and each
// commit of the store (its digest before and after), so a test that kills it knows what was
// saved.
//
//   soak --ops 20000 --seed 1            the long run (README, "Reliability")
//   soak --ops 2000 --log actions.txt    a short one, each action written down as it starts
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's count of bytes in use (its allocator header is not shipped with every
// compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "album/background_work.h"
#include "album/page_history.h"
#include "album/sprite_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/player/script_runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/log.h"
#include "platform/printer.h"
#include "soak/offscreen_app.h"
#include "soak/session_generator.h"
#include "soak/store_digest.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// Bytes the program has allocated and not freed, as the allocator counts them: growth here is
// memory held, where resident memory also grows with the allocator's own fragmentation.
double HeapMegabytes() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#else
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
#endif
}

// What the catalogue keeps of pages by design while the app runs: the undo steps of every
// page touched (at most PageHistory::kByteBudget a page), the committed pictures of those
// still held, and the line art kept beside each kept picture. Growth of this is not a leak.
double PageWorkMegabytes() {
  const app::SpriteManager* catalogue = app::SpriteManager::instance.get();
  if (catalogue == nullptr) return 0;
  std::size_t bytes = 0;
  for (const auto& album : catalogue->albums)
    for (const auto& page : album.mysprite) {
      if (page.work) {
        const app::PageHistory& h = page.work->history;
        bytes += h.bytes();
        if (h.hasPicture()) bytes += static_cast<std::size_t>(h.width()) * static_cast<std::size_t>(h.height()) * 4;
      }
      // Counted as held now: reading the pixels would decode a line art that is not.
      if (page.lineArt) bytes += page.lineArt->residentBytes();
    }
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

struct Memory {
  double resident = 0, allocated = 0, pageWork = 0;
};

// The app brought to the same still state each time memory is compared: the home screen,
// with every background job finished, so what another screen holds while it shows is gone.
Memory Settled(engine::Player& player) {
  engine::SceneManager::LoadScene("Main");
  for (int i = 0; i < 90; ++i) player.Step();
  app::BackgroundWork::Instance().Finish();
  // Then long enough for the pictures of the screen left to leave the drawing too (the
  // renderer lets a picture that is only shown go once it has not been drawn for a while, and
  // a kept picture becomes one when its save is written).
  for (int i = 0; i < 300; ++i) player.Step();
  return {ResidentMegabytes(), HeapMegabytes(), PageWorkMegabytes()};
}

// Everything the app keeps once made is made: every screen shown for a moment, and every
// picture of the catalogue decoded and drawn once (a picture is decoded when first shown, and
// the frame drawer keeps its own copy of every picture it has drawn while the picture lives).
void Tour(engine::Player& player, const std::vector<std::string>& scenes) {
  for (const std::string& scene : scenes) {
    engine::SceneManager::LoadScene(scene);
    for (int i = 0; i < 60; ++i) player.Step();
  }
  app::SpriteManager* catalogue = app::SpriteManager::instance.get();
  if (catalogue == nullptr) return;
  engine::RectTransform* root = engine::RectTransform::Create("SoakTour");
  root->gameObject().AddComponent<engine::Canvas>();
  for (const auto& album : catalogue->albums)
    for (const auto& page : album.mysprite) {
      if (!page.sprite) continue;
      engine::RectTransform* cell = engine::RectTransform::Create("SoakTile", root);
      cell->SetSizeDelta({8, 8});
      cell->gameObject().AddComponent<engine::Image>()->sprite = page.sprite;
    }
  player.Step();
  engine::DestroyImmediate(&root->gameObject());
  player.Step();
}

// Lines appended to a file with one write each, so a kill never leaves half of one and what
// was written before it is there.
class Journal {
 public:
  bool Open(const std::string& path) {
    fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    return fd_ >= 0;
  }
  ~Journal() {
    if (fd_ >= 0) close(fd_);
  }
  void Line(const std::string& text) {
    if (fd_ < 0) return;
    const std::string line = text + "\n";
    if (write(fd_, line.data(), line.size()) < 0) {
    }
  }
  bool on() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Failures of page commands that only mean the generator aimed badly: the page was zoomed
// away from that pixel, or not open after all.
bool AMiss(const std::string& error) {
  for (const char* why : {"off the screen", "no page is open", "did not show"})
    if (error.find(why) != std::string::npos) return true;
  return false;
}

struct Options {
  int ops = 20000;
  std::uint64_t seed = 1;
  std::string size = "1280x800";
  std::string dataDir;
  std::string assets;
  std::string focus = "everything";
  std::string journal;
  std::string log;
  int warmup = -1;
  double maxGrowthMb = 16;
  int stallSeconds = 300;
  bool keepData = false;
  bool quiet = false;
};

int Run(const Options& o) {
  int width = 0, height = 0;
  if (std::sscanf(o.size.c_str(), "%dx%d", &width, &height) != 2 || width < 64 || height < 64) {
    std::fprintf(stderr, "soak: --size: expected WIDTHxHEIGHT, not '%s'\n", o.size.c_str());
    return 2;
  }
  const soak::Focus focus = o.focus == "colouring" ? soak::Focus::Colouring : soak::Focus::Everything;
  std::string dataDir = o.dataDir;
  bool madeDataDir = false;
  if (dataDir.empty()) {
    std::string pattern = (fs::temp_directory_path() / "cb-soak-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("soak: cannot make a data folder");
      return 1;
    }
    dataDir = pattern;
    madeDataDir = true;
  }
  if (o.quiet) platform::log::SetConsoleLevel(platform::log::Level::Error);
  Journal journal;
  if (!o.journal.empty() && !journal.Open(o.journal)) {
    std::fprintf(stderr, "soak: cannot write the journal '%s'\n", o.journal.c_str());
    return 2;
  }
  std::FILE* log = o.log.empty() ? nullptr : std::fopen(o.log.c_str(), "w");

  const auto started = Clock::now();
  const double rssAtStart = ResidentMegabytes();
  int code = 0;
  {
    soak::OffscreenOptions appOptions;
    appOptions.dataFolder = dataDir;
    appOptions.assets = o.assets;
    appOptions.width = width;
    appOptions.height = height;
    appOptions.seed = static_cast<std::uint32_t>(o.seed);
    appOptions.scene = focus == soak::Focus::Colouring ? "Play" : "Splash";
    if (journal.on()) {
      // Every commit from the first on, with what it leaves; "ready" once the app is started
      // (the remains of killed writes are gone by then).
      appOptions.storeOpened = [&journal](platform::PreferenceStore& store) {
        store.SetCommitWatcher([&journal, &store](bool committed) {
          journal.Line(fmt::format("{} {:016x}", committed ? "end" : "begin", soak::StoreDigest(store)));
        });
      };
    }
    soak::OffscreenApp app(appOptions);
    if (!app.ok()) {
      std::fprintf(stderr, "soak: %s\n", app.error().c_str());
      return 1;
    }
    journal.Line("ready");
    std::vector<std::string> scenes;
    for (const char* name : {"Splash", "Main", "Play", "Puzzle", "Studio", "SplashRoom", "MyPictures"})
      if (engine::SceneManager::IsRegistered(name)) scenes.emplace_back(name);
    soak::SessionGenerator generator(o.seed, focus, width, height);
    generator.SetScenes(scenes);
    platform::DesktopPrinterOptions printOptions;
    printOptions.picturesFolder = (fs::path(dataDir) / "Pictures").string();
    printOptions.album = "MyArt";
    printOptions.printCommand.clear();  // no print service: every print is saved as a PDF
    platform::DesktopPrinter printer(printOptions);

    // A watchdog: an action that takes far longer than any should is a hang.
    std::atomic<long long> lastProgress{Clock::now().time_since_epoch().count()};
    std::atomic<bool> done{false};
    std::mutex actionMutex;
    std::string currentAction;
    std::thread watchdog([&] {
      while (!done) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto idle = Clock::now() - Clock::time_point(Clock::duration(lastProgress.load()));
        if (idle > std::chrono::seconds(o.stallSeconds)) {
          std::lock_guard<std::mutex> lock(actionMutex);
          std::fprintf(stderr, "soak: no progress for %d s during: %s\n", o.stallSeconds, currentAction.c_str());
          std::fflush(stderr);
          std::abort();
        }
      }
    });

    engine::ScriptRunner runner;
    runner.SetBaseFolder(dataDir);
    std::map<std::string, int> byKind, actionsOn, visits;
    int misses = 0;
    std::string lastScene;
    const int warmup = o.warmup >= 0 ? o.warmup : std::min(o.ops / 5, 2000);
    // Memory on the home screen after the warm-up (and the tour), half-way through what
    // follows, and at the end.
    Memory afterWarmup, atHalf;
    const int half = warmup + (o.ops - warmup) / 2;
    const int reportEvery = std::max(1, o.ops / 10);
    std::string failure;

    auto runLine = [&](const std::string& line, bool mayMiss) {
      std::string error;
      if (!runner.Parse(line, "soak", error) || !runner.Run(app.player(), error)) {
        if (mayMiss && AMiss(error)) {
          ++misses;
          return true;
        }
        failure = error;
        return false;
      }
      return true;
    };

    for (int i = 0; i < o.ops && failure.empty(); ++i) {
      const std::string scene = engine::SceneManager::GetActiveScene().name;
      if (scene != lastScene) ++visits[scene];
      lastScene = scene;
      const soak::Action a = generator.Next();
      ++byKind[a.what];
      ++actionsOn[scene];
      {
        std::lock_guard<std::mutex> lock(actionMutex);
        currentAction = fmt::format("#{} on {}: {}", i, scene, a.text.empty() ? a.what : a.text);
      }
      if (log != nullptr) {
        std::fprintf(log, "%d %s: %s\n", i, scene.c_str(), a.text.empty() ? a.what.c_str() : a.text.c_str());
        std::fflush(log);
      }
      if (journal.on()) journal.Line("op " + a.what);

      switch (a.kind) {
        case soak::Action::Kind::Script:
          runLine(a.text, a.what.rfind("page", 0) == 0);
          break;
        case soak::Action::Kind::Events:
          for (const platform::InputEvent& e : a.events) {
            app.player().backend().InjectEvent(e);
            app.player().Step();
          }
          break;
        case soak::Action::Kind::Scene:
          engine::SceneManager::LoadScene(a.text);
          app.player().Step();
          app.player().Step();
          break;
        case soak::Action::Kind::Named: {
          std::istringstream names(a.text);
          for (std::string name; std::getline(names, name);) {
            float x = 0, y = 0;
            std::string why;
            if (!app.player().ScreenCentreOf(name, x, y, why)) {
              ++misses;
              break;
            }
            if (!runLine(fmt::format("tap {} {}\nframes {}", x, y, a.frames), false)) break;
          }
          break;
        }
        case soak::Action::Kind::Print: {
          app::SpriteManager* catalogue = app::SpriteManager::instance.get();
          auto* page = catalogue != nullptr ? catalogue->currentPage() : nullptr;
          engine::Image* image = page != nullptr ? page->history.spriteReference.get() : nullptr;
          if (image == nullptr || !image->sprite || !image->sprite->texture) {
            ++misses;
            break;
          }
          const engine::Texture2D& t = *image->sprite->texture;
          printer.PrintPage({t.width(), t.height(), t.TopDownRGBA()}, "Soak page");
          app.player().Step();
          break;
        }
      }
      lastProgress = Clock::now().time_since_epoch().count();
      if (i + 1 == warmup) {
        Tour(app.player(), scenes);
        afterWarmup = Settled(app.player());
      }
      if (i + 1 == half) atHalf = Settled(app.player());
      if (!o.quiet && (i + 1) % reportEvery == 0) {
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        std::printf("soak: %d actions, %.1f s, %.1f MB resident, %.1f MB allocated, on %s\n", i + 1, seconds,
                    ResidentMegabytes(), HeapMegabytes(), engine::SceneManager::GetActiveScene().name.c_str());
        std::fflush(stdout);
      }
    }
    done = true;
    watchdog.join();
    if (log != nullptr) std::fclose(log);

    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    const Memory atEnd = Settled(app.player());
    // The bound is on the second half of the run, when what is kept once made has been made,
    // and on memory the app does not keep on purpose (page work).
    const double growth = (atEnd.allocated - atHalf.allocated) - std::max(0.0, atEnd.pageWork - atHalf.pageWork);
    std::printf("soak: %d actions in %.1f s (%.0f a second), seed %llu, %dx%d, focus %s\n", o.ops, seconds,
                o.ops / seconds, static_cast<unsigned long long>(o.seed), width, height, o.focus.c_str());
    std::printf("soak: memory, resident / allocated / of it page work, on the home screen: at the start %.1f MB "
                "resident; after the warm-up of %d actions and a tour of every screen and picture %.1f / %.1f / %.1f "
                "MB; after %d actions %.1f / %.1f / %.1f MB; at the end %.1f / %.1f / %.1f MB; peak %.1f MB resident\n",
                rssAtStart, warmup, afterWarmup.resident, afterWarmup.allocated, afterWarmup.pageWork, half,
                atHalf.resident, atHalf.allocated, atHalf.pageWork, atEnd.resident, atEnd.allocated, atEnd.pageWork,
                PeakMegabytes());
    std::printf("soak: growth of allocated memory over the second half, beyond page work: %.1f MB (bound %s)\n",
                growth, o.maxGrowthMb > 0 ? fmt::format("{:.0f} MB", o.maxGrowthMb).c_str() : "none");
    std::string screens;
    for (const std::string& s : scenes)
      screens += fmt::format("{}{} {} visits {} actions", screens.empty() ? "" : ", ", s, visits[s], actionsOn[s]);
    std::printf("soak: screens: %s\n", screens.c_str());
    std::string kinds;
    for (const auto& [kind, n] : byKind) kinds += fmt::format("{}{} {}", kinds.empty() ? "" : ", ", kind, n);
    std::printf("soak: actions: %s; missed %d; links recorded %zu; quits asked %d\n", kinds.c_str(), misses,
                app.services().desktop().recordedUrls().size(), app.services().quits);

    if (!failure.empty()) {
      std::fprintf(stderr, "soak: a command failed: %s\n", failure.c_str());
      code = 1;
    }
    if (o.maxGrowthMb > 0 && o.ops > warmup && growth > o.maxGrowthMb) {
      std::fprintf(stderr, "soak: memory grew by %.1f MB over the second half, more than %.0f MB\n", growth,
                   o.maxGrowthMb);
      code = 1;
    }
    // Every screen is reached unless the run is too short to expect it.
    if (focus == soak::Focus::Everything && o.ops >= 1000) {
      for (const std::string& s : scenes) {
        if (actionsOn[s] == 0) {
          std::fprintf(stderr, "soak: the screen %s was never reached\n", s.c_str());
          code = 1;
        }
      }
    }
  }
  if (madeDataDir && !o.keepData) {
    std::error_code ec;
    fs::remove_all(dataDir, ec);
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"A long random session on every screen of the app, offscreen.", "soak"};
  Options o;
  cli.add_option("--ops", o.ops, "Actions to play")->check(CLI::Range(1, 100000000))->capture_default_str();
  cli.add_option("--seed", o.seed, "Seed of the session (and of the app's random numbers)")->capture_default_str();
  cli.add_option("--size", o.size, "Screen size, WIDTHxHEIGHT")->capture_default_str();
  cli.add_option("--data-dir", o.dataDir, "The app's data folder (default: a new temporary one, removed at the end)");
  cli.add_option("--assets", o.assets, "The assets folder (default: $CB_ASSETS, else ./assets)");
  cli.add_option("--focus", o.focus, "everything, or colouring (the colouring screen: paint, keep, save, share, print)")
      ->check(CLI::IsMember({"everything", "colouring"}))
      ->capture_default_str();
  cli.add_option("--journal", o.journal, "Append each action and each commit of the store to this file");
  cli.add_option("--log", o.log, "Write each action to this file as it starts");
  cli.add_option("--warmup", o.warmup, "Actions before the tour of every screen and picture (default: a fifth, at most 2000)");
  cli.add_option("--max-growth-mb", o.maxGrowthMb, "Largest growth of allocated memory over the second half of the run, beyond page work; 0: no check")
      ->capture_default_str();
  cli.add_option("--stall-seconds", o.stallSeconds, "An action taking longer than this is a hang")->capture_default_str();
  cli.add_flag("--keep-data", o.keepData, "Keep the temporary data folder");
  cli.add_flag("--quiet", o.quiet, "Only errors from the app's log, and no progress lines");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e) == 0 ? 0 : 2;
  }
  return Run(o);
}
