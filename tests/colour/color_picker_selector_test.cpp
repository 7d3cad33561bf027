// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The picker on the colouring screen: the swatch that opens its panel, the previews that
// follow the picked colour, and the hand-over of the colour when the panel closes.
#include "colour/color_picker_selector.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "colour/color_image.h"
#include "colour/color_picker.h"
#include "engine/ui/box_slider.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "palette_screen.h"

using namespace colourtest;
using app::ColorImage;
using app::ColorPicker;
using app::ColorPickerSelector;

namespace {

// The palette screen with the picker's panel, hidden at first: the square (screen x 300..500,
// y 250..450) with its box slider, a preview and a close button (at 550, 150). The swatch
// that opens it sits at (50, 450), its fields filled after it was added, as a scene does.
class PickerPanelScreen : public PaletteScreen {
 protected:
  RectTransform* panelRect = MakeRect("ColorPickerPanel", canvas->transform(), {0, 0}, {400, 400});
  GameObject* panel = &panelRect->gameObject();
  ColorPicker* picker = nullptr;
  BoxSlider* box = nullptr;
  Image* preview = nullptr;
  Image* face = MakeImage("Swatch", canvas->transform(), {-350, 150}, {60, 60});
  ColorPickerSelector* selector = nullptr;
  std::vector<std::string> switched;

  PickerPanelScreen() {
    screen->selectColor = AudioClip::Create("selectColor", 0.5f);
    panel->SetActive(false);
    RectTransform* square = MakeRect("Square", *panelRect, {0, 50}, {200, 200});
    square->gameObject().AddComponent<RawImage>();
    box = square->gameObject().AddComponent<BoxSlider>();
    picker = square->gameObject().AddComponent<ColorPicker>();
    preview = MakeImage("Preview", *panelRect, {-150, -150}, {50, 50});
    preview->gameObject().AddComponent<ColorImage>()->picker = picker;
    auto* close = MakeImage("Close", *panelRect, {150, -150}, {60, 60})->gameObject().AddComponent<Button>();
    close->onClick.AddListener([this] { panel->SetActive(false); });

    selector = face->gameObject().AddComponent<ColorPickerSelector>();
    selector->picker = picker;
    selector->ColorPickerPanel = panel;
    selector->BgImage = face;

    // The tool toggles as the tool bar binds them.
    bucketTool->onValueChanged.AddListener([this](bool on) {
      switched.push_back(std::string("Bucket ") + (on ? "on" : "off"));
      if (on) generator->GenerateBucket();
    });
    brushTool->onValueChanged.AddListener([this](bool on) {
      switched.push_back(std::string("Brush ") + (on ? "on" : "off"));
      if (on) generator->GenerateBrush();
    });
    bucketTool->SetIsOnWithoutNotify(true);
    generator->GenerateBucket();
    Frame();
  }
  // The panel goes first: closing, the picker still reports to the fixture's objects.
  ~PickerPanelScreen() override { DestroyImmediate(panel); }

  void Open() { Tap(50, 450); }
  void Close() { Tap(550, 150); }
  // The eraser's state: neither palette tool on, no pen lifted, the current colour white.
  void ChooseEraser() {
    bucketTool->SetIsOnWithoutNotify(false);
    brushTool->SetIsOnWithoutNotify(false);
    screen->tool = app::PaintTool::Eraser;
    for (SelectPen* pen : GameObject::FindObjectsOfType<SelectPen>()) pen->test();
  }
};

TEST_F(PickerPanelScreen, OpeningBringsBackThePaletteToolLowersThePensAndShowsThePanel) {
  for (const char* tool : {"Bucket", "Brush"}) {
    SCOPED_TRACE(tool);
    if (std::string(tool) == "Brush") {
      generator->GenerateBrush();
      Frame();
    }
    brush->CurrentColor = Color::red();
    Pen(0)->transform().localPosition.y = 30;  // a lifted pen, as after a touch
    ChooseEraser();
    switched.clear();
    const std::size_t played = source->playLog().size();
    face->transform().localScale = {0.5f, 0.5f, 0.5f};

    Open();
    EXPECT_EQ(switched, std::vector<std::string>{std::string(tool) + " on"});
    EXPECT_EQ(Pen(0)->gameObject().tag, tool) << "the row was rebuilt for another palette";
    for (float height : Heights()) EXPECT_EQ(height, 0.0f);
    EXPECT_EQ(Current(), Color::white());
    EXPECT_TRUE(panel->activeSelf());
    ASSERT_EQ(source->playLog().size(), played + 1);
    EXPECT_EQ(PlayedClips().back(), "selectColor");
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(face->transform().localScale, glm::vec3(1.0f));

    // The picker started at white: the swatch and the preview show it.
    EXPECT_EQ(picker->CurrentColor(), Color::white());
    EXPECT_EQ(face->color, Color::white());
    EXPECT_EQ(selector->SelectedPickerColor, Color::white());
    EXPECT_EQ(preview->color, Color::white());
    Close();
  }
}

TEST_F(PickerPanelScreen, ClosingHandsOverThePickedColourNeverDarkerThanValue004) {
  struct Case {
    float value, handedOver;
  };
  for (const Case c : {Case{0.0f, 0.04f}, Case{0.02f, 0.04f}, Case{0.04f, 0.04f}, Case{0.5f, 0.5f}}) {
    SCOPED_TRACE(c.value);
    Open();
    picker->SetH(1 / 3.0f);
    picker->SetS(1);
    picker->SetV(c.value);
    EXPECT_EQ(Current(), Color::white()) << "the current colour is white while the picker is open";

    Close();
    EXPECT_FALSE(panel->activeSelf());
    const Color want = app::HsvToRgb(120, 1, c.handedOver);
    EXPECT_FLOAT_EQ(picker->V(), c.handedOver);
    EXPECT_FLOAT_EQ(box->normalizedValueY(), c.handedOver);
    EXPECT_EQ(Current(), want);
    EXPECT_EQ(picker->cc, want);
    EXPECT_EQ(face->color, want);
    EXPECT_EQ(selector->SelectedPickerColor, want);
    EXPECT_EQ(preview->color, want);

    // Reopened, the picker keeps its colour while the current colour is white again.
    Open();
    Frame();
    EXPECT_EQ(Current(), Color::white());
    EXPECT_EQ(picker->CurrentColor(), want);
    Close();
    EXPECT_EQ(Current(), want);
  }
}

TEST_F(PickerPanelScreen, ADragOnTheSquareBecomesTheCurrentColourOnClosing) {
  Open();
  Frame();
  Down(450, 300);  // saturation 0.75, value 0.25
  MoveTo(400, 350);
  Up(400, 350);  // saturation 0.5, value 0.5
  Close();
  EXPECT_EQ(Current(), Color(0.5f, 0.25f, 0.25f, 1));
  EXPECT_EQ(preview->color, Color(0.5f, 0.25f, 0.25f, 1));
}

TEST_F(PickerPanelScreen, FollowersStopListeningWhenDestroyed) {
  Open();
  Frame();
  const int listeners = picker->onValueChanged.listenerCount();
  DestroyImmediate(&preview->gameObject());
  DestroyImmediate(selector);
  Frame();  // their memory is gone now
  EXPECT_EQ(picker->onValueChanged.listenerCount(), listeners - 2);
  picker->SetV(0.5f);  // reaches no destroyed follower
  EXPECT_EQ(face->color, Color::white());
}

}  // namespace
