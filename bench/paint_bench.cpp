// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Page painter timings on synthetic line-art pages, each shown by an image that fills an
// overlay canvas:
//   tap/<region>/<size>   a bucket tap through the painter's pointer-down handler (screen
//                         point to texture pixel, the colour check, the fill, apply), on the
//                         large paper region and on a small circle, beside memcpy/<size> of
//                         the page's pixels; the brush colour alternates between two light
//                         colours so that every tap repaints the whole region;
//   segment/<size>        one 50-pixel brush segment of radius 20 through Draw;
//   startup/<part>/<size> the colouring screen's start-up work: the page copy alone, the PNG
//                         encoding alone, and the copy with the painter's whole start-up
//                         (outline normalisation, the "Clear" snapshot encoded, stored as
//                         Base64 and saved into an in-memory preference store).
// A table of ratios follows the runs (median of three repetitions unless
// --benchmark_repetitions says otherwise).
#include <benchmark/benchmark.h>

#include "collector.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "album/background_work.h"
#include "colouring/brush.h"
#include "colouring/game_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/sprite.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "line_art.h"
#include "colouring/painter.h"
#include "platform/preference_store.h"

namespace {

using engine::Color;
using engine::Color32;

constexpr int kTapSizes[] = {1024, 2048, 4096};
constexpr int kSegmentSizes[] = {1024, 4096};
constexpr int kStartupSizes[] = {1024, 2048};
constexpr float kScreen = 1000.0f;  // the page image fills a 1000 x 1000 screen
const Color kPaper(Color32{255, 255, 255, 255});
const Color kCream(Color32{255, 250, 205, 255});

enum class Region { Background, Small };
const char* Name(Region r) { return r == Region::Background ? "background" : "small"; }

const cbbench::LineArtPage& LineArt(int size) { return cbbench::CachedLineArtPage(size); }

// One engine with the colouring screen's controller and brush, and one page image with its
// painter for each page size, started as the screen would start them.
class PaintScene {
 public:
  static PaintScene& Get() {
    static PaintScene scene;
    return scene;
  }

  app::Painter& Page(int size) {
    app::Painter*& painter = painters_[size];
    if (!painter) {
      auto texture = std::make_shared<engine::Texture2D>(1, 1);
      texture->CopyFrom(LineArt(size).texture);
      engine::RectTransform* rect = engine::RectTransform::Create("Page" + std::to_string(size), canvas_);
      rect->SetSizeDelta({kScreen, kScreen});
      rect->gameObject().AddComponent<engine::Image>()->sprite = engine::Sprite::Create(texture);
      painter = rect->gameObject().AddComponent<app::Painter>();
      engine_.Step(1.0f / 60.0f);
    }
    return *painter;
  }

  app::GameManager& controller() { return *controller_; }
  app::Brush& brush() { return *brush_; }

 private:
  PaintScene() {
    platform::PreferenceStore::SetInstance(&store_);
    engine::Screen::SetResolution(static_cast<int>(kScreen), static_cast<int>(kScreen));
    canvas_ = engine::RectTransform::Create("Canvas");
    canvas_->gameObject().AddComponent<engine::Canvas>();
    engine::GameObject* object = engine::GameObject::Create("GameManager");
    controller_ = object->AddComponent<app::GameManager>();
    brush_ = object->AddComponent<app::Brush>();
    controller_->currentBrush = brush_;
    engine_.Step(1.0f / 60.0f);
  }

  platform::PreferenceStore store_{":memory:"};
  engine::Engine engine_;
  engine::RectTransform* canvas_ = nullptr;
  app::GameManager* controller_ = nullptr;
  app::Brush* brush_ = nullptr;
  std::map<int, app::Painter*> painters_;
};

// The screen point over the centre of texture pixel (x, y) of a page of the given size.
glm::vec2 ScreenPoint(int size, int x, int y) {
  const float scale = kScreen / static_cast<float>(size);
  return {(static_cast<float>(x) + 0.5f) * scale, (static_cast<float>(y) + 0.5f) * scale};
}

std::string Key(const std::string& what, int size) { return what + "/" + std::to_string(size); }
std::string Key(const std::string& what, Region region, int size) { return Key(what + "/" + Name(region), size); }

void Memcpy(benchmark::State& state, int size) {
  const engine::Texture2D& tex = LineArt(size).texture;
  bench::MemcpyLoop(state, tex.data().data(), tex.data().size_bytes());
}

void Tap(benchmark::State& state, int size, Region region) {
  PaintScene& screen = PaintScene::Get();
  app::Painter& painter = screen.Page(size);
  screen.controller().tool = app::PaintTool::Bucket;
  const cbbench::LineArtPage& art = LineArt(size);
  engine::PointerEventData press;
  press.position = region == Region::Background ? ScreenPoint(size, art.backgroundX, art.backgroundY)
                                                : ScreenPoint(size, art.smallX, art.smallY);
  bool cream = true;
  for (auto _ : state) {
    screen.brush().CurrentColor = cream ? kCream : kPaper;
    cream = !cream;
    press.Reset();
    painter.OnPointerDown(press);
    benchmark::ClobberMemory();
  }
  if (!press.used()) state.SkipWithError("the tap was not taken");
}

void Segment(benchmark::State& state, int size) {
  PaintScene& screen = PaintScene::Get();
  app::Painter& painter = screen.Page(size);
  screen.controller().tool = app::PaintTool::PaintBrush;
  screen.controller().lineWidth = 20;
  bool cream = true;
  for (auto _ : state) {
    screen.brush().CurrentColor = cream ? kCream : kPaper;
    cream = !cream;
    painter.previousMousePosition = {300.5f, 300.5f};
    painter.currentMousePosition = {350.5f, 300.5f};
    painter.Draw();
    benchmark::ClobberMemory();
  }
}

enum class Startup { Copy, Png, Whole };
const char* Name(Startup s) { return s == Startup::Copy ? "copy" : s == Startup::Png ? "png" : "whole"; }

void StartUp(benchmark::State& state, int size, Startup part) {
  app::Painter& painter = PaintScene::Get().Page(size);
  engine::Texture2D& texture = *painter.texture;
  for (auto _ : state) {
    if (part != Startup::Png) texture.CopyFrom(LineArt(size).texture);
    if (part == Startup::Png) benchmark::DoNotOptimize(texture.EncodeToPNG());
    if (part == Startup::Whole) {
      painter.Start();
      app::BackgroundWork::Instance().Finish();  // the "Clear" snapshot is encoded in the background
    }
    benchmark::ClobberMemory();
  }
}

using bench::Collector;

double Ratio(double a, double b) { return a > 0 && b > 0 ? a / b : 0.0; }

void PrintTable(const Collector& c) {
  std::printf(
      "\nBucket tap through the pointer-down handler against memcpy of the page (goal: tap/memcpy <= 5 at 2048)\n");
  std::printf("%-6s %-11s %11s %10s %10s\n", "size", "region", "memcpy us", "tap us", "tap/mcpy");
  for (int size : kTapSizes)
    for (Region region : {Region::Background, Region::Small}) {
      const double mcpy = c.Time(Key("memcpy", size)), tap = c.Time(Key("tap", region, size));
      if (tap == 0) continue;
      std::printf("%-6d %-11s %11.1f %10.1f %10.3f\n", size, Name(region), mcpy, tap, Ratio(tap, mcpy));
      c.Compare(std::string("bucket tap, ") + Name(region), std::to_string(size), Key("tap", region, size),
                Key("memcpy", size), region == Region::Background && size == 2048 ? 5.0 : 0.0);
    }

  const double small = c.Time(Key("segment", 1024)), large = c.Time(Key("segment", 4096));
  if (small > 0 || large > 0) {
    std::printf("\nBrush segment, 50 pixels long, radius 20 (goal: 4096/1024 <= 1.5)\n");
    std::printf("%12s %12s %10s\n", "1024 us", "4096 us", "ratio");
    std::printf("%12.2f %12.2f %10.3f\n", small, large, Ratio(large, small));
    c.Compare("brush segment", "4096", Key("segment", 4096), Key("segment", 1024), 1.5);
  }

  std::printf("\nColouring screen start-up: page copy, and copy + normalisation + \"Clear\" snapshot\n");
  std::printf("%-6s %10s %10s %10s %10s %10s\n", "size", "copy us", "png us", "whole us", "whole-cp", "whole/png");
  for (int size : kStartupSizes) {
    const double copy = c.Time(Key("startup/copy", size)), png = c.Time(Key("startup/png", size));
    const double whole = c.Time(Key("startup/whole", size));
    if (whole == 0 && copy == 0 && png == 0) continue;
    std::printf("%-6d %10.1f %10.1f %10.1f %10.1f %10.3f\n", size, copy, png, whole, whole - copy, Ratio(whole, png));
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<benchmark::internal::Benchmark*> all;
  for (int size : kTapSizes) {
    all.push_back(benchmark::RegisterBenchmark(Key("memcpy", size).c_str(), Memcpy, size));
    for (Region region : {Region::Background, Region::Small})
      all.push_back(benchmark::RegisterBenchmark(Key("tap", region, size).c_str(), Tap, size, region));
  }
  for (int size : kSegmentSizes)
    all.push_back(benchmark::RegisterBenchmark(Key("segment", size).c_str(), Segment, size));
  for (int size : kStartupSizes)
    for (Startup part : {Startup::Copy, Startup::Png, Startup::Whole})
      all.push_back(
          benchmark::RegisterBenchmark(Key(std::string("startup/") + Name(part), size).c_str(), StartUp, size, part));

  return bench::RunAndReport(argc, argv, all, PrintTable);
}
