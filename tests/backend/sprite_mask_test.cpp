// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sprite masks: a sprite that asks to be seen inside masks shows only through the mask's
// rectangle on screen, and not at all without a mask; other sprites ignore masks.
#include <gtest/gtest.h>

#include <memory>

#include "backend/screenshot.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/input/screen.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_mask.h"

namespace {

using cbtest::Rgb;
using cbtest::Screenshot;
using namespace engine;

// A sprite of side units (10 pixels a unit) in one colour, centred at x, y.
SpriteRenderer* Block(const char* name, float x, float y, float side, Color32 colour) {
  GameObject* g = GameObject::Create(name);
  g->transform().localPosition = {x, y, 0};
  auto* r = g->AddComponent<SpriteRenderer>();
  const int px = static_cast<int>(side * 10);
  r->sprite = Sprite::Create(std::make_shared<Texture2D>(px, px, colour), {0, 0, float(px), float(px)}, {0.5f, 0.5f}, 10);
  return r;
}

}  // namespace

TEST(SpriteMask, ShowsMaskedSpritesOnlyThroughItsWindow) {
  Screen::SetResolution(100, 100);
  Engine engine;
  auto backend = cbtest::Offscreen(100, 100);
  Renderer renderer(engine, *backend);
  GameObject* cam = GameObject::Create("Main Camera");
  cam->transform().localPosition = {0, 0, -10};
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = 5;  // 10 pixels a unit on a 100-pixel screen
  camera->backgroundColor = Color::black();

  SpriteRenderer* masked = Block("masked", 0, 0, 10, {255, 0, 0, 255});
  masked->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  Block("plain", 3.5f, -3.5f, 2, {0, 0, 255, 255})->sortingOrder = 1;
  GameObject* maskObject = GameObject::Create("mask");
  maskObject->transform().localPosition = {-2, 2, 0};
  auto* mask = maskObject->AddComponent<SpriteMask>();
  mask->sprite = Sprite::Create(std::make_shared<Texture2D>(20, 20), {0, 0, 20, 20}, {0.5f, 0.5f}, 10);

  engine.Step(1.0f / 60);
  Screenshot shot = Screenshot::Of(*backend);
  // The window: 2 x 2 units around (-2, 2), screen pixels 20..40 across and 60..80 up.
  EXPECT_EQ(shot.At(30, 70), (Rgb{255, 0, 0}));
  EXPECT_EQ(shot.At(50, 50), (Rgb{0, 0, 0}));
  EXPECT_EQ(shot.At(15, 70), (Rgb{0, 0, 0}));
  EXPECT_EQ(shot.At(85, 15), (Rgb{0, 0, 255}));  // not asking for masks: drawn as usual

  maskObject->SetActive(false);
  engine.Step(1.0f / 60);
  shot = Screenshot::Of(*backend);
  EXPECT_EQ(shot.At(30, 70), (Rgb{0, 0, 0}));
  EXPECT_EQ(shot.At(85, 15), (Rgb{0, 0, 255}));
}
