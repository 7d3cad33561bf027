// Material and Shader: how immediate drawing (gl.h) colours the pixels a primitive covers. A
// shader is a small C++ program with one or more passes; a material pairs a shader with named
// properties (floats, vectors, colours, textures). Material::SetPass(n) reads the properties
// once into a ready pass, which GL then calls for every run of covered pixels in a row
// (ShadeSpan): the per-pixel loop sits inside the pass and calls nothing virtual.
// Without a pass set, GL writes the vertex colour as it is.
#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/color.h"
#include "engine/graphics/texture2d.h"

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
  explicit Shader(std::string name) : name_(std::move(name)) {}
  virtual ~Shader() = default;
  const std::string& name() const { return name_; }
  virtual int passCount() const { return 1; }
  // The pass with the material's properties as they are now; pass is within passCount().
  virtual std::unique_ptr<ShaderPass> Prepare(const Material& material, int pass) const = 0;

 private:
  std::string name_;
};

class Material {
 public:
  explicit Material(std::shared_ptr<const Shader> shader) : shader_(std::move(shader)) {}

  const Shader& shader() const { return *shader_; }
  int passCount() const { return shader_ ? shader_->passCount() : 0; }

  void SetFloat(std::string_view name, float value);
  void SetVector(std::string_view name, glm::vec4 value);
  void SetColor(std::string_view name, Color value);
  void SetTexture(std::string_view name, TexturePtr texture);
  // Unset properties read as 0, a zero vector, clear and null.
  float GetFloat(std::string_view name) const;
  glm::vec4 GetVector(std::string_view name) const;
  Color GetColor(std::string_view name) const;
  TexturePtr GetTexture(std::string_view name) const;
  bool HasProperty(std::string_view name) const;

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

}  // namespace engine
