// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Picking a colour with the picker, filling with it, and saving the picture to the gallery.
#include <gtest/gtest.h>

#include <filesystem>

#include "colouring/brush.h"
#include "colouring/game_manager.h"
#include "session.h"

namespace {

class PickerAndGallery : public e2e::Session {};

std::string Tap(glm::vec2 p) { return "tap " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y)) + "\n"; }

}  // namespace

TEST_F(PickerAndGallery, PickedColourFillsThePageAndTheGalleryGetsThePage) {
  Open("Play", 1280, 800, 12);
  services->SetFixedLocalTime(platform::LocalDateTime{2026, 2, 3, 9, 5, 7});
  Play("frames 5\nclick ColorPickerButton\nframes 20\n");
  const glm::vec2 hue = Centre("HueSlider"), square = Centre("Square");
  // A third along the hue slider (green), then the square's upper right (strong and bright).
  Play(Tap(hue + glm::vec2(-200 + 400 / 3.0f, 0)) + "frames 2\n" + Tap(square + glm::vec2(150, 150)) +
       "frames 2\nclick ClosePicker\nframes 5\n");
  const engine::Color picked = app::GameManager::instance->currentBrush->CurrentColor;
  EXPECT_GT(picked.g, picked.r + 0.3f) << "a green was picked";
  EXPECT_GT(picked.g, 0.6f);

  Play("tap-page 12 " + std::to_string(PageTexture().height() - 1 - 12) + "\nframes 2\n");
  EXPECT_EQ(PageTexture().GetPixel32(12, 12), engine::Color32(picked));

  Play("click ShareButton\nframes 40\nclick SaveToGallery\nframes 5\n");
  const std::string saved = dir.File("Pictures/MyArt/My img_0302090507.png");
  ASSERT_TRUE(std::filesystem::exists(saved)) << saved;
  platform::Image png = Decode(saved);
  EXPECT_EQ(png.width, PageTexture().width());
  EXPECT_EQ(png.rgba, PageTexture().TopDownRGBA());
}
