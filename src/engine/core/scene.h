// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Scene: a named set of root objects. The active scene is replaced by a scene load; the
// survivors' scene holds the objects marked to outlive loads.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string n) : name(std::move(n)) {}
  ~Scene();

  std::string name;
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }

 private:
  friend class GameObject;
  friend class Transform;
  friend class Engine;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
