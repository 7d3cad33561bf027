// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Inputs the fuzzers found, kept as plain tests of the behaviour that mends them.
#include <gtest/gtest.h>

#include "album/data_manager.h"
#include "album/sprite_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "platform/log.h"
#include "platform/preference_store.h"

namespace {

using app::DataManager;
using app::SpriteManager;

class DamagedHistoryStore : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::PreferenceStore::SetInstance(&store);
    manager = engine::GameObject::Create("Catalogue")->AddComponent<SpriteManager>();
    manager->albums.resize(1);
    manager->albums[0].mysprite.resize(2);
  }
  void TearDown() override {
    platform::PreferenceStore::SetInstance(nullptr);
    SpriteManager::instance = nullptr;
  }
  void Element(int tile, int k, const char* position) {
    store.SetString(DataManager::KeyPrefix(0, tile) + "-Element" + std::to_string(k) + "-position", position);
  }
  const SpriteManager::TouchColorHistory& history(int tile) { return manager->albums[0].mysprite[tile].history; }

  engine::Engine engine;
  platform::PreferenceStore store{":memory:"};
  SpriteManager* manager = nullptr;
};

// A stored size of 2^31 - 1 made the loader build two billion empty elements (a hang, then
// memory without end). A size no history reaches now ends at the elements the store holds;
// sizes a history can have still load as stored, missing texts reading as empty.
TEST_F(DamagedHistoryStore, AnImpossibleSizeEndsAtTheElementsStored) {
  store.SetInt("Album0-SpriteShape0-HistorySize", 2147483647);
  Element(0, 0, "1,2");
  Element(0, 1, "3,4");
  store.SetInt("Album0-SpriteShape1-HistorySize", 3);
  Element(1, 0, "5,6");

  platform::log::Capture log;
  DataManager::LoadHistory(manager);

  ASSERT_EQ(history(0).elements.size(), 2u);
  EXPECT_EQ(history(0).elements[1].position, glm::vec2(3, 4));
  EXPECT_TRUE(log.Contains(platform::log::Level::Warning,
                           "Album0-SpriteShape0-HistorySize says 2147483647 elements but the store holds 2; "
                           "the history keeps those"));
  ASSERT_EQ(history(1).elements.size(), 3u);
  EXPECT_EQ(history(1).elements[0].position, glm::vec2(5, 6));
  EXPECT_EQ(history(1).elements[2].position, glm::vec2(0, 0));
}

}  // namespace
