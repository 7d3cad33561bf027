// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Material and Shader: how a graphic is blended onto the frame, and how immediate drawing
// (gl.h) colours the pixels a primitive covers. A shader has a name, a blend mode for the
// batches drawn with it, and zero or more passes of small C++ code; a material pairs a shader
// with named properties (floats, vectors, colours, textures; "_MainTex" is the main texture).
// The engine's built-in shaders ("UI/Default", "UI/Particles/Additive", "Sprites/Default")
// only blend: the backend blends each batch by its shader's mode. A shader with passes is run
// by GL: Material::SetPass(n) reads the properties once into a ready pass, which GL then calls
// for every run of covered pixels in a row (ShadeSpan), so the per-pixel loop sits inside the
// pass and calls nothing virtual. Without a pass set, GL writes the vertex colour as it is.
#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/color.h"
#include "engine/graphics/texture2d.h"
#include "platform/backend/backend.h"

namespace engine {

class Material;

// One run of covered pixels: columns x0 .. x1 - 1 of row y of the target, whose pixels are
// dst[0] .. dst[x1 - x0 - 1]. color is the vertex colour at the first pixel's centre and
// colorStep its change from one pixel to the next.
struct ShadeSpan {
  int x0 = 0, x1 = 0, y = 0;
  Color32* dst = nullptr;
  Color color;
  Color colorStep;
};

// A pass made ready to draw: the properties it needs, read when the pass was set.
class ShaderPass {
 public:
  virtual ~ShaderPass() = default;
  virtual void Shade(const ShadeSpan& span) = 0;
};

class Shader {
 public:
  explicit Shader(std::string name, platform::BlendMode blend = platform::BlendMode::Alpha)
      : name_(std::move(name)), blend_(blend) {}
  virtual ~Shader() = default;
  const std::string& name() const { return name_; }
  platform::BlendMode blend() const { return blend_; }
  virtual int passCount() const { return 1; }
  // The pass with the material's properties as they are now; pass is within passCount().
  virtual std::unique_ptr<ShaderPass> Prepare(const Material& material, int pass) const = 0;

  // A built-in shader by name (they only blend and have no passes), or null for a name
  // the engine does not have.
  static std::shared_ptr<const Shader> Find(std::string_view name);

 private:
  std::string name_;
  platform::BlendMode blend_;
};

class Material {
 public:
  // A material of the shader; a null shader blends as "UI/Default".
  explicit Material(std::shared_ptr<const Shader> shader);

  const Shader& shader() const { return *shader_; }
  platform::BlendMode blend() const { return shader_->blend(); }
  int passCount() const { return shader_->passCount(); }

  void SetFloat(std::string_view name, float value);
  void SetVector(std::string_view name, glm::vec4 value);
  void SetColor(std::string_view name, Color value);
  void SetTexture(std::string_view name, TexturePtr texture);
  // Unset properties read as 0, a zero vector, clear and null.
  float GetFloat(std::string_view name) const;
  glm::vec4 GetVector(std::string_view name) const;
  Color GetColor(std::string_view name) const;
  TexturePtr GetTexture(std::string_view name) const;
  // Whether the property has been set.
  bool HasProperty(std::string_view name) const;
  TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(TexturePtr texture) { SetTexture("_MainTex", std::move(texture)); }

  // Makes pass n of this material the one GL draws with, until another pass is set. False
  // (and nothing changes) for a pass the shader does not have.
  bool SetPass(int pass) const;

 private:
  struct Property {
    std::string name;
    glm::vec4 value{0.0f};  // floats in x, colours as r g b a
    TexturePtr texture;
  };
  Property& Slot(std::string_view name);
  const Property* Find(std::string_view name) const;

  std::shared_ptr<const Shader> shader_;
  std::vector<Property> properties_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
