// Text: a graphic that shows a string in a TrueType font, drawn by the platform's text
// rasterizer into a texture that is kept until the text, font, size, style or wrap width
// changes. The text sits in its rect by alignment and wraps at the rect's width when wrap is
// on. Glyphs are rasterised at the canvas's scale so screen text stays sharp.
#pragma once

#include <string>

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

  TexturePtr mainTexture() override { return texture_; }
  void PopulateMesh(UiMesh& mesh, const MeshContext& context) override;
  // The size the whole text takes on one line, in UI units.
  float preferredWidth() const;
  float preferredHeight() const;

 private:
  const std::string& font() const { return fontPath.empty() ? defaultFontPath : fontPath; }
  void Rasterize(int pixelSize, int wrapWidth);

  TexturePtr texture_;
  bool cached_ = false;
  std::string cachedText_;
  std::string cachedFont_;
  int cachedPixelSize_ = 0;
  int cachedWrap_ = 0;
  bool cachedBold_ = false;
};

}  // namespace engine
