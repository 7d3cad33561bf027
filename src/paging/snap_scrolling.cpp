// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "paging/snap_scrolling.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace app {

// [SECTION] page row helpers ---------------------------------------------------------------

namespace paging {

// With a base width of 800.7, a gap of 100 and 3 pages, the pitch is 900 and the row 2700; the
// content goes to 1350 and the pages to -900, 0 and 900. A pageCount above the number of children
// still widens the row.
int ArrangePages(engine::RectTransform& content, int pageCount, float baseWidth, int gap) {
  const int pitch = static_cast<int>(std::trunc(baseWidth)) + gap;
  const int row = pageCount * pitch;
  content.SetSizeDelta({static_cast<float>(row), 0.0f});
  content.SetAnchoredPosition({static_cast<float>(row / 2), 0.0f});
  const int placed = std::min(pageCount, content.childCount());
  for (int i = 0; i < placed; ++i)
    if (auto* page = dynamic_cast<engine::RectTransform*>(content.GetChild(i)))
      page->SetAnchoredPosition({static_cast<float>(pitch / 2 - row / 2 + i * pitch), 0.0f});
  return pitch;
}

float SmoothStep(float from, float to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float s = 3 * t * t - 2 * t * t * t;
  // Written from `from`, so that a value at its target stays there exactly (the weighted sum
  // of the two wobbled by a last bit every frame, and the page under it was drawn again).
  return from + (to - from) * s;
}

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// With scaleOffset 1 and panOffset 300, a page 330 away tends to about 0.91, and one 600 away
// gives 0.5 and is held at 0.8. Up to 300 away the result is full size.
float PageScaleTarget(float dist, int panOffset, float scaleOffset) {
  // scaleOffset / (dist / panOffset), written so that a page at its place (dist 0) needs no
  // division: it tends to full size.
  float raw = dist > 0 ? scaleOffset * (static_cast<float>(panOffset) / dist) : (scaleOffset > 0 ? 1.0f : 0.0f);
  return std::clamp(raw, kMinPageScale, 1.0f);
}

glm::vec2 EasePageScale(engine::Transform& page, float target, float scaleSpeed, float deltaTime) {
  const float t = scaleSpeed * deltaTime;
  glm::vec2 scale{SmoothStep(page.localScale.x, target, t), SmoothStep(page.localScale.y, target, t)};
  // Within a hundred-thousandth of its size a page is at its size: the ease ends there
  // instead of moving the page by fractions of a pixel for ever.
  for (int a = 0; a < 2; ++a)
    if (std::abs(scale[a] - target) < 1e-5f) scale[a] = target;
  // A flat page keeps a depth scale of 1: with 0 its placement could not be inverted, and the
  // pointer could no longer reach the tiles on it.
  page.localScale = {scale.x, scale.y, 1.0f};
  return scale;
}

// A selection of -1 with no pages reads 0/0.
std::string PageCounterText(int selected, int pageCount) {
  return std::to_string(selected + 1) + "/" + std::to_string(pageCount);
}

void PlayClick() {
  if (Host* menu = CurrentHost()) menu->PlayClickSound();
}

}  // namespace paging

// [SECTION] SnapScrolling --------------------------------------------------------------------

void SnapScrolling::OnEnable() {
  engine::RectTransform* pages = scrollView ? scrollView->content.get() : nullptr;
  contentRect = dynamic_cast<engine::RectTransform*>(&transform());
  if (!pages) pages = contentRect.get();
  panCount = pages ? pages->childCount() : 0;
  pansPos.assign(static_cast<std::size_t>(panCount), glm::vec2(0.0f));
  pansScale.assign(static_cast<std::size_t>(panCount), glm::vec2(0.0f));
  instPans.clear();
  if (contentRect) {
    // Must be read before ArrangePages overwrites the size.
    _curentsize = contentRect->sizeDelta();
    paging::ArrangePages(*contentRect, panCount, contentRect->rect().width, kGap);
    const int placed = std::min(panCount, contentRect->childCount());
    for (int i = 0; i < placed; ++i) {
      engine::Transform* page = contentRect->GetChild(i);
      instPans.emplace_back(&page->gameObject());
      // Negated because the content moves against the page's offset: a page at 900 shows with the
      // content at -900.
      pansPos[static_cast<std::size_t>(i)] = {-page->localPosition.x, -page->localPosition.y};
    }
  }

  paging::BindStepButtons(this, nextButton, nextBound_, prevButton, prevBound_);

  if (panCount == 0) selectedPanID = -1;
  LerpToPage(0);
}

void SnapScrolling::OnDisable() {
  instPans.clear();
  panCount = 0;
  if (!contentRect) return;
  contentRect->SetAnchoredPosition({0.0f, 0.0f});
  contentRect->SetSizeDelta(_curentsize);
}

void SnapScrolling::Update() {
  // The glide and the pages' scales move on fixed steps, and a frame may fall between two of
  // them: every frame asks for the next until both have settled.
  // A glide waits while the finger holds the view: the finger's moves bring the frames then.
  if ((_lerp && !isScrolling) || easing_) engine::Engine::Current().RequestFrame();
}

void SnapScrolling::FixedUpdate() {
  if (!contentRect) return;
  engine::RectTransform& content = *contentRect;
  const float dt = engine::Time::fixedDeltaTime;
  const int n = std::min(panCount, static_cast<int>(pansPos.size()));

  // At either end of the row the view stops gliding on by itself.
  const float x = content.anchoredPosition().x;
  if (n > 0 && !isScrolling && scrollView && (x >= pansPos[0].x || x <= pansPos[static_cast<std::size_t>(n - 1)].x))
    scrollView->inertia = false;

  float nearest = std::numeric_limits<float>::max();
  bool easing = false;
  for (int i = 0; i < n; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const float dist = std::abs(x - pansPos[at].x);
    if (dist < nearest) {
      nearest = dist;
      selectedPanID = i;
    }
    if (at < instPans.size() && instPans[at]) {
      const float target = paging::PageScaleTarget(dist, panOffset, scaleOffset);
      pansScale[at] = paging::EasePageScale(instPans[at]->transform(), target, scaleSpeed, dt);
      easing = easing || std::abs(pansScale[at].x - target) > 1e-4f;
    }
  }
  easing_ = easing;

  if (_lerp) {
    // A glide waits while the finger holds the view or a fling is still fast.
    const float v = scrollView ? std::abs(scrollView->velocity.x) : 0.0f;
    if (v < kFlingSpeed && !isScrolling && scrollView) scrollView->inertia = false;
    if (v > kFlingSpeed || isScrolling) return;
    const float glided = paging::SmoothStep(content.anchoredPosition().x, _lerpTo.x, snapSpeed * dt);
    contentVector.x = glided;
    content.SetAnchoredPosition({glided, contentVector.y});
    const glm::vec2 left = content.anchoredPosition() - _lerpTo;
    if (glm::dot(left, left) < 0.25f) {
      content.SetAnchoredPosition(_lerpTo);
      isScrolling = false;
      _lerp = false;
      if (scrollView) scrollView->velocity = {0.0f, 0.0f};
    }
  }

  if (CountTextbox) CountTextbox->text = paging::PageCounterText(selectedPanID, panCount);
}

// selectedPanID is left for FixedUpdate to change once another page is nearer, so a second step
// pressed before then aims at the same page again.
void SnapScrolling::LerpToPage(int aPageIndex) {
  const int n = std::min(panCount, static_cast<int>(pansPos.size()));
  if (n <= 0) return;  // no page to glide to
  const int index = std::clamp(aPageIndex, 0, n - 1);
  _lerpTo = pansPos[static_cast<std::size_t>(index)];
  _lerp = true;
}

void SnapScrolling::NextScreen() {
  LerpToPage(selectedPanID + 1);
  paging::PlayClick();
}

void SnapScrolling::PreviousScreen() {
  LerpToPage(selectedPanID - 1);
  paging::PlayClick();
}

// Only the first drag event after a press records the start; Scrolling clears _dragging on press
// and release alike.
void SnapScrolling::onDrag() {
  if (_dragging) return;
  _dragging = true;
  _startPosition = contentRect ? contentRect->anchoredPosition() : glm::vec2(0.0f);
}

void SnapScrolling::Scrolling(bool scroll) {
  isScrolling = scroll;
  if (scroll) {
    _lerp = false;
  } else {
    // A release steps toward where the content was pushed; a release in place steps back.
    const float x = contentRect ? contentRect->anchoredPosition().x : 0.0f;
    // Content dragged from 900 to 700 gives 200, a move to the left, so the next page is asked
    // for.
    if (_startPosition.x - x > 0)
      NextScreen();
    else
      PreviousScreen();
  }
  _dragging = false;
}

}  // namespace app
