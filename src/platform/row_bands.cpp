// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Index: [SECTION] the helpers, [SECTION] a pass
#include "platform/row_bands.h"

#include <algorithm>

#if !defined(__EMSCRIPTEN__)
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>
#endif

namespace platform {

#if defined(__EMSCRIPTEN__)

int RowWorkerThreads() { return 0; }

namespace detail {
void RunRowBands(int rows, int, BandFn fn, void* context) { fn(context, 0, rows, 0); }
}  // namespace detail

#else

namespace {

// [SECTION] the helpers --------------------------------------------------------------------

// Helpers wait for a pass; a pass is handed out band by band to whoever is free, the caller
// first among them, and the caller waits until the last band is done.
class Helpers {
 public:
  Helpers() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int helpers = std::min(kMaxRowWorkers - 1, static_cast<int>(cores) - 1);
    for (int k = 0; k < helpers; ++k) threads_.emplace_back([this, k] { Loop(k + 1); });
  }
  ~Helpers() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  int threads() const { return static_cast<int>(threads_.size()); }

  // False when another pass holds the helpers: the caller then runs its pass alone.
  bool Run(int rows, int band, detail::BandFn fn, void* context) {
    std::unique_lock<std::mutex> busy(pass_, std::try_to_lock);
    if (!busy.owns_lock()) return false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      fn_ = fn;
      context_ = context;
      rows_ = rows;
      band_ = band;
      next_.store(0, std::memory_order_relaxed);
      left_ = (rows + band - 1) / band;
      ++generation_;
    }
    wake_.notify_all();
    Work(0);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return left_ == 0; });
    return true;
  }

 private:
  void Loop(int worker) {
    std::uint64_t seen = 0;
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
        if (stop_) return;
        seen = generation_;
      }
      Work(worker);
    }
  }

  // Takes bands until none is left; the one who finishes the last wakes the caller.
  void Work(int worker) {
    int finished = 0;
    for (int first; (first = next_.fetch_add(band_, std::memory_order_relaxed)) < rows_;) {
      fn_(context_, first, std::min(rows_, first + band_), worker);
      ++finished;
    }
    if (finished == 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    left_ -= finished;
    if (left_ == 0) done_.notify_all();
  }

  std::vector<std::thread> threads_;
  std::mutex pass_;  // held by the pass under way
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  bool stop_ = false;
  std::uint64_t generation_ = 0;
  detail::BandFn fn_ = nullptr;
  void* context_ = nullptr;
  int rows_ = 0, band_ = 1, left_ = 0;
  std::atomic<int> next_{0};
};

Helpers& TheHelpers() {
  static Helpers helpers;
  return helpers;
}

std::atomic<bool> g_started{false};

}  // namespace

int RowWorkerThreads() { return g_started.load() ? TheHelpers().threads() : 0; }

// [SECTION] a pass -------------------------------------------------------------------------

namespace detail {
void RunRowBands(int rows, int minRows, BandFn fn, void* context) {
  minRows = std::max(1, minRows);
  if (rows < 2 * minRows) {
    fn(context, 0, rows, 0);
    return;
  }
  Helpers& helpers = TheHelpers();
  g_started.store(true);
  const int workers = helpers.threads() + 1;
  if (workers < 2) {
    fn(context, 0, rows, 0);
    return;
  }
  // Two bands a worker, so one slow thread (a busy core) holds up the pass less.
  const int band = std::max(minRows, (rows + 2 * workers - 1) / (2 * workers));
  if (!helpers.Run(rows, band, fn, context)) fn(context, 0, rows, 0);
}
}  // namespace detail

#endif

}  // namespace platform
