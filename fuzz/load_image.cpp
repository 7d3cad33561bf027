// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Picture bytes loaded into a texture the way the app loads every page, pen and stored
// picture. A load either fails with a message and leaves the texture as it was, or gives a
// picture of a sane size whose PNG encoding loads back to the same pixels.
#include <cstdint>
#include <span>
#include <string>

#include "engine/graphics/texture2d.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cbfuzz::Quiet();
  engine::Texture2D texture(2, 2, engine::Color32{1, 2, 3, 4});
  std::string error;
  if (!texture.LoadImage(std::span<const std::uint8_t>(data, size), &error)) {
    cbfuzz::Check(!error.empty(), "a failed load gives no reason");
    cbfuzz::Check(texture.width() == 2 && texture.height() == 2 && texture.GetPixel32(0, 0).a == 4,
                  "a failed load changed the texture");
    return 0;
  }
  cbfuzz::Check(texture.width() > 0 && texture.height() > 0 && texture.width() <= 16384 && texture.height() <= 16384,
                "a loaded picture has an impossible size");
  // The round trip costs an encode; small pictures are where the odd formats are.
  if (static_cast<long>(texture.width()) * texture.height() <= 64 * 64) {
    const std::vector<std::uint8_t> png = texture.EncodeToPNG();
    engine::Texture2D again(2, 2);
    cbfuzz::Check(again.LoadImage(png, &error), "a loaded picture does not encode to a loadable PNG");
    cbfuzz::Check(again.width() == texture.width() && again.height() == texture.height() &&
                      again.TopDownRGBA() == texture.TopDownRGBA(),
                  "a loaded picture changes through PNG");
  }
  return 0;
}
