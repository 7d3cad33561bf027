// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Making a page of a 12-megapixel photo (4000 x 3000, JPEG at quality 90) of a printed line
// drawing, as a picture dropped on the window is, step by step:
//   memcpy/photo      a copy of the decoded photo's pixels (48 MB), the reference;
//   decode/photo      the JPEG decoded to RGBA;
//   page/clean-art    the page made of clean line art of the same size: grey, upright,
//                     scaled to 2048, letterboxed (no cleaning, as such a picture needs none);
//   page/photo        the page made of the decoded photo: the same and the cleaning (the
//                     paper's light, the soft threshold, specks dropped);
//   import/photo      ImportPage on the JPEG's bytes: decode and page, the whole import;
//   keep/page         the page encoded as PNG, as it is kept in the data folder.
// A table of times and ratios to the memcpy follows (median of three repetitions unless
// --benchmark_repetitions says otherwise). Goal: import/photo under one second.
// With --write-photo=FOLDER it only writes a smaller photo of the same kind (1200 x 900, as
// photo.jpg and photo.png) and the page made of it (page.png), for a look at the cleaning.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "album/page_import.h"
#include "collector.h"
#include "platform/image_codec.h"
#include "support/simulated_scan.h"

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

struct Photo {
  std::vector<std::uint8_t> jpeg;
  platform::Image decoded, cleanArt, page;
};

const Photo& TheTestPhoto() {
  static const Photo photo = [] {
    Photo p;
    const cbtest::Placement at{(kWidth - kHeight) / 2.0f, 0, static_cast<float>(kHeight)};
    cbtest::PhotographedDrawing(kWidth, kHeight, at, 7, 90, &p.jpeg);
    std::string error;
    if (!platform::DecodeImage(p.jpeg, p.decoded, error)) std::fprintf(stderr, "photo: %s\n", error.c_str());
    p.cleanArt = cbtest::CleanDrawing(kWidth, kHeight, at);
    p.page = app::ImportPage(p.jpeg).page;
    return p;
  }();
  return photo;
}

void Memcpy(benchmark::State& state) {
  const Photo& p = TheTestPhoto();
  bench::MemcpyLoop(state, p.decoded.rgba.data(), p.decoded.rgba.size());
}

void Decode(benchmark::State& state) {
  const Photo& p = TheTestPhoto();
  for (auto _ : state) {
    platform::Image out;
    std::string error;
    benchmark::DoNotOptimize(platform::DecodeImage(p.jpeg, out, error));
  }
}

void MakePage(benchmark::State& state, bool photo) {
  const Photo& p = TheTestPhoto();
  bool cleaned = false;
  for (auto _ : state) {
    platform::Image page = app::MakePage(photo ? p.decoded : p.cleanArt, cleaned);
    benchmark::DoNotOptimize(page.rgba.data());
  }
  state.counters["cleaned"] = cleaned ? 1 : 0;
}

void Import(benchmark::State& state) {
  const Photo& p = TheTestPhoto();
  for (auto _ : state) {
    app::PageImport result = app::ImportPage(p.jpeg);
    benchmark::DoNotOptimize(result.page.rgba.data());
    if (!result.ok()) state.SkipWithError("the photo did not become a page");
  }
}

void Keep(benchmark::State& state) {
  const Photo& p = TheTestPhoto();
  for (auto _ : state) {
    std::string error;
    std::vector<std::uint8_t> png = platform::EncodePng(p.page, error);
    benchmark::DoNotOptimize(png.data());
  }
}

void PrintTable(const bench::Collector& c) {
  const double mcpy = c.Time("memcpy/photo");
  std::printf("\nA %d x %d photo made into a %d page (goal: import under 1 s)\n", kWidth, kHeight,
              app::PageSideFor(kWidth, kHeight));
  std::printf("%-16s %12s %10s\n", "step", "us", "x memcpy");
  for (const char* step : {"memcpy/photo", "decode/photo", "page/clean-art", "page/photo", "import/photo", "keep/page"}) {
    const double t = c.Time(step);
    if (t > 0) std::printf("%-16s %12.0f %10.1f\n", step, t, mcpy > 0 ? t / mcpy : 0.0);
  }
  const double page = c.Time("page/photo"), art = c.Time("page/clean-art");
  if (page > 0 && art > 0) std::printf("cleaning a photo costs %.0f us beyond grey and scale\n", page - art);
  c.Compare("import of a 12 MP photo", "4000x3000", "import/photo", "memcpy/photo");
}

}  // namespace

// The photo and its page, written for a look.
int WritePhoto(const std::string& folder) {
  const int w = 1200, h = 900;
  std::vector<std::uint8_t> jpeg;
  const platform::Image photo = cbtest::PhotographedDrawing(w, h, {(w - h) / 2.0f, 0, static_cast<float>(h)}, 7, 90, &jpeg);
  const app::PageImport page = app::ImportPage(jpeg);
  std::string error;
  const auto write = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen((folder + "/" + name).c_str(), "wb");
    const bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f) std::fclose(f);
    if (!ok) std::fprintf(stderr, "%s/%s cannot be written\n", folder.c_str(), name.c_str());
    return ok;
  };
  const bool ok = page.ok() && write("photo.jpg", jpeg) && write("photo.png", platform::EncodePng(photo, error)) &&
                  write("page.png", platform::EncodePng(page.page, error));
  return ok ? 0 : 1;
}

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).starts_with("--write-photo=")) return WritePhoto(std::string(argv[i]).substr(14));
  std::vector<benchmark::internal::Benchmark*> all{
      benchmark::RegisterBenchmark("memcpy/photo", Memcpy),
      benchmark::RegisterBenchmark("decode/photo", Decode),
      benchmark::RegisterBenchmark("page/clean-art", MakePage, false),
      benchmark::RegisterBenchmark("page/photo", MakePage, true),
      benchmark::RegisterBenchmark("import/photo", Import),
      benchmark::RegisterBenchmark("keep/page", Keep),
  };
  return bench::RunAndReport(argc, argv, all, PrintTable);
}
