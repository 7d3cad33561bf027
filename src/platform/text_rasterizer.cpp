// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The null text rasterizer and the process-wide instance. Until a real rasterizer is
// installed, text measures 0 x 0 and draws nothing, so engine tests need no fonts.
#include "platform/text_rasterizer.h"

namespace platform {
namespace {

class NullRasterizer final : public TextRasterizer {
 public:
  bool Rasterize(std::string_view, const TextStyle&, Image& out, std::string&) override {
    out = {};
    return true;
  }
  bool Measure(std::string_view, const TextStyle&, int& width, int& height) override {
    width = height = 0;
    return true;
  }
};

std::unique_ptr<TextRasterizer>& Installed() {
  static std::unique_ptr<TextRasterizer> rasterizer;
  return rasterizer;
}

}  // namespace

TextRasterizer& TextRasterizer::Instance() {
  auto& installed = Installed();
  if (!installed) installed = std::make_unique<NullRasterizer>();
  return *installed;
}

void TextRasterizer::SetInstance(std::unique_ptr<TextRasterizer> r) { Installed() = std::move(r); }

}  // namespace platform
