// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Slider: a value between minValue and maxValue (whole numbers if asked) set by pressing or
// dragging along its rect, or from code. The fill rect stretches from the start to the value
// and the handle rect sits at it; onValueChanged reports each real change.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Event<float> onValueChanged;

  float value() const { return ClampValue(value_); }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // The value as a fraction of the range, 0 at minValue.
  float normalizedValue() const;
  void SetNormalizedValue(float v);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  float ClampValue(float v) const;
  void Set(float v, bool notify);
  int axis() const;
  bool reversed() const;
  RectTransform* ClickRect() const;
  void UpdateDrag(const PointerEventData& eventData, const Camera* camera);
  void UpdateVisuals();

  float value_ = 0;
  // What the visuals show: redrawn when the value's fraction or the rects change.
  float shownValue_ = -1;
  const RectTransform* shownFill_ = nullptr;
  const RectTransform* shownHandle_ = nullptr;
  glm::vec2 grabOffset_{0.0f};
};

}  // namespace engine
