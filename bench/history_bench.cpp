// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping the child's work, on a 2048 x 2048 synthetic line-art page:
//   memcpy/2048      a memcpy of the page's pixels: the reference of every ratio;
//   undo/2048        one undo of a whole-page fill (the paper around the shapes), and
//   redo/2048        its redo, as the undo and redo keys run them (history, then apply);
//   record/2048      what a fill adds to its tap: the step's difference and the committed copy;
//   autosave/<part>  the autosave of the page's work: `whole` encodes and writes it into a
//                    file store in one go; `main` is only its main-thread part (copying the
//                    picture, then writing the encoded keys in one transaction); `locked` is
//                    that main-thread part while another program holds the store's write
//                    lock, so the save fails: what a failed save costs the frame.
// After the runs: ratios to the memcpy, the history's bytes after 100 mixed steps (fills,
// strokes, erasing, start again) against its bound, and the time from the finger-up on an
// album tile to the first frame that shows the page, for 1024 and 2048 pages, opened blank and
// reopened with work stored by an earlier run (the whole app offscreen at 1280 x 800; median
// of seven, with the longest single frame of the wait and an idle frame of the same screen
// for comparison). CB_FRAMES=1 prints every frame of the waits.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "collector.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "album/background_work.h"
#include "album/page_archive.h"
#include "album/page_history.h"
#include "album/sprite_manager.h"
#include "album/content.h"
#include "colouring/page_session.h"
#include "colouring/texture_extension.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/graphics/sprite.h"
#include "engine/input/screen.h"
#include "engine/player/player.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "line_art.h"
#include "colouring/painter.h"
#include "platform/app_services.h"
#include "platform/audio.h"
#include "platform/backend/backend.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/text_rasterizer.h"
#include "scenes/scenes.h"

namespace {

using engine::Color32;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kSize = 2048;

fs::path TempFolder(const std::string& name) {
  fs::path p = fs::temp_directory_path() / ("cb-history-bench-" + std::to_string(getpid()) + "-" + name);
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// A 2048 page with its history holding one whole-page fill (the paper around the shapes),
// a page tile for saving, and a file store.
struct FilledPage {
  engine::Texture2D page{1, 1};
  app::SpriteManager::SpriteShape tile;
  std::unique_ptr<platform::PreferenceStore> store;

  static FilledPage& Get() {
    static FilledPage p;
    return p;
  }

 private:
  FilledPage() {
    const cbbench::LineArtPage& art = cbbench::CachedLineArtPage(kSize);
    page.CopyFrom(art.texture);
    const app::OutlineMask mask = app::OutlineMask::FromLineArt(page, 0.5f, true);
    auto texture = std::make_shared<engine::Texture2D>(1, 1);
    texture->CopyFrom(page);
    tile.sprite = engine::Sprite::Create(texture);
    tile.Work().history.Reset(kSize, kSize, page.GetPixels32());
    app::TextureExtension::FillInsideOutline(page, mask, art.backgroundX, art.backgroundY, {255, 200, 120, 255});
    tile.work->history.Commit(page, {0, 0, kSize, kSize});
    store = std::make_unique<platform::PreferenceStore>((TempFolder("store") / "prefs.sqlite").string());
    platform::PreferenceStore::SetInstance(store.get());
  }
};

void Memcpy(benchmark::State& state) {
  const engine::Texture2D& tex = cbbench::CachedLineArtPage(kSize).texture;
  std::vector<Color32> copy(tex.data().size());
  for (auto _ : state) {
    std::memcpy(copy.data(), tex.data().data(), tex.data().size_bytes());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
}

void UndoRedo(benchmark::State& state, bool undo) {
  FilledPage& p = FilledPage::Get();
  app::PageHistory& h = p.tile.work->history;
  for (auto _ : state) {
    if (!undo) {
      state.PauseTiming();
      h.Undo(p.page);
      state.ResumeTiming();
    }
    const bool done = undo ? h.Undo(p.page) : h.Redo(p.page);
    p.page.Apply();
    benchmark::ClobberMemory();
    if (undo) {
      state.PauseTiming();
      h.Redo(p.page);
      state.ResumeTiming();
    }
    if (!done) state.SkipWithError("nothing to undo or redo");
  }
}

void Record(benchmark::State& state) {
  const cbbench::LineArtPage& art = cbbench::CachedLineArtPage(kSize);
  engine::Texture2D page(1, 1);
  page.CopyFrom(art.texture);
  const app::OutlineMask mask = app::OutlineMask::FromLineArt(page, 0.5f, true);
  app::PageHistory h;
  h.Reset(kSize, kSize, page.GetPixels32());
  bool cream = true;
  for (auto _ : state) {
    state.PauseTiming();
    const Color32 c = cream ? Color32{255, 250, 205, 255} : Color32{200, 230, 255, 255};
    cream = !cream;
    const engine::RectInt area = app::TextureExtension::FillInsideOutline(page, mask, art.backgroundX, art.backgroundY, c);
    state.ResumeTiming();
    if (!h.Commit(page, area)) state.SkipWithError("the fill changed nothing");
  }
}

void Autosave(benchmark::State& state, bool mainThreadOnly) {
  FilledPage& p = FilledPage::Get();
  app::PageArchive::SaveNow(p.tile, 0, 0, true, false);  // the step is stored once, as in the app
  for (auto _ : state) {
    p.tile.work->dirty = true;
    if (!mainThreadOnly) {
      if (!app::PageArchive::SaveNow(p.tile, 0, 0, true, false)) state.SkipWithError("the store was not written");
      continue;
    }
    app::PageArchive::QueueSave(p.tile, 0, 0, true, false);
    state.PauseTiming();
    app::BackgroundWork::Instance().WaitForJobs();
    state.ResumeTiming();
    app::BackgroundWork::Instance().Poll();
  }
}

void AutosaveLocked(benchmark::State& state) {
  FilledPage& p = FilledPage::Get();
  sqlite3* other = nullptr;
  p.store->WaitForLogTruncation();
  if (sqlite3_open(p.store->path().c_str(), &other) != SQLITE_OK || sqlite3_busy_timeout(other, 5000) != SQLITE_OK ||
      sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    state.SkipWithError("cannot lock the store");
    sqlite3_close(other);
    return;
  }
  platform::log::SetConsoleEnabled(false);  // each failed try logs
  for (auto _ : state) {
    p.tile.work->dirty = true;
    app::PageArchive::QueueSave(p.tile, 0, 0, true, false);
    state.PauseTiming();
    app::BackgroundWork::Instance().WaitForJobs();
    state.ResumeTiming();
    app::BackgroundWork::Instance().Poll();
  }
  platform::log::SetConsoleEnabled(true);
  if (!p.store->hasUnsavedChanges()) state.SkipWithError("a save went through the lock");
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  p.store->Save();
  app::PageArchive::ForgetTrouble();
}

// ---- the history's bytes after 100 mixed steps -----------------------------------------------

struct Memory {
  std::size_t bytes = 0;
  int steps = 0;
};

Memory MixedSteps() {
  engine::Engine engine;
  platform::PreferenceStore store(":memory:");
  platform::PreferenceStore::SetInstance(&store);
  engine::Screen::SetResolution(1000, 1000);
  auto texture = std::make_shared<engine::Texture2D>(1, 1);
  texture->CopyFrom(cbbench::CachedLineArtPage(kSize).texture);
  engine::RectTransform* rect = engine::RectTransform::Create("Page");
  rect->gameObject().AddComponent<engine::Canvas>();
  rect->SetSizeDelta({1000, 1000});
  rect->gameObject().AddComponent<engine::Image>()->sprite = engine::Sprite::Create(texture);
  app::Painter* painter = rect->gameObject().AddComponent<app::Painter>();
  engine.Step(1.0f / 60.0f);
  app::BackgroundWork::Instance().Finish();
  engine::Texture2D& page = *texture;
  app::PageHistory h;
  h.Reset(kSize, kSize, page.GetPixels32());

  std::mt19937 rng(2024);
  auto coord = [&] { return static_cast<float>(std::uniform_int_distribution<int>(0, kSize - 1)(rng)); };
  auto colour = [&] { return Color32(static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()), 160, 255); };
  // Fills 45, strokes 35, erasing 15, start again 5, in a random order.
  std::vector<int> kinds;
  for (auto [kind, n] : {std::pair{0, 45}, {1, 35}, {2, 15}, {3, 5}}) kinds.insert(kinds.end(), n, kind);
  std::shuffle(kinds.begin(), kinds.end(), rng);
  // Every edit is one step that changes the page: a fill on its own colour or a start again
  // of a blank page is tried again as a fill elsewhere.
  for (int kind : kinds) {
    for (const int before = h.count(); h.count() == before; kind = 0) {
      engine::RectInt area{0, 0, kSize, kSize};
      if (kind == 0) {
        int x = static_cast<int>(coord()), y = static_cast<int>(coord());
        while (painter->mask.IsOutline(x, y)) x = (x + 7) % kSize;
        area = app::TextureExtension::FillInsideOutline(page, painter->mask, x, y, colour());
      } else if (kind == 3) {
        std::copy(painter->oriPixels.begin(), painter->oriPixels.end(), page.data().begin());
      } else {
        // A stroke of five segments, 10 or 22 pixels wide, about 300 pixels long in all.
        glm::vec2 a{coord(), coord()};
        const float radius = kind == 1 ? (rng() % 2 ? 5.0f : 11.0f) : 11.0f;
        const engine::Color ink(colour());
        engine::RectInt box;
        for (int s = 0; s < 5; ++s) {
          const glm::vec2 b = glm::clamp(a + glm::vec2(std::uniform_real_distribution<float>(-60, 60)(rng),
                                                       std::uniform_real_distribution<float>(-60, 60)(rng)),
                                         glm::vec2(0), glm::vec2(kSize - 1));
          if (kind == 1)
            painter->PaintLine(a, b, radius, ink);
          else
            painter->EraseLine(a, b, radius);
          const glm::vec2 lo = glm::min(a, b) - radius - 2.0f, hi = glm::max(a, b) + radius + 2.0f;
          box = engine::RectInt::Union(box, {static_cast<int>(lo.x), static_cast<int>(lo.y),
                                             static_cast<int>(hi.x - lo.x) + 1, static_cast<int>(hi.y - lo.y) + 1});
          a = b;
        }
        area = box;
      }
      h.Commit(page, area);
    }
  }
  platform::PreferenceStore::SetInstance(nullptr);
  return {h.bytes(), h.count()};
}

// ---- from a finger-up on a tile to the first frame of the page --------------------------------

struct OpenTiming {
  double total_ms = 0, longestFrame_ms = 0, pageFrame_ms = 0;
  int frames = 0;
};

// One run of the app on a data folder, from the album grid.
class AppRun {
 public:
  AppRun(const fs::path& data, int pageSize) : services_(data.string()), store_((data / "prefs.sqlite").string()) {
    platform::AppServices::SetInstance(&services_);
    platform::PreferenceStore::SetInstance(&store_);
    app::Content::assetsFolder = CB_ASSETS_DIR;
    engine::Text::defaultFontPath = std::string(CB_ASSETS_DIR) + "/fonts/Quicksand-Regular.ttf";
    app::Content::ApplySettings();
    platform::TextRasterizer::SetInstance(platform::CreateTtfRasterizer());
    platform::AudioOutput::SetInstance(platform::CreateSilentAudio());
    engine::Random::InitState(1);
    engine_ = std::make_unique<engine::Engine>();
    scenes::RegisterScenes();
    platform::BackendOptions options;
    std::string error;
    player_ = std::make_unique<engine::Player>(*engine_, platform::CreateOffscreenBackend(options, error));
    player_->LoadScene("Main");
    // The page the tile opens, at the size measured.
    if (pageSize != 1024) {
      auto& tile = app::SpriteManager::instance->albums[0].mysprite[kTile];
      auto big = std::make_shared<engine::Texture2D>(pageSize, pageSize);
      const engine::Texture2D& small = *tile.sprite->texture;
      for (int y = 0; y < pageSize; ++y)
        for (int x = 0; x < pageSize; ++x)
          big->data()[static_cast<std::size_t>(y) * pageSize + x] =
              small.GetPixel32(x * small.width() / pageSize, y * small.height() / pageSize);
      big->name = small.name;
      tile.sprite = engine::Sprite::Create(big);
    }
    Press("PlayButton");
    Frames(80);
  }
  ~AppRun() {
    player_->Shutdown();
    app::BackgroundWork::Instance().Finish();
    player_.reset();
    engine_.reset();
    scenes::ReleaseServices();
  }

  static constexpr int kTile = 11;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) player_->Step();
  }
  void Pointer(platform::InputEventType type, float x, float y) {
    platform::InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    player_->backend().InjectEvent(e);
  }
  void Press(const std::string& name) {
    float x = 0, y = 0;
    std::string error;
    if (!player_->ScreenCentreOf(name, x, y, error)) return;
    Pointer(platform::InputEventType::MouseDown, x, y);
    Frames(1);
    Pointer(platform::InputEventType::MouseUp, x, y);
    Frames(1);
  }
  bool PageShown() const {
    app::PageSession* s = app::PageSession::current.get();
    return s && s->ready();
  }

  // Presses the tile, then times the frames from the finger-up to the first that shows it.
  OpenTiming OpenPage() {
    float x = 0, y = 0;
    std::string error;
    player_->ScreenCentreOf(std::to_string(kTile), x, y, error);
    Pointer(platform::InputEventType::MouseDown, x, y);
    Frames(1);
    Pointer(platform::InputEventType::MouseUp, x, y);
    OpenTiming t;
    const auto start = Clock::now();
    for (int i = 0; i < 2000 && !PageShown(); ++i) {
      const auto a = Clock::now();
      player_->Step();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - a).count();
      if (std::getenv("CB_FRAMES")) std::fprintf(stderr, "frame %d: %.1f ms%s\n", t.frames, ms, PageShown() ? ", shown" : "");
      t.longestFrame_ms = std::max(t.longestFrame_ms, ms);
      t.pageFrame_ms = ms;
      ++t.frames;
    }
    t.total_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return t;
  }

  // Colours the open page (a fill and a stroke) and goes back to the grid, keeping it.
  void ColourAndKeep() {
    app::PageSession* s = app::PageSession::current.get();
    if (!s) return;
    Press("HomeButton");
    Frames(2);
    auto& page = *app::SpriteManager::instance->currentPage();
    engine::Texture2D& texture = *page.history.spriteReference->sprite->texture;
    for (auto& c : texture.data())
      if (c == Color32{255, 255, 255, 255}) c = {255, 180, 90, 255};
    s->Record({0, 0, texture.width(), texture.height()});
    Press("KeepAndGoHome");
    Frames(90);
  }

 private:
  platform::DesktopAppServices services_;
  platform::PreferenceStore store_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::Player> player_;
};

OpenTiming Median(std::vector<OpenTiming> runs) {
  std::sort(runs.begin(), runs.end(), [](auto& a, auto& b) { return a.total_ms < b.total_ms; });
  return runs[runs.size() / 2];
}

void PrintPageOpen() {
  std::printf("\nFrom the finger-up on an album tile to the first frame of the page, offscreen at 1280x800\n");
  std::printf("(goal: under 100 ms for 1024, under 200 ms for 2048; the page's first frame under 16 ms)\n");
  std::printf("%-6s %-32s %9s %7s %11s %11s %11s\n", "page", "case", "total ms", "frames", "page frame", "longest", "idle frame");
  for (int size : {1024, 2048}) {
    for (bool stored : {false, true}) {
      std::vector<OpenTiming> runs;
      double idle = 0;
      constexpr int kRuns = 7;
      for (int r = 0; r < kRuns; ++r) {
        const fs::path data = TempFolder("open");
        if (stored) {
          AppRun first(data, size);
          first.OpenPage();
          first.ColourAndKeep();
        }
        AppRun run(data, size);
        const auto a = Clock::now();
        run.Frames(10);
        idle += std::chrono::duration<double, std::milli>(Clock::now() - a).count() / 10 / kRuns;
        runs.push_back(run.OpenPage());
        fs::remove_all(data);
      }
      const OpenTiming m = Median(runs);
      std::printf("%-6d %-32s %9.1f %7d %8.1f ms %8.1f ms %8.1f ms\n", size,
                  stored ? "reopened, work stored last run" : "first opening, blank", m.total_ms, m.frames,
                  m.pageFrame_ms, m.longestFrame_ms, idle);
    }
  }
}

using bench::Collector;

void PrintTable(const Collector& c) {
  const double mcpy = c.Time("memcpy/2048");
  auto ratio = [&](double t) { return mcpy > 0 ? t / mcpy : 0.0; };
  std::printf("\nOn a 2048 page, against a memcpy of its 16 MB (goal: undo and redo within 3 memcpys)\n");
  std::printf("%-22s %12s %10s\n", "", "us", "/memcpy");
  for (const char* name : {"memcpy/2048", "undo/2048", "redo/2048", "record/2048", "autosave/whole/2048",
                           "autosave/main/2048", "autosave/locked/2048"})
    std::printf("%-22s %12.1f %10.3f\n", name, c.Time(name), ratio(c.Time(name)));

  const Memory m = MixedSteps();
  std::printf("\nHistory after 100 mixed steps on a 2048 page (45 fills, 35 strokes, 15 erasings, 5 start again)\n");
  std::printf("steps %d, %.2f MB of steps (bound %.0f MB), plus the committed picture of %.0f MB\n", m.steps,
              static_cast<double>(m.bytes) / (1 << 20), static_cast<double>(app::PageHistory::kByteBudget) / (1 << 20),
              kSize * kSize * 4.0 / (1 << 20));
  PrintPageOpen();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<benchmark::internal::Benchmark*> all = {
      benchmark::RegisterBenchmark("memcpy/2048", Memcpy),
      benchmark::RegisterBenchmark("undo/2048", UndoRedo, true),
      benchmark::RegisterBenchmark("redo/2048", UndoRedo, false),
      benchmark::RegisterBenchmark("record/2048", Record),
      benchmark::RegisterBenchmark("autosave/whole/2048", Autosave, false),
      benchmark::RegisterBenchmark("autosave/main/2048", Autosave, true),
      benchmark::RegisterBenchmark("autosave/locked/2048", AutosaveLocked),
  };
  const int code = bench::RunAndReport(argc, argv, all, PrintTable);
  app::BackgroundWork::Instance().Finish();
  return code;
}
