// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// BoxSlider: a two-axis slider over its rect: x and y, each 0..1, set together by pressing
// or dragging inside the rect (or the handle's parent rect), or from code. onValueChanged
// reports both values at once, synchronously, and only when one of them really changed.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

class BoxSlider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  Ref<RectTransform> handleRect;
  Event<float, float> onValueChanged;

  float normalizedValueX() const { return x_; }
  float normalizedValueY() const { return y_; }
  void SetNormalizedValueX(float x) { Set(x, y_, true); }
  void SetNormalizedValueY(float y) { Set(x_, y, true); }
  void SetNormalizedValues(float x, float y) { Set(x, y, true); }
  void SetValuesWithoutNotify(float x, float y) { Set(x, y, false); }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Set(float x, float y, bool notify);
  RectTransform* ClickRect() const;
  void UpdateDrag(const PointerEventData& eventData);
  void UpdateVisuals();

  float x_ = 0;
  float y_ = 0;
  const RectTransform* shownHandle_ = nullptr;  // the handle the visuals were put on
};

}  // namespace engine
