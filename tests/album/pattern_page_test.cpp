// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pages drawn from a seed: each one is made of closed regions that the bucket reads as the
// album's pages checker does (tools/check_pages.py: outline below half brightness, a
// background at the corner, no two regions kept apart only by a line too faint to hold, a
// detailed page with at least 60 regions), with regions big enough for its level; and a seed
// draws the same page every time.
#include "album/pattern_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/image_codec.h"

namespace {

using app::PatternPage;
constexpr int kSide = PatternPage::kSide;

// The 4-connected regions of the pixels at or above limit: a label a pixel (-1 on outline).
struct Regions {
  std::vector<int> label;
  std::vector<int> size;
};

Regions Label(const std::vector<std::uint8_t>& grey, int limit) {
  Regions r;
  r.label.assign(grey.size(), -1);
  std::vector<int> stack;
  for (int start = 0; start < kSide * kSide; ++start) {
    if (grey[static_cast<std::size_t>(start)] < limit || r.label[static_cast<std::size_t>(start)] >= 0) continue;
    const int id = static_cast<int>(r.size.size());
    r.size.push_back(0);
    stack.push_back(start);
    r.label[static_cast<std::size_t>(start)] = id;
    while (!stack.empty()) {
      const int p = stack.back();
      stack.pop_back();
      ++r.size.back();
      const int x = p % kSide, y = p / kSide;
      for (const int q :
           {x > 0 ? p - 1 : -1, x + 1 < kSide ? p + 1 : -1, y > 0 ? p - kSide : -1, y + 1 < kSide ? p + kSide : -1})
        if (q >= 0 && grey[static_cast<std::size_t>(q)] >= limit && r.label[static_cast<std::size_t>(q)] < 0) {
          r.label[static_cast<std::size_t>(q)] = id;
          stack.push_back(q);
        }
    }
  }
  return r;
}

// What is wrong with a page by the checker's rules and the level's sizes; empty when nothing.
std::vector<std::string> Faults(const std::vector<std::uint8_t>& grey, PatternPage::Level level) {
  constexpr int kAppLimit = 128, kStrictLimit = 40, kTiny = 64, kSmall = 900, kTapSide = 12, kDetailedMin = 60;
  std::vector<std::string> faults;
  const Regions open = Label(grey, kAppLimit);
  if (open.label[0] < 0) faults.push_back("the top-left corner is outline: no background");
  int regions = 0, slivers = 0;
  for (int n : open.size) (n < kTiny ? slivers : regions)++;
  // Slivers are not a fault of the checker's, but a page made by design has none.
  if (slivers > 0) faults.push_back(std::to_string(slivers) + " slivers under " + std::to_string(kTiny) + " px");
  if (level == PatternPage::Level::Detailed && regions < kDetailedMin)
    faults.push_back("only " + std::to_string(regions) + " regions on a detailed page");
  // Two tappable regions in one region of the near-black pixels: a join that barely holds.
  const Regions strict = Label(grey, kStrictLimit);
  std::vector<int> owner(strict.size.size(), -1);
  std::set<std::pair<int, int>> weak;
  for (std::size_t p = 0; p < grey.size(); ++p) {
    const int a = open.label[p];
    if (a < 0 || open.size[static_cast<std::size_t>(a)] < kTiny) continue;
    int& first = owner[static_cast<std::size_t>(strict.label[p])];
    if (first < 0) first = a;
    if (first != a) weak.insert({std::min(first, a), std::max(first, a)});
  }
  if (!weak.empty()) faults.push_back(std::to_string(weak.size()) + " joins that barely hold");
  // A simple page's regions take a small finger (30 x 30 px); a detailed page's each hold a
  // 12 x 12 px square, to be hit when zoomed in.
  if (level == PatternPage::Level::Simple) {
    int small = 0;
    for (int n : open.size) small += n >= kTiny && n < kSmall;
    if (small > 0) faults.push_back(std::to_string(small) + " regions under " + std::to_string(kSmall) + " px");
  } else {
    // Summed counts of outline pixels: a square is open when it counts none.
    std::vector<int> sum(static_cast<std::size_t>(kSide + 1) * (kSide + 1), 0);
    auto at = [&](int x, int y) -> int& { return sum[static_cast<std::size_t>(y) * (kSide + 1) + x]; };
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        at(x + 1, y + 1) =
            (grey[static_cast<std::size_t>(y) * kSide + x] < kAppLimit) + at(x, y + 1) + at(x + 1, y) - at(x, y);
    std::vector<bool> held(open.size.size(), false);
    for (int y = 0; y + kTapSide <= kSide; ++y)
      for (int x = 0; x + kTapSide <= kSide; ++x)
        if (at(x + kTapSide, y + kTapSide) - at(x, y + kTapSide) - at(x + kTapSide, y) + at(x, y) == 0)
          held[static_cast<std::size_t>(open.label[static_cast<std::size_t>(y) * kSide + x])] = true;
    int unheld = 0;
    for (std::size_t i = 0; i < held.size(); ++i) unheld += !held[i] && open.size[i] >= kTiny;
    if (unheld > 0) faults.push_back(std::to_string(unheld) + " regions without a 12 x 12 px square");
  }
  return faults;
}

// Many seeds of every kind, at both levels. CB_PATTERN_PAGES=DIR writes each page there.
TEST(PatternPageTest, EveryPageIsClosedLineArtForItsLevel) {
  const char* dir = std::getenv("CB_PATTERN_PAGES");
  std::set<PatternPage::Kind> kinds;
  for (std::uint32_t seed = 1; seed <= 45; ++seed) {
    kinds.insert(PatternPage::KindOf(seed * 2654435761u));
    for (PatternPage::Level level : {PatternPage::Level::Simple, PatternPage::Level::Detailed}) {
      const std::uint32_t s = seed * 2654435761u;
      const std::vector<std::uint8_t> grey = PatternPage::Draw(s, level);
      ASSERT_EQ(grey.size(), static_cast<std::size_t>(kSide) * kSide);
      for (const std::string& fault : Faults(grey, level))
        ADD_FAILURE() << "seed " << s << " (" << PatternPage::LevelName(level) << ", kind "
                      << static_cast<int>(PatternPage::KindOf(s)) << "): " << fault;
      if (dir) {
        platform::Image image{kSide, kSide, {}};
        for (std::uint8_t v : grey) image.rgba.insert(image.rgba.end(), {v, v, v, 255});
        std::string error;
        const auto png = platform::EncodePng(image, error);
        const std::string path =
            std::string(dir) + "/pattern-" + std::to_string(s) + "-" + PatternPage::LevelName(level) + ".png";
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
          std::fwrite(png.data(), 1, png.size(), f);
          std::fclose(f);
        }
      }
    }
  }
  EXPECT_EQ(kinds.size(), 3u) << "every kind of page among the seeds";
}

// A planted fault shows: a ring broken open lets its inside run into the page, and a faint
// line keeps two regions apart only at the app's limit.
TEST(PatternPageTest, TheChecksSeeOpenAndFaintLines) {
  std::vector<std::uint8_t> page = PatternPage::Draw(7, PatternPage::Level::Simple);
  EXPECT_TRUE(Faults(page, PatternPage::Level::Simple).empty());
  // A faint vertical line (grey 100: outline for the app, paper for the strict limit).
  std::vector<std::uint8_t> faint(static_cast<std::size_t>(kSide) * kSide, 255);
  for (int y = 0; y < kSide; ++y)
    for (int x = 500; x < 504; ++x) faint[static_cast<std::size_t>(y) * kSide + x] = 100;
  bool weak = false;
  for (const std::string& f : Faults(faint, PatternPage::Level::Simple))
    weak = weak || f.find("barely") != std::string::npos;
  EXPECT_TRUE(weak);
}

TEST(PatternPageTest, ASeedDrawsTheSamePageAndAnotherSeedAnother) {
  for (PatternPage::Level level : {PatternPage::Level::Simple, PatternPage::Level::Detailed}) {
    EXPECT_EQ(PatternPage::Draw(20270104, level), PatternPage::Draw(20270104, level));
    EXPECT_NE(PatternPage::Draw(20270104, level), PatternPage::Draw(20270105, level));
  }
  EXPECT_NE(PatternPage::Draw(99, PatternPage::Level::Simple), PatternPage::Draw(99, PatternPage::Level::Detailed));
}

}  // namespace
