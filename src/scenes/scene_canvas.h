// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The start of a full-screen scene: the main camera on the paper colour and the canvas its
// screen is laid out on, scaled with the screen from a 1280 x 800 layout.
#pragma once

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace scenes {

// Makes the camera and the canvas; the canvas's scaler is left for the scene to tune.
engine::RectTransform* MakeSceneCanvas(engine::CanvasScaler*& scaler);

}  // namespace scenes
