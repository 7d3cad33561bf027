// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// UIParticleSystem: draws the live particles of the particle system beside it as textured
// quads of a UI graphic, so they are ordered, clipped and faded like the rest of the UI,
// texture-sheet (flip-book) frames included. The canvas rebuilds every graphic's mesh each
// frame, so the quads follow the particles without being marked. Building the mesh
// allocates nothing per particle: the read buffer and the quad are made once.
// Set-up happens when the component is created; without a particle system on its object
// the component switches itself off and draws nothing.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/anim/particle_system.h"
#include "engine/anim/particle_system_renderer.h"
#include "engine/core/object.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/graphic.h"

namespace app {

class UIParticleSystem : public engine::Graphic {
 public:
  engine::TexturePtr particleTexture;
  engine::SpritePtr particleSprite;  // used when no texture is set
  engine::Ref<engine::Transform> _transform;  // frame of world-space particles
  engine::Ref<engine::ParticleSystem> _particleSystem;
  std::vector<engine::Particle> _particles;  // read buffer, the system's maximum long
  std::array<engine::UiVertex, 4> _quad{};
  glm::vec4 _uv{0.0f};  // uMin, vMin, uMax, vMax of a whole quad
  engine::ParticleSystem::TextureSheetAnimationModule _textureSheetAnimation;
  int _textureSheetAnimationFrames = 0;
  glm::vec2 _textureSheedAnimationFrameSize{0.0f};

  void Awake() override;
  // Plays the particle system and the systems below it.
  void PlayParticleSystem();

  engine::TexturePtr mainTexture() override;
  void PopulateMesh(engine::UiMesh& mesh, const engine::MeshContext& context) override;

  // The set-up; false when there is no particle system to draw.
  bool Initialize();
};

}  // namespace app
