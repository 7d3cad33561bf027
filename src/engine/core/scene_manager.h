// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SceneManager: scenes are builder functions registered by name. LoadScene replaces the
// active scene at the end of the frame; LoadSceneAsync activates the scene at the start of the
// next frame when allowSceneActivation is set (as it is unless cleared), and otherwise reports
// progress, holds at 0.9 until it is set, and activates at the start of a later frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Scene;

using SceneBuilder = std::function<void(Scene&)>;

struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  bool allowSceneActivation = true;
  std::string sceneName;
};

class SceneManager {
 public:
  static void Register(std::string name, SceneBuilder builder);
  static bool IsRegistered(std::string_view name);
  // Unknown names log an error and change nothing.
  static void LoadScene(std::string_view name);
  // nullptr (and an error line) for an unknown name.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static Scene& GetActiveScene();
};

}  // namespace engine
