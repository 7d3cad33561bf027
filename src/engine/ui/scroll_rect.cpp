// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {

// How far content moves when pulled overStretching beyond the edge: less and less the
// further it goes, never more than the view's size.
float RubberDelta(float overStretching, float viewSize) {
  // A view without size would make the division below divide by zero.
  if (viewSize <= 0) return 0;
  float s = overStretching < 0 ? -1.0f : 1.0f;
  // Pulling 100 past the edge of a view 100 wide gives 1 - 1 / 1.55 = 0.355, so about 35 units;
  // the fraction stays below 1 however far the pull goes.
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * s;
}

// A critically damped spring toward target, as UI code conventionally eases.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps omega finite when elasticity is set to zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the step has reached or passed the target from either side. Landing on it exactly
  // keeps the spring from swinging over to the other side.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = dt > 0 ? (output - target) / dt : 0;
  }
  return output;
}

}  // namespace

// Null when no viewport is set and the object's own transform is not a RectTransform, so callers
// test the result.
RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return dynamic_cast<RectTransform*>(&transform());
}

// Without a view both bounds stay zero, without content only the content's do. The corners pass
// through world space, so rotation and scale between the two rects are counted.
void ScrollRect::ComputeBounds(Bounds& view, Bounds& contentBounds) const {
  view = {};
  contentBounds = {};
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!v) return;
  Rect vr = v->rect();
  view = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
  if (!c) return;
  glm::vec3 corners[4];
  c->GetWorldCorners(corners);
  glm::mat4 toView = v->worldToLocalMatrix();
  for (int i = 0; i < 4; ++i) {
    glm::vec2 p(toView * glm::vec4(corners[i], 1));
    contentBounds.min = i == 0 ? p : glm::min(contentBounds.min, p);
    contentBounds.max = i == 0 ? p : glm::max(contentBounds.max, p);
  }
  // Content smaller than the view counts as view-sized, placed about its pivot.
  glm::vec2 size = contentBounds.size(), centre = (contentBounds.min + contentBounds.max) * 0.5f;
  // Content 40 high with its pivot at the top (y = 1) in a view 100 high: the excess is 60, the
  // centre drops by 30, and the widened bounds keep the top edge while the bottom reaches 60
  // further down.
  glm::vec2 excess = view.size() - size;
  glm::vec2 pivot = c->pivot();
  for (int a = 0; a < 2; ++a)
    if (excess[a] > 0) {
      centre[a] -= excess[a] * (pivot[a] - 0.5f);
      size[a] = view.size()[a];
    }
  contentBounds = {centre - size * 0.5f, centre + size * 0.5f};
}

// Reads the cached bounds, so UpdateBounds must have run since the content last moved.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset{0, 0};
  if (movementType == MovementType::Unrestricted) return offset;
  const bool axes[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!axes[a]) continue;
    float lo = contentBounds_.min[a] + delta[a], hi = contentBounds_.max[a] + delta[a];
    // With a view of 0..100 and content at 10..210, minOffset is -10: a gap of 10 shows at the low
    // end and the content must go back by 10. Content is at least view-sized here, so both ends
    // cannot show a gap at once. The small tolerance below keeps rounding from counting as one.
    float minOffset = viewBounds_.min[a] - lo, maxOffset = viewBounds_.max[a] - hi;
    if (minOffset < -0.001f)
      offset[a] = minOffset;
    else if (maxOffset > 0.001f)
      offset[a] = maxOffset;
  }
  return offset;
}

// An axis that may not scroll keeps its present coordinate. The bounds are refreshed after a move
// so that the next CalculateOffset starts from the new place.
void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  glm::vec2 now = c->anchoredPosition();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (position != now) {
    c->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

// Computes fresh bounds instead of reading the cached ones, so the answer holds between frames
// too. Content 200 wide starting at -50 in a view of 0..100 hides 100 and gives 50 / 100 = 0.5.
float ScrollRect::NormalizedPosition(int axis) const {
  Bounds view, contentBounds;
  ComputeBounds(view, contentBounds);
  float hidden = contentBounds.size()[axis] - view.size()[axis];
  // Nothing is hidden, so there is no range to divide by; the answer is one end or the other.
  if (hidden <= 0.00001f) return view.min[axis] > contentBounds.min[axis] ? 1.0f : 0.0f;
  return (view.min[axis] - contentBounds.min[axis]) / hidden;
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedPosition(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedPosition(1); }

void ScrollRect::SetNormalizedPosition(glm::vec2 v) {
  SetNormalizedPosition(v.x, 0);
  SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content.get();
  if (!c) return;
  UpdateBounds();
  float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  // With 100 hidden and the view starting at 0, a value of 0.25 puts the content's low edge at
  // -25. The anchored position then shifts by the distance from the present edge to that one.
  float wantedMin = viewBounds_.min[axis] - value * hidden;
  glm::vec2 position = c->anchoredPosition();
  float target = position[axis] + wantedMin - contentBounds_.min[axis];
  if (std::abs(position[axis] - target) > 0.01f) {
    position[axis] = target;
    c->SetAnchoredPosition(position);
    // A glide still running would carry the content away from the position just set.
    velocity[axis] = 0;
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button == PointerEventData::InputButton::Left) velocity = {0, 0};
}

// Stores where the pointer and the content started. OnDrag works from this pair instead of adding
// up steps, so errors do not build up over a long drag.
void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content || !viewRect()) return;
  UpdateBounds();
  pointerStartLocal_ = {0, 0};
  RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), e.position, e.pressEventCamera(),
                                                           pointerStartLocal_);
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerEventData::InputButton::Left || !content || !viewRect()) return;
  glm::vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewRect(), e.position, e.pressEventCamera(), local))
    return;
  UpdateBounds();
  glm::vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
  // The offset first brings the content back to the edge, which is where Clamped leaves it.
  // Elastic then gives part of the pull back: 50 past the edge of a 100 view ends about 21.6 past
  // it.
  glm::vec2 offset = CalculateOffset(position - content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    // Past the edge the content follows the finger less and less.
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0) position[a] -= RubberDelta(offset[a], viewBounds_.size()[a]);
  }
  SetContentAnchoredPosition(position);
}

// Leaves velocity as LateUpdate last measured it; the glide starts from that.
void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button == PointerEventData::InputButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  UpdateBounds();
  // The wheel turned up shows what is above: the content moves down.
  glm::vec2 delta = e.scrollDelta;
  delta.y *= -1;
  // With one axis allowed, the stronger wheel direction drives it, so an ordinary vertical wheel
  // also scrolls a horizontal list.
  if (vertical && !horizontal) {
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  // Makes the spring softer in the next LateUpdate, which then clears the flag.
  if (e.IsScrolling()) scrolling_ = true;
  glm::vec2 position = content->anchoredPosition() + delta * scrollSensitivity;
  // Only Clamped is held at the edge here; Elastic may pass it and is brought back by LateUpdate.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
  SetContentAnchoredPosition(position);
}

// A drag or glide cut off by disabling must not go on when the component is enabled again.
void ScrollRect::OnDisable() {
  dragging_ = false;
  scrolling_ = false;
  velocity = {0, 0};
}

// Refreshes the bounds, moves free content, measures the speed of dragged content, then compares
// with the last frame to report changes. The previous values are overwritten last because the
// speed is measured from them.
void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  UpdateBounds();
  float dt = Time::unscaledDeltaTime;
  glm::vec2 offset = CalculateOffset({0, 0});
  if (!dragging_ && (offset != glm::vec2(0) || velocity != glm::vec2(0)) && dt > 0) {
    glm::vec2 position = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      if (movementType == MovementType::Elastic && offset[a] != 0) {
        // Springs back to the edge.
        float speed = velocity[a];
        float smoothTime = scrolling_ ? elasticity * 3 : elasticity;
        position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, smoothTime, dt);
        // Speeds below one unit per second count as rest, so the frame requests below come to an
        // end.
        if (std::abs(speed) < 1) speed = 0;
        velocity[a] = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the decay independent of the frame rate: at 0.135, half a
        // second leaves about 0.37 of the speed and a full second 0.135.
        velocity[a] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity[a]) < 1) velocity[a] = 0;
        position[a] += velocity[a] * dt;
      } else {
        velocity[a] = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      offset = CalculateOffset(position - c->anchoredPosition());
      position += offset;
    }
    SetContentAnchoredPosition(position);
    // Still springing back or gliding on: the next frame moves it again. The spring nears the
    // edge without end, so the last twentieth of a pixel is left to it.
    const glm::vec2 left = CalculateOffset({0, 0});
    if (std::abs(left.x) > 0.05f || std::abs(left.y) > 0.05f || velocity != glm::vec2(0))
      Engine::Current().RequestFrame();
  }
  if (dragging_ && inertia && dt > 0) {
    // Blends toward the measured speed, 16% in a frame of 0.016 s and fully from 0.1 s up. This
    // smooths jerky input, and holding still before release lets the speed fade.
    glm::vec2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
    velocity += (newVelocity - velocity) * std::min(1.0f, dt * 10);
  }
  if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
      c->anchoredPosition() != prevPosition_) {
    // The first pass only records a starting point and reports nothing. The values are stored
    // before the event, so a handler that moves the content is noticed in the next frame.
    bool report = hasPrev_;
    prevPosition_ = c->anchoredPosition();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
    if (report) onValueChanged.Invoke(normalizedPosition());
  }
  scrolling_ = false;
}

}  // namespace engine
