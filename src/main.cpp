// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// colouring-book: the command line. Picks the window or the offscreen backend, opens the
// preference store in the data folder, chooses the language, builds the first scene and runs
// it, or plays a session script. With no display and no script it plays the demo script
// offscreen and says where its pictures went.
#include <CLI/CLI.hpp>
#include <fmt/format.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/random.h"
#include "engine/player/player.h"
#include "engine/player/script_runner.h"
#include "engine/ui/text.h"
#include "platform/app_services.h"
#include "platform/asset_locator.h"
#include "platform/audio.h"
#include "platform/backend/backend.h"
#include "platform/gallery.h"
#include "platform/i18n.h"
#include "platform/page_picker.h"
#include "platform/printer.h"
#include "platform/window_control.h"
#include "platform/window_placement.h"
#include "platform/share_sheet.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/data_folder_lock.h"
#include "platform/text_rasterizer.h"
#include "album/background_work.h"
#include "album/my_pages.h"
#include "album/content.h"
#include "services/kiosk.h"
#include "services/feedback_toast.h"
#include "services/notice_banner.h"
#include "scenes/message_screen.h"
#include "scenes/languages.h"
#include "scenes/scenes.h"
#include "services/stored_keys.h"
#ifdef __EMSCRIPTEN__
#include "platform/backend/web_backend.h"
#endif

namespace {

constexpr int kMinSide = 16;
constexpr int kMaxSide = 16384;

// "1280x800" to its two numbers; false for anything else.
bool ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 == text.size()) return false;
  auto number = [](const std::string& s, int& out) {
    if (s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(s);
    return true;
  };
  return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

std::string CheckSize(const std::string& text) {
  int w = 0, h = 0;
  if (!ParseSize(text, w, h)) return "expected WIDTHxHEIGHT in pixels, like 1280x800, not '" + text + "'";
  if (w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide)
    return "each side must be from " + std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) + " pixels";
  return {};
}

bool HasDisplay() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = std::getenv(name);
    if (v && *v) return true;
  }
  return false;
}

int Fail(const std::string& message, int code = 1) {
  std::fprintf(stderr, "colouring-book: %s\n", message.c_str());
  return code;
}

struct Options {
  bool headless = false;
  bool window = false;
  std::string script;
  std::string size;  // empty: offscreen 1280x800, a window as it fits the screen
  std::string dataDir;
  std::string assets;
  std::string scene = scenes::kFirstScene;
  std::int64_t seed = -1;
  int page = -1;
  std::vector<std::string> imports;
  std::string language;
  bool fullscreen = false;
  bool kiosk = false;
  bool keepDemo = false;
};

// The demo never plays on the family's album: unless --data-dir names a folder, it plays on a
// fresh temporary one ("<tmp>/colouring-book-demo-XXXXXX/data"), removed once the app has let
// go of it unless --keep-demo; its pictures stay beside it, in ".../pictures".
struct DemoFolder {
  std::filesystem::path root;
  bool keep = false;
  bool Make() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "colouring-book-demo-XXXXXX").string();
    if (ec || mkdtemp(pattern.data()) == nullptr) return false;
    root = pattern;
    return true;
  }
  ~DemoFolder() {
    std::error_code ec;
    if (!root.empty() && !keep) std::filesystem::remove_all(root / "data", ec);
  }
};

// Exit statuses beyond a bad command line (2): the album is open in another window; the
// work could not be saved when the app quit.
constexpr int kAlbumInUse = 3;
constexpr int kUnsavedAtQuit = 4;

// Shows text in a window of its own until it is closed (nothing else runs).
void ShowMessageWindow(const std::string& assets, const std::string& text) {
  platform::BackendOptions options;
  std::string error;
  std::unique_ptr<platform::Backend> backend = platform::CreateWindowBackend(options, error);
  if (!backend) return;
  engine::Text::defaultFontPath = assets + "/fonts/Quicksand-Regular.ttf";
  platform::TextRasterizer::SetInstance(platform::CreateTtfRasterizer());
  {
    engine::Engine engine;
    scenes::SetMessageText(text);
    engine::SceneManager::Register(scenes::kMessageScene, scenes::BuildMessage);
    engine::Player player(engine, std::move(backend));
    if (player.LoadScene(scenes::kMessageScene)) player.Run();
  }
  platform::TextRasterizer::SetInstance(nullptr);
}

// A second copy on a data folder in use says so, in the log and in a window when it has
// one, and leaves the folder alone.
int RefuseAlbumInUse(bool offscreen, const std::string& assets, const std::string& dataFolder) {
  platform::log::Error(fmt::format("{} (the data folder '{}' is in use by another copy of the app; this one "
                                   "reads and writes nothing there)",
                                   tr(scenes::AlbumInUseText()), dataFolder));
  if (!offscreen) ShowMessageWindow(assets, tr(scenes::AlbumInUseText()));
  return kAlbumInUse;
}

// The catalogues of the texts sit beside the assets.
void FindCatalogues(const std::string& assets) {
  std::error_code ec;
  const std::string executable = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  platform::i18n::SetCatalogueFolder(platform::i18n::FindCatalogueFolder(assets, executable));
}

int Run(const Options& o) {
  const bool display = HasDisplay();
  if (o.window && !display) return Fail("--window needs a display (neither DISPLAY nor WAYLAND_DISPLAY is set)", 2);
  const bool offscreen = o.headless || !display || (!o.script.empty() && !o.window);

  const platform::AssetLocation located = platform::LocateAssets(platform::DefaultAssetSearch(o.assets));
  if (!located.found()) return Fail(located.error, 2);
  const std::string assets = located.folder;

  // The script is read whole before anything starts; the demo plays when offscreen without one.
  const bool demo = offscreen && o.script.empty();
  const std::string scriptPath = demo ? assets + "/scripts/demo.txt" : o.script;
  DemoFolder demoFolder;
  demoFolder.keep = o.keepDemo;
  if (demo && o.dataDir.empty() && !demoFolder.Make())
    return Fail("the demo needs a temporary folder, and none could be made");

  // The environment's language first, so what opening the store has to say is said in it.
  FindCatalogues(assets);
  scenes::UseStartingLanguage(o.language, "");
  platform::DesktopAppServices services(demoFolder.root.empty() ? o.dataDir : (demoFolder.root / "data").string());
  platform::AppServices::SetInstance(&services);
  const std::string dataFolder = services.dataFolder();
  // One copy of the app at a time on a data folder, so two can never write into one album.
  platform::DataFolderLock::Outcome locked = platform::DataFolderLock::Outcome::Failed;
  std::string lockError;
  const std::unique_ptr<platform::DataFolderLock> folderLock =
      platform::DataFolderLock::Acquire(dataFolder, locked, lockError);
  if (locked == platform::DataFolderLock::Outcome::InUse) {
    platform::AppServices::SetInstance(nullptr);
    return RefuseAlbumInUse(offscreen, assets, dataFolder);
  }
  if (!folderLock) platform::log::Warning("The data folder cannot be locked against a second copy: " + lockError);
  platform::PreferenceStore store((std::filesystem::path(dataFolder) / "prefs.sqlite").string());
  platform::PreferenceStore::SetInstance(&store);
  struct Restore {
    ~Restore() {
      platform::PreferenceStore::SetInstance(nullptr);
      platform::AppServices::SetInstance(nullptr);
    }
  } restore;

  engine::Text::defaultFontPath = assets + "/fonts/Quicksand-Regular.ttf";
  app::Content::assetsFolder = assets;
  // A language chosen in the settings wins over the environment's.
  if (const std::string stored = app::StoredKeys::Language.Read(store); o.language.empty() && !stored.empty())
    scenes::UseStartingLanguage(o.language, stored);
  app::Content::ApplySettings();
  // Until a page is chosen in the album menu, the colouring screen opens the album's first
  // page (tiles before it are promotional).
  if (o.page >= 0) {
    app::StoredKeys::ImageId.Write(store, o.page);
    app::StoredKeys::AlbumId.Write(store, 0);
  } else if (!app::StoredKeys::ImageId.Has(store))
    app::StoredKeys::ImageId.Write(store, 10);
  // Offscreen runs repeat exactly, so they take a fixed seed unless one is given.
  const std::uint32_t seed = o.seed >= 0 ? static_cast<std::uint32_t>(o.seed) : offscreen ? 1u : std::random_device{}();
  engine::Random::InitState(seed);

  // Pictures to make into pages of "My pages", in the background once the app runs.
  for (const std::string& file : o.imports) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    app::MyPages::Import(ec ? file : absolute.string());
  }

  engine::Engine engine;
  scenes::RegisterScenes();
  if (!engine.IsSceneRegistered(o.scene)) return Fail("there is no scene named '" + o.scene + "'", 2);

  engine::ScriptRunner runner;
  if (!scriptPath.empty()) {
    std::string error;
    if (!runner.Load(scriptPath, error)) return Fail(error, 2);
    if (demo)
      runner.SetBaseFolder((demoFolder.root.empty() ? std::filesystem::path(dataFolder) / "demo"
                                                    : demoFolder.root / "pictures")
                               .string());
  }

  platform::BackendOptions backendOptions;
  backendOptions.sizeAsked = !o.size.empty();
  if (backendOptions.sizeAsked) ParseSize(o.size, backendOptions.width, backendOptions.height);
  backendOptions.fullscreen = o.fullscreen || o.kiosk;
  // A window opens as it was left last time and says where it is left this time.
  if (!offscreen) {
    backendOptions.remembered = platform::LoadWindowPlacement(store);
    backendOptions.leftAt = [&store](const platform::WindowPlacement& p) { platform::SaveWindowPlacement(store, p); };
    backendOptions.iconPath = assets + "/art/window_icon.png";
  }
  std::string error;
  std::unique_ptr<platform::Backend> backend = offscreen ? platform::CreateOffscreenBackend(backendOptions, error)
                                                         : platform::CreateWindowBackend(backendOptions, error);
  if (!backend) return Fail(error);
  // A window is the one F11 and kiosk mode change; offscreen a headless one remembers them.
  if (auto* window = dynamic_cast<platform::WindowControl*>(backend.get()))
    platform::WindowControl::SetInstance(window);
  else if (backendOptions.fullscreen)
    platform::WindowControl::Instance().SetFullscreen(true);
  platform::TextRasterizer::SetInstance(platform::CreateTtfRasterizer());
  platform::AudioOutput::SetInstance(offscreen ? platform::CreateSilentAudio() : platform::CreateDeviceAudio());
  // Offscreen runs save into the data folder and record shares and links; only a window run
  // reaches the user's pictures folder, the browser and the desktop's opener.
  if (offscreen) {
    // Fixed frames play out the same whatever the machine's load: work in the background
    // finishes by the next frame.
    app::BackgroundWork::Instance().SetLockstep(true);
    platform::Gallery::SetInstance(
        std::make_unique<platform::DesktopGallery>((std::filesystem::path(dataFolder) / "Pictures").string()));
    platform::ShareSheet::SetInstance(std::make_unique<platform::OffscreenShareSheet>());
    // Printing saves the PDF beside the pictures, never to a real printer.
    platform::DesktopPrinterOptions print;
    print.picturesFolder = (std::filesystem::path(dataFolder) / "Pictures").string();
    print.album = "MyArt";
    print.printCommand.clear();
    platform::Printer::SetInstance(std::make_unique<platform::DesktopPrinter>(print));
    services.RecordUrlsInstead();
  } else {
    platform::Gallery::SetInstance(std::make_unique<platform::DesktopGallery>());
    platform::ShareSheet::SetInstance(std::make_unique<platform::DesktopShareSheet>());
    platform::DesktopPrinterOptions print;
    print.album = "MyArt";
    platform::Printer::SetInstance(std::make_unique<platform::DesktopPrinter>(print));
    platform::PagePicker::SetInstance(std::make_unique<platform::DesktopPagePicker>());
#ifdef __EMSCRIPTEN__
    platform::web::InstallServices(services);
#endif
  }
  if (o.kiosk) app::Kiosk::Enter();

  int code = 0;
  {
    engine::Player player(engine, std::move(backend));
    if (!player.LoadScene(o.scene)) return Fail("the scene '" + o.scene + "' could not be built");
    // What the store or a save has to tell the user shows over every scene.
    app::NoticeBanner::Create();
    if (!scriptPath.empty()) {
      if (demo) std::printf("%s: playing the demo session offscreen.\n", o.headless ? "Headless" : "No display");
      if (!demoFolder.root.empty())
        std::printf(o.keepDemo ? "The demo plays on a fresh data folder, kept at the end: %s\n"
                               : "The demo plays on a fresh data folder, removed at the end (--keep-demo keeps it): %s\n",
                    dataFolder.c_str());
      if (!runner.Run(player, error)) {
        code = Fail(error);
      }
      for (const std::string& file : runner.writtenFiles()) std::printf("wrote %s\n", file.c_str());
      if (demo && !runner.writtenFiles().empty())
        std::printf("The demo's pictures are in %s\n",
                    std::filesystem::path(runner.writtenFiles().front()).parent_path().string().c_str());
    }
    // A script in a window leaves the window open until it is closed.
#ifdef __EMSCRIPTEN__
    // In the browser the page drives the frames; this never returns.
    if (!offscreen && code == 0) {
      platform::web::OfferProbes(player);
      platform::web::RunLoop([&] { player.Step(); return engine.SecondsUntilNextFrame(); });
    }
#endif
    if (!offscreen && code == 0 && !player.quitRequested())
      player.Run();
    else
      player.Shutdown();
  }
  // Where the window was left, told as it closed.
  if (!offscreen) store.Save();
  // The last save at quitting failed: one more try, then say what is lost.
  if (store.hasUnsavedChanges() && !store.readOnly() && !store.inMemoryFallback()) {
    store.SetLockWait(2000);
    if (!store.Save()) {
      const std::string words =
          app::FeedbackToast::CouldNotKeep(store.lastProblem()) + ". " + tr("The colouring since the last save is lost.");
      platform::log::Error(words);
      if (code == 0) code = kUnsavedAtQuit;
    }
  }
  platform::ShareSheet::SetInstance(nullptr);
  platform::Gallery::SetInstance(nullptr);
  platform::Printer::SetInstance(nullptr);
  platform::AudioOutput::SetInstance(nullptr);
  platform::TextRasterizer::SetInstance(nullptr);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Pictures (pages of 4 to 16 MB, and their copies on the workers) go straight back to the
  // system when freed: without a fixed threshold the allocator raises it after the first
  // one and keeps later ones in its heaps, so memory once used for a page stays held.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
  CLI::App app{"Colouring Book: colour line-art pages, keep them and share them.", "colouring-book"};
  Options o;
  std::vector<std::string> files;
  std::vector<std::string> codes;
  for (const platform::i18n::Language& l : platform::i18n::Languages()) codes.emplace_back(l.code);
  std::string codeList;
  for (const std::string& code : codes) codeList += (codeList.empty() ? "" : ", ") + code;
  app.add_option("FILE", files, "Pictures (PNG or JPEG) to make into pages of the album \"My pages\", as with --import")
      ->type_name("");
  app.add_flag("--headless", o.headless, "Run offscreen: no window, fixed frame time");
  app.add_flag("--window", o.window, "Play the script in a window instead of offscreen (not with --headless)");
  app.add_option("--script", o.script, "Play a session script (its commands: man colouring-book)")
      ->check(CLI::Validator(CLI::ExistingFile).description(""))
      ->type_name("FILE");
  app.add_option("--size", o.size,
                 "Size in pixels, WIDTHxHEIGHT (default: offscreen 1280x800; a window fits the screen, then "
                 "opens as it was last left)")
      ->check(CLI::Validator(CheckSize, ""))
      ->type_name("WxH");
  app.add_option("--data-dir", o.dataDir, "Folder for the app's files (default: $XDG_DATA_HOME/colouring-book)")
      ->type_name("DIR");
  app.add_option("--assets", o.assets, "The assets folder (default: $CB_ASSETS, else the one installed beside the binary)")
      ->type_name("DIR");
  app.add_option("--scene", o.scene,
                 "The scene to start in: Splash (the default), Main, Controls, Play, Puzzle, Studio, SplashRoom or "
                 "MyPictures")
      ->type_name("NAME");
  app.add_option("--page", o.page, "Open this page of the album on the colouring screen (its tile number)")
      ->check(CLI::Range(0, std::numeric_limits<int>::max()).description(""))
      ->type_name("N");
  app.add_option("--import", o.imports, "Make these pictures (PNG or JPEG) into pages of the album \"My pages\"")
      ->expected(1, -1)
      ->type_name("FILE");
  app.add_option("--language", o.language, "Language of the texts: " + codeList +
                                                " (default: as chosen in the settings, else the environment's locale)")
      ->check(CLI::IsMember(codes).description(""))
      ->type_name("CODE");
  app.add_flag("--fullscreen", o.fullscreen, "Start full screen (F11 switches)");
  app.add_flag("--kiosk", o.kiosk,
               "Kiosk mode: full screen, no quitting, no links, sharing, printing or settings, until a grown-up "
               "holds Ctrl+Alt+K for three seconds and answers the question");
  app.add_flag("--keep-demo", o.keepDemo, "Keep the temporary data folder the demo played on");
  app.add_option("--seed", o.seed, "Seed of the random generator (default: 1 offscreen, at random in a window)")
      ->check(CLI::Range(std::int64_t{0}, std::int64_t{UINT32_MAX}).description(""))
      ->type_name("N");
  app.set_version_flag("--version", std::string("colouring-book ") + CB_VERSION +
                                        "\nCopyright 2026 The Colouring Book developers"
                                        "\nLicence GPL-3.0-or-later: GNU GPL version 3 or later "
                                        "<https://www.gnu.org/licenses/gpl-3.0.html>; pictures, sounds and "
                                        "texts CC-BY-SA-4.0."
                                        "\nThis is free software: you are free to change and redistribute it."
                                        "\nThere is NO WARRANTY, to the extent permitted by law.");
  // A bad command line exits with 2, like a bad script; --help and --version with 0.
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  if (o.window && o.headless) return Fail("--window and --headless cannot go together", 2);
  // Files opened with the app ("Open with", or named on the command line) are imported.
  o.imports.insert(o.imports.end(), files.begin(), files.end());

  try {
    return Run(o);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}
