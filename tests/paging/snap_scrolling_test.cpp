// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page row shared by the pagers, and the pager that lays its content out when enabled:
// snapping, stepping, scaling, the counter, releases and the empty and one-page rows.
#include "paging/snap_scrolling.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "paging/my_scroll.h"
#include "paging/my_scroll_bar.h"
#include "paging/pager_scene.h"

using namespace engine;
using app::SnapScrolling;

namespace {

// Checks the page row laid out by three pagers, the scaling of its pages, and SnapScrolling's
// behaviour from enabling to release. AddSnap fills in the fields before the component is enabled;
// enabling lays out the row and, if there are pages, starts a glide to the first. Fixed steps then
// move the content, choose the selected page from where it stands, and update the counter and the
// scales. Pages must therefore exist before AddSnap is called, and tests that reuse the content
// destroy the old pager before adding another.
class SnapPager : public pagingtest::PagerScene {
 protected:
  SnapScrolling* AddSnap() {
    BuildScope scope;  // the fields are set before it is enabled, as a scene sets them
    auto* s = content->gameObject().AddComponent<SnapScrolling>();
    s->scrollView = view;
    s->panOffset = 100;
    s->snapSpeed = 10;
    s->scaleOffset = 1;
    s->scaleSpeed = 10;
    s->CountTextbox = counter;
    s->nextButton = next;
    s->prevButton = prev;
    return s;
  }
  void ClearPages() {
    while (content->childCount() > 0) DestroyImmediate(&content->GetChild(0)->gameObject());
  }
  float x() const { return content->anchoredPosition().x; }
};

}  // namespace

TEST_F(SnapPager, EachPagerLaysItsPagesOutInARowOfWholeUnits) {
  enum class Pager { Snap, Menu, Bar };
  struct Case {
    const char* name;
    Pager pager;
    float width;  // the content's (Snap), the view's (Bar); the menu's canvas is 800 wide
    int gap;      // Distance of Menu and Bar; Snap's is always 100
    std::vector<float> pageX;
    // The content starts at half the row's width, cut to a whole number, and not on the first
    // page. Menu: 800 + 100 = 900 a page, 3600 for four, start at 1800. Bar: 555 + 50 = 605 a
    // page, 1815 for three, start at 907 with the first page at -907 + 302 = -605.
    float rowWidth, contentX;
  };
  const Case cases[] = {
      {"three 600 pages", Pager::Snap, 600, 100, {-700, 0, 700}, 2100, 1050},
      {"halves truncate", Pager::Snap, 333.7f, 100, {-217, 216}, 866, 433},
      {"menu pages are the canvas's width", Pager::Menu, 600, 100, {-1350, -450, 450, 1350}, 3600, 1800},
      {"bar pages are its own width", Pager::Bar, 555.5f, 50, {-605, 0, 605}, 1815, 907},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearPages();
    AddPages(static_cast<int>(c.pageX.size()));
    // The pagers resize and move the content, so each case puts it back before the next layout.
    content->SetSizeDelta({600, 400});
    content->SetAnchoredPosition({0, 0});
    Component* pager = nullptr;
    if (c.pager == Pager::Snap) {
      // The width must be in place before AddSnap, which lays the row out before it returns.
      content->SetSizeDelta({c.width, 400});
      SnapScrolling* snap = AddSnap();
      pager = snap;
      ASSERT_EQ(snap->panCount, static_cast<int>(c.pageX.size()));
      for (std::size_t i = 0; i < c.pageX.size(); ++i) {
        // These are positions of the content and not of the pages, hence the opposite sign.
        EXPECT_EQ(snap->pansPos[i], glm::vec2(-c.pageX[i], 0)) << i;
        EXPECT_EQ(snap->instPans[i].get(), &page(static_cast<int>(i))->gameObject());
      }
    } else if (c.pager == Pager::Menu) {
      viewImage->rectTransform()->SetSizeDelta({c.width, 400});
      auto* menuPager = viewImage->gameObject().AddComponent<app::MyScroll>();
      menuPager->Distance = c.gap;
      // This pager is laid out by an explicit call, after its gap has been set.
      menuPager->SetPagePositions();
      pager = menuPager;
    } else {
      viewImage->rectTransform()->SetSizeDelta({c.width, 400});
      auto* bar = viewImage->gameObject().AddComponent<app::MyScrollBar>();
      bar->Distance = c.gap;
      bar->SetPagePositions();  // before its first frame
      EXPECT_EQ(bar->_pageCount, static_cast<int>(c.pageX.size()));
      pager = bar;
    }
    EXPECT_EQ(content->sizeDelta(), glm::vec2(c.rowWidth, 0));
    EXPECT_EQ(x(), c.contentX);
    for (std::size_t i = 0; i < c.pageX.size(); ++i)
      EXPECT_EQ(page(static_cast<int>(i))->anchoredPosition(), glm::vec2(c.pageX[i], 0)) << i;
    // The pager goes before the next case starts, so that two of them never work on the same
    // content.
    DestroyImmediate(pager);
  }
}

TEST(PageScale, TendsToFullSizeNearItsPlaceAndNeverBelowEightTenths) {
  struct Case {
    float dist;
    int panOffset;
    // The expected values fit panOffset / dist * scaleOffset held between 0.8 and 1: 100 / 125
    // gives 0.8, 100 / 200 * 1.8 gives 0.9, and 100 / 50 is cut to 1. A distance of 0 gives full
    // size, and a panOffset of 0 gives the lower limit.
    float scaleOffset, target;
  } cases[] = {{0, 100, 1, 1},          {50, 100, 1, 1},      {100, 100, 1, 1},       {125, 100, 1, 0.8f},
               {110, 100, 1, 1 / 1.1f}, {1e6f, 100, 1, 0.8f}, {200, 100, 1.8f, 0.9f}, {50, 0, 1, 0.8f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(app::paging::PageScaleTarget(c.dist, c.panOffset, c.scaleOffset), c.target) << c.dist;
}

// A page's scale eases to its target and then stays there to the last bit, whatever the step
// (a scale that wobbled by a bit redrew the page at every frame).
TEST(PageScale, AnEaseEndsExactlyOnItsTargetAndStaysThere) {
  // This test has no scene fixture, so it brings up its own engine before creating an object.
  Engine engine;
  GameObject* page = GameObject::Create("Page");
  // 0.8 and 0.9090909 have no exact binary form, which is where an ease could stop one bit short
  // of its target.
  for (float target : {1.0f, 0.8f, 0.9090909f})
    for (float dt : {0.02f, 1.0f / 60, 0.005f}) {
      page->transform().localScale = {0.35f, 0.35f, 1};
      int steps = 0;
      // The comparison is exact on purpose, and the limit of 10000 turns an ease that never
      // arrives into a failure instead of an endless loop.
      while (page->transform().localScale.x != target && steps < 10000) {
        app::paging::EasePageScale(page->transform(), target, 10, dt);
        ++steps;
      }
      EXPECT_LT(steps, 10000) << target << " " << dt;
      for (int i = 0; i < 5; ++i) {
        // Further steps from the target must return it unchanged, for the page's ease and for the
        // plain SmoothStep below it.
        EXPECT_EQ(app::paging::EasePageScale(page->transform(), target, 10, dt), glm::vec2(target));
        EXPECT_EQ(app::paging::SmoothStep(target, target, 0.3f), target);
      }
    }
}

TEST_F(SnapPager, GlidesOntoPagesOnePagePerPressAndScalesThem) {
  AddPages(3);
  SnapScrolling* snap = AddSnap();
  // 100 steps are 2 s, enough for the content to glide from its start at 1050 to the first page at
  // 700.
  Steps(100);
  EXPECT_EQ(x(), 700);  // on the first page exactly
  EXPECT_FALSE(snap->_lerp);
  EXPECT_EQ(snap->selectedPanID, 0);
  EXPECT_EQ(counter->text, "1/3");
  EXPECT_FALSE(view->inertia);  // at an end of the row

  struct Press {
    Button* button;
    int page;
    const char* counter;
  } presses[] = {{next, 1, "2/3"}, {next, 2, "3/3"}, {next, 2, "3/3"},
                 {prev, 1, "2/3"}, {prev, 0, "1/3"}, {prev, 0, "1/3"}};
  for (const Press& p : presses) {
    const int before = clicks();
    p.button->Press();
    EXPECT_EQ(clicks(), before + 1);  // also when it stays on the last or the first page
    float smallest = 1;
    for (int i = 0; i < 100; ++i) {
      Frame(kStep);
      // The smallest scale is taken at every frame, because a dip below 0.8 during the glide would
      // be gone by its end.
      for (int k = 0; k < 3; ++k) smallest = std::min(smallest, page(k)->localScale.x);
    }
    EXPECT_EQ(x(), snap->pansPos[static_cast<std::size_t>(p.page)].x) << p.counter;
    EXPECT_EQ(snap->selectedPanID, p.page);
    EXPECT_EQ(counter->text, p.counter);
    EXPECT_GE(smallest, 0.8f);
    for (int k = 0; k < 3; ++k) {
      // A neighbour is 700 away, and 100 / 700 is far below the limit, so it rests at 0.8 while
      // the selected page has full size.
      EXPECT_NEAR(page(k)->localScale.x, k == p.page ? 1.0f : 0.8f, 1e-4f) << k;
      EXPECT_EQ(snap->pansScale[static_cast<std::size_t>(k)].y, page(k)->localScale.y);
    }
  }
}

TEST_F(SnapPager, AGlideWaitsWhileTheViewIsHeldOrFlungFast) {
  AddPages(3);
  SnapScrolling* snap = AddSnap();
  snap->LerpToPage(1);
  Steps(100);  // in the middle of the row, away from its ends
  struct Case {
    float speed;
    bool held, waits;
  } cases[] = {{500, false, true}, {-401, false, true}, {0, true, true}, {399, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    content->SetAnchoredPosition({0, 0});
    // The content stands on page 1 at 0 and is sent to page 0 at 700, so a step that runs must
    // increase x.
    snap->LerpToPage(0);
    snap->isScrolling = c.held;
    view->velocity = {c.speed, 0};
    view->inertia = true;
    // A dash is never written by the pager, so finding it afterwards proves that the step left the
    // counter alone.
    counter->text = "-";
    // The step is called directly, so the view's own movement cannot shift the content or change
    // the speed set above.
    snap->FixedUpdate();
    if (c.waits) {
      EXPECT_EQ(x(), 0);
      EXPECT_EQ(counter->text, "-");
      EXPECT_TRUE(view->inertia);
    } else {
      EXPECT_GT(x(), 0);
      EXPECT_LT(x(), 700);
      // The counter follows the content's place and not the goal: after one step it still names
      // page 1, though the glide is bound for page 0.
      EXPECT_EQ(counter->text, "2/3");
      EXPECT_FALSE(view->inertia);
    }
  }
}

TEST_F(SnapPager, AReleaseStepsTowardThePushAndBackWhenInPlace) {
  AddPages(3);
  SnapScrolling* snap = AddSnap();
  struct Case {
    float push;
    int page;
  } cases[] = {{-50, 2}, {0, 0}, {50, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.push);
    snap->LerpToPage(1);
    Steps(100);
    snap->Scrolling(true);
    EXPECT_FALSE(snap->_lerp);
    // The first call records the start at (0, 0), which the release compares with the content's
    // final place to find the direction.
    snap->onDrag();
    content->SetAnchoredPosition({c.push, 0});
    snap->onDrag();  // later calls of the same drag keep where it began
    EXPECT_EQ(snap->_startPosition, glm::vec2(0, 0));
    const int before = clicks();
    snap->Scrolling(false);
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_TRUE(snap->_lerp);
    EXPECT_FALSE(snap->_dragging);
    // Only the goal is checked here, since no step has run after the release.
    EXPECT_EQ(snap->_lerpTo, snap->pansPos[static_cast<std::size_t>(c.page)]);
  }
}

TEST_F(SnapPager, ReEnablingLaysOutAgainAndStillStepsOncePerPress) {
  AddPages(3);
  SnapScrolling* snap = AddSnap();
  Steps(100);
  // Disabling undoes the layout: the content gets back its old size and place, and the page lists
  // are emptied so that enabling can fill them afresh.
  content->gameObject().SetActive(false);
  EXPECT_EQ(content->sizeDelta(), glm::vec2(600, 400));
  EXPECT_EQ(x(), 0);
  EXPECT_TRUE(snap->instPans.empty());
  EXPECT_EQ(snap->panCount, 0);

  content->gameObject().SetActive(true);
  EXPECT_EQ(snap->instPans.size(), 3u);
  EXPECT_EQ(content->sizeDelta(), glm::vec2(2100, 0));
  Steps(100);
  EXPECT_EQ(x(), 700);
  const int before = clicks();
  next->Press();
  // A listener left over from the first enabling would give two clicks here and carry the content
  // on to page 2.
  EXPECT_EQ(clicks(), before + 1);
  Steps(100);
  EXPECT_EQ(snap->selectedPanID, 1);
  EXPECT_EQ(x(), 0);
}

TEST_F(SnapPager, OneOrNoPageSelectsWhatThereIsAndNothingFails) {
  struct Case {
    int pages, selected;
    const char* counter;
  } cases[] = {{1, 0, "1/1"}, {0, -1, "0/0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pages);
    ClearPages();
    AddPages(c.pages);
    content->SetSizeDelta({600, 400});
    SnapScrolling* snap = AddSnap();
    // Enabling starts a glide only when there is a page to go to.
    EXPECT_EQ(snap->_lerp, c.pages > 0);
    Steps(100);
    for (Button* b : {next, prev}) {
      const int before = clicks();
      b->Press();
      EXPECT_EQ(clicks(), before + 1);
      Steps(100);
    }
    EXPECT_EQ(snap->selectedPanID, c.selected);
    EXPECT_EQ(counter->text, c.counter);
    // A single page makes a row of 700 and lies at -350 + 350 = 0, so its resting place is also 0.
    EXPECT_EQ(x(), 0);  // one page: on its place; none: nothing to glide to
    DestroyImmediate(snap);
  }
}
