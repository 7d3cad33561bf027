// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/box_slider.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

// Turns presses and drags into two values in 0..1 and pins the handle's anchors to them. Pointer
// events go through UpdateDrag to Set, which moves the handle before it notifies, so listeners
// find the new state in place. Set returns early on equal values, so OnEnable and LateUpdate place
// a handle that was assigned or swapped without a value change.
void BoxSlider::Set(float x, float y, bool notify) {
  x = std::clamp(x, 0.0f, 1.0f);
  y = std::clamp(y, 0.0f, 1.0f);
  if (x == x_ && y == y_) return;
  x_ = x;
  y_ = y;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(x_, y_);
}

void BoxSlider::UpdateVisuals() {
  shownHandle_ = handleRect.get();
  if (RectTransform* h = handleRect.get()) h->SetAnchors({x_, y_}, {x_, y_});
}

void BoxSlider::LateUpdate() {
  Selectable::LateUpdate();
  if (handleRect.get() != shownHandle_) UpdateVisuals();
}

void BoxSlider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

RectTransform* BoxSlider::ClickRect() const {
  if (RectTransform* h = handleRect.get(); h && h->parentRect()) return h->parentRect();
  return dynamic_cast<RectTransform*>(&transform());
}

void BoxSlider::UpdateDrag(const PointerEventData& e) {
  RectTransform* area = ClickRect();
  if (!area) return;
  Rect r = area->rect();
  // An empty rect would make the division below divide by zero.
  if (r.width <= 0 || r.height <= 0) return;
  glm::vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, e.pressEventCamera(), local)) return;
  // In a rect 200 wide starting at -100, a local x of 50 gives 0.75; Set clamps positions past the
  // edges.
  glm::vec2 n = (local - r.position()) / r.size();
  Set(n.x, n.y, true);
}

void BoxSlider::OnPointerDown(PointerEventData& e) {
  if (!MayPress(e)) return;
  Selectable::OnPointerDown(e);
  UpdateDrag(e);
}

void BoxSlider::OnDrag(PointerEventData& e) {
  if (MayPress(e)) UpdateDrag(e);
}

void BoxSlider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace engine
