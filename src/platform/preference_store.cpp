// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/preference_store.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

#include "platform/log.h"

namespace platform {
namespace {

constexpr const char* kMemory = ":memory:";
// Less free space than this counts as a full disk when saying why the store is read-only.
constexpr std::uint64_t kFullDiskBytes = 256 * 1024;
// Reads may wait this long for a lock (in WAL mode they hardly ever meet one); saves wait
// only as long as SetLockWait allows.
constexpr int kReadWaitMs = 1000;

// The type column says which of the three value kinds a row holds.
enum StoredType : int { kInt = 0, kFloat = 1, kText = 2 };

PreferenceStore* gCurrent = nullptr;
std::unique_ptr<PreferenceStore> gDefault;

}  // namespace

PreferenceStore::PreferenceStore(std::string path) : path_(std::move(path)) {
  if (path_.empty()) path_ = kMemory;
  Opened opened = Open(path_);
  if (opened == Opened::Damaged) {
    const std::string why = lastError_;
    Close();
    if (MoveAside()) {
      log::Notice(log::Level::Error,
                  fmt::format("The saved settings and pictures could not be read ('{}': {}). The file is kept as "
                              "'{}' and a fresh store was started.",
                              path_, why, movedAside_));
      opened = Open(path_);
    } else {
      lastError_ = fmt::format("{}; and it cannot be moved aside: {}", why, lastError_);
      opened = Opened::Failed;
    }
  }
  if (opened == Opened::ReadOnly) {
    readOnly_ = true;
    readOnlyWhy_ = lastError_;
    log::Notice(log::Level::Warning,
                fmt::format("The saved settings and pictures in '{}' can be read but not written ({}): changes "
                            "made now are not kept.",
                            path_, lastError_));
    return;
  }
  if (opened == Opened::Ok) return;
  Close();
  fallback_ = true;
  log::Notice(log::Level::Error, fmt::format("Preference store: cannot open '{}': {}; settings and pictures are "
                                             "kept in memory this session only",
                                             path_, lastError_));
  if (Open(kMemory) != Opened::Ok) log::Error(fmt::format("Preference store: no in-memory database either: {}", lastError_));
}

PreferenceStore::~PreferenceStore() {
  if (gCurrent == this) gCurrent = nullptr;
  if (truncator_.joinable()) {
    {
      std::lock_guard lock(truncateMutex_);
      stopTruncator_ = true;
    }
    truncateWake_.notify_all();
    truncator_.join();
  }
  Close();
}

PreferenceStore& PreferenceStore::Instance() {
  if (gCurrent != nullptr) return *gCurrent;
  if (!gDefault) gDefault = std::make_unique<PreferenceStore>(kMemory);
  return *gDefault;
}

void PreferenceStore::SetInstance(PreferenceStore* store) { gCurrent = store; }

PreferenceStore::Opened PreferenceStore::Open(const std::string& file) {
  const bool memory = file == kMemory;
  if (!memory) {
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (ec) {
      lastError_ = fmt::format("cannot create the folder '{}': {}", parent.string(), ec.message());
      return Opened::Failed;
    }
    const auto status = std::filesystem::status(file, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
      lastError_ = "it is not a regular file";
      return Opened::Failed;
    }
  }
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    lastError_ = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    return Opened::Failed;
  }
  sqlite3_busy_timeout(db_, kReadWaitMs);

  // The file is checked with reads only, so a damaged or foreign file is never changed.
  Opened checked = Check();
  bool writable = checked == Opened::Ok && sqlite3_db_readonly(db_, "main") == 0;
  if (checked == Opened::ReadOnly) {
    // Reading needs files beside the store (a WAL index) that cannot be made here: the
    // store alone is read, as it was last closed.
    Close();
    if (!OpenReadOnly(file)) return Opened::Failed;
    const std::string why = lastError_;
    checked = Check();
    if (checked == Opened::ReadOnly) checked = Opened::Failed;
    if (checked == Opened::Ok) lastError_ = why;
  }
  if (checked != Opened::Ok) return checked;

  if (writable) {
    // WAL with full syncing: a commit is on disk when Save returns, and a crash at any moment
    // leaves either the previous or the new state.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") ||
        !Exec("CREATE TABLE IF NOT EXISTS preferences ("
              "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")) {
      // A store that reads but cannot take these first writes (a read-only file, a full
      // disk) is still read.
      const int code = sqlite3_errcode(db_);
      if (code != SQLITE_READONLY && code != SQLITE_CANTOPEN && code != SQLITE_PERM && code != SQLITE_FULL &&
          code != SQLITE_IOERR)
        return Opened::Failed;
      writable = false;
    }
  }
  if (!writable && lastError_.empty()) lastError_ = "the file is read-only";
  const char* statements[3] = {
      "SELECT type, value FROM preferences WHERE key = ?1",
      "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)",
      "DELETE FROM preferences WHERE key = ?1",
  };
  sqlite3_stmt** targets[3] = {&select_, &upsert_, &delete_};
  // A read-only store that never had the table reads as empty.
  const bool hasTable = writable || sqlite3_table_column_metadata(db_, "main", "preferences", "key", nullptr, nullptr,
                                                                  nullptr, nullptr, nullptr) == SQLITE_OK;
  for (int i = 0; i < (writable ? 3 : hasTable ? 1 : 0); ++i) {
    if (sqlite3_prepare_v2(db_, statements[i], -1, targets[i], nullptr) != SQLITE_OK) {
      lastError_ = sqlite3_errmsg(db_);
      return Opened::Failed;
    }
  }
  return writable ? Opened::Ok : Opened::ReadOnly;
}

// Damaged: the file is no SQLite database, fails the full integrity check (a damaged index
// would only show at the first save), or holds something other than this app's preferences.
// ReadOnly: it cannot even be read in place.
PreferenceStore::Opened PreferenceStore::Check() {
  lastError_.clear();
  std::string verdict;
  const int rc = sqlite3_exec(
      db_, "PRAGMA integrity_check(1)",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "";
        return 0;
      },
      &verdict, nullptr);
  if (rc != SQLITE_OK) {
    lastError_ = sqlite3_errmsg(db_);
    // What the file holds is at fault unless the machine is: the files beside the store
    // cannot be made or grown (a read-only folder, a full disk), the store is locked by
    // another program, or memory runs out.
    switch (sqlite3_errcode(db_)) {
      case SQLITE_CANTOPEN:
      case SQLITE_READONLY:
      case SQLITE_PERM:
      case SQLITE_IOERR:
      case SQLITE_FULL:
        return Opened::ReadOnly;
      case SQLITE_BUSY:
      case SQLITE_LOCKED:
      case SQLITE_NOMEM:
      case SQLITE_INTERRUPT:
      case SQLITE_PROTOCOL:
        return Opened::Failed;
      default:
        return Opened::Damaged;
    }
  }
  if (verdict != "ok") {
    lastError_ = "the integrity check says: " + verdict;
    return Opened::Damaged;
  }

  // The columns of the preferences table, in order; none when there is no such table.
  std::string columns;
  int tables = 0;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('preferences')", -1, &stmt, nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW)
      columns += (columns.empty() ? "" : ", ") + std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  }
  sqlite3_finalize(stmt);
  stmt = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_schema", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW)
    tables = sqlite3_column_int(stmt, 0);
  sqlite3_finalize(stmt);
  if (columns == "key, type, value" || (columns.empty() && tables == 0)) return Opened::Ok;
  lastError_ = columns.empty() ? "it is a database without a preferences table"
                               : fmt::format("its preferences table has the columns {} instead of key, type, value",
                                             columns);
  return Opened::Damaged;
}

bool PreferenceStore::OpenReadOnly(const std::string& file) {
  // A URI names the file so that SQLite can be told to take it as it is; every byte of the
  // path that is not plainly safe is percent-encoded, so no part of it reads as a parameter.
  std::string uri = "file:";
  const std::string absolute = std::filesystem::absolute(file).string();
  for (const unsigned char c : absolute) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
      uri += static_cast<char>(c);
    else
      uri += fmt::format("%{:02X}", c);
  }
  uri += "?immutable=1";
  if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    lastError_ = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    return false;
  }
  // Say why it could not be read in place: most often there is no room to make the files
  // that go beside it.
  struct statvfs disk {};
  const std::string folder = std::filesystem::path(absolute).parent_path().string();
  const bool full = statvfs(folder.c_str(), &disk) == 0 &&
                    static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize < kFullDiskBytes;
  lastError_ = full ? "the disk is full" : "the file and its folder cannot be written";
  return true;
}

// Renames the store, and its write-ahead log with it, to "<file>.damaged-<date>-<time>"
// (a number added if that is taken), and removes its shared-memory index.
bool PreferenceStore::MoveAside() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::error_code ec;
  std::string target = fmt::format("{}.damaged-{}", path_, stamp);
  for (int n = 2; std::filesystem::exists(target, ec) || std::filesystem::exists(target + "-wal", ec); ++n) {
    if (n > 1000) {
      lastError_ = "too many damaged copies beside it";
      return false;
    }
    target = fmt::format("{}.damaged-{}-{}", path_, stamp, n);
  }
  std::filesystem::rename(path_, target, ec);
  if (ec) {
    lastError_ = ec.message();
    return false;
  }
  // A log left beside a fresh store would be replayed into it.
  const std::string wal = path_ + "-wal";
  if (std::filesystem::exists(wal, ec)) {
    std::filesystem::rename(wal, target + "-wal", ec);
    if (ec) std::filesystem::remove(wal, ec);
    if (ec) {
      lastError_ = fmt::format("cannot remove '{}': {}", wal, ec.message());
      return false;
    }
  }
  std::filesystem::remove(path_ + "-shm", ec);
  movedAside_ = target;
  return true;
}

void PreferenceStore::Close() {
  for (sqlite3_stmt** s : {&select_, &upsert_, &delete_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

bool PreferenceStore::Exec(const char* sql) {
  if (db_ == nullptr) return false;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  lastError_ = sqlite3_errmsg(db_);
  return false;
}

void PreferenceStore::SetInt(const std::string& key, std::int32_t value) { pending_[key] = Value(value); }

void PreferenceStore::SetFloat(const std::string& key, float value) { pending_[key] = Value(value); }

void PreferenceStore::SetString(const std::string& key, std::string value) { pending_[key] = Value(std::move(value)); }

void PreferenceStore::DeleteKey(const std::string& key) { pending_[key] = std::nullopt; }

void PreferenceStore::DeleteAll() {
  pending_.clear();
  pendingDeleteAll_ = true;
}

std::optional<PreferenceStore::Value> PreferenceStore::Lookup(const std::string& key) const {
  if (auto it = pending_.find(key); it != pending_.end()) return it->second;
  if (pendingDeleteAll_ || select_ == nullptr) return std::nullopt;

  sqlite3_reset(select_);
  sqlite3_bind_text64(select_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  std::optional<Value> result;
  const int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) {
    switch (sqlite3_column_int(select_, 0)) {
      case kInt:
        result = Value(static_cast<std::int32_t>(sqlite3_column_int64(select_, 1)));
        break;
      case kFloat:
        // SQLite keeps a NaN as NULL.
        result = Value(sqlite3_column_type(select_, 1) == SQLITE_NULL
                           ? std::numeric_limits<float>::quiet_NaN()
                           : static_cast<float>(sqlite3_column_double(select_, 1)));
        break;
      case kText: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
        const int bytes = sqlite3_column_bytes(select_, 1);
        result = Value(text != nullptr ? std::string(text, static_cast<std::size_t>(bytes)) : std::string());
        break;
      }
      default:
        break;  // A row of a kind this program does not write reads as missing.
    }
  } else if (rc != SQLITE_DONE) {
    log::Error(fmt::format("Preference store: cannot read '{}' from '{}': {}", key, path_, sqlite3_errmsg(db_)));
  }
  sqlite3_reset(select_);
  sqlite3_clear_bindings(select_);
  return result;
}

std::int32_t PreferenceStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
  const auto v = Lookup(key);
  const auto* i = v ? std::get_if<std::int32_t>(&*v) : nullptr;
  return i != nullptr ? *i : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
  const auto v = Lookup(key);
  const auto* f = v ? std::get_if<float>(&*v) : nullptr;
  return f != nullptr ? *f : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto v = Lookup(key);
  auto* s = v ? std::get_if<std::string>(&*v) : nullptr;
  return s != nullptr ? std::move(*s) : defaultValue;
}

bool PreferenceStore::HasKey(const std::string& key) const { return Lookup(key).has_value(); }

std::vector<std::string> PreferenceStore::Keys() const {
  std::vector<std::string> keys;
  sqlite3_stmt* stmt = nullptr;
  if (!pendingDeleteAll_ && select_ != nullptr &&
      sqlite3_prepare_v2(db_, "SELECT key FROM preferences WHERE type IN (0, 1, 2) ORDER BY key", -1, &stmt,
                         nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      const std::string key(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
      if (pending_.find(key) == pending_.end()) keys.push_back(key);
    }
  }
  sqlite3_finalize(stmt);
  for (const auto& [key, value] : pending_)
    if (value) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

void PreferenceStore::Fail(const std::string& what) {
  lastError_ = what;
  log::Error(fmt::format("Preference store: {}", what));
}

// Writes the pending changes in one transaction; SQLITE_OK, or the error with its message
// (the transaction undone, nothing saved before touched).
int PreferenceStore::Commit(std::string& message) {
  // Binds and runs one prepared statement; keys and values only ever travel as parameters.
  auto run = [](sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
  };
  bool ok = Exec("BEGIN IMMEDIATE");
  if (ok && pendingDeleteAll_) ok = Exec("DELETE FROM preferences");
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
    const std::string& key = it->first;
    if (!it->second) {
      sqlite3_bind_text64(delete_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
      ok = run(delete_);
      continue;
    }
    sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    const Value& value = *it->second;
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      sqlite3_bind_int(upsert_, 2, kInt);
      sqlite3_bind_int(upsert_, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      sqlite3_bind_int(upsert_, 2, kFloat);
      sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else {
      const auto& s = std::get<std::string>(value);
      sqlite3_bind_int(upsert_, 2, kText);
      sqlite3_bind_text64(upsert_, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    ok = run(upsert_);
  }
  if (ok) ok = Exec("COMMIT");
  if (ok) return SQLITE_OK;
  message = sqlite3_errmsg(db_);
  const int code = sqlite3_errcode(db_);
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return code;
}

// Empties the write-ahead log into the store and cuts it to nothing, so the room it took is
// free for the next save. Another program reading at that moment only makes it wait for the
// next save.
void PreferenceStore::TruncateLog() {
#ifdef __EMSCRIPTEN__
  return;  // no write-ahead log in the browser's store
#endif
  if (db_ == nullptr || path_ == kMemory || fallback_ || readOnly_) return;
  WaitForLogTruncation();
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

// The same off the frame: copying the log into the store and syncing it takes about as long
// as the save itself.
void PreferenceStore::TruncateLater() {
#ifdef __EMSCRIPTEN__
  return;  // the browser's store keeps a rollback journal, no log, and has no threads
#endif
  if (db_ == nullptr || path_ == kMemory || fallback_ || readOnly_) return;
  {
    std::lock_guard lock(truncateMutex_);
    truncateWanted_ = true;
    if (!truncator_.joinable()) truncator_ = std::thread([this] { TruncatorLoop(); });
  }
  truncateWake_.notify_all();
}

void PreferenceStore::TruncatorLoop() {
  sqlite3* db = nullptr;
  const bool opened = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
  // It never waits for a lock: a save or another program at work only puts it off.
  if (opened) sqlite3_busy_timeout(db, 0);
  std::unique_lock lock(truncateMutex_);
  for (;;) {
    truncateWake_.wait(lock, [this] { return stopTruncator_ || truncateWanted_; });
    if (stopTruncator_) break;
    truncateWanted_ = false;
    truncating_ = true;
    lock.unlock();
    // A read first, so that the connection knows the store is in WAL mode.
    if (opened && sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) == SQLITE_OK)
      sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    lock.lock();
    truncating_ = false;
    truncateDone_.notify_all();
  }
  truncating_ = false;
  truncateDone_.notify_all();
  lock.unlock();
  sqlite3_close(db);
}

void PreferenceStore::WaitForLogTruncation() {
  std::unique_lock lock(truncateMutex_);
  truncateDone_.wait(lock, [this] { return !truncator_.joinable() || stopTruncator_ || (!truncateWanted_ && !truncating_); });
}

bool PreferenceStore::Save() {
  if (db_ == nullptr) {
    problem_ = Problem::CannotWrite;
    Fail(fmt::format("cannot save to '{}': no database", path_));
    return false;
  }
  if (!hasUnsavedChanges()) {
    problem_ = Problem::None;
    return true;
  }
  const Problem before = problem_;
  if (readOnly_) {
    problem_ = readOnlyWhy_ == "the disk is full" ? Problem::DiskFull : Problem::CannotWrite;
    Fail(fmt::format("cannot save to '{}': it can be read but not written ({}); the changes are kept for this "
                     "session only",
                     path_, readOnlyWhy_));
    return false;
  }

  if (commitWatcher_) commitWatcher_(false);
  // A save never waits on the frame for another program to let go of the store.
  sqlite3_busy_timeout(db_, lockWaitMs_);
  std::string message;
  int code = Commit(message);
  if ((code & 0xff) == SQLITE_BUSY) {
    // The lock may be the store's own, held while it cuts back the log (perhaps just let go):
    // once that is done, one more try. Another program's lock fails it again at once.
    WaitForLogTruncation();
    code = Commit(message);
  }
  if (code == SQLITE_FULL) {
    // The log may hold the room the save needs.
    TruncateLog();
    code = Commit(message);
  }
  if (code == SQLITE_OK) TruncateLater();
  sqlite3_busy_timeout(db_, kReadWaitMs);
  if (code != SQLITE_OK) {
    struct statvfs disk {};
    const std::string folder = std::filesystem::path(std::filesystem::absolute(path_)).parent_path().string();
    const bool full = code == SQLITE_FULL ||
                      ((code & 0xff) == SQLITE_IOERR && statvfs(folder.c_str(), &disk) == 0 &&
                       static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize < kFullDiskBytes);
    const bool busy = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
    problem_ = full ? Problem::DiskFull : busy ? Problem::InUse : Problem::CannotWrite;
    if (full) {
      // Nothing saved before is touched: the transaction is undone and the changes wait.
      Fail(fmt::format("cannot save to '{}': the disk is full; the changes are kept and saved once there is room",
                       path_));
      if (before != Problem::DiskFull)
        log::Notice(log::Level::Warning,
                    fmt::format("There is no room left on the disk: the latest changes are not saved yet ('{}').", path_));
    } else if (busy) {
      Fail(fmt::format("cannot save to '{}': another program is using it ({}); the changes are kept and tried again",
                       path_, message));
    } else {
      Fail(fmt::format("cannot save to '{}': {}", path_, message));
    }
    return false;
  }
  problem_ = Problem::None;
  pending_.clear();
  pendingDeleteAll_ = false;
  if (commitWatcher_ && !fallback_) commitWatcher_(true);
  if (fallback_) {
    // The values stay readable for this session, but nothing reached the file.
    Fail(fmt::format("cannot save to '{}': the file could not be opened, preferences are kept in memory only", path_));
    return false;
  }
  return true;
}

}  // namespace platform
