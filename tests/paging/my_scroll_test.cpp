// The album menu's pager on a view as wide as the menu's canvas: evenly spaced positions,
// glides and steps, leaving the page list before the first page, drags, and the one-page and
// empty menus.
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

  struct Press {
    Button* button;
    int page;
    const char* counter;
  } presses[] = {{next, 1, "2/4"}, {next, 2, "3/4"}, {next, 3, "4/4"}, {next, 3, "4/4"}, {prev, 2, "3/4"}};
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

  const int before = clicks();
  prev->Press();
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
    next->Press();
    Steps(kSettle);
    EXPECT_TRUE(std::isfinite(h()));
    EXPECT_NEAR(h(), 0, 0.01f);
    EXPECT_EQ(pager->selectedPanID, c.selected);
    EXPECT_EQ(counter->text, c.counter);
    for (int k = 0; k < c.pages; ++k) EXPECT_NEAR(page(k)->localScale.x, 1, 1e-4f);
    prev->Press();
    EXPECT_EQ(leftThePageList(), c.previousLeaves);
    DestroyImmediate(pager);
  }
}
