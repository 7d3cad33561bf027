// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Preference store: string keys, each holding a 32-bit int, float or text, in a SQLite file.
// Writes are pending (and read back at once) until Save commits them in one transaction; the
// destructor does not save. Opening checks the file before writing to it: a damaged file, or
// one that is not this app's store, is moved aside (kept for recovery) and a fresh store
// started; a file that can be read but not written is read, and saving then fails; a file
// that cannot be used at all leaves the session in memory. Each of these is a notice.
// A save never waits for another program's lock: it fails at once and keeps its changes for
// the next try. After each save a thread of the store's own empties the write-ahead log into
// the store and cuts it to nothing, so the room it took is free again.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class PreferenceStore {
 public:
  // Opens or creates the database at path, making its parent folder; ":memory:" keeps
  // everything in memory.
  explicit PreferenceStore(std::string path);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The process-wide store the app's components use. Without SetInstance, an in-memory one
  // is made on first use. SetInstance(nullptr) returns to that one.
  static PreferenceStore& Instance();
  static void SetInstance(PreferenceStore* store);

  void SetInt(const std::string& key, std::int32_t value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, std::string value);
  // A missing key, or one holding another type, reads as the default.
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const;
  // Every key that reads find now (saved or pending), in order.
  std::vector<std::string> Keys() const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Commits the pending changes atomically. On failure they stay pending, the error is
  // logged and kept in lastError, lastProblem says why, and false is returned.
  bool Save();

  // Why the last save failed, in the terms a user is told.
  enum class Problem { None, DiskFull, InUse, CannotWrite };
  Problem lastProblem() const { return problem_; }
  // True while changes wait for a save (after a failed one, or before the first).
  bool hasUnsavedChanges() const { return pendingDeleteAll_ || !pending_.empty(); }
  // How long a save may wait for another program's lock: 0 (the default) while frames are
  // drawn; a moment at quitting, when nothing else waits.
  void SetLockWait(int milliseconds) { lockWaitMs_ = milliseconds; }
  // Waits until the log of the last save has been cut back (tests, and before quitting).
  void WaitForLogTruncation();

  const std::string& path() const { return path_; }
  // True when the file could not be used and this session keeps its values in memory only.
  bool inMemoryFallback() const { return fallback_; }
  // True when the file is read but cannot be written: saving fails, changes stay pending.
  bool readOnly() const { return readOnly_; }
  // Where a damaged file was moved this run; empty when none was.
  const std::string& movedAsideTo() const { return movedAside_; }
  const std::string& lastError() const { return lastError_; }

  // Hears each commit of Save: with false just before it (reads then show exactly what it
  // will leave on the disk) and with true once it is there. Tools that check what a crash
  // leaves behind use it; nothing else needs to.
  using CommitWatcher = std::function<void(bool committed)>;
  void SetCommitWatcher(CommitWatcher watcher) { commitWatcher_ = std::move(watcher); }

 private:
  using Value = std::variant<std::int32_t, float, std::string>;

  enum class Opened { Ok, ReadOnly, Damaged, Failed };
  Opened Open(const std::string& file);
  Opened Check();
  bool OpenReadOnly(const std::string& file);
  bool MoveAside();
  void Close();
  std::optional<Value> Lookup(const std::string& key) const;
  bool Exec(const char* sql);
  void Fail(const std::string& what);
  int Commit(std::string& message);
  void TruncateLog();
  void TruncateLater();
  void TruncatorLoop();

  std::string path_;
  bool fallback_ = false;
  bool readOnly_ = false;
  std::string readOnlyWhy_;
  std::string movedAside_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  // Pending changes by key; an empty optional is a pending delete.
  std::map<std::string, std::optional<Value>> pending_;
  bool pendingDeleteAll_ = false;
  std::string lastError_;
  Problem problem_ = Problem::None;
  int lockWaitMs_ = 0;
  // The log's truncation, on a thread with a connection of its own.
  std::thread truncator_;
  std::mutex truncateMutex_;
  std::condition_variable truncateWake_, truncateDone_;
  bool truncateWanted_ = false, truncating_ = false, stopTruncator_ = false;
  CommitWatcher commitWatcher_;
};

}  // namespace platform
