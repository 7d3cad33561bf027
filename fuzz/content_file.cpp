// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The authored content files read through the app's own loaders: catalogue.json,
// palettes.json or settings.json, from a scratch assets folder that holds a small page
// picture, a pen picture and a sound for the entries to name. A load either succeeds with
// whole entries or fails with a message that names the file, leaving what it fills as it was.
#include <cstdint>
#include <string>
#include <string_view>

#include "album/sprite_manager.h"
#include "album/content.h"
#include "colour/color_manager.h"
#include "colour/palette_loader.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/texture2d.h"
#include "fuzz_support.h"

namespace {

#if defined(CB_FUZZ_CATALOGUE)
// The same macro picks the branch in LLVMFuzzerTestOneInput, where settings is the plain #else:
// the #error below stops a build with none of the three.
constexpr const char* kFile = "catalogue.json";
#elif defined(CB_FUZZ_PALETTES)
constexpr const char* kFile = "palettes.json";
#elif defined(CB_FUZZ_SETTINGS)
constexpr const char* kFile = "settings.json";
#else
#error "define CB_FUZZ_CATALOGUE, CB_FUZZ_PALETTES or CB_FUZZ_SETTINGS"
#endif

std::string Bytes(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

// A tenth of a second of 8 kHz 16-bit mono silence.
std::string TinyWav() {
  std::string out;
  // Appends the low n bytes of v, lowest first, as RIFF wants: put(1636, 4) gives 64 06 00 00 in
  // hex.
  auto put = [&](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
  };
  out += "RIFF";
  // Counts what follows the field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header, then
  // 1600 bytes of samples.
  put(36 + 1600, 4);
  out += "WAVEfmt ";
  // Two 16-bit fields share a word, the first in the low half: PCM and one channel, later 2 bytes
  // a frame and 16 bits a sample. At 16000 bytes a second, 1600 bytes last 0.1 s.
  for (std::uint32_t v : {16u, 1u | (1u << 16), 8000u, 16000u, 2u | (16u << 16)}) put(v, 4);
  out += "data";
  put(1600, 4);
  out.append(1600, '\0');
  return out;
}

// compare clips to the length of s, so a message shorter than the prefix, or empty, gives false
// and no exception.
bool StartsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  cbfuzz::Quiet();
  const auto& dir = cbfuzz::Scratch();
  std::filesystem::create_directories(dir / "pages");
  std::filesystem::create_directories(dir / "pens");
  std::filesystem::create_directories(dir / "sounds");
  cbfuzz::WriteFile(dir / "pages/page.png", Bytes(engine::Texture2D(3, 2, engine::Color32{9, 8, 7, 255}).EncodeToPNG()));
  cbfuzz::WriteFile(dir / "pens/red.png", Bytes(engine::Texture2D(2, 2, engine::Color32{255, 0, 0, 255}).EncodeToPNG()));
  cbfuzz::WriteFile(dir / "sounds/red.wav", TinyWav());
  app::Content::assetsFolder = dir.string();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Kept across inputs, as is the component made in the catalogue and palettes builds, so what one
  // input leaves there has to be reset before the next load.
  static engine::Engine engine;
  const auto& dir = cbfuzz::Scratch();
  cbfuzz::WriteFile(dir / kFile, std::string_view(reinterpret_cast<const char*>(data), size));
  std::string error;
#if defined(CB_FUZZ_CATALOGUE)
  static app::SpriteManager* catalogue = engine::GameObject::Create("Catalogue")->AddComponent<app::SpriteManager>();
  // One empty album is the marker a failed load must leave: the check wants exactly one album with
  // no tiles in it.
  catalogue->albums.assign(1, {});
  if (app::Content::LoadCatalogue(*catalogue, error)) {
    for (const auto& album : catalogue->albums)
      for (const auto& tile : album.mysprite)
        cbfuzz::Check(!tile.sprite || (tile.sprite->texture && tile.sprite->texture->width() > 0),
                      "a loaded tile has a picture of no size");
  } else {
    cbfuzz::Check(StartsWith(error, "catalogue.json"), "the message does not name catalogue.json");
    cbfuzz::Check(catalogue->albums.size() == 1 && catalogue->albums[0].mysprite.empty(),
                  "a failed load changed the catalogue");
  }
  catalogue->albums.clear();
#elif defined(CB_FUZZ_PALETTES)
  static app::ColorManager* palettes = engine::GameObject::Create("Palettes")->AddComponent<app::ColorManager>();
  // A loaded bucket pen must have a picture, so a pen with none marks the list as untouched; a
  // load that reports success yet leaves it there aborts too. The brush list is emptied because an
  // earlier input may have filled it.
  palettes->listBucket.assign(1, {nullptr, nullptr, engine::Color::blue()});
  palettes->listBrush.clear();
  if (app::PaletteLoader::Load(*palettes, dir, error)) {
    for (const auto& pen : palettes->listBucket) cbfuzz::Check(pen.BucketImage != nullptr, "a bucket pen has no picture");
    for (const auto& pen : palettes->listBrush) cbfuzz::Check(pen.BrushImage != nullptr, "a brush pen has no picture");
  } else {
    cbfuzz::Check(StartsWith(error, "palettes.json"), "the message does not name palettes.json");
    cbfuzz::Check(palettes->listBucket.size() == 1 && palettes->listBucket[0].BucketImage == nullptr &&
                      palettes->listBrush.empty(),
                  "a failed load changed the palettes");
  }
#else
  app::AppSettings settings;
  // The settings are new for each input, so nothing needs resetting; this name shows whether a
  // failed load wrote over it.
  settings.productName = "before";
  if (!app::Content::LoadSettings(settings, error)) {
    cbfuzz::Check(StartsWith(error, "settings.json"), "the message does not name settings.json");
    cbfuzz::Check(settings.productName == "before", "a failed load changed the settings");
  }
#endif
  return 0;
}
