// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <thread>

#include "platform/log.h"
#include "support/private_mount.h"
#include "support/temp_dir.h"

namespace {

using platform::PreferenceStore;

// Reads in binary so that two results can be compared byte for byte. A file that cannot be opened
// gives an empty string, not an error.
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

  // Nothing is saved until further down, so these reads must be answered from the pending changes.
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
  // The saved integer is still in the database at this point. The pending text has to hide it:
  // reading an integer gives the default 1, not the saved -5.
  store.SetString("i", "now text");
  EXPECT_EQ(store.GetInt("i", 1), 1);
  EXPECT_EQ(store.GetString("i"), "now text");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(store.GetInt("i", 1), 1);
  EXPECT_EQ(store.GetFloat("s", 2.0f), 2.0f);
}

TEST(PreferenceStore, ReopenSeesSavedValuesButNotUnsavedOnes) {
  cbtest::TempDir dir;
  // Neither folder exists yet, so opening the store has to create both.
  const std::string file = dir.File("nested/folder/prefs.db");
  // Values that show a loss in storage: 0.1f has no exact binary form, and the smallest denormal
  // would turn to 0 if it were rounded. They are compared for equality, so they must come back
  // exactly.
  const float floats[] = {0.1f, -1e30f, std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::denorm_min()};
  // The explicit length keeps the zero byte and what follows it; without it the string would end
  // after the first letter. The last byte is not valid UTF-8, so the store must keep bytes as they
  // are.
  const std::string binary("a\0b\xff", 4);
  {
    PreferenceStore store(file);
    EXPECT_FALSE(store.inMemoryFallback());
    store.SetInt("min", std::numeric_limits<std::int32_t>::min());
    store.SetInt("max", std::numeric_limits<std::int32_t>::max());
    for (int i = 0; i < 4; ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
    // Kept apart from the other floats because NaN is not equal to itself and needs isnan when
    // read back.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("bytes", binary);
    store.SetString("big", std::string(300000, 'x'));
    ASSERT_TRUE(store.Save()) << store.lastError();
    // Overwrites a key that is already saved. After reopening, the saved maximum must be back and
    // not this 1.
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
    // Each block opens the file anew and closes it at its end, so what one block sees is only what
    // an earlier one saved.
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
    // The order matters: a value set after DeleteAll survives it, while the saved keys are hidden
    // at once, before any save.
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

// Keys lists what reads find: saved keys and pending ones, less pending deletes; a commit's
// watcher is told before it (when the keys already show what it will leave) and after it.
TEST(PreferenceStore, KeysAndTheCommitWatcherShowWhatASaveLeaves) {
  cbtest::TempDir dir;
  PreferenceStore store(dir.File("prefs.db"));
  store.SetInt("b", 1);
  store.SetString("a", "x");
  ASSERT_TRUE(store.Save());
  store.SetFloat("c", 2.5f);
  store.DeleteKey("b");
  // At this point a and b are saved, c is pending and b has a pending delete, which leaves a and
  // c. The comparison depends on the order of the list as well.
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c"}));

  std::vector<std::string> heard;
  // The callback reads the keys from inside Save, so the store must be able to answer reads while
  // it is committing, both before and after.
  store.SetCommitWatcher([&](bool committed) {
    std::string keys;
    for (const std::string& k : store.Keys()) keys += k;
    heard.push_back((committed ? "after " : "before ") + keys);
  });
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(store.Save());  // nothing pending: no commit
  store.DeleteAll();
  store.SetInt("z", 3);
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"z"});
  ASSERT_TRUE(store.Save());
  // The Save with nothing pending adds no entry, so two commits give four. The line "before z"
  // shows that the pending DeleteAll already hides a and c when the watcher is first called.
  EXPECT_EQ(heard, (std::vector<std::string>{"before ac", "after ac", "before z", "after z"}));
  PreferenceStore reopened(dir.File("prefs.db"));
  EXPECT_EQ(reopened.Keys(), std::vector<std::string>{"z"});
}

TEST(PreferenceStore, KeysAndValuesWithSqlTextAreStoredLiterally) {
  cbtest::TempDir dir;
  const std::string file = dir.File("prefs.db");
  // Quotes and statement ends would break SQL built by joining text, and %, _, * and ? would match
  // other keys in a pattern search. The empty string is a key like any other, and the length 10
  // keeps the part after the zero byte.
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
  // These would be found if a key were cut at its zero byte or at its quote, or if part of one
  // were run as SQL.
  EXPECT_FALSE(store.HasKey("nul"));
  EXPECT_FALSE(store.HasKey("it"));
  EXPECT_FALSE(store.HasKey("1"));
}

// A file made with plain SQLite, outside the store.
void MakeDatabase(const std::string& file, const char* sql) {
  // A fatal assertion here only returns from this helper, which is why it returns void; the
  // calling test goes on after it.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A store of many rows whose later pages are overwritten: a real store gone bad on disk.
void MakeDamagedStore(const std::string& file) {
  {
    // The store is closed at the end of this scope, before the file is overwritten underneath. Its
    // 400 values of 200 bytes take at least 80,000 bytes, so the range damaged below lies well
    // inside the file.
    PreferenceStore store(file);
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
    ASSERT_TRUE(store.Save());
  }
  // Opening for both reading and writing keeps the contents; opening for writing alone would empty
  // the file.
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  // With 4096-byte pages the junk covers bytes 12288 to 28671, which are pages 4 to 7. The header
  // at the start stays whole, so the file still looks like a database when it is opened.
  f.seekp(4096 * 3);
  const std::string junk(4096 * 4, '\x5a');
  f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// A damaged file, or one that is not this app's store, is moved aside exactly as it was
// (never switched to WAL or given a table first) and a fresh store takes its place; this is
// said once, in the log and as a notice for the screen, and the next run says nothing.
TEST(PreferenceStore, DamagedOrForeignFilesAreMovedAsideUntouchedAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* why;
  };
  const Case cases[] = {
      {"random bytes", [](const std::string& f) { std::ofstream(f, std::ios::binary) << std::string(4096, 'j'); },
       "file is not a database"},
      {"other columns",
       [](const std::string& f) { MakeDatabase(f, "CREATE TABLE preferences (name TEXT, data BLOB); INSERT INTO preferences VALUES ('a', x'00')"); },
       "its preferences table has the columns name, data instead of key, type, value"},
      {"another program's database", [](const std::string& f) { MakeDatabase(f, "CREATE TABLE songs (title TEXT)"); },
       "it is a database without a preferences table"},
      {"damaged pages", MakeDamagedStore, ""},
      {"a header this SQLite cannot read",
       [](const std::string& f) {
         MakeDatabase(f, "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
         std::fstream file(f, std::ios::in | std::ios::out | std::ios::binary);
         // The number is a four-byte big-endian field at offset 44, so this is its lowest byte.
         // SQLite knows the formats 1 to 4, and 9 makes it refuse the file although the table
         // itself is right.
         file.seekp(47);  // the schema format number
         file.put('\x09');
       },
       "unsupported file format"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cbtest::TempDir dir;
    const std::string file = dir.File("prefs.db");
    c.make(file);
    // Read before the store touches the file, so the comparison with the moved file shows any
    // change made while opening it.
    const std::string before = ReadFile(file);
    // Notices are kept for the whole process, so those left by earlier tests are taken away before
    // they can be counted here.
    platform::log::TakeNotices();

    platform::log::Capture capture;
    std::string aside;
    {
      // This scope is the first run. Closing the store at its end lets the one opened further down
      // stand for the next start of the app.
      PreferenceStore store(file);
      EXPECT_FALSE(store.inMemoryFallback());
      EXPECT_FALSE(store.readOnly());
      aside = store.movedAsideTo();
      ASSERT_FALSE(aside.empty());
      EXPECT_EQ(aside.rfind(file + ".damaged-", 0), 0u) << aside;
      EXPECT_EQ(ReadFile(aside), before);
      EXPECT_FALSE(store.HasKey("key1"));
      store.SetInt("fresh", 1);
      EXPECT_TRUE(store.Save()) << store.lastError();
    }
    const auto notices = platform::log::TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find(file), std::string::npos);
    EXPECT_NE(notices[0].find(aside), std::string::npos);
    EXPECT_NE(notices[0].find(c.why), std::string::npos) << notices[0];
    EXPECT_EQ(capture.Count(notices[0]), 1);

    // Clears the lines of the first run, so that the check for silence covers only the second one.
    capture.Clear();
    PreferenceStore again(file);
    EXPECT_EQ(again.GetInt("fresh"), 1);
    EXPECT_TRUE(again.movedAsideTo().empty());
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_TRUE(platform::log::TakeNotices().empty());
  }
}

TEST(PreferenceStore, AStoreThatCannotBeOpenedRunsInMemoryAndSaysSo) {
  cbtest::TempDir dir;
  const std::string file = dir.File("prefs.db");
  std::filesystem::create_directories(file);  // a folder where the file should be

  platform::log::TakeNotices();
  PreferenceStore store(file);
  EXPECT_TRUE(store.inMemoryFallback());
  EXPECT_TRUE(store.movedAsideTo().empty());
  const auto notices = platform::log::TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find(file), std::string::npos);
  EXPECT_NE(notices[0].find("not a regular file"), std::string::npos) << notices[0];

  store.SetInt("k", 5);
  EXPECT_EQ(store.GetInt("k"), 5);
  EXPECT_FALSE(store.Save());  // nothing can reach the file, so saving is not a success
  EXPECT_NE(store.lastError().find(file), std::string::npos);
  EXPECT_EQ(store.GetInt("k"), 5);
  // Only a regular file is moved aside; the folder must still be where it was.
  EXPECT_TRUE(std::filesystem::is_directory(file));
}

// A store on a folder that became read-only is read as it was; changes stay in memory and
// saving says why it fails. Both journal modes the file can be left in are tried.
TEST(PreferenceStore, AStoreThatCannotBeWrittenIsStillRead) {
  CB_ON_PRIVATE_TMPFS(1 << 20, [](cbtest::PrivateTmpfs& fs, cbtest::ChildChecks& check) {
    const std::string wal = (fs.path() / "wal.db").string();
    const std::string rollback = (fs.path() / "rollback.db").string();
    {
      PreferenceStore store(wal);
      store.SetInt("ImageId", 12);
      store.SetString("Clear", "picture");
      check.Expect(store.Save(), "first save");
    }
    // The middle value is the type code: 0 marks an integer and 2 a text, as the GetInt and
    // GetString calls below show.
    MakeDatabase(rollback,
                 "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                 "INSERT INTO preferences VALUES ('ImageId', 0, 12), ('Clear', 2, 'picture')");
    // Both files have to exist before this, as nothing can be created here afterwards.
    check.Expect(fs.SetReadOnly(true), "remount read-only");
    for (const std::string& file : {wal, rollback}) {
      platform::log::TakeNotices();
      PreferenceStore store(file);
      // Read-only and in-memory are separate states: a read-only store still serves the file's
      // values, while the fallback would start empty.
      check.Expect(store.readOnly() && !store.inMemoryFallback(), file + ": not taken as read-only");
      check.Expect(store.GetInt("ImageId") == 12 && store.GetString("Clear") == "picture", file + ": values not read");
      store.SetInt("ImageId", 13);
      check.Expect(store.GetInt("ImageId") == 13, file + ": a change is not visible");
      check.Expect(!store.Save(), file + ": a save reported success");
      check.Expect(store.lastError().find("can be read but not written") != std::string::npos,
                   file + ": save error: " + store.lastError());
      check.Expect(store.GetInt("ImageId") == 13, file + ": the change was dropped");
      const auto notices = platform::log::TakeNotices();
      check.Expect(notices.size() == 1 && notices[0].find(file) != std::string::npos, file + ": no notice naming it");
    }
  });
}

// On a full disk a save fails with a clear message and keeps its changes; what was saved
// before stays whole, and the changes go in once there is room.
TEST(PreferenceStore, AFullDiskLosesNothingAlreadySaved) {
  CB_ON_PRIVATE_TMPFS(4 << 20, [](cbtest::PrivateTmpfs& fs, cbtest::ChildChecks& check) {
    const std::string file = (fs.path() / "prefs.db").string();
    const std::string older = (fs.path() / "older.db").string();
    // Made while there is still room, and with plain SQLite so that it is not in WAL mode when the
    // disk is full.
    MakeDatabase(older,
                 "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                 "INSERT INTO preferences VALUES ('ImageId', 0, 12)");
    // Opened before the disk fills and kept open throughout, so the later failure comes from
    // saving and not from opening.
    PreferenceStore store(file);
    for (int i = 0; i < 20; ++i) store.SetString("page" + std::to_string(i), std::string(2000, 'a'));
    check.Expect(store.Save(), "first save: " + store.lastError());

    fs.Fill();
    {
      // A store not yet in WAL mode cannot be switched on a full disk: it is read as it is.
      PreferenceStore full(older);
      check.Expect(full.readOnly() && full.GetInt("ImageId") == 12, "a store on a full disk is not read");
    }
    // Takes away what opening the older store may have reported, so the count after the save is
    // for that save alone.
    platform::log::TakeNotices();
    // Ten times the first size, 400,000 bytes in all, so the save cannot fit into space the file
    // already holds.
    for (int i = 0; i < 20; ++i) store.SetString("page" + std::to_string(i), std::string(20000, 'b'));
    check.Expect(!store.Save(), "a save on a full disk reported success");
    check.Expect(store.lastError().find("the disk is full") != std::string::npos, "error: " + store.lastError());
    check.Expect(platform::log::TakeNotices().size() == 1, "no notice of the full disk");
    {
      // A second store on the same file sees only what was committed, while the first would answer
      // with its pending values.
      PreferenceStore reader(file);
      check.Expect(reader.GetString("page7") == std::string(2000, 'a'), "the saved value changed");
    }
    fs.Drain();
    // No value is set again, so this can succeed with the new text only if the failed save kept
    // its changes.
    check.Expect(store.Save(), "the save once there is room: " + store.lastError());
    PreferenceStore reader(file);
    check.Expect(reader.GetString("page19") == std::string(20000, 'b'), "the kept change did not go in");
  });
}

TEST(PreferenceStore, AFailedSaveKeepsTheChangesPendingForTheNextTry) {
  cbtest::TempDir dir;
  const std::string file = dir.File("prefs.db");
  PreferenceStore store(file);
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Save());

  // Another connection holding the write lock makes the save fail (taken once the store has
  // cut back its log after the first save).
  store.WaitForLogTruncation();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and block
  // nothing.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // The order is part of the test: DeleteAll drops this pending value as well as the saved one,
  // and only b, set afterwards, is left.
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

  // Gives the lock back without changing anything, so the next save finds the file as the first
  // one left it.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ASSERT_TRUE(store.Save()) << store.lastError();
  PreferenceStore reopened(file);
  EXPECT_FALSE(reopened.HasKey("a"));
  EXPECT_EQ(reopened.GetInt("b"), 3);
}

TEST(PreferenceStore, InstanceIsTheStoreSetOrAnInMemoryOne) {
  // No store has been set here, so the first call provides the in-memory one. Its address must
  // stay the same, as callers hold a reference to it.
  PreferenceStore& fallback = PreferenceStore::Instance();
  EXPECT_EQ(&PreferenceStore::Instance(), &fallback);
  {
    PreferenceStore mine(":memory:");
    // The pointer is not owned. The store's destructor has to withdraw it at the end of this
    // scope, or Instance would return a reference to a dead object.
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
    // Through this pipe the child reports its first finished save. Without it the kill could come
    // before anything was saved, and the round would prove nothing.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child loops until it is killed and leaves otherwise only through _exit, so it never
    // returns into the test runner or runs the parent's cleanup.
    if (child == 0) {
      close(ready[0]);
      PreferenceStore store(file);
      // Goes on from the generation saved last. In the first round the key is missing and reads as
      // 0, so counting starts at 1.
      for (int g = store.GetInt("k0") + 1;; ++g) {
        for (int k = 0; k < kKeys; ++k) store.SetInt("k" + std::to_string(k), g);
        // The length follows from the generation, 2000 for generation 9, so the parent can check
        // that the text and the numbers come from the same save. It also makes the amount written
        // differ from save to save.
        store.SetString("note", std::string(static_cast<std::size_t>(g % 7) * 1000, 'n'));
        if (!store.Save()) _exit(3);
        // Reports once only; after that the end is closed and marked with -1, and the loop goes on
        // saving without touching the pipe.
        if (ready[1] >= 0) {
          const char byte = 1;
          if (write(ready[1], &byte, 1) != 1) _exit(4);
          close(ready[1]);
          ready[1] = -1;
        }
      }
    }
    // While the parent held this end open, its read would wait for ever if the child died early.
    // Once it is closed, the read returns 0 and the assertion fails instead.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child saved nothing";
    close(ready[0]);
    // A wait of 0 to 30 milliseconds makes the kill land at a different point of the child's work
    // in each round.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(rng)));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so its locks are released before the parent opens the
    // file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that ended by itself had a failed save (status 3) or a failed write to the pipe
    // (status 4), and was not stopped in the middle of its work.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

    platform::log::Capture capture;
    PreferenceStore store(file);
    ASSERT_FALSE(store.inMemoryFallback());
    const int generation = store.GetInt("k0");
    // The child reported at least one save beyond the last generation, so a lower number means
    // that a finished save was lost.
    EXPECT_GE(generation, lastGeneration + 1) << "round " << round;
    // The generation was read from k0, so the other 199 keys are compared with it; one that
    // differs would mean a save went in only in part.
    for (int k = 1; k < kKeys; ++k) ASSERT_EQ(store.GetInt("k" + std::to_string(k)), generation) << "key " << k;
    EXPECT_EQ(store.GetString("note").size(), static_cast<std::size_t>(generation % 7) * 1000);
    // What a killed process leaves behind is recovered silently: it must not be reported as damage
    // or moved aside.
    EXPECT_TRUE(capture.lines().empty());
    lastGeneration = generation;
  }
}

}  // namespace
