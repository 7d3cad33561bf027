// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Picture bombs: small files whose header claims a huge picture (a 7000x7000 JPEG of a few
// hundred bytes, an 8192x8192 PNG of a few kilobytes), put where the app reads pictures: in
// place of a page of the album, as a picture to make into a page, as a page's kept picture in
// the store. The app runs on each as a user would, in a process of its own; it refuses the file
// on its header, says so in the log naming the file, and its peak memory stays within 100 MB
// of the same session on the good file.
#include <gtest/gtest.h>
#include <spng.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/base64.h"
#include "platform/image_codec.h"
#include "platform/preference_store.h"
#include "run_app.h"
#include "support/simulated_scan.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A JPEG of a few hundred bytes whose frame header claims width x height.
Bytes JpegBomb(std::uint16_t width, std::uint16_t height) {
  platform::Image small{16, 16, Bytes(16 * 16 * 4, 200)};
  std::string error;
  Bytes b = platform::EncodeJpeg(small, 50, error);
  for (std::size_t i = 2; i + 9 < b.size(); ++i)
    if (b[i] == 0xff && b[i + 1] == 0xc0) {
      b[i + 5] = static_cast<std::uint8_t>(height >> 8);
      b[i + 6] = static_cast<std::uint8_t>(height);
      b[i + 7] = static_cast<std::uint8_t>(width >> 8);
      b[i + 8] = static_cast<std::uint8_t>(width);
      break;
    }
  return b;
}

// A real, whole PNG of side x side black-and-white pixels (one bit each), nearly all white:
// deflate packs it into a few kilobytes, and decoded it is side * side * 4 bytes.
Bytes PngBomb(std::uint32_t side) {
  const std::size_t rowBytes = (side + 7) / 8;
  Bytes rows(rowBytes * side, 0xff);
  for (std::uint32_t y = 0; y < side; y += 64) rows[y * rowBytes + y / 8 % rowBytes] = 0;
  spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
  spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{side, side, 1, SPNG_COLOR_TYPE_GRAYSCALE, 0, 0, 0};
  spng_set_ihdr(ctx, &ihdr);
  Bytes out;
  if (spng_encode_image(ctx, rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) == 0) {
    std::size_t length = 0;
    int rc = 0;
    auto* buffer = static_cast<std::uint8_t*>(spng_get_png_buffer(ctx, &length, &rc));
    out.assign(buffer, buffer + length);
    std::free(buffer);
  }
  spng_ctx_free(ctx);
  return out;
}

// A copy of the assets folder made of links, except the page picture of tile 11, which is a
// copy to be spoilt.
fs::path AssetsWithOwnPage(const fs::path& to) {
  const fs::path from = cbtest::AssetsFolder();
  fs::create_directories(to / "pages");
  for (const auto& entry : fs::directory_iterator(from))
    if (entry.path().filename() != "pages") fs::create_symlink(fs::absolute(entry.path()), to / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(from / "pages"))
    if (entry.path().filename() != "page_02.png")
      fs::create_symlink(fs::absolute(entry.path()), to / "pages" / entry.path().filename());
  fs::copy_file(from / "pages/page_02.png", to / "pages/page_02.png");
  return to;
}

struct Measured {
  int exitCode = -1;
  double peakMb = 0;
  std::string log;
};

// Runs the app to its end and measures its peak resident memory.
Measured RunMeasured(const std::vector<std::string>& args, const fs::path& scratch) {
  const fs::path out = scratch / "out.txt";
  fs::remove(out);
  Measured m;
  const pid_t pid = cbtest::StartProgram(CB_APP_BINARY, args, {}, out.string(), "");
  if (pid < 0) return m;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, WNOHANG, &usage) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status)) m.exitCode = WEXITSTATUS(status);
  m.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  m.log = cbtest::detail::ReadAll(out.string());
  return m;
}

TEST(Bombs, ABombIsRefusedOnItsHeaderAndCostsNoMoreThanTheGoodFile) {
  cbtest::TempDir dir;
  const fs::path assets = AssetsWithOwnPage(dir.path() / "assets");
  const fs::path page = assets / "pages/page_02.png";  // tile 11, on the album's first page
  const Bytes goodPage = [&] {
    std::ifstream in(page, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }();
  std::string error;
  const Bytes drawing = platform::EncodePng(cbtest::CleanDrawing(900, 600, {150, 0, 600}), error);
  const Bytes jpegBomb = JpegBomb(7000, 7000), pageJpegBomb = JpegBomb(4096, 4096), pngBomb = PngBomb(8192), pagePngBomb = PngBomb(4100);
  ASSERT_FALSE(pngBomb.empty());
  ASSERT_LT(jpegBomb.size(), 1000u);
  ASSERT_LT(pngBomb.size(), 100u * 1024);

  // Where a bomb goes: the album's page picture, a picture to import, a page's kept picture.
  enum class Place { Page, Import, Kept };
  struct Case {
    const char* name;
    Place place;
    const Bytes* bomb;
    std::string said;  // a line of the log holds this
  };
  const std::string pageLine = "picture 'pages/page_02.png': ";
  const Case cases[] = {
      {"a 7000x7000 JPEG page", Place::Page, &jpegBomb, pageLine + "JPEG: image 7000x7000 exceeds the 4096-pixel"},
      {"a 4096x4096 JPEG page", Place::Page, &pageJpegBomb,
       pageLine + "JPEG: the file (" + std::to_string(pageJpegBomb.size()) + " bytes) is too short for a picture of 4096x4096"},
      {"an 8192x8192 PNG page", Place::Page, &pngBomb, pageLine + "PNG: image 8192x8192 exceeds the 4096-pixel"},
      {"a 4100x4100 PNG page", Place::Page, &pagePngBomb, pageLine + "PNG: image 4100x4100 exceeds the 4096-pixel"},
      {"a 7000x7000 JPEG import", Place::Import, &jpegBomb,
       "\"bomb.jpg\" could not become a page: the picture is damaged (JPEG: the file ("},
      {"an 8192x8192 PNG import", Place::Import, &pngBomb, "\"bomb.png\" is too large to become a page"},
      {"an 8192x8192 PNG kept picture", Place::Kept, &pngBomb, "Kept picture Page/0/11/kept "},
      {"a 7000x7000 JPEG kept picture", Place::Kept, &jpegBomb, "Kept picture Page/0/11/kept "},
  };
  const std::string album = "frames 5\nclick PlayButton\nframes 80\nclick 12\nframes 40\nquit\n";
  WriteBytes(dir.path() / "session.txt", Bytes(album.begin(), album.end()));

  // One session: the album and a page of it, with the picture of the place given.
  auto run = [&](Place place, const Bytes& picture) {
    const fs::path data = dir.path() / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    WriteBytes(page, place == Place::Page ? picture : goodPage);
    std::vector<std::string> args = {"--headless", "--scene", "Main", "--size", "1280x800", "--assets", assets.string(), "--data-dir",
                                     data.string(), "--script", (dir.path() / "session.txt").string()};
    if (place == Place::Import) {
      const fs::path file =
          dir.path() / (platform::SniffImageFormat(picture) == platform::ImageFormat::Jpeg ? "bomb.jpg" : "bomb.png");
      WriteBytes(file, picture);
      args.insert(args.end(), {"--import", file.string()});
    }
    if (place == Place::Kept) {
      platform::PreferenceStore store((data / "prefs.sqlite").string());
      store.SetString("Page/0/11/kept", platform::Base64Encode(picture));
      store.Save();
    }
    return RunMeasured(args, dir.path());
  };

  std::string figures;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same session on a good file: what the app usually takes.
    const Bytes& good = c.place == Place::Import ? drawing : goodPage;
    const Measured usual = run(c.place, good);
    ASSERT_EQ(usual.exitCode, 0) << usual.log;
    const Measured bombed = run(c.place, *c.bomb);
    EXPECT_EQ(bombed.exitCode, 0) << bombed.log;
    EXPECT_NE(bombed.log.find(c.said), std::string::npos) << bombed.log;
    EXPECT_LT(bombed.peakMb, usual.peakMb + 100) << "the good file took " << usual.peakMb << " MB";
    char line[200];
    std::snprintf(line, sizeof line, "  %s (%zu bytes): peak %.0f MB, the good file %.0f MB\n", c.name, c.bomb->size(),
                  bombed.peakMb, usual.peakMb);
    figures += line;
  }
  std::printf("bombs, peak resident memory of the app:\n%s", figures.c_str());
}

}  // namespace
