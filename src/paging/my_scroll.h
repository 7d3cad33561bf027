// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// MyScroll: the album menu's pager, on the scroll view that shows the grid. Laid out on
// request once the menu has filled the content with its page groups, it glides the view's
// normalised position onto evenly spaced page positions, scales the pages by their offset in
// the view and shows a page counter. Previous on the first page leaves the page list. A
// swipe of a third of the page's width, or a quick flick, turns one page; the step keys are
// off at the ends.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace app {

class MyScroll : public engine::Component,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
 public:
  // A swipe turns the page once it is this share of the page's width; a quicker one (a
  // flick: this many page widths a second, over at least kFlickLeast of one) turns it too.
  static constexpr float kTurnShare = 1.0f / 3.0f;
  static constexpr float kFlickSpeed = 1.2f;
  static constexpr float kFlickLeast = 0.05f;

  int panOffset = 0;
  float scaleOffset = 0;
  float scaleSpeed = 0;
  int Distance = 100;
  engine::Ref<engine::ScrollRect> _scrollViewComponent;
  engine::Ref<engine::RectTransform> _container;
  float targetH = 0;
  int _pageCount = 0;
  bool _Lerp = false;
  float Speed = 10;
  std::vector<float> points;
  float stepSize = 0;     // 0 with a single page: there is no step
  int selectedPanID = 0;  // -1 while there is no page
  engine::Ref<engine::Text> CountTextbox;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::Button> prevButton;

  // Lays the content's children out as pages and glides to the first.
  void SetPagePositions();
  void LerpTo(int PageIndex);
  int FindNearest(float f, int index) const;
  void NextScreen();
  void PreviousScreen();
  // Shows a page at once, with no glide (a new layout keeps the page in view).
  void JumpTo(int PageIndex);

  void FixedUpdate() override;
  // While a page still grows or shrinks, or the view glides onto a page, every frame asks for
  // the next one (a frame between two fixed steps takes none), so that they settle without
  // waiting for input.
  void LateUpdate() override;
  // The finger takes over from a glide; on release the view glides onto the page the swipe
  // turned to.
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

 private:
  // The width of a page on screen, in pixels.
  float PageScreenWidth() const;
  void UpdateStepButtons();

  bool easing_ = true;  // until the first fixed step has looked at the pages
  engine::Ref<engine::Button> nextBound_;
  engine::Ref<engine::Button> prevBound_;
  // The swipe under way: the page it started on, where it started, and its latest moves.
  int dragFrom_ = 0;
  float dragStartX_ = 0;
  float sampleX_[2] = {0, 0}, sampleAt_[2] = {0, 0};
};

}  // namespace app
