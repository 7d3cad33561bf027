#include "platform/preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <thread>

#include "platform/log.h"
#include "support/temp_dir.h"

namespace {

using platform::PreferenceStore;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(PreferenceStore, PendingWritesAreReadAtOnceWithTheirOwnType) {
  PreferenceStore store(":memory:");
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetInt("missing", 7), 7);
  EXPECT_EQ(store.GetString("missing"), "");
  EXPECT_FALSE(store.HasKey("missing"));

  store.SetInt("i", -5);
  store.SetFloat("f", 0.25f);
  store.SetString("s", "text");
  EXPECT_TRUE(store.HasKey("i"));
  EXPECT_EQ(store.GetInt("i"), -5);
  EXPECT_EQ(store.GetFloat("f"), 0.25f);
  EXPECT_EQ(store.GetString("s"), "text");

  // A key holds one type: reading it as another gives the default.
  EXPECT_EQ(store.GetFloat("i", 9.5f), 9.5f);
  EXPECT_EQ(store.GetString("i", "d"), "d");
  EXPECT_EQ(store.GetInt("f", 3), 3);
  EXPECT_EQ(store.GetInt("s", 4), 4);
  // Setting another type replaces the value, also once saved.
  ASSERT_TRUE(store.Save());
  store.SetString("i", "now text");
  EXPECT_EQ(store.GetInt("i", 1), 1);
  EXPECT_EQ(store.GetString("i"), "now text");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(store.GetInt("i", 1), 1);
  EXPECT_EQ(store.GetFloat("s", 2.0f), 2.0f);
}

TEST(PreferenceStore, ReopenSeesSavedValuesButNotUnsavedOnes) {
  cbtest::TempDir dir;
  const std::string file = dir.File("nested/folder/prefs.db");
  const float floats[] = {0.1f, -1e30f, std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::denorm_min()};
  const std::string binary("a\0b\xff", 4);
  {
    PreferenceStore store(file);
    EXPECT_FALSE(store.inMemoryFallback());
    store.SetInt("min", std::numeric_limits<std::int32_t>::min());
    store.SetInt("max", std::numeric_limits<std::int32_t>::max());
    for (int i = 0; i < 4; ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("bytes", binary);
    store.SetString("big", std::string(300000, 'x'));
    ASSERT_TRUE(store.Save()) << store.lastError();
    store.SetInt("max", 1);
    store.SetInt("unsaved", 2);
  }  // no save on destruction
  PreferenceStore store(file);
  EXPECT_EQ(store.GetInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.GetInt("max"), std::numeric_limits<std::int32_t>::max());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(store.GetFloat("f" + std::to_string(i)), floats[i]) << i;
  EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
  EXPECT_EQ(store.GetString("bytes"), binary);
  EXPECT_EQ(store.GetString("big").size(), 300000u);
  EXPECT_FALSE(store.HasKey("unsaved"));
}

TEST(PreferenceStore, DeletesArePendingUntilSaved) {
  cbtest::TempDir dir;
  const std::string file = dir.File("prefs.db");
  {
    PreferenceStore store(file);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    ASSERT_TRUE(store.Save());
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", -1), -1);
  }
  {
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("a"), 1);  // the delete was not saved
    store.DeleteKey("a");
    ASSERT_TRUE(store.Save());
  }
  {
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
    store.DeleteAll();
    store.SetInt("after", 4);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_EQ(store.GetInt("after"), 4);
  }
  {
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("b"), 2);  // the delete-all was not saved
    store.DeleteAll();
    store.SetInt("after", 4);
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore store(file);
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_FALSE(store.HasKey("c"));
  EXPECT_EQ(store.GetInt("after"), 4);
}

TEST(PreferenceStore, KeysAndValuesWithSqlTextAreStoredLiterally) {
  cbtest::TempDir dir;
  const std::string file = dir.File("prefs.db");
  const std::string keys[] = {
      "it's", "say \"hi\"", "x'); DROP TABLE preferences; --", "' OR '1'='1",
      "",     "%_*?",       std::string("nul\0inside", 10),    "Album0-SpriteShape3-Element2-position",
  };
  {
    PreferenceStore store(file);
    for (const auto& key : keys) store.SetString(key, "value of " + key + "'; DELETE FROM preferences; --");
    ASSERT_TRUE(store.Save()) << store.lastError();
  }
  PreferenceStore store(file);
  for (const auto& key : keys) EXPECT_EQ(store.GetString(key), "value of " + key + "'; DELETE FROM preferences; --");
  EXPECT_FALSE(store.HasKey("nul"));
  EXPECT_FALSE(store.HasKey("it"));
  EXPECT_FALSE(store.HasKey("1"));
}

TEST(PreferenceStore, AnUnusableFileIsLeftAloneAndTheStoreRunsInMemory) {
  cbtest::TempDir dir;
  const std::string file = dir.File("prefs.db");
  const std::string junk(4096, 'j');
  std::ofstream(file, std::ios::binary) << junk;

  platform::log::Capture capture;
  PreferenceStore store(file);
  EXPECT_TRUE(store.inMemoryFallback());
  bool named = false;
  for (const auto& line : capture.lines())
    named |= line.level == platform::log::Level::Error && line.text.find(file) != std::string::npos &&
             line.text.find("not a database") != std::string::npos;
  EXPECT_TRUE(named);

  store.SetInt("k", 5);
  EXPECT_EQ(store.GetInt("k"), 5);
  capture.Clear();
  EXPECT_FALSE(store.Save());  // nothing can reach the file, so saving is not a success
  EXPECT_NE(store.lastError().find(file), std::string::npos);
  EXPECT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(store.GetInt("k"), 5);
  EXPECT_EQ(ReadFile(file), junk);
}

TEST(PreferenceStore, AFailedSaveKeepsTheChangesPendingForTheNextTry) {
  cbtest::TempDir dir;
  const std::string file = dir.File("prefs.db");
  PreferenceStore store(file);
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Save());

  // Another connection holding the write lock makes the save fail.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store.SetInt("a", 2);
  store.DeleteAll();
  store.SetInt("b", 3);
  platform::log::Capture capture;
  EXPECT_FALSE(store.Save());
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].level, platform::log::Level::Error);
  EXPECT_NE(capture.lines()[0].text.find(file), std::string::npos);
  EXPECT_NE(store.lastError().find("locked"), std::string::npos);
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.GetInt("b"), 3);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ASSERT_TRUE(store.Save()) << store.lastError();
  PreferenceStore reopened(file);
  EXPECT_FALSE(reopened.HasKey("a"));
  EXPECT_EQ(reopened.GetInt("b"), 3);
}

TEST(PreferenceStore, InstanceIsTheStoreSetOrAnInMemoryOne) {
  PreferenceStore& fallback = PreferenceStore::Instance();
  EXPECT_EQ(&PreferenceStore::Instance(), &fallback);
  {
    PreferenceStore mine(":memory:");
    PreferenceStore::SetInstance(&mine);
    EXPECT_EQ(&PreferenceStore::Instance(), &mine);
  }
  // A store that goes away stops being the instance.
  EXPECT_EQ(&PreferenceStore::Instance(), &fallback);
}

// A process killed at any moment while saving leaves the last saved state: never a mix of
// two generations, never a file that does not open.
TEST(PreferenceStore, KillDuringSaveLeavesTheLastSavedStateWhole) {
  cbtest::TempDir dir;
  const std::string file = dir.File("prefs.db");
  constexpr int kKeys = 200;
  std::mt19937 rng(2024);
  int lastGeneration = 0;
  for (int round = 0; round < 8; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      PreferenceStore store(file);
      for (int g = store.GetInt("k0") + 1;; ++g) {
        for (int k = 0; k < kKeys; ++k) store.SetInt("k" + std::to_string(k), g);
        store.SetString("note", std::string(static_cast<std::size_t>(g % 7) * 1000, 'n'));
        if (!store.Save()) _exit(3);
        if (ready[1] >= 0) {
          const char byte = 1;
          if (write(ready[1], &byte, 1) != 1) _exit(4);
          close(ready[1]);
          ready[1] = -1;
        }
      }
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child saved nothing";
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(rng)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

    platform::log::Capture capture;
    PreferenceStore store(file);
    ASSERT_FALSE(store.inMemoryFallback());
    const int generation = store.GetInt("k0");
    EXPECT_GE(generation, lastGeneration + 1) << "round " << round;
    for (int k = 1; k < kKeys; ++k) ASSERT_EQ(store.GetInt("k" + std::to_string(k)), generation) << "key " << k;
    EXPECT_EQ(store.GetString("note").size(), static_cast<std::size_t>(generation % 7) * 1000);
    EXPECT_TRUE(capture.lines().empty());
    lastGeneration = generation;
  }
}

}  // namespace
