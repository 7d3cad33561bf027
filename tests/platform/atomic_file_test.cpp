// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "support/private_mount.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::NewFile;
using platform::WriteNewFile;

// Checks the file-writing functions on a real file system: WriteNewFile, which takes a free name
// in a folder, ReplaceFile, which overwrites a chosen path, and the functions that recognise and
// remove temporary files. The tests write through the interface, then read the disk back with
// ReadAll and Tree, so wrong content and stray entries both show. Each test that touches the disk
// has its own temporary folder or small tmpfs, so the tests need no order among themselves. One of
// them forks a writer and kills it to see what an interrupted write leaves.
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A file that cannot be opened reads as an empty string, so a missing file shows up as a mismatch
// in content and not as an exception.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every entry of a folder tree, relative to it, sorted.
std::vector<std::string> Tree(const fs::path& root) {
  std::vector<std::string> out;
  // Folders get an entry of their own, so "deep/a.png" gives both "deep" and "deep/a.png". Links
  // are listed but not followed, and a root that does not exist throws.
  for (const auto& e : fs::recursive_directory_iterator(root)) out.push_back(e.path().lexically_relative(root).string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(NewFile, ATakenNameGetsANumberBeforeItsExtension) {
  struct Case {
    const char* name;
    int n;
    const char* numbered;
  };
  // Number 1 means the plain name. A higher number goes before the last dot only, so
  // "archive.tar.gz" with 3 becomes "archive.tar-3.gz", and a dot at the very start does not begin
  // an extension.
  for (const Case& c : {Case{"My img_0302090507.png", 1, "My img_0302090507.png"},
                        Case{"My img_0302090507.png", 2, "My img_0302090507-2.png"},
                        Case{"screenshot0302090507.jpg", 12, "screenshot0302090507-12.jpg"},
                        Case{"archive.tar.gz", 3, "archive.tar-3.gz"}, Case{"notes", 2, "notes-2"},
                        Case{".hidden", 2, ".hidden-2"}})
    EXPECT_EQ(platform::NumberedName(c.name, c.n), c.numbered);
  EXPECT_EQ(platform::NumberedName("Cat.pdf", 2, platform::Numbering::Parenthesised), "Cat (2).pdf");
}

TEST(NewFile, NeverReplacesAFileAndLeavesNoTemporaryName) {
  cbtest::TempDir dir;
  const fs::path folder = dir.path() / "MyArt";
  std::vector<std::string> paths;
  for (const char* content : {"first", "second", "third"}) {
    // The folder does not exist before the first pass, so that write has to make it. The later
    // passes meet a taken name and move on to -2 and -3.
    const NewFile file = WriteNewFile(folder, "My img_0302090507.png", Bytes(content));
    ASSERT_TRUE(file.written) << file.error;
    paths.push_back(file.path);
  }
  // The list is in byte order, where '-' comes before '.', so the numbered names precede the plain
  // one.
  EXPECT_EQ(Tree(folder), (std::vector<std::string>{"My img_0302090507-2.png", "My img_0302090507-3.png",
                                                    "My img_0302090507.png"}));
  EXPECT_EQ(paths[0], (folder / "My img_0302090507.png").string());
  EXPECT_EQ(ReadAll(paths[0]), "first");
  EXPECT_EQ(ReadAll(paths[1]), "second");
  EXPECT_EQ(ReadAll(paths[2]), "third");
}

// Whatever a name holds, nothing is written outside the folder, and a refused name makes
// no folder either.
TEST(NewFile, NamesThatWouldLeaveTheFolderAreRefused) {
  cbtest::TempDir dir;
  const fs::path folder = dir.path() / "inside";
  // The explicit length 8 keeps the NUL and what follows it in the string; built from the bare
  // literal it would end at "nul". The last name holds no separator and is refused for its length
  // alone.
  const std::string names[] = {
      "",   ".",   "..", "../escaped.png", "../../etc/passwd", "sub/dir.png", "/tmp/absolute.png",
      dir.File("absolute.png"), std::string("nul\0.png", 8), std::string(201, 'n'),
  };
  for (const std::string& name : names) {
    const NewFile file = WriteNewFile(folder, name, Bytes("x"));
    EXPECT_FALSE(file.written) << name;
    EXPECT_FALSE(file.error.empty()) << name;
  }
  EXPECT_TRUE(Tree(dir.path()).empty());
  // The longest name accepted still fits beside its numbered and temporary forms.
  const std::string longest(platform::kMaxFileNameBytes - 4, 'n');
  // The first pass uses the longest name itself, since the 4 bytes taken off make room for ".png".
  // The second finds it taken and needs "-2" as well, two bytes more than the limit on names
  // passed in.
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(WriteNewFile(folder, longest + ".png", Bytes("x")).written);
}

// A process killed at any moment while writing leaves each picture whole or absent: never a
// short file under a final name.
TEST(NewFile, KillDuringWritesLeavesOnlyWholeFiles) {
  cbtest::TempDir dir;
  const fs::path folder = dir.path() / "pictures";
  const std::string content(256 * 1024, 'p');
  // The fixed seed repeats the same delays on each run, though the point a kill reaches in the
  // write still depends on scheduling.
  std::mt19937 rng(7);
  for (int round = 0; round < 12; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves this loop, so it cannot return into the test runner and run the
      // remaining tests a second time.
      for (;;) WriteNewFile(folder, "pic.png", Bytes(content));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(500, 20000)(rng)));
    kill(child, SIGKILL);
    int status = 0;
    // The child must be gone before the folder is read, or a write still under way could change it
    // during the scan.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An early kill can come before the child has made the folder. Files of earlier rounds stay,
    // so each round checks them again.
    if (!fs::exists(folder)) continue;
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::string name = e.path().filename().string();
      if (name.front() == '.') continue;  // a temporary name the kill left behind
      ASSERT_EQ(fs::file_size(e.path()), content.size()) << name << " in round " << round;
    }
  }
}

TEST(NewFile, AFullDiskFailsCleanlyAndKeepsWhatIsThere) {
  // The parameter fs hides the namespace alias, but fs::path still compiles because lookup before
  // :: ignores variables.
  CB_ON_PRIVATE_TMPFS(1 << 20, [](cbtest::PrivateTmpfs& fs, cbtest::ChildChecks& check) {
    const fs::path folder = fs.path() / "MyArt";
    const NewFile first = WriteNewFile(folder, "page.png", Bytes("kept"));
    check.Expect(first.written, "first write: " + first.error);
    fs.Fill();
    const NewFile second = WriteNewFile(folder, "page.png", std::vector<std::uint8_t>(64 * 1024, 'x'));
    check.Expect(!second.written && second.diskFull, "a write on a full disk: " + second.error);
    check.Expect(second.error.find("the disk is full") != std::string::npos, "error: " + second.error);
    check.Expect(ReadAll(folder / "page.png") == "kept", "the earlier picture changed");
    // An exact match rules out both a numbered "page-2.png" and a temporary file left by the
    // failed write.
    check.Expect(Tree(folder) == std::vector<std::string>{"page.png"}, "something was left in the folder");
  });
}

// A path the user chose is written whole, replacing what was there, with its folder made;
// a failure says what the system said and leaves the old file as it was.
TEST(ReplaceFile, ReplacesWholeMakesTheFolderAndSaysWhyItFailed) {
  cbtest::TempDir dir;
  const fs::path shot = dir.path() / "shots" / "deep" / "a.png";
  for (const char* content : {"old", "new"}) {
    const NewFile file = platform::ReplaceFile(shot, Bytes(content));
    ASSERT_TRUE(file.written) << file.error;
    EXPECT_EQ(file.path, shot.string());
  }
  EXPECT_EQ(ReadAll(shot), "new");
  EXPECT_EQ(Tree(dir.path() / "shots"), (std::vector<std::string>{"deep", "deep/a.png"}));

  std::ofstream(dir.File("plain")) << "a file";
  fs::create_directories(dir.path() / "folder");
  struct Case {
    fs::path path;
    std::string error;
  };
  // The first and third cases use a plain file as a folder, and the second names an existing
  // folder as the file. The length 10 keeps the path's text after the NUL.
  const Case cases[] = {
      {dir.path() / "plain" / "a.png", "cannot create the folder '" + dir.File("plain") + "': Not a directory"},
      {dir.path() / "folder", "cannot write '" + dir.File("folder") + "': Is a directory"},
      {dir.path() / "shots" / "deep" / "a.png" / "b.png", "cannot create the folder '" + shot.string() + "'"},
      {fs::path(std::string("nul\0/x.png", 10)), "it does not name a file"},
      {dir.path() / "..", "it does not name a file"},
  };
  for (const Case& c : cases) {
    const NewFile file = platform::ReplaceFile(c.path, Bytes("x"));
    EXPECT_FALSE(file.written) << c.path;
    EXPECT_NE(file.error.find(c.error), std::string::npos) << file.error;
  }
  EXPECT_EQ(ReadAll(shot), "new");
  EXPECT_EQ(Tree(dir.path() / "folder"), std::vector<std::string>{});
}

TEST(LeftoverFiles, TemporaryNamesAreRecognised) {
  // A match needs a leading dot, a name, ".tmp-" and then exactly six letters or digits. Five,
  // seven, a hyphen among them or no name before ".tmp-" all fail.
  const std::pair<std::string, bool> cases[] = {
      {".My img_0302090507.png.tmp-a1B2c3", true}, {".x.tmp-ZZZZZZ", true},
      {"My img.png.tmp-a1B2c3", false},            {".x.tmp-a1B2c", false},
      {".x.tmp-a1B2c3d", false},                   {".x.tmp-a1B-c3", false},
      {".tmp-a1B2c3", false},                      {".x.png", false},
      {"prefs.sqlite-wal", false},
  };
  for (const auto& [name, temporary] : cases) EXPECT_EQ(platform::IsTemporaryFileName(name), temporary) << name;
}

// The remains of a killed write go; a write still going on (its file locked), the app's
// other files, folders and links with such names, and anything below the depth asked stay.
TEST(LeftoverFiles, OnlyTheRemainsOfKilledWritesAreRemoved) {
  cbtest::TempDir dir;
  const fs::path data = dir.path() / "data";
  fs::create_directories(data / "Pictures" / "MyArt" / "deeper");
  for (const fs::path& p : {data / ".screenshot1.jpg.tmp-Ab12Cd", data / "Pictures" / "MyArt" / ".My img_1.png.tmp-Zz09aa",
                            data / "Pictures" / "MyArt" / "deeper" / ".x.png.tmp-aaaaaa", data / "prefs.sqlite",
                            data / "Pictures" / "MyArt" / "My img_1.png", data / ".live.png.tmp-LIVE00"})
    std::ofstream(p) << "x";
  fs::create_directories(data / ".folder.tmp-abcdef");
  fs::create_symlink(data / "prefs.sqlite", data / ".link.tmp-abcdef");
  const int live = open((data / ".live.png.tmp-LIVE00").c_str(), O_RDONLY);
  ASSERT_GE(live, 0);
  // The lock belongs to this open file, not to the process, so a separate open of the same file
  // meets it even from within this test.
  ASSERT_EQ(flock(live, LOCK_EX), 0);

  platform::log::Capture log;
  // With data at depth 0, MyArt is at 2 and is still searched, while "deeper" at 3 is not. The
  // lock must be held until this call returns, or the live file would count as a third leftover.
  EXPECT_EQ(platform::RemoveLeftoverFiles(data, 2), 2);
  close(live);
  EXPECT_EQ(Tree(data), (std::vector<std::string>{".folder.tmp-abcdef", ".link.tmp-abcdef", ".live.png.tmp-LIVE00",
                                                  "Pictures", "Pictures/MyArt", "Pictures/MyArt/My img_1.png",
                                                  "Pictures/MyArt/deeper", "Pictures/MyArt/deeper/.x.png.tmp-aaaaaa",
                                                  "prefs.sqlite"}));
  EXPECT_TRUE(log.Contains(platform::log::Level::Info,
                           "Removed 2 unfinished file(s) that an interrupted write left in '" + data.string() + "'"));
  EXPECT_EQ(platform::RemoveLeftoverFiles(dir.path() / "missing"), 0);
}

}  // namespace
