/*
 * Exercises how pictures are named, stored and refused in album folders on disk, and how the
 * default pictures folder is found. The saving tests hand a small picture to DesktopGallery, catch
 * the outcome in a callback, then read the folder back to compare it with what was reported. The
 * callbacks write to locals that are read right after the call, so the gallery has to report
 * before SaveImageToGallery returns. Disk contents, log lines and environment variables are set up
 * per test or per case, so that one does not disturb the next.
 */
#include "platform/gallery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
  // Pixel i is {40i, 200 - 30i, 9i, 255}; the last one, i = 5, is {200, 50, 45, 255}. No channel
  // wraps, and full opacity lets the same picture go through JPEG, which has no alpha.
  Image image{3, 2, {}};
  for (int i = 0; i < 6; ++i)
    image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(i * 40), static_cast<std::uint8_t>(200 - i * 30),
                                         static_cast<std::uint8_t>(i * 9), 255});
  return image;
}

// A file that cannot be opened gives an empty vector, so a missing picture shows up as a failed
// comparison. The streambuf iterator also keeps whitespace bytes, which a formatted read would
// skip.
std::vector<std::uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// With the error code, a folder that does not exist gives an empty list instead of an exception.
// Sorting is needed because directory order is unspecified.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Sets an environment variable for one test and puts the old value back.
class EnvOverride {
 public:
  EnvOverride(const char* name, const std::string& value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~EnvOverride() {
    // A variable that was unset is removed again, since an empty value is not the same as none.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  // A copy would restore the old value a second time, possibly over a later override.
  EnvOverride(const EnvOverride&) = delete;
  EnvOverride& operator=(const EnvOverride&) = delete;

 private:
  // Kept as a bare pointer, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Gallery, ExtensionPicksTheFormatAndPngIsAppendedOtherwise) {
  struct Case {
    const char* asked;
    const char* stored;
    ImageFormat format;
  };
  // The extension is matched without regard to case but stored as it was typed. An extension that
  // names neither format stays part of the name, so "page.gif" becomes "page.gif.png", and "jpg"
  // without a dot is just a name.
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
  // The test creates neither Pictures nor MyArt, so the save has to make both.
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
    gallery.SaveImageToGallery(picture, "MyArt", c.asked, [&](const GallerySaveResult& r) { result = r; });
    const fs::path expected = dir.path() / "Pictures" / "MyArt" / c.stored;
    ASSERT_TRUE(result.has_value()) << c.asked;
    EXPECT_TRUE(result->saved) << result->error;
    EXPECT_EQ(result->path, expected.string());

    const std::vector<std::uint8_t> bytes = ReadAll(expected);
    EXPECT_EQ(platform::SniffImageFormat(bytes), c.format) << c.asked;
    Image decoded;
    std::string error;
    ASSERT_TRUE(platform::DecodeImage(bytes, decoded, error)) << error;
    EXPECT_EQ(decoded.width, 3);
    EXPECT_EQ(decoded.height, 2);
    // JPEG is lossy, so exact pixels are compared for PNG alone.
    if (c.format == ImageFormat::Png) {
      EXPECT_EQ(decoded.rgba, picture.rgba);
    }
  }
  // The complete listing also proves that saving left no temporary file behind.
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
  // The name with a NUL passes its length of 10, or the string would end after "a" and be a valid
  // name. The 250 letters grow to 254 with ".png" and are still expected to fail. "not-a-folder"
  // is a regular file, so no album can be made under it, and the 0x0 picture cannot be encoded.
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
    // A fresh capture for each case makes the count below the number of lines logged by this one
    // save.
    platform::log::Capture capture;
    DesktopGallery gallery(c.pictures);
    std::optional<GallerySaveResult> result;
    gallery.SaveImageToGallery(c.image, c.album, c.fileName, [&](const GallerySaveResult& r) { result = r; });
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->saved) << c.album << " / " << c.fileName;
    EXPECT_FALSE(result->error.empty());
    ASSERT_EQ(capture.lines().size(), 1u) << c.album << " / " << c.fileName;
    EXPECT_EQ(capture.lines()[0].level, platform::log::Level::Warning);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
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
    auto keep = [&](const GallerySaveResult& r) { results.push_back(r); };
    gallery.SaveImageToGallery(Picture(), "MyArt", "My img_0302090507", keep);
    gallery.SaveImageToGallery(Picture(), "MyArt", "My img_0302090507", keep);
    // The parameter fs hides the namespace alias of that name, but a name before :: is looked up
    // among namespaces and types only, so fs::path still means the standard path.
    const fs::path album = fs.path() / "Pictures" / "MyArt";
    // "-" sorts before ".", which puts the second picture first in the list.
    check.Expect(Entries(album) == std::vector<std::string>{"My img_0302090507-2.png", "My img_0302090507.png"},
                 "the second save did not get its own name");
    const std::vector<std::uint8_t> first = ReadAll(album / "My img_0302090507.png");

    fs.Fill();
    // Discards the notices collected so far, so that the count below covers the failing save
    // alone.
    platform::log::TakeNotices();
    gallery.SaveImageToGallery(Picture(), "MyArt", "My img_0302090508", keep);
    // The size is tested first, because results[2] exists only if the third callback ran.
    check.Expect(results.size() == 3 && !results[2].saved && results[2].diskFull, "a save on a full disk succeeded");
    const auto notices = platform::log::TakeNotices();
    check.Expect(notices.size() == 1 && notices[0].find("no room left") != std::string::npos &&
                     notices[0].find(album.string()) != std::string::npos,
                 "no notice naming the full folder");
    // Still two entries means the failed save left no partial file.
    check.Expect(Entries(album).size() == 2 && ReadAll(album / "My img_0302090507.png") == first,
                 "a saved picture changed");
  });
}

TEST(Gallery, PicturesFolderComesFromXdgUserDirElseHomePictures) {
  cbtest::TempDir dir;
  const std::string answer = dir.File("answer");
  const std::string script = dir.File("bin/xdg-user-dir");
  fs::create_directories(dir.path() / "bin");
  // Answers only when asked for PICTURES, with the content of the answer file.
  std::ofstream(script) << "#!/bin/sh\n[ \"$1\" = PICTURES ] || exit 3\nexec cat '" << answer << "'\n";
  fs::permissions(script, fs::perms::owner_all);
  EnvOverride home("HOME", "/home/tester");

  struct Case {
    std::optional<std::string> answer;  // none: the script fails
    bool onPath;
    const char* expected;
  };
  // The trailing newline is stripped from the answer. An answer equal to the home folder, with or
  // without a final slash, or a relative one falls back to Pictures under HOME, as does a failing
  // or absent tool.
  const Case cases[] = {
      {"/srv/photos/Bilder\n", true, "/srv/photos/Bilder"},
      {"/home/tester\n", true, "/home/tester/Pictures"},  // no pictures folder configured
      {"/home/tester/\n", true, "/home/tester/Pictures"},
      {"Pictures\n", true, "/home/tester/Pictures"},
      {std::nullopt, true, "/home/tester/Pictures"},
      {"/srv/photos/Bilder\n", false, "/home/tester/Pictures"},
  };
  for (const Case& c : cases) {
    // Removes the previous case's answer, so that a case without one really makes the script fail.
    fs::remove(answer);
    if (c.answer) std::ofstream(answer) << *c.answer;
    // The system folders stay on the path because the script needs cat. The other choice names a
    // folder that does not exist, which hides any xdg-user-dir installed on the host too. The
    // override ends with each round.
    EnvOverride path("PATH", c.onPath ? dir.File("bin") + ":/usr/bin:/bin" : dir.File("none"));
    EXPECT_EQ(platform::DefaultPicturesFolder(), c.expected) << (c.answer ? *c.answer : "(fails)") << c.onPath;
  }
}

}  // namespace
