// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Additive blending: a graphic whose material's shader adds draws in a batch of its own and
// adds its colour to the frame, for plain rectangles and for turned, textured triangles.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "backend/screenshot.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/screen.h"
#include "engine/graphics/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

using cbtest::Rgb;
using cbtest::Screenshot;
using namespace engine;

Image* Square(Transform& parent, glm::vec2 at, float side, Color colour) {
  RectTransform* rt = RectTransform::Create("square", &parent);
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta({side, side});
  rt->SetAnchoredPosition(at);
  Image* image = rt->gameObject().AddComponent<Image>();
  image->color = colour;
  return image;
}

}  // namespace

TEST(AdditiveBlend, AddsToTheFrameInABatchOfItsOwn) {
  ASSERT_NE(Shader::Find("UI/Particles/Additive"), nullptr);
  EXPECT_EQ(Shader::Find("No/Such/Shader"), nullptr);
  Screen::SetResolution(120, 60);
  Engine engine;
  auto backend = cbtest::Offscreen(120, 60);
  Renderer renderer(engine, *backend);
  RectTransform* root = RectTransform::Create("Canvas");
  root->gameObject().AddComponent<Canvas>();
  auto additive = std::make_shared<Material>(Shader::Find("UI/Particles/Additive"));

  // Grey ground; a plain additive square; a textured one turned by 45 degrees, so it goes
  // as triangles; and a plain alpha square after them.
  Square(*root, {0, 0}, 120, Color(0.25f, 0.25f, 0.25f, 1));
  Square(*root, {5, 5}, 20, Color(0.4f, 0.2f, 0, 1))->material = additive;
  Image* turned = Square(*root, {50, 20}, 20, Color(0, 0.4f, 0.4f, 0.5f));
  turned->material = additive;
  turned->sprite = Sprite::Create(std::make_shared<Texture2D>(4, 4, Color32{255, 255, 255, 255}));
  turned->transform().localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
  Square(*root, {90, 5}, 20, Color(0.4f, 0.2f, 0, 1));
  engine.Step(1.0f / 60);

  std::vector<platform::BlendMode> blends;
  for (const auto& b : renderer.lastBatches()) blends.push_back(b.blend);
  using platform::BlendMode;
  EXPECT_EQ(blends, (std::vector<BlendMode>{BlendMode::Alpha, BlendMode::Additive, BlendMode::Additive,
                                            BlendMode::Alpha}));
  Screenshot shot = Screenshot::Of(*backend);
  EXPECT_EQ(shot.At(15, 15), (Rgb{64 + 102, 64 + 51, 64}));
  // Colour times alpha is added: 0.4 x 0.5 of 255 is 51.
  EXPECT_EQ(shot.At(50, 34), (Rgb{64, 64 + 51, 64 + 51}));
  EXPECT_EQ(shot.At(100, 15), (Rgb{102, 51, 0}));  // alpha blending replaces
}
