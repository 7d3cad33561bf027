// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The splash scene, top to bottom: the camera, a canvas with the paper background and the
// title art scaling in, and the timer that opens "Main". It also makes the objects that
// outlive scenes (the catalogue, the palettes, the ads manager), so they are ready before the
// home screen shows.
#include "scenes/splash.h"

#include <algorithm>

#include "app/animation_script.h"
#include "app/splash.h"
#include "engine/core/game_object.h"
#include "scenes/scene_canvas.h"
#include "scenes/scene_kit.h"
#include "scenes/survivors.h"

namespace scenes {

void BuildSplash(engine::Scene& /*scene*/) {
  MakeSurvivors();

  engine::layout::ScreenLayout* screen = nullptr;
  engine::RectTransform* root = MakeSceneCanvas(screen);
  Paint(Fill("Background", root), engine::Color::white(), Art("background"))->raycastTarget = false;

  engine::RectTransform* title = engine::RectTransform::Create("Title", root);
  engine::Image* art = Paint(title, engine::Color::white(), Art("title"));
  art->preserveAspect = true;
  art->raycastTarget = false;
  title->localScale = {0, 0, 0};
  title->gameObject().AddComponent<app::animationScript>()->Scale = true;
  engine::RectTransform* hello = engine::RectTransform::Create("Hello", root);
  Label(hello, tr("Let's colour!"), 40, kCoral, engine::TextAnchor::MiddleCenter, true);
  // The title in the middle, a little high, as wide as the window allows; the greeting under it.
  screen->describe = [title, hello](const engine::layout::Context& c) {
    namespace ly = engine::layout;
    const ly::Theme& t = c.theme;
    const float width = std::min(t.splashTitleWidth, c.size.x - 2 * t.margin);
    return ly::Stack({ly::Item(title).Size(width, t.splashTitleHeight).Shift({0, t.splashTitleLift}),
                      ly::Item(hello).Size(width, 60).Align(ly::Align::Center, ly::Align::End).Shift({0, t.greetingLift})});
  };
  screen->Relayout();

  auto* splash = root->gameObject().AddComponent<app::Splash>();
  splash->delayBeforeLouding = 2.0f;
  splash->sceneNameToLoad = "Main";
}

}  // namespace scenes
