// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/data_manager.h"

#include <gtest/gtest.h>

#include "album/sprite_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "platform/log.h"
#include "platform/preference_store.h"

using namespace engine;
using app::DataManager;
using app::SpriteManager;

namespace {

// Each test gets a fresh fixture: one album of two pages, both with empty histories, over an
// in-memory store. Nothing a test saves reaches a file or the next test.
class HistoryStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::PreferenceStore::SetInstance(&store);
    manager = GameObject::Create("Catalogue")->AddComponent<SpriteManager>();
    manager->albums.resize(1);
    manager->albums[0].mysprite.resize(2);
  }
  // Runs before the members are destroyed, so the global pointer to store is gone while store
  // still exists. The manager's own pointer is cleared too, because a SpriteManager added while
  // another is live removes itself, and the next test needs its own to stay.
  void TearDown() override {
    platform::PreferenceStore::SetInstance(nullptr);
    SpriteManager::instance = nullptr;
  }
  // The reference points into the vectors, so it is good only until albums or mysprite is resized.
  SpriteManager::TouchColorHistory& history(int page) { return manager->albums[0].mysprite[page].history; }

  platform::PreferenceStore store{":memory:"};
  Engine engine;
  SpriteManager* manager = nullptr;
};

}  // namespace

TEST_F(HistoryStoreTest, EmptyHistoriesWritePointerAndSizeOfEveryPage) {
  manager->SaveHistory();
  // The default 99 is neither -1 nor 0, so a key that was never written cannot pass for a written
  // one.
  EXPECT_EQ(store.GetInt("Album0-SpriteShape0-HistoryPointer", 99), -1);
  EXPECT_EQ(store.GetInt("Album0-SpriteShape0-HistorySize", 99), 0);
  EXPECT_EQ(store.GetInt("Album0-SpriteShape1-HistoryPointer", 99), -1);
  EXPECT_EQ(store.GetInt("Album0-SpriteShape1-HistorySize", 99), 0);
  EXPECT_FALSE(store.HasKey("Album0-SpriteShape0-Element0-position"));
}

TEST_F(HistoryStoreTest, ElementTextsAndRoundTrip) {
  // The fields of an element are position, newColor, oldColor, in that order. The store names them
  // separately, so a swap of the two colours would show in the texts below.
  history(1).elements = {{{12.5f, 40.0f}, {255, 0, 0, 255}, {255, 255, 255, 255}},
                         {{1234.567f, 0.1234567f}, {1, 2, 3, 4}, {250, 251, 252, 253}}};
  history(1).clicking = 0;
  DataManager::SaveHistory(manager);
  EXPECT_EQ(store.GetString("Album0-SpriteShape1-Element0-position"), "12.5,40");
  EXPECT_EQ(store.GetString("Album0-SpriteShape1-Element0-oldColor"), "255,255,255,255");
  EXPECT_EQ(store.GetString("Album0-SpriteShape1-Element0-newColor"), "255,0,0,255");
  EXPECT_EQ(store.GetString("Album0-SpriteShape1-Element1-position"), "1234.567,0.1234567");

  // Clears only the memory copy, so the two elements found after loading can have come from
  // nowhere but the store.
  history(1).Reset();
  history(0).clicking = 5;  // loading replaces this too
  DataManager::LoadHistory(manager);
  ASSERT_EQ(history(1).elements.size(), 2u);
  EXPECT_EQ(history(1).clicking, 0);
  // Compared exactly: the saved text has enough digits to give back the same floats for this
  // position.
  EXPECT_EQ(history(1).elements[1].position, glm::vec2(1234.567f, 0.1234567f));
  EXPECT_EQ(history(1).elements[1].newColor, (Color32{1, 2, 3, 4}));
  EXPECT_EQ(history(1).elements[1].oldColor, (Color32{250, 251, 252, 253}));
  EXPECT_EQ(history(0).clicking, -1);
}

TEST_F(HistoryStoreTest, ShrunkHistoryLoadsOnlyItsSize) {
  for (int k = 0; k < 5; ++k) history(0).elements.push_back({{float(k), 0}, {}, {}});
  history(0).clicking = 4;
  manager->SaveHistory();
  // The second save writes size 2 and leaves the keys of elements 2 to 4 in place. Loading must
  // therefore count by the size key and not by which element keys exist.
  history(0).elements.resize(2);
  history(0).clicking = 1;
  manager->SaveHistory();
  EXPECT_TRUE(store.HasKey("Album0-SpriteShape0-Element4-position"));  // left behind
  DataManager::LoadHistory(manager);
  EXPECT_EQ(history(0).elements.size(), 2u);
  EXPECT_EQ(history(0).clicking, 1);
}

TEST_F(HistoryStoreTest, SizeKeyWithoutPointerKeyLoadsElementsWithNothingApplied) {
  store.SetInt("Album0-SpriteShape0-HistorySize", 2);
  store.SetString("Album0-SpriteShape0-Element0-position", "3,4");
  // Element 1 has no texts at all: it loads with the zero values.
  DataManager::LoadHistory(manager);
  ASSERT_EQ(history(0).elements.size(), 2u);
  // A missing pointer key reads as -1, no step applied, even though the size key yields two
  // elements.
  EXPECT_EQ(history(0).clicking, -1);
  EXPECT_EQ(history(0).elements[0].position, glm::vec2(3, 4));
  EXPECT_EQ(history(0).elements[1].position, glm::vec2(0, 0));
}

TEST_F(HistoryStoreTest, OnlyTheLiveInstanceSaves) {
  // The fixture's manager is already the live instance, so this second one must give way and leave
  // the instance pointer alone.
  auto* copy = GameObject::Create("Copy")->AddComponent<SpriteManager>();  // removes itself
  EXPECT_FALSE(copy->alive());
  EXPECT_EQ(SpriteManager::instance.get(), manager);
}

TEST(HistoryTextParsers, Positions) {
  struct Case {
    const char* text;
    glm::vec2 want;
    // Tells a refused text from one that really means zero, since both return {0, 0}. Empty text
    // counts as nothing stored and is not logged.
    bool logged;
  };
  // A comma always separates fields and is never a decimal mark: "12,7,40" gives {12, 7}, with the
  // third field ignored. Infinity is refused although it reads as a float.
  for (const Case& c : {Case{"512,300", {512, 300}, false}, Case{"12.7,40.25", {12.7f, 40.25f}, false},
                        Case{" -3.5 , +2 ", {-3.5f, 2}, false}, Case{"10,20,30", {10, 20}, false},
                        Case{"", {0, 0}, false}, Case{"12", {0, 0}, true}, Case{"a,3", {0, 0}, true},
                        Case{"3,", {0, 0}, true}, Case{"1,2x", {0, 0}, true}, Case{"inf,2", {0, 0}, true},
                        Case{"12,7,40", {12, 7}, false}}) {
    // A new capture for each case, so a line logged for an earlier text is not counted again.
    platform::log::Capture log;
    EXPECT_EQ(DataManager::StringToPosition(c.text), c.want) << c.text;
    EXPECT_EQ(!log.lines().empty(), c.logged) << c.text;
  }
}

TEST(HistoryTextParsers, Colours) {
  struct Case {
    const char* text;
    Color32 want;
  };
  // Four whole numbers from 0 to 255 are needed and a fifth is ignored. 256, -1 and 1.5 are
  // refused outright, not wrapped, clamped or cut to fit.
  for (const Case& c : {Case{"255,0,0,255", {255, 0, 0, 255}}, Case{" 1, 2 ,3,4,99", {1, 2, 3, 4}},
                        Case{"255,0,0", {}}, Case{"256,0,0,255", {}}, Case{"-1,0,0,255", {}}, Case{"1.5,0,0,255", {}},
                        Case{"", {}}, Case{"a,b,c,d", {}}}) {
    EXPECT_EQ(DataManager::StringRGBA32ToColor(c.text), c.want) << c.text;
  }
}

TEST(HistoryTextParsers, PositionTextKeepsSevenSignificantDigits) {
  struct Case {
    glm::vec2 p;
    const char* text;
  };
  // Seven digits print 12.7f as "12.7", where nine would give 12.6999998. Negative zero loses its
  // sign.
  for (const Case& c : {Case{{512, 300}, "512,300"}, Case{{12.7f, 40.25f}, "12.7,40.25"},
                        Case{{-0.0f, 1.0f / 3.0f}, "0,0.3333333"}, Case{{32767, 0.5f}, "32767,0.5"}}) {
    EXPECT_EQ(DataManager::PositionToString(c.p), c.text);
  }
}
