// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "platform/log.h"

using namespace engine;

namespace {
// An empty path drives the animator's own object; a name such as "picture" drives that child.
AnimTrack Track(AnimProperty p, std::vector<AnimKey> keys, std::string path = {}) {
  AnimTrack t;
  t.property = p;
  t.keys = std::move(keys);
  t.path = std::move(path);
  return t;
}
}  // namespace

// One animator runs four states in turn. Each Play starts the state's clock again at zero, so the
// times below are sums of the steps since the last Play.
TEST(Animator, StatesInterpolateBetweenKeysThenHoldLoopOrMoveOn) {
  Engine engine;
  GameObject* tile = GameObject::Create("tile");
  GameObject* picture = GameObject::Create("picture", &tile->transform());
  glm::vec4 tint(0);
  auto* anim = tile->AddComponent<Animator>();

  // The length of 0 does not cut the state short: it runs on to its last key at 1 s.
  AnimState bump{"Bump", 0, false, "", {}};
  bump.tracks.push_back(
      Track(AnimProperty::LocalScale, {{0, glm::vec4(1)}, {0.5f, glm::vec4(2)}, {1, glm::vec4(1.5f)}}));
  AnimTrack colour = Track(AnimProperty::Custom, {{0, {1, 1, 1, 0}}, {1, {1, 1, 1, 1}}});
  // Set before the push_back, which copies the track together with its callback.
  colour.apply = [&](const glm::vec4& v) { tint = v; };
  bump.tracks.push_back(colour);
  AnimState spin{"Roll", 2, true, "", {}};
  spin.tracks.push_back(Track(AnimProperty::LocalEulerZ, {{0, glm::vec4(0)}, {2, glm::vec4(180)}}, "picture"));
  AnimState appear{"Appear", 0.5f, false, "Idle", {}};
  appear.tracks.push_back(Track(AnimProperty::LocalPosition, {{0, {0, -10, 0, 0}}, {0.5f, {0, 0, 0, 0}}}));
  AnimState idle{"Idle", 1, true, "", {}};
  anim->states = {bump, spin, appear, idle};
  EXPECT_EQ(anim->GetCurrentStateName(), "");
  EXPECT_FALSE(anim->IsPlaying());

  anim->Play("Bump");  // first values at once
  EXPECT_EQ(tile->transform().localScale, glm::vec3(1));
  EXPECT_EQ(tint.w, 0);
  // Halfway from 1 at 0 s to 2 at 0.5 s gives a scale of 1.5.
  engine.Step(0.25f);
  EXPECT_FLOAT_EQ(tile->transform().localScale.x, 1.5f);
  EXPECT_FLOAT_EQ(tint.w, 0.25f);
  engine.Step(0.5f * 0.6f);
  engine.Step(0.3f);
  // 0.35 s into the 0.5 s from 2 down to 1.5: 2 - 0.5 * 0.7 = 1.65.
  EXPECT_FLOAT_EQ(tile->transform().localScale.y, 1.65f);  // 0.85 s: between the last two keys
  engine.Step(0.25f);                                      // past the end: held
  EXPECT_EQ(tile->transform().localScale, glm::vec3(1.5f));
  EXPECT_EQ(tint.w, 1);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_EQ(anim->GetCurrentStateName(), "Bump");

  anim->Play("Roll");                              // drives the child, and loops
  for (int i = 0; i < 5; ++i) engine.Step(0.25f);  // 1.25 s
  // 1.25 s of 2 s is 0.625 of the half turn: 112.5 degrees.
  EXPECT_NEAR(picture->transform().localEulerAngles().z, 112.5f, 1e-3f);
  for (int i = 0; i < 4; ++i) engine.Step(0.25f);  // 2.25 s: the second round
  EXPECT_NEAR(picture->transform().localEulerAngles().z, 22.5f, 1e-3f);
  EXPECT_TRUE(anim->IsPlaying());
  // The time is not wrapped with the loop: 2.25 s / 2 s = 1.125, one whole round and an eighth.
  EXPECT_NEAR(anim->normalizedTime(), 1.125f, 1e-5f);

  anim->Play("Appear");  // ends on its last values, then moves on to Idle
  engine.Step(0.25f);
  EXPECT_FLOAT_EQ(tile->transform().localPosition.y, -5);
  // At 0.55 s the 0.5 s state is over. Idle has no tracks, so the zero position can only come from
  // Appear's last key, applied before the switch.
  engine.Step(0.3f);
  EXPECT_EQ(tile->transform().localPosition, glm::vec3(0));
  EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
  EXPECT_TRUE(anim->IsPlaying());

  platform::log::Capture log;
  anim->Play("Missing");
  // An unknown name leaves the current state in place.
  EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
  EXPECT_TRUE(log.Contains(platform::log::Level::Warning, "Animator.Play: State could not be found: Missing"));
}

TEST(Animator, DefaultStatePlaysWhenEnabled) {
  Engine engine;
  GameObject* g = GameObject::Create("g");
  // Inactive while it is set up, so that the states and the default name are there when the
  // animator is enabled.
  g->SetActive(false);
  auto* anim = g->AddComponent<Animator>();
  AnimState pulse{"Pulse", 1, true, "", {}};
  pulse.tracks.push_back(Track(AnimProperty::LocalPosition, {{0, glm::vec4(3)}, {1, glm::vec4(4)}}));
  anim->states = {pulse};
  anim->defaultState = "Pulse";
  g->SetActive(true);
  EXPECT_EQ(anim->GetCurrentStateName(), "Pulse");
  // The first key is applied on enabling, before a step has run.
  EXPECT_EQ(g->transform().localPosition, glm::vec3(3));
  engine.Step(0.5f * 0.5f);
  EXPECT_FLOAT_EQ(g->transform().localPosition.x, 3.25f);
}
