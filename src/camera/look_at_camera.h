// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// LookAtCamera: keeps its object turned the same way as the main camera, without roll, so a
// label or sprite in the world always faces the viewer upright.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace app {

class LookAtCamera : public engine::Component {
 public:
  engine::Ref<engine::Transform> mainCamera;  // taken from the scene's main camera at start

  void Start() override;
  void Update() override;
};

}  // namespace app
