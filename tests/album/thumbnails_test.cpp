// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Thumbnails of the album's tiles: made small from the page picture without decoding the
// page's own texture, kept as a file named after what the picture shows, read back from that
// file by a later run, and made anew when the picture changes.
#include "album/thumbnails.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/app_services.h"
#include "platform/image_codec.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::Color32;

// A page of side x side: white with a black square in its lower-left quarter, as a PNG.
std::vector<std::uint8_t> PagePng(int side) {
  platform::Image image{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side * 4, 255)};
  for (int y = side / 2; y < side; ++y)  // rows top first: the lower half
    for (int x = 0; x < side / 2; ++x)
      for (int c = 0; c < 3; ++c) image.rgba[(static_cast<std::size_t>(y) * side + x) * 4 + c] = 0;
  std::string error;
  return platform::EncodePng(image, error);
}

std::size_t Files(const fs::path& folder) {
  std::error_code ec;
  std::size_t n = 0;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); ++it) ++n;
  return n;
}

}  // namespace

TEST(Thumbnails, AreMadeSmallOnceKeptAsAFileAndMadeAgainForAChangedPicture) {
  cbtest::TempDir dir;
  platform::DesktopAppServices services(dir.path().string());
  platform::AppServices::SetInstance(&services);
  app::Thumbnails::Forget();

  auto texture = std::make_shared<engine::Texture2D>(0, 0);
  ASSERT_TRUE(texture->LoadImageDeferred(PagePng(1024)));
  const auto page = engine::Sprite::Create(texture);
  const int side = app::Thumbnails::SideFor(300.5f);
  EXPECT_EQ(side, 320);

  const engine::SpritePtr thumb = app::Thumbnails::For(page, side);
  ASSERT_TRUE(thumb && thumb->texture);
  EXPECT_FALSE(texture->resident()) << "the page's own texture is not decoded for its thumbnail";
  const engine::Texture2D& small = *thumb->texture;
  EXPECT_EQ(small.width(), side);
  EXPECT_EQ(small.height(), side);
  EXPECT_TRUE(small.releaseAfterUpload);
  EXPECT_EQ(small.GetPixel32(side / 4, side / 4), Color32(0, 0, 0, 255)) << "bottom row first, like the page";
  EXPECT_EQ(small.GetPixel32(3 * side / 4, 3 * side / 4), Color32(255, 255, 255, 255));
  EXPECT_EQ(Files(app::Thumbnails::Folder()), 1u);

  // Held while shown; read from its file once forgotten (a later run), not made again.
  EXPECT_EQ(app::Thumbnails::For(page, side), thumb);
  const auto written = fs::last_write_time(fs::directory_iterator(app::Thumbnails::Folder())->path());
  app::Thumbnails::Forget();
  const engine::SpritePtr again = app::Thumbnails::For(page, side);
  ASSERT_TRUE(again && again->texture);
  EXPECT_EQ(again->texture->GetPixels32(), small.GetPixels32());
  EXPECT_EQ(fs::last_write_time(fs::directory_iterator(app::Thumbnails::Folder())->path()), written);

  // A kept picture (other pixels) gets its own; a picture no larger than asked is its own.
  texture->SetPixel32(700, 700, Color32(255, 0, 0, 255));
  texture->Apply();
  EXPECT_NE(app::Thumbnails::For(page, side), again);
  EXPECT_EQ(Files(app::Thumbnails::Folder()), 2u);
  EXPECT_EQ(app::Thumbnails::For(page, 1024), page);

  app::Thumbnails::Forget();
  platform::AppServices::SetInstance(nullptr);
}
