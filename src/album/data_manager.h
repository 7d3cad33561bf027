// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// DataManager: writes every page's fill history into the preference store under the keys
// "Album<i>-SpriteShape<j>-..." and reads them back, with the two text parsers that needs.
// Positions are written as "x,y" and colours as "r,g,b,a", independent of the locale.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/graphics/color.h"

namespace app {

class SpriteManager;

class DataManager {
 public:
  static void SaveHistory(SpriteManager* shapesManager);
  static void LoadHistory(SpriteManager* shapesManager);

  // "12.7,40.25" -> (12.7, 40.25); (0, 0) for empty or unparseable text (logged).
  static glm::vec2 StringToPosition(std::string_view text);
  // "255,0,0,255" -> opaque red; (0, 0, 0, 0) for empty or unparseable text (logged).
  static engine::Color32 StringRGBA32ToColor(std::string_view text);

  // The texts SaveHistory writes.
  static std::string PositionToString(glm::vec2 position);
  static std::string ColorToString(engine::Color32 color);
  // "Album<i>-SpriteShape<j>".
  static std::string KeyPrefix(int album, int page);
};

}  // namespace app
