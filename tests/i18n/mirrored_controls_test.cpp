// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// In a language written right to left the controls whose direction reads as order turn round:
// the line widths and the zoom row run from the right, and a press near a horizontal slider's
// right end sets a low value. A panel standing on end and the page stay as they are. English
// is the same table unturned.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "colour/color_picker.h"
#include "engine/core/game_object.h"
#include "engine/graphics/texture2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/slider.h"
#include "e2e/session.h"
#include "platform/i18n.h"

namespace {

namespace i18n = platform::i18n;

class ReadingDirection : public e2e::Session {
 protected:
  void SetUp() override {
    i18n::SetCatalogueFolder(i18n::FindCatalogueFolder("", std::filesystem::read_symlink("/proc/self/exe").string()));
  }
  void TearDown() override {
    e2e::Session::TearDown();
    std::string error;
    i18n::Use("en", error);
  }


 public:
  using e2e::Session::Centre;
  // The screen x of a UI object's left and right edges.
  std::pair<float, float> Span(const std::string& name) const {
    engine::GameObject* object = engine::GameObject::Find(name);
    EXPECT_NE(object, nullptr) << name;
    if (!object) return {0, 0};
    auto& rect = dynamic_cast<engine::RectTransform&>(object->transform());
    engine::Canvas::ForceUpdateCanvases();
    glm::vec3 c[4];
    rect.GetWorldCorners(c);
    const engine::Camera* camera = object->GetComponentInParent<engine::Canvas>()->rootCanvas()->eventCamera();
    return {engine::RectTransformUtility::WorldToScreenPoint(camera, c[0]).x,
            engine::RectTransformUtility::WorldToScreenPoint(camera, c[2]).x};
  }
  // Taps a slider this far across from its left edge and returns the value's fraction it took.
  float TapAcross(const std::string& name, float fraction) {
    const auto [left, right] = Span(name);
    const glm::vec2 centre = Centre(name);
    const int x = static_cast<int>(left + (right - left) * fraction);
    Play("tap " + std::to_string(x) + " " + std::to_string(static_cast<int>(centre.y)) + "\nframes 2\n");
    return engine::GameObject::Find(name)->GetComponent<engine::Slider>()->normalizedValue();
  }
};

class MirroredControls : public ReadingDirection, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ReadingDirection::SetUp();
    std::string error;
    ASSERT_TRUE(i18n::Use(GetParam(), error)) << error;
  }
  bool rightToLeft() const { return std::string(GetParam()) == "ar"; }
};

TEST_P(MirroredControls, ControlsReadFromTheStartOfTheLine) {
  struct Case {
    const char* what;
    const char* scene;
    int width, height;
    const char* steps;
    bool turns;  // whether Arabic turns it round
    // True when the control reads the other way from English's.
    std::function<bool(MirroredControls&)> turned;
  };
  const auto widths = [](MirroredControls& t) { return t.Centre("width_small").x > t.Centre("width_large").x; };
  const auto zoomKeys = [](MirroredControls& t) { return t.Centre("ZoomOut").x > t.Centre("ZoomIn").x; };
  // Zooming out is the zoom slider's larger value: toward the zoom-out key, at the start.
  const auto zoomSlider = [](MirroredControls& t) { return t.TapAcross("ZoomSlider", 0.15f) < 0.5f; };
  const char* openWidths = "frames 5\nclick Brush\nframes 40\n";
  const char* openZoom = "frames 5\nclick Zoom\nframes 45\n";
  const Case cases[] = {
      {"line widths", "Play", 1080, 1920, openWidths, true, widths},
      {"zoom keys", "Play", 1080, 1920, openZoom, true, zoomKeys},
      {"zoom slider", "Play", 1080, 1920, openZoom, true, zoomSlider},
      {"hue slider", "Play", 1080, 1920, "frames 5\nclick ColorPickerButton\nframes 20\n", true,
       [](MirroredControls& t) { return t.TapAcross("HueSlider", 0.85f) < 0.5f; }},
      {"line width slider", "Controls", 1280, 800, "frames 5\n", true,
       [](MirroredControls& t) { return t.TapAcross("WidthSlider", 0.85f) < 0.5f; }},
      // Beside the wide rail a panel stands on end: its order runs up the screen in every language.
      {"standing line widths", "Play", 1280, 800, openWidths, false,
       [](MirroredControls& t) { return t.Centre("width_small").y > t.Centre("width_large").y; }},
      {"standing zoom keys", "Play", 1280, 800, openZoom, false,
       [](MirroredControls& t) { return t.Centre("ZoomOut").y > t.Centre("ZoomIn").y; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.scene, c.width, c.height, 12);
    Play(c.steps);
    EXPECT_EQ(c.turned(*this), c.turns && rightToLeft());
    e2e::Session::TearDown();
  }
}

// The hue under the slider's handle is the hue it picks, whichever way the strip runs.
TEST_P(MirroredControls, TheHueStripShowsTheHueItsSliderPicks) {
  Open("Play", 1280, 800, 12);
  Play("frames 5\nclick ColorPickerButton\nframes 20\n");
  for (float across : {0.3f, 0.7f}) {
    const float value = TapAcross("HueSlider", across);
    const engine::Texture2D& strip = *engine::GameObject::Find("HueSlider")->GetComponent<engine::Image>()->sprite->texture;
    const engine::Color shown = strip.GetPixel(static_cast<int>(across * static_cast<float>(strip.width() - 1)), 0);
    const engine::Color picked = app::HsvToRgb(360.0f * value, 1, 1);
    EXPECT_NEAR(shown.r, picked.r, 0.1f) << across;
    EXPECT_NEAR(shown.g, picked.g, 0.1f) << across;
    EXPECT_NEAR(shown.b, picked.b, 0.1f) << across;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, MirroredControls, ::testing::Values("en", "ar"),
                         [](const auto& info) { return std::string(info.param); });

// The page is a picture, not a line of text: it takes the same place in either language.
TEST_F(ReadingDirection, ThePageTakesTheSamePlaceInArabic) {
  std::pair<float, float> place[2];
  for (int i = 0; i < 2; ++i) {
    std::string error;
    ASSERT_TRUE(i18n::Use(i == 0 ? "en" : "ar", error)) << error;
    Open("Play", 1280, 800, 12);
    Play("frames 5\n");
    place[i] = Span("PageArea");
    e2e::Session::TearDown();
  }
  EXPECT_FLOAT_EQ(place[1].first, place[0].first);
  EXPECT_FLOAT_EQ(place[1].second, place[0].second);
}

}  // namespace
