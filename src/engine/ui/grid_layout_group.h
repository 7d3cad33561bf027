// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// GridLayoutGroup: places the active child rects of its object in a grid of equal cells,
// row by row from a start corner, with spacing, padding and the block of cells aligned in
// the rect. The number of columns follows from the width (flexible) or is fixed. It lays out
// as soon as a child joins, leaves, wakes or sleeps, and when its rect's size or its settings
// change (checked before pointer events and drawing, or at once with LayoutNow).
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class RectTransform;

class GridLayoutGroup : public Component {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  struct Padding {
    int left = 0, right = 0, top = 0, bottom = 0;
  };

  Padding padding;
  glm::vec2 cellSize{100, 100};
  glm::vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  // Lays the children out now (both axes at once; the two names are for familiar callers).
  void LayoutNow();
  void SetLayoutHorizontal() { LayoutNow(); }
  void SetLayoutVertical() { LayoutNow(); }
  // Lays out every enabled group whose rect or children changed since its last layout.
  static void UpdateAll();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RectTransform;
  void LayoutExcluding(const RectTransform* leaving);
  int CountChildren(const RectTransform* leaving) const;

  bool SettingsChanged() const;

  struct Snapshot {
    Padding padding;
    glm::vec2 cellSize, spacing;
    Corner startCorner;
    Axis startAxis;
    TextAnchor childAlignment;
    Constraint constraint;
    int constraintCount;
  };
  Snapshot laidOutWith_{};
  glm::vec2 laidOutSize_{-1, -1};
  int laidOutChildren_ = -1;
  bool layingOut_ = false;
};

}  // namespace engine
