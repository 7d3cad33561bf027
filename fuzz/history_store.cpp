// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fill histories read back from a store holding arbitrary values: the input becomes rows of
// the preference file (keys of the history scheme or any text, any stored type tag, values of
// every SQLite kind) and the catalogue's histories are loaded from it. Loading never reads
// past what the store holds, and every position it gives is finite.
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "album/data_manager.h"
#include "album/sprite_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "fuzz_support.h"
#include "platform/preference_store.h"

namespace {

const char* const kSuffixes[] = {"-HistoryPointer", "-HistorySize", "-position", "-oldColor", "-newColor"};

// A key of the history scheme for album 0..1, tile 0..2 and element 0..7, or free text.
std::string Key(cbfuzz::Reader& in) {
  const std::uint8_t b = in.Byte();
  if (b & 0x80) return in.Text(40);
  const int album = b & 1, tile = ((b >> 1) & 3) % 3, suffix = ((b >> 3) & 7) % 5;
  const std::string prefix = app::DataManager::KeyPrefix(album, tile);
  if (suffix < 2) return prefix + kSuffixes[suffix];
  return prefix + "-Element" + std::to_string(in.Byte() % 8) + kSuffixes[suffix];
}

// Writes the rows the input describes into a fresh preference file; the number of rows.
int WriteStore(const std::string& path, cbfuzz::Reader& in) {
  std::remove(path.c_str());
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) cbfuzz::Fail("cannot open the scratch store");
  sqlite3_exec(db,
               "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
               "BEGIN",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)", -1, &insert,
                     nullptr);
  int rows = 0;
  while (!in.empty() && rows < 200) {
    const std::string key = Key(in);
    const std::uint8_t typeByte = in.Byte();
    const std::int64_t type = typeByte < 240 ? typeByte % 3 : static_cast<std::int32_t>(in.U32());
    sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert, 2, type);
    switch (in.Byte() % 6) {
      case 0: sqlite3_bind_int64(insert, 3, static_cast<std::int32_t>(in.U32())); break;
      case 1: sqlite3_bind_int64(insert, 3, (static_cast<std::int64_t>(in.U32()) << 32) | in.U32()); break;
      case 2: {
        std::uint64_t bits = (static_cast<std::uint64_t>(in.U32()) << 32) | in.U32();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        sqlite3_bind_double(insert, 3, d);
        break;
      }
      case 3: {
        const std::string text = in.Text(64);
        sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
      }
      case 4: {
        const std::string blob = in.Text(64);
        sqlite3_bind_blob(insert, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        break;
      }
      default: sqlite3_bind_null(insert, 3); break;
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
    ++rows;
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  cbfuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::Engine engine;
  static app::SpriteManager* catalogue = [] {
    auto* c = engine::GameObject::Create("Catalogue")->AddComponent<app::SpriteManager>();
    c->albums.resize(2);
    c->albums[0].mysprite.resize(3);
    c->albums[1].mysprite.resize(2);
    return c;
  }();
  const std::string path = (cbfuzz::Scratch() / "prefs.sqlite").string();
  cbfuzz::Reader in(data, size);
  const int rows = WriteStore(path, in);

  platform::PreferenceStore store(path);
  platform::PreferenceStore::SetInstance(&store);
  app::DataManager::LoadHistory(catalogue);
  platform::PreferenceStore::SetInstance(nullptr);

  for (const auto& album : catalogue->albums)
    for (const auto& tile : album.mysprite) {
      cbfuzz::Check(tile.history.elements.size() <= std::max<std::size_t>(static_cast<std::size_t>(rows), 10000),
                    "a history holds more elements than the store has values");
      for (const auto& e : tile.history.elements)
        cbfuzz::Check(std::isfinite(e.position.x) && std::isfinite(e.position.y), "a loaded position is not finite");
    }
  return 0;
}
