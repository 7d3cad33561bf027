// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pattern page timings, for 1024 x 1024 pages:
//   memcpy                a copy of the page's RGBA pixels, the reference;
//   encode                the PNG encoding of a drawn page (what a new page costs besides);
//   draw/<level>/<kind>   drawing a page from a seed: its lines, then its regions checked.
// A table of ratios follows the runs. Each iteration draws a page of a new seed of the kind.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "album/pattern_page.h"
#include "collector.h"
#include "platform/image_codec.h"

namespace {

using app::PatternPage;

constexpr PatternPage::Level kLevels[] = {PatternPage::Level::Simple, PatternPage::Level::Detailed};
constexpr PatternPage::Kind kKinds[] = {PatternPage::Kind::Mandala, PatternPage::Kind::Tiles,
                                        PatternPage::Kind::Animal};
const char* KindName(PatternPage::Kind k) {
  return k == PatternPage::Kind::Mandala ? "mandala" : k == PatternPage::Kind::Tiles ? "tiles" : "animal";
}
std::string Key(PatternPage::Level l, PatternPage::Kind k) {
  return std::string("draw/") + PatternPage::LevelName(l) + "/" + KindName(k);
}

// Seeds of one kind, in a fixed order.
std::vector<std::uint32_t> SeedsOf(PatternPage::Kind kind) {
  std::vector<std::uint32_t> seeds;
  for (std::uint32_t s = 1; seeds.size() < 16; ++s)
    if (PatternPage::KindOf(s) == kind) seeds.push_back(s);
  return seeds;
}

platform::Image Rgba(const std::vector<std::uint8_t>& grey) {
  platform::Image image{PatternPage::kSide, PatternPage::kSide, {}};
  for (std::uint8_t v : grey) image.rgba.insert(image.rgba.end(), {v, v, v, 255});
  return image;
}

void Memcpy(benchmark::State& state) {
  const platform::Image image = Rgba(PatternPage::Draw(1, PatternPage::Level::Simple));
  bench::MemcpyLoop(state, image.rgba.data(), image.rgba.size());
}

void Encode(benchmark::State& state) {
  const platform::Image image = Rgba(PatternPage::Draw(1, PatternPage::Level::Detailed));
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(platform::EncodePng(image, error));
}

void Draw(benchmark::State& state, PatternPage::Level level, PatternPage::Kind kind) {
  const std::vector<std::uint32_t> seeds = SeedsOf(kind);
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(PatternPage::Draw(seeds[i++ % seeds.size()], level));
}

void PrintTable(const bench::Collector& c) {
  const double memcpy = c.Time("memcpy"), encode = c.Time("encode");
  std::printf(
      "\nDrawing a %d px pattern page, against a memcpy of its pixels (%.1f us) and its PNG encoding (%.0f us)\n",
      PatternPage::kSide, memcpy, encode);
  std::printf("%-9s %-8s %10s %10s %9s\n", "level", "kind", "ms", "/memcpy", "/encode");
  for (PatternPage::Level l : kLevels)
    for (PatternPage::Kind k : kKinds) {
      const double t = c.Time(Key(l, k));
      std::printf("%-9s %-8s %10.2f %10.0f %9.2f\n", PatternPage::LevelName(l), KindName(k), t / 1000.0,
                  memcpy > 0 ? t / memcpy : 0.0, encode > 0 ? t / encode : 0.0);
    }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<benchmark::internal::Benchmark*> all;
  all.push_back(benchmark::RegisterBenchmark("memcpy", Memcpy));
  all.push_back(benchmark::RegisterBenchmark("encode", Encode));
  for (PatternPage::Level l : kLevels)
    for (PatternPage::Kind k : kKinds) all.push_back(benchmark::RegisterBenchmark(Key(l, k).c_str(), Draw, l, k));
  return bench::RunAndReport(argc, argv, all, PrintTable);
}
