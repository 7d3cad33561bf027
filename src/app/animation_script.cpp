// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/animation_script.h"

#include "app/manager.h"
#include "engine/anim/tweens.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace app {

void animationScript::Awake() {
  if (auto* rt = dynamic_cast<engine::RectTransform*>(&transform()))
    home_ = glm::vec3(rt->anchoredPosition(), rt->localPosition.z);
  else
    home_ = transform().localPosition;
}

void animationScript::OnEnable() {
  if (!Scale) return;
  scaleIn_ = engine::tween::Scale(transform(), glm::vec3(1.0f), 0.8f, engine::tween::Ease::OutBounce);
}

void animationScript::OnDisable() {
  // A slide still running would move the hidden element away from where it shows again.
  if (slide_ != 0) engine::tween::Cancel(slide_);
  slide_ = 0;
  if (!Scale) return;
  // A scale-in still running would grow the hidden element again; the next show must start
  // collapsed.
  engine::tween::Cancel(scaleIn_);
  scaleIn_ = 0;
  if (auto* rt = dynamic_cast<engine::RectTransform*>(&transform())) {
    rt->SetAnchoredPosition({home_.x, home_.y});
    rt->localPosition.z = home_.z;
  } else {
    transform().localPosition = home_;
  }
  transform().localScale = glm::vec3(0.0f);
}

void animationScript::Update() {
  if (!Rotation) return;
  transform().Rotate({0.0f, 0.0f, RotationSpeed * engine::Time::deltaTime});
  engine::Engine::Current().RequestFrame();  // a turning picture needs every frame
}

void animationScript::ShowImageGroup() {
  if (slide_ != 0 && engine::TweenSystem::Get().runner().IsRunning(slide_)) return;
  const engine::Ref<animationScript> self(this);
  slide_ = engine::tween::MoveX(transform(), -500.0f, 0.5f, engine::tween::Ease::InBack, [self] {
    if (animationScript* me = self.get()) me->slide_ = 0;
    if (Manager::Instance) Manager::Instance->Playbtn();
  });
}

}  // namespace app
