// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The fills and the preparation of a page's line art, on the synthetic line-art pages:
//   memcpy/<size>             a copy of the page's pixels, the reference;
//   plain/<region>/<size>     the exact region fill bounded by the outline mask (scanline);
//   closed/<region>/<size>    the fill of the region with gaps closed, soft edges shaded;
//   exact/<region>/<size>     the same painting of the exact region (gap closing off);
//   prepare/<part>/<size>     what opening a page costs: the outline mask (paper, shades, line
//                             pixels), the regions (distances, flood, pieces, owners, table),
//                             and both, beside the decoding of the page's PNG;
//   fingertip/<size>          the region a tap on a line means: a fingertip of 9 mm on a 160
//                             dpi screen with two page pixels to a screen pixel (113 px across).
// Regions are the large paper around the shapes and the small circle of the first cell; each
// fill alternates between two colours so that every run repaints the region. A table of
// ratios follows (median of three repetitions unless --benchmark_repetitions says otherwise).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "collector.h"
#include "colouring/outline_mask.h"
#include "colouring/page_regions.h"
#include "colouring/texture_extension.h"
#include "line_art.h"

namespace {

using engine::Color32;

constexpr int kSizes[] = {1024, 2048};
constexpr Color32 kCream{255, 250, 205, 255}, kSky{200, 230, 255, 255};

enum class Region { Background, Small };
const char* Name(Region r) { return r == Region::Background ? "background" : "small"; }

// A page prepared as the colouring screen prepares it: its texture, mask and regions.
struct Prepared {
  engine::Texture2D texture{1, 1};
  app::OutlineMask mask;
  app::PageRegions regions;
  std::vector<std::uint8_t> png;
};

Prepared& Page(int size) {
  static std::map<int, std::unique_ptr<Prepared>> pages;
  auto& p = pages[size];
  if (!p) {
    p = std::make_unique<Prepared>();
    p->texture.CopyFrom(cbbench::CachedLineArtPage(size).texture);
    p->mask = app::OutlineMask::FromLineArt(p->texture, 0.5f, true);
    p->regions = app::PageRegions::Build(p->mask, app::PageRegions::GapWidthFor(size, size));
    p->png = p->texture.EncodeToPNG();
  }
  return *p;
}

void Seed(int size, Region region, int& x, int& y) {
  const cbbench::LineArtPage& art = cbbench::CachedLineArtPage(size);
  x = region == Region::Background ? art.backgroundX : art.smallX;
  y = region == Region::Background ? art.backgroundY : art.smallY;
}

std::string Key(const std::string& what, int size) { return what + "/" + std::to_string(size); }
std::string Key(const std::string& what, Region region, int size) { return Key(what + "/" + Name(region), size); }

void Memcpy(benchmark::State& state, int size) {
  const engine::Texture2D& tex = Page(size).texture;
  bench::MemcpyLoop(state, tex.data().data(), tex.data().size_bytes());
}

enum class Fill { Plain, Closed, Exact };
const char* Name(Fill f) { return f == Fill::Plain ? "plain" : f == Fill::Closed ? "closed" : "exact"; }

void FillRegion(benchmark::State& state, int size, Region region, Fill fill) {
  Prepared& p = Page(size);
  int x, y;
  Seed(size, region, x, y);
  const std::uint32_t id = p.regions.Near(x, y, 0.0f, p.mask);
  bool cream = true;
  std::size_t painted = 0;
  for (auto _ : state) {
    const Color32 value = cream ? kCream : kSky;
    cream = !cream;
    const engine::RectInt r =
        fill == Fill::Plain
            ? app::TextureExtension::FillInsideOutline(p.texture, p.mask, x, y, value)
            : app::TextureExtension::FillRegion(p.texture, p.mask, p.regions, id, value, fill == Fill::Exact);
    painted += static_cast<std::size_t>(r.width) * r.height;
    benchmark::ClobberMemory();
  }
  if (painted == 0) state.SkipWithError("the fill painted nothing");
}

// A tap on the ink of the first line after the background seed, in reading order (a tap on a
// line's soft edge means the edge's region at once).
void Fingertip(benchmark::State& state, int size) {
  Prepared& p = Page(size);
  int x, y;
  Seed(size, Region::Background, x, y);
  auto ink = [&](int ix, int iy) { return p.mask.IsOutline(ix, iy) && p.regions.At(ix, iy) == 0; };
  for (int k = 0; k < size * size && !ink(x, y); ++k) x = (x + 1) % size, y = x ? y : (y + 1) % size;
  const float diameter = app::PageRegions::FingertipFor(160.0f, 2.0f);
  std::uint32_t found = 0;
  for (auto _ : state) {
    found = p.regions.UnderFingertip(x, y, diameter, p.mask);
    benchmark::DoNotOptimize(found);
  }
  if (!found) state.SkipWithError("the fingertip found no region");
}

enum class Part { Png, Mask, Regions, Both };
const char* Name(Part p) {
  return p == Part::Png ? "decode-png" : p == Part::Mask ? "mask" : p == Part::Regions ? "regions" : "mask+regions";
}

void Prepare(benchmark::State& state, int size, Part part) {
  Prepared& p = Page(size);
  const engine::Texture2D& art = cbbench::CachedLineArtPage(size).texture;
  std::vector<Color32> pixels(art.data().begin(), art.data().end());
  engine::Texture2D decoded(1, 1);
  for (auto _ : state) {
    if (part == Part::Png) {
      benchmark::DoNotOptimize(decoded.LoadImage(p.png));
    } else if (part == Part::Regions) {
      benchmark::DoNotOptimize(app::PageRegions::Build(p.mask, app::PageRegions::GapWidthFor(size, size)));
    } else {
      state.PauseTiming();
      std::copy(art.data().begin(), art.data().end(), pixels.begin());
      state.ResumeTiming();
      app::OutlineMask mask = app::OutlineMask::FromLineArt(pixels, size, size, 0.5f, true);
      if (part == Part::Both)
        benchmark::DoNotOptimize(app::PageRegions::Build(mask, app::PageRegions::GapWidthFor(size, size)));
      benchmark::DoNotOptimize(mask);
    }
    benchmark::ClobberMemory();
  }
}

using bench::Collector;

double Ratio(double a, double b) { return a > 0 && b > 0 ? a / b : 0.0; }

void PrintTable(const Collector& c) {
  std::printf("\nFills against memcpy of the page and the plain fill (goal: closed <= 3 x plain at 2048)\n");
  std::printf("%-6s %-11s %10s %10s %10s %10s %11s %11s\n", "size", "region", "memcpy us", "plain us", "closed us",
              "exact us", "closed/pln", "closed/mcp");
  for (int size : kSizes)
    for (Region region : {Region::Background, Region::Small}) {
      const double mcpy = c.Time(Key("memcpy", size)), plain = c.Time(Key("plain", region, size));
      const double closed = c.Time(Key("closed", region, size)), exact = c.Time(Key("exact", region, size));
      if (plain == 0 && closed == 0) continue;
      std::printf("%-6d %-11s %10.1f %10.1f %10.1f %10.1f %11.2f %11.2f\n", size, Name(region), mcpy, plain, closed,
                  exact, Ratio(closed, plain), Ratio(closed, mcpy));
    }
  std::printf("\nOpening a page: the outline mask and the regions, beside decoding its PNG\n");
  std::printf("%-6s %12s %10s %12s %12s %12s\n", "size", "png dec us", "mask us", "regions us", "both us", "both/png");
  for (int size : kSizes) {
    const double png = c.Time(Key("prepare/decode-png", size)), mask = c.Time(Key("prepare/mask", size));
    const double regions = c.Time(Key("prepare/regions", size)), both = c.Time(Key("prepare/mask+regions", size));
    if (png == 0 && both == 0 && mask == 0 && regions == 0) continue;
    std::printf("%-6d %12.1f %10.1f %12.1f %12.1f %12.2f\n", size, png, mask, regions, both, Ratio(both, png));
  }
  std::printf("\nA tap on a line: the region under a fingertip 113 px across, beside memcpy of the page\n");
  for (int size : kSizes)
    if (const double tip = c.Time(Key("fingertip", size)); tip > 0)
      std::printf("%-6d %10.1f us  %8.3f x memcpy\n", size, tip, Ratio(tip, c.Time(Key("memcpy", size))));
  for (int size : kSizes) {
    const std::string s = std::to_string(size);
    c.Compare("fill, gaps closed, background", s, Key("closed", Region::Background, size),
              Key("plain", Region::Background, size), size == 2048 ? 3.0 : 0.0);
    c.Compare("fill, gaps closed, background", s, Key("closed", Region::Background, size), Key("memcpy", size));
    c.Compare("line-art preparation", s, Key("prepare/mask+regions", size), Key("prepare/decode-png", size));
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<benchmark::internal::Benchmark*> all;
  for (int size : kSizes) {
    all.push_back(benchmark::RegisterBenchmark(Key("memcpy", size).c_str(), Memcpy, size));
    for (Region region : {Region::Background, Region::Small})
      for (Fill fill : {Fill::Plain, Fill::Closed, Fill::Exact})
        all.push_back(
            benchmark::RegisterBenchmark(Key(Name(fill), region, size).c_str(), FillRegion, size, region, fill));
    all.push_back(benchmark::RegisterBenchmark(Key("fingertip", size).c_str(), Fingertip, size));
    for (Part part : {Part::Png, Part::Mask, Part::Regions, Part::Both})
      all.push_back(
          benchmark::RegisterBenchmark(Key(std::string("prepare/") + Name(part), size).c_str(), Prepare, size, part));
  }
  return bench::RunAndReport(argc, argv, all, PrintTable);
}
