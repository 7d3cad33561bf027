// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Toggles and their groups, the box slider and the slider, driven from code and by pointer.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/box_slider.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui_scene.h"

using namespace engine;

namespace {

class ControlsTest : public uitest::UiScene {
 protected:
  Canvas* canvas = MakeCanvas("canvas");
  Transform& root = canvas->transform();
  std::vector<std::string> changes;

  Toggle* MakeToggle(const std::string& name, glm::vec2 at, ToggleGroup* group, bool on) {
    Image* back = MakeImage(name, root, at, {100, 100});
    Image* check = MakeImage(name + "Check", back->transform(), {0, 0}, {50, 50});
    Toggle* t = back->gameObject().AddComponent<Toggle>();
    t->graphic = check;
    t->group = group;
    t->SetIsOnWithoutNotify(on);
    t->onValueChanged.AddListener([this, name](bool v) { changes.push_back(name + (v ? " on" : " off")); });
    return t;
  }
};

}  // namespace

TEST_F(ControlsTest, TogglesInAGroupStayOneChoice) {
  ToggleGroup* group = GameObject::Create("group")->AddComponent<ToggleGroup>();
  Toggle* bucket = MakeToggle("bucket", {-100, 0}, group, true);
  Toggle* brush = MakeToggle("brush", {100, 0}, group, false);
  Frame();

  brush->SetIsOn(true);
  EXPECT_EQ(changes, (std::vector<std::string>{"bucket off", "brush on"}));
  EXPECT_FALSE(bucket->isOn());
  EXPECT_FLOAT_EQ(bucket->graphic->tint.a, 0);  // its check mark is hidden
  EXPECT_FLOAT_EQ(brush->graphic->tint.a, 1);

  changes.clear();
  brush->SetIsOn(false);  // the last one on stays on
  Tap(500, 300);          // so does clicking it
  EXPECT_TRUE(brush->isOn());
  EXPECT_TRUE(changes.empty());

  Tap(300, 300);  // a click on the other switches over
  EXPECT_TRUE(bucket->isOn());
  EXPECT_FALSE(brush->isOn());
  EXPECT_EQ(changes, (std::vector<std::string>{"brush off", "bucket on"}));

  group->allowSwitchOff = true;
  bucket->SetIsOn(false);
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, GroupThatMayNotBeEmptySwitchesItsFirstToggleOnAtStart) {
  ToggleGroup* group = GameObject::Create("group")->AddComponent<ToggleGroup>();
  Toggle* a = MakeToggle("a", {-100, 0}, group, false);
  Toggle* b = MakeToggle("b", {100, 0}, group, false);
  Frame();
  EXPECT_TRUE(a->isOn());
  EXPECT_FALSE(b->isOn());
}

TEST_F(ControlsTest, NonInteractableControlsIgnorePressesAndShowDisabled) {
  Image* image = MakeImage("undo", root, {0, 0}, {100, 100});
  Button* undo = image->gameObject().AddComponent<Button>();
  int clicks = 0;
  undo->onClick.AddListener([&] { ++clicks; });
  undo->interactable = false;
  Tap(400, 300);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(image->tint, undo->colors.disabledColor);
  undo->interactable = true;
  canvas->gameObject().AddComponent<CanvasGroup>()->interactable = false;
  Tap(400, 300);
  EXPECT_EQ(clicks, 0);
  canvas->gameObject().GetComponent<CanvasGroup>()->interactable = true;
  Tap(400, 300);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image->tint, undo->colors.highlightedColor);  // the mouse is still over it
}

TEST_F(ControlsTest, BoxSliderReportsOnlyRealChanges) {
  // A 200 x 100 box with its lower-left corner at screen (300, 250).
  BoxSlider* box = MakeImage("box", root, {0, 0}, {200, 100})->gameObject().AddComponent<BoxSlider>();
  std::vector<std::pair<float, float>> reports;
  box->onValueChanged.AddListener([&](float x, float y) { reports.push_back({x, y}); });

  box->SetNormalizedValueX(0.5f);
  box->SetNormalizedValueX(0.5f);
  box->SetNormalizedValues(0.5f, 0);
  box->SetNormalizedValueY(3);  // clamped to 1
  box->SetValuesWithoutNotify(0.1f, 0.1f);
  EXPECT_EQ(reports, (std::vector<std::pair<float, float>>{{0.5f, 0}, {0.5f, 1}}));

  reports.clear();
  Down(350, 275);       // a press sets both at once
  MoveTo(350, 275.5f);  // the same place in x, a new y
  MoveTo(350, 275.5f);
  Up(350, 275.5f);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_FLOAT_EQ(reports[0].first, 0.25f);
  EXPECT_FLOAT_EQ(reports[0].second, 0.25f);
  EXPECT_FLOAT_EQ(reports[1].second, 0.255f);
}

TEST_F(ControlsTest, SliderFollowsThePointerWithinItsRange) {
  // A 200-wide track from screen x 300 to 500, its fill and handle inside.
  RectTransform* track = MakeImage("track", root, {0, 0}, {200, 20})->rectTransform();
  RectTransform* fill = MakeRect("fill", *track, {0, 0}, {0, 0});
  RectTransform* area = MakeRect("handleArea", *track, {0, 0}, {0, 0});
  area->SetAnchors({0, 0}, {1, 1});
  RectTransform* handle = MakeRect("handle", *area, {0, 0}, {10, 20});
  Slider* slider = track->gameObject().AddComponent<Slider>();
  slider->fillRect = fill;
  slider->handleRect = handle;
  slider->minValue = 2;
  slider->maxValue = 5;
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  Frame();  // rects given after the slider was made show its value too
  EXPECT_EQ(handle->anchorMin(), glm::vec2(0, 0));
  EXPECT_EQ(fill->anchorMax(), glm::vec2(0, 1));

  slider->SetValue(9);
  EXPECT_FLOAT_EQ(slider->value(), 5);
  EXPECT_EQ(fill->anchorMax(), glm::vec2(1, 1));
  slider->SetValue(3.5f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
  EXPECT_EQ(handle->anchorMin(), glm::vec2(0.5f, 0));

  values.clear();
  Down(350, 300);    // a quarter along the track
  MoveTo(353, 300);  // dragging needs no threshold
  Up(353, 300);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_FLOAT_EQ(values[0], 2.75f);
  EXPECT_NEAR(values[1], 2.795f, 1e-4f);

  slider->wholeNumbers = true;
  slider->SetValue(3.4f);
  EXPECT_FLOAT_EQ(slider->value(), 3);
}
