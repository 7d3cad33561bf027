// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A colouring session from the first frame: three regions filled with three pens, a brush
// stroke, a pinch zoom and the page started again, checked on the page's pixels and on
// screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "album/texture_store.h"
#include "colour/color_manager.h"
#include "engine/core/game_object.h"
#include "session.h"

namespace {

using engine::Color32;

const Color32 kBlack{0, 0, 0, 255};
// Paint goes under the line art: only pixels of plain paper take a pen's colour exactly.
const Color32 kPaper{255, 255, 255, 255};

// Labels the 4-connected regions of non-outline pixels; returns pixels of each region,
// largest first.
std::vector<std::vector<int>> Regions(const engine::Texture2D& t) {
  const int w = t.width(), h = t.height();
  std::vector<int> label(static_cast<std::size_t>(w) * h, -1);
  std::vector<std::vector<int>> regions;
  auto data = t.data();
  for (int start = 0; start < w * h; ++start) {
    if (label[start] >= 0 || data[start] == kBlack) continue;
    std::vector<int> region;
    std::deque<int> queue{start};
    label[start] = static_cast<int>(regions.size());
    while (!queue.empty()) {
      int k = queue.front();
      queue.pop_front();
      region.push_back(k);
      const int x = k % w, y = k / w;
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        const int n = ny * w + nx;
        if (label[n] >= 0 || data[n] == kBlack) continue;
        label[n] = label[start];
        queue.push_back(n);
      }
    }
    regions.push_back(std::move(region));
  }
  std::sort(regions.begin(), regions.end(), [](auto& a, auto& b) { return a.size() > b.size(); });
  return regions;
}

// A pixel of the region whose 9 x 9 neighbourhood lies wholly inside it, so a tap that lands
// a pixel or two off still hits the region.
glm::ivec2 InnerPixel(const engine::Texture2D& t, const std::vector<int>& region, int minY = 0, int maxY = 1 << 30) {
  std::vector<char> in(t.data().size(), 0);
  for (int k : region) in[static_cast<std::size_t>(k)] = 1;
  const int w = t.width();
  for (std::size_t i = region.size() / 2; i < region.size() + region.size() / 2; ++i) {
    const int k = region[i % region.size()], x = k % w, y = k / w;
    bool inside = x >= 4 && y >= std::max(4, minY) && x < w - 4 && y < std::min(t.height() - 4, maxY);
    for (int dy = -4; inside && dy <= 4; ++dy)
      for (int dx = -4; inside && dx <= 4; ++dx) inside = in[static_cast<std::size_t>((y + dy) * w + x + dx)];
    if (inside) return {x, y};
  }
  return {-1, -1};
}

// A tap on page pixel p (row counted from the bottom, as the texture stores it).
std::string TapPage(const engine::Texture2D& page, glm::ivec2 p) {
  return "tap-page " + std::to_string(p.x) + " " + std::to_string(page.height() - 1 - p.y) + "\n";
}

class ColouringSession : public e2e::Session {};

}  // namespace

TEST_F(ColouringSession, FillStrokeZoomAndStartAgain) {
  Open("Play", 1280, 800, 10);
  Play("frames 5\n");
  engine::Texture2D& page = PageTexture();
  const std::vector<Color32> blank = page.GetPixels32();
  auto regions = Regions(page);
  ASSERT_GE(regions.size(), 3u);

  // Three regions, each with the next bucket pen.
  auto& pens = app::ColorManager::instance->listBucket;
  std::vector<glm::ivec2> seeds;
  for (int r = 0; r < 3; ++r) {
    seeds.push_back(InnerPixel(page, regions[static_cast<std::size_t>(r)]));
    ASSERT_GE(seeds.back().x, 0);
    Play("click " + std::to_string(r) + "\nframes 2\n" + TapPage(page, seeds.back()));
  }
  Play("frames 2\nscreenshot filled.png\n");
  platform::Image shot = Screenshot("filled.png");
  for (int r = 0; r < 3; ++r) {
    const Color32 pen(pens[static_cast<std::size_t>(r)].BucketColor);
    for (int k : regions[static_cast<std::size_t>(r)]) {
      if (blank[static_cast<std::size_t>(k)] != kPaper) continue;
      ASSERT_EQ(page.data()[static_cast<std::size_t>(k)], pen) << r;
    }
    EXPECT_EQ(At(shot, ScreenOfPixel(seeds[static_cast<std::size_t>(r)].x, seeds[static_cast<std::size_t>(r)].y)), pen)
        << "screen of region " << r;
  }
  for (std::size_t k = 0; k < blank.size(); ++k)
    if (blank[k] == kBlack) {
      ASSERT_EQ(page.data()[k], kBlack) << "outline pixel " << k << " was painted";
    }

  // A brush stroke across the background region with the fourth brush pen.
  Play("click Brush\nframes 40\nclick 3\nframes 2\n");
  const Color32 ink(app::ColorManager::instance->listBrush[3].BrushColor);
  // Low on the page, clear of the panel that the brush opens at the top.
  const glm::ivec2 from = InnerPixel(page, regions[0], page.height() / 5, page.height() / 3);
  // Eighty pixels up the page; every pixel of the way between its ends takes the ink.
  const int top = page.height() - 1 - from.y;
  Play("drag-page " + std::to_string(from.x) + " " + std::to_string(top) + " " + std::to_string(from.x) + " " +
       std::to_string(top - 80) + " 10\nframes 2\n");
  int inked = 0;
  for (int y = from.y; y <= from.y + 80; ++y) {
    if (blank[static_cast<std::size_t>(y * page.width() + from.x)] != kPaper) continue;
    EXPECT_EQ(page.GetPixel32(from.x, y), ink) << "stroke pixel " << from.x << ", " << y;
    ++inked;
  }
  EXPECT_GT(inked, 20);
  for (std::size_t k = 0; k < blank.size(); ++k)
    if (blank[k] == kBlack) {
      ASSERT_EQ(page.data()[k], kBlack) << "the stroke painted outline pixel " << k;
    }

  // A pinch with the zoom tool magnifies the page.
  Play("click Zoom\nframes 40\npinch 640 400 100 400 20\nframes 60\nscreenshot zoomed.png\n");
  engine::Camera* pageCamera = PageImage()->GetComponentInParent<engine::Canvas>()->worldCamera.get();
  EXPECT_LT(pageCamera->orthographicSize, 4.5f);
  EXPECT_GE(pageCamera->orthographicSize, 2.0f);

  // Starting again brings back the blank page of the screen's start.
  Play("click TrashButton\nframes 5\nclick EraseAll\nframes 2\n");
  EXPECT_EQ(page.GetPixels32(), blank);
  EXPECT_FALSE(engine::GameObject::Find("DeleteAll"));  // the dialog closed
}
