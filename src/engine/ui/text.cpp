#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "platform/text_rasterizer.h"

namespace engine {

void Text::Rasterize(int pixelSize, int wrapWidth) {
  cached_ = true;
  cachedText_ = text;
  cachedFont_ = font();
  cachedPixelSize_ = pixelSize;
  cachedWrap_ = wrapWidth;
  cachedBold_ = bold;
  texture_.reset();
  if (text.empty()) return;

  platform::TextStyle style{font(), pixelSize, bold, wrapWidth};
  platform::Image image;
  std::string error;
  if (!platform::TextRasterizer::Instance().Rasterize(text, style, image, error)) {
    Debug::LogWarning("Text on '" + gameObject().name + "' cannot be drawn: " + error);
    return;
  }
  if (image.width <= 0 || image.height <= 0) return;
  auto tex = std::make_shared<Texture2D>(image.width, image.height);
  tex->name = "Text " + gameObject().name;
  // The rasterizer gives the top row first; textures keep the bottom row first.
  auto pixels = tex->data();
  std::size_t row = static_cast<std::size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y)
    std::memcpy(&pixels[static_cast<std::size_t>(image.height - 1 - y) * image.width], &image.rgba[y * row], row);
  tex->MarkChanged({0, 0, image.width, image.height});
  tex->Apply();
  texture_ = std::move(tex);
}

void Text::PopulateMesh(UiMesh& mesh, const MeshContext& context) {
  float scale = context.scaleFactor > 0 ? context.scaleFactor : 1.0f;
  int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
  int wrapWidth = wrap ? std::max(1, static_cast<int>(std::lround(context.rect.width * scale))) : 0;
  if (!cached_ || cachedText_ != text || cachedFont_ != font() || cachedPixelSize_ != pixelSize ||
      cachedWrap_ != wrapWidth || cachedBold_ != bold)
    Rasterize(pixelSize, wrapWidth);
  if (!texture_) return;

  const Rect& r = context.rect;
  float w = static_cast<float>(texture_->width()) / scale;
  float h = static_cast<float>(texture_->height()) / scale;
  float x = r.x + (r.width - w) * AnchorColumn(alignment);
  float y = r.yMax() - h - (r.height - h) * AnchorRow(alignment);
  mesh.AddQuad({x, y, w, h}, {0, 0, 1, 1}, drawColor());
}

float Text::preferredWidth() const {
  int w = 0, h = 0;
  platform::TextRasterizer::Instance().Measure(text, {font(), fontSize, bold, 0}, w, h);
  return static_cast<float>(w);
}

float Text::preferredHeight() const {
  int w = 0, h = 0;
  platform::TextRasterizer::Instance().Measure(text, {font(), fontSize, bold, 0}, w, h);
  return static_cast<float>(h);
}

}  // namespace engine
