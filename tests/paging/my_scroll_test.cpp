// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The album menu's pager on a view as wide as the menu's canvas: evenly spaced positions,
// glides and steps (the step keys off at the ends), leaving the page list before the first
// page, swipes and flicks, and the one-page and empty menus.
#include "paging/my_scroll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "paging/pager_scene.h"

using namespace engine;
using app::MyScroll;

namespace {

class MenuPager : public pagingtest::PagerScene {
 protected:
  static constexpr int kSettle = 400;  // fixed steps a glide across the row needs

  MenuPager() { viewImage->rectTransform()->SetSizeDelta({800, 400}); }

  MyScroll* AddPager() {
    auto* p = viewImage->gameObject().AddComponent<MyScroll>();
    p->panOffset = 100;
    p->scaleOffset = 1;
    p->scaleSpeed = 10;
    p->CountTextbox = counter;
    p->nextButton = next;
    p->prevButton = prev;
    return p;
  }
  float h() const { return view->horizontalNormalizedPosition(); }
};

}  // namespace

TEST_F(MenuPager, GlidesToEvenlySpacedPagesOnePagePerPressAfterASecondLayout) {
  AddPages(4);
  MyScroll* pager = AddPager();
  pager->SetPagePositions();
  pager->SetPagePositions();
  EXPECT_EQ(pager->_pageCount, 4);
  EXPECT_FLOAT_EQ(pager->stepSize, 1.0f / 3);
  ASSERT_EQ(pager->points.size(), 4u);
  EXPECT_EQ(pager->points.front(), 0);
  EXPECT_FLOAT_EQ(pager->points[2], 2.0f / 3);
  EXPECT_EQ(pager->points.back(), 1);
  EXPECT_FALSE(view->inertia);
  Steps(kSettle);
  EXPECT_NEAR(h(), 0, 0.001f);
  EXPECT_EQ(counter->text, "1/4");
  EXPECT_FALSE(prev->interactable);
  EXPECT_TRUE(next->interactable);

  struct Press {
    Button* button;
    int page;
    const char* counter;
  } presses[] = {{next, 1, "2/4"}, {next, 2, "3/4"}, {next, 3, "4/4"}, {prev, 2, "3/4"}};
  for (const Press& p : presses) {
    SCOPED_TRACE(p.counter);
    const int before = clicks();
    p.button->Press();
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(pager->targetH, pager->points[static_cast<std::size_t>(p.page)]);
    float smallest = 1;
    for (int i = 0; i < kSettle; ++i) {
      Frame(kStep);
      for (int k = 0; k < 4; ++k) smallest = std::min(smallest, page(k)->localScale.x);
    }
    EXPECT_FALSE(pager->_Lerp);
    EXPECT_NEAR(h(), pager->points[static_cast<std::size_t>(p.page)], 0.001f);
    EXPECT_EQ(pager->selectedPanID, p.page);
    EXPECT_EQ(counter->text, p.counter);
    // The page in view is full size; the others, a page or more away, are at 0.8.
    EXPECT_GE(smallest, 0.8f);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(page(k)->localScale.y, k == p.page ? 1.0f : 0.8f, 1e-4f) << k;
    // Next is off on the last page, and pressing it there does nothing.
    EXPECT_EQ(next->interactable, p.page < 3);
    EXPECT_TRUE(prev->interactable);
    if (p.page == 3) {
      next->Press();
      EXPECT_EQ(clicks(), before + 1);
      EXPECT_FALSE(pager->_Lerp);
    }
  }
  EXPECT_TRUE(viewImage->gameObject().activeSelf());
}

TEST_F(MenuPager, PreviousOnTheFirstPageLeavesThePageList) {
  AddPages(3);
  MyScroll* pager = AddPager();
  pager->SetPagePositions();
  pager->LerpTo(1);
  Steps(kSettle);

  prev->Press();  // from the second page: back to the first, still in the list
  EXPECT_FALSE(leftThePageList());
  EXPECT_EQ(pager->targetH, 0);
  Steps(kSettle);
  EXPECT_EQ(pager->selectedPanID, 0);

  // The key is off on the first page; the step itself still leaves the list.
  EXPECT_FALSE(prev->interactable);
  const int before = clicks();
  pager->PreviousScreen();
  EXPECT_EQ(clicks(), before + 1);
  EXPECT_TRUE(leftThePageList());
  EXPECT_EQ(pager->targetH, 0);  // the glide stays on the first page
}

TEST_F(MenuPager, TheFingerTakesOverAndTheReleaseGlidesOntoTheNearestPage) {
  AddPages(3);
  MyScroll* pager = AddPager();
  pager->SetPagePositions();
  Steps(kSettle);

  Down(750, 300);
  for (float at : {740.0f, 500.0f, 300.0f, 100.0f}) MoveTo(at, 300);
  EXPECT_FALSE(pager->_Lerp);
  EXPECT_GT(h(), 0.25f);  // past half way to the second page
  EXPECT_LT(h(), 0.5f);
  Up(100, 300);
  EXPECT_TRUE(pager->_Lerp);
  EXPECT_EQ(pager->targetH, 0.5f);
  Steps(kSettle);
  EXPECT_NEAR(h(), 0.5f, 0.001f);
  EXPECT_EQ(counter->text, "2/3");
}

// The page is the menu's canvas, 800 wide: a third of it is 267 pixels; a flick is at least
// 1.2 page widths a second over at least 40 pixels.
TEST_F(MenuPager, ASwipeOfAThirdOfThePageOrAQuickFlickTurnsOnePage) {
  struct Case {
    const char* what;
    int from;
    float by;    // pixels, left is negative
    int frames;  // over which the finger moves
    int page;
  } cases[] = {{"slow, a little short of a third", 0, -250, 25, 0},
               {"slow, a third", 0, -280, 28, 1},
               {"slow, to the right", 1, 280, 28, 0},
               {"a quick flick", 1, -80, 2, 2},
               {"a quick nudge too small to count", 1, -30, 1, 1},
               {"past the first page", 0, 300, 10, 0}};
  AddPages(3);
  MyScroll* pager = AddPager();
  pager->SetPagePositions();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pager->JumpTo(c.from);
    Steps(5);
    const float x0 = 400, y = 300;
    Down(x0, y);
    // Past the drag threshold at once, then evenly to the end.
    MoveTo(x0 + (c.by < 0 ? -12.0f : 12.0f), y);
    for (int i = 1; i <= c.frames; ++i) MoveTo(x0 + c.by * static_cast<float>(i) / static_cast<float>(c.frames), y);
    Up(x0 + c.by, y);
    Steps(kSettle);
    EXPECT_EQ(pager->selectedPanID, c.page);
    EXPECT_NEAR(h(), pager->points[static_cast<std::size_t>(c.page)], 0.001f);
  }
}

TEST_F(MenuPager, APageTileCanStillBeTappedOnceThePageIsScaled) {
  AddPages(2);
  Image* tileImage = MakeImage("13", *page(0), {0, 0}, {200, 200});
  Button* tile = tileImage->gameObject().AddComponent<Button>();
  int taps = 0;
  tile->onClick.AddListener([&] { ++taps; });
  MyScroll* pager = AddPager();
  pager->SetPagePositions();
  Steps(kSettle);
  ASSERT_NEAR(page(1)->localScale.x, 0.8f, 1e-4f);

  glm::vec3 corners[4];
  tileImage->rectTransform()->GetWorldCorners(corners);
  const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
  Tap(centre.x, centre.y);
  EXPECT_EQ(taps, 1);
}

TEST_F(MenuPager, OneOrNoPageSelectsWhatThereIsAndNothingFails) {
  struct Case {
    int pages;
    std::vector<float> points;
    int selected;
    const char* counter;
    bool previousLeaves;
  } cases[] = {{1, {0}, 0, "1/1", true}, {0, {}, -1, "0/0", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pages);
    while (content->childCount() > 0) DestroyImmediate(&content->GetChild(0)->gameObject());
    AddPages(c.pages);
    viewImage->gameObject().SetActive(true);
    MyScroll* pager = AddPager();
    pager->SetPagePositions();
    EXPECT_EQ(pager->points, c.points);
    EXPECT_EQ(pager->stepSize, 0);
    EXPECT_EQ(pager->FindNearest(0.5f, 0), 0);
    pager->NextScreen();
    Steps(kSettle);
    EXPECT_TRUE(std::isfinite(h()));
    EXPECT_NEAR(h(), 0, 0.01f);
    EXPECT_EQ(pager->selectedPanID, c.selected);
    EXPECT_EQ(counter->text, c.counter);
    for (int k = 0; k < c.pages; ++k) EXPECT_NEAR(page(k)->localScale.x, 1, 1e-4f);
    EXPECT_FALSE(next->interactable);
    EXPECT_FALSE(prev->interactable);
    pager->PreviousScreen();
    EXPECT_EQ(leftThePageList(), c.previousLeaves);
    DestroyImmediate(pager);
  }
}

// Pages still growing or shrinking ask for the next frame from every frame, also those that
// fall between two fixed steps, until each page is at its size; then the pager asks for none.
TEST_F(MenuPager, PagesThatStillChangeSizeAskForFramesUntilTheyAreAtTheirSize) {
  AddPages(3);
  MyScroll* pager = AddPager();
  pager->SetPagePositions();
  int frames = 0;
  auto atSize = [&] { return page(0)->localScale.x == 1.0f && page(1)->localScale.x == 0.8f; };
  for (; frames < 2000; ++frames) {
    Frame(1.0f / 60);
    if (atSize()) break;
    ASSERT_EQ(engine.SecondsUntilNextFrame(), 0) << "frame " << frames;
  }
  EXPECT_TRUE(atSize());
  Steps(3);
  EXPECT_GT(engine.SecondsUntilNextFrame(), 0);
}
