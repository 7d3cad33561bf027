// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)) {}
GameObject::~GameObject() {
  // Children and components go first, while this object is still whole.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

// The new object is owned by its parent's children_ or by the active scene's roots_; the returned
// pointer only borrows it. The Transform goes in first, and ReplaceTransform relies on finding it
// in slot 0.
GameObject* GameObject::Create(std::string name, Transform* parent) {
  Engine& engine = Engine::Current();
  std::unique_ptr<GameObject> g(new GameObject(std::move(name)));
  GameObject* raw = g.get();
  auto t = std::make_unique<Transform>();
  t->owner_ = raw;
  raw->transform_ = t.get();
  raw->components_.push_back(std::move(t));
  if (parent) {
    GameObject& p = parent->gameObject();
    raw->parent_ = &p;
    raw->scene_ = p.scene_;
    p.children_.push_back(std::move(g));
  } else {
    raw->scene_ = &engine.activeScene();
    engine.activeScene().roots_.push_back(std::move(g));
  }
  // Comes after linking because, outside a build scope, this can run Awake at once, and its
  // activity check walks parent_.
  engine.ComponentAttached(raw->transform_);
  return raw;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (!g->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  // Hooks follow the effective state, not the flag. Under an inactive parent, SetActive(true)
  // gives was = false and now = false, so nothing is delivered until the parent's own activation
  // reaches this child.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  bool now = activeInHierarchy();
  if (!Engine::HasCurrent() || !alive()) return;
  if (!was && now) Engine::Current().ActivateTree(*this);
  if (was && !now) Engine::Current().DeactivateTree(*this);
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  Engine::Current().ComponentAttached(raw);
  return raw;
}

// The values are copied before the slot is assigned, since that assignment frees the old Transform
// at once. Pointers to the old one must not be used afterwards.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
  t->owner_ = this;
  t->localPosition = transform_->localPosition;
  t->localRotation = transform_->localRotation;
  t->localScale = transform_->localScale;
  Transform* raw = t.get();
  components_[0] = std::move(t);
  transform_ = raw;
  Engine::Current().ComponentAttached(raw);
}

void GameObject::ForEachInTree(const std::function<void(GameObject&)>& fn, bool includeInactive) {
  if (!includeInactive && !activeSelf_) return;
  fn(*this);
  // Indexing with a fresh size each turn lets fn append children while the walk runs; they are
  // visited too.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(fn, includeInactive);
}

namespace {
// False means stop the whole search. A skipped inactive or dead subtree returns true so that its
// siblings are still visited.
bool VisitActive(GameObject& g, const std::function<bool(GameObject&)>& fn) {
  if (!g.activeSelf() || !g.alive()) return true;
  if (!fn(g)) return false;
  for (auto& c : g.children())
    if (!VisitActive(*c, fn)) return false;
  return true;
}
}  // namespace

void GameObject::ForEachActive(const std::function<bool(GameObject&)>& fn) {
  if (!Engine::HasCurrent()) return;
  // Shared by both scene passes: a stop among the survivors also keeps the active scene from being
  // searched.
  bool go = true;
  Engine::Current().ForEachLoadedScene([&](Scene& s) {
    for (std::size_t i = 0; go && i < s.roots().size(); ++i) go = VisitActive(*s.roots()[i], fn);
  });
}

GameObject* GameObject::Find(std::string_view n) {
  GameObject* found = nullptr;
  ForEachActive([&](GameObject& g) {
    if (g.name == n) found = &g;
    return found == nullptr;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
  GameObject* found = nullptr;
  ForEachActive([&](GameObject& g) {
    if (g.tag == t) found = &g;
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
  std::vector<GameObject*> out;
  ForEachActive([&](GameObject& g) {
    if (g.tag == t) out.push_back(&g);
    return true;
  });
  return out;
}

// The scope holds back Awake until the template is built and parented; the queue runs as the
// function returns.
GameObject* Instantiate(const Template& tmpl, Transform* parent, bool worldPositionStays) {
  Engine& engine = Engine::Current();
  BuildScope scope;
  GameObject* g = GameObject::Create(tmpl.name);
  if (tmpl.build) tmpl.build(*g);
  if (parent) g->transform().SetParent(parent, worldPositionStays);
  (void)engine;
  return g;
}

GameObject* Instantiate(const Template& tmpl, const glm::vec3& position, const glm::quat& rotation, Transform* parent) {
  // Scopes nest: this one raises the depth to 1 and the inner call to 2, so the inner exit leaves
  // 1 and Awake waits until position and rotation are set.
  BuildScope scope;
  GameObject* g = Instantiate(tmpl, parent, false);
  g->transform().SetPosition(position);
  g->transform().SetRotation(rotation);
  return g;
}

// The object stays alive until the end of a frame whose clock has reached the due time: a delay of
// 0.5 asked for at 2.0 waits for 2.5.
void Destroy(GameObject* object, float delay) {
  if (object && object->alive()) Engine::Current().QueueDestroy(object, delay);
}
void Destroy(Component* component, float delay) {
  if (component && component->alive()) Engine::Current().QueueDestroy(component, delay);
}
// Hooks run before this returns, but the memory is kept until the engine frees its dead objects,
// so a component may destroy its own object.
void DestroyImmediate(GameObject* object) {
  if (object && object->alive()) Engine::Current().DestroyNow(object);
}
void DestroyImmediate(Component* component) {
  if (component && component->alive()) Engine::Current().DestroyNow(component);
}

// For a child, the engine climbs to the root and moves that whole tree, with a warning.
void DontDestroyOnLoad(GameObject* object) {
  if (object && object->alive()) Engine::Current().MakeSurvivor(object);
}

}  // namespace engine
