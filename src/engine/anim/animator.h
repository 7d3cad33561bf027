// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Animator: named states of keyframed tracks, played by name. A track drives one property of
// the object or of a child found by path (local position, scale, Euler angles or their z, or
// any four floats handed to a setter, such as a graphic's colour); values are interpolated
// linearly between keys and held before the first and after the last. A state either loops,
// holds its end, or moves on to its next state. Advances in Update with the scaled frame time.
#pragma once

#include <functional>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

enum class AnimProperty { LocalPosition, LocalScale, LocalEulerAngles, LocalEulerZ, Custom };

struct AnimKey {
  float time;       // seconds from the state's start
  glm::vec4 value;  // x, y, z for the vector properties; x for an angle; all four for Custom
};

struct AnimTrack {
  AnimProperty property = AnimProperty::LocalPosition;
  std::string path;           // child names joined by '/' from the animator's object; empty: the object
  std::vector<AnimKey> keys;  // in time order
  std::function<void(const glm::vec4&)> apply;  // Custom: receives the value
};

struct AnimState {
  std::string name;
  float length = 0;  // seconds; 0: the last key's time
  bool loop = false;
  std::string next;  // played when a non-looping state ends; empty: hold the end
  std::vector<AnimTrack> tracks;
};

class Animator : public Component {
 public:
  std::vector<AnimState> states;
  std::string defaultState;  // played whenever the animator becomes enabled; empty: none
  float speed = 1.0f;

  // Starts the state from its beginning and shows its first values at once. An unknown name
  // logs a warning and changes nothing.
  void Play(std::string_view stateName);
  bool HasState(std::string_view stateName) const;
  // Empty before the first Play.
  const std::string& GetCurrentStateName() const { return current_; }
  // True while a state runs: always for a looping one, until its end for the others.
  bool IsPlaying() const { return playing_; }
  // Progress through the current state; whole loops count (1.5 = halfway through the second).
  float normalizedTime() const;

  void OnEnable() override;
  void Update() override;

  // The value of a track at time t, keys held at both ends.
  static glm::vec4 Sample(const AnimTrack& track, float t);

 private:
  const AnimState* Find(std::string_view name) const;
  void Apply(const AnimState& s, float t);
  static float LengthOf(const AnimState& s);

  std::string current_;
  float time_ = 0;
  bool playing_ = false;
};

}  // namespace engine
