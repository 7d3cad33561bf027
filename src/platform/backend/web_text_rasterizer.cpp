// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build's text rasterizer: FreeType, laid out as the desktop's SDL2_ttf lays out
// a line: the font's size in pixels, the line as tall as the font's ascent less its descent
// (each rounded up), wrapped lines a line skip apart, glyphs hinted, anti-aliased and kerned.
// Bold uses the font's "-Bold" sibling file when there is one, else an emboldened outline. A
// text with letters the font lacks is set in the first fallback font of its folder that has
// them all, as on the desktop (there is no shaping here: letters are drawn one by one).
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <tuple>

#include "platform/log.h"
#include "platform/backend/font_files.h"
#include "platform/text_rasterizer.h"

namespace platform {
namespace {

long Ceil26(long v) { return (v + 63) >> 6; }

// The code points of UTF-8 text; a bad byte reads as U+FFFD.
std::u32string Decode(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    char32_t cp = n == 1 ? c : c & (0x7f >> n);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    out.push_back(cp);
    i += n;
  }
  return out;
}

struct Font {
  FT_Face face = nullptr;
  std::vector<unsigned char> bytes;  // FreeType reads the face from here
  bool synthetic = false;
  int ascent = 0, descent = 0, height = 0, lineSkip = 0;
};

struct Glyph {
  int advance = 0;  // whole pixels, hinted
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<std::uint8_t> coverage;
};

class FreeTypeRasterizer final : public TextRasterizer {
 public:
  FreeTypeRasterizer() : ready_(FT_Init_FreeType(&library_) == 0) {
    if (!ready_) log::Error("FreeType cannot start");
  }
  ~FreeTypeRasterizer() override {
    CloseAll();
    if (ready_) FT_Done_FreeType(library_);
  }

  bool Rasterize(std::string_view utf8, const TextStyle& style, Image& out, std::string& error) override {
    out = {};
    Font* font = OpenFor(utf8, style, error);
    if (!font) return false;
    if (utf8.empty()) return true;
    const std::vector<std::u32string> lines = Lines(*font, utf8, style);
    int width = 0;
    for (const auto& line : lines) width = std::max(width, LineWidth(*font, line));
    const int height = font->height + font->lineSkip * (static_cast<int>(lines.size()) - 1);
    if (width <= 0 || height <= 0) return true;
    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
    for (std::size_t i = 0; i < out.rgba.size(); i += 4) out.rgba[i + 3] = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
      const int lineWidth = LineWidth(*font, lines[n]);
      const int align = std::clamp(style.lineAlign, 0, 2);
      int x = align == 1 ? (width - lineWidth) / 2 : align == 2 ? width - lineWidth : 0;
      x -= std::min(0, FirstLeft(*font, lines[n]));
      const int baseline = font->ascent + font->lineSkip * static_cast<int>(n);
      FT_UInt previous = 0;
      for (char32_t cp : lines[n]) {
        const FT_UInt index = FT_Get_Char_Index(font->face, cp);
        x += Kerning(*font, previous, index);
        previous = index;
        const Glyph* g = Load(*font, index);
        if (!g) continue;
        for (int gy = 0; gy < g->height; ++gy) {
          const int y = baseline - g->top + gy;
          if (y < 0 || y >= height) continue;
          for (int gx = 0; gx < g->width; ++gx) {
            const int px = x + g->left + gx;
            if (px < 0 || px >= width) continue;
            std::uint8_t& a = out.rgba[(static_cast<std::size_t>(y) * width + px) * 4 + 3];
            a = std::max(a, g->coverage[static_cast<std::size_t>(gy) * g->width + gx]);
          }
        }
        x += g->advance;
      }
    }
    return true;
  }

  bool Measure(std::string_view utf8, const TextStyle& style, int& width, int& height) override {
    width = height = 0;
    std::string error;
    Font* font = OpenFor(utf8, style, error);
    if (!font) return false;
    if (utf8.empty()) return true;
    const std::vector<std::u32string> lines = Lines(*font, utf8, style);
    for (const auto& line : lines) width = std::max(width, LineWidth(*font, line));
    height = font->height + font->lineSkip * (static_cast<int>(lines.size()) - 1);
    return true;
  }

 private:
  int Kerning(Font& font, FT_UInt left, FT_UInt right) {
    if (!left || !right || !FT_HAS_KERNING(font.face)) return 0;
    FT_Vector delta{};
    if (FT_Get_Kerning(font.face, left, right, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return static_cast<int>(delta.x >> 6);
  }

  int FirstLeft(Font& font, const std::u32string& line) {
    if (line.empty()) return 0;
    const Glyph* g = Load(font, FT_Get_Char_Index(font.face, line.front()));
    return g ? g->left : 0;
  }

  // Advances and kerning, widened where the first glyph reaches left of the pen or the last
  // past its advance.
  int LineWidth(Font& font, const std::u32string& line) {
    int x = 0, right = 0;
    FT_UInt previous = 0;
    for (char32_t cp : line) {
      const FT_UInt index = FT_Get_Char_Index(font.face, cp);
      x += Kerning(font, previous, index);
      previous = index;
      const Glyph* g = Load(font, index);
      if (!g) continue;
      right = std::max(right, x + g->left + g->width);
      x += g->advance;
    }
    return std::max(x, right) - std::min(0, FirstLeft(font, line));
  }

  // The text's lines: its own line breaks, and within a wrap width, breaks at spaces (a word
  // longer than the width is broken where it must be).
  std::vector<std::u32string> Lines(Font& font, std::string_view utf8, const TextStyle& style) {
    std::vector<std::u32string> lines;
    std::u32string text = Decode(utf8), line;
    std::vector<std::u32string> paragraphs(1);
    for (char32_t c : text) {
      if (c == U'\n')
        paragraphs.emplace_back();
      else if (c != U'\r')
        paragraphs.back().push_back(c);
    }
    for (const std::u32string& p : paragraphs) {
      if (style.wrapWidth <= 0) {
        lines.push_back(p);
        continue;
      }
      std::u32string current;
      std::size_t i = 0;
      while (i <= p.size()) {
        std::size_t end = p.find(U' ', i);
        if (end == std::u32string::npos) end = p.size();
        std::u32string word = p.substr(i, end - i);
        std::u32string trial = current.empty() ? word : current + U' ' + word;
        if (LineWidth(font, trial) <= style.wrapWidth || current.empty()) {
          current = trial;
          // A single word wider than the width is cut where it no longer fits.
          while (current.size() > 1 && LineWidth(font, current) > style.wrapWidth) {
            std::size_t cut = current.size() - 1;
            while (cut > 1 && LineWidth(font, current.substr(0, cut)) > style.wrapWidth) --cut;
            lines.push_back(current.substr(0, cut));
            current = current.substr(cut);
          }
        } else {
          lines.push_back(current);
          current = word;
        }
        i = end + 1;
      }
      lines.push_back(current);
    }
    return lines;
  }

  const Glyph* Load(Font& font, FT_UInt index) {
    const auto key = std::make_pair(&font, index);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    if (FT_Load_Glyph(font.face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0) return nullptr;
    FT_GlyphSlot slot = font.face->glyph;
    if (font.synthetic && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      const FT_Pos strength = FT_MulFix(font.face->units_per_EM, font.face->size->metrics.y_scale) / 24;
      FT_Outline_Embolden(&slot->outline, strength);
      slot->advance.x += strength;
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return nullptr;
    Glyph g;
    g.advance = static_cast<int>(Ceil26(slot->advance.x - 32));  // rounded to a whole pixel
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(slot->bitmap.width);
    g.height = static_cast<int>(slot->bitmap.rows);
    g.coverage.resize(static_cast<std::size_t>(g.width) * g.height);
    for (int y = 0; y < g.height; ++y)
      std::memcpy(g.coverage.data() + static_cast<std::size_t>(y) * g.width,
                  slot->bitmap.buffer + static_cast<std::ptrdiff_t>(y) * slot->bitmap.pitch, g.width);
    return &glyphs_.emplace(key, std::move(g)).first->second;
  }

  // Whether the font has a glyph for every letter of the text (spaces and controls aside).
  static bool Covers(const Font& font, std::string_view utf8) {
    for (char32_t c : Decode(utf8))
      if (c > 0x20 && FT_Get_Char_Index(font.face, c) == 0) return false;
    return true;
  }

  // The font that draws every letter of the text: the style's own when it can, else the first
  // fallback beside it that has them all.
  Font* OpenFor(std::string_view utf8, const TextStyle& style, std::string& error) {
    Font* font = Open(style, error);
    if (!font || utf8.empty() || Covers(*font, utf8)) return font;
    TextStyle fallback = style;
    for (std::string& path : FallbackFontPaths(style.fontPath)) {
      fallback.fontPath = std::move(path);
      std::string ignored;
      if (Font* other = Open(fallback, ignored); other && Covers(*other, utf8)) return other;
    }
    // Opening a fallback may have closed the fonts open before: the style's own again.
    return Open(style, error);
  }

  Font* Open(const TextStyle& style, std::string& error) {
    if (!ready_) {
      error = "FreeType did not start";
      return nullptr;
    }
    const int size = std::clamp(style.pixelSize, 1, kMaxFontPixelSize);
    const auto key = std::make_tuple(style.fontPath, size, style.bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    if (fonts_.size() >= kMaxOpenFonts) CloseAll();
    std::string file;
    bool synthetic = false;
    if (!ChooseFontFile(style, file, synthetic, error)) return nullptr;
    auto font = std::make_unique<Font>();
    std::ifstream in(file, std::ios::binary);
    font->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const FT_Error failed = font->bytes.empty() ? -1 : FT_New_Memory_Face(library_, font->bytes.data(),
                                                                          static_cast<FT_Long>(font->bytes.size()), 0, &font->face);
    if (failed) {
      error = "font " + file + " cannot be opened: not a font FreeType reads (error " + std::to_string(failed) + ")";
      return nullptr;
    }
    FT_Set_Char_Size(font->face, 0, size * 64, 0, 0);  // 72 dpi: points are pixels
    const FT_Fixed scale = font->face->size->metrics.y_scale;
    font->ascent = static_cast<int>(Ceil26(FT_MulFix(font->face->ascender, scale)));
    font->descent = static_cast<int>(Ceil26(FT_MulFix(font->face->descender, scale)));
    font->height = font->ascent - font->descent;
    font->lineSkip = static_cast<int>(Ceil26(FT_MulFix(font->face->height, scale)));
    font->synthetic = synthetic;
    return (fonts_[key] = std::move(font)).get();
  }

  void CloseAll() {
    glyphs_.clear();
    for (auto& [key, font] : fonts_)
      if (font->face) FT_Done_Face(font->face);
    fonts_.clear();
  }

  FT_Library library_ = nullptr;  // before ready_, which opens it
  bool ready_;
  std::map<std::tuple<std::string, int, bool>, std::unique_ptr<Font>> fonts_;
  std::map<std::pair<const Font*, FT_UInt>, Glyph> glyphs_;
};

}  // namespace

std::unique_ptr<TextRasterizer> CreateTtfRasterizer() { return std::make_unique<FreeTypeRasterizer>(); }

}  // namespace platform
