// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/patterns.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "album/background_work.h"
#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "platform/app_services.h"
#include "platform/atomic_file.h"
#include "platform/image_codec.h"
#include "platform/preference_store.h"
#include "services/stored_keys.h"
#include "platform/regular_file.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kKeyPrefix = app::StoredKeys::kPatternPagePrefix;
constexpr const char* kAlbumName = N_("Patterns");

// What the album calls a page of each kind.
const char* TitleOf(PatternPage::Kind kind) {
  switch (kind) {
    case PatternPage::Kind::Mandala:
      return N_("Mandala");
    case PatternPage::Kind::Tiles:
      return N_("Tiles");
    case PatternPage::Kind::Animal:
      break;
  }
  return N_("Animal of triangles");
}

std::string Key(int tile) { return app::StoredKeys::PatternPage(tile); }

std::string FileStem(const Patterns::Seed& s) {
  return "pattern-" + std::to_string(s.seed) + "-" + PatternPage::LevelName(s.level);
}

bool Parse(const std::string& text, Patterns::Seed& out) {
  const std::size_t space = text.find(' ');
  if (space == std::string::npos) return false;
  std::uint32_t seed = 0;
  const char* first = text.data();
  const char* last = text.data() + space;
  if (auto [end, ec] = std::from_chars(first, last, seed); ec != std::errc() || end != last) return false;
  if (!PatternPage::ParseLevel(text.substr(space + 1), out.level)) return false;
  out.seed = seed;
  return true;
}

SpriteManager::Album& Album(SpriteManager& catalogue) {
  if (catalogue.albums.size() <= static_cast<std::size_t>(Patterns::kAlbum))
    catalogue.albums.resize(static_cast<std::size_t>(Patterns::kAlbum) + 1);
  SpriteManager::Album& album = catalogue.albums[static_cast<std::size_t>(Patterns::kAlbum)];
  album.name = kAlbumName;
  return album;
}

// Draws the page and keeps it as a file in the folder; its PNG bytes (empty, with why, when it
// cannot be encoded; a page that cannot be kept is still shown, and why says so). Touches
// nothing but the file, so it may run on a worker.
std::vector<std::uint8_t> DrawAndKeep(const Patterns::Seed& s, std::string& why) {
  const std::vector<std::uint8_t> grey = PatternPage::Draw(s.seed, s.level);
  platform::Image image{PatternPage::kSide, PatternPage::kSide, {}};
  image.rgba.reserve(grey.size() * 4);
  for (std::uint8_t v : grey) image.rgba.insert(image.rgba.end(), {v, v, v, 255});
  std::string error;
  std::vector<std::uint8_t> png = platform::EncodePng(image, error);
  if (png.empty()) {
    why = "Pattern page " + FileStem(s) + " cannot be encoded: " + error;
    return png;
  }
  if (const platform::NewFile written = platform::ReplaceFile(Patterns::Folder() / (FileStem(s) + ".png"), png);
      written.path.empty())
    why = "Pattern page " + FileStem(s) + " cannot be kept: " + written.error;
  return png;
}

engine::TexturePtr TextureOf(std::vector<std::uint8_t> png, const Patterns::Seed& s) {
  auto texture = std::make_shared<engine::Texture2D>(0, 0);
  std::string error;
  if (png.empty() || !texture->LoadImageDeferred(std::move(png), &error)) {
    engine::Debug::LogError("Pattern page " + FileStem(s) + " cannot be shown: " + error);
    return nullptr;
  }
  return texture;
}

// The page's picture: its file in the folder when it was drawn before, else drawn now.
engine::TexturePtr PagePicture(const Patterns::Seed& s) {
  const fs::path path = Patterns::Folder() / (FileStem(s) + ".png");
  auto texture = std::make_shared<engine::Texture2D>(0, 0);
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) {
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (platform::ReadRegularFile(path.string(), platform::kMaxMediaFileBytes, bytes, why) &&
        platform::CheckImage(bytes, why, platform::kPageImageLimits) &&
        texture->LoadImageDeferred(std::move(bytes), &why) && texture->width() == PatternPage::kSide &&
        texture->height() == PatternPage::kSide)
      return texture;
    engine::Debug::LogWarning("Pattern page " + path.string() + " cannot be read (" +
                              (why.empty() ? std::string("not a page of the size drawn") : why) +
                              "); it is drawn again");
  }
  std::string why;
  std::vector<std::uint8_t> png = DrawAndKeep(s, why);
  if (!why.empty()) engine::Debug::LogWarning(why);
  return TextureOf(std::move(png), s);
}

bool Place(SpriteManager& catalogue, int tile, const Patterns::Seed& s, engine::TexturePtr texture) {
  if (!texture) return false;
  // The page's name keys its blank picture in the store, apart from the other albums' names.
  texture->name = "Patterns/" + FileStem(s);
  SpriteManager::Album& album = Album(catalogue);
  if (album.mysprite.size() <= static_cast<std::size_t>(tile))
    album.mysprite.resize(static_cast<std::size_t>(tile) + 1);
  SpriteManager::SpriteShape& shape = album.mysprite[static_cast<std::size_t>(tile)];
  shape = SpriteManager::SpriteShape{};
  shape.sprite = engine::Sprite::Create(texture);
  shape.sprite->name = texture->name;
  shape.theme = Patterns::kTheme;
  shape.level = PatternPage::LevelName(s.level);
  shape.title = TitleOf(PatternPage::KindOf(s.seed));
  return true;
}

bool Place(SpriteManager& catalogue, int tile, const Patterns::Seed& s) {
  return Place(catalogue, tile, s, PagePicture(s));
}

// The pages the store names, by tile.
std::vector<std::pair<int, Patterns::Seed>> Stored() {
  std::vector<std::pair<int, Patterns::Seed>> pages;
  auto& store = platform::PreferenceStore::Instance();
  for (const std::string& key : store.Keys()) {
    if (key.compare(0, kKeyPrefix.size(), kKeyPrefix) != 0) continue;
    int tile = -1;
    const char* first = key.data() + kKeyPrefix.size();
    const char* last = key.data() + key.size();
    Patterns::Seed s;
    if (auto [end, ec] = std::from_chars(first, last, tile);
        ec != std::errc() || end != last || tile < 0 || tile > 99999 || !Parse(store.GetString(key), s)) {
      engine::Debug::LogWarning("Stored pattern page " + key + " = '" + store.GetString(key) +
                                "' is not a tile with a seed and a level; it is left out");
      continue;
    }
    pages.emplace_back(tile, s);
  }
  std::sort(pages.begin(), pages.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return pages;
}

// A tile no page has had: past every tile of the album and every one the store names, even
// in an entry that cannot be read (whose work must not pass to a new page).
int NextTile(SpriteManager& catalogue) {
  int next = static_cast<int>(Album(catalogue).mysprite.size());
  for (const std::string& key : platform::PreferenceStore::Instance().Keys()) {
    if (key.compare(0, kKeyPrefix.size(), kKeyPrefix) != 0) continue;
    int tile = -1;
    const char* last = key.data() + key.size();
    if (auto [end, ec] = std::from_chars(key.data() + kKeyPrefix.size(), last, tile); ec == std::errc() && end == last)
      next = std::max(next, tile + 1);
  }
  return next;
}

// Gives the page its tile and keeps its seed there, before it is drawn: a page being drawn
// when the app ends is drawn again from its seed at the next start.
int Reserve(SpriteManager& catalogue, const Patterns::Seed& s) {
  const int tile = NextTile(catalogue);
  auto& store = platform::PreferenceStore::Instance();
  store.SetString(Key(tile), std::to_string(s.seed) + " " + PatternPage::LevelName(s.level));
  store.Save();
  return tile;
}

int Add(SpriteManager& catalogue, const Patterns::Seed& s) {
  const int tile = Reserve(catalogue, s);
  return Place(catalogue, tile, s) ? tile : -1;
}

// A new page's seed (never a day's, nor one the album has) and level (after the newest page's).
Patterns::Seed NewSeed(SpriteManager& catalogue) {
  const auto& tiles = Album(catalogue).mysprite;
  Patterns::Seed s;
  // The level after the newest page's, so a second press gives the other level.
  for (auto it = tiles.rbegin(); it != tiles.rend(); ++it)
    if (it->sprite) {
      s.level = it->level == "simple" ? PatternPage::Level::Detailed : PatternPage::Level::Simple;
      break;
    }
  // Seeds of days are below 10^8; a seed made here is above, so it is never a day's. A run
  // with a fixed random seed (offscreen) draws the same seeds again, so a seed the album has
  // already is passed over.
  const std::vector<std::pair<int, Patterns::Seed>> stored = Stored();
  do {
    const auto high = static_cast<std::uint32_t>(engine::Random::Range(0, 1 << 16));
    const auto low = static_cast<std::uint32_t>(engine::Random::Range(0, 1 << 16));
    s.seed = 100000000u + ((high << 16 | low) % 4000000000u);
  } while (std::any_of(stored.begin(), stored.end(), [&](const auto& p) { return p.second.seed == s.seed; }));
  return s;
}

void LogMade(int tile, const Patterns::Seed& s) {
  engine::Debug::Log("A new pattern page: tile " + std::to_string(tile) + ", seed " + std::to_string(s.seed) + ", " +
                     PatternPage::LevelName(s.level));
}

bool making = false;  // a page is being drawn in the background

}  // namespace

fs::path Patterns::Folder() { return fs::path(platform::AppServices::Instance().dataFolder()) / "patterns"; }

Patterns::Seed Patterns::DayPage(int year, int month, int day) {
  // Days since 1 March of year 0 (a civil-calendar count), for the level's turns.
  const int y = month <= 2 ? year - 1 : year;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long days = era * 146097L + yoe * 365L + yoe / 4 - yoe / 100 + doy;
  return {static_cast<std::uint32_t>(year * 10000 + month * 100 + day),
          days % 2 == 0 ? PatternPage::Level::Simple : PatternPage::Level::Detailed};
}

void Patterns::Load(SpriteManager& catalogue) {
  Album(catalogue).mysprite.clear();
  if (!catalogue.albums.empty()) {
    auto& themes = catalogue.albums[0].themes;
    if (std::none_of(themes.begin(), themes.end(), [](const SpriteManager::Theme& t) { return t.id == kTheme; }))
      themes.push_back({kTheme, kThemeName});
  }
  const platform::LocalDateTime now = platform::AppServices::Instance().LocalTime();
  const Seed today = DayPage(now.year, now.month, now.day);
  bool haveToday = false;
  for (const auto& [tile, s] : Stored()) {
    haveToday = haveToday || (s.seed == today.seed && s.level == today.level);
    if (!Place(catalogue, tile, s)) {
      SpriteManager::Album& album = Album(catalogue);
      if (album.mysprite.size() <= static_cast<std::size_t>(tile))
        album.mysprite.resize(static_cast<std::size_t>(tile) + 1);
    }
  }
  if (!haveToday) Add(catalogue, today);
}

int Patterns::AnotherOne(SpriteManager& catalogue) {
  const Seed s = NewSeed(catalogue);
  const int tile = Add(catalogue, s);
  LogMade(tile, s);
  return tile;
}

bool Patterns::AnotherOneInBackground(std::function<void(int tile)> shown) {
  SpriteManager* catalogue = SpriteManager::instance.get();
  if (!catalogue || making) return false;
  making = true;
  const Seed s = NewSeed(*catalogue);
  const int tile = Reserve(*catalogue, s);
  struct Made {
    std::vector<std::uint8_t> png;
    std::string why;
  };
  auto made = std::make_shared<Made>();
  BackgroundWork::Instance().Post([s, made] { made->png = DrawAndKeep(s, made->why); },
                                  [s, tile, made, shown = std::move(shown)] {
                                    making = false;
                                    if (!made->why.empty()) engine::Debug::LogWarning(made->why);
                                    SpriteManager* live = SpriteManager::instance.get();
                                    const bool placed =
                                        live && Place(*live, tile, s, TextureOf(std::move(made->png), s));
                                    LogMade(placed ? tile : -1, s);
                                    if (shown) shown(placed ? tile : -1);
                                  },
                                  /*ordered=*/false);
  return true;
}

std::vector<int> Patterns::Tiles(const SpriteManager& catalogue) {
  std::vector<int> tiles;
  if (catalogue.albums.size() <= static_cast<std::size_t>(kAlbum)) return tiles;
  const auto& pages = catalogue.albums[static_cast<std::size_t>(kAlbum)].mysprite;
  for (int t = static_cast<int>(pages.size()) - 1; t >= 0; --t)
    if (pages[static_cast<std::size_t>(t)].sprite) tiles.push_back(t);
  return tiles;
}

bool Patterns::SeedOf(int tile, Seed& out) {
  auto& store = platform::PreferenceStore::Instance();
  return tile >= 0 && store.HasKey(Key(tile)) && Parse(store.GetString(Key(tile)), out);
}

}  // namespace app
