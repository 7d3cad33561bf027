// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/anim/tweens.h"

#include <utility>

#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace engine {

TweenSystem& TweenSystem::Get() {
  // One for the whole program: engines come and go (each test makes its own), and a system
  // left in a finished engine's list must never dangle, so it is never freed.
  static TweenSystem* system = new TweenSystem;
  if (Engine::HasCurrent()) {
    Engine& e = Engine::Current();
    if (system->engine_ != &e) {
      system->runner_.Clear();
      system->engine_ = &e;
    }
    // Also covers a new engine at the address of a finished one; adding twice is a no-op.
    e.AddSystem(system);
  }
  return *system;
}

namespace tween {
namespace {

platform::TweenValue Of(const glm::vec3& v) { return {v.x, v.y, v.z}; }

Id Start(Object& owner, platform::TweenValue from, platform::TweenValue to, int components, float seconds, Ease ease,
         std::function<void(const platform::TweenValue&)> set, std::function<void()> onComplete) {
  platform::TweenDesc desc;
  desc.from = from;
  desc.to = to;
  desc.components = components;
  desc.seconds = seconds;
  desc.ease = ease;
  desc.set = std::move(set);
  desc.onComplete = std::move(onComplete);
  desc.owner = owner.liveness();
  return TweenSystem::Get().runner().Start(std::move(desc));
}

}  // namespace

// The setters hold plain pointers: the runner calls them only while the owner is alive.
Id Move(Transform& t, const glm::vec3& target, float seconds, Ease ease, std::function<void()> onComplete) {
  Transform* p = &t;
  return Start(
      t, Of(t.position()), Of(target), 3, seconds, ease,
      [p](const platform::TweenValue& v) {
        p->SetPosition({v[0], v[1], v[2]});
      },
      std::move(onComplete));
}

Id MoveX(Transform& t, float x, float seconds, Ease ease, std::function<void()> onComplete) {
  Transform* p = &t;
  return Start(
      t, {t.position().x, 0, 0}, {x, 0, 0}, 1, seconds, ease,
      [p](const platform::TweenValue& v) {
        glm::vec3 pos = p->position();
        pos.x = v[0];
        p->SetPosition(pos);
      },
      std::move(onComplete));
}

Id Scale(Transform& t, const glm::vec3& target, float seconds, Ease ease, std::function<void()> onComplete) {
  Transform* p = &t;
  return Start(
      t, Of(t.localScale), Of(target), 3, seconds, ease,
      [p](const platform::TweenValue& v) {
        p->localScale = {v[0], v[1], v[2]};
      },
      std::move(onComplete));
}

Id SlideAnchoredY(RectTransform& rt, float y, float seconds, Ease ease, std::function<void()> onComplete) {
  RectTransform* p = &rt;
  return Start(
      rt, {rt.anchoredPosition().y, 0, 0}, {y, 0, 0}, 1, seconds, ease,
      [p](const platform::TweenValue& v) {
        glm::vec2 a = p->anchoredPosition();
        a.y = v[0];
        p->SetAnchoredPosition(a);
      },
      std::move(onComplete));
}

int Cancel(Transform& t) { return TweenSystem::Get().runner().CancelOwner(t.liveness()); }
bool Cancel(Id id) { return TweenSystem::Get().runner().Cancel(id); }
bool IsTweening(Transform& t) { return TweenSystem::Get().runner().HasOwner(t.liveness()); }

}  // namespace tween
}  // namespace engine
