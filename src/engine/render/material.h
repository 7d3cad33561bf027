// Material and Shader: how a graphic is blended onto the frame and which textures it names.
// A shader is one of the engine's built-in blends, found by name ("UI/Default",
// "UI/Particles/Additive", "Sprites/Default"); a material pairs a shader with its texture
// properties ("_MainTex" is the main texture). There is no shader code: the backend blends
// each batch by its shader's blend mode.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/texture2d.h"
#include "platform/backend/backend.h"

namespace engine {

class Shader {
 public:
  std::string name;
  platform::BlendMode blend = platform::BlendMode::Alpha;
  std::vector<std::string> textureProperties;  // the texture names a material of it holds

  // A built-in shader by name, or null for a name the engine does not have.
  static const Shader* Find(std::string_view name);
};

class Material {
 public:
  // A material of the shader; a null shader blends as "UI/Default".
  explicit Material(const Shader* shader);

  const Shader* shader() const { return shader_; }
  platform::BlendMode blend() const { return shader_->blend; }
  bool HasProperty(std::string_view property) const;
  // Null for a property the shader lacks or that holds no texture yet.
  TexturePtr GetTexture(std::string_view property) const;
  // Ignored for a property the shader lacks.
  void SetTexture(std::string_view property, TexturePtr texture);
  TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(TexturePtr texture) { SetTexture("_MainTex", std::move(texture)); }

 private:
  const Shader* shader_;
  std::map<std::string, TexturePtr, std::less<>> textures_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
