// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "painting/paint_materials.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>

namespace app {

using engine::Color;
using engine::Color32;

namespace {

// The line art as the passes read it: one texel per target pixel when its side is "_Size",
// otherwise the nearest texel. No line art reads as white (paint as it is).
class Outline {
 public:
  // The floor of 1 keeps the divisions by `size_` in At defined when "_Size" is unset or zero.
  explicit Outline(const engine::Material& m) : texture_(m.GetTexture("_Outline")) {
    size_ = std::max(1.0f, m.GetFloat("_Size"));
    if (texture_ && texture_->width() > 0 && texture_->height() > 0) {
      w_ = texture_->width();
      h_ = texture_->height();
      direct_ = static_cast<float>(w_) == size_ && static_cast<float>(h_) == size_;
    } else {
      // An empty texture counts as no line art, so a null `texture_` is the one test the other
      // methods need.
      texture_ = nullptr;
    }
  }
  // The texels of columns x0 .. x1 - 1 of row y; null when there is no line art.
  const Color32* Row(int y) const {
    // Null also comes back for scaled line art and for rows outside it, so a caller asks direct()
    // before reading null as plain white.
    if (!texture_ || !direct_ || y < 0 || y >= h_) return nullptr;
    return texture_->data().data() + static_cast<std::size_t>(y) * w_;
  }
  bool direct() const { return direct_ || !texture_; }
  Color32 At(int x, int y) const {
    if (!texture_) return {255, 255, 255, 255};
    if (direct_) return texture_->data()[static_cast<std::size_t>(std::clamp(y, 0, h_ - 1)) * w_ + std::clamp(x, 0, w_ - 1)];
    // Scales the pixel's centre, not its corner: with a side of 100 and a texture 50 wide, x = 99
    // gives 99.5 / 100 * 50 = 49.75, texel 49.
    const int tx = std::clamp(static_cast<int>((static_cast<float>(x) + 0.5f) / size_ * static_cast<float>(w_)), 0, w_ - 1);
    const int ty = std::clamp(static_cast<int>((static_cast<float>(y) + 0.5f) / size_ * static_cast<float>(h_)), 0, h_ - 1);
    return texture_->data()[static_cast<std::size_t>(ty) * w_ + tx];
  }

 private:
  engine::TexturePtr texture_;
  float size_ = 1;
  int w_ = 0, h_ = 0;
  bool direct_ = false;
};

// Paint colour in 0..255 per channel, clamped: the wheel can hand out channels beyond 0..1.
struct Paint {
  float r, g, b, a;
  explicit Paint(const Color& c)
      : r(std::clamp(c.r, 0.0f, 1.0f) * 255.0f),
        g(std::clamp(c.g, 0.0f, 1.0f) * 255.0f),
        b(std::clamp(c.b, 0.0f, 1.0f) * 255.0f),
        a(std::clamp(c.a, 0.0f, 1.0f) * 255.0f) {}
};

// Adding a half before the cast rounds to nearest; clamping first keeps the largest value at
// 255.5, which still truncates to 255.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

// Paint times line art, blended over dst with weight w (0 .. 1).
Color32 Blend(Color32 dst, const Paint& p, Color32 o, float w) {
  constexpr float k = 1.0f / 255.0f;
  // Both factors run to 255, so one division by 255 brings the product back into range: 255 * 128
  // / 255 = 128.
  const float r = p.r * o.r * k, g = p.g * o.g * k, b = p.b * o.b * k, a = p.a * o.a * k;
  return {Byte(dst.r + (r - dst.r) * w), Byte(dst.g + (g - dst.g) * w), Byte(dst.b + (b - dst.b) * w),
          Byte(dst.a + (a - dst.a) * w)};
}

class BucketPass final : public engine::ShaderPass {
 public:
  explicit BucketPass(const engine::Material& m) : outline_(m) {}

  // Adding 127 rounds the integer division to nearest: 128 * 101 = 12928 gives 51, where plain
  // truncation would give 50. Entry 255 is exactly the paint's own channel.
  void MakeTables(Color32 c) {
    tableColour_ = c;
    for (int v = 0; v < 256; ++v) {
      r_[v] = static_cast<std::uint8_t>((v * c.r + 127) / 255);
      g_[v] = static_cast<std::uint8_t>((v * c.g + 127) / 255);
      b_[v] = static_cast<std::uint8_t>((v * c.b + 127) / 255);
      a_[v] = static_cast<std::uint8_t>((v * c.a + 127) / 255);
    }
  }

  void Shade(const engine::ShadeSpan& s) override {
    const int n = s.x1 - s.x0;
    // An exact zero step means the colour cannot drift along the span, which the single-colour
    // path relies on.
    const bool level = s.colorStep.r == 0 && s.colorStep.g == 0 && s.colorStep.b == 0 && s.colorStep.a == 0;
    const Color32* row = outline_.Row(s.y);
    if (level && (row || outline_.direct())) {
      // One colour over the span, the common case of a bucket tap.
      const Color32 c(Color(std::clamp(s.color.r, 0.0f, 1.0f), std::clamp(s.color.g, 0.0f, 1.0f),
                            std::clamp(s.color.b, 0.0f, 1.0f), std::clamp(s.color.a, 0.0f, 1.0f)));
      if (!row) {
        std::fill(s.dst, s.dst + n, c);
        return;
      }
      // Paper is mostly pure white, where the paint shows as it is; elsewhere each channel
      // goes through a table of paint times line art made for this colour.
      if (!(c == tableColour_)) MakeTables(c);
      // `dst` starts at column x0 while the row starts at column 0, hence the offset. Nothing
      // clamps columns here, so the span must lie within the line art's width.
      const Color32* o = row + s.x0;
      const std::uint32_t white = Color32(255, 255, 255, 255).packed();
      // Two opaque white texels are 64 one bits, so one comparison settles both pixels. Both
      // halves of `cPair` are equal, so their order in memory does not matter.
      const std::uint64_t whitePair = ~std::uint64_t{0};
      const std::uint64_t cPair = (std::uint64_t{c.packed()} << 32) | c.packed();
      int i = 0;
      for (; i + 2 <= n; i += 2) {
        std::uint64_t pair;
        // Copying through memcpy allows an 8-byte read from texels that may be aligned to less.
        std::memcpy(&pair, o + i, sizeof pair);
        if (pair == whitePair) {
          std::memcpy(static_cast<void*>(s.dst + i), &cPair, sizeof cPair);
        } else {
          for (int k = i; k < i + 2; ++k)
            s.dst[k] = o[k].packed() == white ? c : Color32(r_[o[k].r], g_[o[k].g], b_[o[k].b], a_[o[k].a]);
        }
      }
      // The last pixel of a span of odd length.
      for (; i < n; ++i) s.dst[i] = o[i].packed() == white ? c : Color32(r_[o[i].r], g_[o[i].g], b_[o[i].b], a_[o[i].a]);
      return;
    }
    // Colour gradients and scaled line art go pixel by pixel. Weight 1 drops the old pixel, and
    // clamping happens in Paint after each step, so the running colour itself stays unclamped.
    Color col = s.color;
    for (int i = 0; i < n; ++i, col = col + s.colorStep) s.dst[i] = Blend(s.dst[i], Paint(col), outline_.At(s.x0 + i, s.y), 1.0f);
  }

 private:
  Outline outline_;
  // The zero colour matches the zeroed tables, so they are valid even before the first MakeTables.
  Color32 tableColour_{0, 0, 0, 0};
  std::uint8_t r_[256] = {}, g_[256] = {}, b_[256] = {}, a_[256] = {};
};

class SoftBrushPass final : public engine::ShaderPass {
 public:
  // The segment, radius and hardness are copied here once, so later changes to the material need a
  // new pass to take effect.
  explicit SoftBrushPass(const engine::Material& m) : outline_(m) {
    const glm::vec4 f = m.GetVector("_From"), t = m.GetVector("_To");
    from_ = {f.x, f.y};
    dir_ = glm::vec2(t.x, t.y) - from_;
    len2_ = glm::dot(dir_, dir_);
    rad_ = m.GetFloat("_Rad");
    hardness_ = m.GetFloat("_Hardness");
  }

  void Shade(const engine::ShadeSpan& s) override {
    if (rad_ <= 0) return;
    const float rad2 = rad_ * rad_;
    const float py = static_cast<float>(s.y) + 0.5f;
    Color col = s.color;
    for (int i = 0; i < s.x1 - s.x0; ++i, col = col + s.colorStep) {
      const glm::vec2 p{static_cast<float>(s.x0 + i) + 0.5f, py};
      // Projects the pixel centre onto the segment; the clamp rounds off the ends, and a segment
      // without length becomes a disc. From (10, 10) to (30, 10), the centre (15.5, 12.5) gives t
      // = 110 / 400 = 0.275 and a distance of 2.5.
      const float t = len2_ > 0 ? std::clamp(glm::dot(p - from_, dir_) / len2_, 0.0f, 1.0f) : 0.0f;
      const glm::vec2 q = p - (from_ + dir_ * t);
      const float d2 = glm::dot(q, q);
      // Comparing squares spares the root for pixels outside the band. The loop header still steps
      // the colour on `continue`.
      if (d2 >= rad2) continue;
      const float w = SoftBrushWeight(std::sqrt(d2), rad_, hardness_);
      if (w <= 0) continue;
      // Blending builds on what is there, so a pixel covered twice at weight 0.5 ends three
      // quarters of the way to the paint.
      s.dst[i] = Blend(s.dst[i], Paint(col), outline_.At(s.x0 + i, s.y), w);
    }
  }

 private:
  Outline outline_;
  glm::vec2 from_{0.0f}, dir_{0.0f};
  float len2_ = 0, rad_ = 0, hardness_ = 0;
};

class BucketShader final : public engine::Shader {
 public:
  BucketShader() : Shader("Painting/Bucket") {}
  // Each call builds its own pass, so the colour tables are not shared between passes.
  std::unique_ptr<engine::ShaderPass> Prepare(const engine::Material& m, int) const override {
    return std::make_unique<BucketPass>(m);
  }
};

class SoftBrushShader final : public engine::Shader {
 public:
  SoftBrushShader() : Shader("Painting/SoftBrush") {}
  std::unique_ptr<engine::ShaderPass> Prepare(const engine::Material& m, int) const override {
    return std::make_unique<SoftBrushPass>(m);
  }
};

}  // namespace

// With radius 20 and hardness 3, distance 15 gives x = 0.25 * 3 = 0.75 and a weight of 0.5625 *
// 1.5 = 0.84. A hardness of zero or less gives 0 everywhere.
float SoftBrushWeight(float d, float rad, float hardness) {
  if (rad <= 0 || d >= rad) return 0.0f;
  const float x = std::clamp((1.0f - d / rad) * hardness, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

// The shader is made once and shared, while each call returns a new material with its own
// properties.
std::shared_ptr<engine::Material> MakeBucketMaterial() {
  static const auto shader = std::make_shared<const BucketShader>();
  return std::make_shared<engine::Material>(shader);
}

std::shared_ptr<engine::Material> MakeSoftBrushMaterial() {
  static const auto shader = std::make_shared<const SoftBrushShader>();
  return std::make_shared<engine::Material>(shader);
}

}  // namespace app
