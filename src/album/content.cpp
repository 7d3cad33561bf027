// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/content.h"

#include <filesystem>
#include <initializer_list>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/debug.h"
#include "platform/app_services.h"
#include "platform/regular_file.h"

namespace app {

using nlohmann::json;

namespace {

// Only a regular file within its size bound is read: a folder, a pipe or a device in its
// place is an error that says what it is, never a hang.
bool ReadJson(const std::string& file, json& out, std::string& error) {
  std::vector<std::uint8_t> bytes;
  std::string why;
  if (!platform::ReadRegularFile(Content::Path(file), platform::kMaxContentFileBytes, bytes, why)) {
    error = file + ": cannot be read (" + Content::Path(file) + "): " + why;
    return false;
  }
  try {
    out = json::parse(bytes.begin(), bytes.end());
  } catch (const json::exception& e) {  // a syntax error, or a number too large to hold
    error = file + ": " + e.what();
    return false;
  }
  return true;
}

// Says, as a warning, each field of entry that this program does not read (a misspelt name
// is the usual cause); the entry is read without it.
void WarnUnknown(const json& entry, std::initializer_list<const char*> known, const std::string& where) {
  if (!entry.is_object()) return;
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    bool isKnown = false;
    for (const char* k : known) isKnown |= it.key() == k;
    if (!isKnown) engine::Debug::LogWarning(where + ": unknown field '" + it.key() + "' is ignored");
  }
}

// Field readers that name the place of a fault ("catalogue.json: albums[0].tiles[3].scale").
struct Place {
  std::string where;
  std::string& error;
  bool Fail(const std::string& field, const std::string& why) {
    error = where + "." + field + ": " + why;
    return false;
  }
};

// What the album shows of its pages: its name, its themes, and each page's theme, level and
// title. All are optional; a page's theme must be one of its album's.
bool ReadText(const json& e, const char* key, std::string& out, Place& at) {
  if (!e.contains(key)) return true;
  if (!e[key].is_string()) return at.Fail(key, "expected text");
  out = e[key].get<std::string>();
  return true;
}

bool ReadAlbumThemes(const json& entry, Place& album, SpriteManager::Album& out) {
  if (!entry.contains("themes")) return true;
  const json& themes = entry["themes"];
  if (!themes.is_array()) return album.Fail("themes", "expected a list of themes");
  for (std::size_t i = 0; i < themes.size(); ++i) {
    Place theme{album.where + ".themes[" + std::to_string(i) + "]", album.error};
    const json& t = themes[i];
    SpriteManager::Theme read;
    if (!t.is_object()) return theme.Fail("", "expected an object");
    WarnUnknown(t, {"id", "name"}, theme.where);
    if (!t.contains("id") || !ReadText(t, "id", read.id, theme) || read.id.empty())
      return theme.Fail("id", "expected a name");
    if (!ReadText(t, "name", read.name, theme)) return false;
    if (read.name.empty()) read.name = read.id;
    out.themes.push_back(std::move(read));
  }
  return true;
}

// themesKnown is false when the album's list of themes could not be read: a tile's theme is
// then taken as it stands.
bool ReadTileShelf(const json& e, Place& tile, const SpriteManager::Album& album, bool themesKnown,
                   SpriteManager::SpriteShape& shape) {
  if (!ReadText(e, "theme", shape.theme, tile) || !ReadText(e, "level", shape.level, tile) ||
      !ReadText(e, "title", shape.title, tile))
    return false;
  if (!shape.level.empty() && shape.level != "simple" && shape.level != "detailed")
    return tile.Fail("level", "expected \"simple\" or \"detailed\"");
  if (shape.theme.empty() || !themesKnown) return true;
  for (const auto& theme : album.themes)
    if (theme.id == shape.theme) return true;
  return tile.Fail("theme", "'" + shape.theme + "' is not one of the album's themes");
}

bool ReadTile(const json& e, Place& tile, const SpriteManager::Album& album, bool themesKnown,
              SpriteManager::SpriteShape& shape) {
  if (!e.is_object()) return tile.Fail("", "expected an object");
  WarnUnknown(e, {"promo", "link", "opens", "scale", "picture", "theme", "level", "title"}, tile.where);
  if (e.contains("promo")) {
    if (!e["promo"].is_boolean()) return tile.Fail("promo", "expected true or false");
    shape.isAdsImage = e["promo"].get<bool>();
  }
  if (e.contains("link")) {
    if (!e["link"].is_string()) return tile.Fail("link", "expected a web address");
    shape.ImageUrl = e["link"].get<std::string>();
    if (!shape.ImageUrl.empty() && !platform::IsOpenableUrl(shape.ImageUrl))
      engine::Debug::LogWarning(tile.where + ".link: '" + shape.ImageUrl +
                                "' is not an http or https address; the tile opens nothing");
  }
  if (e.contains("opens")) {
    if (!e["opens"].is_string() || e["opens"].get<std::string>().empty())
      return tile.Fail("opens", "expected the name of a screen of the app, or \"page N\"");
    shape.opens = e["opens"].get<std::string>();
  }
  if (e.contains("scale")) {
    const json& s = e["scale"];
    if (!s.is_array() || s.size() != 3 || !s[0].is_number() || !s[1].is_number() || !s[2].is_number())
      return tile.Fail("scale", "expected three numbers");
    shape.imageScale = {s[0].get<float>(), s[1].get<float>(), s[2].get<float>()};
  }
  if (!ReadTileShelf(e, tile, album, themesKnown, shape)) return false;
  if (!e.contains("picture") || !e["picture"].is_string()) return tile.Fail("picture", "expected a file name");
  std::string why;
  shape.sprite = Content::LoadSprite(e["picture"].get<std::string>(), why,
                                     shape.isAdsImage ? platform::kArtImageLimits : platform::kPageImageLimits);
  if (!shape.sprite) {
    if (!shape.isAdsImage) shape.unreadable = why;
    return tile.Fail("picture", why);
  }
  return true;
}

}  // namespace

std::string Content::Path(const std::string& relative) {
  if (relative.empty() || relative.front() == '/') return relative;
  return assetsFolder + "/" + relative;
}

engine::SpritePtr Content::LoadSpriteFile(const std::string& path, bool& readable, std::string& error,
                                          const platform::ImageLimits& limits) {
  std::vector<std::uint8_t> bytes;
  readable = platform::ReadRegularFile(path, platform::kMaxMediaFileBytes, bytes, error);
  if (!readable) return nullptr;
  if (!platform::CheckImage(bytes, error, limits)) return nullptr;
  // Only the header is read now: a picture is decoded when it is first shown or used.
  auto texture = std::make_shared<engine::Texture2D>(0, 0);
  if (!texture->LoadImageDeferred(std::move(bytes), &error)) return nullptr;
  std::string name = path.substr(path.find_last_of('/') + 1);
  texture->name = name.substr(0, name.find_last_of('.'));
  auto sprite = engine::Sprite::Create(texture);
  sprite->name = texture->name;
  return sprite;
}

engine::SpritePtr Content::LoadSprite(const std::string& relative, std::string& error,
                                      const platform::ImageLimits& limits) {
  bool readable = false;
  std::string why;
  engine::SpritePtr sprite = LoadSpriteFile(Path(relative), readable, why, limits);
  if (!readable)
    error = "picture '" + relative + "' cannot be read: " + why;
  else if (!sprite)
    error = "picture '" + relative + "': " + why;
  return sprite;
}

std::shared_ptr<engine::AudioClip> Content::LoadClip(const std::string& relative) {
  std::string why;
  if (!platform::CheckRegularFile(Path(relative), platform::kMaxMediaFileBytes, why)) {
    engine::Debug::LogWarning("sound '" + relative + "' cannot be read (" + Path(relative) + "): " + why +
                              "; it stays silent");
    return engine::AudioClip::Create(std::filesystem::path(relative).stem().string(), 0, 0);
  }
  return engine::AudioClip::Load(Path(relative));
}

bool Content::LoadCatalogue(SpriteManager& catalogue, std::string& error) {
  json doc;
  if (!ReadJson("catalogue.json", doc, error)) return false;
  if (!doc.is_object() || !doc.contains("albums") || !doc["albums"].is_array()) {
    error = "catalogue.json: albums: expected a list of albums";
    return false;
  }
  WarnUnknown(doc, {"albums"}, "catalogue.json");
  std::vector<SpriteManager::Album> albums;
  const json& list = doc["albums"];
  for (std::size_t a = 0; a < list.size(); ++a) {
    std::string fault;
    Place album{"catalogue.json: albums[" + std::to_string(a) + "]", fault};
    const json& entry = list[a];
    SpriteManager::Album out;
    if (!entry.is_object() || !entry.contains("tiles") || !entry["tiles"].is_array()) {
      album.Fail("tiles", "expected a list of tiles");
      engine::Debug::LogError(fault + "; the album shows no pages");
      albums.push_back(std::move(out));
      continue;
    }
    WarnUnknown(entry, {"name", "themes", "tiles"}, album.where);
    if (!ReadText(entry, "name", out.name, album)) engine::Debug::LogError(fault + "; the album has no name");
    const bool themesKnown = ReadAlbumThemes(entry, album, out);
    if (!themesKnown) {
      engine::Debug::LogError(fault + "; the album shows no themes");
      out.themes.clear();
    }
    const json& tiles = entry["tiles"];
    for (std::size_t t = 0; t < tiles.size(); ++t) {
      Place tile{album.where + ".tiles[" + std::to_string(t) + "]", fault};
      SpriteManager::SpriteShape shape;
      // A faulty tile keeps its place with no picture, so the tiles after it keep their
      // numbers (the page opened last and the work kept are stored by number); the album
      // leaves it out.
      if (!ReadTile(tiles[t], tile, out, themesKnown, shape)) {
        // A page whose picture cannot be read keeps its tile, which says so; any other fault
        // leaves the tile out.
        SpriteManager::SpriteShape kept;
        if (!shape.unreadable.empty()) {
          kept.unreadable = shape.unreadable;
          kept.theme = shape.theme;
          kept.level = shape.level;
          kept.title = shape.title;
        }
        engine::Debug::LogError(fault + (kept.unreadable.empty() ? "; the tile is left out"
                                                                 : "; the tile says the page could not be read"));
        shape = std::move(kept);
      }
      out.mysprite.push_back(std::move(shape));
    }
    albums.push_back(std::move(out));
  }
  catalogue.albums = std::move(albums);
  return true;
}

bool Content::LoadSettings(AppSettings& settings, std::string& error) {
  json doc;
  if (!ReadJson("settings.json", doc, error)) return false;
  if (!doc.is_object()) {
    error = "settings.json: expected an object";
    return false;
  }
  AppSettings out = settings;
  struct Field {
    const char* key;
    std::string* value;
  };
  // A field of the wrong kind keeps its default; the others are still read.
  const Field fields[] = {Field{"productName", &out.productName}, Field{"packageIdentifier", &out.packageIdentifier},
                          Field{"storeHost", &out.storeHost}, Field{"privacyLink", &out.privacyLink},
                          Field{"shareText", &out.shareText}};
  WarnUnknown(doc, {"productName", "packageIdentifier", "storeHost", "privacyLink", "shareText"}, "settings.json");
  for (const Field& f : fields) {
    if (!doc.contains(f.key)) continue;
    if (!doc[f.key].is_string()) {
      engine::Debug::LogError(std::string("settings.json: ") + f.key + ": expected text; the default is kept");
      continue;
    }
    *f.value = doc[f.key].get<std::string>();
  }
  settings = out;
  return true;
}

AppSettings Content::ApplySettings() {
  AppSettings settings;
  std::string error;
  if (!LoadSettings(settings, error)) engine::Debug::LogError(error);
  auto& services = platform::AppServices::Instance();
  services.SetProductName(settings.productName);
  services.SetPackageIdentifier(settings.packageIdentifier);
  Content::settings = settings;
  return settings;
}

}  // namespace app
