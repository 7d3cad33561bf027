// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ParticleSystem: emits, moves and ages particles, whose positions, colours, sizes and
// texture-sheet frames a renderer reads with GetParticles. Modules: main (duration, looping,
// start values, maximum, simulation space, scaling), emission (a rate and timed bursts), shape
// (point, sphere, circle or cone), colour, size and rotation over lifetime, and the texture
// sheet. Random choices go through engine::Random, so a seeded run repeats exactly.
// Simulation runs in LateUpdate, after whatever moved the emitter this frame.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/graphics/color.h"
#include "engine/math/rect.h"

namespace engine {

// A constant, or a uniform pick between two constants for each particle.
struct MinMax {
  float min = 0, max = 0;
  MinMax() = default;
  MinMax(float v) : min(v), max(v) {}  // NOLINT: a plain number is the constant
  MinMax(float lo, float hi) : min(lo), max(hi) {}
  float Pick() const;
};

// Colour keys over 0..1, blended linearly and held at both ends; no keys reads white.
struct Gradient {
  struct Key {
    float time;
    Color color;
  };
  std::vector<Key> keys;  // in time order
  Color Evaluate(float t) const;
};

// A factor over 0..1, linear between keys and held at both ends; no keys reads 1.
struct Curve {
  struct Key {
    float time, value;
  };
  std::vector<Key> keys;  // in time order
  float Evaluate(float t) const;
};

enum class SimulationSpace { Local, World };
// How the emitter's scale shapes emission into world space: Hierarchy uses the world scale
// for spawn positions and speeds, Local only the object's own scale, Shape the world scale
// for spawn positions alone. Renderers of local-space particles read it the same way.
enum class ScalingMode { Hierarchy, Local, Shape };
// Point: from the origin in any direction. Sphere: inside the radius, outward. Circle: inside
// the radius in the x-y plane, outward. Cone: from a disc of the radius in the x-y plane
// along +z, spreading by up to `angle` degrees at the rim.
enum class ShapeType { Point, Sphere, Circle, Cone };
enum class SheetAnimation { WholeSheet, SingleRow };

struct Particle {
  glm::vec3 position{0.0f};  // in the simulation space
  glm::vec3 velocity{0.0f};
  float startSize = 1, size = 1;
  float rotation = 0;         // degrees about z
  float angularVelocity = 0;  // degrees per second
  Color startColor = Color::white(), color = Color::white();
  float remainingLifetime = 0, startLifetime = 0;
  int frame = 0;        // texture-sheet frame, 0 without the sheet
  Rect uv{0, 0, 1, 1};  // the frame's rectangle in texture coordinates
};

class ParticleSystem : public Component {
 public:
  struct MainModule {
    float duration = 5;  // seconds of one emission cycle
    bool loop = true;
    MinMax startLifetime = 5, startSpeed = 5, startSize = 1, startRotation = 0;
    Color startColor = Color::white();
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    ScalingMode scalingMode = ScalingMode::Local;
    bool playOnAwake = true;    // plays whenever the system becomes enabled
    float gravityModifier = 0;  // times 9.81 units/s² downwards in world space
  } main;

  struct Burst {
    float time;  // seconds into the cycle
    int count;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second
    std::vector<Burst> bursts;
  } emission;

  struct ShapeModule {
    bool enabled = true;  // off: a point
    ShapeType shape = ShapeType::Cone;
    float radius = 1;
    float angle = 25;  // cone only, degrees
  } shape;

  struct ColorOverLifetimeModule {
    bool enabled = false;
    Gradient color;  // multiplies the start colour
  } colorOverLifetime;

  struct SizeOverLifetimeModule {
    bool enabled = false;
    Curve size;  // multiplies the start size
  } sizeOverLifetime;

  struct RotationOverLifetimeModule {
    bool enabled = false;
    MinMax angularVelocity = 45;  // degrees per second
  } rotationOverLifetime;

  // The frame runs through the sheet over each particle's life, cycleCount times.
  struct TextureSheetAnimationModule {
    bool enabled = false;
    int tilesX = 1, tilesY = 1;
    SheetAnimation animation = SheetAnimation::WholeSheet;
    int rowIndex = 0;  // SingleRow only
    float cycleCount = 1;
  } textureSheetAnimation;

  // Starts emitting from the start of a cycle; a system already playing goes on unchanged.
  void Play(bool withChildren = true);
  // Stops emitting; the particles live out their lives unless clear is asked.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Emits count particles at once, playing or not.
  void Emit(int count);

  // From Play until Stop, or until a finished non-looping system has no particles left.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return cycleTime_; }

  // Copies the live particles into buffer, growing it when it is too small (it never
  // shrinks, so a kept buffer stops allocating); returns how many were copied.
  int GetParticles(std::vector<Particle>& buffer) const;

  void OnEnable() override;
  void LateUpdate() override;

  // Advances the system by dt seconds, as one frame does.
  void Simulate(float dt);

 private:
  void PlayOne();
  void EmitOne();
  void Age(Particle& p, float dt) const;
  void Refresh(Particle& p) const;

  std::vector<Particle> particles_;
  float cycleTime_ = 0;
  float rateCarry_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace engine
