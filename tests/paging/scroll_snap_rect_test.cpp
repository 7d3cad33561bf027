// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The scroll-snap pager: the page layout in both directions, the direction warning, flicks
// against glides to the nearest page, the step buttons and their click, the counter, and the
// page icons with their warnings.
#include "paging/scroll_snap_rect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "paging/pager_scene.h"
#include "platform/log.h"

using namespace engine;
using app::ScrollSnapRect;

namespace {

// Drives a ScrollSnapRect through its own calls and fields and reads back where the content ends
// up. AddPager creates the pages first and sets the fields inside a BuildScope, so the set-up that
// runs when the scope closes finds everything in place. DragBy plays a whole drag without running
// a frame, and Glide then runs the frames that carry the content to its page. Position and counter
// show where a move ended, while the click count tells a flick from a glide that reaches the same
// page. A test that needs a second pager on the view destroys the old one first.
class SnapRect : public pagingtest::PagerScene {
 protected:
  // A pager on the view with n pages, configured before it is enabled as a scene would.
  ScrollSnapRect* AddPager(int n, bool icons = false) {
    AddPages(n);
    BuildScope scope;
    auto* p = viewImage->gameObject().AddComponent<ScrollSnapRect>();
    p->CountTextbox = counter;
    p->nextButton = &next->gameObject();
    p->prevButton = &prev->gameObject();
    if (icons) {
      // The two pictures differ in size, 28 against 16, so an icon's size shows its state as well
      // as its sprite does.
      p->selectedPage = Sprite::Create(std::make_shared<Texture2D>(28, 28));
      p->unselectedPage = Sprite::Create(std::make_shared<Texture2D>(16, 16));
      RectTransform* row = MakeRect("Icons", canvas->transform(), {0, 260}, {300, 30});
      for (int i = 0; i < n; ++i) MakeImage("Icon" + std::to_string(i), *row, {i * 40.0f, 0}, {10, 10});
      p->pageSelectionIcons = row;
    }
    return p;
  }
  glm::vec2 at() const { return content->anchoredPosition(); }
  // A drag of the content by delta (towards the next page when negative x) lasting seconds.
  void DragBy(ScrollSnapRect& p, glm::vec2 delta, float seconds) {
    PointerEventData e;
    p.OnBeginDrag(e);
    // This call comes before the content moves, so the pager meets the drag at its starting place;
    // the next one sees the moved content.
    p.OnDrag(e);
    content->SetAnchoredPosition(at() + delta);
    p.OnDrag(e);
    // The clock is moved by hand and no frame runs, so the drag lasts as long as the case says and
    // no glide step mixes in.
    Time::unscaledTime += seconds;
    p.OnEndDrag(e);
  }
  // 120 frames of 0.02 s give a glide 2.4 s to end, and the tests expect it to stand exactly on
  // its page by then.
  void Glide() { Steps(120); }
};

TEST_F(SnapRect, PagesLieInARowWithAGapOrInAColumnWithout) {
  struct Case {
    const char* name;
    bool horizontal;
    float viewWidth;
    int pages;
    std::vector<glm::vec2> pageAt;
    glm::vec2 contentSize;
    // Pitch is the view's size along the row plus the gap: 600 + 100 = 700 sideways, 400 + 0 in a
    // column. With a width of 333.7 it is 333 + 100 = 433; two pages make 866, and the first lies
    // at -433 + 216 = -217, because half of 433 is cut to 216.
    int pitch;
  } cases[] = {
      {"a row of three", true, 600, 3, {{-700, 0}, {0, 0}, {700, 0}}, {2100, 0}, 700},
      {"halves truncate", true, 333.7f, 2, {{-217, 0}, {216, 0}}, {866, 0}, 433},
      {"a column, pages running down", false, 600, 3, {{0, 400}, {0, 0}, {0, -400}}, {0, 1200}, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    while (content->childCount() > 0) DestroyImmediate(&content->GetChild(0)->gameObject());
    if (auto* old = viewImage->gameObject().GetComponent<ScrollSnapRect>()) DestroyImmediate(old);
    // The direction and the view's size must be set before AddPager, because the layout is worked
    // out while the pager is being enabled.
    view->horizontal = c.horizontal;
    view->vertical = !c.horizontal;
    viewImage->rectTransform()->SetSizeDelta({c.viewWidth, 400});
    ScrollSnapRect* p = AddPager(c.pages);
    EXPECT_EQ(p->_horizontal, c.horizontal);
    EXPECT_EQ(p->_pageCount, c.pages);
    // The upper limit for a flick is one pitch, so it changes with the view's size.
    EXPECT_EQ(p->_fastSwipeThresholdMaxLimit, c.pitch);
    EXPECT_EQ(content->sizeDelta(), c.contentSize);
    ASSERT_EQ(p->_pagePositions.size(), c.pageAt.size());
    for (std::size_t i = 0; i < c.pageAt.size(); ++i) {
      EXPECT_EQ(page(static_cast<int>(i))->anchoredPosition(), c.pageAt[i]) << i;
      // The content moves the opposite way to bring a page to the centre: a page at 700 shows when
      // the content stands at -700.
      EXPECT_EQ(p->_pagePositions[i], -c.pageAt[i]) << i;
    }
    // The starting page shows, and the counter says so.
    EXPECT_EQ(at(), p->_pagePositions[0]);
    EXPECT_EQ(p->GetNearestPage(), 0);
    EXPECT_EQ(counter->text, "1/" + std::to_string(c.pages));
  }
}

TEST_F(SnapRect, AViewThatScrollsBothWaysOrNeitherWarnsAndPagesSideways) {
  for (bool both : {true, false}) {
    SCOPED_TRACE(both ? "both" : "neither");
    if (auto* old = viewImage->gameObject().GetComponent<ScrollSnapRect>()) DestroyImmediate(old);
    while (content->childCount() > 0) DestroyImmediate(&content->GetChild(0)->gameObject());
    view->horizontal = view->vertical = both;
    // The capture has to be open before AddPager, since the warning is written during set-up.
    platform::log::Capture log;
    ScrollSnapRect* p = AddPager(2);
    EXPECT_TRUE(log.Contains(platform::log::Level::Warning,
                             "Confusing setting of horizontal/vertical direction. Default set to horizontal."));
    EXPECT_TRUE(p->_horizontal);
    // Two pages of 600 + 100 give a width of 1400, and the height of 0 shows that the row was laid
    // out sideways.
    EXPECT_EQ(content->sizeDelta(), glm::vec2(1400, 0));
  }
}

TEST_F(SnapRect, AQuickShortDragFlicksOnePageAndAnythingElseGlidesToTheNearest) {
  struct Case {
    const char* name;
    int start;
    float dx, seconds;
    // From page 1 the content starts at 0, with page 2 at -700 and the halfway point at -350. A
    // drag of -351 therefore ends nearest page 2, while -150 falls back to page 1 unless it counts
    // as a flick. Drags of -699 and -700 both end on page 2, but just the first is a flick.
    int expected;
  } cases[] = {
      {"a quick flick to the next", 1, -150, 0.1f, 2},
      {"a quick flick back", 1, 150, 0.1f, 0},
      {"one whole pitch is no flick", 1, -700, 0.1f, 2},
      {"nearly a pitch is a flick", 1, -699, 0.1f, 2},
      {"just past half a page glides to the nearest", 1, -351, 0.3f, 2},
      {"at the time limit it is no flick", 1, -150, 0.3f, 1},
      {"exactly the distance limit is no flick", 1, -100, 0.1f, 1},
      {"past the last page there is no next", 3, -150, 0.1f, 3},
  };
  ScrollSnapRect* p = AddPager(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p->SetPage(c.start);
    // The call needs this-> because the new local already hides the method's name inside its own
    // initializer.
    const int clicks = this->clicks();
    DragBy(*p, {c.dx, 0}, c.seconds);
    EXPECT_TRUE(p->_lerp);
    EXPECT_EQ(p->_currentPage, c.expected);
    Glide();
    EXPECT_FALSE(p->_lerp);
    // Exact equality is meant: a glide finishes on the page's position itself and not merely close
    // to it.
    EXPECT_EQ(at(), p->_pagePositions[static_cast<std::size_t>(c.expected)]);
    EXPECT_EQ(counter->text, std::to_string(c.expected + 1) + "/4");
    // All three limits are exclusive: under 0.3 s, over 100 units and under the pitch of 700. A
    // flick past the last page moves nowhere but still clicks.
    const bool flicked = c.seconds < 0.3f && std::abs(c.dx) > 100 && std::abs(c.dx) < 700;
    EXPECT_EQ(this->clicks() - clicks, flicked ? 1 : 0);
  }
  // A vertical pager counts a drag upwards (content going up) as towards the next page.
  if (auto* old = viewImage->gameObject().GetComponent<ScrollSnapRect>()) DestroyImmediate(old);
  while (content->childCount() > 0) DestroyImmediate(&content->GetChild(0)->gameObject());
  view->horizontal = false;
  view->vertical = true;
  ScrollSnapRect* column = AddPager(3);
  // The first page of the column shows at y -400 and the second at 0. Moving up by 150 leaves the
  // content at -250, still nearest the first page, so only a flick can select page 1 here.
  DragBy(*column, {0, 150}, 0.1f);
  EXPECT_EQ(column->_currentPage, 1);
}

TEST_F(SnapRect, TheButtonsStepOnePageWithAClickEvenAtTheEndsAfterAnotherEnable) {
  ScrollSnapRect* p = AddPager(3);
  viewImage->gameObject().SetActive(false);
  viewImage->gameObject().SetActive(true);  // a second set-up adds no second listener
  // The button sits at (350, -250) from the centre of the 800 x 600 canvas, which is (750, 50) on
  // the screen. A doubled listener would show as page 2 and two clicks.
  Tap(750, 50);  // the next button
  EXPECT_EQ(p->_currentPage, 1);
  EXPECT_EQ(clicks(), 1);
  Glide();
  EXPECT_EQ(counter->text, "2/3");
  p->NextScreen();
  // The first call goes from page 1 to page 2 and this one stays there, yet both click, which
  // brings the count to 3.
  p->NextScreen();
  EXPECT_EQ(p->_currentPage, 2) << "the last page has no next";
  EXPECT_EQ(clicks(), 3);
  // SetPage makes no click of its own, so the count goes from 3 to 4 through PreviousScreen alone.
  p->SetPage(0);
  p->PreviousScreen();
  EXPECT_EQ(p->_currentPage, 0);
  EXPECT_EQ(clicks(), 4) << "previous on the first page still clicks";
  // A new drag stops a glide.
  p->NextScreen();
  PointerEventData e;
  p->OnBeginDrag(e);
  EXPECT_FALSE(p->_lerp);
}

TEST_F(SnapRect, IconsShowTheCurrentPageAndTheirFaultsWarnWithoutFailing) {
  ScrollSnapRect* p = AddPager(3, true);
  ASSERT_TRUE(p->_showPageSelection);
  auto icon = [&](int i) { return p->_pageSelectionImages[static_cast<std::size_t>(i)].get(); };
  EXPECT_EQ(icon(0)->sprite, p->selectedPage);
  EXPECT_EQ(icon(0)->rectTransform()->sizeDelta(), glm::vec2(28, 28));
  // Set-up highlights the starting icon and leaves the others untouched; an icon gets the
  // unselected picture when the highlight moves off it.
  EXPECT_EQ(icon(1)->sprite, nullptr) << "icons not yet highlighted keep their own picture";
  p->NextScreen();
  Glide();
  EXPECT_EQ(icon(0)->sprite, p->unselectedPage);
  EXPECT_EQ(icon(0)->rectTransform()->sizeDelta(), glm::vec2(16, 16));
  EXPECT_EQ(icon(1)->sprite, p->selectedPage);
  EXPECT_EQ(p->_previousPageSelectionIndex, 1);
  // While a drag moves, the icons follow the nearest page.
  PointerEventData e;
  p->OnBeginDrag(e);
  p->OnDrag(e);
  // Page 2 is reached by placing the content there, with no OnEndDrag, so the icon can only change
  // through the drag itself.
  content->SetAnchoredPosition(p->_pagePositions[2]);
  p->OnDrag(e);
  EXPECT_EQ(icon(2)->sprite, p->selectedPage);

  // An icon without an image: a warning naming it, an empty entry, and highlighting it is fine.
  DestroyImmediate(viewImage->gameObject().GetComponent<ScrollSnapRect>());
  Transform* row = GameObject::Find("Icons") ? &GameObject::Find("Icons")->transform() : nullptr;
  ASSERT_NE(row, nullptr);
  DestroyImmediate(row->GetChild(1)->GetComponent<Image>());
  platform::log::Capture log;
  ScrollSnapRect* q = nullptr;
  {
    BuildScope scope;
    q = viewImage->gameObject().AddComponent<ScrollSnapRect>();
    q->selectedPage = p->selectedPage;
    q->unselectedPage = p->unselectedPage;
    q->pageSelectionIcons = row;
    // Starting on page 1 makes set-up highlight the very icon that has lost its image.
    q->startingPage = 1;
  }
  ASSERT_TRUE(log.Contains(platform::log::Level::Warning, "Page selection icon at position 1 is missing Image component"));
  EXPECT_TRUE(q->_showPageSelection);
  // The entry without an image keeps its slot, so icon indices still match page indices.
  ASSERT_EQ(q->_pageSelectionImages.size(), 3u);
  EXPECT_EQ(q->_pageSelectionImages[1].get(), nullptr);
  q->SetPageSelection(2);
  // Going to 2 and back to 1 both leaves and enters the empty entry, and the index is recorded
  // although nothing can be drawn.
  q->SetPageSelection(1);
  EXPECT_EQ(q->_previousPageSelectionIndex, 1);
}

TEST_F(SnapRect, ADifferentNumberOfIconsTurnsThemOffAndNoPagesIsNoFault) {
  AddPages(1);  // four pages, three icons
  platform::log::Capture log;
  ScrollSnapRect* p = AddPager(3, true);
  EXPECT_TRUE(log.Contains(platform::log::Level::Warning,
                           "Different count of pages and selection icons - will not show page selection"));
  EXPECT_FALSE(p->_showPageSelection);
  // Turning the icons off must not affect paging: the step and the counter still work over all
  // four pages.
  p->NextScreen();
  Glide();
  EXPECT_EQ(counter->text, "2/4");

  DestroyImmediate(p);
  while (content->childCount() > 0) DestroyImmediate(&content->GetChild(0)->gameObject());
  ScrollSnapRect* empty = AddPager(0);
  EXPECT_EQ(counter->text, "0/0");
  empty->NextScreen();
  empty->PreviousScreen();
  DragBy(*empty, {-150, 0}, 0.1f);
  Glide();
  // With no pages, 0 is just a fallback and not a valid index into the page positions.
  EXPECT_EQ(empty->GetNearestPage(), 0);
  // There is no position to glide to, so neither the buttons nor the drag may leave a glide
  // running.
  EXPECT_FALSE(empty->_lerp);
}

}  // namespace
