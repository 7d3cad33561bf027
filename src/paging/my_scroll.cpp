// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "paging/my_scroll.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "paging/snap_scrolling.h"

namespace app {

namespace {

// Pages are as wide as the album menu's canvas; without a menu, as wide as the view.
float PageWidth(const engine::ScrollRect& view) {
  if (paging::Host* menu = paging::CurrentHost(); menu && menu->PageCanvas())
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&menu->PageCanvas()->transform())) return rect->rect().width;
  auto* own = dynamic_cast<engine::RectTransform*>(&view.transform());
  return own ? own->rect().width : 0.0f;
}

}  // namespace

void MyScroll::SetPagePositions() {
  paging::BindStepButtons(this, nextButton, nextBound_, prevButton, prevBound_);

  _scrollViewComponent = GetComponent<engine::ScrollRect>();
  _container = _scrollViewComponent ? _scrollViewComponent->content : nullptr;
  _pageCount = _container ? _container->childCount() : 0;
  if (_scrollViewComponent) {
    _scrollViewComponent->inertia = false;
    if (_container) paging::ArrangePages(*_container, _pageCount, PageWidth(*_scrollViewComponent), Distance);
  }

  // Page 0 sits at 0 and the last page at 1; a single page sits at 0.
  points.assign(static_cast<std::size_t>(_pageCount), 0.0f);
  stepSize = _pageCount > 1 ? 1.0f / static_cast<float>(_pageCount - 1) : 0.0f;
  for (int i = 0; i < _pageCount; ++i) points[static_cast<std::size_t>(i)] = stepSize * static_cast<float>(i);

  selectedPanID = _pageCount > 0 ? std::clamp(selectedPanID, 0, _pageCount - 1) : -1;
  LerpTo(0);
}

void MyScroll::LerpTo(int PageIndex) {
  _scrollViewComponent = GetComponent<engine::ScrollRect>();
  _container = _scrollViewComponent ? _scrollViewComponent->content : nullptr;
  const int n = std::min(_pageCount, static_cast<int>(points.size()));
  if (!_scrollViewComponent || n <= 0) return;  // no page to glide to
  const int k = std::clamp(PageIndex, 0, n - 1);
  targetH = points[static_cast<std::size_t>(FindNearest(_scrollViewComponent->horizontalNormalizedPosition(), k))];
  _Lerp = true;
}

int MyScroll::FindNearest(float f, int index) const {
  if (index < 0 || index >= static_cast<int>(points.size())) return 0;
  return std::isfinite(std::abs(points[static_cast<std::size_t>(index)] - f)) ? index : 0;
}

float MyScroll::PageScreenWidth() const {
  engine::RectTransform* page = nullptr;
  if (paging::Host* menu = paging::CurrentHost(); menu && menu->PageCanvas())
    page = dynamic_cast<engine::RectTransform*>(&menu->PageCanvas()->transform());
  if (!page && _scrollViewComponent) page = dynamic_cast<engine::RectTransform*>(&_scrollViewComponent->transform());
  if (!page) return static_cast<float>(engine::Screen::width);
  glm::vec3 c[4];
  page->GetWorldCorners(c);
  engine::Canvas* canvas = page->GetComponentInParent<engine::Canvas>();
  const engine::Camera* camera = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
  if (camera) return std::abs(camera->WorldToScreenPoint(c[3]).x - camera->WorldToScreenPoint(c[0]).x);
  return std::abs(c[3].x - c[0].x);  // a canvas drawn in screen pixels
}

void MyScroll::JumpTo(int PageIndex) {
  const int n = std::min(_pageCount, static_cast<int>(points.size()));
  if (!_scrollViewComponent || n <= 0) return;
  const int k = std::clamp(PageIndex, 0, n - 1);
  targetH = points[static_cast<std::size_t>(k)];
  _Lerp = false;
  _scrollViewComponent->StopMovement();
  _scrollViewComponent->SetHorizontalNormalizedPosition(targetH);
  selectedPanID = k;
  UpdateStepButtons();
}

void MyScroll::UpdateStepButtons() {
  if (prevButton) prevButton->interactable = selectedPanID > 0;
  if (nextButton) nextButton->interactable = selectedPanID >= 0 && selectedPanID < _pageCount - 1;
}

void MyScroll::NextScreen() {
  LerpTo(selectedPanID + 1);
  paging::PlayClick();
}

void MyScroll::PreviousScreen() {
  LerpTo(selectedPanID - 1);
  paging::PlayClick();
  // Before the first page (or with no page at all) the user leaves the page list.
  if (selectedPanID <= 0)
    if (paging::Host* menu = paging::CurrentHost()) menu->Back();
}

void MyScroll::FixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime;
  if (engine::ScrollRect* view = _scrollViewComponent.get()) {
    float h = view->horizontalNormalizedPosition();
    if (_Lerp) {
      h = paging::Lerp(h, targetH, Speed * view->elasticity * dt);
      // The glide ends on the page itself: a thousandth of a long album's row is several
      // pixels, which would leave the page off centre.
      if (std::abs(h - targetH) < 0.001f) {
        h = targetH;
        _Lerp = false;
      }
      view->SetHorizontalNormalizedPosition(h);
    }

    const int n = std::min(_pageCount, static_cast<int>(points.size()));
    float nearest = std::numeric_limits<float>::max();
    for (int i = 0; i < n; ++i) {
      const float d = std::abs(h - points[static_cast<std::size_t>(i)]);
      if (d < nearest) {
        nearest = d;
        selectedPanID = i;
      }
    }

    bool easing = false;
    if (engine::RectTransform* content = _container.get()) {
      const float contentX = content->anchoredPosition().x;
      const int pages = std::min(n, content->childCount());
      for (int i = 0; i < pages; ++i)
        if (auto* page = dynamic_cast<engine::RectTransform*>(content->GetChild(i))) {
          const float dist = std::abs(contentX + page->anchoredPosition().x);
          const float target = paging::PageScaleTarget(dist, panOffset, scaleOffset);
          if (paging::EasePageScale(*page, target, scaleSpeed, dt) != glm::vec2(target)) easing = true;
        }
    }
    easing_ = easing || _Lerp;  // a glide onto a page, too
  }

  if (CountTextbox) CountTextbox->text = paging::PageCounterText(selectedPanID, _pageCount);
  UpdateStepButtons();
}

void MyScroll::LateUpdate() {
  if (easing_) engine::Engine::Current().RequestFrame();
}

void MyScroll::OnBeginDrag(engine::PointerEventData& eventData) {
  _Lerp = false;
  dragFrom_ = selectedPanID;
  dragStartX_ = eventData.pressPosition.x;
  sampleX_[0] = sampleX_[1] = eventData.position.x;
  sampleAt_[0] = sampleAt_[1] = engine::Time::unscaledTime;
}

void MyScroll::OnDrag(engine::PointerEventData& eventData) {
  _Lerp = false;
  // The speed at release is taken over the last tenth of a second or so.
  const float now = engine::Time::unscaledTime;
  if (now - sampleAt_[1] >= 0.1f) {
    sampleX_[0] = sampleX_[1];
    sampleAt_[0] = sampleAt_[1];
  }
  sampleX_[1] = eventData.position.x;
  sampleAt_[1] = now;
}

void MyScroll::OnEndDrag(engine::PointerEventData& eventData) {
  const float width = std::max(PageScreenWidth(), 1.0f);
  const float moved = (eventData.position.x - dragStartX_) / width;
  const float span = engine::Time::unscaledTime - sampleAt_[0];
  const float speed = span > 0 ? (eventData.position.x - sampleX_[0]) / width / span : 0.0f;
  int target = selectedPanID;
  // A drag past the next page's middle lands there anyway; a shorter swipe or a flick turns
  // one page the way the finger went (left shows the next page).
  const bool turns = std::abs(moved) >= kTurnShare ||
                     (std::abs(moved) >= kFlickLeast && std::abs(speed) >= kFlickSpeed && (speed < 0) == (moved < 0));
  if (target == dragFrom_ && turns) target = dragFrom_ + (moved < 0 ? 1 : -1);
  LerpTo(target);
}

}  // namespace app
