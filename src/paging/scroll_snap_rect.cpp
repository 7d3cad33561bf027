// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "paging/scroll_snap_rect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "paging/snap_scrolling.h"

namespace app {

// Enabling measures the view, places the children of its content as pages and records in
// _pagePositions the content position that shows each one; jumps, glides and nearest-page lookups
// all work from that list. Buttons and finished drags only choose a target through LerpToPage, and
// Update then moves the content there frame by frame. The order here matters: positions must exist
// before SetPage can use them, and the counter comes last because it reads where the content ended
// up.
void ScrollSnapRect::OnEnable() {
  _scrollViewComponent = GetComponent<engine::ScrollRect>();
  _scrollViewRect = dynamic_cast<engine::RectTransform*>(&transform());
  _container = _scrollViewComponent ? _scrollViewComponent->content : nullptr;
  _pageCount = _container ? _container->childCount() : 0;

  const bool h = _scrollViewComponent && _scrollViewComponent->horizontal;
  const bool v = _scrollViewComponent && _scrollViewComponent->vertical;
  // Exactly one enabled axis decides the direction; both or neither is ambiguous and falls back to
  // a row.
  if (h != v) {
    _horizontal = h;
  } else {
    engine::Debug::LogWarning("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
    _horizontal = true;
  }

  // A glide left running from an earlier enable would pull the content away from the starting
  // page.
  _lerp = false;
  SetPagePositions();
  SetPage(startingPage);
  InitPageSelection();
  if (_showPageSelection) SetPageSelection(startingPage);

  // nextBound_ and prevBound_ remember the buttons already wired, so enabling again adds no second
  // listener and a press still moves one page.
  paging::BindStepButtons(this, nextButton ? engine::Ref<engine::Button>(nextButton->GetComponent<engine::Button>()) : nullptr,
                          nextBound_,
                          prevButton ? engine::Ref<engine::Button>(prevButton->GetComponent<engine::Button>()) : nullptr,
                          prevBound_);
  ShowCounter();
}

void ScrollSnapRect::ShowCounter() {
  // With no page at all the counter reads 0/0.
  if (CountTextbox) CountTextbox->text = paging::PageCounterText(_pageCount > 0 ? GetNearestPage() : -1, _pageCount);
}

// Pages are centred around the content's middle, and the position that shows a page is the
// negative of its own offset. With a view 800 wide and 3 pages the pitch is 900 and the row 2700:
// pages sit at -900, 0 and 900, and the content shows them at 900, 0 and -900. In a column the
// sign flips, so later pages lie lower and need a higher content y.
void ScrollSnapRect::SetPagePositions() {
  _pagePositions.clear();
  engine::RectTransform* content = _container.get();
  engine::RectTransform* view = _scrollViewRect.get();
  if (!content || !view) return;
  const int n = _pageCount;
  const int pitch = _horizontal ? static_cast<int>(view->rect().width) + 100 : static_cast<int>(view->rect().height);
  const glm::ivec2 size = _horizontal ? glm::ivec2(n * pitch, 0) : glm::ivec2(0, n * pitch);
  _fastSwipeThresholdMaxLimit = pitch;
  content->SetSizeDelta(glm::vec2(size));
  content->SetAnchoredPosition(glm::vec2(size / 2));
  for (int i = 0; i < n && i < content->childCount(); ++i) {
    auto* page = dynamic_cast<engine::RectTransform*>(content->GetChild(i));
    const int along = pitch / 2 - n * pitch / 2 + i * pitch;
    const glm::vec2 at = _horizontal ? glm::vec2(static_cast<float>(along), 0) : glm::vec2(0, static_cast<float>(-along));
    if (page) page->SetAnchoredPosition(at);
    // Recorded even when the child has no RectTransform, so that indices here keep matching child
    // indices.
    _pagePositions.push_back(-at);
  }
}

void ScrollSnapRect::SetPage(int aPageIndex) {
  if (_pagePositions.empty() || !_container) return;
  const int index = std::clamp(aPageIndex, 0, static_cast<int>(_pagePositions.size()) - 1);
  _container->SetAnchoredPosition(_pagePositions[static_cast<std::size_t>(index)]);
  _currentPage = index;
}

// _currentPage becomes the target at once, before the content arrives, so a second step during a
// glide counts on from the page being glided to. A step past either end is clamped and glides to
// the end page.
void ScrollSnapRect::LerpToPage(int aPageIndex) {
  if (_pagePositions.empty()) return;
  const int index = std::clamp(aPageIndex, 0, static_cast<int>(_pagePositions.size()) - 1);
  _lerpTo = _pagePositions[static_cast<std::size_t>(index)];
  _lerp = true;
  _currentPage = index;
}

void ScrollSnapRect::NextScreen() {
  LerpToPage(_currentPage + 1);
  paging::PlayClick();
}

void ScrollSnapRect::PreviousScreen() {
  LerpToPage(_currentPage - 1);
  paging::PlayClick();
}

int ScrollSnapRect::GetNearestPage() const {
  if (_pagePositions.empty() || !_container) return _currentPage;
  const glm::vec2 c = _container->anchoredPosition();
  int nearest = 0;
  float best = 0;
  for (std::size_t i = 0; i < _pagePositions.size(); ++i) {
    const glm::vec2 d = c - _pagePositions[i];
    const float d2 = d.x * d.x + d.y * d.y;
    // The strict comparison gives a tie to the lower index. Squared distances are enough for
    // comparing and save a square root.
    if (i == 0 || d2 < best) {
      best = d2;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

void ScrollSnapRect::Update() {
  if (!_lerp || !_container) return;
  // The content covers this share of the remaining distance per frame: at rate 10 and a 0.02 s
  // frame, 100 units left become 80, then 64. The cap at 1 keeps a long frame from overshooting
  // the target.
  const float t = std::min(decelerationRate * engine::Time::deltaTime, 1.0f);
  const glm::vec2 c = _container->anchoredPosition();
  glm::vec2 next = c + (_lerpTo - c) * t;
  const glm::vec2 left = next - _lerpTo;
  // Easing by shares never quite arrives, so within half a unit (0.25 squared) the content is put
  // exactly on the page and the glide ends.
  if (left.x * left.x + left.y * left.y < 0.25f) {
    next = _lerpTo;
    _lerp = false;
    // Leftover scroll velocity would carry the content off the page it has just reached.
    if (_scrollViewComponent) _scrollViewComponent->velocity = {0, 0};
  }
  _container->SetAnchoredPosition(next);
  if (_lerp) engine::Engine::Current().RequestFrame();  // the glide goes on by itself
  if (_showPageSelection) SetPageSelection(GetNearestPage());
  ShowCounter();
}

// Taking hold of the view cancels a running glide, which would otherwise fight the finger.
// Clearing _dragging makes the next OnDrag record a fresh start.
void ScrollSnapRect::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
  _dragging = false;
  _lerp = false;
}

void ScrollSnapRect::OnDrag(engine::PointerEventData& /*eventData*/) {
  if (!_dragging) {
    _dragging = true;
    // Time and start position are taken at the first move of the drag, and OnEndDrag measures the
    // flick from them.
    _timeStamp = engine::Time::unscaledTime;
    if (_container) _startPosition = _container->anchoredPosition();
  } else if (_showPageSelection) {
    SetPageSelection(GetNearestPage());
  }
}

void ScrollSnapRect::OnEndDrag(engine::PointerEventData& /*eventData*/) {
  const glm::vec2 c = _container ? _container->anchoredPosition() : _startPosition;
  // Positive: towards the next page.
  const float d = _horizontal ? _startPosition.x - c.x : c.y - _startPosition.y;
  // With the default thresholds and a pitch of 900, 250 units in 0.2 s is a flick. The same move
  // in 0.5 s, or one of 950 units, settles on the nearest page instead. A flick steps from
  // _currentPage, not from the page nearest the finger's release.
  const bool flick = engine::Time::unscaledTime - _timeStamp < fastSwipeThresholdTime &&
                     std::fabs(d) > static_cast<float>(fastSwipeThresholdDistance) &&
                     std::fabs(d) < static_cast<float>(_fastSwipeThresholdMaxLimit);
  if (flick) {
    if (d > 0)
      NextScreen();
    else
      PreviousScreen();
  } else {
    LerpToPage(GetNearestPage());
  }
  _dragging = false;
}

void ScrollSnapRect::InitPageSelection() {
  _showPageSelection = unselectedPage && selectedPage;
  if (!_showPageSelection) return;
  engine::Transform* icons = pageSelectionIcons.get();
  if (!icons || icons->childCount() != _pageCount) {
    engine::Debug::LogWarning("Different count of pages and selection icons - will not show page selection");
    _showPageSelection = false;
    return;
  }
  // No icon counts as selected yet, so the next SetPageSelection is not skipped as a repeat.
  _previousPageSelectionIndex = -1;
  _pageSelectionImages.clear();
  for (int i = 0; i < icons->childCount(); ++i) {
    engine::Image* image = icons->GetChild(i)->GetComponent<engine::Image>();
    if (!image)
      engine::Debug::LogWarning("Page selection icon at position " + std::to_string(i) + " is missing Image component");
    // A missing image still takes an entry, which keeps icon i matched to page i.
    _pageSelectionImages.emplace_back(image);
  }
}

void ScrollSnapRect::SetPageSelection(int aPageIndex) {
  // Drags and glides call this repeatedly, so an unchanged page returns before touching sprites or
  // sizes.
  if (aPageIndex == _previousPageSelectionIndex) return;
  // An icon without an image (an empty entry) is skipped.
  auto icon = [&](int i) -> engine::Image* {
    return i >= 0 && i < static_cast<int>(_pageSelectionImages.size()) ? _pageSelectionImages[static_cast<std::size_t>(i)].get()
                                                                        : nullptr;
  };
  if (engine::Image* previous = icon(_previousPageSelectionIndex)) {
    previous->sprite = unselectedPage;
    // The two sprites may differ in size, so the icon is resized after each swap.
    previous->SetNativeSize();
  }
  if (engine::Image* current = icon(aPageIndex)) {
    current->sprite = selectedPage;
    current->SetNativeSize();
  }
  _previousPageSelectionIndex = aPageIndex;
}

}  // namespace app
