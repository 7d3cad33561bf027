// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Passes split into bands of rows: every row is done once, by some thread, whether the pass is
// split, too small to split, or called from several threads at once.
#include "platform/row_bands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Counts how often each row of a pass was done; true when each was done once.
bool EachRowOnce(int rows, int minRows, std::vector<int>* workersSeen = nullptr) {
  std::vector<std::atomic<int>> done(static_cast<std::size_t>(rows));
  platform::ForRowBands(rows, minRows, [&](int first, int last, int worker) {
    EXPECT_LE(0, first);
    EXPECT_LT(first, last);
    EXPECT_LE(last, rows);
    EXPECT_GE(worker, 0);
    EXPECT_LT(worker, platform::kMaxRowWorkers);
    for (int y = first; y < last; ++y) done[static_cast<std::size_t>(y)].fetch_add(1);
    if (workersSeen) (*workersSeen)[static_cast<std::size_t>(worker)] = 1;
  });
  for (const auto& d : done)
    if (d.load() != 1) return false;
  return true;
}

}  // namespace

TEST(RowBands, EveryRowIsDoneOnceSplitOrNot) {
  struct Case {
    int rows, minRows;
  } cases[] = {{1, 1}, {7, 4}, {8, 4}, {1000, 1}, {1001, 16}, {4096, 128}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows, bands of at least " << c.minRows);
    EXPECT_TRUE(EachRowOnce(c.rows, c.minRows));
  }
  // Too few rows to split: the calling thread does them all.
  std::vector<int> seen(platform::kMaxRowWorkers, 0);
  EXPECT_TRUE(EachRowOnce(7, 4, &seen));
  EXPECT_EQ(seen, std::vector<int>({1, 0, 0, 0}));
}

// The browser build has no threads: its passes run on the calling one alone.
#if !defined(__EMSCRIPTEN__)
TEST(RowBands, PassesFromSeveralThreadsAtOnceEachDoEveryRow) {
  std::atomic<int> good{0};
  std::vector<std::thread> callers;
  for (int k = 0; k < 6; ++k)
    callers.emplace_back([&] {
      for (int i = 0; i < 50; ++i) good += EachRowOnce(512, 8) ? 1 : 0;
    });
  for (std::thread& t : callers) t.join();
  EXPECT_EQ(good.load(), 6 * 50);
}
#endif
