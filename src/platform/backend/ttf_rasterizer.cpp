// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL2_ttf text rasterizer: fonts opened once per file, size and weight; white text with
// the glyph coverage as alpha. Bold uses the font's "-Bold" sibling file when there is one,
// else SDL_ttf's synthetic bold. A text with letters the font lacks (Cyrillic, Arabic, Chinese
// beside Quicksand's Latin) is set in the first font of its folder that has them all
// (DejaVuSans.ttf, then wqy-microhei.ttc), and every text is shaped by HarfBuzz in its own
// script, right to left for Arabic.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

#include "platform/log.h"
#include "platform/backend/font_files.h"
#include "platform/text_rasterizer.h"

namespace platform {
namespace {

// The next code point of UTF-8 text (a bad byte reads as itself).
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i++]);
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  char32_t c = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : extra == 1 ? b & 0x1F : b;
  for (; extra > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; --extra)
    c = c << 6 | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return c;
}

bool IsArabic(char32_t c) {
  return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0xFB50 && c <= 0xFDFF) ||
         (c >= 0xFE70 && c <= 0xFEFF);
}
bool IsHan(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}
bool IsCyrillic(char32_t c) { return c >= 0x0400 && c <= 0x052F; }

// The script HarfBuzz shapes a text in, by the letters it holds.
const char* ScriptOf(std::string_view utf8) {
  bool cyrillic = false, han = false;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = NextCodePoint(utf8, i);
    if (IsArabic(c)) return "Arab";
    han = han || IsHan(c);
    cyrillic = cyrillic || IsCyrillic(c);
  }
  return han ? "Hani" : cyrillic ? "Cyrl" : "Latn";
}

// Whether the font has a glyph for every letter of the text (spaces and controls aside).
bool Covers(TTF_Font* font, std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = NextCodePoint(utf8, i);
    if (c > 0x20 && !TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) return false;
  }
  return true;
}

class TtfRasterizer final : public TextRasterizer {
 public:
  TtfRasterizer() : ready_(TTF_Init() == 0) {
    if (!ready_) log::Error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
  }
  ~TtfRasterizer() override {
    // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    CloseAll();
    if (ready_) TTF_Quit();
  }

  bool Rasterize(std::string_view utf8, const TextStyle& style, Image& out, std::string& error) override {
    out = {};
    TTF_Font* font = OpenFor(utf8, style, error);
    if (!font) return false;
    if (utf8.empty()) return true;
    SDL_Surface* surface = Render(font, utf8, style);
    if (!surface) {
      error = std::string("text cannot be drawn: ") + TTF_GetError();
      return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
      error = std::string("text cannot be converted: ") + SDL_GetError();
      return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    const std::size_t row = static_cast<std::size_t>(out.width) * 4;
    for (int y = 0; y < out.height; ++y) {
      const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
      std::uint8_t* dst = out.rgba.data() + static_cast<std::size_t>(y) * row;
      for (int x = 0; x < out.width; ++x) {
        dst[x * 4 + 0] = dst[x * 4 + 1] = dst[x * 4 + 2] = 255;
        dst[x * 4 + 3] = src[x * 4 + 3];
      }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
  }

  bool Measure(std::string_view utf8, const TextStyle& style, int& width, int& height) override {
    width = height = 0;
    std::string error;
    TTF_Font* font = OpenFor(utf8, style, error);
    if (!font) return false;
    if (utf8.empty()) return true;
    if (!Wraps(utf8, style)) {
      const std::string text(utf8);
      return TTF_SizeUTF8(font, text.c_str(), &width, &height) == 0;
    }
    // Wrapped text is as tall as its lines: drawing it is the one exact measure.
    SDL_Surface* surface = Render(font, utf8, style);
    if (!surface) return false;
    width = surface->w;
    height = surface->h;
    SDL_FreeSurface(surface);
    return true;
  }

 private:
  // Measure and Render both decide through this test, so a text is measured the same way as it is
  // drawn. A line break alone is enough: with a wrap width of 0, SDL_ttf breaks only at the line
  // breaks.
  static bool Wraps(std::string_view utf8, const TextStyle& style) {
    return style.wrapWidth > 0 || utf8.find('\n') != std::string_view::npos;
  }

  // The caller owns the returned surface and must free it; null means SDL_ttf failed.
  static SDL_Surface* Render(TTF_Font* font, std::string_view utf8, const TextStyle& style) {
    const std::string text(utf8);
    const SDL_Color white{255, 255, 255, 255};
    if (Wraps(utf8, style)) {
      // The alignment (0 left, 1 centre, 2 right) is stored in the cached font, so it is set again
      // before each wrapped drawing.
      TTF_SetFontWrappedAlign(font, std::clamp(style.lineAlign, 0, 2));
      return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                            static_cast<Uint32>(std::max(style.wrapWidth, 0)));
    }
    return TTF_RenderUTF8_Blended(font, text.c_str(), white);
  }

  // The font that draws every letter of the text (the style's own when it can), set to shape
  // the text in its script and direction.
  TTF_Font* OpenFor(std::string_view utf8, const TextStyle& style, std::string& error) {
    TTF_Font* font = Open(style, error);
    if (!font || utf8.empty()) return font;
    if (!Covers(font, utf8)) {
      TextStyle fallback = style;
      bool found = false;
      for (std::string& path : FallbackFontPaths(style.fontPath)) {
        fallback.fontPath = std::move(path);
        std::string ignored;
        if (TTF_Font* other = Open(fallback, ignored); other && Covers(other, utf8)) {
          font = other;
          found = true;
          break;
        }
      }
      // Opening a fallback may have closed the fonts open before: the style's own again.
      if (!found) font = Open(style, error);
      if (!font) return nullptr;
    }
    const char* script = ScriptOf(utf8);
    TTF_SetFontScriptName(font, script);
    TTF_SetFontDirection(font, std::strcmp(script, "Arab") == 0 ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    return font;
  }

  TTF_Font* Open(const TextStyle& style, std::string& error) {
    if (!ready_) {
      error = "SDL_ttf did not start";
      return nullptr;
    }
    const int size = std::clamp(style.pixelSize, 1, kMaxFontPixelSize);
    const auto key = std::make_tuple(style.fontPath, size, style.bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (fonts_.size() >= kMaxOpenFonts) CloseAll();
    std::string file;
    bool synthetic = false;
    if (!ChooseFontFile(style, file, synthetic, error)) return nullptr;
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font) {
      error = "font " + file + " cannot be opened: " + TTF_GetError();
      return nullptr;
    }
    if (synthetic) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    fonts_[key] = font;
    return font;
  }

  void CloseAll() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
  }

  bool ready_;
  std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts_;
};

}  // namespace

std::unique_ptr<TextRasterizer> CreateTtfRasterizer() { return std::make_unique<TtfRasterizer>(); }

}  // namespace platform
