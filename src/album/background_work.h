// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// BackgroundWork: worker threads for the slow parts of keeping pictures (PNG encoding and
// decoding, Base64, preparing a page), so that no frame waits for them. A job runs on a
// worker; its `done` runs afterwards on the main thread, from Poll (each frame) or Finish
// (before quitting). The `done` of ordered jobs (the store writes) run in the order the jobs
// were posted, whichever finishes first; an unordered job's `done` runs as soon as it has
// finished. Jobs must not touch the scene or the preference store; their `done` may.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace app {

class BackgroundWork {
 public:
  static BackgroundWork& Instance();

  static constexpr int kWorkers = 2;

  BackgroundWork() = default;
  ~BackgroundWork();
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;

  void Post(std::function<void()> job, std::function<void()> done, bool ordered = true);
  // Main thread: runs the `done` of jobs that have finished, as far as their order allows. At
  // most `limit`.
  void Poll(std::size_t limit = static_cast<std::size_t>(-1));
  // Main thread: waits for every posted job and runs its `done`.
  void Finish();
  // Main thread: waits until every posted job has run on the worker; their `done` waits for
  // the next Poll.
  void WaitForJobs();
  // In lockstep (offscreen runs, whose frames are fixed), Poll first waits for every posted
  // job, so a session plays out the same, frame for frame, however busy the machine is.
  void SetLockstep(bool on) { lockstep_ = on; }
  bool lockstep() const { return lockstep_; }
  // Jobs posted whose `done` has not run yet.
  std::size_t pending() const;

 private:
  struct Item {
    std::function<void()> job, done;
    bool ordered = true;
    bool finished = false;
  };
  using Items = std::map<std::uint64_t, Item>;  // by the order of posting
  void Loop();
#ifdef __EMSCRIPTEN__
  // The browser build has no threads: posted jobs run here, on the main thread.
  void RunPosted();
#endif
  // The first item whose `done` may run now, or end.
  Items::iterator Runnable();

  mutable std::mutex mutex_;
  std::condition_variable wake_, finished_;
  Items items_;
  std::uint64_t posted_ = 0;     // jobs posted
  std::uint64_t nextStart_ = 0;  // the next job a worker takes
  bool stop_ = false;
  bool lockstep_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace app
