// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The HSV picker on its own: the colour in its two forms, the change reports, the
// saturation/value square's texture, the coupling with the box slider and the hue slider,
// and the stored values.
#include "colour/color_picker.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "colour/load_value.h"
#include "engine/ui/box_slider.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_scene.h"
#include "platform/preference_store.h"
#include "support/temp_dir.h"

using namespace engine;
using app::ColorPicker;
using app::ColorValues;

namespace {

using Triple = std::array<float, 3>;

void ExpectHsv(const ColorPicker& p, Triple hsv) {
  EXPECT_FLOAT_EQ(p.H(), hsv[0]);
  EXPECT_FLOAT_EQ(p.S(), hsv[1]);
  EXPECT_FLOAT_EQ(p.V(), hsv[2]);
}

void ExpectColor(const Color& got, const Color& want) {
  EXPECT_NEAR(got.r, want.r, 1e-6f);
  EXPECT_NEAR(got.g, want.g, 1e-6f);
  EXPECT_NEAR(got.b, want.b, 1e-6f);
  EXPECT_NEAR(got.a, want.a, 1e-6f);
}

// [SECTION] the conversions ----------------------------------------------------------------

TEST(ColorConversions, RgbToHsvAndBackBySector) {
  struct Case {
    int r, g, b;
    float h, s, v;
  };
  const Case cases[] = {
      {255, 0, 0, 0, 1, 1},                    // red
      {255, 128, 0, 60.0f * 128 / 255, 1, 1},  // sector 0
      {0, 255, 0, 120, 1, 1},                  // green
      {0, 0, 255, 240, 1, 1},                  // blue
      {255, 0, 255, 300, 1, 1},                // magenta: the hue wraps into [0, 360)
      {255, 0, 1, 360 - 60.0f / 255, 1, 1},    // just below a full turn
      {128, 128, 128, 0, 0, 128 / 255.0f},     // grey: hue 0
      {0, 0, 0, 0, 0, 0},                      // black: saturation 0
      {51, 102, 204, 220, 0.75f, 0.8f},        // a blue
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
    app::Hsv hsv = app::RgbToHsv(c.r, c.g, c.b);
    EXPECT_NEAR(hsv.h, c.h, 1e-4f);
    EXPECT_FLOAT_EQ(hsv.s, c.s);
    EXPECT_FLOAT_EQ(hsv.v, c.v);
    ExpectColor(app::HsvToRgb(hsv.h, hsv.s, hsv.v, 0.5f), Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 0.5f));
  }
  // Every sector of the wheel, and a full turn counting as none.
  ExpectColor(app::HsvToRgb(60, 1, 1), Color(1, 1, 0));
  ExpectColor(app::HsvToRgb(180, 1, 1), Color(0, 1, 1));
  ExpectColor(app::HsvToRgb(360, 1, 1), Color(1, 0, 0));
  ExpectColor(app::HsvToRgb(90, 0.5f, 0.5f), Color(0.375f, 0.5f, 0.25f));
  ExpectColor(app::HsvToRgb(330, 1, 1), Color(1, 0, 0.5f));
}

// [SECTION] the colour and its reports ---------------------------------------------------------

// A picker that has not started: no square, no slider, the defaults of a new picker.
class BarePicker : public uitest::UiScene {
 protected:
  ColorPicker* picker = GameObject::Create("Picker")->AddComponent<ColorPicker>();
  std::vector<Color> colours;
  std::vector<Triple> hsvs;
  std::vector<char> order;  // 'c' for a colour report, 'h' for an HSV report

  BarePicker() {
    picker->onValueChanged.AddListener([this](Color c) {
      colours.push_back(c);
      order.push_back('c');
    });
    picker->onHSVChanged.AddListener([this](float h, float s, float v) {
      hsvs.push_back({h, s, v});
      order.push_back('h');
    });
  }
  // The picker goes first: closing, it may still report to the lists above.
  ~BarePicker() override { DestroyImmediate(&picker->gameObject()); }
};

TEST_F(BarePicker, RgbSettersRecomputeHsvFromWholeChannelValues) {
  struct Case {
    const char* name;
    void (*set)(ColorPicker&);
    Color rgba;
    Triple hsv;
  };
  const Case cases[] = {
      // 0.999 is channel 254, not 254.745: the fraction is dropped.
      {"R", [](ColorPicker& p) { p.SetR(0.999f); }, {0.999f, 0, 0, 1}, {0, 1, 254 / 255.0f}},
      {"G", [](ColorPicker& p) { p.SetG(0.5f); }, {1, 0.5f, 0, 1}, {127 / 255.0f / 6, 1, 1}},
      {"B", [](ColorPicker& p) { p.SetB(1); }, {1, 0, 1, 1}, {300 / 360.0f, 1, 1}},
      {"CurrentColor",
       [](ColorPicker& p) {
         p.SetCurrentColor({0.5f, 0.5f, 0.5f, 0.25f});
       },
       {0.5f, 0.5f, 0.5f, 0.25f},
       {0, 0, 127 / 255.0f}},
      // Opacity alone: the forms stay as a new picker has them (red, black).
      {"A", [](ColorPicker& p) { p.SetA(0.5f); }, {1, 0, 0, 0.5f}, {0, 0, 0}},
      {"AssignColor R",
       [](ColorPicker& p) { p.AssignColor(ColorValues::R, 0.999f); },
       {0.999f, 0, 0, 1},
       {0, 1, 254 / 255.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* g = GameObject::Create("Fresh");
    ColorPicker* fresh = g->AddComponent<ColorPicker>();
    std::vector<Color> seen;
    fresh->onValueChanged.AddListener([&](Color col) { seen.push_back(col); });
    c.set(*fresh);
    EXPECT_EQ(fresh->CurrentColor(), c.rgba);
    ExpectHsv(*fresh, c.hsv);
    EXPECT_EQ(seen, std::vector<Color>{c.rgba});
    DestroyImmediate(g);
  }
}

TEST_F(BarePicker, HsvSettersRecomputeRgbAndKeepOpacity) {
  picker->SetA(0.25f);
  picker->SetV(1);  // saturation 0: white
  ExpectColor(picker->CurrentColor(), {1, 1, 1, 0.25f});
  picker->SetS(1);
  ExpectColor(picker->CurrentColor(), {1, 0, 0, 0.25f});
  picker->AssignColor(ColorValues::Hue, 1 / 3.0f);
  ExpectColor(picker->CurrentColor(), {0, 1, 0, 0.25f});
  picker->AssignColor(ColorValues::Value, 0.5f);
  ExpectColor(picker->CurrentColor(), {0, 0.5f, 0, 0.25f});
  picker->AssignColor(ColorValues::Saturation, 0.5f);
  ExpectColor(picker->CurrentColor(), {0.25f, 0.5f, 0.25f, 0.25f});
  picker->SetH(1);  // a full turn is red again
  ExpectColor(picker->CurrentColor(), {0.5f, 0.25f, 0.25f, 0.25f});
  ExpectHsv(*picker, {1, 0.5f, 0.5f});  // HSV keeps what was set, not a recomputation

  // Each change reports the colour, then hue, saturation and value.
  ASSERT_EQ(colours.size(), 7u);
  EXPECT_EQ(order, (std::vector<char>{'c', 'h', 'c', 'h', 'c', 'h', 'c', 'h', 'c', 'h', 'c', 'h', 'c', 'h'}));
  EXPECT_EQ(colours.back(), picker->CurrentColor());
  EXPECT_EQ(hsvs.back(), (Triple{1, 0.5f, 0.5f}));
}

TEST_F(BarePicker, AnUnchangedValueSendsNothing) {
  picker->SetS(0);
  picker->SetH(0);
  picker->SetR(1);
  picker->SetA(1);
  picker->AssignColor(ColorValues::G, 0);
  picker->SetCurrentColor({1, 0, 0, 1.000001f});  // within the colours' equality
  EXPECT_TRUE(order.empty());
  ExpectColor(picker->CurrentColor(), {1, 0, 0, 1});
  ExpectHsv(*picker, {0, 0, 0});
}

// [SECTION] the square and the sliders --------------------------------------------------------

// The picker on its square (a 200 x 200 rect spanning screen x 300..500, y 250..450) with a
// box slider, and a hue slider (x 200..600, y 130..170) bound to it as the scene binds it.
class PickerScene : public uitest::UiScene {
 protected:
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* squareRect = MakeRect("Square", canvas->transform(), {0, 50}, {200, 200});
  RawImage* square = squareRect->gameObject().AddComponent<RawImage>();
  BoxSlider* box = squareRect->gameObject().AddComponent<BoxSlider>();
  ColorPicker* picker = squareRect->gameObject().AddComponent<ColorPicker>();
  Image* hueImage = MakeImage("Hue", canvas->transform(), {0, -150}, {400, 40});
  Slider* hue = hueImage->gameObject().AddComponent<Slider>();
  std::vector<Color> colours;
  std::vector<Triple> hsvs;
  std::vector<std::array<float, 2>> reports;  // what the box slider reported

  PickerScene() {
    hue->onValueChanged.AddListener([this](float v) { picker->SliderHueChanged(v); });
    picker->onValueChanged.AddListener([this](Color c) { colours.push_back(c); });
    picker->onHSVChanged.AddListener([this](float h, float s, float v) { hsvs.push_back({h, s, v}); });
    box->onValueChanged.AddListener([this](float x, float y) { reports.push_back({x, y}); });
  }
  // The square goes first: closing, the picker may still report to the lists above.
  ~PickerScene() override { DestroyImmediate(&squareRect->gameObject()); }
  void Started() {
    Frame();
    colours.clear();
    hsvs.clear();
    reports.clear();
  }
  std::array<float, 2> Box() const { return {box->normalizedValueX(), box->normalizedValueY()}; }
  Color32 Pixel(int x, int y) const { return square->texture->GetPixel32(x, y); }
};

TEST_F(PickerScene, StartsAtWhiteHueZeroWithTheSliderTopLeft) {
  Frame();
  EXPECT_EQ(picker->sprite, square);
  EXPECT_EQ(picker->slider, box);
  EXPECT_EQ(picker->CurrentColor(), Color::white());
  ExpectHsv(*picker, {0, 0, 1});
  EXPECT_EQ(colours, std::vector<Color>{Color::white()});
  EXPECT_EQ(picker->lastH, 0.0f);
  EXPECT_EQ(Box(), (std::array<float, 2>{0, 1}));
  EXPECT_TRUE(picker->listen);
  ASSERT_TRUE(square->texture);
}

TEST_F(PickerScene, SquareShowsSaturationAcrossAndValueUpForTheHue) {
  Started();
  ASSERT_TRUE(square->texture);
  EXPECT_EQ(square->texture->width(), 100);
  EXPECT_EQ(square->texture->height(), 100);
  struct Case {
    int x, y;
    Color32 hue0, hue120;
  };
  // The last column and row stand for 0.99; channels round to the nearest byte.
  const Case cases[] = {
      {0, 0, {0, 0, 0, 255}, {0, 0, 0, 255}},  // value 0 is black whatever the hue
      {99, 0, {0, 0, 0, 255}, {0, 0, 0, 255}},
      {0, 99, {252, 252, 252, 255}, {252, 252, 252, 255}},  // saturation 0 is grey
      {99, 99, {252, 3, 3, 255}, {3, 252, 3, 255}},
      {50, 50, {128, 64, 64, 255}, {64, 128, 64, 255}},  // 127.5 rounds to even
      {25, 80, {204, 153, 153, 255}, {153, 204, 153, 255}},
  };
  for (const Case& c : cases) EXPECT_EQ(Pixel(c.x, c.y), c.hue0) << c.x << "," << c.y;

  std::weak_ptr<Texture2D> old = square->texture;
  picker->SetH(1 / 3.0f);
  EXPECT_TRUE(old.expired()) << "the previous texture was kept";
  EXPECT_EQ(picker->lastH, 1 / 3.0f);
  for (const Case& c : cases) EXPECT_EQ(Pixel(c.x, c.y), c.hue120) << c.x << "," << c.y;
  EXPECT_EQ(square->texture->pendingUploadArea(), (RectInt{0, 0, 100, 100}));
}

TEST_F(PickerScene, GreyGivesHueZeroAndRebuildsTheSquareOnlyWhenTheHueChanged) {
  Started();
  // Weak references: a rebuilt square drops the old texture (an address can be reused).
  std::weak_ptr<Texture2D> built = square->texture;
  picker->SetCurrentColor(Color::gray());
  ExpectHsv(*picker, {0, 0, 127 / 255.0f});
  EXPECT_EQ(square->texture, built.lock()) << "hue 0 again: nothing to rebuild";

  picker->SetH(0.5f);
  built = square->texture;
  picker->SetCurrentColor({0.25f, 0.25f, 0.25f, 1});
  ExpectHsv(*picker, {0, 0, 63 / 255.0f});
  EXPECT_TRUE(built.expired());
  EXPECT_EQ(picker->lastH, 0.0f);
  EXPECT_EQ(Pixel(99, 99), (Color32{252, 3, 3, 255}));
}

TEST_F(PickerScene, SettingTheSameSaturationLeavesTheSliderAlone) {
  Started();
  picker->SetS(0);
  EXPECT_TRUE(colours.empty());
  EXPECT_TRUE(reports.empty());

  // A new value moves the slider, whose report is not taken back as input.
  picker->SetS(0.5f);
  picker->SetV(0.25f);
  EXPECT_EQ(Box(), (std::array<float, 2>{0.5f, 0.25f}));
  EXPECT_EQ(reports.size(), 2u);
  EXPECT_EQ(colours.size(), 2u);
  ExpectHsv(*picker, {0, 0.5f, 0.25f});
  EXPECT_TRUE(picker->listen);
}

TEST_F(PickerScene, DragEndsAtTheDraggedPositionThroughTheEchoes) {
  Started();
  Down(350, 300);  // (0.25, 0.25) of the square
  // Saturation first: its report still carries the old value, so the slider's y goes back
  // to 1 for a moment, then forward when the value follows.
  EXPECT_EQ(hsvs, (std::vector<Triple>{{0, 0.25f, 1}, {0, 0.25f, 0.25f}}));
  EXPECT_EQ(reports, (std::vector<std::array<float, 2>>{{0.25f, 0.25f}, {0.25f, 1}, {0.25f, 0.25f}}));
  EXPECT_EQ(Box(), (std::array<float, 2>{0.25f, 0.25f}));
  ExpectColor(picker->CurrentColor(), app::HsvToRgb(0, 0.25f, 0.25f));

  MoveTo(450, 400);  // (0.75, 0.75)
  Up(450, 400);
  EXPECT_EQ(Box(), (std::array<float, 2>{0.75f, 0.75f}));
  ExpectHsv(*picker, {0, 0.75f, 0.75f});
  EXPECT_EQ(colours.size(), 4u);
  EXPECT_TRUE(picker->listen);

  // The hue slider turns the hue and rebuilds the square; the box stays where it was.
  std::weak_ptr<Texture2D> built = square->texture;
  Tap(500, 150);  // 0.75 along the hue slider
  ExpectHsv(*picker, {0.75f, 0.75f, 0.75f});
  ExpectColor(picker->CurrentColor(), app::HsvToRgb(270, 0.75f, 0.75f));
  EXPECT_TRUE(built.expired());
  EXPECT_EQ(Box(), (std::array<float, 2>{0.75f, 0.75f}));
}

TEST_F(PickerScene, ValuesTheSliderCannotShowAreNotOverwrittenByItsReport) {
  Started();
  picker->SetS(0.5f);
  picker->SetS(1.5f);  // the slider moves to its end, 1, and reports it
  EXPECT_EQ(Box()[0], 1.0f);
  EXPECT_EQ(picker->S(), 1.5f) << "the slider's report was taken as input";
  picker->SetS(2);  // the slider is at its end already and has nothing to report
  EXPECT_TRUE(picker->listen);
  Down(350, 300);  // so the next drag is still heard
  ExpectHsv(*picker, {0, 0.25f, 0.25f});
}

TEST_F(PickerScene, DestroyedPickerNoLongerHearsTheSlider) {
  Started();
  DestroyImmediate(picker);
  Frame();  // its memory is gone now
  box->SetNormalizedValues(0.5f, 0.5f);
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_TRUE(hsvs.empty());
}

// [SECTION] stored values --------------------------------------------------------------------

TEST(LoadValue, ReadsTheStoredValuesOrThePickersStart) {
  cbtest::TempDir dir;
  {
    platform::PreferenceStore store(dir.File("prefs.db"));
    platform::PreferenceStore::SetInstance(&store);
    EXPECT_EQ(app::LoadValue::hueValue(), 0.0f);
    EXPECT_EQ(app::LoadValue::saturationValue(), 0.0f);
    EXPECT_EQ(app::LoadValue::Value(), 1.0f);

    Engine engine;
    ColorPicker* picker = GameObject::Create("Picker")->AddComponent<ColorPicker>();
    picker->SetH(0.625f);
    picker->SetS(0.5f);
    picker->SetV(0.25f);
    picker->_save();
    platform::PreferenceStore::SetInstance(nullptr);
  }
  // Saved to the file, as floats under their keys.
  platform::PreferenceStore reopened(dir.File("prefs.db"));
  platform::PreferenceStore::SetInstance(&reopened);
  EXPECT_EQ(app::LoadValue::hueValue(), 0.625f);
  EXPECT_EQ(app::LoadValue::saturationValue(), 0.5f);
  EXPECT_EQ(app::LoadValue::Value(), 0.25f);
  reopened.SetInt("Value", 3);  // not a float: the default again
  EXPECT_EQ(app::LoadValue::Value(), 1.0f);
  platform::PreferenceStore::SetInstance(nullptr);
}

}  // namespace
