// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The start of a full-screen scene: the main camera on the paper colour and the canvas its
// screen is laid out on, scaled with the screen from a 1280 x 800 layout (800 x 1280 on a
// tall window) and laid out again by its ScreenLayout whenever the window changes shape.
#pragma once

#include <string>

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_layout.h"

namespace scenes {

// Makes the camera and the canvas; the scene gives the layout its description.
engine::RectTransform* MakeSceneCanvas(engine::layout::ScreenLayout*& layout);
// A canvas over the screen (drawn over the lower sorting orders), with its layout.
engine::RectTransform* MakeScreenCanvas(const std::string& name, engine::layout::ScreenLayout*& layout,
                                        int sortingOrder = 0);

}  // namespace scenes
