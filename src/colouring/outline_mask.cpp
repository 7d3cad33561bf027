#include "colouring/outline_mask.h"

#include <algorithm>

namespace app {

using engine::Color;
using engine::Color32;

OutlineMask OutlineMask::FromLineArt(engine::Texture2D& page, float tolerance, bool normalise) {
  engine::RectInt changed;
  OutlineMask mask = FromLineArt(page.data(), page.width(), page.height(), tolerance, normalise, &changed);
  if (!changed.empty()) page.MarkChanged(changed);
  return mask;
}

OutlineMask OutlineMask::FromLineArt(std::span<Color32> pixelSpan, int w, int h, float tolerance, bool normalise,
                                     engine::RectInt* changed) {
  OutlineMask mask(w, h);
  if (pixelSpan.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return OutlineMask();
  // A byte v is below tolerance when v / 255 is; the bytes below it are 0 .. limit - 1.
  int limit = 0;
  while (limit < 256 && Color(Color32(static_cast<std::uint8_t>(limit), 0, 0, 0)).r < tolerance) ++limit;

  const Color32 black(0, 0, 0, 255);
  Color32* pixels = pixelSpan.data();
  int minX = w, maxX = -1, minY = h, maxY = -1;
  for (int y = 0; y < h; ++y) {
    Color32* row = pixels + static_cast<std::size_t>(y) * w;
    std::uint8_t* out = mask.bytes_.data() + static_cast<std::size_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      const Color32 c = row[x];
      if (c.r >= limit || c.g >= limit || c.b >= limit || c.packed() == 0) continue;
      out[x] = kOutline;
      if (!normalise || c == black) continue;
      row[x] = black;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (changed) *changed = maxX >= 0 ? engine::RectInt{minX, minY, maxX - minX + 1, maxY - minY + 1} : engine::RectInt{};
  return mask;
}

}  // namespace app
