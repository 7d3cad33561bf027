// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/catalogue.h"

#include <vector>

#include "album/sprite_manager.h"
#include "engine/core/debug.h"
#include "platform/app_services.h"
#include "services/content.h"
#include "services/content_json.h"

namespace app {

using namespace content_json;

namespace {

// What the album shows of its pages: its name, its themes, and each page's theme, level and
// title. All are optional; a page's theme must be one of its album's.
bool ReadAlbumThemes(const json& entry, Place& album, SpriteManager::Album& out) {
  if (!entry.contains("themes")) return true;
  const json& themes = entry["themes"];
  if (!themes.is_array()) return album.Fail("themes", "expected a list of themes");
  for (std::size_t i = 0; i < themes.size(); ++i) {
    // Shares the album's error string, so a fault in a theme ends up in the text that
    // LoadCatalogue logs.
    Place theme{album.where + ".themes[" + std::to_string(i) + "]", album.error};
    const json& t = themes[i];
    SpriteManager::Theme read;
    if (!t.is_object()) return theme.Fail("", "expected an object");
    WarnUnknown(t, {"id", "name"}, theme.where);
    // A missing, non-text or empty id gets the same message. Tiles refer to a theme by its id, so
    // a theme without one could not be matched.
    if (!t.contains("id") || !ReadText(t, "id", read.id, theme) || read.id.empty())
      return theme.Fail("id", "expected a name");
    if (!ReadText(t, "name", read.name, theme)) return false;
    // A theme given only as {"id": "sea"} is shown as "sea".
    if (read.name.empty()) read.name = read.id;
    // Themes read before a faulty one are already in the list when this function fails; the caller
    // has to clear them.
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
  // An empty level means none was given and passes; the comparison is exact, so "Simple" is a
  // fault.
  if (!shape.level.empty() && shape.level != "simple" && shape.level != "detailed")
    return tile.Fail("level", "expected \"simple\" or \"detailed\"");
  if (shape.theme.empty() || !themesKnown) return true;
  // The match is on the id, not on the name shown, so renaming a theme leaves its tiles valid.
  for (const auto& theme : album.themes)
    if (theme.id == shape.theme) return true;
  return tile.Fail("theme", "'" + shape.theme + "' is not one of the album's themes");
}

// Reads the fields in turn and stops at the first fault, leaving in shape what was read so far.
// The picture comes last: by the time unreadable can be set, theme, level and title have passed
// their checks, and LoadCatalogue can copy them to the tile it keeps.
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
    // A link that cannot be opened costs a warning, not the tile, and the address stays in shape.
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
    // The size is checked before the elements, so s[0] to s[2] exist when they are looked at.
    if (!s.is_array() || s.size() != 3 || !s[0].is_number() || !s[1].is_number() || !s[2].is_number())
      return tile.Fail("scale", "expected three numbers");
    shape.imageScale = {s[0].get<float>(), s[1].get<float>(), s[2].get<float>()};
  }
  if (!ReadTileShelf(e, tile, album, themesKnown, shape)) return false;
  if (!e.contains("picture") || !e["picture"].is_string()) return tile.Fail("picture", "expected a file name");
  std::string why;
  // The limits depend on promo, which is why that field is read before the picture.
  shape.sprite = Content::LoadSprite(e["picture"].get<std::string>(), why,
                                     shape.isAdsImage ? platform::kArtImageLimits : platform::kPageImageLimits);
  if (!shape.sprite) {
    // Only a page records why its picture failed. A promo leaves unreadable empty, which makes
    // LoadCatalogue leave its tile out.
    if (!shape.isAdsImage) shape.unreadable = why;
    return tile.Fail("picture", why);
  }
  return true;
}

}  // namespace

bool LoadCatalogue(SpriteManager& catalogue, std::string& error) {
  json doc;
  if (!ReadJson("catalogue.json", doc, error)) return false;
  if (!doc.is_object() || !doc.contains("albums") || !doc["albums"].is_array()) {
    error = "catalogue.json: albums: expected a list of albums";
    return false;
  }
  WarnUnknown(doc, {"albums"}, "catalogue.json");
  // Albums are gathered here and moved into the catalogue at the end, so the early returns above
  // leave the catalogue untouched.
  std::vector<SpriteManager::Album> albums;
  const json& list = doc["albums"];
  for (std::size_t a = 0; a < list.size(); ++a) {
    // One string serves the album, its themes and its tiles. Each new fault overwrites the last,
    // so it must be logged before reading goes on.
    std::string fault;
    Place album{"catalogue.json: albums[" + std::to_string(a) + "]", fault};
    const json& entry = list[a];
    SpriteManager::Album out;
    if (!entry.is_object() || !entry.contains("tiles") || !entry["tiles"].is_array()) {
      album.Fail("tiles", "expected a list of tiles");
      engine::Debug::LogError(fault + "; the album shows no pages");
      // An empty album is still added to hold its number: if albums[1] is faulty, albums[2] keeps
      // its index 2, from which DataManager builds the keys of its saved histories.
      albums.push_back(std::move(out));
      continue;
    }
    WarnUnknown(entry, {"name", "themes", "tiles"}, album.where);
    if (!ReadText(entry, "name", out.name, album)) engine::Debug::LogError(fault + "; the album has no name");
    const bool themesKnown = ReadAlbumThemes(entry, album, out);
    if (!themesKnown) {
      engine::Debug::LogError(fault + "; the album shows no themes");
      // Drops the themes read before the fault. Tiles are then not checked against the empty list,
      // which would otherwise reject each tile that names a theme.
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
        // kept starts out blank, so a link, scale or screen name read before the fault does not
        // survive. An empty unreadable means some other fault, and the tile stays blank.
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

}  // namespace app
