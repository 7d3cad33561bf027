// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// StoredKeys: every key the app keeps in the preference store, each named once with its type
// and the value a missing key reads as. Code reads and writes a key only through its entry
// here (StoredKeys::Sound.Read()); a key cannot be made anywhere else, so a misspelt or
// unlisted key does not build. The names are those the store already holds: never rename one.
// A new setting is one line in StoredKeys and its readers' and writers' calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/preference_store.h"

namespace app {

struct StoredKeys;

// One stored key: its name, its type (a whole number, a fraction or a text) and its default.
template <typename T>
class StoredKey {
  static_assert(std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> || std::is_same_v<T, std::string>,
                "the store keeps whole numbers, fractions and texts");
  using Default = std::conditional_t<std::is_same_v<T, std::string>, const char*, T>;

 public:
  constexpr const char* name() const { return name_; }
  constexpr Default fallback() const { return fallback_; }

  // The stored value, the default when the store holds none (or otherwise, where a reader must
  // tell a missing value from any it could hold).
  T Read(const platform::PreferenceStore& store) const { return Get(store, T(fallback_)); }
  T Read() const { return Read(platform::PreferenceStore::Instance()); }
  T Read(const platform::PreferenceStore& store, T otherwise) const { return Get(store, std::move(otherwise)); }
  void Write(platform::PreferenceStore& store, T value) const {
    if constexpr (std::is_same_v<T, std::int32_t>) store.SetInt(name_, value);
    else if constexpr (std::is_same_v<T, float>) store.SetFloat(name_, value);
    else store.SetString(name_, std::move(value));
  }
  void Write(T value) const { Write(platform::PreferenceStore::Instance(), std::move(value)); }
  bool Has(const platform::PreferenceStore& store) const { return store.HasKey(name_); }
  bool Has() const { return Has(platform::PreferenceStore::Instance()); }
  void Forget(platform::PreferenceStore& store) const { store.DeleteKey(name_); }
  void Forget() const { Forget(platform::PreferenceStore::Instance()); }

 private:
  friend struct StoredKeys;
  constexpr StoredKey(const char* name, Default fallback) : name_(name), fallback_(fallback) {}

  T Get(const platform::PreferenceStore& store, T otherwise) const {
    if constexpr (std::is_same_v<T, std::int32_t>) return store.GetInt(name_, otherwise);
    else if constexpr (std::is_same_v<T, float>) return store.GetFloat(name_, otherwise);
    else return store.GetString(name_, otherwise);
  }

  const char* name_;
  Default fallback_;
};

// The registry.
struct StoredKeys {
  // The sound: 1 when the user turned it off.
  static constexpr StoredKey<std::int32_t> Sound{"SOUND", 0};
  // The music: 1 when the user turned it off.
  static constexpr StoredKey<std::int32_t> Music{"MUSIC", 0};
  // 1 while the next visit of the home screen opens on the album's grid (after the colouring
  // screen or a picture); 0 once it has.
  static constexpr StoredKey<std::int32_t> FirstStart{"isFirstStart", 0};
  // The album and the tile of the page opened last (the colouring screen opens it).
  static constexpr StoredKey<std::int32_t> AlbumId{"AlbumId", 0};
  static constexpr StoredKey<std::int32_t> ImageId{"ImageId", 0};
  // The ads choice: 1 for personalised ads, 0 for none.
  static constexpr StoredKey<std::int32_t> PersonalizeAds{"PersonalizeAds", 0};
  // The colour picker's last colour, as hue, saturation and value (0..1).
  static constexpr StoredKey<float> PickerHue{"hueValue", 0.0f};
  static constexpr StoredKey<float> PickerSaturation{"saturationValue", 0.0f};
  static constexpr StoredKey<float> PickerValue{"Value", 1.0f};
  // The open page's blank picture (a PNG in base64), kept for starting the page again.
  static constexpr StoredKey<std::string> BlankPage{"Clear", ""};
  // The language the user chose; empty for the system's.
  static constexpr StoredKey<std::string> Language{"Language", ""};
  // The grown-ups' colouring switches, 1 or 0: a fill does not run through small gaps in the
  // lines; a brush stroke paints only the region it began in.
  static constexpr StoredKey<std::int32_t> CloseGaps{"Parent/CloseGaps", 1};
  static constexpr StoredKey<std::int32_t> StayInside{"Parent/StayInside", 0};

  // Families of keys, one for each page or file: the name of each member.
  // The work on tile of album: this prefix, then "picture", "history" and "kept" (texts: a
  // PNG in base64 or the history's header) and "step/<id>" (a step's text).
  static std::string PageWork(int album, int tile);
  // 1 once the page on tile of album has been cheered.
  static std::string Celebrated(int album, int tile);
  // The title of the user's page on tile of My pages (text).
  static std::string MyPageTitle(int tile);
  // What a picture file of the My pages folder was when it became a page (text), by its name.
  static std::string MyPageSeen(const std::string& file);
  // The blank picture of the user's page made from a file (text: a PNG in base64), by the
  // file's name without its ending: the page texture's name, apart from the catalogue's.
  static std::string MyPagePicture(const std::string& name);
  // The seed and level of the pattern page on tile of the Patterns album (text: "<seed> <level>").
  static constexpr std::string_view kPatternPagePrefix = "Patterns/page/";
  static std::string PatternPage(int tile);
};

}  // namespace app
