// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/ui_particle_system.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/graphics/material.h"

namespace app {

using engine::ParticleSystem;

// Turns live particles into UI quads. Awake runs Initialize, which finds the particle system,
// picks the texture or else the sprite as the image, sizes the read buffer and copies the sheet
// settings; if it fails, the component is disabled. PopulateMesh then works from those stored
// values, so a sprite or sheet setting changed later shows up only after Initialize runs again.
void UIParticleSystem::Awake() {
  if (!Initialize()) SetEnabled(false);
}

// The renderer and material work runs only while _particleSystem is unset; a repeat call
// recomputes the UVs and sheet settings.
bool UIParticleSystem::Initialize() {
  if (!_transform) _transform = &transform();
  if (!_particleSystem) {
    _particleSystem = GetComponent<ParticleSystem>();
    if (!_particleSystem) return false;
    auto* renderer = GetComponent<engine::ParticleSystemRenderer>();
    if (!renderer) renderer = gameObject().AddComponent<engine::ParticleSystemRenderer>();
    // Read before the additive material is installed, since that material is given this texture.
    if (renderer->sharedMaterial && renderer->sharedMaterial->HasProperty("_MainTex"))
      particleTexture = renderer->sharedMaterial->mainTexture();
    auto additive = std::make_shared<engine::Material>(engine::Shader::Find("UI/Particles/Additive"));
    additive->SetMainTexture(particleTexture);
    renderer->material = additive;
    // The particles are drawn here, so this graphic blends as their renderer would.
    if (!material) material = additive;
    _particleSystem->main.scalingMode = engine::ScalingMode::Hierarchy;
    _particles.clear();
  }
  // The floor of 0 matters: a negative maximum cast to size_t would ask for an enormous buffer.
  if (_particles.empty()) _particles.resize(static_cast<std::size_t>(std::max(0, _particleSystem->main.maxParticles)));
  if (particleTexture)
    _uv = {0, 0, 1, 1};
  else if (particleSprite && particleSprite->texture && particleSprite->texture->width() > 0 &&
           particleSprite->texture->height() > 0) {
    const float tw = static_cast<float>(particleSprite->texture->width());
    const float th = static_cast<float>(particleSprite->texture->height());
    const engine::Rect& r = particleSprite->rect;
    // Texels become fractions of the texture: a rect from x = 64 to 128 in a 256-wide texture
    // gives u from 0.25 to 0.5.
    _uv = {r.xMin() / tw, r.yMin() / th, r.xMax() / tw, r.yMax() / th};
  }
  _textureSheetAnimation = _particleSystem->textureSheetAnimation;
  _textureSheetAnimationFrames = 0;
  _textureSheedAnimationFrameSize = {0, 0};
  // Zero tiles would divide by zero below; leaving the frame count at 0 makes PopulateMesh draw
  // the whole image instead.
  if (_textureSheetAnimation.enabled && _textureSheetAnimation.tilesX > 0 && _textureSheetAnimation.tilesY > 0) {
    _textureSheetAnimationFrames = _textureSheetAnimation.tilesX * _textureSheetAnimation.tilesY;
    _textureSheedAnimationFrameSize = {1.0f / static_cast<float>(_textureSheetAnimation.tilesX),
                                       1.0f / static_cast<float>(_textureSheetAnimation.tilesY)};
  }
  return true;
}

void UIParticleSystem::PlayParticleSystem() {
  if (_particleSystem) _particleSystem->Play(true);
}

// The texture wins over the sprite here just as in Initialize's choice of _uv; the two orders must
// agree or the UVs would belong to another image.
engine::TexturePtr UIParticleSystem::mainTexture() {
  if (particleTexture) return particleTexture;
  if (particleSprite) return particleSprite->texture;
  return nullptr;
}

void UIParticleSystem::PopulateMesh(engine::UiMesh& mesh, const engine::MeshContext& context) {
  mesh.Clear();
  if (!gameObject().activeInHierarchy() || !_particleSystem) return;
  const ParticleSystem& system = *_particleSystem;
  const int count = system.GetParticles(_particles);
  const bool local = system.main.simulationSpace == engine::SimulationSpace::Local;
  const bool shapeScaling = system.main.scalingMode == engine::ScalingMode::Shape;
  const bool sheet = _textureSheetAnimation.enabled && _textureSheetAnimationFrames > 0;
  const int tilesX = _textureSheetAnimation.tilesX;
  constexpr float kPi = std::numbers::pi_v<float>;

  for (int i = 0; i < count; ++i) {
    const engine::Particle& particle = _particles[static_cast<std::size_t>(i)];
    // Local particles are already in this frame; world-space ones are converted first. Depth is
    // dropped either way.
    glm::vec2 p = local || !_transform ? glm::vec2(particle.position)
                                       : glm::vec2(_transform->InverseTransformPoint(particle.position));
    // Degrees become radians with the sign flipped: a rotation of 90 gives -pi/2, which points the
    // quad's right side along -y.
    const float r = -particle.rotation * kPi / 180.0f;
    const engine::Color colour(engine::Color32(particle.color));
    const float half = particle.size * 0.5f;
    if (shapeScaling && context.scaleFactor > 0) p /= context.scaleFactor;

    glm::vec4 uv = _uv;
    if (sheet) {
      // Life runs from 0 at birth to 1 at the end. On a 4 x 2 sheet with one cycle, 0.5 s left of
      // 2 s gives 0.75, so WholeSheet picks frame 6: column 2, row 1, u 0.5 to 0.75 and v 0.5 to
      // 1.
      const float life = particle.startLifetime > 0 ? 1.0f - particle.remainingLifetime / particle.startLifetime : 1.0f;
      float progress = life * _textureSheetAnimation.cycleCount;
      progress -= std::floor(progress);
      int frame = 0;
      if (_textureSheetAnimation.animation == engine::SheetAnimation::WholeSheet)
        frame = static_cast<int>(std::floor(progress * static_cast<float>(_textureSheetAnimationFrames)));
      else if (_textureSheetAnimation.animation == engine::SheetAnimation::SingleRow)
        frame = static_cast<int>(std::floor(progress * static_cast<float>(tilesX))) +
                _textureSheetAnimation.rowIndex * tilesX;
      // Wraps a rowIndex past the last row: row 2, column 1 of a 4 x 2 sheet is frame 9, which
      // becomes 1.
      frame %= _textureSheetAnimationFrames;
      const glm::vec2 size = _textureSheedAnimationFrameSize;
      uv.x = static_cast<float>(frame % tilesX) * size.x;
      uv.y = std::floor(static_cast<float>(frame / tilesX)) * size.y;
      uv.z = uv.x + size.x;
      uv.w = uv.y + size.y;
    }

    for (engine::UiVertex& v : _quad) {
      v = engine::UiVertex{};
      v.color = colour;
    }
    // The corners run lower left, upper left, upper right, lower right; both position branches
    // below must keep this order or the image would be distorted.
    _quad[0].uv = {uv.x, uv.y};
    _quad[1].uv = {uv.x, uv.w};
    _quad[2].uv = {uv.z, uv.w};
    _quad[3].uv = {uv.z, uv.y};
    if (r == 0) {
      _quad[0].position = {p.x - half, p.y - half, 0};
      _quad[1].position = {p.x - half, p.y + half, 0};
      _quad[2].position = {p.x + half, p.y + half, 0};
      _quad[3].position = {p.x + half, p.y - half, 0};
    } else {
      // Half-length side vectors turned by r; at r = 0 they would give the same corners as the
      // branch above, which skips the trigonometry.
      const glm::vec2 right = glm::vec2(std::cos(r), std::sin(r)) * half;
      const glm::vec2 up = glm::vec2(std::cos(r + kPi / 2), std::sin(r + kPi / 2)) * half;
      _quad[0].position = {p - right - up, 0};
      _quad[1].position = {p - right + up, 0};
      _quad[2].position = {p + right + up, 0};
      _quad[3].position = {p + right - up, 0};
    }
    // Indices count from the vertices already in the mesh: the second particle starts at 4 and
    // adds 4, 5, 6, 6, 7, 4.
    const int base = static_cast<int>(mesh.vertices.size());
    for (const engine::UiVertex& v : _quad) mesh.vertices.push_back(v);
    for (int k : {0, 1, 2, 2, 3, 0}) mesh.indices.push_back(base + k);
  }
}

}  // namespace app
