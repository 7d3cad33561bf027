// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The splash scene, top to bottom: the camera, a canvas with the paper background and the
// title art scaling in, and the timer that opens "Main". It also makes the objects that
// outlive scenes (the catalogue, the palettes, the ads manager), so they are ready before the
// home screen shows.
#include "scenes/splash.h"

#include "app/animation_script.h"
#include "app/splash.h"
#include "engine/core/game_object.h"
#include "scenes/scene_canvas.h"
#include "scenes/scene_kit.h"
#include "scenes/survivors.h"

namespace scenes {

void BuildSplash(engine::Scene& /*scene*/) {
  MakeSurvivors();

  engine::CanvasScaler* scaler = nullptr;
  engine::RectTransform* root = MakeSceneCanvas(scaler);
  root->gameObject().AddComponent<OrientationMatch>();
  Paint(Fill("Background", root), engine::Color::white(), Art("background"))->raycastTarget = false;

  engine::RectTransform* title = Box("Title", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {900, 450});
  engine::Image* art = Paint(title, engine::Color::white(), Art("title"));
  art->preserveAspect = true;
  art->raycastTarget = false;
  title->localScale = {0, 0, 0};
  title->gameObject().AddComponent<app::animationScript>()->Scale = true;
  Label(Box("Hello", root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 90}, {900, 60}), tr("Let's colour!"), 40, kCoral,
        engine::TextAnchor::MiddleCenter, true);

  auto* splash = root->gameObject().AddComponent<app::Splash>();
  splash->delayBeforeLouding = 2.0f;
  splash->sceneNameToLoad = "Main";
}

}  // namespace scenes
