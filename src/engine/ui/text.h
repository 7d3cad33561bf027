// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Text: a graphic that shows a string in a TrueType font, drawn by the platform's text
// rasterizer into a texture that is kept until the text, font, size, style or wrap width
// changes. The text sits in its rect by alignment and wraps at the rect's width when wrap is
// on. Glyphs are rasterised at the canvas's scale so screen text stays sharp. A text can say
// whether it fits its rect (FitIn), and with best fit on it shrinks, down to a least size,
// until it does.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/ui/graphic.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class Text : public Graphic {
 public:
  // The font used when a Text names none; the app points it into its assets folder.
  static inline std::string defaultFontPath = "assets/fonts/Quicksand-Regular.ttf";

  std::string text;
  std::string fontPath;  // empty: defaultFontPath
  int fontSize = 14;     // UI units
  bool bold = false;
  bool wrap = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  // Shrinks the text, down to resizeTextMinSize, when it does not fit its rect at fontSize.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;  // UI units

  // How a text sits in a rect: it fits when no line is wider than the rect, no word is wider
  // than a wrapped line (so none is cut in two), and its lines are no taller than the rect.
  struct Fit {
    bool fits = true;
    float fontSize = 0;       // UI units: fontSize, or what best fit shrank it to
    float width = 0, height = 0;  // UI units the text takes at that size
  };
  // The fit in a rect of this size at a scale (screen pixels per UI unit), as it would be drawn.
  Fit FitIn(glm::vec2 size, float scale) const;

  TexturePtr mainTexture() override { return texture_; }
  void PopulateMesh(UiMesh& mesh, const MeshContext& context) override;
  // The size the whole text takes on one line, in UI units.
  float preferredWidth() const;
  float preferredHeight() const;
  // The size one line of text takes in the default font, in UI units (0 x 0 with no
  // rasterizer installed).
  static glm::vec2 Measure(std::string_view text, int fontSize, bool bold = false);

 private:
  const std::string& font() const { return fontPath.empty() ? defaultFontPath : fontPath; }
  void Rasterize(int pixelSize, int wrapWidth);
  // The pixel size the text is drawn at in a box of these pixels, and whether it fits there.
  int ChoosePixelSize(int boxWidth, int boxHeight, float scale, Fit& fit) const;

  TexturePtr texture_;
  bool cached_ = false;
  std::string cachedText_;
  std::string cachedFont_;
  int cachedPixelSize_ = 0;
  int cachedWrap_ = 0;
  bool cachedBold_ = false;
  // The size best fit chose, kept until the text or its box changes.
  struct FitKey {
    std::string text, font;
    int fontSize = 0, minSize = 0, boxWidth = 0, boxHeight = 0;
    bool bold = false, wrap = false, bestFit = false;
    float scale = 0;
  };
  FitKey fitKey_;
  int fitPixelSize_ = 0;
  Fit fit_;
};

}  // namespace engine
