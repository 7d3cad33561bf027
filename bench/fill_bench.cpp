// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Region fill timings on synthetic line-art pages of 1024, 2048 and 4096 pixels a side: the
// large paper region and a small circle, each beside a memcpy of the page's pixels and, when
// OpenCV is present, cv::floodFill of the same region (3-channel image, 4-connected, zero
// range). Each timed iteration repaints the whole region: the fill colour alternates between
// two light colours, so nothing is reset inside or outside the timing. After the runs a table
// gives the ratios fill / memcpy and fill / OpenCV (median of the repetitions, three unless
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

#if defined(CB_BENCH_OPENCV)
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include "colouring/texture_extension.h"
#include "line_art.h"

namespace {

using app::TextureExtension;
using engine::Color;
using engine::Color32;
using engine::Texture2D;

// Both main and PrintTable walk this array, so a size added here is registered and gets its table
// rows without further edits.
constexpr int kSizes[] = {1024, 2048, 4096};
// The colour the seed pixel is taken to have before the first fill; Fill and RegionPixels pass it
// as the colour being replaced.
constexpr Color32 kPaper{255, 255, 255, 255};
constexpr Color32 kCream{255, 250, 205, 255};  // light, so it never counts as outline

enum class Region { Background, Small };
const char* Name(Region r) { return r == Region::Background ? "background" : "small"; }

// One page per size is shared by all the benchmarks here, and RegionPixels compares a painted
// texture against it, so callers paint a texture of their own and leave this one as drawn.
const cbbench::LineArtPage& Page(int size) { return cbbench::CachedLineArtPage(size); }

void Seed(const cbbench::LineArtPage& page, Region region, int& x, int& y) {
  x = region == Region::Background ? page.backgroundX : page.smallX;
  y = region == Region::Background ? page.backgroundY : page.smallY;
}

// Registration and lookup must build the same name: Key("fill8", Region::Small, 1024) gives
// "fill8/small/1024". Collector::Time answers 0 for a name it does not know, so a mismatch shows
// up as zeros in the table, not as an error.
std::string Key(const std::string& what, Region region, int size) {
  return what + "/" + Name(region) + "/" + std::to_string(size);
}

void Memcpy(benchmark::State& state, int size) {
  const Texture2D& tex = Page(size).texture;
  bench::MemcpyLoop(state, tex.data().data(), tex.data().size_bytes());
}

using FillFn = void (*)(Texture2D&, int, int, Color, Color, glm::vec3, bool);

// Times either fill function through one pointer type, so both run the same loop. The texture and
// the seed are set up before the loop and stay out of the timing.
void Fill(benchmark::State& state, FillFn fill, int size, Region region) {
  Texture2D tex = Page(size).texture;
  int x, y;
  Seed(Page(size), region, x, y);
  Color32 now = kPaper, next = kCream;
  for (auto _ : state) {
    fill(tex, x, y, Color(next), Color(now), {}, false);
    // Keeps now equal to the colour the region has just received. The first pass paints cream over
    // white, the second white over cream; without the swap, later passes would name a colour that
    // is no longer there.
    std::swap(now, next);
    benchmark::ClobberMemory();
  }
}

// The pixels a fill of the region changes, to check that both fills do the same work.
std::size_t RegionPixels(int size, Region region) {
  Texture2D tex = Page(size).texture;
  int x, y;
  Seed(Page(size), region, x, y);
  TextureExtension::FloodFillBorderFromOriginalTexture(tex, x, y, Color(kCream), Color(kPaper), {}, false);
  const auto before = Page(size).texture.data();
  std::size_t changed = 0;
  // Adds 1 for each pixel that differs from the unpainted page, so a pixel that was already cream
  // would not be counted.
  for (std::size_t i = 0; i < before.size(); ++i) changed += !(tex.data()[i] == before[i]);
  return changed;
}

#if defined(CB_BENCH_OPENCV)
// The RGBA Mat is only a header over the page's pixels, and cvtColor reads it and writes into
// newly allocated storage, so the const_cast never leads to a write. Alpha is dropped because
// floodFill takes one or three channels.
cv::Mat PageBgr(int size) {
  const Texture2D& tex = Page(size).texture;
  cv::Mat rgba(size, size, CV_8UC4, const_cast<Color32*>(tex.data().data()));
  cv::Mat bgr;
  cv::cvtColor(rgba, bgr, cv::COLOR_RGBA2BGR);
  return bgr;
}

// Reverses the channels to match PageBgr: kCream becomes (205, 250, 255).
cv::Scalar Bgr(Color32 c) { return cv::Scalar(c.b, c.g, c.r); }

void OpenCvFill(benchmark::State& state, int size, Region region) {
  cv::Mat image = PageBgr(size);
  int x, y;
  Seed(Page(size), region, x, y);
  Color32 next = kCream, now = kPaper;
  for (auto _ : state) {
    // No old colour is passed: floodFill takes it from the seed pixel, and the zero differences
    // accept exact matches only. Since next always differs from the region's present colour, each
    // pass has the full region to repaint.
    cv::floodFill(image, cv::Point(x, y), Bgr(next), nullptr, cv::Scalar(), cv::Scalar(),
                  4 | cv::FLOODFILL_FIXED_RANGE);
    std::swap(now, next);
    benchmark::ClobberMemory();
  }
}

// Uses the repainted pixel count that floodFill returns, so no comparison with the blank page is
// needed.
std::size_t OpenCvRegionPixels(int size, Region region) {
  cv::Mat image = PageBgr(size);
  int x, y;
  Seed(Page(size), region, x, y);
  return static_cast<std::size_t>(cv::floodFill(image, cv::Point(x, y), Bgr(kCream), nullptr, cv::Scalar(),
                                                cv::Scalar(), 4 | cv::FLOODFILL_FIXED_RANGE));
}
#endif

using bench::Collector;

void PrintTable(const Collector& c) {
  std::printf("\nRegion fill against memcpy of the page (RGBA, size^2 * 4 bytes) and OpenCV floodFill\n");
  std::printf("%-6s %-11s %9s %11s %10s %10s %10s %8s %8s %8s %8s\n", "size", "region", "pixels", "memcpy us",
              "fill8 us", "fillF us", "OpenCV us", "8/mcpy", "8/cv", "F/mcpy", "F/cv");
  for (int size : kSizes)
    for (Region region : {Region::Background, Region::Small}) {
      const double mcpy = c.Time("memcpy/" + std::to_string(size));
      const double f8 = c.Time(Key("fill8", region, size)), ff = c.Time(Key("fillF", region, size));
      const double cv = c.Time(Key("opencv", region, size));
      // Time gives 0 for a benchmark that did not run. A row needs the memcpy or one of the two
      // fills; an OpenCV time alone does not print one.
      if (mcpy == 0 && f8 == 0 && ff == 0) continue;  // filtered out
      // Gives 0 when either side is missing, which avoids a division by zero and keeps the columns
      // numeric.
      auto ratio = [](double a, double b) { return b > 0 && a > 0 ? a / b : 0.0; };
      // Runs one more fill on a new texture, after the timed runs have ended, so counting does not
      // affect the times.
      const std::size_t ours = RegionPixels(size, region);
      std::printf("%-6d %-11s %9zu %11.1f %10.1f %10.1f %10.1f %8.3f %8.3f %8.3f %8.3f\n", size, Name(region), ours,
                  mcpy, f8, ff, cv, ratio(f8, mcpy), ratio(f8, cv), ratio(ff, mcpy), ratio(ff, cv));
      // Only the background at 2048 carries a goal, a ratio of 5 to the memcpy; the 0 passed for
      // the others leaves that field empty.
      c.Compare(std::string("region fill, ") + Name(region), std::to_string(size), Key("fill8", region, size),
                "memcpy/" + std::to_string(size), region == Region::Background && size == 2048 ? 5.0 : 0.0);
#if defined(CB_BENCH_OPENCV)
      c.Compare(std::string("region fill, ") + Name(region), std::to_string(size), Key("fill8", region, size),
                Key("opencv", region, size));
      const std::size_t theirs = OpenCvRegionPixels(size, region);
      // A mismatch is only noted under the row; the ratios are still printed and the exit code is
      // unchanged.
      if (ours != theirs) std::printf("  note: the fills cover different regions (%zu and %zu pixels)\n", ours, theirs);
#endif
    }
#if !defined(CB_BENCH_OPENCV)
  std::printf("OpenCV was not found when building: its columns are 0.\n");
#endif
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<benchmark::internal::Benchmark*> all;
  for (int size : kSizes) {
    // The arguments after the function are handed to it behind the State on each run. One memcpy
    // per size serves as the reference for both regions.
    all.push_back(benchmark::RegisterBenchmark(("memcpy/" + std::to_string(size)).c_str(), Memcpy, size));
    for (Region region : {Region::Background, Region::Small}) {
      all.push_back(benchmark::RegisterBenchmark(Key("fill8", region, size).c_str(), Fill,
                                                 &TextureExtension::FloodFillBorderFromOriginalTexture, size, region));
      all.push_back(benchmark::RegisterBenchmark(Key("fillF", region, size).c_str(), Fill,
                                                 &TextureExtension::FloodFillBorder, size, region));
#if defined(CB_BENCH_OPENCV)
      all.push_back(benchmark::RegisterBenchmark(Key("opencv", region, size).c_str(), OpenCvFill, size, region));
#endif
    }
  }
  // The pointers gathered in all let RunAndReport set the unit and repetitions before anything
  // runs. With an unrecognised argument it returns 1 and PrintTable is not called.
  return bench::RunAndReport(argc, argv, all, PrintTable);
}
