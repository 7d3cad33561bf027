// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Which font files a text rasterizer opens for a style: the style's font or its "-Bold"
// sibling (else a bold made from the regular outlines), checked to be a plain file of a sane
// size first, and the fonts of the same folder a text falls back to for letters its own font
// lacks. Shared by the desktop's SDL_ttf rasterizer and the browser's FreeType one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/regular_file.h"
#include "platform/text_rasterizer.h"

namespace platform {

inline constexpr int kMaxFontPixelSize = 1024;
inline constexpr std::size_t kMaxOpenFonts = 64;

// The fonts a text falls back to, in their order, beside the main font: DejaVu Sans for
// Cyrillic and Arabic, WenQuanYi Micro Hei for Chinese, Symbola for emoji and symbols (a page
// titled with a cat's face).
inline constexpr const char* kFallbackFonts[] = {"DejaVuSans.ttf", "wqy-microhei.ttc", "Symbola_hint.ttf"};

inline std::string BoldSibling(const std::string& path) {
  std::filesystem::path p(path);
  std::string stem = p.stem().string();
  const std::string regular = "-Regular";
  if (stem.size() > regular.size() && stem.ends_with(regular)) stem.resize(stem.size() - regular.size());
  std::filesystem::path bold = p.parent_path() / (stem + "-Bold" + p.extension().string());
  std::error_code ec;
  return std::filesystem::is_regular_file(bold, ec) ? bold.string() : std::string();
}

// The file to open for the style, and whether its bold must be made (no bold sibling). False
// (and error naming the file) when it is not a file a font can be read from: a pipe or a
// device in the font's place would hold the app up for good.
inline bool ChooseFontFile(const TextStyle& style, std::string& file, bool& synthetic, std::string& error) {
  file = style.fontPath;
  synthetic = false;
  if (style.bold) {
    std::string sibling = BoldSibling(style.fontPath);
    if (sibling.empty())
      synthetic = true;
    else
      file = sibling;
  }
  std::string why;
  if (!CheckRegularFile(file, kMaxMediaFileBytes, why)) {
    error = "font " + file + " cannot be opened: " + why;
    return false;
  }
  return true;
}

// The fallback fonts that exist beside the style's font, in their order.
inline std::vector<std::string> FallbackFontPaths(const std::string& fontPath) {
  std::vector<std::string> paths;
  for (const char* name : kFallbackFonts) {
    std::string path = (std::filesystem::path(fontPath).parent_path() / name).string();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) paths.push_back(std::move(path));
  }
  return paths;
}

}  // namespace platform
