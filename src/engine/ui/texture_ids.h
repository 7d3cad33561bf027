// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Texture ids: the stable 64-bit number by which batches name a texture to the renderer.
// An id belongs to one texture object for its whole life and is never reused, so a new
// texture that happens to reuse a freed one's memory gets a new id (and a whole upload).
// Id 0 is reserved: plain white, no texture. For the renderer: FindTexture(id) gives the
// texture to upload from (null once it is gone), and CollectReleasedTextures hands over the
// ids of textures that have died so their backend copies can be released.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/texture2d.h"

namespace engine {

// The texture's id, assigned on first use. A null pointer gives 0.
std::uint64_t TextureId(const TexturePtr& texture);
// The id already given to this texture object, or 0 if it has none yet.
std::uint64_t TextureId(const Texture2D& texture);
// The live texture behind an id, or null when the id is 0, unknown or its texture is gone.
TexturePtr FindTexture(std::uint64_t id);
// Appends the ids whose textures have been destroyed since the last call and forgets them.
void CollectReleasedTextures(std::vector<std::uint64_t>& out);

}  // namespace engine
