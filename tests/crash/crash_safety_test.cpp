// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Kills at random moments: a child process (the soak program on the colouring screen) fills,
// strokes, waits for the autosave, keeps, saves to the gallery, shares and prints, round after
// round on one data folder, and is killed with SIGKILL at a random moment of each round. Its
// journal says which saves it began and finished. After each kill the store opens as it is,
// holds exactly the last save the child finished (or the one it had begun, when the kill came
// between the commit and its report), and every page in it reads back whole; every gallery
// picture, share picture and PDF is whole; and what a killed write left behind is gone once
// the next round has started.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "album/page_archive.h"
#include "platform/atomic_file.h"
#include "platform/base64.h"
#include "platform/image_codec.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "run_app.h"
#include "soak/store_digest.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kShards = 4;

// Rounds per shard: 50, so 200 in all (40 in a sanitizer build, whose child starts far more
// slowly); CB_CRASH_ROUNDS asks for another number in all.
int RoundsPerShard() {
#if defined(__SANITIZE_ADDRESS__)
  constexpr int kRounds = 40;
#else
  constexpr int kRounds = 200;
#endif
  const char* env = std::getenv("CB_CRASH_ROUNDS");
  const int total = env != nullptr ? std::atoi(env) : kRounds;
  return std::max(1, total / kShards);
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Journal {
  bool ready = false;
  std::optional<std::string> lastEnd, openBegin;  // digests, as written
  std::string lastOp;
  int commits = 0, ops = 0;
};

Journal ReadJournal(const fs::path& path) {
  Journal j;
  std::istringstream in(ReadText(path));
  for (std::string line; std::getline(in, line);) {
    if (line == "ready") {
      j.ready = true;
    } else if (line.rfind("begin ", 0) == 0) {
      j.openBegin = line.substr(6);
    } else if (line.rfind("end ", 0) == 0) {
      j.lastEnd = line.substr(4);
      j.openBegin.reset();
      ++j.commits;
    } else if (line.rfind("op ", 0) == 0) {
      j.lastOp = line.substr(3);
      ++j.ops;
    }
  }
  return j;
}

std::string Hex(std::uint64_t digest) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
  return text;
}

// How a child ended, in words: "exited with status 1", "died of Segmentation fault".
std::string Ending(int status) {
  if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("died of ") + strsignal(WTERMSIG(status));
  return "ended oddly (status " + std::to_string(status) + ")";
}

pid_t StartChild(const std::vector<std::string>& args, const fs::path& out) {
  return cbtest::StartProgram(CB_SOAK_BINARY, args, {}, out.string(), "");
}

// What a round found wrong, as text.
struct Findings {
  std::string failures;
  void Expect(bool ok, const std::string& what) {
    if (!ok) failures += what + "\n";
  }
};

// The pages the store holds work for read back whole: picture, history and every step, and
// the kept picture.
void CheckPages(platform::PreferenceStore& store, Findings& f) {
  platform::PreferenceStore::SetInstance(&store);
  for (const std::string& key : store.Keys()) {
    int album = -1, tile = -1;
    char rest[16] = {};
    if (std::sscanf(key.c_str(), "Page/%d/%d/%15s", &album, &tile, rest) != 3) continue;
    const std::string part = rest;
    if (part == "history") {
      const app::PageArchive::Stored stored = app::PageArchive::Read(album, tile, true);
      int version = 0, width = 0, height = 0;
      std::istringstream(stored.history) >> version >> width >> height;
      const app::PageArchive::Restored r = app::PageArchive::Decode(stored, width, height);
      f.Expect(r.picture && r.history && r.problem.empty(), key + ": " + r.problem);
    } else if (part == "kept") {
      const auto bytes = platform::Base64Decode(store.GetString(key));
      platform::Image image;
      std::string error;
      f.Expect(bytes && platform::DecodeImage(*bytes, image, error), key + " does not decode: " + error);
    }
  }
  platform::PreferenceStore::SetInstance(nullptr);
}

// Every picture and PDF under its final name is whole; the temporary names are returned.
std::vector<fs::path> CheckFiles(const fs::path& data, Findings& f, std::map<std::string, int>& kinds) {
  std::vector<fs::path> temporary;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const std::string name = it->path().filename().string();
    const std::string ext = it->path().extension().string();
    if (platform::IsTemporaryFileName(name)) {
      temporary.push_back(it->path());
      continue;
    }
    if (ext == ".png" || ext == ".jpg") {
      std::string bytes = ReadText(it->path()), error;
      platform::Image image;
      f.Expect(platform::DecodeImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), image, error),
               it->path().string() + " is not whole: " + error);
      ++kinds[ext];
    } else if (ext == ".pdf") {
      std::string pdf = ReadText(it->path());
      while (!pdf.empty() && (pdf.back() == '\n' || pdf.back() == '\r')) pdf.pop_back();
      f.Expect(pdf.rfind("%PDF-", 0) == 0 && pdf.size() > 5 && pdf.compare(pdf.size() - 5, 5, "%%EOF") == 0,
               it->path().string() + " is not a whole PDF");
      ++kinds[ext];
    }
  }
  return temporary;
}

class CrashSafety : public ::testing::TestWithParam<int> {};

TEST_P(CrashSafety, AKillAtAnyMomentLeavesTheLastSaveAndWholeFiles) {
  const int shard = GetParam();
  cbtest::TempDir dir;
  const fs::path data = dir.path() / "data";
  std::mt19937 rng(1000 + static_cast<unsigned>(shard));
  std::string expected = Hex(soak::StoreDigest(platform::PreferenceStore(":memory:")));
  std::vector<fs::path> leftovers;
  std::map<std::string, int> killedDuring, files;
  int midCommit = 0, commits = 0, cleaned = 0;
  const int rounds = RoundsPerShard();
  const auto started = Clock::now();

  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("shard " + std::to_string(shard) + ", round " + std::to_string(round));
    const fs::path journalPath = dir.path() / ("journal-" + std::to_string(round));
    const pid_t child = StartChild({"--focus", "colouring", "--ops", "100000000", "--seed",
                                    std::to_string(shard * 1000 + round), "--data-dir", data.string(), "--journal",
                                    journalPath.string(), "--quiet", "--max-growth-mb", "0"},
                                   dir.path() / "child.txt");
    ASSERT_GT(child, 0) << "cannot start " CB_SOAK_BINARY;

    // One round in eight is killed while the app starts; the others once it runs, after up to
    // 60 actions of colouring and saving (about a second's worth) and a moment of the next:
    // counted in actions, so a busy machine kills as far into the work as a quiet one.
    const bool duringStart = round % 8 == 3;
    int status = 0;
    pid_t ended = 0;  // the child's id once it has ended
    if (duringStart) {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 60)(rng)));
    } else {
      const auto deadline = Clock::now() + std::chrono::seconds(60);
      while (!ReadJournal(journalPath).ready && Clock::now() < deadline &&
             (ended = waitpid(child, &status, WNOHANG)) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      ASSERT_TRUE(ended == 0 && ReadJournal(journalPath).ready)
          << "the child " << (ended != 0 ? Ending(status) : "was not ready in 60 s") << ":\n"
          << ReadText(dir.path() / "child.txt");
      // The last round's leftovers went when this one started.
      for (const fs::path& p : leftovers) EXPECT_FALSE(fs::exists(p)) << p << " was not removed at the start";
      cleaned += static_cast<int>(leftovers.size());
      leftovers.clear();
      const int actions = std::uniform_int_distribution<int>(0, 60)(rng);
      while (ReadJournal(journalPath).ops < actions && Clock::now() < deadline &&
             (ended = waitpid(child, &status, WNOHANG)) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 15000)(rng)));
    }
    // The child must still be running when the kill comes, and must end by that kill alone: a
    // crash of its own (a SIGSEGV, an abort) or an early exit is a fault of the app, not a kill.
    if (ended == 0) ended = waitpid(child, &status, WNOHANG);
    const bool early = ended != 0;
    if (!early) {
      kill(child, SIGKILL);
      ASSERT_EQ(waitpid(child, &status, 0), child);
    }
    ASSERT_TRUE(!early && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child " << Ending(status) << (early ? " before it was killed" : " instead of by the kill")
        << ", in round " << round << " (soak --focus colouring --seed " << shard * 1000 + round
        << "):\n" << ReadText(dir.path() / "child.txt");

    const Journal j = ReadJournal(journalPath);
    ++killedDuring[j.openBegin ? "a commit" : j.lastOp.empty() ? "the start" : j.lastOp];
    midCommit += j.openBegin ? 1 : 0;
    commits += j.commits;
    if (j.lastEnd) expected = *j.lastEnd;

    Findings f;
    {
      platform::log::Capture log;
      platform::PreferenceStore store((data / "prefs.sqlite").string());
      f.Expect(!store.inMemoryFallback() && !store.readOnly() && store.movedAsideTo().empty(),
               "the store does not open as it is: " + store.lastError());
      for (const auto& line : log.lines())
        f.Expect(line.level == platform::log::Level::Debug || line.level == platform::log::Level::Info,
                 "opening the store said: " + line.text);
      const std::string found = Hex(soak::StoreDigest(store));
      f.Expect(found == expected || (j.openBegin && found == *j.openBegin),
               "the store holds " + found + ", not the last finished save " + expected +
                   (j.openBegin ? " nor the one begun, " + *j.openBegin : std::string()));
      expected = found;
      CheckPages(store, f);
    }
    files.clear();
    for (const fs::path& p : CheckFiles(data, f, files))
      if (!duringStart) leftovers.push_back(p);
    ASSERT_EQ(f.failures, "") << "killed during " << (j.openBegin ? "a commit" : j.lastOp);
  }

  std::string during;
  for (const auto& [what, n] : killedDuring) during += " " + what + " " + std::to_string(n) + ",";
  std::printf("crash safety, shard %d: %d rounds in %.1f s; %d commits, %d kills in the middle of one; killed during%s "
              "and %d unfinished files removed at the next start; whole files: %d png/jpg, %d pdf\n",
              shard, rounds, std::chrono::duration<double>(Clock::now() - started).count(), commits, midCommit,
              during.c_str(), cleaned, files[".png"] + files[".jpg"], files[".pdf"]);
  // The rounds did what they are for: they saved work and wrote files.
  EXPECT_GT(commits, rounds);
  EXPECT_GT(files[".png"] + files[".jpg"] + files[".pdf"], 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, CrashSafety, ::testing::Range(0, kShards));

}  // namespace
