// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

// False while no object owns the component, unlike transform(), which needs an owner.
bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // With the object inactive, or no current engine, only the flag changes; isActiveAndEnabled
  // reads it later.
  if (Engine::HasCurrent() && alive() && owner_ && owner_->activeInHierarchy())
    Engine::Current().ComponentEnabledChanged(this);
}

// The routine calls need a current engine; passing this ties each routine to its component.
RoutineId Component::StartCoroutine(Routine routine) { return Engine::Current().StartRoutine(this, std::move(routine)); }
void Component::StopCoroutine(RoutineId id) { Engine::Current().StopRoutine(this, id); }
void Component::StopAllCoroutines() { Engine::Current().StopRoutines(this); }

}  // namespace engine
