// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/anim/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

// Simulates particles on the CPU, one step each LateUpdate. Simulate removes the expired, moves
// the rest through Age, then runs the emission clock, whose bursts and rate create particles
// through EmitOne. Age and EmitOne both finish with Refresh, which derives colour, size and sheet
// frame from the particle's age. Emission ends with a non-looping cycle, while the system counts
// as playing until its last particle is gone.
float MinMax::Pick() const { return min == max ? min : Random::Range(min, max); }

// Expects keys in time order. Without keys it gives white, which leaves the start colour it is
// multiplied with unchanged.
Color Gradient::Evaluate(float t) const {
  if (keys.empty()) return Color::white();
  if (t <= keys.front().time) return keys.front().color;
  if (t >= keys.back().time) return keys.back().color;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].time) continue;
    const float span = keys[i].time - keys[i - 1].time;
    return Color::Lerp(keys[i - 1].color, keys[i].color, span > 0 ? (t - keys[i - 1].time) / span : 1.0f);
  }
  return keys.back().color;
}

// Interpolates like the gradient; without keys it gives 1, so the start size stays as it is.
float Curve::Evaluate(float t) const {
  if (keys.empty()) return 1.0f;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].time) continue;
    const float span = keys[i].time - keys[i - 1].time;
    const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
    return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * f;
  }
  return keys.back().value;
}

// [SECTION] control -------------------------------------------------------------------------

void ParticleSystem::Play(bool withChildren) {
  PlayOne();
  if (!withChildren) return;
  for (ParticleSystem* s : gameObject().GetComponentsInChildren<ParticleSystem>())
    if (s != this) s->PlayOne();
}

void ParticleSystem::PlayOne() {
  // A system still emitting is not restarted. One that has finished emitting but still shows
  // particles starts a new cycle and keeps them.
  if (playing_ && emitting_) return;
  playing_ = emitting_ = true;
  cycleTime_ = 0;
  rateCarry_ = 0;
  particles_.reserve(static_cast<std::size_t>(std::clamp(main.maxParticles, 0, 10000)));
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  auto stop = [clear](ParticleSystem& s) {
    // Unless cleared, living particles stay and age out, since LateUpdate simulates a stopped
    // system too.
    s.playing_ = s.emitting_ = false;
    if (clear) s.particles_.clear();
  };
  stop(*this);
  if (withChildren)
    for (ParticleSystem* s : gameObject().GetComponentsInChildren<ParticleSystem>()) stop(*s);
}

void ParticleSystem::Clear(bool withChildren) {
  particles_.clear();
  if (withChildren)
    for (ParticleSystem* s : gameObject().GetComponentsInChildren<ParticleSystem>()) s->particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

int ParticleSystem::GetParticles(std::vector<Particle>& buffer) const {
  // The buffer only grows, so entries past the returned count are leftovers from earlier use.
  if (buffer.size() < particles_.size()) buffer.resize(particles_.size());
  std::copy(particles_.begin(), particles_.end(), buffer.begin());
  return particleCount();
}

void ParticleSystem::OnEnable() {
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::LateUpdate() {
  Simulate(Time::deltaTime);
  // Playing or still showing particles: the frame loop must not sleep.
  if (playing_ || !particles_.empty()) Engine::Current().RequestFrame();
}

// [SECTION] simulation ----------------------------------------------------------------------

void ParticleSystem::Simulate(float dt) {
  if (!(dt > 0)) return;
  // The living age and move first; those born in this step start at age 0.
  std::erase_if(particles_, [dt](Particle& p) {
    p.remainingLifetime -= dt;
    return p.remainingLifetime <= 0;
  });
  for (Particle& p : particles_) Age(p, dt);

  if (emitting_) {
    // The lower bound keeps each step of a looping system above zero; with a duration of 0 the
    // loop below would never use up the frame's time.
    const float duration = std::max(main.duration, 1e-3f);
    float left = dt;
    // Splits the frame at cycle ends, so a long frame misses no burst. With duration 1, clock 0.9
    // and dt 0.3 it takes steps of 0.1 and 0.2.
    while (left > 0 && emitting_) {
      const float t0 = cycleTime_;
      const float step = std::min(left, duration - t0);
      const float t1 = t0 + step;
      if (emission.enabled) {
        // The window includes its start but not its end, so a burst on the border of two steps
        // fires in just one of them.
        for (const Burst& b : emission.bursts)
          if (b.time >= t0 && b.time < t1) Emit(b.count);
        // Keeps the fraction of a particle for later steps. At rate 10 and steps of 0.016 s each
        // adds 0.16, so the seventh emits one and carries 0.12.
        rateCarry_ += std::max(0.0f, emission.rateOverTime) * step;
        const int n = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(n);
        Emit(n);
      }
      cycleTime_ = t1;
      left -= step;
      if (cycleTime_ >= duration) {
        if (main.loop) {
          cycleTime_ = 0;
        } else {
          cycleTime_ = duration;
          emitting_ = false;
        }
      }
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Age(Particle& p, float dt) const {
  if (main.gravityModifier != 0) {
    glm::vec3 g(0.0f, -9.81f * main.gravityModifier, 0.0f);
    // Local particles move in the emitter's axes, so world down is turned into them; otherwise
    // gravity would tilt with the emitter.
    if (main.simulationSpace == SimulationSpace::Local) g = glm::inverse(transform().rotation()) * g;
    p.velocity += g * dt;
  }
  p.position += p.velocity * dt;
  p.rotation += p.angularVelocity * dt;
  Refresh(p);
}

void ParticleSystem::EmitOne() {
  // At the limit the particle is dropped, not postponed.
  if (particleCount() >= main.maxParticles) return;
  glm::vec3 pos(0.0f), dir(0.0f, 0.0f, 1.0f);
  const ShapeType kind = shape.enabled ? shape.shape : ShapeType::Point;
  const float radius = std::max(0.0f, shape.radius);
  switch (kind) {
    case ShapeType::Point:
      dir = Random::onUnitSphere();
      break;
    case ShapeType::Sphere:
      dir = Random::onUnitSphere();
      // The cube root spreads particles evenly through the volume: a draw of 0.125 lands at half
      // the radius, which encloses an eighth of the ball. The circle uses a square root for the
      // same reason.
      pos = dir * radius * std::cbrt(Random::value());
      break;
    case ShapeType::Circle: {
      const float a = Random::Range(0.0f, 6.2831853f);
      dir = {std::cos(a), std::sin(a), 0.0f};
      pos = dir * radius * std::sqrt(Random::value());
      break;
    }
    case ShapeType::Cone: {
      const glm::vec2 u = Random::insideUnitCircle();
      // Stays below 90 degrees, where the tangent has no finite value.
      const float spread = std::tan(glm::radians(std::clamp(shape.angle, 0.0f, 89.9f)));
      pos = {u * radius, 0.0f};
      // Directions lean outward with distance from the axis, up to the full angle at the rim.
      // Normalising keeps the start speed independent of the lean.
      dir = glm::normalize(glm::vec3(u * spread, 1.0f));
      break;
    }
  }
  Particle p;
  glm::vec3 vel = dir * main.startSpeed.Pick();
  // World particles are converted once, at birth, so later movement of the emitter leaves them
  // behind. Local ones keep the emitter's coordinates.
  if (main.simulationSpace == SimulationSpace::World) {
    const Transform& t = transform();
    const glm::quat r = t.rotation();
    const glm::vec3 world = t.lossyScale();
    switch (main.scalingMode) {
      case ScalingMode::Hierarchy:
        pos = t.TransformPoint(pos);
        vel = r * (world * vel);
        break;
      case ScalingMode::Local:
        pos = t.position() + r * (t.localScale * pos);
        vel = r * (t.localScale * vel);
        break;
      // Scale widens the spawn area here but leaves the speed alone.
      case ScalingMode::Shape:
        pos = t.position() + r * (world * pos);
        vel = r * vel;
        break;
    }
  }
  p.position = pos;
  p.velocity = vel;
  p.startLifetime = p.remainingLifetime = main.startLifetime.Pick();
  p.startSize = main.startSize.Pick();
  p.rotation = main.startRotation.Pick();
  p.angularVelocity = rotationOverLifetime.enabled ? rotationOverLifetime.angularVelocity.Pick() : 0.0f;
  p.startColor = main.startColor;
  Refresh(p);
  particles_.push_back(p);
}

void ParticleSystem::Refresh(Particle& p) const {
  // Runs from 0 at birth to 1 at death; a particle without a lifetime counts as fully aged, which
  // avoids dividing by zero.
  const float life = p.startLifetime > 0 ? std::clamp(1.0f - p.remainingLifetime / p.startLifetime, 0.0f, 1.0f) : 1.0f;
  p.color = colorOverLifetime.enabled ? p.startColor * colorOverLifetime.color.Evaluate(life) : p.startColor;
  p.size = sizeOverLifetime.enabled ? p.startSize * sizeOverLifetime.size.Evaluate(life) : p.startSize;
  const auto& sheet = textureSheetAnimation;
  if (!sheet.enabled || sheet.tilesX < 1 || sheet.tilesY < 1) {
    p.frame = 0;
    p.uv = {0, 0, 1, 1};
    return;
  }
  // Frames count from the bottom-left tile, along the row, then up a row.
  const int frames = sheet.tilesX * sheet.tilesY;
  float progress = life * sheet.cycleCount;
  // Keeps the position within the current cycle: 2 cycles at life 0.75 give 1.5, so 0.5.
  progress -= std::floor(progress);
  int frame =
      sheet.animation == SheetAnimation::WholeSheet
          ? static_cast<int>(std::floor(progress * static_cast<float>(frames)))
          : static_cast<int>(std::floor(progress * static_cast<float>(sheet.tilesX))) + sheet.rowIndex * sheet.tilesX;
  // The double remainder brings negative frames into range too: with 8 frames, -1 becomes 7.
  frame = ((frame % frames) + frames) % frames;
  const float w = 1.0f / static_cast<float>(sheet.tilesX), h = 1.0f / static_cast<float>(sheet.tilesY);
  p.frame = frame;
  // In a sheet of 4 by 2 tiles, frame 6 is column 2 of row 1, giving x 0.5, y 0.5, width 0.25 and
  // height 0.5.
  p.uv = {static_cast<float>(frame % sheet.tilesX) * w, static_cast<float>(frame / sheet.tilesX) * h, w, h};
}

}  // namespace engine
