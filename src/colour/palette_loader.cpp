// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/palette_loader.h"

#include "album/content.h"

#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "colour/color_manager.h"
#include "engine/core/debug.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture2d.h"
#include "platform/i18n.h"
#include "platform/regular_file.h"

namespace app {

using nlohmann::json;

namespace {

constexpr const char* kFile = "palettes.json";

// One pen as read from the file, before it goes into either palette.
struct Pen {
  engine::Color color;
  engine::SpritePtr picture;
  // Null for a pen that stays silent.
  std::shared_ptr<engine::AudioClip> sound;
};

// Returns 0 to 15, or -1 for a character that is not a hex digit, which ParseColor tests before
// combining two digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Where in the file a fault sits ("palettes.json: bucket[3]"), and the message for it.
struct Place {
  std::string where;
  // A reference to the caller's string, which must outlive the Place; the next failure overwrites
  // the text.
  std::string& error;
  // The result is false in every case, so a reader can report and give up in one return statement.
  // An empty field name blames the entry as a whole.
  bool Fail(const std::string& field, const std::string& why) const {
    error = where + (field.empty() ? "" : "." + field) + ": " + why;
    return false;
  }
};

bool ReadPicture(const std::filesystem::path& assets, const std::string& relative, engine::SpritePtr& out,
                 std::string& why) {
  const std::filesystem::path path = assets / relative;
  bool readable = false;
  std::string decode;
  // Two kinds of failure are told apart: readable stays false when the file could not be read,
  // while a null sprite with readable true means its contents could not be decoded.
  out = Content::LoadSpriteFile(path.string(), readable, decode);
  if (!readable)
    why = "'" + relative + "' cannot be read (" + path.string() + "): " + decode;
  else if (!out)
    why = "'" + relative + "' is not a picture: " + decode;
  return out != nullptr;
}

// A spoken colour name in the language in use: the file of the same name in a folder named
// after the language beside the English one (sounds/fr/colour_red.ogg), when there is one.
std::string InLanguage(const std::filesystem::path& assets, const std::string& relative) {
  const std::string& language = platform::i18n::current();
  if (language == "en") return relative;
  const std::filesystem::path english(relative);
  const std::filesystem::path spoken = english.parent_path() / language / english.filename();
  // With an error code the check does not throw on a file system error; the result is then false
  // and the English file is used.
  std::error_code ec;
  return std::filesystem::is_regular_file(assets / spoken, ec) ? spoken.string() : relative;
}

// A pen's sound, or none: a pen without a usable sound still selects, it only stays silent.
std::shared_ptr<engine::AudioClip> ReadSound(const std::filesystem::path& assets, const std::string& english,
                                             const Place& place) {
  const std::string relative = InLanguage(assets, english);
  const std::filesystem::path path = assets / relative;
  std::string why;
  // The file is checked against the media size limit before the clip loader gets it; a failure
  // here costs the pen its sound, not its place in the palette.
  if (!platform::CheckRegularFile(path.string(), platform::kMaxMediaFileBytes, why)) {
    engine::Debug::LogWarning(place.where + ".sound: '" + relative + "' cannot be read (" + path.string() + "): " +
                              why + "; the pen plays no sound");
    return nullptr;
  }
  auto clip = engine::AudioClip::Load(path.string());
  return clip->platformId != 0 ? clip : nullptr;  // the clip loader has said why it failed
}

// Fills pen field by field and stops at the first fault, so after a false result pen may be half
// filled and must be dropped. The colour comes before the picture so that a bad colour is reported
// without loading an image.
bool ReadPen(const json& entry, const std::filesystem::path& assets, const Place& place, Pen& pen) {
  if (!entry.is_object()) return place.Fail("", "expected an object with a color and a picture");

  const auto color = entry.find("color");
  if (color == entry.end() || !color->is_string()) return place.Fail("color", "expected a colour like #RRGGBB");
  const std::string text = color->get<std::string>();
  const auto parsed = PaletteLoader::ParseColor(text);
  if (!parsed) return place.Fail("color", "'" + text + "' is not a colour like #RRGGBB");
  pen.color = *parsed;

  const auto picture = entry.find("picture");
  if (picture == entry.end() || !picture->is_string() || picture->get<std::string>().empty())
    return place.Fail("picture", "expected a file name");
  std::string why;
  if (!ReadPicture(assets, picture->get<std::string>(), pen.picture, why)) return place.Fail("picture", why);

  const auto sound = entry.find("sound");
  // No sound entry and an empty name both mean a silent pen, but a value that is not a string is a
  // fault that rejects the whole pen.
  if (sound != entry.end()) {
    if (!sound->is_string()) return place.Fail("sound", "expected a file name");
    if (!sound->get<std::string>().empty()) pen.sound = ReadSound(assets, sound->get<std::string>(), place);
  }
  return true;
}

// A faulty pen is left out and a missing or faulty list leaves its palette empty, each with
// one error line; the other pens still load.
void ReadPalette(const json& doc, const char* key, const std::filesystem::path& assets, std::vector<Pen>& out) {
  // One string serves the list and all its pens: each Place writes its message here, and it is
  // logged before the next pen is read.
  std::string fault;
  const Place palette{std::string(kFile) + ": " + key, fault};
  const auto list = doc.find(key);
  if (list == doc.end() || !list->is_array()) {
    palette.Fail("", "expected a list of pens");
    engine::Debug::LogError(fault + "; the palette is empty");
    return;
  }
  if (list->empty()) engine::Debug::LogWarning(palette.where + ": the palette has no pens");
  // The index in a message is the position in the file. Pens left out close the gap in the result:
  // if entry 1 of three is faulty, entries 0 and 2 become pens 0 and 1.
  for (std::size_t i = 0; i < list->size(); ++i) {
    // A new Pen for each entry, so nothing from a rejected or moved one carries over.
    Pen pen;
    if (ReadPen((*list)[i], assets, Place{palette.where + "[" + std::to_string(i) + "]", fault}, pen))
      out.push_back(std::move(pen));
    else
      engine::Debug::LogError(fault + "; the pen is left out");
  }
}

}  // namespace

std::optional<engine::Color> PaletteLoader::ParseColor(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text.front() != '#') return std::nullopt;
  // Alpha starts opaque and is overwritten only by the nine character form.
  std::uint8_t channels[4] = {0, 0, 0, 255};
  // Channel c takes the digits at c * 2 + 1 and c * 2 + 2. Seven characters give three rounds and
  // nine give four, so the last index read is 6 or 8. "#FF8000" becomes 255, 128, 0 with alpha
  // 255.
  for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c) {
    const int hi = HexDigit(text[c * 2 + 1]);
    const int lo = HexDigit(text[c * 2 + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[c] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return engine::Color(engine::Color32(channels[0], channels[1], channels[2], channels[3]));
}

bool PaletteLoader::Load(ColorManager& manager, const std::filesystem::path& assetsFolder, std::string& error) {
  const std::filesystem::path path = assetsFolder / kFile;
  std::vector<std::uint8_t> bytes;
  std::string why;
  if (!platform::ReadRegularFile(path.string(), platform::kMaxContentFileBytes, bytes, why)) {
    error = std::string(kFile) + ": cannot be read (" + path.string() + "): " + why;
    return false;
  }
  json doc;
  try {
    doc = json::parse(bytes.begin(), bytes.end());
  } catch (const json::exception& e) {  // a syntax error, or a number too large to hold
    error = std::string(kFile) + ": " + e.what();
    return false;
  }
  if (!doc.is_object()) {
    error = std::string(kFile) + ": expected an object with the lists bucket and brush";
    return false;
  }

  // From here on Load succeeds, even if both lists come out empty; the faults of single pens go to
  // the log, not into error.
  std::vector<Pen> buckets, brushes;
  ReadPalette(doc, "bucket", assetsFolder, buckets);
  ReadPalette(doc, "brush", assetsFolder, brushes);

  // The old pens are dropped only now, so every early return above leaves the palettes as they
  // were.
  manager.listBucket.clear();
  for (Pen& p : buckets) manager.listBucket.push_back({std::move(p.sound), std::move(p.picture), p.color});
  manager.listBrush.clear();
  for (Pen& p : brushes) manager.listBrush.push_back({std::move(p.sound), std::move(p.picture), p.color});
  return true;
}

}  // namespace app
