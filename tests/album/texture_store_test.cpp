// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/texture_store.h"

#include <gtest/gtest.h>

#include "platform/base64.h"
#include "platform/preference_store.h"

using namespace engine;
using app::TextureStore;

namespace {
// SetInstance keeps a plain pointer to the fixture's own store, so TearDown takes it out before
// that member is destroyed.
class TextureStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::PreferenceStore::SetInstance(&store); }
  void TearDown() override { platform::PreferenceStore::SetInstance(nullptr); }
  platform::PreferenceStore store{":memory:"};
};
}  // namespace

TEST_F(TextureStoreTest, PictureRoundTripsThroughBase64Png) {
  // Unequal sides would show width and height swapped, and the two marked pixels in opposite
  // corners would show rows or columns flipped.
  Texture2D page(3, 2, Color32{255, 255, 255, 255});
  page.SetPixel32(0, 0, {255, 0, 0, 255});      // bottom-left
  page.SetPixel32(2, 1, {0, 0, 255, 128});      // top-right, half transparent
  TextureStore::WriteTextureToStore("Clear", page);
  std::string text = store.GetString("Clear");
  ASSERT_FALSE(text.empty());
  // Even this tiny PNG is long enough that an encoder wrapping at 76 characters would put in a
  // line break.
  EXPECT_EQ(text.find('\n'), std::string::npos);
  auto back = TextureStore::ReadTextureFromStore("Clear");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->height(), 2);
  EXPECT_EQ(back->GetPixels32(), page.GetPixels32());
}

TEST_F(TextureStoreTest, MissingBadOrNonImageTextGivesNoTexture) {
  // Five bytes that encode well but are no picture: decoding gets past base64 and stops at the
  // image, one step later than "bad64" does.
  const std::uint8_t notImage[] = {'h', 'e', 'l', 'l', 'o'};
  store.SetString("bad64", "not base64!");
  store.SetString("text", platform::Base64Encode(notImage));
  EXPECT_EQ(TextureStore::ReadTextureFromStore("never written"), nullptr);
  EXPECT_EQ(TextureStore::ReadTextureFromStore("bad64"), nullptr);
  EXPECT_EQ(TextureStore::ReadTextureFromStore("text"), nullptr);
}
