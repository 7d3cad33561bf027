// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

// The limits are sorted because std::clamp needs low before high, and a range may run downward.
// value() passes through here on each read, so a changed range takes effect without a call to Set.
float Slider::ClampValue(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A downward range works: from 10 to 0, a value of 4 gives
  // -6 / -10 = 0.6.
  if (minValue == maxValue) return 0;
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) { SetValue(minValue + (maxValue - minValue) * std::clamp(v, 0.0f, 1.0f)); }

void Slider::Set(float v, bool notify) {
  float clamped = ClampValue(v);
  if (clamped == value()) {
    // The stored number may lie outside a range narrowed since. With 8 stored and the maximum now
    // 5, setting 5 changes nothing visible and sends no event, but the 8 must not return if the
    // range widens.
    value_ = clamped;
    return;
  }
  // Stored before the event, so a handler that reads the slider sees the new value.
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(clamped);
}

int Slider::axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
bool Slider::reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

// Places both rects by anchors, as fractions of their parents. At 0.3 the fill covers 0..0.3, or
// 0.7..1 when reversed; the handle's two anchors meet at the value along the axis and span the
// parent across it.
void Slider::UpdateVisuals() {
  float nv = normalizedValue();
  shownValue_ = nv;
  shownFill_ = fillRect.get();
  shownHandle_ = handleRect.get();
  int a = axis();
  if (RectTransform* fill = fillRect.get()) {
    glm::vec2 lo{0, 0}, hi{1, 1};
    if (reversed())
      lo[a] = 1 - nv;
    else
      hi[a] = nv;
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect.get()) {
    glm::vec2 at{0, 0}, top{1, 1};
    at[a] = top[a] = reversed() ? 1 - nv : nv;
    handle->SetAnchors(at, top);
  }
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

// Covers changes made without Set, such as a new range or another fill or handle rect.
void Slider::LateUpdate() {
  Selectable::LateUpdate();
  if (normalizedValue() != shownValue_ || fillRect.get() != shownFill_ || handleRect.get() != shownHandle_)
    UpdateVisuals();
}

// The parent is measured because the anchors are fractions of it; the handle itself moves with the
// value.
RectTransform* Slider::ClickRect() const {
  if (RectTransform* h = handleRect.get(); h && h->parentRect()) return h->parentRect();
  if (RectTransform* f = fillRect.get(); f && f->parentRect()) return f->parentRect();
  return dynamic_cast<RectTransform*>(&transform());
}

void Slider::UpdateDrag(const PointerEventData& e, const Camera* camera) {
  RectTransform* area = ClickRect();
  if (!area) return;
  Rect r = area->rect();
  int a = axis();
  if (r.size()[a] <= 0) return;
  glm::vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, camera, local)) return;
  // From pivot-relative to distance from the rect's corner. A point 50 along a 200 wide area gives
  // 0.25, or 0.75 when reversed; points beyond the ends clamp to the ends.
  local -= r.position();
  float v = std::clamp((local - grabOffset_)[a] / r.size()[a], 0.0f, 1.0f);
  SetNormalizedValue(reversed() ? 1 - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!MayPress(e)) return;
  Selectable::OnPointerDown(e);
  grabOffset_ = {0, 0};
  // Pressing the handle keeps the point where it was grabbed; pressing elsewhere jumps there.
  RectTransform* handle = handleRect.get();
  glm::vec2 local;
  if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, e.position, e.pressEventCamera()) &&
      RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, e.position, e.pressEventCamera(), local)) {
    // The distance from the handle's pivot, which UpdateDrag subtracts; the value stays unchanged
    // until the pointer moves.
    grabOffset_ = local;
  } else {
    UpdateDrag(e, e.pressEventCamera());
  }
}

void Slider::OnDrag(PointerEventData& e) {
  if (!MayPress(e)) return;
  UpdateDrag(e, e.pressEventCamera());
}

// Without the threshold, even a small movement adjusts the value.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace engine
