// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// RectTransform: the layout rectangle of a UI object, placed in its parent's rectangle by
// anchors (fractions of the parent's rect), a pivot (the rect's own origin, as a fraction of
// its size), an anchored position (the pivot's offset from the anchor point) and a size
// delta (the size beyond the anchors' span). Changing any of them places the object at once,
// and keeps the anchored positions of the rects below it, so children follow a resized
// parent. localPosition stays the single truth of where the object is: a write to it (or a
// world move) reads back as a new anchored position.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/rect.h"

namespace engine {

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };
  enum class Edge { Left, Right, Top, Bottom };

  // A new active UI object: a GameObject whose transform is a RectTransform.
  static RectTransform* Create(std::string name, Transform* parent = nullptr);

  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  glm::vec2 anchoredPosition() const;
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 v);
  void SetSizeDelta(glm::vec2 v);
  void SetAnchoredPosition(glm::vec2 v);
  // The lower-left and upper-right corners relative to their anchors.
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  void SetOffsetMin(glm::vec2 v);
  void SetOffsetMax(glm::vec2 v);

  // The rectangle in the object's own space, relative to its pivot.
  Rect rect() const;
  // Corners in the object's own space and in the world: bottom-left, top-left, top-right,
  // bottom-right.
  void GetLocalCorners(glm::vec3 corners[4]) const;
  void GetWorldCorners(glm::vec3 corners[4]) const;
  // Makes the rect this size along the axis, whatever its anchors span.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the rect to one edge of its parent, inset from it and this long along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The parent's RectTransform, or null at the top of a UI tree.
  RectTransform* parentRect() const;
  // The rect this object has inside a parent of the given rect (for walks that already know
  // the parent's rect; rect() climbs the tree for it).
  Rect RectWithin(const Rect& parentRect) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

 private:
  Rect ParentRectValue() const;
  glm::vec2 AnchorReference(const Rect& parent) const;
  // Takes an outside write of localPosition as the new anchored position.
  void Pull(const Rect& parent) const;
  void Place(const Rect& parent);
  void PullTree(const Rect& parent);
  void PlaceTree(const Rect& parent);
  template <class Fn>
  void Relayout(Fn&& change);
  // Lets the layout group on parent lay its children out again.
  static void NotifyLayout(Transform* parent, const RectTransform* leaving);

  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};
  mutable glm::vec2 anchored_{0.0f, 0.0f};
  mutable glm::vec2 placedLocal_{0.0f, 0.0f};  // localPosition.xy as this rect last left it
  Ref<Transform> lastParent_;
};

}  // namespace engine
