#include "platform/preference_store.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

#include "platform/log.h"

namespace platform {
namespace {

constexpr const char* kMemory = ":memory:";

// The type column says which of the three value kinds a row holds.
enum StoredType : int { kInt = 0, kFloat = 1, kText = 2 };

PreferenceStore* gCurrent = nullptr;
std::unique_ptr<PreferenceStore> gDefault;

}  // namespace

PreferenceStore::PreferenceStore(std::string path) : path_(std::move(path)) {
  if (path_.empty()) path_ = kMemory;
  if (Open(path_)) return;
  log::Error(fmt::format("Preference store: cannot open '{}': {}; preferences are kept in memory this session", path_,
                         lastError_));
  Close();
  fallback_ = true;
  if (!Open(kMemory)) log::Error(fmt::format("Preference store: no in-memory database either: {}", lastError_));
}

PreferenceStore::~PreferenceStore() {
  if (gCurrent == this) gCurrent = nullptr;
  Close();
}

PreferenceStore& PreferenceStore::Instance() {
  if (gCurrent != nullptr) return *gCurrent;
  if (!gDefault) gDefault = std::make_unique<PreferenceStore>(kMemory);
  return *gDefault;
}

void PreferenceStore::SetInstance(PreferenceStore* store) { gCurrent = store; }

bool PreferenceStore::Open(const std::string& file) {
  if (file != kMemory) {
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (ec) {
      lastError_ = fmt::format("cannot create the folder '{}': {}", parent.string(), ec.message());
      return false;
    }
  }
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    lastError_ = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    return false;
  }
  sqlite3_busy_timeout(db_, 1000);
  // WAL with full syncing: a commit is on disk when Save returns, and a crash at any moment
  // leaves either the previous or the new state.
  if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") ||
      !Exec("CREATE TABLE IF NOT EXISTS preferences ("
            "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"))
    return false;
  const char* statements[3] = {
      "SELECT type, value FROM preferences WHERE key = ?1",
      "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)",
      "DELETE FROM preferences WHERE key = ?1",
  };
  sqlite3_stmt** targets[3] = {&select_, &upsert_, &delete_};
  for (int i = 0; i < 3; ++i) {
    if (sqlite3_prepare_v2(db_, statements[i], -1, targets[i], nullptr) != SQLITE_OK) {
      lastError_ = sqlite3_errmsg(db_);
      return false;
    }
  }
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

void PreferenceStore::Fail(const std::string& what) {
  lastError_ = what;
  log::Error(fmt::format("Preference store: {}", what));
}

bool PreferenceStore::Save() {
  if (db_ == nullptr) {
    Fail(fmt::format("cannot save to '{}': no database", path_));
    return false;
  }
  if (!pendingDeleteAll_ && pending_.empty()) return true;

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
  if (!ok) {
    const std::string message = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    Fail(fmt::format("cannot save to '{}': {}", path_, message));
    return false;
  }
  pending_.clear();
  pendingDeleteAll_ = false;
  if (fallback_) {
    // The values stay readable for this session, but nothing reached the file.
    Fail(fmt::format("cannot save to '{}': the file could not be opened, preferences are kept in memory only", path_));
    return false;
  }
  return true;
}

}  // namespace platform
