// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/content.h"

#include <filesystem>
#include <vector>

#include "engine/core/debug.h"
#include "platform/app_services.h"
#include "platform/regular_file.h"
#include "services/content_json.h"

namespace app {

namespace content_json {

// On false, error holds the reason and out keeps what it held, since it is assigned only once the
// whole text has parsed. An empty file fails here too, as a syntax error.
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

// An entry that is not an object passes without a word: its kind is for the caller to check, as
// LoadSettings does before calling this.
void WarnUnknown(const json& entry, std::initializer_list<const char*> known, const std::string& where) {
  if (!entry.is_object()) return;
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    bool isKnown = false;
    for (const char* k : known) isKnown |= it.key() == k;
    if (!isKnown) engine::Debug::LogWarning(where + ": unknown field '" + it.key() + "' is ignored");
  }
}

// Always returns false, so a reader can report and give up in one statement. With where
// "catalogue.json: albums[0]" and field "title", the message starts "catalogue.json:
// albums[0].title: ". It lands in the caller's own string, because error is a reference.
bool Place::Fail(const std::string& field, const std::string& why) {
  error = where + "." + field + ": " + why;
  return false;
}

// A missing key is no fault: out keeps the caller's default and the result is true. A key that is
// there with null is not text, so it fails.
bool ReadText(const json& e, const char* key, std::string& out, Place& at) {
  // This test has to come first: the const operator[] below must not be used with a key the object
  // lacks.
  if (!e.contains(key)) return true;
  if (!e[key].is_string()) return at.Fail(key, "expected text");
  out = e[key].get<std::string>();
  return true;
}

}  // namespace content_json

using namespace content_json;

// With assetsFolder "assets", "studio/home.png" becomes "assets/studio/home.png"; a path starting
// with '/' is taken as absolute and returned unchanged.
std::string Content::Path(const std::string& relative) {
  if (relative.empty() || relative.front() == '/') return relative;
  return assetsFolder + "/" + relative;
}

// A null result has two meanings, told apart by readable: false when the file could not be read,
// true when its bytes were refused as a picture. In both cases error has the reason from the step
// that failed.
engine::SpritePtr Content::LoadSpriteFile(const std::string& path, bool& readable, std::string& error,
                                          const platform::ImageLimits& limits) {
  std::vector<std::uint8_t> bytes;
  readable = platform::ReadRegularFile(path, platform::kMaxMediaFileBytes, bytes, error);
  if (!readable) return nullptr;
  // The limits are checked while bytes still holds the file; the texture takes the buffer over
  // below.
  if (!platform::CheckImage(bytes, error, limits)) return nullptr;
  // Only the header is read now: a picture is decoded when it is first shown or used.
  auto texture = std::make_shared<engine::Texture2D>(0, 0);
  if (!texture->LoadImageDeferred(std::move(bytes), &error)) return nullptr;
  // Without a '/', find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is kept.
  // "assets/studio/home.png" gives "home.png", then "home".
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

// A file that fails the check is only warned about, and the caller gets an empty clip named after
// the file's stem ("pop" for "sounds/pop.wav").
std::shared_ptr<engine::AudioClip> Content::LoadClip(const std::string& relative) {
  std::string why;
  if (!platform::CheckRegularFile(Path(relative), platform::kMaxMediaFileBytes, why)) {
    engine::Debug::LogWarning("sound '" + relative + "' cannot be read (" + Path(relative) + "): " + why +
                              "; it stays silent");
    return engine::AudioClip::Create(std::filesystem::path(relative).stem().string(), 0, 0);
  }
  return engine::AudioClip::Load(Path(relative));
}

// Settings comes in holding the defaults and is replaced only at the end, so a false result leaves
// it untouched. A single field of the wrong kind is logged but does not make the load fail.
bool Content::LoadSettings(AppSettings& settings, std::string& error) {
  json doc;
  if (!ReadJson("settings.json", doc, error)) return false;
  if (!doc.is_object()) {
    error = "settings.json: expected an object";
    return false;
  }
  // The table below points into this copy, which starts from the caller's values so that absent
  // fields keep them.
  AppSettings out = settings;
  struct Field {
    const char* key;
    std::string* value;
  };
  // A field of the wrong kind keeps its default; the others are still read.
  const Field fields[] = {Field{"productName", &out.productName}, Field{"packageIdentifier", &out.packageIdentifier},
                          Field{"storeHost", &out.storeHost}, Field{"privacyLink", &out.privacyLink},
                          Field{"shareText", &out.shareText}};
  // These names repeat the table's keys: one added only to the table would be read and still be
  // warned about as ignored.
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

// A failed load is logged and the app goes on with the defaults of AppSettings, which are handed
// to the platform services all the same.
AppSettings Content::ApplySettings() {
  AppSettings settings;
  std::string error;
  if (!LoadSettings(settings, error)) engine::Debug::LogError(error);
  auto& services = platform::AppServices::Instance();
  services.SetProductName(settings.productName);
  services.SetPackageIdentifier(settings.packageIdentifier);
  // The qualifier is needed, as the local settings hides the static member.
  Content::settings = settings;
  return settings;
}

}  // namespace app
