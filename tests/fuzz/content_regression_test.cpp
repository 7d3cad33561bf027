// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Content files the fuzzers found faults with, kept as plain tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "album/content.h"
#include "colour/color_manager.h"
#include "colour/palette_loader.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "platform/log.h"
#include "support/temp_dir.h"

namespace {

using app::Content;

// A number beyond what a double holds ("1e999", "444E444444") made the JSON reader throw an
// error the loaders did not catch, and the app ended at start. It is now a load error that
// names the file, like any other fault in it.
TEST(ContentNumberOverflow, IsALoadErrorNamingTheFile) {
  cbtest::TempDir dir;
  const std::string saved = Content::assetsFolder;
  Content::assetsFolder = dir.path().string();
  engine::Engine engine;
  auto* catalogue = engine::GameObject::Create("Catalogue")->AddComponent<app::SpriteManager>();
  auto* palettes = engine::GameObject::Create("Palettes")->AddComponent<app::ColorManager>();

  struct Case {
    const char* file;
    const char* text;
    std::function<bool(std::string&)> load;
  };
  const Case cases[] = {
      {"catalogue.json", R"({"albums": [{"tiles": [{"picture": "p.png", "scale": [88e444444444, 1, 1]}]}]})",
       [&](std::string& e) { return Content::LoadCatalogue(*catalogue, e); }},
      {"palettes.json", R"({"bucket": [{"color": "#FF0000", "picture": "p.png", "x": 1e999}], "brush": []})",
       [&](std::string& e) { return app::PaletteLoader::Load(*palettes, dir.path(), e); }},
      {"settings.json", R"({"productName": 444E444444})", [&](std::string& e) {
         app::AppSettings settings;
         return Content::LoadSettings(settings, e);
       }},
  };
  for (const Case& c : cases) {
    std::ofstream(dir.File(c.file)) << c.text;
    std::string error;
    EXPECT_FALSE(c.load(error)) << c.file;
    EXPECT_EQ(error.rfind(std::string(c.file) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find("number overflow"), std::string::npos) << error;
  }
  app::SpriteManager::instance = nullptr;
  Content::assetsFolder = saved;
}

// A picture named "\u0000pens/red.png" (a NUL cuts the name down to the assets folder) or
// naming a folder made the stream throw while reading, and the app ended at start. Such a
// picture cannot be read, which the loader reports by name, leaving the pen out.
TEST(ContentPictureThatIsAFolder, IsReportedAsUnreadable) {
  cbtest::TempDir dir;
  std::filesystem::create_directories(dir.path() / "pens");
  engine::Engine engine;
  auto* palettes = engine::GameObject::Create("Palettes")->AddComponent<app::ColorManager>();
  for (const char* picture : {"pens", "\\u0000pens/red.png", "."}) {
    std::ofstream(dir.File("palettes.json"))
        << R"({"bucket": [{"color": "#FF0000", "picture": ")" << picture << R"("}], "brush": []})";
    std::string error;
    platform::log::Capture log;
    EXPECT_TRUE(app::PaletteLoader::Load(*palettes, dir.path(), error)) << picture;
    std::vector<std::string> errors;
    for (const auto& l : log.lines())
      if (l.level == platform::log::Level::Error) errors.push_back(l.text);
    ASSERT_EQ(errors.size(), 1u) << picture;
    const std::string& line = errors[0];
    EXPECT_EQ(line.rfind("palettes.json: bucket[0].picture: ", 0), 0u) << line;
    EXPECT_NE(line.find("cannot be read"), std::string::npos) << line;
    EXPECT_TRUE(palettes->listBucket.empty());
  }
}

}  // namespace
