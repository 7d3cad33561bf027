// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "platform/text_rasterizer.h"

namespace engine {

// The key is recorded before any early return, so empty text or a failed attempt is not tried
// again each frame; PopulateMesh then finds no texture and draws nothing until something in the
// key changes.
void Text::Rasterize(int pixelSize, int wrapWidth) {
  cached_ = true;
  cachedText_ = text;
  cachedFont_ = font();
  cachedPixelSize_ = pixelSize;
  cachedWrap_ = wrapWidth;
  cachedBold_ = bold;
  texture_.reset();
  if (text.empty()) return;

  // Wrapped lines line up as the text does in its box.
  const float column = AnchorColumn(alignment);
  // Turns the column fraction into the rasterizer's line alignment: 0 gives 0, 0.5 gives 1 and 1
  // gives 2.
  platform::TextStyle style{font(), pixelSize, bold, wrapWidth, column > 0.75f ? 2 : column > 0.25f ? 1 : 0};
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
  // Of three rows, source row 0 lands in row 2. The destination index counts pixels while the
  // source index counts bytes, hence width on one side and row on the other.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(&pixels[static_cast<std::size_t>(image.height - 1 - y) * image.width], &image.rgba[y * row], row);
  tex->MarkChanged({0, 0, image.width, image.height});
  tex->Apply();
  texture_ = std::move(tex);
}

namespace {

struct Measured {
  int width = 0, height = 0;
};

Measured MeasureAt(std::string_view text, const std::string& font, int pixelSize, bool bold, int wrapWidth) {
  Measured m;
  platform::TextRasterizer::Instance().Measure(text, {font, pixelSize, bold, wrapWidth}, m.width, m.height);
  return m;
}

// Chinese characters and their punctuation: a line may break after any of them, as there are
// no spaces between words.
bool BreaksAnywhere(std::string_view text, std::size_t at, std::size_t& length) {
  const auto b = static_cast<unsigned char>(text[at]);
  // The first byte of a UTF-8 sequence tells its length. It is set even when the answer is false,
  // since WidestWord steps by it.
  length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
  // The ranges tested below all take three bytes; a sequence cut off by the end of the text is not
  // read.
  if (length != 3 || at + 2 >= text.size()) return false;
  // Joins 4, 6 and 6 payload bits: E4 B8 AD gives 0x4000 + 0xE00 + 0x2D = 0x4E2D, which lies in
  // the first range.
  const char32_t c = (b & 0x0F) << 12 | (static_cast<unsigned char>(text[at + 1]) & 0x3F) << 6 |
                     (static_cast<unsigned char>(text[at + 2]) & 0x3F);
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// The widest word, which a wrapped line cannot break without cutting it in two (each Chinese
// character counts as a word).
int WidestWord(std::string_view text, const std::string& font, int pixelSize, bool bold) {
  int widest = 0;
  auto measure = [&](std::size_t start, std::size_t end) {
    if (end > start) widest = std::max(widest, MeasureAt(text.substr(start, end - start), font, pixelSize, bold, 0).width);
  };
  std::size_t start = 0;
  // A space or line break ends a word and is not measured; a character that breaks anywhere ends
  // the word before it and is then measured alone. Other characters advance by their whole length,
  // so no sequence is split.
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    if (text[i] == ' ' || text[i] == '\n') {
      measure(start, i);
      start = ++i;
    } else if (BreaksAnywhere(text, i, length)) {
      measure(start, i);
      measure(i, i + length);
      start = i += length;
    } else {
      i += length;
    }
  }
  // The last word has no separator after it; an empty one is skipped by measure.
  measure(start, text.size());
  return widest;
}

}  // namespace

// Works in whole pixels and returns the pixel size, while fit receives the same result divided by
// scale, in layout units. When even the least size is too large, that size is still returned, with
// fits false.
int Text::ChoosePixelSize(int boxWidth, int boxHeight, float scale, Fit& fit) const {
  // A pixel of slack each way: the box's own size is rounded to pixels too.
  auto fitsAt = [&](int px, Measured& m) {
    m = MeasureAt(text, font(), px, bold, wrap ? boxWidth : 0);
    if (m.width > boxWidth + 1 || m.height > boxHeight + 1) return false;
    // Wrapping may cut a long word to keep within the width, so the measured block alone does not
    // show that the words are whole.
    return !wrap || WidestWord(text, font(), px, bold) <= boxWidth + 1;
  };
  const int largest = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
  Measured m;
  int chosen = largest;
  // The full size is tried first, so text that already fits needs no search. Empty text fits with
  // zero extent.
  bool fits = text.empty() || fitsAt(largest, m);
  if (!fits && resizeTextForBestFit) {
    // The largest size that fits, by halving the sizes between the least and the largest.
    int lo = std::clamp(static_cast<int>(std::lround(static_cast<float>(resizeTextMinSize) * scale)), 1, largest);
    int hi = largest - 1;
    Measured best;
    bool found = false;
    // Relies on smaller sizes fitting whenever a larger one does. From 10 to 29 it tries 19; if
    // that fits, it goes on with 20 to 29, otherwise with 10 to 18. Only a fitting size is stored,
    // so the last one stored is the largest found.
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      Measured probe;
      if (fitsAt(mid, probe)) {
        chosen = mid;
        best = probe;
        found = true;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    if (found) {
      fits = true;
      // Until here m holds the extent of the largest size, which did not fit.
      m = best;
    } else {
      chosen = std::clamp(static_cast<int>(std::lround(static_cast<float>(resizeTextMinSize) * scale)), 1, largest);
      // Called only for its measurement, so that fit reports the real extent of the overflowing
      // text.
      fitsAt(chosen, m);
    }
  }
  fit.fits = fits;
  fit.fontSize = static_cast<float>(chosen) / scale;
  fit.width = static_cast<float>(m.width) / scale;
  fit.height = static_cast<float>(m.height) / scale;
  return chosen;
}

Text::Fit Text::FitIn(glm::vec2 size, float scale) const {
  // Written as a negation so that NaN is caught along with zero and negatives; the scale is
  // divided by later.
  if (!(scale > 0)) scale = 1;
  Fit fit;
  ChoosePixelSize(std::max(1, static_cast<int>(std::lround(size.x * scale))),
                  std::max(1, static_cast<int>(std::lround(size.y * scale))), scale, fit);
  return fit;
}

// Two caches keep unchanged text cheap: the fit key guards the size search, and the cached fields
// guard the rasterizing. The search comes first because its pixel size is part of what the texture
// is compared against.
void Text::PopulateMesh(UiMesh& mesh, const MeshContext& context) {
  float scale = context.scaleFactor > 0 ? context.scaleFactor : 1.0f;
  int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
  const int boxWidth = std::max(1, static_cast<int>(std::lround(context.rect.width * scale)));
  const int boxHeight = std::max(1, static_cast<int>(std::lround(context.rect.height * scale)));
  if (resizeTextForBestFit) {
    // Compared field by field, so a frame with nothing new allocates nothing.
    const FitKey& k = fitKey_;
    if (!k.bestFit || k.text != text || k.font != font() || k.fontSize != fontSize || k.minSize != resizeTextMinSize ||
        k.boxWidth != boxWidth || k.boxHeight != boxHeight || k.bold != bold || k.wrap != wrap || k.scale != scale) {
      fitKey_ = {text, font(), fontSize, resizeTextMinSize, boxWidth, boxHeight, bold, wrap, true, scale};
      fitPixelSize_ = ChoosePixelSize(boxWidth, boxHeight, scale, fit_);
      // Inside the key check, so the message appears once per change and not each frame.
      if (!fit_.fits)
        Debug::Log("Text on '" + gameObject().name + "' does not fit its box even at size " +
                   std::to_string(fit_.fontSize) + ": " + text);
    }
    pixelSize = fitPixelSize_;
  }
  int wrapWidth = wrap ? boxWidth : 0;
  if (!cached_ || cachedText_ != text || cachedFont_ != font() || cachedPixelSize_ != pixelSize ||
      cachedWrap_ != wrapWidth || cachedBold_ != bold)
    Rasterize(pixelSize, wrapWidth);
  if (!texture_) return;

  const Rect& r = context.rect;
  // The texture is in pixels; dividing by the scale returns it to canvas units, so one texel
  // covers one screen pixel.
  float w = static_cast<float>(texture_->width()) / scale;
  float h = static_cast<float>(texture_->height()) / scale;
  float x = r.x + (r.width - w) * AnchorColumn(alignment);
  // Rows count from the top while y grows upward. Text 20 high in a box 100 high sits 80 above the
  // bottom for row 0, 40 for 0.5 and 0 for 1. Text larger than its box makes the slack negative
  // and spills over by the same fractions.
  float y = r.yMax() - h - (r.height - h) * AnchorRow(alignment);
  mesh.AddQuad({x, y, w, h}, {0, 0, 1, 1}, drawColor());
}

// Measured unwrapped at the full fontSize, whatever wrap and best fit are set to.
float Text::preferredWidth() const {
  int w = 0, h = 0;
  platform::TextRasterizer::Instance().Measure(text, {font(), fontSize, bold, 0}, w, h);
  return static_cast<float>(w);
}

// Also unwrapped, so lines that wrapping would add in a narrow box are not counted.
float Text::preferredHeight() const {
  int w = 0, h = 0;
  platform::TextRasterizer::Instance().Measure(text, {font(), fontSize, bold, 0}, w, h);
  return static_cast<float>(h);
}

// Needs no Text object and measures with the default font, so the result can differ from a Text
// that uses another one.
glm::vec2 Text::Measure(std::string_view text, int fontSize, bool bold) {
  int w = 0, h = 0;
  platform::TextRasterizer::Instance().Measure(text, {defaultFontPath, fontSize, bold, 0}, w, h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace engine
