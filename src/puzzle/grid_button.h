// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// GridButton: one tile of the puzzle grid. It shows the picture's number until the picture
// is solved, then the picture itself; its animator plays "Roll" when the tile opens a game
// and "Appear" when a solved picture is greeted on the grid.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace app {

class GridButton : public engine::Component {
 public:
  engine::Ref<engine::Text> indexText;
  engine::Ref<engine::Image> image;

  void Roll();
  // Shows the picture and plays "Appear".
  void Appear();

 private:
  void PlayState(const char* state);
};

}  // namespace app
