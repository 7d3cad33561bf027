// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/graphics/material.h"

#include <array>

#include "engine/graphics/gl.h"

namespace engine {

namespace {

// A built-in shader: a blend mode for the batches drawn with it, and no passes.
class BlendShader final : public Shader {
 public:
  using Shader::Shader;
  // With no passes, Material::SetPass refuses any index before it would reach Prepare.
  int passCount() const override { return 0; }
  std::unique_ptr<ShaderPass> Prepare(const Material& /*material*/, int /*pass*/) const override { return nullptr; }
};

}  // namespace

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
  using platform::BlendMode;
  // Built on the first call and shared from then on, so the same name gives the same shader
  // object.
  static const std::array<std::shared_ptr<const Shader>, 3> builtIn{
      std::make_shared<const BlendShader>("UI/Default", BlendMode::Alpha),
      std::make_shared<const BlendShader>("UI/Particles/Additive", BlendMode::Additive),
      std::make_shared<const BlendShader>("Sprites/Default", BlendMode::Alpha),
  };
  for (const auto& s : builtIn)
    if (s->name() == name) return s;
  return nullptr;
}

// The fallback keeps shader_ non-null, which the other methods rely on when they dereference it
// unchecked.
Material::Material(std::shared_ptr<const Shader> shader)
    : shader_(shader ? std::move(shader) : Shader::Find("UI/Default")) {}

// Finds the property or adds an empty one. The reference holds only until the next addition, which
// may move the vector's storage.
Material::Property& Material::Slot(std::string_view name) {
  for (Property& p : properties_)
    if (p.name == name) return p;
  properties_.push_back({std::string(name), glm::vec4(0.0f), nullptr});
  return properties_.back();
}

const Material::Property* Material::Find(std::string_view name) const {
  for (const Property& p : properties_)
    if (p.name == name) return &p;
  return nullptr;
}

// Writes all four components, so GetVector on this name reads the float in x and zeros after it.
void Material::SetFloat(std::string_view name, float value) { Slot(name).value = {value, 0, 0, 0}; }
void Material::SetVector(std::string_view name, glm::vec4 value) { Slot(name).value = value; }
void Material::SetColor(std::string_view name, Color value) { Slot(name).value = {value.r, value.g, value.b, value.a}; }
// Leaves the numeric value alone: a name can hold a texture and a vector side by side.
void Material::SetTexture(std::string_view name, TexturePtr texture) { Slot(name).texture = std::move(texture); }

float Material::GetFloat(std::string_view name) const {
  const Property* p = Find(name);
  return p ? p->value.x : 0.0f;
}

glm::vec4 Material::GetVector(std::string_view name) const {
  const Property* p = Find(name);
  return p ? p->value : glm::vec4(0.0f);
}

Color Material::GetColor(std::string_view name) const {
  const glm::vec4 v = GetVector(name);
  return {v.x, v.y, v.z, v.w};
}

TexturePtr Material::GetTexture(std::string_view name) const {
  const Property* p = Find(name);
  return p ? p->texture : nullptr;
}

// True even after setting a null texture, since Slot has created the entry.
bool Material::HasProperty(std::string_view name) const { return Find(name) != nullptr; }

bool Material::SetPass(int pass) const {
  // Tested first, so a refused index leaves GL's current pass in place.
  if (pass < 0 || pass >= shader_->passCount()) return false;
  // Later property changes need another SetPass to reach the prepared pass.
  GL::UsePass(shader_->Prepare(*this, pass));
  return true;
}

}  // namespace engine
