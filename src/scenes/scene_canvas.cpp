// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/scene_canvas.h"

#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas.h"
#include "scenes/scene_kit.h"

namespace scenes {

// Starts a screen by building a root object that carries the canvas, its scaler and its layout.
// MakeSceneCanvas puts the main camera in place first, then comes through here for a canvas at the
// default sorting order. The layout goes back through the reference parameter, the root rect as
// the result.
engine::RectTransform* MakeScreenCanvas(const std::string& name, engine::layout::ScreenLayout*& layout,
                                        int sortingOrder) {
  engine::RectTransform* root = engine::RectTransform::Create(name);
  root->gameObject().AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  root->gameObject().AddComponent<engine::CanvasScaler>();
  layout = root->gameObject().AddComponent<engine::layout::ScreenLayout>();
  return root;
}

engine::RectTransform* MakeSceneCanvas(engine::layout::ScreenLayout*& layout) {
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  // Ten units back along z, so that whatever lies at z = 0 is in front of the camera and not level
  // with it.
  cameraObject->transform().localPosition = {0, 0, -10};
  cameraObject->AddComponent<engine::Camera>()->backgroundColor = kCream;
  return MakeScreenCanvas("Canvas", layout);
}

}  // namespace scenes
