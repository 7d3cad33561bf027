// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/stored_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "platform/preference_store.h"

namespace {

using app::StoredKey;
using app::StoredKeys;

// A key can be made only in the registry: code that names one of its own does not build.
static_assert(!std::is_constructible_v<StoredKey<std::int32_t>, const char*, std::int32_t>);
static_assert(!std::is_constructible_v<StoredKey<float>, const char*, float>);
static_assert(!std::is_constructible_v<StoredKey<std::string>, const char*, const char*>);
static_assert(!std::is_convertible_v<const char*, StoredKey<std::int32_t>>);
static_assert(!std::is_convertible_v<std::string, StoredKey<std::string>>);

struct StoredKeysTest : ::testing::Test {
  platform::PreferenceStore store{":memory:"};
};

// The names are those stores written by earlier versions hold: a renamed key would lose the
// user's choices. Each reads its default while missing and lands under its name when written.
TEST_F(StoredKeysTest, EveryKeyKeepsItsStoredNameAndReadsItsDefaultWhileMissing) {
  struct Whole {
    const StoredKey<std::int32_t>& key;
    const char* name;
    std::int32_t fallback;
  };
  for (const Whole& c : {Whole{StoredKeys::Sound, "SOUND", 0}, Whole{StoredKeys::FirstStart, "isFirstStart", 0},
                         Whole{StoredKeys::AlbumId, "AlbumId", 0}, Whole{StoredKeys::ImageId, "ImageId", 0},
                         Whole{StoredKeys::PersonalizeAds, "PersonalizeAds", 0},
                         Whole{StoredKeys::CloseGaps, "Parent/CloseGaps", 1},
                         Whole{StoredKeys::StayInside, "Parent/StayInside", 0}}) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.key.name(), c.name);
    EXPECT_FALSE(c.key.Has(store));
    EXPECT_EQ(c.key.Read(store), c.fallback);
    EXPECT_EQ(c.key.Read(store, -7), -7);
    c.key.Write(store, 42);
    EXPECT_EQ(store.GetInt(c.name, -1), 42);
    EXPECT_EQ(c.key.Read(store, -7), 42);
    c.key.Forget(store);
    EXPECT_FALSE(store.HasKey(c.name));
  }
  struct Fraction {
    const StoredKey<float>& key;
    const char* name;
    float fallback;
  };
  for (const Fraction& c : {Fraction{StoredKeys::PickerHue, "hueValue", 0.0f},
                            Fraction{StoredKeys::PickerSaturation, "saturationValue", 0.0f},
                            Fraction{StoredKeys::PickerValue, "Value", 1.0f}}) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.key.name(), c.name);
    EXPECT_EQ(c.key.Read(store), c.fallback);
    c.key.Write(store, 0.25f);
    EXPECT_EQ(store.GetFloat(c.name, -1.0f), 0.25f);
  }
  struct Text {
    const StoredKey<std::string>& key;
    const char* name;
  };
  for (const Text& c : {Text{StoredKeys::BlankPage, "Clear"}, Text{StoredKeys::Language, "Language"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.key.name(), c.name);
    EXPECT_EQ(c.key.Read(store), "");
    c.key.Write(store, "de");
    EXPECT_EQ(store.GetString(c.name), "de");
    EXPECT_EQ(c.key.Read(store), "de");
  }
}

// A value an earlier version stored is read back through the registry, and a value of another
// kind under the name reads as the default (the store keeps kinds apart).
TEST_F(StoredKeysTest, ValuesStoredUnderTheOldNamesAreReadBack) {
  store.SetInt("SOUND", 1);
  store.SetString("Language", "fr");
  store.SetInt("Value", 3);
  EXPECT_EQ(StoredKeys::Sound.Read(store), 1);
  EXPECT_EQ(StoredKeys::Language.Read(store), "fr");
  EXPECT_EQ(StoredKeys::PickerValue.Read(store), 1.0f);
}

}  // namespace
