// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/grid_layout_group.h"

namespace engine {

// Keeps localPosition in step with anchored_, the pivot's offset from the anchors. Pull turns an
// outside write of localPosition into a new anchored_, Place derives localPosition from anchored_,
// and placedLocal_ shows whether such a write happened. Changes of anchors, pivot or size go
// through Relayout, which pulls the subtree, applies the change, then places the subtree again.
// Pulling has to come first, because a written position only converts correctly with the anchors
// and parent size it was written under. Enabling, disabling and reparenting also notify a grid on
// the parent.
RectTransform* RectTransform::Create(std::string name, Transform* parent) {
  GameObject* g = GameObject::Create(std::move(name), parent);
  return g->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const { return dynamic_cast<RectTransform*>(parent()); }

Rect RectTransform::ParentRectValue() const {
  RectTransform* p = parentRect();
  return p ? p->rect() : Rect{};
}

Rect RectTransform::RectWithin(const Rect& parent) const {
  // Stretched across a parent 400 wide with a size delta of -20, the width is 380, and a pivot of
  // 0.5 puts x at -190.
  glm::vec2 size = (anchorMax_ - anchorMin_) * parent.size() + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const { return RectWithin(ParentRectValue()); }

glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
  glm::vec2 lo = parent.position() + anchorMin_ * parent.size();
  glm::vec2 hi = parent.position() + anchorMax_ * parent.size();
  // When the anchors are apart, the pivot picks the point between them: from -200 to 200, a pivot
  // of 0.25 gives -100.
  return lo + (hi - lo) * pivot_;
}

void RectTransform::Pull(const Rect& parent) const {
  glm::vec2 local{localPosition.x, localPosition.y};
  // An exact match means nothing has moved the object since the last Place or Pull, so anchored_
  // stands and gathers no rounding error.
  if (local == placedLocal_) return;
  anchored_ = local - AnchorReference(parent);
  placedLocal_ = local;
}

void RectTransform::Place(const Rect& parent) {
  glm::vec2 local = AnchorReference(parent) + anchored_;
  localPosition.x = local.x;
  localPosition.y = local.y;
  placedLocal_ = local;
}

void RectTransform::PullTree(const Rect& parent) {
  Pull(parent);
  Rect mine = RectWithin(parent);
  // The walk stops at a child whose transform is not a RectTransform, so rects further below it
  // are not reached.
  for (auto& child : gameObject().children())
    if (auto* rt = dynamic_cast<RectTransform*>(&child->transform())) rt->PullTree(mine);
}

void RectTransform::PlaceTree(const Rect& parent) {
  Place(parent);
  Rect mine = RectWithin(parent);
  for (auto& child : gameObject().children())
    if (auto* rt = dynamic_cast<RectTransform*>(&child->transform())) rt->PlaceTree(mine);
}

// Every change that moves or resizes the rect goes through here: the anchored positions of
// this rect and those below it are read first, then everything is placed again.
template <class Fn>
void RectTransform::Relayout(Fn&& change) {
  // One value serves both passes, since the change alters this rect and never its parent's.
  Rect parent = ParentRectValue();
  PullTree(parent);
  glm::vec2 oldSize = RectWithin(parent).size();
  change();
  PlaceTree(parent);
  // A grid on this same object depends on its size, so it runs again only when that differs;
  // moving the rect alone does not trigger it.
  if (RectWithin(parent).size() != oldSize)
    if (auto* grid = gameObject().GetComponent<GridLayoutGroup>(); grid && grid->isActiveAndEnabled())
      grid->LayoutNow();
}

glm::vec2 RectTransform::anchoredPosition() const {
  Pull(ParentRectValue());
  return anchored_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
  Rect parent = ParentRectValue();
  Pull(parent);
  anchored_ = v;
  Place(parent);  // the children sit relative to this pivot, so they need nothing
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
  Relayout([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
  Relayout([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  Relayout([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}
void RectTransform::SetPivot(glm::vec2 v) {
  Relayout([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
  if (v == sizeDelta_) return;
  Relayout([&] { sizeDelta_ = v; });
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1) - pivot_); }

void RectTransform::SetOffsetMin(glm::vec2 v) {
  glm::vec2 offset = v - offsetMin();
  Relayout([&] {
    sizeDelta_ -= offset;
    // Moves the pivot so that the upper-right corner stays put. With pivot 0.5, size 100 and
    // anchored 0, raising the minimum from -50 to -30 gives size 80 and anchored 10, and the
    // maximum is still 50.
    anchored_ += offset * (glm::vec2(1) - pivot_);
  });
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
  glm::vec2 offset = v - offsetMax();
  Relayout([&] {
    sizeDelta_ += offset;
    anchored_ += offset * pivot_;
  });
}

void RectTransform::GetLocalCorners(glm::vec3 corners[4]) const {
  Rect r = rect();
  corners[0] = {r.xMin(), r.yMin(), 0};
  corners[1] = {r.xMin(), r.yMax(), 0};
  corners[2] = {r.xMax(), r.yMax(), 0};
  corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(glm::vec3 corners[4]) const {
  GetLocalCorners(corners);
  glm::mat4 m = localToWorldMatrix();
  for (int i = 0; i < 4; ++i) corners[i] = glm::vec3(m * glm::vec4(corners[i], 1));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int a = axis == Axis::Horizontal ? 0 : 1;
  float parentSize = ParentRectValue().size()[a];
  glm::vec2 sd = sizeDelta_;
  // The anchors' span is taken off first: for a size of 150 with anchors spanning 200, the delta
  // is -50.
  sd[a] = size - parentSize * (anchorMax_[a] - anchorMin_[a]);
  SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  Relayout([&] {
    float anchor = end ? 1.0f : 0.0f;
    anchorMin_[a] = anchor;
    anchorMax_[a] = anchor;
    sizeDelta_[a] = size;
    // The position is that of the pivot, not the edge. From the top, inset 10, size 40 and pivot
    // 0.5 give -30, so the upper edge lies 10 below the parent's.
    anchored_[a] = end ? -inset - size * (1 - pivot_[a]) : inset + size * pivot_[a];
  });
}

void RectTransform::OnTransformParentChanged() {
  // Kept local values mean the object moved without keeping its world place: its anchored
  // position then holds in the new parent. A changed localPosition kept the world place, and
  // the anchored position follows from it. (The rare move that keeps both the world place
  // and the local values is read the first way.)
  Rect parentArea = ParentRectValue();
  glm::vec2 local{localPosition.x, localPosition.y};
  if (local != placedLocal_) Pull(parentArea);
  PlaceTree(parentArea);
  Transform* old = lastParent_.get();
  lastParent_ = parent();
  // The grid left behind closes up without this rect; when the parent is unchanged, the single
  // call below is enough.
  if (old != parent()) NotifyLayout(old, this);
  NotifyLayout(parent(), nullptr);
}

void RectTransform::OnEnable() {
  // Remembered so that a later move can notify the grid being left.
  lastParent_ = parent();
  NotifyLayout(parent(), nullptr);
}

// Passed as the one leaving, so that the grid leaves this rect out of its new layout.
void RectTransform::OnDisable() { NotifyLayout(parent(), this); }

void RectTransform::NotifyLayout(Transform* parent, const RectTransform* leaving) {
  if (!parent || !parent->alive()) return;
  if (auto* grid = parent->gameObject().GetComponent<GridLayoutGroup>(); grid && grid->isActiveAndEnabled())
    grid->LayoutExcluding(leaving);
}

}  // namespace engine
