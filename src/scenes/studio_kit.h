// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Building blocks shared by the studio, the splash room and the gallery: their pictures
// (assets/studio), a screen canvas that follows the window's shape, round keys and tool keys
// with an icon, the title bar with its home key, and the click of a key (silent while the
// sound setting is off).
#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/audio/audio_source.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

namespace scenes::studio {

// The scene's main camera ("Main Camera", tagged MainCamera) at a place, clearing to the
// paper colour.
engine::Camera* MainCamera(glm::vec3 position = {0, 0, -10});

// assets/studio/<name>.png, loaded once.
engine::SpritePtr Picture(const std::string& name);

// A root canvas drawn by the camera (or over everything without one), scaled to keep a
// 1280 x 800 layout on a wide screen and 800 x 1280 on a tall one (growing along the longer
// side): it follows the window through the engine::layout::ScreenLayout on it, whose
// description the screen sets.
engine::RectTransform* LaidOutCanvas(const std::string& name, engine::Camera* camera, int sortingOrder = 0);

// A round white key with an icon (none when null), centred at position from its anchor.
engine::Button* RoundKey(engine::Transform* parent, const std::string& name, const engine::SpritePtr& icon,
                         glm::vec2 anchor, glm::vec2 position, float size);
// The same key with no place of its own, for a screen's description to place.
engine::Button* RoundKey(engine::Transform* parent, const std::string& name, const engine::SpritePtr& icon, float size);
// A round key that is a toggle in the group: a soft ring shows while it is on.
engine::Toggle* ToolKey(engine::Transform* parent, const std::string& name, const engine::SpritePtr& icon, float size,
                        engine::ToggleGroup* group);
// The bar along the top of a screen: a home key on the left and the title beside it, by the
// theme's measures. Returns the bar, for keys on its right.
engine::RectTransform* TitleBar(engine::RectTransform* root, const std::string& title, std::function<void()> home);

// A source for the screen's key clicks and effects, muted while sound is switched off.
engine::AudioSource* ScreenSound(engine::GameObject& owner);
void Click(const engine::Ref<engine::AudioSource>& source);

}  // namespace scenes::studio
