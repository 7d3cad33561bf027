// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PaletteLoader: fills the ColorManager's two palettes from palettes.json in the assets
// folder (lists "bucket" and "brush" of pens with a colour, a picture and an optional sound,
// paths relative to the assets folder). Every entry is checked; an error names the file, the
// entry and the field at fault. A spoken colour name comes in the language in use where its
// folder has one (sounds/fr/ beside sounds/).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/graphics/color.h"

namespace app {

class ColorManager;

class PaletteLoader {
 public:
  // Reads <assetsFolder>/palettes.json into manager's listBucket and listBrush. A sound file
  // that is missing or unusable leaves its pen silent (with a warning); a faulty pen is left
  // out and a missing list leaves its palette empty (an error line each). False, with the
  // reason in error and the palettes as they were, when the file cannot be read or is not an
  // object.
  static bool Load(ColorManager& manager, const std::filesystem::path& assetsFolder, std::string& error);

  // "#RRGGBB" or "#RRGGBBAA" in hex digits of either case; nothing for any other text.
  static std::optional<engine::Color> ParseColor(std::string_view text);
};

}  // namespace app
