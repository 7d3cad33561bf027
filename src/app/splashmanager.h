// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// splashmanager: the splash scene's loader. Before its first frame it starts loading "Main"
// in the background and lets the loaded scene replace the splash as soon as it is ready.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"

namespace app {

class splashmanager : public engine::Component {
 public:
  std::shared_ptr<engine::AsyncOperation> ao;  // the load of "Main", once started

  void Start() override;

 private:
  engine::Routine LoadMain();
};

}  // namespace app
