/*
 * Turns the app's JSON files and pictures into the album catalogue and the settings the rest of
 * the app reads. Each load parses a file, checks it field by field and builds its result in a
 * local copy, which replaces the caller's data only once the whole file has passed. A failure
 * returns false with a text naming the file and, where a field is wrong, the place in it.
 * ApplySettings then hands the settings to the platform services and to BtnEvents.
 */
#include "app/content.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/btn_events.h"
#include "engine/core/debug.h"
#include "platform/app_services.h"

namespace app {

using nlohmann::json;

namespace {

// Only a regular file is read: a folder (a name with a NUL in it names its folder) makes the
// stream throw as it reads.
bool ReadFile(const std::string& path, std::vector<std::uint8_t>& out) {
  // The error_code form makes a failed check answer false instead of throwing.
  std::error_code ec;
  if (path.find('\0') != std::string::npos || !std::filesystem::is_regular_file(path, ec)) return false;
  // Opened at its end, so that tellg gives the size; the read then starts again from 0.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  // An empty file counts as read and leaves out empty; a short read is a failure.
  return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), size)) || size == 0;
}

bool ReadJson(const std::string& file, json& out, std::string& error) {
  std::ifstream in(Content::Path(file));
  if (!in) {
    error = file + ": cannot be opened (" + Content::Path(file) + ")";
    return false;
  }
  try {
    out = json::parse(in);
  } catch (const json::exception& e) {  // a syntax error, or a number too large to hold
    error = file + ": " + e.what();
    return false;
  }
  return true;
}

// Field readers that name the place of a fault ("catalogue.json: albums[0].tiles[3].scale").
struct Place {
  std::string where;
  // A reference to the caller's string, so the album, theme and tile places all write their fault
  // into the same text. Fail returns false so that a reader can report and leave in one statement:
  // where "catalogue.json: albums[0]" with field "tiles" gives "catalogue.json: albums[0].tiles:
  // ...".
  std::string& error;
  bool Fail(const std::string& field, const std::string& why) {
    error = where + "." + field + ": " + why;
    return false;
  }
};

// What the album shows of its pages: its name, its themes, and each page's theme, level and
// title. All are optional; a page's theme must be one of its album's.
bool ReadText(const json& e, const char* key, std::string& out, Place& at) {
  // An absent key is no fault: out keeps the value it had.
  if (!e.contains(key)) return true;
  if (!e[key].is_string()) return at.Fail(key, "expected text");
  out = e[key].get<std::string>();
  return true;
}

bool ReadAlbumShelf(const json& entry, Place& album, SpriteManager::Album& out) {
  if (!ReadText(entry, "name", out.name, album)) return false;
  if (!entry.contains("themes")) return true;
  const json& themes = entry["themes"];
  if (!themes.is_array()) return album.Fail("themes", "expected a list of themes");
  for (std::size_t i = 0; i < themes.size(); ++i) {
    Place theme{album.where + ".themes[" + std::to_string(i) + "]", album.error};
    const json& t = themes[i];
    SpriteManager::Theme read;
    if (!t.is_object()) return theme.Fail("", "expected an object");
    // An empty id is refused because an empty theme on a tile means that it has none. "expected a
    // name" replaces whatever ReadText reported.
    if (!t.contains("id") || !ReadText(t, "id", read.id, theme) || read.id.empty())
      return theme.Fail("id", "expected a name");
    if (!ReadText(t, "name", read.name, theme)) return false;
    if (read.name.empty()) read.name = read.id;
    out.themes.push_back(std::move(read));
  }
  return true;
}

// Needs the album's themes already filled in, so ReadAlbumShelf must run before any tile of that
// album is read.
bool ReadTileShelf(const json& e, Place& tile, const SpriteManager::Album& album, SpriteManager::SpriteShape& shape) {
  if (!ReadText(e, "theme", shape.theme, tile) || !ReadText(e, "level", shape.level, tile) ||
      !ReadText(e, "title", shape.title, tile))
    return false;
  if (!shape.level.empty() && shape.level != "simple" && shape.level != "detailed")
    return tile.Fail("level", "expected \"simple\" or \"detailed\"");
  // A tile without a theme is valid and skips the search below.
  if (shape.theme.empty()) return true;
  for (const auto& theme : album.themes)
    if (theme.id == shape.theme) return true;
  return tile.Fail("theme", "'" + shape.theme + "' is not one of the album's themes");
}

}  // namespace

std::string Content::Path(const std::string& relative) {
  // An empty path stays empty instead of turning into the assets folder itself, and an absolute
  // path is used as it stands.
  if (relative.empty() || relative.front() == '/') return relative;
  return assetsFolder + "/" + relative;
}

// A null result has two causes, told apart by readable: false means the file could not be read and
// error is untouched; true means the bytes were refused as a picture and error is passed on to the
// texture to fill.
engine::SpritePtr Content::LoadSpriteFile(const std::string& path, bool& readable, std::string& error) {
  std::vector<std::uint8_t> bytes;
  readable = ReadFile(path, bytes);
  if (!readable) return nullptr;
  // Only the header is read now: a picture is decoded when it is first shown or used.
  auto texture = std::make_shared<engine::Texture2D>(0, 0);
  if (!texture->LoadImageDeferred(std::move(bytes), &error)) return nullptr;
  // "pages/cat.png" becomes "cat". Without a slash, npos + 1 wraps to 0 and the whole path is
  // used; without a dot, the whole file name is kept.
  std::string name = path.substr(path.find_last_of('/') + 1);
  texture->name = name.substr(0, name.find_last_of('.'));
  auto sprite = engine::Sprite::Create(texture);
  sprite->name = texture->name;
  return sprite;
}

engine::SpritePtr Content::LoadSprite(const std::string& relative, std::string& error) {
  bool readable = false;
  std::string why;
  engine::SpritePtr sprite = LoadSpriteFile(Path(relative), readable, why);
  // The message names the relative path as the catalogue wrote it, not the full one.
  if (!readable)
    error = "picture '" + relative + "' cannot be read";
  else if (!sprite)
    error = "picture '" + relative + "': " + why;
  return sprite;
}

std::shared_ptr<engine::AudioClip> Content::LoadClip(const std::string& relative) {
  return engine::AudioClip::Load(Path(relative));
}

// The first fault anywhere, even one picture that will not load, ends the whole load and leaves
// the catalogue as it was. After a success every tile read has a sprite.
bool Content::LoadCatalogue(SpriteManager& catalogue, std::string& error) {
  json doc;
  if (!ReadJson("catalogue.json", doc, error)) return false;
  if (!doc.is_object() || !doc.contains("albums") || !doc["albums"].is_array()) {
    error = "catalogue.json: albums: expected a list of albums";
    return false;
  }
  std::vector<SpriteManager::Album> albums;
  const json& list = doc["albums"];
  for (std::size_t a = 0; a < list.size(); ++a) {
    Place album{"catalogue.json: albums[" + std::to_string(a) + "]", error};
    const json& entry = list[a];
    if (!entry.is_object() || !entry.contains("tiles") || !entry["tiles"].is_array())
      return album.Fail("tiles", "expected a list of tiles");
    SpriteManager::Album out;
    // A tile's position in its list is the number the app opens it by, so reordering the file
    // changes which page a stored number means.
    if (!ReadAlbumShelf(entry, album, out)) return false;
    const json& tiles = entry["tiles"];
    for (std::size_t t = 0; t < tiles.size(); ++t) {
      Place tile{album.where + ".tiles[" + std::to_string(t) + "]", error};
      const json& e = tiles[t];
      if (!e.is_object()) return tile.Fail("", "expected an object");
      SpriteManager::SpriteShape shape;
      if (e.contains("promo")) {
        if (!e["promo"].is_boolean()) return tile.Fail("promo", "expected true or false");
        shape.isAdsImage = e["promo"].get<bool>();
      }
      if (e.contains("link")) {
        if (!e["link"].is_string()) return tile.Fail("link", "expected a web address");
        shape.ImageUrl = e["link"].get<std::string>();
      }
      if (e.contains("scale")) {
        const json& s = e["scale"];
        // The size is tested before the elements, so s[0] to s[2] are read only from a list of
        // exactly three.
        if (!s.is_array() || s.size() != 3 || !s[0].is_number() || !s[1].is_number() || !s[2].is_number())
          return tile.Fail("scale", "expected three numbers");
        shape.imageScale = {s[0].get<float>(), s[1].get<float>(), s[2].get<float>()};
      }
      if (!ReadTileShelf(e, tile, out, shape)) return false;
      if (!e.contains("picture") || !e["picture"].is_string()) return tile.Fail("picture", "expected a file name");
      std::string why;
      shape.sprite = LoadSprite(e["picture"].get<std::string>(), why);
      if (!shape.sprite) return tile.Fail("picture", why);
      out.mysprite.push_back(std::move(shape));
    }
    albums.push_back(std::move(out));
  }
  // The whole list is replaced: albums that were in the catalogue before this call are dropped.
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
  // Starting from the caller's values lets a key missing from the file keep its current setting.
  AppSettings out = settings;
  struct Field {
    const char* key;
    std::string* value;
  };
  // Each entry ties a key to a member of out; a new text setting needs an entry here to be read
  // from the file.
  for (Field f : {Field{"productName", &out.productName}, Field{"packageIdentifier", &out.packageIdentifier},
                  Field{"storeHost", &out.storeHost}, Field{"privacyLink", &out.privacyLink},
                  Field{"shareText", &out.shareText}}) {
    if (!doc.contains(f.key)) continue;
    if (!doc[f.key].is_string()) {
      error = std::string("settings.json: ") + f.key + ": expected text";
      return false;
    }
    *f.value = doc[f.key].get<std::string>();
  }
  settings = out;
  return true;
}

AppSettings Content::ApplySettings() {
  AppSettings settings;
  std::string error;
  // A failed load is only logged: settings then still holds its built-in defaults, and those are
  // applied below.
  if (!LoadSettings(settings, error)) engine::Debug::LogError(error);
  auto& services = platform::AppServices::Instance();
  services.SetProductName(settings.productName);
  services.SetPackageIdentifier(settings.packageIdentifier);
  // storeHost is a reference into Content::settings, so this already writes the host there, and
  // StorePageUrl reads it from the same string.
  BtnEvents::storeHost = settings.storeHost;
  Content::settings = settings;
  return settings;
}

}  // namespace app
