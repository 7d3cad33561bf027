// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a backend's screenshot back for pixel checks: the PNG is written and decoded again,
// and pixels are addressed in screen points (origin bottom-left) like everything drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/image_codec.h"
#include "support/temp_dir.h"

namespace cbtest {

// An offscreen backend of the given size (a test failure when it cannot be made).
inline std::unique_ptr<platform::Backend> Offscreen(int w = 200, int h = 100) {
  platform::BackendOptions o;
  o.width = w;
  o.height = h;
  std::string error;
  auto b = platform::CreateOffscreenBackend(o, error);
  EXPECT_TRUE(b) << error;
  return b;
}

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
  }
};

class Screenshot {
 public:
  // Empty (and a test failure) when the backend or the decoder refuses.
  static Screenshot Of(platform::Backend& backend) {
    TempDir dir;
    const std::string path = dir.File("shots/frame.png");
    std::string error;
    Screenshot s;
    if (!backend.SaveScreenshot(path, error)) {
      ADD_FAILURE() << "screenshot: " << error;
      return s;
    }
    std::ifstream f(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (!platform::DecodeImage(bytes, s.image_, error)) ADD_FAILURE() << "decode: " << error;
    return s;
  }

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  Rgb At(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return {-1, -1, -1};
    const std::size_t i = (static_cast<std::size_t>(image_.height - 1 - y) * image_.width + x) * 4;
    return {image_.rgba[i], image_.rgba[i + 1], image_.rgba[i + 2]};
  }
  // Whether any pixel of the area (screen points, half-open) has the colour.
  bool AnyIn(int x0, int y0, int x1, int y1, Rgb c) const {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (At(x, y) == c) return true;
    return false;
  }

 private:
  platform::Image image_;
};

}  // namespace cbtest
