// The finished-page check on synthetic line-art pages of three sizes:
//   memcpy/<size>   a copy of the page's pixels, the reference;
//   regions/<size>  finding the page's regions from its outline (once a page, on its first change);
//   check/<size>    the check after a change: every region compared with the blank page.
// The colouring screen runs the check after each step, so it must stay a few page copies.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "collector.h"
#include "colouring/finish_check.h"
#include "colouring/outline_mask.h"
#include "line_art.h"

namespace {

constexpr int kSizes[] = {1024, 2048, 4096};

std::string Key(const std::string& what, int size) { return what + "/" + std::to_string(size); }

struct Page {
  engine::Texture2D blank{1, 1};
  app::OutlineMask outline;
  std::vector<engine::Color32> painted;
};

const Page& Prepared(int size) {
  static std::vector<std::unique_ptr<Page>> pages(3);
  auto& slot = pages[size == 1024 ? 0 : size == 2048 ? 1 : 2];
  if (!slot) {
    slot = std::make_unique<Page>();
    const engine::Texture2D& art = cbbench::CachedLineArtPage(size).texture;
    slot->blank = engine::Texture2D(art.width(), art.height());
    slot->blank.CopyFrom(art);
    slot->outline = app::OutlineMask::FromLineArt(slot->blank, 0.5f, true);
    // Every paint pixel coloured: the check reads the whole page, as it does on the last fill.
    auto blank = slot->blank.data();
    slot->painted.assign(blank.begin(), blank.end());
    for (std::size_t i = 0; i < slot->painted.size(); ++i)
      if (slot->outline.bytes()[i] == app::OutlineMask::kPaint) slot->painted[i] = {200, 80, 60, 255};
  }
  return *slot;
}

void Memcpy(benchmark::State& state, int size) {
  const Page& p = Prepared(size);
  bench::MemcpyLoop(state, p.painted.data(), p.painted.size() * sizeof(engine::Color32));
}

void Regions(benchmark::State& state, int size) {
  const Page& p = Prepared(size);
  for (auto _ : state) {
    app::FinishCheck check(p.outline, app::FinishCheck::SmallestRegion(size, size));
    benchmark::DoNotOptimize(check.regionCount());
  }
}

void Check(benchmark::State& state, int size) {
  const Page& p = Prepared(size);
  const app::FinishCheck check(p.outline, app::FinishCheck::SmallestRegion(size, size));
  bool finished = false;
  for (auto _ : state) {
    finished = check.Finished(p.painted, p.blank.data());
    benchmark::DoNotOptimize(finished);
  }
  if (!finished) state.SkipWithError("the painted page should count as finished");
}

void PrintTable(const bench::Collector& c) {
  std::printf("\nFinished-page check against a memcpy of the page\n");
  std::printf("%-6s %11s %12s %9s %11s %9s\n", "size", "memcpy us", "regions us", "/memcpy", "check us", "/memcpy");
  for (int size : kSizes) {
    const double m = c.Time(Key("memcpy", size)), r = c.Time(Key("regions", size)), k = c.Time(Key("check", size));
    if (m <= 0) continue;
    std::printf("%-6d %11.1f %12.1f %9.2f %11.1f %9.2f\n", size, m, r, r / m, k, k / m);
  }
  c.Compare("finish check", "1024", Key("check", 1024), Key("memcpy", 1024));
  c.Compare("finish regions", "1024", Key("regions", 1024), Key("memcpy", 1024));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<benchmark::internal::Benchmark*> all;
  for (int size : kSizes) {
    all.push_back(benchmark::RegisterBenchmark(Key("memcpy", size).c_str(), Memcpy, size));
    all.push_back(benchmark::RegisterBenchmark(Key("regions", size).c_str(), Regions, size));
    all.push_back(benchmark::RegisterBenchmark(Key("check", size).c_str(), Check, size));
  }
  return bench::RunAndReport(argc, argv, all, PrintTable);
}
