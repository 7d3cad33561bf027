// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ParticleSystemRenderer: the material a particle system on the same object is drawn with.
// The world renderer does not draw particles; a UI particle graphic beside the system reads
// this material (its shader's blend and its "_MainTex") and draws them inside the UI.
#pragma once

#include "engine/core/component.h"
#include "engine/graphics/material.h"

namespace engine {

class ParticleSystemRenderer : public Component {
 public:
  MaterialPtr sharedMaterial;  // as authored; may be shared with other renderers
  MaterialPtr material;        // this renderer's own, when one was given to it

  // The material drawing uses: its own, else the shared one.
  const MaterialPtr& activeMaterial() const { return material ? material : sharedMaterial; }
};

}  // namespace engine
