// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Render-target painter timings on synthetic line-art pages:
//   memcpy/<size>         a copy of the target's pixels, the reference;
//   bucket/<region>/<size> a bucket tap through Draw: the box-bounded scanline fill over the
//                         line art with every run drawn as a line by the bucket shader, on the
//                         large paper region (the whole page) and on a small circle;
//   segment/<size>        one 50-pixel soft-brush segment of radius 20 through Draw.
// A table of ratios follows the runs (median of three repetitions unless
// --benchmark_repetitions says otherwise), with the rectangle each one hands the renderer.
#include <benchmark/benchmark.h>

#include "collector.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/render_texture.h"
#include "line_art.h"
#include "painting/my_painter.h"
#include "painting/paint_materials.h"

namespace {

using engine::Color;
using engine::Color32;

constexpr int kSizes[] = {1024, 2048};

const cbbench::LineArtPage& LineArt(int size) { return cbbench::CachedLineArtPage(size); }

// One painter for each page size, started as the studio starts it.
class Studio {
 public:
  static Studio& Get() {
    static Studio studio;
    return studio;
  }
  app::MyPainter& Painter(int size) {
    app::MyPainter*& p = painters_[size];
    if (!p) {
      auto* g = engine::GameObject::Create("Painter" + std::to_string(size));
      p = g->AddComponent<app::MyPainter>();
      p->original = std::make_shared<engine::Texture2D>(1, 1);
      p->original->CopyFrom(LineArt(size).texture);
      p->drawing = std::make_shared<engine::RenderTexture>(size, size);
      p->bucketMaterial = app::MakeBucketMaterial();
      p->brushMaterial = app::MakeSoftBrushMaterial();
      engine_.Step(1.0f / 60.0f);
    }
    return *p;
  }

 private:
  engine::Engine engine_;
  std::map<int, app::MyPainter*> painters_;
};

enum class Region { Background, Small };
const char* Name(Region r) { return r == Region::Background ? "background" : "small"; }
std::string Key(const std::string& what, int size) { return what + "/" + std::to_string(size); }

std::map<std::string, engine::RectInt>& uploads() {
  static std::map<std::string, engine::RectInt> u;
  return u;
}

void Memcpy(benchmark::State& state, int size) {
  const engine::Texture2D& tex = LineArt(size).texture;
  std::vector<Color32> copy(tex.data().size());
  for (auto _ : state) {
    std::memcpy(copy.data(), tex.data().data(), tex.data().size_bytes());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
}

void Bucket(benchmark::State& state, int size, Region region) {
  app::MyPainter& p = Studio::Get().Painter(size);
  const cbbench::LineArtPage& art = LineArt(size);
  p.Bucket();
  p.currentMousePosition = region == Region::Background
                               ? glm::vec2(static_cast<float>(art.backgroundX) + 0.5f, static_cast<float>(art.backgroundY) + 0.5f)
                               : glm::vec2(static_cast<float>(art.smallX) + 0.5f, static_cast<float>(art.smallY) + 0.5f);
  const glm::vec2 at = p.currentMousePosition;
  bool cream = true;
  for (auto _ : state) {
    p.color = cream ? Color(1, 0.98f, 0.8f, 1) : Color(0.8f, 0.9f, 1, 1);
    cream = !cream;
    p.currentMousePosition = at;
    p.Draw();
    benchmark::ClobberMemory();
  }
  uploads()[Key(std::string("bucket/") + Name(region), size)] = p.drawing->texture()->TakeUploadArea();
}

void Segment(benchmark::State& state, int size) {
  app::MyPainter& p = Studio::Get().Painter(size);
  p.Brush();
  p.lineWidth = 20;
  p.drawing->texture()->TakeUploadArea();
  for (auto _ : state) {
    p.previousMousePosition = {300.5f, 300.5f};
    p.currentMousePosition = {350.5f, 300.5f};
    p.Draw();
    benchmark::ClobberMemory();
  }
  uploads()[Key("segment", size)] = p.drawing->texture()->TakeUploadArea();
}

double Ratio(double a, double b) { return a > 0 && b > 0 ? a / b : 0.0; }

void PrintTable(const bench::Collector& c) {
  std::printf("\nRender-target painter against a memcpy of the target, with the rectangle uploaded\n");
  std::printf("%-6s %-18s %11s %11s %9s %16s\n", "size", "operation", "memcpy us", "us", "/memcpy", "uploaded");
  for (int size : kSizes) {
    const double mcpy = c.Time(Key("memcpy", size));
    for (const std::string what : {"bucket/background", "bucket/small", "segment"}) {
      const double t = c.Time(Key(what, size));
      if (t == 0) continue;
      const engine::RectInt up = uploads()[Key(what, size)];
      std::printf("%-6d %-18s %11.1f %11.2f %9.3f %7dx%-8d\n", size, what.c_str(), mcpy, t, Ratio(t, mcpy), up.width,
                  up.height);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<benchmark::internal::Benchmark*> all;
  for (int size : kSizes) {
    all.push_back(benchmark::RegisterBenchmark(Key("memcpy", size).c_str(), Memcpy, size));
    for (Region r : {Region::Background, Region::Small})
      all.push_back(benchmark::RegisterBenchmark(Key(std::string("bucket/") + Name(r), size).c_str(), Bucket, size, r));
    all.push_back(benchmark::RegisterBenchmark(Key("segment", size).c_str(), Segment, size));
  }
  return bench::RunAndReport(argc, argv, all, PrintTable);
}
