// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/scene_manager.h"

#include "engine/core/engine.h"

namespace engine {

// Passes scene registration, lookups and load requests on to the current Engine and keeps no state
// of its own, so what a call sees or changes belongs to whichever engine is current at that
// moment.
void SceneManager::Register(std::string name, SceneBuilder builder) {
  Engine::Current().RegisterScene(std::move(name), std::move(builder));
}
bool SceneManager::IsRegistered(std::string_view name) { return Engine::Current().IsSceneRegistered(name); }
void SceneManager::LoadScene(std::string_view name) { Engine::Current().RequestLoad(name); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  return Engine::Current().RequestLoadAsync(name);
}
Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

}  // namespace engine
