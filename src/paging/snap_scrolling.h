// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SnapScrolling: a pager on the content of a horizontal scroll view. When enabled it lays the
// content's children out as a row of equal-width pages, then glides the content onto the page
// nearest to it, scales each page by its distance from its snap position and shows a page
// counter; next and previous buttons step one page. Also the page row helpers the pagers share.
#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace app {

namespace paging {

// Pages never shrink below this scale, however far they are from the view.
inline constexpr float kMinPageScale = 0.8f;

// Lays the first pageCount children of content out in a row: each page is the base width
// (truncated) plus the gap wide, the content is as wide as the row and shifted by half of it.
// The halvings are whole numbers, so pages sit on whole units. Returns the pitch.
int ArrangePages(engine::RectTransform& content, int pageCount, float baseWidth, int gap);

// The easing of glides and scales: t is clamped to 0..1 and eased in and out.
float SmoothStep(float from, float to, float t);
float Lerp(float a, float b, float t);

// The scale a page tends to at this distance from where it shows: scaleOffset over the
// distance counted in panOffset units, between 0.8 and 1. A page at its place tends to 1.
float PageScaleTarget(float dist, int panOffset, float scaleOffset);

// Eases a page's width and height scale toward the target over one fixed step.
glm::vec2 EasePageScale(engine::Transform& page, float target, float scaleSpeed, float deltaTime);

// "current/total" with the current page counted from 1, for example 3/12.
std::string PageCounterText(int selected, int pageCount);

// What a pager needs of the screen it sits on (the album menu): the canvas a page is as wide
// as, the way back before the first page, and the click of a turn. The screen sets hostScreen
// to itself; a pager reads it as none once that screen is gone.
class Host {
 public:
  virtual ~Host() = default;
  virtual engine::GameObject* PageCanvas() = 0;
  virtual void Back() = 0;
  virtual void PlayClickSound() = 0;
};
inline engine::Ref<engine::Component> hostScreen;
inline Host* CurrentHost() { return dynamic_cast<Host*>(hostScreen.get()); }

// Plays the album menu's click, when the menu is loaded.
void PlayClick();

// Binds a pager's step buttons once each: a button already bound (bound == button) gets no
// second listener, so laying the pages out again never doubles a step.
template <class Pager>
void BindStepButtons(Pager* pager, const engine::Ref<engine::Button>& next, engine::Ref<engine::Button>& nextBound,
                     const engine::Ref<engine::Button>& prev, engine::Ref<engine::Button>& prevBound) {
  engine::Ref<Pager> self = pager;
  if (next && next != nextBound) {
    next->onClick.AddListener([self] {
      if (self) self->NextScreen();
    });
    nextBound = next;
  }
  if (prev && prev != prevBound) {
    prev->onClick.AddListener([self] {
      if (self) self->PreviousScreen();
    });
    prevBound = prev;
  }
}

}  // namespace paging

class SnapScrolling : public engine::Component {
 public:
  // Gap between pages, added to the page width.
  static constexpr int kGap = 100;
  // Faster than this (UI units per second) the view is still flung and a glide waits.
  static constexpr float kFlingSpeed = 400.0f;

  int panOffset = 0;
  float snapSpeed = 0;
  float scaleOffset = 0;
  float scaleSpeed = 0;
  engine::Ref<engine::ScrollRect> scrollView;
  engine::Ref<engine::Text> CountTextbox;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::Button> prevButton;

  std::vector<engine::Ref<engine::GameObject>> instPans;
  std::vector<glm::vec2> pansPos;
  std::vector<glm::vec2> pansScale;
  int panCount = 0;
  engine::Ref<engine::RectTransform> contentRect;
  glm::vec2 contentVector{0.0f};
  glm::vec2 _lerpTo{0.0f};
  glm::vec2 _startPosition{0.0f};
  int selectedPanID = 0;  // -1 while there is no page
  bool isScrolling = false;
  bool _lerp = false;
  bool easing_ = false;  // a page's scale still on its way to its target
  bool _dragging = false;
  glm::vec2 _curentsize{0.0f};

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;

  void LerpToPage(int aPageIndex);
  void NextScreen();
  void PreviousScreen();
  // Bound to the press (true) and the release (false) of the scroll view.
  void Scrolling(bool scroll);
  // Bound to the view's drag.
  void onDrag();

 private:
  // The buttons the steps are registered on, so that a later enable adds nothing.
  engine::Ref<engine::Button> nextBound_;
  engine::Ref<engine::Button> prevBound_;
};

}  // namespace app
