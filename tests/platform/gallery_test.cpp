// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gallery.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ios>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/image_codec.h"
#include "platform/log.h"
#include "support/private_mount.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::DesktopGallery;
using platform::GallerySaveResult;
using platform::Image;
using platform::ImageFormat;

// A 3x2 picture, every pixel different.
Image Picture() {
  // Pixel i is (40i, 200-30i, 9i, 255), so the last one, i = 5, is (200, 50, 45, 255). No value
  // leaves the range of a byte, and full opacity keeps alpha out of the comparison.
  Image image{3, 2, {}};
  for (int i = 0; i < 6; ++i)
    image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(i * 40), static_cast<std::uint8_t>(200 - i * 30),
                                         static_cast<std::uint8_t>(i * 9), 255});
  return image;
}

// A missing file gives an empty vector, which then fails the format check or the comparison in the
// caller.
std::vector<std::uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  // With the error code, a folder that does not exist lists as empty instead of throwing. Only
  // direct entries are listed, not those of subfolders.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Sets an environment variable for one test and puts the old value back.
class EnvOverride {
 public:
  // Only the pointer to the name is kept, so the name has to outlive the object; the callers pass
  // literals. The old value is copied before setenv, which may invalidate what getenv returned.
  EnvOverride(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  // Overrides of one variable may be nested, because locals are destroyed in reverse order: the
  // inner one puts back the outer one's value, then the outer one puts back the original.
  ~EnvOverride() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  // A copy would restore the old value when it was destroyed, while the first object was still
  // meant to be in force.
  EnvOverride(const EnvOverride&) = delete;
  EnvOverride& operator=(const EnvOverride&) = delete;

 private:
  const char* name_;
  // Empty when the variable was not set at all, which differs from being set to an empty string:
  // the destructor then unsets it.
  std::optional<std::string> old_;
};

TEST(Gallery, ExtensionPicksTheFormatAndPngIsAppendedOtherwise) {
  struct Case {
    const char* asked;
    const char* stored;
    ImageFormat format;
  };
  // The extension is matched without regard to case and keeps its spelling. An unknown one stays
  // as part of the name, so "page.gif" becomes "page.gif.png", and "jpg" without a dot is a plain
  // name.
  const Case cases[] = {
      {"My img_0302090507", "My img_0302090507.png", ImageFormat::Png},
      {"page.png", "page.png", ImageFormat::Png},
      {"page.PNG", "page.PNG", ImageFormat::Png},
      {"page.jpg", "page.jpg", ImageFormat::Jpeg},
      {"page.JPEG", "page.JPEG", ImageFormat::Jpeg},
      {"page.gif", "page.gif.png", ImageFormat::Png},
      {"jpg", "jpg.png", ImageFormat::Png},
  };
  for (const Case& c : cases) {
    const platform::GalleryFileName name = platform::ResolveGalleryFileName(c.asked);
    EXPECT_EQ(name.name, c.stored) << c.asked;
    EXPECT_EQ(name.format, c.format) << c.asked;
  }
}

TEST(Gallery, SavesIntoTheAlbumFolderInTheFormatOfTheName) {
  cbtest::TempDir dir;
  DesktopGallery gallery(dir.File("Pictures"));
  const Image picture = Picture();
  struct Case {
    const char* asked;
    const char* stored;
    ImageFormat format;
  };
  const Case cases[] = {
      {"My img_0302090507", "My img_0302090507.png", ImageFormat::Png},
      {"shot.jpeg", "shot.jpeg", ImageFormat::Jpeg},
  };
  for (const Case& c : cases) {
    std::optional<GallerySaveResult> result;
    // The callback writes to a local by reference and the result is checked straight after, so the
    // gallery has to call it before this call returns.
    gallery.SaveImageToGallery(picture, "MyArt", c.asked, [&](const GallerySaveResult& r) { result = r; });
    const fs::path expected = dir.path() / "Pictures" / "MyArt" / c.stored;
    ASSERT_TRUE(result.has_value()) << c.asked;
    EXPECT_TRUE(result->saved) << result->error;
    EXPECT_EQ(result->path, expected.string());

    const std::vector<std::uint8_t> bytes = ReadAll(expected);
    // The format is read from the bytes, so a PNG stored under a .jpeg name would fail here.
    EXPECT_EQ(platform::SniffImageFormat(bytes), c.format) << c.asked;
    Image decoded;
    std::string error;
    ASSERT_TRUE(platform::DecodeImage(bytes, decoded, error)) << error;
    EXPECT_EQ(decoded.width, 3);
    EXPECT_EQ(decoded.height, 2);
    // JPEG is lossy, so exact pixels are compared for PNG only; for JPEG the size has to do.
    if (c.format == ImageFormat::Png) {
      EXPECT_EQ(decoded.rgba, picture.rgba);
    }
  }
  EXPECT_EQ(Entries(dir.path() / "Pictures" / "MyArt"),
            (std::vector<std::string>{"My img_0302090507.png", "shot.jpeg"}));
}

TEST(Gallery, RefusesNamesThatLeaveTheAlbumAndReportsWriteFailures) {
  cbtest::TempDir dir;
  std::ofstream(dir.File("not-a-folder")) << "x";
  struct Case {
    std::string pictures, album, fileName;
    Image image;
  };
  // Each row breaks one thing: the album, the file name, the pictures folder (a plain file in its
  // place) or the image, which has no pixels in the last row. The length 10 keeps the "/../../b"
  // behind the NUL, and the 250 letters would reach 254 bytes with ".png".
  const Case cases[] = {
      {dir.File("Pictures"), "../Elsewhere", "a", Picture()},
      {dir.File("Pictures"), "..", "a", Picture()},
      {dir.File("Pictures"), "", "a", Picture()},
      {dir.File("Pictures"), "My/Art", "a", Picture()},
      {dir.File("Pictures"), "MyArt", "../../escaped", Picture()},
      {dir.File("Pictures"), "MyArt", "sub/a.png", Picture()},
      {dir.File("Pictures"), "MyArt", std::string("a\0/../../b", 10), Picture()},
      {dir.File("Pictures"), "/tmp", "a", Picture()},
      {dir.File("Pictures"), "MyArt", std::string(250, 'n'), Picture()},
      {dir.File("not-a-folder"), "MyArt", "a", Picture()},
      {dir.File("Pictures"), "MyArt", "empty", Image{0, 0, {}}},
  };
  for (const Case& c : cases) {
    // A new capture for each case makes the count below cover this save alone: one warning per
    // refusal, neither silence nor a repeat.
    platform::log::Capture capture;
    DesktopGallery gallery(c.pictures);
    std::optional<GallerySaveResult> result;
    gallery.SaveImageToGallery(c.image, c.album, c.fileName, [&](const GallerySaveResult& r) { result = r; });
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->saved) << c.album << " / " << c.fileName;
    EXPECT_FALSE(result->error.empty());
    ASSERT_EQ(capture.lines().size(), 1u) << c.album << " / " << c.fileName;
    EXPECT_EQ(capture.lines()[0].level, platform::log::Level::Warning);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(capture.lines()[0].text.rfind("Gallery: '", 0), 0u) << capture.lines()[0].text;
  }
  // Nothing was written anywhere, not even an empty album folder for a refused name.
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"not-a-folder"}));
}

// Two saves within the same second keep both pictures; on a full disk the save says so on
// screen and every picture saved before stays as it was.
TEST(Gallery, ASecondSaveUnderTheSameNameKeepsBothAndAFullFolderLosesNothing) {
  CB_ON_PRIVATE_TMPFS(1 << 20, [](cbtest::PrivateTmpfs& fs, cbtest::ChildChecks& check) {
    DesktopGallery gallery((fs.path() / "Pictures").string());
    std::vector<GallerySaveResult> results;
    // Collects the results of all three saves in order, so results[2] further down is the one made
    // on the full disk.
    auto keep = [&](const GallerySaveResult& r) { results.push_back(r); };
    gallery.SaveImageToGallery(Picture(), "MyArt", "My img_0302090507", keep);
    gallery.SaveImageToGallery(Picture(), "MyArt", "My img_0302090507", keep);
    const fs::path album = fs.path() / "Pictures" / "MyArt";
    check.Expect(Entries(album) == std::vector<std::string>{"My img_0302090507-2.png", "My img_0302090507.png"},
                 "the second save did not get its own name");
    const std::vector<std::uint8_t> first = ReadAll(album / "My img_0302090507.png");

    fs.Fill();
    // Discards notices from before the failing save, so the list taken after it holds only what
    // that save raised.
    platform::log::TakeNotices();
    // This name is still free, so the save fails for want of room and not over a clash of names.
    gallery.SaveImageToGallery(Picture(), "MyArt", "My img_0302090508", keep);
    check.Expect(results.size() == 3 && !results[2].saved && results[2].diskFull, "a save on a full disk succeeded");
    const auto notices = platform::log::TakeNotices();
    check.Expect(notices.size() == 1 && notices[0].find("no room left") != std::string::npos &&
                     notices[0].find(album.string()) != std::string::npos,
                 "no notice naming the full folder");
    // Still two entries means the failed save left neither a short picture nor a temporary file in
    // the album.
    check.Expect(Entries(album).size() == 2 && ReadAll(album / "My img_0302090507.png") == first,
                 "a saved picture changed");
  });
}

// Read from user-dirs.dirs itself: no helper program is needed (none is on the PATH here).
TEST(Gallery, PicturesFolderComesFromUserDirsElseHomePictures) {
  cbtest::TempDir dir;
  // This folder need not exist: the function is only asked for a path, and the expected values are
  // compared as text.
  EnvOverride home("HOME", "/home/tester");
  EnvOverride config("XDG_CONFIG_HOME", dir.path().string());
  EnvOverride path("PATH", dir.File("none"));
  struct Case {
    std::optional<std::string> file;  // none: no user-dirs.dirs
    const char* expected;
  };
  // Covers the quoting and the fallbacks: an escaped quote is unescaped, a trailing slash is
  // dropped and the last of several settings wins. A line that is commented out, unclosed or not
  // absolute counts as absent, which gives Pictures in the home folder.
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/tester/Bilder"},
      {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/srv/photos\"\n",
       "/srv/photos"},
      {"XDG_PICTURES_DIR=\"$HOME/My \\\"best\\\" pictures/\"\n", "/home/tester/My \"best\" pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/Images\"\nXDG_PICTURES_DIR=\"$HOME/Fotos\"\n", "/home/tester/Fotos"},  // the last
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/tester/Pictures"},      // the home folder: none set
      {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", "/home/tester/Pictures"},  // not $HOME
      {"XDG_PICTURES_DIR=\"Pictures\"\n", "/home/tester/Pictures"},     // not absolute
      {"XDG_PICTURES_DIR=\"$HOME/Unclosed\n", "/home/tester/Pictures"},
      {"#XDG_PICTURES_DIR=\"/srv/photos\"\n", "/home/tester/Pictures"},
      {std::nullopt, "/home/tester/Pictures"},
  };
  for (const Case& c : cases) {
    // Clears the previous row's file, so that the row without one really runs without one.
    // Removing a file that is not there is no error, as on the first pass.
    fs::remove(dir.File("user-dirs.dirs"));
    if (c.file) std::ofstream(dir.File("user-dirs.dirs")) << *c.file;
    EXPECT_EQ(platform::DefaultPicturesFolder(), c.expected) << (c.file ? *c.file : "(no file)");
  }
  // Without XDG_CONFIG_HOME the file is ~/.config/user-dirs.dirs.
  EnvOverride realHome("HOME", dir.path().string());
  EnvOverride noConfig("XDG_CONFIG_HOME", "");
  fs::create_directories(dir.path() / ".config");
  std::ofstream(dir.File(".config/user-dirs.dirs")) << "XDG_PICTURES_DIR=\"$HOME/Photos\"\n";
  EXPECT_EQ(platform::DefaultPicturesFolder(), dir.File("Photos"));
}

// A saved picture is a file like any other in the user's folder: the umask decides who reads it.
TEST(Gallery, SavedPicturesTakeTheirModeFromTheUmask) {
  cbtest::TempDir dir;
  // The modes are 0666 without the bits of the umask: 022 gives 0644, 077 gives 0600 and 002 gives
  // 0664.
  const struct {
    mode_t umask;
    fs::perms expected;
  } cases[] = {
      {022, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read},
      {077, fs::perms::owner_read | fs::perms::owner_write},
      {002, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write |
                fs::perms::others_read},
  };
  for (const auto& c : cases) {
    // The umask belongs to the whole process. It is put back before the first ASSERT, because a
    // failing ASSERT leaves the function at once and later tests would inherit the changed value.
    const mode_t before = ::umask(c.umask);
    platform::DesktopGallery gallery(dir.File("Pictures"));
    platform::GallerySaveResult result;
    gallery.SaveImageToGallery(Picture(), "MyArt", "mode", [&](const platform::GallerySaveResult& r) { result = r; });
    ::umask(before);
    ASSERT_TRUE(result.saved) << result.error;
    // The path comes from the result because all rows save as "mode" into one album, so the later
    // ones get numbered names.
    EXPECT_EQ(fs::status(result.path).permissions() & fs::perms::all, c.expected) << std::oct << c.umask;
  }
}

}  // namespace
