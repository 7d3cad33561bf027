// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the palettes from palettes.json: colours, pictures, sounds, and faults named by place.
#include "colour/palette_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "colour/color_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/texture2d.h"
#include "platform/i18n.h"
#include "platform/log.h"
#include "support/recording_ads.h"
#include "support/temp_dir.h"

using namespace engine;
using app::ColorManager;
using app::PaletteLoader;
using ::testing::StartsWith;

namespace {

// Parent directories are made first because an output stream creates files but no folders, and
// names such as sounds/de/red.wav need theirs. Binary mode keeps the PNG and WAV bytes unaltered.
// The stream is a temporary, so it is flushed and closed at the end of its statement, and a load
// straight afterwards reads the whole file.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
void WriteText(const std::string& path, const std::string& text) {
  WriteFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// A tenth of a second of silence: 8 kHz, 16-bit mono PCM.
std::vector<std::uint8_t> TinyWav() {
  std::vector<std::uint8_t> out;
  // Emits the lowest byte first, the order RIFF fields use: put(8000, 4) appends 40 1F 00 00 in
  // hex, put(16, 2) appends 10 00. At most four bytes may be asked for, or the shift would reach
  // the width of v.
  auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  // (byte by byte: gcc 12 takes an insert of the four letters for an overflow)
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
  };
  // Size of the samples in bytes: 800 frames of 2 bytes, which at 8000 frames a second last 0.1 s.
  // LoadsBothPalettesInOrder checks that length, so the two change together.
  const std::uint32_t data = 1600;
  tag("RIFF");
  // The RIFF size counts what follows this field: 4 bytes for WAVE, 8 + 16 for the fmt chunk and 8
  // for the data chunk's header make 36, then the samples.
  put(36 + data, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);     // chunk size
  put(1, 2);      // PCM
  put(1, 2);      // mono
  put(8000, 4);   // samples a second
  put(16000, 4);  // bytes a second
  put(2, 2);      // bytes a frame
  put(16, 2);     // bits a sample
  tag("data");
  put(data, 4);
  out.resize(out.size() + data, 0);
  return out;
}

// Each test gets its own engine, temporary folder and manager. Members are built in the order they
// are declared, so the engine and the recorded ads exist before the manager's GameObject is
// created; keep the manager below them. SetUp runs once all of them stand.
class PaletteLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Width and height differ so that a swap of the two would show in the size checks.
    WriteFile(dir.File("pens/red.png"), Texture2D(2, 3, Color32{255, 0, 0, 255}).EncodeToPNG());
    WriteFile(dir.File("sounds/red.wav"), TinyWav());
    // The palettes as they were before a load: a failed load must leave them so.
    manager->listBucket.push_back({nullptr, nullptr, Color::blue()});
  }
  // Overwrites palettes.json and loads it, with the old error text cleared so that a message comes
  // from this call alone. True means the file as a whole was usable, not that every pen was kept:
  // pens left out are reported in the log, not in error.
  bool Load(const std::string& json) {
    WriteText(dir.File("palettes.json"), json);
    error.clear();
    return PaletteLoader::Load(*manager, dir.path(), error);
  }

  Engine engine;
  cbtest::RecordingAds::Installed ads;
  cbtest::TempDir dir;
  ColorManager* manager = GameObject::Create("Palettes")->AddComponent<ColorManager>();
  std::string error;
};

}  // namespace

TEST(PaletteColourTest, ParsesSixOrEightHexDigits) {
  struct Case {
    const char* text;
    std::optional<Color> colour;
  };
  // Eight digits end in the alpha, so 80 in hex gives 128 / 255; with six the alpha is 1. The
  // refused texts cover a wrong digit count, a missing #, and letters that are not hex. "#+F0000"
  // has the right length but a sign in it, which a lenient number parser would let through.
  const Case cases[] = {
      {"#FF0000", Color::red()},
      {"#00ff0080", Color(0, 1, 0, 128 / 255.0f)},
      {"#3A8DFF", Color(0x3A / 255.0f, 0x8D / 255.0f, 1, 1)},
      {"#12345", std::nullopt},
      {"#1234567", std::nullopt},
      {"#123456789", std::nullopt},
      {"FF0000", std::nullopt},
      {"#GG0000", std::nullopt},
      {"#+F0000", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<Color> got = PaletteLoader::ParseColor(c.text);
    // Once both sides agree on having a value, a result in hand means the expected colour is there
    // too, so both can be dereferenced below.
    ASSERT_EQ(got.has_value(), c.colour.has_value());
    if (got) {
      EXPECT_EQ(*got, *c.colour);
    }
  }
}

TEST_F(PaletteLoaderTest, LoadsBothPalettesInOrder) {
  // Capturing has to start before the load, or the warning about the missing sound would not be
  // recorded.
  platform::log::Capture log;
  ASSERT_TRUE(Load(R"({
    "bucket": [
      {"color": "#FF0000", "picture": "pens/red.png", "sound": "sounds/red.wav", "name": "red"},
      {"color": "#00FF00", "picture": "pens/red.png", "sound": "sounds/gone.wav"},
      {"color": "#0000FF", "picture": "pens/red.png"}
    ],
    "brush": [{"color": "#00000080", "picture": "pens/red.png", "sound": ""}]
  })"))
      << error;

  // Three and not four: a load that succeeds replaces the blue entry from SetUp instead of adding
  // to it.
  ASSERT_EQ(manager->listBucket.size(), 3u);
  const auto& red = manager->listBucket[0];
  EXPECT_EQ(red.BucketColor, Color::red());
  ASSERT_TRUE(red.BucketImage && red.BucketImage->texture);
  EXPECT_EQ(red.BucketImage->texture->width(), 2);
  EXPECT_EQ(red.BucketImage->texture->height(), 3);
  // The last column and row of the 2 x 3 picture, counted from 0.
  EXPECT_EQ(red.BucketImage->texture->GetPixel32(1, 2), (Color32{255, 0, 0, 255}));
  ASSERT_TRUE(red.ColorAudio);
  EXPECT_NEAR(red.ColorAudio->length, 0.1f, 1e-4);

  // A sound that is not there leaves the pen silent, with a warning naming it.
  EXPECT_EQ(manager->listBucket[1].BucketColor, Color::green());
  EXPECT_EQ(manager->listBucket[1].ColorAudio, nullptr);
  EXPECT_TRUE(
      log.Contains(platform::log::Level::Warning, "palettes.json: bucket[1].sound: 'sounds/gone.wav' cannot be read (" +
                                                      dir.File("sounds/gone.wav") +
                                                      "): it does not exist; the pen plays no sound"));
  EXPECT_EQ(manager->listBucket[2].ColorAudio, nullptr);

  ASSERT_EQ(manager->listBrush.size(), 1u);
  EXPECT_EQ(manager->listBrush[0].BrushColor, Color(0, 0, 0, 128 / 255.0f));
  EXPECT_TRUE(manager->listBrush[0].BrushImage);
  EXPECT_EQ(manager->listBrush[0].ColorAudio, nullptr);
}

// A fault in the file fails the load and leaves the palettes as they were; a faulty pen is
// left out, and a missing list leaves its palette empty, each with one error line naming the
// file, the entry and the field; the other pens still load.
TEST_F(PaletteLoaderTest, FaultsNameTheFileEntryAndField) {
  // This file exists but cannot be decoded, while pens/none.png in the cases below is absent; the
  // two faults have different messages.
  WriteText(dir.File("pens/bad.png"), "not a picture");
  // Only the picture field, without braces, so that a case can put a colour before it and further
  // fields after it.
  const std::string pen = R"("picture": "pens/red.png")";
  struct FileCase {
    const char* what;
    std::string json;
    std::string message;  // the start of the error
  };
  // These two cases must run before the table below: they expect the blue entry from SetUp, and
  // the loads in the table succeed and replace it. Only the start of the parse error is compared,
  // as the rest is the JSON library's own wording.
  for (const FileCase& c : {FileCase{"not JSON", "{\"bucket\": [", "palettes.json: [json.exception.parse_error"},
                            FileCase{"not an object", "[]", "palettes.json: expected an object with the lists bucket and brush"}}) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(Load(c.json));
    EXPECT_THAT(error, StartsWith(c.message));
    ASSERT_EQ(manager->listBucket.size(), 1u);
    EXPECT_EQ(manager->listBucket[0].BucketColor, Color::blue());
  }

  struct Case {
    const char* what;
    std::string json;
    std::string line;  // the error line, or its start when partial
    std::size_t buckets, brushes;
    bool partial = false;
  };
  // The index in a message is the entry's place in the file, not among the pens kept. In "no
  // picture" brush[0] is faulty and brush[1] loads, giving 0 buckets and 1 brush; in "bad colour"
  // bucket[0] loads and bucket[1] is named.
  const Case cases[] = {
      {"no brush list", R"({"bucket": [{"color": "#FF0000", )" + pen + "}]}",
       "palettes.json: brush: expected a list of pens; the palette is empty", 1, 0},
      {"pen not an object", R"({"bucket": ["red", {"color": "#FF0000", )" + pen + "}], \"brush\": []}",
       "palettes.json: bucket[0]: expected an object with a color and a picture; the pen is left out", 1, 0},
      {"bad colour",
       R"({"bucket": [{"color": "#FF0000", )" + pen + R"(}, {"color": "#12345", )" + pen + "}], \"brush\": []}",
       "palettes.json: bucket[1].color: '#12345' is not a colour like #RRGGBB; the pen is left out", 1, 0},
      {"colour not text", R"({"bucket": [{"color": 255, )" + pen + "}], \"brush\": []}",
       "palettes.json: bucket[0].color: expected a colour like #RRGGBB; the pen is left out", 0, 0},
      {"no picture", R"({"bucket": [], "brush": [{"color": "#FFFFFF"}, {"color": "#FFFFFF", )" + pen + "}]}",
       "palettes.json: brush[0].picture: expected a file name; the pen is left out", 0, 1},
      {"missing picture", R"({"bucket": [{"color": "#FFFFFF", "picture": "pens/none.png"}], "brush": []})",
       "palettes.json: bucket[0].picture: 'pens/none.png' cannot be read (" + dir.File("pens/none.png") +
           "): it does not exist; the pen is left out",
       0, 0},
      {"broken picture", R"({"bucket": [{"color": "#FFFFFF", "picture": "pens/bad.png"}], "brush": []})",
       "palettes.json: bucket[0].picture: 'pens/bad.png' is not a picture: ", 0, 0, true},
      {"sound not text", R"({"bucket": [{"color": "#FFFFFF", )" + pen + R"(, "sound": 3}], "brush": []})",
       "palettes.json: bucket[0].sound: expected a file name; the pen is left out", 0, 0},
      {"empty palettes", R"({"bucket": [], "brush": []})", "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh capture for each case, so the count of error lines is not carried over from the one
    // before.
    platform::log::Capture log;
    EXPECT_TRUE(Load(c.json)) << error;
    std::vector<std::string> errors;
    for (const auto& line : log.lines())
      if (line.level == platform::log::Level::Error) errors.push_back(line.text);
    if (c.line.empty()) {
      EXPECT_TRUE(errors.empty());
    } else {
      // One fault must give one line, with no follow-up error for the same pen. The assertion also
      // guards errors[0], and a failure here ends the whole test, leaving the later cases unrun.
      ASSERT_EQ(errors.size(), 1u);
      if (c.partial)
        EXPECT_THAT(errors[0], StartsWith(c.line));
      else
        EXPECT_EQ(errors[0], c.line);
    }
    EXPECT_EQ(manager->listBucket.size(), c.buckets);
    EXPECT_EQ(manager->listBrush.size(), c.brushes);
  }

  // The loader is called directly here because the fixture's Load would write the file again.
  std::filesystem::remove(dir.File("palettes.json"));
  EXPECT_FALSE(PaletteLoader::Load(*manager, dir.path(), error));
  EXPECT_EQ(error, "palettes.json: cannot be read (" + dir.File("palettes.json") + "): it does not exist");
}

TEST_F(PaletteLoaderTest, ShippedPalettesLoadWithEveryPictureAndSound) {
  const char* env = std::getenv("CB_ASSETS");
  // An unset or empty CB_ASSETS falls back to the assets folder under the working directory.
  const std::filesystem::path assets = env && *env ? env : "assets";
  platform::log::Capture log;
  ASSERT_TRUE(PaletteLoader::Load(*manager, assets, error)) << error;
  // Without these two checks, empty palettes would pass the loops below unexamined.
  EXPECT_FALSE(manager->listBucket.empty());
  EXPECT_FALSE(manager->listBrush.empty());
  for (const auto& pen : manager->listBucket) EXPECT_TRUE(pen.BucketImage && pen.ColorAudio);
  for (const auto& pen : manager->listBrush) EXPECT_TRUE(pen.BrushImage && pen.ColorAudio);
  // A sound that cannot be read is only a warning and the load still succeeds, so warnings count
  // as failures here. The comparison relies on the log levels rising with severity.
  for (const auto& line : log.lines()) EXPECT_LT(line.level, platform::log::Level::Warning) << line.text;
}

// The pens say their colours in the language in use: the file beside the English one in the
// language's folder, or the English one where that language has none.
TEST_F(PaletteLoaderTest, PensSpeakTheLanguageInUseWhereItHasTheirNames) {
  namespace i18n = platform::i18n;
  const std::string folder = i18n::catalogueFolder();
  // On Linux /proc/self/exe links to the running program, so the search is given the test binary's
  // own path.
  i18n::SetCatalogueFolder(i18n::FindCatalogueFolder("", std::filesystem::read_symlink("/proc/self/exe").string()));
  // The language and the catalogue folder are shared by the whole process. A destructor puts them
  // back even when an ASSERT leaves the test early, so later tests do not run in another language.
  struct Restore {
    std::string folder;
    ~Restore() {
      std::string ignored;
      platform::i18n::Use("en", ignored);
      platform::i18n::SetCatalogueFolder(folder);
    }
  } restore{folder};
  const char* env = std::getenv("CB_ASSETS");
  const std::filesystem::path assets = env && *env ? env : "assets";
  for (const char* language : {"fr", "de", "es", "en"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(i18n::Use(language, error)) << error;
    ASSERT_TRUE(PaletteLoader::Load(*manager, assets, error)) << error;
    const std::string spoken = std::string("/sounds/") + language + "/";
    for (const auto& pen : manager->listBucket) {
      ASSERT_TRUE(pen.ColorAudio);
      // Compares two booleans: for "fr" the path must contain /sounds/fr/, while for "en" it must
      // not contain /sounds/en/, since the English sounds have no language folder.
      EXPECT_EQ(pen.ColorAudio->path.find(spoken) != std::string::npos, std::string(language) != "en")
          << pen.ColorAudio->path;
    }
  }

  const std::string json = R"({"bucket": [{"color": "#FF0000", "picture": "pens/red.png", "sound": "sounds/red.wav"}],
                                "brush": []})";
  // The temporary folder has no sounds/de yet, so German falls back to sounds/red.wav. After the
  // German file is written, the same JSON gives sounds/de/red.wav: the choice follows which files
  // exist at the time of the load.
  ASSERT_TRUE(i18n::Use("de", error)) << error;
  ASSERT_TRUE(Load(json)) << error;
  EXPECT_EQ(manager->listBucket[0].ColorAudio->path, dir.File("sounds/red.wav"));
  WriteFile(dir.File("sounds/de/red.wav"), TinyWav());
  ASSERT_TRUE(Load(json)) << error;
  EXPECT_EQ(manager->listBucket[0].ColorAudio->path, dir.File("sounds/de/red.wav"));
}
