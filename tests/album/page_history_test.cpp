// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The exact history of a page: pixel differences that undo and redo each other, their byte
// form, and the history's steps, pointer and bounds.
#include "album/page_history.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "album/pixel_diff.h"

using namespace engine;
using app::PageHistory;
using app::PixelDiff;

namespace {

constexpr int kW = 37, kH = 23;  // odd sizes: runs cross rows at awkward places

// All kW * kH = 851 pixels hold the same colour, row after row without padding, so kW is also the
// stride passed to the diff calls.
std::vector<Color32> Flat(Color32 c) { return std::vector<Color32>(kW * kH, c); }

// A page in the style of the app's: flat colours with a few anti-aliased greys.
std::vector<Color32> Random(std::mt19937& rng) {
  // About three pixels in four come out white: a first draw of 0 to 6 gives white, and otherwise a
  // second draw modulo 6 picks from all six colours, white among them. That leaves long equal runs
  // broken at irregular places. The fully clear colour makes alpha differ as well as the colour
  // channels.
  std::vector<Color32> out(kW * kH);
  std::uniform_int_distribution<int> pick(0, 9);
  const Color32 colours[] = {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255},
                             {200, 200, 200, 255}, {0, 0, 0, 0}};
  for (auto& c : out) c = pick(rng) < 7 ? colours[0] : colours[pick(rng) % 6];
  return out;
}

}  // namespace

TEST(PixelDiff, UndoesAndRedoesEveryKindOfChangeExactlyAndSurvivesItsByteForm) {
  std::mt19937 rng(7);
  struct Case {
    const char* name;
    RectInt area;
    std::function<void(std::vector<Color32>&)> change;
  };
  // Each change must stay inside its area, since only that rectangle is handed to the diff. The
  // area may be larger than the change: the first case alters a single pixel but passes the whole
  // page.
  const Case cases[] = {
      {"one pixel", {0, 0, kW, kH}, [](auto& p) { p[5 * kW + 9] = {1, 2, 3, 4}; }},
      {"a flat region over a flat one", {3, 2, 20, 15},
       [](auto& p) {
         // Covers x 3 to 22 and y 2 to 16, exactly the rectangle {3, 2, 20, 15} given as x, y,
         // width and height.
         for (int y = 2; y < 17; ++y)
           for (int x = 3; x < 23; ++x) p[y * kW + x] = {0, 200, 0, 255};
       }},
      {"noise in a corner block", {kW - 8, kH - 6, 8, 6},
       [&](auto& p) {
         // Draws from the same generator that makes the base pages, so adding or reordering cases
         // changes the pixels of the ones after it. The fixed seed keeps every run alike.
         std::uniform_int_distribution<int> byte(0, 255);
         for (int y = kH - 6; y < kH; ++y)
           for (int x = kW - 8; x < kW; ++x)
             p[y * kW + x] = {static_cast<std::uint8_t>(byte(rng)), 0, static_cast<std::uint8_t>(byte(rng)), 255};
       }},
      {"the whole page", {0, 0, kW, kH}, [](auto& p) { std::fill(p.begin(), p.end(), Color32{9, 9, 9, 255}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Color32> before = Random(rng);
    std::vector<Color32> after = before;
    c.change(after);
    const PixelDiff diff = PixelDiff::Between(before.data(), after.data(), kW, c.area);
    ASSERT_FALSE(diff.empty());
    // The serialized form is read back for a page of the same size, and the result has to behave
    // just like the diff it came from.
    auto parsed = PixelDiff::Parse(diff.Serialize(), kW, kH);
    ASSERT_TRUE(parsed);
    // The cast gives both list entries the type pointer to const; without it the loop's
    // initializer list would mix two pointer types and not compile.
    for (const PixelDiff* d : {&diff, static_cast<const PixelDiff*>(&*parsed)}) {
      // Both buffers start in the changed state. The first call takes both back to before, and the
      // second, on the page alone, brings it forward to after again: applying is its own inverse,
      // so the diff needs no direction.
      std::vector<Color32> page = after, shadow = after;
      d->ApplyTo(page.data(), shadow.data(), kW);
      EXPECT_EQ(page, before);
      EXPECT_EQ(shadow, before);
      d->ApplyTo(page.data(), kW);
      EXPECT_EQ(page, after);
    }
  }
  // A flat fill costs a run a row, not a word a pixel.
  const std::vector<Color32> white = Flat({255, 255, 255, 255}), red = Flat({255, 0, 0, 255});
  // Eight bytes for 851 pixels is less than one byte for each of the 23 rows, so a run of equal
  // differences has to carry on over row ends.
  EXPECT_LE(PixelDiff::Between(white.data(), red.data(), kW, {0, 0, kW, kH}).bytes(), 8u);
  EXPECT_TRUE(PixelDiff::Between(white.data(), white.data(), kW, {0, 0, kW, kH}).empty());
}

TEST(PixelDiff, DamagedOrMisfittingBytesAreRefused) {
  const std::vector<Color32> a = Flat({255, 255, 255, 255});
  std::vector<Color32> b = a;
  for (int x = 0; x < 10; ++x) b[3 * kW + x] = {0, 0, 0, 255};
  // The rectangle spans the full width and rows 2 to 5, though only ten pixels of row 3 differ. It
  // therefore needs a page at least 37 wide and 6 high, which the two page-size cases below miss
  // by one.
  const std::vector<std::uint8_t> good = PixelDiff::Between(a.data(), b.data(), kW, {0, 2, kW, 4}).Serialize();
  // The unaltered bytes must parse first; otherwise the refusals below would prove nothing about
  // the single thing each case alters.
  ASSERT_TRUE(PixelDiff::Parse(good, kW, kH));
  std::vector<std::uint8_t> magic = good, cut(good.begin(), good.end() - 2), longer = good;
  magic[0] = 'X';
  longer.push_back(2);  // one more unchanged pixel than the rectangle holds
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int w, h;
  } cases[] = {
      {"empty", {}, kW, kH},       {"another magic", magic, kW, kH}, {"cut short", cut, kW, kH},
      {"runs too long", longer, kW, kH}, {"a page too narrow", good, kW - 1, kH}, {"a page too low", good, kW, 5},
  };
  for (const Case& c : cases) EXPECT_FALSE(PixelDiff::Parse(c.bytes, c.w, c.h)) << c.name;
}

TEST(PageHistoryTest, StepsUndoRedoAndANewStepDropsTheUndoneOnes) {
  Texture2D page(kW, kH, {255, 255, 255, 255});
  PageHistory h;
  // The history starts from these pixels as its own picture. Commit gets only the changed page and
  // an area, so this picture is what it compares against.
  h.Reset(kW, kH, page.GetPixels32());
  EXPECT_FALSE(h.Commit(page, {0, 0, kW, kH}));  // nothing changed: no step
  // states[n] is the page after n steps, so a pointer of p matches states[p + 1]: two undos take
  // the pointer from 2 to 0, and the page to states[1].
  std::vector<std::vector<Color32>> states = {page.GetPixels32()};
  for (int i = 0; i < 3; ++i) {
    page.SetPixel32(i, i, {static_cast<std::uint8_t>(10 * i), 0, 0, 255});
    ASSERT_TRUE(h.Commit(page, {i, i, 1, 1}));
    states.push_back(page.GetPixels32());
  }
  EXPECT_EQ(h.count(), 3);
  EXPECT_EQ(h.pointer(), 2);
  ASSERT_TRUE(h.Undo(page));
  ASSERT_TRUE(h.Undo(page));
  EXPECT_EQ(page.GetPixels32(), states[1]);
  // The history's own picture has to move along with the page, or the next Commit would record
  // differences from the wrong state.
  EXPECT_EQ(h.picture(), states[1]);
  ASSERT_TRUE(h.Redo(page));
  EXPECT_EQ(page.GetPixels32(), states[2]);
  // A new step where one was undone: the undone step can no longer be redone.
  page.SetPixel32(20, 20, {0, 0, 0, 255});
  ASSERT_TRUE(h.Commit(page, {20, 20, 1, 1}));
  EXPECT_EQ(h.count(), 3);
  EXPECT_FALSE(h.canRedo());
  // The undone step had id 3 and its place is taken by the new one, yet the new id is 4, so an id
  // can't be derived from a step's position.
  EXPECT_EQ(h.steps().back().id, 4u);  // ids are never reused
  // Ends when Undo returns false, which happens once the pointer is at -1; three steps are taken
  // back here.
  while (h.Undo(page)) {
  }
  EXPECT_EQ(page.GetPixels32(), states[0]);
  EXPECT_EQ(h.pointer(), -1);
  EXPECT_FALSE(h.Undo(page));
}

TEST(PageHistoryTest, TheOldestStepsGoBeyondTheBoundsAndTheNewestStays) {
  // 2048 x 2048 pages of noise: a whole-page step of noise is five bytes a pixel (20 MB), so
  // the byte budget holds two of them and no more.
  constexpr int kSide = 2048;
  Texture2D page(kSide, kSide, {255, 255, 255, 255});
  PageHistory h;
  h.Reset(kSide, kSide, page.GetPixels32());
  std::mt19937 rng(3);
  for (int i = 0; i < 3; ++i) {
    for (auto& c : page.data()) c = Color32::FromPacked(rng() | 1u);
    // Each commit adds about 2048 * 2048 * 5 = 20,971,520 bytes, so the third one pushes out the
    // step with id 1.
    ASSERT_TRUE(h.Commit(page, {0, 0, kSide, kSide}));
    EXPECT_LE(h.bytes(), PageHistory::kByteBudget) << i;
    // Dropping a step from the front has to lower the pointer too: after the third commit two
    // steps remain and the pointer is 1, not 2.
    EXPECT_EQ(h.pointer(), h.count() - 1);
  }
  EXPECT_EQ(h.count(), 2);
  EXPECT_EQ(h.steps().front().id, 2u);
  // Many small steps: the count bound.
  Texture2D small(8, 8, {255, 255, 255, 255});
  PageHistory s;
  s.Reset(8, 8, small.GetPixels32());
  for (std::size_t i = 0; i < PageHistory::kMaxSteps + 5; ++i) {
    // Column i % 8 was last given the value i - 7, so i + 1 always differs from it and every
    // commit has a change to record.
    small.SetPixel32(static_cast<int>(i % 8), 0, Color32::FromPacked(static_cast<std::uint32_t>(i + 1)));
    ASSERT_TRUE(s.Commit(small, {0, 0, 8, 1}));
  }
  EXPECT_EQ(static_cast<std::size_t>(s.count()), PageHistory::kMaxSteps);
  // Ids start at 1 and five steps too many were committed, so 1 to 5 are gone.
  EXPECT_EQ(s.steps().front().id, 6u);
}

TEST(PageHistoryTest, RestoreRefusesPartsThatDoNotFitTogether) {
  const std::vector<Color32> white = Flat({255, 255, 255, 255});
  std::vector<Color32> red = white;
  red[0] = {255, 0, 0, 255};
  auto diff = std::make_shared<const PixelDiff>(PixelDiff::Between(white.data(), red.data(), kW, {0, 0, 1, 1}));
  // Holds the same one-pixel change as the other diff, but its rectangle takes in the full row, so
  // it can't fit a page one pixel narrower.
  auto wide = std::make_shared<const PixelDiff>(PixelDiff::Between(white.data(), red.data(), kW, {0, 0, kW, 1}));
  struct Case {
    const char* name;
    int w, h;
    std::size_t pixels;
    std::vector<PageHistory::Step> steps;
    int pointer;
    std::uint64_t nextId;
    bool fits;
  } cases[] = {
      {"whole", kW, kH, white.size(), {{1, diff}}, 0, 2, true},
      {"nothing applied", kW, kH, white.size(), {{1, diff}}, -1, 2, true},
      {"pointer past the end", kW, kH, white.size(), {{1, diff}}, 1, 2, false},
      {"id not below the next", kW, kH, white.size(), {{2, diff}}, 0, 2, false},
      {"picture of another size", kW, kH, white.size() - 1, {{1, diff}}, 0, 2, false},
      {"step wider than the page", kW - 1, kH, (kW - 1) * kH, {{1, wide}}, 0, 2, false},
  };
  // With one step, pointers -1 and 0 fit and 1 does not, and the next id must be above every
  // stored id. The pixels' values don't matter here, only their number. A refused Restore leaves
  // the new history without a picture.
  for (const Case& c : cases) {
    PageHistory h;
    EXPECT_EQ(h.Restore(c.w, c.h, std::vector<Color32>(c.pixels), c.steps, c.pointer, c.nextId), c.fits) << c.name;
    EXPECT_EQ(h.hasPicture(), c.fits) << c.name;
  }
}

// Pages left lately keep their committed pictures within one budget for all of them: the
// oldest go first, a picture larger than all of it goes at once, and a page read again (it
// opened) is out of reach of the others.
TEST(PageHistoryTest, LeftPagesKeepTheirPicturesWithinOneBudgetOldestFreedFirst) {
  PageHistory::FreeRecentPictures();
  const int side = 1024;  // 4 MiB a picture
  const std::size_t picture = std::size_t{side} * side * sizeof(Color32);
  const std::size_t fits = PageHistory::kRecentPicturesBytes / picture;
  ASSERT_GE(fits, 2u);
  std::vector<std::unique_ptr<PageHistory>> pages;
  for (std::size_t i = 0; i < fits + 2; ++i) {
    pages.push_back(std::make_unique<PageHistory>());
    pages.back()->Reset(side, side, std::vector<Color32>(std::size_t{side} * side, Color32(9, 9, 9, 255)));
  }
  pages[0]->DropPicture();
  pages[0]->picture();  // opened again before the others are left: it is in use
  for (std::size_t i = 1; i < pages.size(); ++i) pages[i]->DropPicture();
  EXPECT_TRUE(pages[0]->hasPicture());
  EXPECT_FALSE(pages[1]->hasPicture()) << "the oldest left page went first";
  for (std::size_t i = pages.size() - fits; i < pages.size(); ++i) EXPECT_TRUE(pages[i]->hasPicture()) << i;
  EXPECT_LE(PageHistory::recentPictureBytes(), PageHistory::kRecentPicturesBytes);
  EXPECT_EQ(pages[0]->picture().size(), std::size_t{side} * side);

  // Larger than the whole budget: freed as soon as it is left, the others kept.
  PageHistory huge;
  const int big = 4096;
  huge.Reset(big, big, std::vector<Color32>(std::size_t{big} * big));
  huge.DropPicture();
  EXPECT_FALSE(huge.hasPicture());
  EXPECT_TRUE(pages.back()->hasPicture());

  // A history that goes away leaves no trace among the recent ones.
  pages.back().reset();
  EXPECT_LE(PageHistory::recentPictureBytes(), (fits - 1) * picture);

  // A page that opens counts against the budget with them: the oldest make room for it, its
  // own picture (it was among them) stays, and a page as large as the budget leaves none.
  pages.pop_back();
  for (std::size_t i = pages.size() - fits + 1; i < pages.size(); ++i) ASSERT_TRUE(pages[i]->hasPicture()) << i;
  PageHistory& again = *pages[pages.size() - fits + 1];  // the oldest still held
  again.ClaimRoom(3 * picture);
  EXPECT_TRUE(again.hasPicture());
  EXPECT_FALSE(pages[pages.size() - fits + 2]->hasPicture()) << "the oldest of the others made room";
  EXPECT_LE(PageHistory::recentPictureBytes() + 3 * picture, PageHistory::kRecentPicturesBytes);
  EXPECT_GT(PageHistory::recentPictureBytes(), 0u);
  again.ClaimRoom(PageHistory::kRecentPicturesBytes);
  EXPECT_EQ(PageHistory::recentPictureBytes(), 0u);
  EXPECT_TRUE(again.hasPicture());
  PageHistory::FreeRecentPictures();
  EXPECT_EQ(PageHistory::recentPictureBytes(), 0u);
}
