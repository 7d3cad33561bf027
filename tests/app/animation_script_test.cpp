// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// animationScript on a menu element: the bouncing scale-in and the collapse, the spin, an
// element with no flags left alone, and the slide-out that opens the grid.
#include "app/animation_script.h"

#include <gtest/gtest.h>

#include "app/manager.h"
#include "engine/anim/tweens.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "platform/preference_store.h"

using namespace engine;
using app::animationScript;

namespace {

constexpr float kOutBounceAtHalf = 0.765625f;

class AnimatedElement : public ::testing::Test {
 protected:
  AnimatedElement() { parent->localPosition = {100, 50, 0}; }

  // An element under the parent, set up as scene data is: fields and placement before it wakes.
  animationScript* Make(bool scale, bool rotation, float speed = 0) {
    BuildScope scope;
    GameObject* g = GameObject::Create("element", parent);
    g->transform().localPosition = {30, 40, 0};
    g->transform().localScale = {0, 0, 0};
    auto* a = g->AddComponent<animationScript>();
    a->Scale = scale;
    a->Rotation = rotation;
    a->RotationSpeed = speed;
    return a;
  }
  void RunFor(float seconds, float dt = 0.1f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) engine.Step(dt);
  }

  Engine engine;
  Transform* parent = &GameObject::Create("parent")->transform();
};

}  // namespace

TEST_F(AnimatedElement, ShownElementBouncesUpToFullSizeInPointEightSeconds) {
  Transform& t = Make(true, false)->transform();
  RunFor(0.4f);
  EXPECT_NEAR(t.localScale.x, kOutBounceAtHalf, 1e-4f);
  EXPECT_NEAR(t.localScale.z, kOutBounceAtHalf, 1e-4f);
  RunFor(0.4f);
  EXPECT_EQ(t.localScale, glm::vec3(1));
  EXPECT_EQ(t.localPosition, glm::vec3(30, 40, 0));
}

TEST_F(AnimatedElement, HiddenElementCollapsesInItsOwnPlaceAndScalesInAgainThere) {
  animationScript* a = Make(true, false);
  Transform& t = a->transform();
  RunFor(0.2f);
  t.localPosition = {-700, 40, 0};  // slid away, as the play key is before the grid opens
  a->gameObject().SetActive(false);
  EXPECT_EQ(t.localPosition, glm::vec3(30, 40, 0));
  EXPECT_EQ(t.localScale, glm::vec3(0));
  RunFor(1.0f);  // the interrupted scale-in must not grow it while hidden
  EXPECT_EQ(t.localScale, glm::vec3(0));

  a->gameObject().SetActive(true);
  RunFor(0.4f);
  EXPECT_NEAR(t.localScale.y, kOutBounceAtHalf, 1e-4f);
  RunFor(0.5f);
  EXPECT_EQ(t.localScale, glm::vec3(1));
  EXPECT_EQ(t.position(), glm::vec3(130, 90, 0));
}

TEST_F(AnimatedElement, AUiElementReturnsToItsAnchoredPlaceOnAScreenOfAnotherSize) {
  RectTransform* panel = RectTransform::Create("panel");
  panel->SetSizeDelta({1000, 600});
  RectTransform* key;
  animationScript* a;
  {
    BuildScope scope;
    key = RectTransform::Create("key", panel);
    key->SetAnchors({0.5f, 0.28f}, {0.5f, 0.28f});
    key->SetAnchoredPosition({0, 0});
    a = key->gameObject().AddComponent<animationScript>();
    a->Scale = true;
  }
  RunFor(0.9f);
  a->ShowImageGroup();
  RunFor(0.6f);
  panel->SetSizeDelta({600, 1000});  // the screen turned
  a->gameObject().SetActive(false);
  a->gameObject().SetActive(true);
  EXPECT_EQ(key->anchoredPosition(), glm::vec2(0, 0));
  EXPECT_NEAR(key->localPosition.y, 1000 * 0.28f - 500, 1e-3f);
}

TEST_F(AnimatedElement, RotationSpinsAboutTheOwnZAxisByTheFrameTime) {
  Transform& t = Make(false, true, 90)->transform();
  t.SetLocalEulerAngles({30, 0, 0});  // tilted: the spin stays about the element's own z
  const glm::quat start = t.localRotation;
  RunFor(0.5f, 0.25f);
  const glm::quat expected = start * glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
  EXPECT_NEAR(glm::abs(glm::dot(t.localRotation, expected)), 1.0f, 1e-5f);
  EXPECT_EQ(t.localScale, glm::vec3(0));
}

TEST_F(AnimatedElement, WithoutFlagsNothingMovesUntilShowImageGroup) {
  animationScript* a = Make(false, false, 90);
  Transform& t = a->transform();
  const glm::quat rotation = t.localRotation;
  RunFor(0.5f);
  a->gameObject().SetActive(false);
  a->gameObject().SetActive(true);
  RunFor(0.5f);
  EXPECT_EQ(t.localPosition, glm::vec3(30, 40, 0));
  EXPECT_EQ(t.localScale, glm::vec3(0));
  EXPECT_EQ(t.localRotation, rotation);
  EXPECT_FALSE(tween::IsTweening(t));
}

TEST_F(AnimatedElement, ShowImageGroupSlidesToMinusFiveHundredThenOpensTheGrid) {
  platform::PreferenceStore store{":memory:"};
  platform::PreferenceStore::SetInstance(&store);
  auto* manager = GameObject::Create("Manager")->AddComponent<app::Manager>();
  manager->PlayPanel = GameObject::Create("PlayPanel");
  manager->SettingPanel = GameObject::Create("SettingPanel");
  manager->imageScroll = GameObject::Create("imageScroll");
  manager->imageScroll->SetActive(false);

  animationScript* a = Make(false, false);
  Transform& t = a->transform();
  a->ShowImageGroup();
  RunFor(0.1f);
  EXPECT_GT(t.position().x, 130);  // in-back first pulls the other way
  EXPECT_TRUE(manager->PlayPanel->activeSelf());

  RunFor(0.4f);
  EXPECT_EQ(t.position(), glm::vec3(-500, 90, 0));  // world x, through the parent
  EXPECT_FALSE(manager->PlayPanel->activeSelf());
  EXPECT_FALSE(manager->SettingPanel->activeSelf());
  EXPECT_TRUE(manager->imageScroll->activeSelf());
  platform::PreferenceStore::SetInstance(nullptr);
}

// Presses while the key slides away are ignored: one slide, one opening of the grid, and the
// key back in its place (and in view) when the home screen shows again.
TEST_F(AnimatedElement, ASecondPressWhileTheKeySlidesStartsNothing) {
  platform::PreferenceStore store{":memory:"};
  platform::PreferenceStore::SetInstance(&store);
  auto* manager = GameObject::Create("Manager")->AddComponent<app::Manager>();
  manager->PlayPanel = GameObject::Create("PlayPanel", parent);
  manager->SettingPanel = GameObject::Create("SettingPanel");
  manager->imageScroll = GameObject::Create("imageScroll");
  manager->imageScroll->SetActive(false);
  animationScript* a;
  {
    BuildScope scope;
    GameObject* g = GameObject::Create("key", &manager->PlayPanel->transform());
    g->transform().localPosition = {30, 40, 0};
    a = g->AddComponent<animationScript>();
    a->Scale = true;
  }
  RunFor(0.9f);
  a->ShowImageGroup();
  RunFor(0.1f);
  a->ShowImageGroup();
  a->ShowImageGroup();
  EXPECT_EQ(tween::Cancel(a->transform()), 1) << "only the first slide may run";
  a->ShowImageGroup();  // that slide was stopped from outside: a press starts another
  RunFor(0.6f);
  EXPECT_FALSE(manager->PlayPanel->activeSelf());
  RunFor(1.0f);  // nothing left to move the hidden key
  manager->Back();
  RunFor(0.9f);
  EXPECT_EQ(a->transform().localPosition, glm::vec3(30, 40, 0));
  EXPECT_EQ(a->transform().localScale, glm::vec3(1));
  platform::PreferenceStore::SetInstance(nullptr);
}
