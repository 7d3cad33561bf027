// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#define GLM_ENABLE_EXPERIMENTAL
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
// Computes world placement from local values by walking up the parent chain on each call; nothing
// is cached, so a change to a parent shows at once in its descendants and deep chains cost more.
// World setters convert back through the parent and store only local values. Hierarchy edits move
// the owning pointers between the child list of a parent and the root list of a scene, and
// reparenting also updates scene membership and active state.
float Wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  if (d < 0) d += 360.0f;
  // Adding 360 to a tiny negative such as -0.00001 rounds to 360 itself, so values this close to a
  // full turn become 0.
  if (d >= 360.0f - 1e-4f) d = 0;
  return d;
}

std::vector<std::unique_ptr<GameObject>>& Siblings(GameObject& g);
}  // namespace

glm::quat Transform::EulerToQuat(const glm::vec3& d) {
  glm::vec3 r = glm::radians(d);
  // The rightmost factor acts first: z, then x, then y. QuatToEuler extracts in the matching YXZ
  // order, so the two must change together.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
  float y, x, z;
  glm::extractEulerAngleYXZ(glm::mat4_cast(q), y, x, z);
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
  m *= glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

glm::mat4 Transform::localToWorldMatrix() const {
  Transform* p = parent();
  return p ? p->localToWorldMatrix() * localMatrix() : localMatrix();
}

// An inverse exists only while no scale along the parent chain is zero on an axis.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& pos) {
  Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(pos) : pos;
}

glm::quat Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& q) {
  Transform* p = parent();
  // World rotation is parent * local, so the parent's inverse goes on the left.
  localRotation = p ? glm::inverse(p->rotation()) * q : q;
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerToQuat(d)); }
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { localRotation = EulerToQuat(d); }

glm::vec3 Transform::lossyScale() const {
  Transform* p = parent();
  // Multiplies axis by axis and ignores rotation, so under a turned parent with uneven scale this
  // only approximates the true world scale.
  return p ? p->lossyScale() * localScale : localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& pt) const { return glm::vec3(localToWorldMatrix() * glm::vec4(pt, 1)); }
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& pt) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(pt, 1));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }

void Transform::Translate(const glm::vec3& delta, Space space) {
  if (space == Space::World)
    SetPosition(position() + delta);
  else
    SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(const glm::vec3& e, Space space) {
  glm::quat q = EulerToQuat(e);
  if (space == Space::Self)
    localRotation = localRotation * q;
  else
    SetRotation(q * rotation());
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  if (glm::length(axis) == 0) return;
  glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Turns the offset from the point: 90 degrees about y around the origin takes (1, 0, 0) to (0,
  // 0, -1). The rotation then turns by the same amount, so the object keeps facing the point the
  // same way.
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

namespace {
// Returns the list that owns g, with const cast away so callers can reorder it. The choice depends
// on g's current parent and, for a root, its scene.
std::vector<std::unique_ptr<GameObject>>& Siblings(GameObject& g) {
  if (g.parent()) return const_cast<std::vector<std::unique_ptr<GameObject>>&>(g.parent()->children());
  return const_cast<std::vector<std::unique_ptr<GameObject>>&>(g.scene()->roots());
}
}  // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& self = gameObject();
  GameObject* target = newParent ? &newParent->gameObject() : nullptr;
  if (target == self.parent_) return;
  for (GameObject* a = target; a; a = a->parent_)
    if (a == &self) return;  // refuses to make an object its own descendant

  // World values must be read before the links change, since they derive from the old parent
  // chain.
  glm::vec3 wp = position();
  glm::quat wr = rotation();
  glm::vec3 ws = lossyScale();
  bool wasActive = self.activeInHierarchy();

  auto& from = Siblings(self);
  auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &self; });
  // Holding the pointer keeps the object alive while its emptied slot is erased.
  std::unique_ptr<GameObject> held = std::move(*it);
  from.erase(it);
  self.parent_ = target;
  Scene* scene = target ? target->scene_ : &Engine::Current().activeScene();
  // An object detached within the survivors' scene stays there as a root instead of joining the
  // active scene.
  if (!target && self.scene_ == &Engine::Current().survivors()) scene = self.scene_;
  self.ForEachInTree([&](GameObject& g) { g.scene_ = scene; });
  // Parent and scene are already updated, so Siblings now yields the new list; the object joins it
  // last.
  Siblings(self).push_back(std::move(held));

  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    glm::vec3 ps = newParent ? newParent->lossyScale() : glm::vec3(1);
    // Divides out the parent's scale: world 6 under parent 2 gives local 3. On an axis where the
    // parent's scale is zero, the world value is stored as is.
    localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
  }
  OnTransformParentChanged();

  // Moving under an inactive parent, or out from one, can change the effective state without
  // touching activeSelf, so the engine is told only when it really flipped.
  bool nowActive = self.activeInHierarchy();
  if (!wasActive && nowActive) Engine::Current().ActivateTree(self);
  if (wasActive && !nowActive) Engine::Current().DeactivateTree(self);
}

int Transform::childCount() const { return static_cast<int>(gameObject().children().size()); }

Transform* Transform::GetChild(int index) const {
  auto& c = gameObject().children();
  if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
  return &c[index]->transform();
}

int Transform::GetSiblingIndex() const {
  auto& s = Siblings(gameObject());
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == &gameObject()) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto& s = Siblings(gameObject());
  int from = GetSiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (index == from) return;
  auto held = std::move(s[from]);
  s.erase(s.begin() + from);
  // The index is the final position, counted after removal: moving A from 0 to 2 in A B C D gives
  // B C A D.
  s.insert(s.begin() + index, std::move(held));
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings(gameObject()).size()) - 1); }

Transform* Transform::Find(std::string_view n) const {
  for (auto& c : gameObject().children())
    if (c->name == n && c->alive()) return &c->transform();
  return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
  // Starts at this transform, so a transform counts as a child of itself; a null argument gives
  // false.
  for (const Transform* t = this; t; t = t->parent())
    if (t == other) return true;
  return false;
}

}  // namespace engine
