// BackgroundWork: one worker thread for the slow parts of keeping pictures (PNG encoding and
// decoding, Base64), so that no frame waits for them. A job runs on the worker; its `done`
// runs afterwards on the main thread, in the order the jobs were posted, from Poll (each
// frame) or Finish (before quitting). Jobs must not touch the scene or the preference store;
// their `done` may.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace app {

class BackgroundWork {
 public:
  static BackgroundWork& Instance();

  BackgroundWork() = default;
  ~BackgroundWork();
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;

  void Post(std::function<void()> job, std::function<void()> done);
  // Main thread: runs the `done` of every job that has finished, in order. At most `limit`.
  void Poll(std::size_t limit = static_cast<std::size_t>(-1));
  // Main thread: waits for every posted job and runs its `done`.
  void Finish();
  // Main thread: waits until every posted job has run on the worker; their `done` waits for
  // the next Poll.
  void WaitForJobs();
  // Jobs posted whose `done` has not run yet.
  std::size_t pending() const;

 private:
  struct Item {
    std::function<void()> job, done;
    bool finished = false;
  };
  void Loop();

  mutable std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::deque<Item> items_;  // oldest first; the worker runs the first unfinished one
  std::size_t next_ = 0;    // index in items_ of the next job to run
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace app
