// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// screen_bench: frames of the real colouring screen ("Play", page 10) offscreen at 1920 x 1080
// and 2560 x 1440, whole engine frames (input, events, components, layout, drawing):
//   full/<size>    the screen redrawn whole (as after a new size), beside clear+copy/<size>,
//                  a clear of the frame and one copy of it (std::fill and memcpy of its bytes);
//   idle/<size>    a frame where nothing changes;
//   bucket/<size>  the frame of a bucket tap on the page's largest region (the paper around
//                  the drawing), the colour alternating so every tap repaints all of it;
//   brush/<size>   a frame of a brush stroke, the finger moving 6 pixels;
//   full and bucket also with a page of 4096 pixels a side (the page enlarged four times, in
//   a copy of the assets), whose tap frame has an absolute goal: under 16 ms;
// Allocations are counted by this program's operator new over 200 idle frames and 200 brush
// frames: both must be zero. A table of ratios follows the runs.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <unistd.h>
#include <string>
#include <vector>

#include "album/background_work.h"
#include "album/sprite_manager.h"
#include "album/content.h"
#include "collector.h"
#include "colouring/brush.h"
#include "colouring/game_manager.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/graphics/camera.h"
#include "engine/player/player.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/app_services.h"
#include "platform/audio.h"
#include "platform/backend/backend.h"
#include "platform/gallery.h"
#include "platform/image_codec.h"
#include "platform/preference_store.h"
#include "platform/share_sheet.h"
#include "platform/text_rasterizer.h"
#include "scenes/scenes.h"

// [SECTION] counting allocator --------------------------------------------------------------

namespace {
std::atomic<long> g_allocations{0};
void* Allocate(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Clock = std::chrono::steady_clock;

struct Size {
  int width, height;
  int page = 1024;  // the side of the page opened
  std::string Name() const {
    return std::to_string(width) + "x" + std::to_string(height) + (page != 1024 ? "/page" + std::to_string(page) : "");
  }
};
const Size kSizes[] = {{1920, 1080}, {2560, 1440}};
const Size kLargePage{1920, 1080, 4096};

// A copy of the assets (links, but for the page) whose first page is enlarged to side pixels,
// each pixel repeated.
std::string EnlargedAssets(const std::filesystem::path& folder, const std::string& assets, int side) {
  namespace fs = std::filesystem;
  const fs::path copy = folder / "assets";
  fs::create_directories(copy / "pages");
  for (const auto& entry : fs::directory_iterator(assets))
    if (entry.path().filename() != "pages") fs::create_symlink(entry.path(), copy / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(fs::path(assets) / "pages"))
    if (entry.path().filename() != "page_01.png") fs::create_symlink(entry.path(), copy / "pages" / entry.path().filename());
  std::vector<std::uint8_t> bytes;
  {
    std::FILE* f = std::fopen((fs::path(assets) / "pages" / "page_01.png").c_str(), "rb");
    if (!f) return assets;
    std::uint8_t chunk[65536];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
  }
  platform::Image small, large;
  std::string error;
  if (!platform::DecodeImage(bytes, small, error)) return assets;
  const int k = side / small.width;
  large.width = small.width * k;
  large.height = small.height * k;
  large.rgba.resize(static_cast<std::size_t>(large.width) * large.height * 4);
  for (int y = 0; y < large.height; ++y)
    for (int x = 0; x < large.width; ++x)
      std::memcpy(&large.rgba[(static_cast<std::size_t>(y) * large.width + x) * 4],
                  &small.rgba[(static_cast<std::size_t>(y / k) * small.width + x / k) * 4], 4);
  const std::vector<std::uint8_t> png = platform::EncodePng(large, error);
  std::FILE* out = std::fopen((copy / "pages" / "page_01.png").c_str(), "wb");
  if (!out) return assets;
  std::fwrite(png.data(), 1, png.size(), out);
  std::fclose(out);
  return copy.string();
}

// [SECTION] the screen ----------------------------------------------------------------------

// The app's colouring screen as the command line starts it, offscreen, with a temporary
// data folder.
class Screen {
 public:
  explicit Screen(Size size) {
    folder_ = std::filesystem::temp_directory_path() / ("cb-screen-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    const std::string assets = CB_ASSETS_DIR;
    app::Content::assetsFolder = size.page == 1024 ? assets : EnlargedAssets(folder_, assets, size.page);
    engine::Text::defaultFontPath = assets + "/fonts/Quicksand-Regular.ttf";
    services_ = std::make_unique<platform::DesktopAppServices>(folder_.string());
    platform::AppServices::SetInstance(services_.get());
    store_ = std::make_unique<platform::PreferenceStore>((folder_ / "prefs.sqlite").string());
    platform::PreferenceStore::SetInstance(store_.get());
    app::Content::ApplySettings();
    store_->SetInt("ImageId", 10);
    platform::TextRasterizer::SetInstance(platform::CreateTtfRasterizer());
    platform::AudioOutput::SetInstance(platform::CreateSilentAudio());
    platform::Gallery::SetInstance(std::make_unique<platform::DesktopGallery>((folder_ / "Pictures").string()));
    platform::ShareSheet::SetInstance(std::make_unique<platform::OffscreenShareSheet>());
    engine::Random::InitState(1);
    engine_ = std::make_unique<engine::Engine>();
    scenes::RegisterScenes();
    platform::BackendOptions options;
    options.width = size.width;
    options.height = size.height;
    std::string error;
    auto backend = platform::CreateOffscreenBackend(options, error);
    if (!backend) std::fprintf(stderr, "screen_bench: %s\n", error.c_str());
    player_ = std::make_unique<engine::Player>(*engine_, std::move(backend));
    player_->LoadScene("Play");
    for (int i = 0; i < 90; ++i) player_->Step();  // panels settle
    // The page's preparation on the workers ends, and its results land, before any figure.
    app::BackgroundWork::Instance().Finish();
    for (int i = 0; i < 10; ++i) player_->Step();
  }

  ~Screen() {
    player_.reset();
    engine_.reset();
    scenes::ReleaseServices();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  engine::Player& player() { return *player_; }

  engine::Image* Page() const {
    auto* page = app::SpriteManager::instance ? app::SpriteManager::instance->currentPage() : nullptr;
    return page ? page->history.spriteReference.get() : nullptr;
  }

  // The screen point of a page pixel; a page pixel well inside a region near the middle of
  // the page (its 9 x 9 neighbourhood all paper), or near its corner, on the paper around
  // the drawing.
  glm::vec2 ScreenOf(int x, int y) const {
    engine::Image* image = Page();
    auto& rt = dynamic_cast<engine::RectTransform&>(image->transform());
    glm::vec3 c[4];
    rt.GetWorldCorners(c);
    const engine::Texture2D& t = *image->sprite->texture;
    const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(t.width());
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(t.height());
    const glm::vec3 world = c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v;
    const glm::vec3 s = image->GetComponentInParent<engine::Canvas>()->worldCamera->WorldToScreenPoint(world);
    return {std::round(s.x), std::round(s.y)};
  }
  glm::ivec2 PaperPixel(bool corner = false) const {
    const engine::Texture2D& t = *Page()->sprite->texture;
    if (corner) return {12, 12};
    auto paper = [&](int x, int y) {
      for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
          const engine::Color32 c = t.GetPixel32(x + dx, y + dy);
          if (c.r < 200 || c.a < 255) return false;
        }
      return true;
    };
    for (int r = 0; r < t.width() / 2; r += 3)
      for (int k = 0; k < 8; ++k) {
        const int x = t.width() / 2 + (k % 3 - 1) * r, y = t.height() / 2 + (k / 3 - 1) * r;
        if (paper(x, y)) return {x, y};
      }
    return {t.width() / 2, t.height() / 2};
  }

  void Send(platform::InputEventType type, glm::vec2 at) {
    platform::InputEvent e;
    e.type = type;
    e.x = at.x;
    e.y = at.y;
    player_->backend().InjectEvent(e);
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<platform::DesktopAppServices> services_;
  std::unique_ptr<platform::PreferenceStore> store_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::Player> player_;
};

// [SECTION] benchmarks ----------------------------------------------------------------------

long g_idleAllocations = -1, g_brushAllocations = -1;

void ClearAndCopy(benchmark::State& state, Size size) { bench::ClearAndCopyLoop(state, size.width, size.height); }

void Full(benchmark::State& state, Size size) {
  Screen screen(size);
  for (auto _ : state) {
    screen.player().renderer().Invalidate();
    screen.player().Step();
  }
  state.counters["draw_ms"] = screen.player().renderer().stats().drawSeconds * 1e3;
}

void Idle(benchmark::State& state, Size size) {
  Screen screen(size);
  for (auto _ : state) screen.player().Step();
  const long before = g_allocations.load();
  for (int i = 0; i < 200; ++i) screen.player().Step();
  g_idleAllocations = std::max(g_idleAllocations, (g_allocations.load() - before));
  state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - before) / 200.0;
}

// Times only the frame in which the tap lands (manual time); the release frame is not counted.
void Bucket(benchmark::State& state, Size size) {
  Screen screen(size);
  const glm::ivec2 paper = screen.PaperPixel(true);
  const glm::vec2 at = screen.ScreenOf(paper.x, paper.y);
  const engine::Color colours[] = {{1.0f, 0.8f, 0.2f, 1}, {0.3f, 0.7f, 1.0f, 1}};
  int k = 0;
  std::int64_t damage = 0, uploaded = 0;
  double upload = 0, draw = 0, frame = 0;
  for (auto _ : state) {
    app::GameManager::instance->currentBrush->CurrentColor = colours[k++ % 2];
    screen.Send(platform::InputEventType::MouseDown, at);
    const auto start = Clock::now();
    screen.player().Step();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    const auto& stats = screen.player().renderer().stats();
    damage = stats.damagedPixels;
    uploaded = stats.uploadedPixels;
    upload += stats.uploadSeconds;
    draw += stats.drawSeconds;
    frame += seconds;
    screen.Send(platform::InputEventType::MouseUp, at);
    screen.player().Step();
  }
  state.counters["damage_px"] = static_cast<double>(damage);
  state.counters["upload_px"] = static_cast<double>(uploaded);
  // Where the tap frame goes: the upload, the drawing, and the rest (the fill, its undo step
  // and the count of coloured regions, in the frame's input and update).
  const double n = std::max<double>(1, static_cast<double>(state.iterations()));
  state.counters["upload_ms"] = upload / n * 1e3;
  state.counters["draw_ms"] = draw / n * 1e3;
  state.counters["other_ms"] = (frame - upload - draw) / n * 1e3;
}

void Brush(benchmark::State& state, Size size) {
  Screen screen(size);
  app::GameManager::instance->tool = app::PaintTool::PaintBrush;
  const glm::ivec2 paper = screen.PaperPixel();
  const glm::vec2 centre = screen.ScreenOf(paper.x, paper.y);
  float x = -60;
  float step = 6;
  auto next = [&] {
    x += step;
    if (x > 60 || x < -60) step = -step;
    return centre + glm::vec2(x, 0);
  };
  screen.Send(platform::InputEventType::MouseDown, next());
  screen.player().Step();
  for (int i = 0; i < 20; ++i) {  // the stroke under way, its buffers grown
    screen.Send(platform::InputEventType::MouseMove, next());
    screen.player().Step();
  }
  for (auto _ : state) {
    screen.Send(platform::InputEventType::MouseMove, next());
    screen.player().Step();
  }
  const long before = g_allocations.load();
  for (int i = 0; i < 200; ++i) {
    screen.Send(platform::InputEventType::MouseMove, next());
    screen.player().Step();
  }
  g_brushAllocations = std::max(g_brushAllocations, (g_allocations.load() - before));
  state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - before) / 200.0;
  state.counters["damage_px"] = static_cast<double>(screen.player().renderer().stats().damagedPixels);
  screen.Send(platform::InputEventType::MouseUp, next());
  screen.player().Step();
}

void Report(const bench::Collector& c) {
  std::printf("\nColouring screen frames (whole engine frames) against a clear and one copy of the frame\n");
  for (const Size& s : kSizes) {
    const std::string n = s.Name();
    c.Compare("screen full redraw", n, "full/" + n, "clear+copy/" + n, 2.0);
    c.Compare("screen idle frame", n, "idle/" + n, "full/" + n);
    c.Compare("screen bucket tap frame", n, "bucket/" + n, "full/" + n, 1.5);
    c.Compare("screen brush frame", n, "brush/" + n, "full/" + n, 1.5);
  }
  c.Compare("screen full redraw", kLargePage.Name(), "full/" + kLargePage.Name(), "clear+copy/1920x1080", 2.0);
  c.Compare("screen bucket tap frame", kLargePage.Name(), "bucket/" + kLargePage.Name(), "full/" + kLargePage.Name());
  const double tap = c.Time("bucket/" + kLargePage.Name());
  if (tap > 0) std::printf("bucket tap frame with a 4096 page: %.2f ms (goal under 16 ms)\n", tap / 1e3);
  std::printf("allocations in 200 idle frames: %ld, in 200 brush frames: %ld (goal 0)\n", g_idleAllocations,
              g_brushAllocations);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<benchmark::internal::Benchmark*> all;
  for (const Size& s : kSizes) {
    const std::string n = s.Name();
    all.push_back(benchmark::RegisterBenchmark(("clear+copy/" + n).c_str(), ClearAndCopy, s));
    all.push_back(benchmark::RegisterBenchmark(("full/" + n).c_str(), Full, s));
    all.push_back(benchmark::RegisterBenchmark(("idle/" + n).c_str(), Idle, s));
    all.push_back(benchmark::RegisterBenchmark(("bucket/" + n).c_str(), Bucket, s)->UseManualTime());
    all.push_back(benchmark::RegisterBenchmark(("brush/" + n).c_str(), Brush, s));
  }
  const std::string large = kLargePage.Name();
  all.push_back(benchmark::RegisterBenchmark(("full/" + large).c_str(), Full, kLargePage));
  all.push_back(benchmark::RegisterBenchmark(("bucket/" + large).c_str(), Bucket, kLargePage)->UseManualTime());
  return bench::RunAndReport(argc, argv, all, Report);
}
