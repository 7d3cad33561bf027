// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/thumbnails.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/app_services.h"
#include "platform/atomic_file.h"
#include "platform/image_codec.h"
#include "platform/regular_file.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using engine::Color32;

// Thumbnails held while something shows them, by file name; they go with the last tile.
std::map<std::string, std::weak_ptr<engine::Sprite>>& held() {
  // The weak pointers keep no sprite alive. An expired entry stays in the map until For replaces
  // it or Forget clears it.
  static std::map<std::string, std::weak_ptr<engine::Sprite>> m;
  return m;
}

// Continues from h, so several calls chain into one digest. Thirteen bytes are taken as one word
// and five single bytes; memcpy lets p have any alignment.
std::uint64_t Mix(std::uint64_t h, const std::uint8_t* p, std::size_t n) {
  // FNV-1a over 8-byte words (and the tail byte by byte): quick, and enough to tell pictures apart.
  constexpr std::uint64_t kPrime = 0x100000001b3ull;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * kPrime;
  }
  for (; i < n; ++i) h = (h ^ p[i]) * kPrime;
  return h;
}

// The picture brought down to fit side x side, each pixel the mean of the pixels it covers.
platform::Image Shrink(const engine::Texture2D& picture, int side) {
  const int w = picture.width(), h = picture.height();
  // The longer side becomes side and the other keeps the proportion: 2000 x 1500 at 256 gives 256
  // x 192. The clamp keeps a very thin picture at least one pixel wide: 4000 x 5 would otherwise
  // round to a height of 0.
  const double scale = static_cast<double>(side) / std::max(w, h);
  const int tw = std::clamp(static_cast<int>(std::lround(w * scale)), 1, side);
  const int th = std::clamp(static_cast<int>(std::lround(h * scale)), 1, side);
  platform::Image out{tw, th, std::vector<std::uint8_t>(static_cast<std::size_t>(tw) * th * 4)};
  const auto px = picture.data();
  for (int ty = 0; ty < th; ++ty) {
    // Rows of the texture, bottom first; the image's rows top first.
    const int y0 = static_cast<int>(static_cast<std::int64_t>(ty) * h / th);
    // Each output row starts where the one before ended: 1500 rows into 192 gives 0 to 6, then 7
    // to 14. At least one row is taken, so the pixel count n is never 0.
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<std::int64_t>(ty + 1) * h / th));
    for (int tx = 0; tx < tw; ++tx) {
      const int x0 = static_cast<int>(static_cast<std::int64_t>(tx) * w / tw);
      const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<std::int64_t>(tx + 1) * w / tw));
      std::uint64_t r = 0, g = 0, b = 0, a = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const Color32 c = px[static_cast<std::size_t>(y) * w + x];
          // Weighted by alpha, so clear pixels lend no colour to their neighbours.
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      const std::uint64_t n = static_cast<std::uint64_t>(y1 - y0) * (x1 - x0);
      std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(th - 1 - ty) * tw + tx) * 4];
      // Colour is divided by the summed alpha, alpha by the pixel count, both rounded to nearest.
      // One opaque red and one clear pixel give red 255 with alpha 128, not a darkened red. With
      // no alpha at all the colour is 0, which also avoids dividing by zero.
      o[0] = static_cast<std::uint8_t>(a ? (r + a / 2) / a : 0);
      o[1] = static_cast<std::uint8_t>(a ? (g + a / 2) / a : 0);
      o[2] = static_cast<std::uint8_t>(a ? (b + a / 2) / a : 0);
      o[3] = static_cast<std::uint8_t>((a + n / 2) / n);
    }
  }
  return out;
}

engine::SpritePtr SpriteOf(std::vector<std::uint8_t> bytes, const std::string& name) {
  auto texture = std::make_shared<engine::Texture2D>(0, 0);
  std::string why;
  // Null for bytes that cannot be loaded lets For make the thumbnail anew when a kept file is
  // damaged.
  if (!texture->LoadImageDeferred(std::move(bytes), &why)) return nullptr;
  texture->name = name;
  texture->releaseAfterUpload = true;
  return engine::Sprite::Create(texture);
}

}  // namespace

std::string Thumbnails::Folder() {
  return (fs::path(platform::AppServices::Instance().dataFolder()) / "thumbnails").string();
}

int Thumbnails::SideFor(float shownPixels) {
  // Rounds up twice, to whole pixels and then to a multiple of 64: 130.2 becomes 131, then 192.
  // Zero or less counts as 1 and gives 64.
  const int pixels = std::max(1, static_cast<int>(std::ceil(shownPixels)));
  return std::max(64, (pixels + 63) / 64 * 64);
}

std::uint64_t Thumbnails::Digest(const engine::Texture2D& picture) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  const int size[2] = {picture.width(), picture.height()};
  // The size goes in first, so the same pixels laid out as 2 x 8 and as 4 x 4 get different
  // digests.
  h = Mix(h, reinterpret_cast<const std::uint8_t*>(size), sizeof size);
  // A picture that holds its file is digested from those bytes, with no need for its pixels. The 1
  // and 2 mixed in keep the two kinds apart.
  if (auto file = picture.file()) return Mix(h ^ 1, file->data(), file->size());
  const auto px = picture.data();
  return Mix(h ^ 2, reinterpret_cast<const std::uint8_t*>(px.data()), px.size() * sizeof(Color32));
}

void Thumbnails::Forget() { held().clear(); }

engine::SpritePtr Thumbnails::For(const engine::SpritePtr& picture, int side) {
  if (!picture || !picture->texture) return nullptr;
  const engine::Texture2D& source = *picture->texture;
  if (std::max(source.width(), source.height()) <= side) return picture;
  const std::string name = fmt::format("{:016x}-{}.png", Digest(source), side);
  // Looks in memory first, then in the folder, and makes the thumbnail only when both fail.
  if (auto it = held().find(name); it != held().end())
    if (auto sprite = it->second.lock()) return sprite;

  const fs::path path = fs::path(Folder()) / name;
  std::vector<std::uint8_t> bytes;
  std::string why;
  engine::SpritePtr sprite;
  std::error_code ec;
  // The error code overload makes a missing file a plain false instead of an exception. A file
  // that is over 16 MiB, unreadable or not loadable leaves sprite null and is made again below.
  if (fs::is_regular_file(path, ec) && platform::ReadRegularFile(path.string(), std::size_t{16} << 20, bytes, why))
    sprite = SpriteOf(std::move(bytes), source.name + " thumbnail");
  if (!sprite) {
    // Made from a private copy, so the page's own picture stays as it was (undecoded, or
    // released after its upload).
    engine::Texture2D copy(0, 0);
    copy.CopyFrom(source);
    std::string error;
    std::vector<std::uint8_t> png = platform::EncodePng(Shrink(copy, side), error);
    if (png.empty()) {
      engine::Debug::LogWarning("Thumbnail of '" + source.name + "' could not be made: " + error);
      return picture;
    }
    // Written before the bytes are moved into the sprite. A failed write costs only the file: the
    // thumbnail is still shown.
    const platform::NewFile written = platform::ReplaceFile(path, png);
    if (!written.written)
      engine::Debug::LogWarning("Thumbnail of '" + source.name + "' is not kept: " + written.error);
    sprite = SpriteOf(std::move(png), source.name + " thumbnail");
    if (!sprite) return picture;
  }
  held()[name] = sprite;
  return sprite;
}

void TileThumbnail::Show(const engine::SpritePtr& page) {
  page_ = page;
  // The image's sprite and shown_ are both cleared, so LateUpdate finds them equal and keeps page_
  // rather than taking the empty sprite for a new page.
  shown_ = nullptr;
  side_ = 0;
  if (auto* image = gameObject().GetComponent<engine::Image>()) image->sprite = nullptr;
}

void TileThumbnail::LateUpdate() {
  auto* image = gameObject().GetComponent<engine::Image>();
  if (!image) return;
  // Shared by all tiles, so the limit holds for the whole grid and starts afresh with each new
  // frame.
  static int frame = -1, made = 0;
  if (frame != engine::Time::frameCount) {
    frame = engine::Time::frameCount;
    made = 0;
  }
  // The tile was given a (new) page picture, or its picture changed (kept).
  if (image->sprite != shown_) {
    // Only this component sets the image to shown_, so any other sprite there was assigned from
    // outside and becomes the new page.
    page_ = image->sprite;
    shown_ = nullptr;
    side_ = 0;
  }
  if (!page_ || !page_->texture) return;
  const engine::Texture2D& source = *page_->texture;
  float scale = 1;
  if (engine::Canvas* canvas = image->canvas())
    if (engine::Canvas* root = canvas->rootCanvas()) scale = root->scaleFactor;
  const engine::Rect r = dynamic_cast<engine::RectTransform*>(&transform())
                             ? static_cast<engine::RectTransform&>(transform()).rect()
                             : engine::Rect{};
  // A tile 150 units on its longer side at scale 1.5 covers 225 pixels and asks for 256.
  const int side = Thumbnails::SideFor(std::max(r.width, r.height) * scale);
  // A kept picture is written into the page's own texture, so the sprite stays the same; the apply
  // count is what tells that the thumbnail is out of date.
  if (shown_ && side == side_ && source.applyCount() == pageApplies_) return;
  if (made >= kMadePerFrame) {
    // A tile that already has a thumbnail goes on showing the old one until its turn comes.
    // Clearing the sprite while shown_ is null keeps the two equal, so page_ survives to the next
    // frame.
    if (!shown_) image->sprite = nullptr;  // waits for a later frame, never showing the whole page
    return;
  }
  ++made;
  side_ = side;
  pageApplies_ = source.applyCount();
  shown_ = Thumbnails::For(page_, side);
  image->sprite = shown_;
}

}  // namespace app
