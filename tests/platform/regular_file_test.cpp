// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Whatever stands where a file should be, reading it ends at once with words for what it
// is; only a regular file within the bound is read, through a link too.
TEST(RegularFile, OnlyARegularFileWithinItsBoundIsRead) {
  cbtest::TempDir dir;
  std::ofstream(dir.File("page.json")) << "{\"a\": 1}";
  fs::create_directories(dir.path() / "folder");
  // Opening a pipe for reading normally waits for a writer, and none comes here, so a plain open
  // would hang the test.
  ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
  // The device delivers zeros without end, so a read up to the end of the file would not return.
  fs::create_symlink("/dev/zero", dir.path() / "zeros");
  fs::create_symlink(dir.path() / "page.json", dir.path() / "link.json");
  std::ofstream(dir.File("big.png")).close();
  // 5 << 20 is 5242880 bytes, which the refusal gives as 5.0 MB.
  fs::resize_file(dir.path() / "big.png", 5u << 20);  // sparse: no room taken

  struct Case {
    std::string path;
    bool read;
    std::string why;
  };
  // The length 10 in the last case keeps the NUL and what follows it (4 + 1 + 5 characters);
  // without it the string would end at "page".
  const Case cases[] = {
      {dir.File("page.json"), true, ""},
      {dir.File("link.json"), true, ""},
      {dir.File("folder"), false, "it is a folder"},
      {dir.File("pipe"), false, "it is a pipe"},
      {dir.File("zeros"), false, "it is a device"},
      {"/dev/zero", false, "it is a device"},
      {dir.File("missing.json"), false, "it does not exist"},
      {dir.File("page.json/inside"), false, "it does not exist"},
      {dir.File("big.png"), false, "it is 5.0 MB, more than the 4.0 MB allowed"},
      {"", false, "it names no file"},
      {std::string("page\0.json", 10), false, "it names no file"},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes;
    std::string why, checkWhy;
    EXPECT_EQ(platform::ReadRegularFile(c.path, platform::kMaxContentFileBytes, bytes, why), c.read) << c.path;
    EXPECT_EQ(platform::CheckRegularFile(c.path, platform::kMaxContentFileBytes, checkWhy), c.read) << c.path;
    EXPECT_EQ(why, c.why) << c.path;
    EXPECT_EQ(checkWhy, c.why) << c.path;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.read ? "{\"a\": 1}" : "") << c.path;
  }
}

}  // namespace
