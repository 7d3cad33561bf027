// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
// Plays named states of keyframed tracks on a transform and its children. Play looks the state up,
// rewinds the clock and writes its first values; Update then advances the clock, wraps it for a
// loop or stops it at the end, and Apply samples each track and writes the result to the child its
// path leads to. The current state is kept by name and looked up again on each use, not held as a
// pointer.
Transform* Resolve(Transform& root, const std::string& path) {
  Transform* t = &root;
  std::size_t begin = 0;
  while (t && begin < path.size()) {
    std::size_t end = path.find('/', begin);
    if (end == std::string::npos) end = path.size();
    if (end > begin) t = t->Find(std::string_view(path).substr(begin, end - begin));
    begin = end + 1;
  }
  return t;
}
}  // namespace

glm::vec4 Animator::Sample(const AnimTrack& track, float t) {
  const auto& k = track.keys;
  if (k.empty()) return glm::vec4(0.0f);
  if (t <= k.front().time) return k.front().value;
  if (t >= k.back().time) return k.back().value;
  // The two returns above leave t strictly between the end keys, so hi is neither the first key
  // nor past the last, and hi - 1 exists. Keys at 1 s and 3 s with values 0 and 10 give 2.5 at t =
  // 1.5.
  auto hi = std::upper_bound(k.begin(), k.end(), t, [](float v, const AnimKey& key) { return v < key.time; });
  auto lo = hi - 1;
  const float span = hi->time - lo->time;
  const float f = span > 0 ? (t - lo->time) / span : 1.0f;
  return lo->value + (hi->value - lo->value) * f;
}

float Animator::LengthOf(const AnimState& s) {
  if (s.length > 0) return s.length;
  float end = 0;
  for (const auto& tr : s.tracks)
    if (!tr.keys.empty()) end = std::max(end, tr.keys.back().time);
  return end;
}

const AnimState* Animator::Find(std::string_view name) const {
  for (const auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animator::HasState(std::string_view stateName) const { return Find(stateName) != nullptr; }

void Animator::Play(std::string_view stateName) {
  const AnimState* s = Find(stateName);
  if (!s) {
    Debug::LogWarning("Animator.Play: State could not be found: " + std::string(stateName));
    return;
  }
  current_ = s->name;
  time_ = 0;
  playing_ = true;
  Apply(*s, 0);
}

float Animator::normalizedTime() const {
  const AnimState* s = Find(current_);
  if (!s) return 0;
  const float len = LengthOf(*s);
  return len > 0 ? time_ / len : 1.0f;
}

void Animator::OnEnable() {
  if (!defaultState.empty()) Play(defaultState);
}

void Animator::Update() {
  if (!playing_) return;
  Engine::Current().RequestFrame();  // a running state needs every frame
  const AnimState* s = Find(current_);
  if (!s) {
    playing_ = false;
    return;
  }
  time_ += Time::deltaTime * speed;
  const float len = LengthOf(*s);
  // The clock itself is not wrapped, so normalizedTime can count loops: with length 2 and time 5
  // the sample is taken at 1 and the progress is 2.5. A looping state of length 0 falls through
  // and ends at once.
  if (s->loop && len > 0) {
    Apply(*s, std::fmod(time_, len));
    return;
  }
  if (time_ < len) {
    Apply(*s, time_);
    return;
  }
  time_ = len;
  Apply(*s, len);
  // Cleared before Play, which sets it again; the other order would stop the next state. If the
  // next name is unknown, the animator stays stopped on the end values.
  playing_ = false;
  if (!s->next.empty() && s->next != s->name) Play(s->next);
}

void Animator::Apply(const AnimState& s, float t) {
  for (const auto& track : s.tracks) {
    if (track.keys.empty()) continue;
    const glm::vec4 v = Sample(track, t);
    if (track.property == AnimProperty::Custom) {
      if (track.apply) track.apply(v);
      continue;
    }
    Transform* target = Resolve(transform(), track.path);
    if (!target) continue;
    switch (track.property) {
      case AnimProperty::LocalPosition:
        target->localPosition = glm::vec3(v);
        break;
      case AnimProperty::LocalScale:
        target->localScale = glm::vec3(v);
        break;
      case AnimProperty::LocalEulerAngles:
        target->SetLocalEulerAngles(glm::vec3(v));
        break;
      case AnimProperty::LocalEulerZ: {
        // Reads the angles back so that x and y keep their values.
        glm::vec3 e = target->localEulerAngles();
        e.z = v.x;
        target->SetLocalEulerAngles(e);
        break;
      }
      case AnimProperty::Custom:
        break;
    }
  }
}

}  // namespace engine
