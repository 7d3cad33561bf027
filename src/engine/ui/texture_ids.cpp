// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/texture_ids.h"

#include <map>
#include <memory>

namespace engine {

namespace {

// Keyed by the texture's ownership block rather than its address: the block outlives the
// texture while a weak reference holds it, so a dead texture's key can never be confused
// with a new texture's.
struct Registry {
  std::map<std::weak_ptr<Texture2D>, std::uint64_t, std::owner_less<std::weak_ptr<Texture2D>>> byTexture;
  std::map<std::uint64_t, std::weak_ptr<Texture2D>> byId;
  std::map<const Texture2D*, std::uint64_t> byAddress;  // live textures only
  std::uint64_t last = 0;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

std::uint64_t TextureId(const TexturePtr& texture) {
  if (!texture) return 0;
  Registry& r = registry();
  std::weak_ptr<Texture2D> key = texture;
  if (auto it = r.byTexture.find(key); it != r.byTexture.end()) return it->second;
  std::uint64_t id = ++r.last;
  r.byTexture.emplace(key, id);
  r.byId.emplace(id, key);
  r.byAddress[texture.get()] = id;  // a dead texture at this address is replaced
  return id;
}

std::uint64_t TextureId(const Texture2D& texture) {
  Registry& r = registry();
  auto it = r.byAddress.find(&texture);
  if (it == r.byAddress.end()) return 0;
  auto live = r.byId.find(it->second);
  if (live == r.byId.end() || live->second.expired()) return 0;
  return it->second;
}

TexturePtr FindTexture(std::uint64_t id) {
  Registry& r = registry();
  auto it = r.byId.find(id);
  return it == r.byId.end() ? nullptr : it->second.lock();
}

void CollectReleasedTextures(std::vector<std::uint64_t>& out) {
  Registry& r = registry();
  for (auto it = r.byId.begin(); it != r.byId.end();) {
    if (!it->second.expired()) {
      ++it;
      continue;
    }
    out.push_back(it->first);
    r.byTexture.erase(it->second);
    for (auto a = r.byAddress.begin(); a != r.byAddress.end(); ++a)
      if (a->second == it->first) {
        r.byAddress.erase(a);
        break;
      }
    it = r.byId.erase(it);
  }
}

}  // namespace engine
