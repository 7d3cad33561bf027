// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The regions of every page the app ships (assets/pages) and of every picture of the line-art
// test set, with gap closing on and off: closing may split a region only at a gap, a cut of at
// most the gap width between a line's end and another line or the page's edge. A cut that is
// longer, or that runs across a passage between two lines that both run on past it (or
// between a line and the edge beside it), fails the page. Both parts of every split are
// reported; CB_REGION_CHECK_TABLE=1 prints each page's splits, CB_REGION_CHECK_MAPS=DIR draws
// the regions of each page that splits.
//
// Whether a line ends at a cut is judged here on its own terms: the line pixels round each
// end of the cut, followed inside a circle a little wider than the cut and the lines, reach
// the circle's rim in one place and point at the cut (the line ends there), or they reach it
// in two or more, close round paper, or end beside the cut (the line passes by, turns, or is
// one of two strokes side by side). The page's edge always passes by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "colouring/outline_mask.h"
#include "colouring/page_regions.h"
#include "engine/graphics/texture2d.h"

using app::OutlineMask;
using app::PageRegions;
using engine::Texture2D;

namespace {

std::string Root() {
  const char* assets = std::getenv("CB_ASSETS");
  return assets && *assets ? std::string(assets) + "/.." : std::string(".");
}

bool Load(const std::string& path, Texture2D& t) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  std::string error;
  if (!t.LoadImage(bytes, &error)) {
    ADD_FAILURE() << path << ": " << error;
    return false;
  }
  return true;
}

struct Cut {
  std::uint32_t a = 0, b = 0;              // the two regions, a < b
  std::vector<std::pair<int, int>> pixels;  // paper pixels on either side of the cut
  float width = 0;  // twice the farthest any of its pixels lies from a line or the edge
  std::pair<int, int> middle;  // that pixel
  bool atLineEnd = false;
};

struct Report {
  int splits = 0, failures = 0;
  std::vector<std::string> lines;
};

// How many separate stretches of a circle's rim round (cx, cy) the 8-connected line pixels
// that hold (sx, sy) reach, following them only inside the circle: 1 for a line that comes in
// and ends pointing at the centre. -1 when they reach the page's edge (an edge runs on).
int RimStretches(const OutlineMask& mask, int cx, int cy, int radius, int sx, int sy) {
  const int side = 2 * radius + 1;
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(side) * side, 0);
  const float inner = (radius - 0.5f) * (radius - 0.5f), outer = (radius + 0.5f) * (radius + 0.5f);
  auto inDisc = [&](int dx, int dy) { return static_cast<float>(dx * dx + dy * dy) < outer; };
  auto onRim = [&](int dx, int dy) { return static_cast<float>(dx * dx + dy * dy) >= inner && inDisc(dx, dy); };
  std::vector<std::pair<int, int>> stack{{sx - cx, sy - cy}};
  seen[static_cast<std::size_t>(sy - cy + radius) * side + (sx - cx + radius)] = 1;
  bool edge = false;
  while (!stack.empty()) {
    const auto [x, y] = stack.back();
    stack.pop_back();
    for (int ey = -1; ey <= 1; ++ey)
      for (int ex = -1; ex <= 1; ++ex) {
        const int nx = x + ex, ny = y + ey;
        if (!inDisc(nx, ny) || std::abs(nx) > radius || std::abs(ny) > radius) continue;
        const int px = cx + nx, py = cy + ny;
        if (px < 0 || py < 0 || px >= mask.width() || py >= mask.height()) {
          edge = true;
          continue;
        }
        std::uint8_t& s = seen[static_cast<std::size_t>(ny + radius) * side + (nx + radius)];
        if (s || !mask.IsOutline(px, py)) continue;
        s = 1;
        stack.push_back({nx, ny});
      }
  }
  if (edge) return -1;
  // The rim in order round the circle; stretches of reached pixels, counted cyclically.
  std::vector<std::pair<int, int>> rim;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (onRim(dx, dy)) rim.push_back({dx, dy});
  std::sort(rim.begin(), rim.end(), [](auto p, auto q) {
    return std::atan2(static_cast<float>(p.second), static_cast<float>(p.first)) <
           std::atan2(static_cast<float>(q.second), static_cast<float>(q.first));
  });
  int stretches = 0;
  bool first = false, previous = false;
  for (std::size_t i = 0; i < rim.size(); ++i) {
    const bool on = seen[static_cast<std::size_t>(rim[i].second + radius) * side + (rim[i].first + radius)] != 0;
    if (i == 0) first = on;
    if (on && !previous) ++stretches;
    previous = on;
  }
  if (stretches > 1 && first && previous) --stretches;
  if (stretches != 1) return stretches;
  // A line that closes round paper inside the circle (a small ring) does not end, wherever
  // the rim cuts it: paper that the rim's paper cannot reach lies next to it.
  std::vector<std::uint8_t> open(seen.size(), 0);
  auto paper = [&](int dx, int dy) { return inDisc(dx, dy) && !mask.IsOutline(cx + dx, cy + dy); };
  std::vector<std::pair<int, int>> flood;
  for (auto [dx, dy] : rim)
    if (paper(dx, dy)) {
      open[static_cast<std::size_t>(dy + radius) * side + (dx + radius)] = 1;
      flood.push_back({dx, dy});
    }
  while (!flood.empty()) {
    const auto [x, y] = flood.back();
    flood.pop_back();
    for (auto [ex, ey] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int nx = x + ex, ny = y + ey;
      if (std::abs(nx) > radius || std::abs(ny) > radius || !paper(nx, ny)) continue;
      std::uint8_t& o = open[static_cast<std::size_t>(ny + radius) * side + (nx + radius)];
      if (!o) o = 1, flood.push_back({nx, ny});
    }
  }
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (paper(dx, dy) && !open[static_cast<std::size_t>(dy + radius) * side + (dx + radius)])
        for (auto [ex, ey] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
          if (std::abs(dx + ex) <= radius && std::abs(dy + ey) <= radius &&
              seen[static_cast<std::size_t>(dy + ey + radius) * side + (dx + ex + radius)])
            return 2;
  // It ends at the cut only when it points across it: the cut's middle lies ahead of its tip
  // (the pixel nearest the middle), seen from where it comes in, within about 75 degrees,
  // not beside it.
  float rx = 0, ry = 0, n = 0;
  for (auto [dx, dy] : rim)
    if (seen[static_cast<std::size_t>(dy + radius) * side + (dx + radius)])
      rx += static_cast<float>(dx), ry += static_cast<float>(dy), n += 1;
  int tx = 0, ty = 0, best = radius * radius * 4;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (seen[static_cast<std::size_t>(dy + radius) * side + (dx + radius)] && dx * dx + dy * dy < best)
        best = dx * dx + dy * dy, tx = dx, ty = dy;
  const float ux = static_cast<float>(tx) - rx / n, uy = static_cast<float>(ty) - ry / n;
  const float cosine = (ux * -tx + uy * -ty) / std::max(1e-6f, std::hypot(ux, uy) * std::hypot(static_cast<float>(tx),
                                                                                                 static_cast<float>(ty)));
  return best <= 1 || cosine >= 0.2f ? 1 : 3;
}

// The usual thickness of the page's lines: the shorter of the row and column runs through a
// line pixel that nine line pixels in ten do not exceed.
int Thickness(const OutlineMask& mask) {
  std::vector<int> runs;
  for (int y = 0; y < mask.height(); y += 3)
    for (int x = 0; x < mask.width(); x += 3) {
      if (!mask.IsOutline(x, y)) continue;
      int h = 1, v = 1;
      while (mask.IsOutline(x - h, y) && x - h >= 0) ++h;
      for (int i = 1; mask.IsOutline(x + i, y) && x + i < mask.width(); ++i) ++h;
      while (mask.IsOutline(x, y - v) && y - v >= 0) ++v;
      for (int i = 1; mask.IsOutline(x, y + i) && y + i < mask.height(); ++i) ++v;
      runs.push_back(std::min(h, v));
    }
  if (runs.empty()) return 1;
  std::sort(runs.begin(), runs.end());
  return std::min(runs[runs.size() * 9 / 10], 64);
}

// How far pixel (x, y) lies from the nearest line pixel or the outside of the page, looking no
// farther than reach (beyond it, reach + 1).
float DistanceToLine(const OutlineMask& mask, int x, int y, int reach) {
  float best = static_cast<float>(reach + 1);
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      if (mask.IsOutline(x + dx, y + dy)) best = std::min(best, std::hypot(static_cast<float>(dx), static_cast<float>(dy)));
  return best;
}

// Whether the cut lies at a line's end: the lines and edge round its widest pixel (the middle
// of a gap) are followed within a circle a little wider than the cut and the lines; one that
// reaches the rim once ends there.
bool AtLineEnd(const OutlineMask& mask, const Cut& cut, int thickness) {
  const auto [cx, cy] = cut.middle;
  const float half = cut.width / 2 + 2.0f;
  const int radius = static_cast<int>(std::ceil(cut.width / 2)) + thickness + 4;
  const int near = static_cast<int>(std::ceil(half));
  for (int dy = -near; dy <= near; ++dy)
    for (int dx = -near; dx <= near; ++dx) {
      const int x = cx + dx, y = cy + dy;
      if (std::hypot(static_cast<float>(dx), static_cast<float>(dy)) > half || x < 0 || y < 0 || x >= mask.width() ||
          y >= mask.height() || !mask.IsOutline(x, y))
        continue;
      if (RimStretches(mask, cx, cy, radius, x, y) == 1) return true;
    }
  return false;
}

// The splits of one picture: every place where two regions of one exact region meet.
Report Check(const std::string& name, Texture2D& page, int side, bool print) {
  const int w = page.width(), h = page.height();
  const OutlineMask mask = OutlineMask::FromLineArt(page.data(), w, h, 0.5f, true);
  const int gap = side ? PageRegions::GapWidthFor(side, side) : PageRegions::GapWidthFor(w, h);
  const PageRegions regions = PageRegions::Build(mask, gap);
  const int thickness = Thickness(mask);
  std::map<std::pair<std::uint32_t, std::uint32_t>, std::vector<std::pair<int, int>>> meetings;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (mask.IsOutline(x, y)) continue;
      const std::uint32_t r = regions.At(x, y);
      for (auto [nx, ny] : {std::pair{x + 1, y}, {x, y + 1}}) {
        if (mask.IsOutline(nx, ny)) continue;
        const std::uint32_t s = regions.At(nx, ny);
        if (s == r) continue;
        auto& px = meetings[{std::min(r, s), std::max(r, s)}];
        px.push_back({x, y});
        px.push_back({nx, ny});
      }
    }
  Report report;
  std::vector<std::pair<int, int>> cutPixels;
  for (auto& [pair, pixels] : meetings) {
    std::sort(pixels.begin(), pixels.end());
    pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
    // Cuts: the meeting pixels in groups of pixels within two of each other.
    std::vector<int> group(pixels.size(), -1);
    int groups = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      if (group[i] >= 0) continue;
      group[i] = groups;
      std::vector<std::size_t> stack{i};
      while (!stack.empty()) {
        const std::size_t k = stack.back();
        stack.pop_back();
        for (std::size_t j = 0; j < pixels.size(); ++j)
          if (group[j] < 0 && std::abs(pixels[j].first - pixels[k].first) <= 2 &&
              std::abs(pixels[j].second - pixels[k].second) <= 2) {
            group[j] = groups;
            stack.push_back(j);
          }
      }
      ++groups;
    }
    for (int g = 0; g < groups; ++g) {
      Cut cut;
      cut.a = pair.first;
      cut.b = pair.second;
      for (std::size_t i = 0; i < pixels.size(); ++i)
        if (group[i] == g) cut.pixels.push_back(pixels[i]);
      for (auto [x, y] : cut.pixels) {
        const float width = 2.0f * (DistanceToLine(mask, x, y, gap) - 0.5f);
        if (width > cut.width) cut.width = width, cut.middle = {x, y};
      }
      cut.atLineEnd = AtLineEnd(mask, cut, thickness);
      const bool ok = cut.width <= static_cast<float>(gap) + 1.0f && cut.atLineEnd;
      ++report.splits;
      report.failures += !ok;
      cutPixels.insert(cutPixels.end(), cut.pixels.begin(), cut.pixels.end());
      auto part = [&](std::uint32_t r) {
        const engine::RectInt& b = regions.Bounds(r);
        return std::to_string(regions.Area(r)) + " px in " + std::to_string(b.width) + "x" + std::to_string(b.height) +
               " at " + std::to_string(b.x) + "," + std::to_string(h - b.yMax());
      };
      char line[512];
      std::snprintf(line, sizeof line, "%s: cut at %d,%d (top row first), %.1f px%s: %s | %s%s", name.c_str(),
                    cut.middle.first, h - 1 - cut.middle.second,
                    cut.width, cut.atLineEnd ? " at a line's end" : " between lines that run on",
                    part(cut.a).c_str(), part(cut.b).c_str(), ok ? "" : "   <-- NOT A GAP");
      if (print || !ok) report.lines.push_back(line);
    }
  }
  // With CB_REGION_CHECK_MAPS=DIR, a picture that splits is drawn there: each region in its
  // own colour, lines black, the cuts red.
  const char* maps = std::getenv("CB_REGION_CHECK_MAPS");
  if (maps && *maps && report.splits) {
    Texture2D map(w, h, engine::Color32(0, 0, 0, 255));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (!mask.IsOutline(x, y)) {
          const std::uint32_t r = regions.At(x, y) * 2654435761u;
          map.SetPixel32(x, y, {static_cast<std::uint8_t>(120 + (r >> 8) % 130), static_cast<std::uint8_t>(120 + (r >> 16) % 130),
                                static_cast<std::uint8_t>(120 + (r >> 24) % 130), 255});
        }
    for (auto [x, y] : cutPixels) map.SetPixel32(x, y, {230, 0, 0, 255});
    const std::vector<std::uint8_t> png = map.EncodeToPNG();
    std::ofstream(std::string(maps) + "/" + name + ".png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  return report;
}

// The pictures with the side of the page they are (the line-art pictures are corners of one).
std::vector<std::pair<std::string, int>> Pictures() {
  std::vector<std::pair<std::string, int>> out;
  for (const auto& entry : std::filesystem::directory_iterator(Root() + "/assets/pages"))
    if (entry.path().extension() == ".png") out.push_back({entry.path().string(), 0});
  std::sort(out.begin(), out.end());
  std::ifstream in(Root() + "/tests/data/line_art/cases.json");
  EXPECT_TRUE(in) << "no line-art test set";
  if (!in) return out;
  const nlohmann::json cases = nlohmann::json::parse(in);
  for (const auto& c : cases["cases"])
    out.push_back({Root() + "/tests/data/line_art/" + c["picture"].get<std::string>(), cases["pageSide"].get<int>()});
  return out;
}

}  // namespace

TEST(RegionCheckTest, GapClosingSplitsRegionsOnlyAtGaps) {
  const bool print = std::getenv("CB_REGION_CHECK_TABLE") != nullptr;
  const std::vector<std::pair<std::string, int>> pictures = Pictures();
  EXPECT_GE(pictures.size(), 36u);
  int pages = 0, failing = 0;
  for (const auto& [path, side] : pictures) {
    Texture2D page(1, 1);
    if (!Load(path, page)) continue;
    const std::string name = std::filesystem::path(path).stem().string();
    const Report r = Check(name, page, side, print);
    ++pages;
    failing += r.failures > 0;
    if (print) std::printf("%-18s splits %3d  not at a gap %3d\n", name.c_str(), r.splits, r.failures);
    for (const std::string& line : r.lines) std::printf("    %s\n", line.c_str());
    EXPECT_EQ(r.failures, 0) << name << ": regions split where there is no gap";
  }
  if (print) std::printf("%d pictures, %d with splits that are not at a gap\n", pages, failing);
}
