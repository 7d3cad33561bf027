// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The whole app from launch: splash, home screen, the grid, a page opened, coloured and kept,
// and back on the grid, whose tile now shows the kept picture.
#include <gtest/gtest.h>

#include <algorithm>

#include "colour/color_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "session.h"

namespace {

class LaunchSession : public e2e::Session {};

}  // namespace

TEST_F(LaunchSession, ColourAPageFromTheGridAndSeeItKeptInTheGrid) {
  Open("Splash", 1280, 800);
  Play("frames 130\n");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Main");
  Play("click PlayButton\nframes 80\n");
  ASSERT_NE(engine::GameObject::Find("GroupImage0"), nullptr);

  Play("click 11\nframes 20\n");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Play");
  EXPECT_EQ(store->GetInt("ImageId"), 11);
  // Fill the page's background (its corner region) with the first bucket pen.
  engine::Texture2D& page = PageTexture();
  const glm::ivec2 seed{12, 12};
  ASSERT_NE(page.GetPixel32(seed.x, seed.y), (engine::Color32{0, 0, 0, 255}));
  const engine::Color32 pen(app::ColorManager::instance->listBucket[0].BucketColor);
  Play("tap-page 40 " + std::to_string(page.height() - 1 - 40) + "\nframes 2\n");
  ASSERT_EQ(page.GetPixel32(seed.x, seed.y), pen);

  Play("click HomeButton\nframes 10\nclick KeepAndGoHome\nframes 90\nscreenshot grid.png\n");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Main");
  engine::GameObject* tile = engine::GameObject::Find("11");
  ASSERT_NE(tile, nullptr) << "the grid shows at once after a return from a page";
  auto images = tile->GetComponentsInChildren<engine::Image>();
  ASSERT_GE(images.size(), 2u);
  engine::Image* picture = images[1];
  EXPECT_EQ(picture->sprite->texture->GetPixel32(seed.x, seed.y), pen);

  // On screen: the tile's picture is the page fitted into its rect; its lower-left corner
  // region shows the kept colour.
  auto& rt = dynamic_cast<engine::RectTransform&>(picture->transform());
  glm::vec3 c[4];
  rt.GetWorldCorners(c);
  const float w = c[3].x - c[0].x, h = c[1].y - c[0].y, side = std::min(w, h);
  const glm::vec2 corner{c[0].x + (w - side) / 2, c[0].y + (h - side) / 2};
  const glm::vec2 spot = corner + glm::vec2(side * 0.03f, side * 0.03f);
  EXPECT_EQ(At(Screenshot("grid.png"), glm::round(spot)), pen);
}
