/*
 * Looks shaders up in a fixed built-in table and keeps a material's textures by property name,
 * accepting just the names its shader lists.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

const std::array<Shader, 3>& BuiltIn() {
  // Find and Material hand out pointers into this table, so it has to live as long as the program
  // and stay unchanged.
  static const std::array<Shader, 3> shaders{{
      {"UI/Default", platform::BlendMode::Alpha, {"_MainTex"}},
      {"UI/Particles/Additive", platform::BlendMode::Additive, {"_MainTex"}},
      {"Sprites/Default", platform::BlendMode::Alpha, {"_MainTex"}},
  }};
  return shaders;
}

}  // namespace

const Shader* Shader::Find(std::string_view name) {
  for (const Shader& s : BuiltIn())
    if (s.name == name) return &s;
  return nullptr;
}

// The fallback is taken by position, so "UI/Default" must stay the first entry. shader_ is then
// never null, and the other methods use it unchecked.
Material::Material(const Shader* shader) : shader_(shader ? shader : &BuiltIn()[0]) {}

bool Material::HasProperty(std::string_view property) const {
  const auto& p = shader_->textureProperties;
  return std::find(p.begin(), p.end(), property) != p.end();
}

TexturePtr Material::GetTexture(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

void Material::SetTexture(std::string_view property, TexturePtr texture) {
  if (HasProperty(property)) textures_[std::string(property)] = std::move(texture);
}

}  // namespace engine
