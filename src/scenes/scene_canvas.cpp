// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/scene_canvas.h"

#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas.h"
#include "scenes/scene_kit.h"

namespace scenes {

engine::RectTransform* MakeSceneCanvas(engine::CanvasScaler*& scaler) {
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform().localPosition = {0, 0, -10};
  cameraObject->AddComponent<engine::Camera>()->backgroundColor = kCream;

  engine::RectTransform* root = engine::RectTransform::Create("Canvas");
  root->gameObject().AddComponent<engine::Canvas>();
  scaler = root->gameObject().AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 800};
  return root;
}

}  // namespace scenes
