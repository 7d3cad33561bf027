// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/asset_locator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::AssetLocation;
using platform::AssetSearch;
using platform::LocateAssets;

// An installed prefix, a link to its binary, a build tree whose assets link to a source tree,
// another assets folder and a folder that is not one.
class AssetLocatorTest : public ::testing::Test {
 protected:
  // The tree is rebuilt for each test, since the fixture is constructed anew every time. Folders
  // that receive a link are created explicitly, because creating a symlink does not create its
  // parents.
  AssetLocatorTest() {
    const fs::path& r = root_.path();
    Touch(r / "prefix/bin/colouring-book");
    Touch(r / "prefix/share/colouring-book/assets/catalogue.json");
    fs::create_directories(r / "links");
    // The link has no share folder near it, so the assets are found only if the link is resolved
    // to the real binary first.
    fs::create_symlink(r / "prefix/bin/colouring-book", r / "links/cb");
    Touch(r / "source/assets/catalogue.json");
    Touch(r / "build/src/colouring-book");
    fs::create_directories(r / "build/share/colouring-book");
    fs::create_symlink(r / "source/assets", r / "build/share/colouring-book/assets");
    Touch(r / "other/assets/catalogue.json");
    Touch(r / "lonely/bin/colouring-book");
    fs::create_directories(r / "empty");
  }

  // The same two characters serve as catalogue and as binary: the binaries are never run, only
  // their paths matter.
  static void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "{}";
  }
  std::string At(const std::string& relative) const { return (root_.path() / relative).string(); }
  // Unlike At, which only joins names and may point at nothing, this resolves links and throws if
  // the path does not exist.
  std::string Real(const std::string& relative) const { return fs::canonical(root_.path() / relative).string(); }

  cbtest::TempDir root_;
};

TEST_F(AssetLocatorTest, ChosenFolderWinsThenEnvironmentThenTheBinarysOwnPlace) {
  struct Case {
    const char* what;
    std::string asked, environment, executable;
    std::string folder, source;
  };
  const std::string installed = Real("prefix/share/colouring-book/assets");
  // The built binary reaches build/share/colouring-book/assets, itself a link, so the expected
  // folder is the source tree behind it. The last row leaves the executable empty: a chosen folder
  // needs no known binary location.
  const Case cases[] = {
      {"installed binary", "", "", At("prefix/bin/colouring-book"), installed, "install"},
      {"through a link elsewhere", "", "", At("links/cb"), installed, "install"},
      {"built binary finds the source tree", "", "", At("build/src/colouring-book"), Real("source/assets"), "install"},
      {"--assets over the install", At("other/assets"), "", At("prefix/bin/colouring-book"), Real("other/assets"),
       "--assets"},
      {"CB_ASSETS over the install", "", At("other/assets"), At("prefix/bin/colouring-book"), Real("other/assets"),
       "CB_ASSETS"},
      {"--assets over CB_ASSETS", At("other/assets"), At("source/assets"), "", Real("other/assets"), "--assets"},
  };
  for (const Case& c : cases) {
    const AssetLocation found = LocateAssets({c.asked, c.environment, c.executable});
    EXPECT_EQ(found.folder, c.folder) << c.what << ": " << found.error;
    EXPECT_EQ(found.source, c.source) << c.what;
    EXPECT_TRUE(found.error.empty()) << c.what;
  }
}

TEST_F(AssetLocatorTest, AChosenFolderThatIsNoAssetsFolderIsAnErrorWithoutFallingBack) {
  struct Case {
    std::string asked, environment;
    std::string message;
  };
  // In the last row the environment names a usable folder, yet the error still concerns --assets,
  // so a bad choice does not fall through to CB_ASSETS either. That row gives only the end of the
  // message, which is why the check searches for a substring.
  const Case cases[] = {
      {At("missing"), "", "no assets folder at '" + At("missing") + "' (from --assets)"},
      {At("empty"), "", "'" + At("empty") + "' (from --assets) is not an assets folder: it has no catalogue.json"},
      {"", At("missing"), "no assets folder at '" + At("missing") + "' (from CB_ASSETS)"},
      {At("missing"), At("other/assets"), "(from --assets)"},
  };
  for (const Case& c : cases) {
    // The installed assets are there, yet they are not used in place of the chosen folder.
    const AssetLocation found = LocateAssets({c.asked, c.environment, At("prefix/bin/colouring-book")});
    EXPECT_FALSE(found.found()) << c.message;
    EXPECT_NE(found.error.find(c.message), std::string::npos) << found.error;
  }
}

TEST_F(AssetLocatorTest, NothingFoundNamesWhereItLooked) {
  // The folder is derived from the binary's place: from lonely/bin, one step up and into share
  // gives lonely/share/colouring-book/assets. The message shows that path without the "..".
  const AssetLocation lonely = LocateAssets({"", "", At("lonely/bin/colouring-book")});
  EXPECT_FALSE(lonely.found());
  EXPECT_EQ(lonely.error, "no assets folder found (looked beside the binary at '" +
                              At("lonely/share/colouring-book/assets") + "'): pass --assets DIR or set CB_ASSETS");

  // With no executable path there is no folder to name, so the message says that instead.
  const AssetLocation unknown = LocateAssets({"", "", ""});
  EXPECT_NE(unknown.error.find("the binary's own location is unknown"), std::string::npos) << unknown.error;
}

TEST_F(AssetLocatorTest, ARelativeChosenFolderIsTakenFromTheWorkingFolderAndMadeAbsolute) {
  const fs::path old = fs::current_path();
  // The working folder is shared by the whole process, so it is restored straight after the lookup
  // and before the check.
  fs::current_path(root_.path() / "other");
  const AssetLocation found = LocateAssets({"./assets/", "", ""});
  fs::current_path(old);
  // "./assets/" taken from other becomes other/assets, without the leading dot or the trailing
  // slash.
  EXPECT_EQ(found.folder, At("other/assets"));
}

TEST(AssetSearch, TheDefaultSearchIsThisBinaryAndTheEnvironment) {
  // The variable is read rather than set, so the test holds whether or not the caller has it;
  // unset is expected to arrive as an empty string.
  const char* env = std::getenv("CB_ASSETS");
  const AssetSearch search = platform::DefaultAssetSearch("chosen");
  EXPECT_EQ(search.asked, "chosen");
  EXPECT_EQ(search.environment, env != nullptr ? env : "");
  // This ties the test to the name of its own executable: renaming the test binary means changing
  // it here too.
  EXPECT_EQ(fs::path(search.executable).filename(), "platform_tests");
  EXPECT_TRUE(fs::path(search.executable).is_absolute());
  // The path is relative to the folder holding the binary, so prefix/bin leads to
  // prefix/share/colouring-book/assets.
  EXPECT_EQ(search.fromBinary, "../share/colouring-book/assets");
}

}  // namespace
