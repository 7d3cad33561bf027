// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/background_work.h"

#include <algorithm>
#include <exception>

#include "engine/core/debug.h"
#include "engine/core/engine.h"

namespace app {

// Runs posted jobs on worker threads and hands their follow-ups back to the main thread. Post
// files an item under the next sequence number, Loop takes the numbers in turn and marks each item
// finished, and Poll removes finished items and runs their done. The mutex is released while a job
// or a done runs, so either may call Post.
BackgroundWork& BackgroundWork::Instance() {
  static BackgroundWork work;
  return work;
}

BackgroundWork::~BackgroundWork() {
  {
    // Set under the lock, so a worker about to sleep cannot miss the change. Jobs not yet started
    // are dropped; Finish has to run first if they matter.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void BackgroundWork::Post(std::function<void()> job, std::function<void()> done, bool ordered) {
  {
    std::lock_guard lock(mutex_);
    items_.emplace(posted_++, Item{std::move(job), std::move(done), ordered, false});
#ifndef __EMSCRIPTEN__
    // The first Post starts the workers; they block on the mutex until this scope ends.
    if (threads_.empty())
      for (int i = 0; i < kWorkers; ++i) threads_.emplace_back([this] { Loop(); });
#endif
  }
  wake_.notify_one();
  // The frame loop takes the finished work in; it must not sleep through it.
  if (engine::Engine::HasCurrent()) engine::Engine::Current().Wake();
}

void BackgroundWork::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || nextStart_ < posted_; });
    if (stop_) return;
    const std::uint64_t seq = nextStart_++;
    // The item stays in the map while its job runs. Only finished items are erased, so at(seq)
    // still finds it afterwards.
    std::function<void()> job = std::move(items_.at(seq).job);
    lock.unlock();
    // A job that throws loses only its own work.
    try {
      if (job) job();
    } catch (const std::exception&) {
    }
    lock.lock();
    items_.at(seq).finished = true;
    finished_.notify_all();
  }
}

BackgroundWork::Items::iterator BackgroundWork::Runnable() {
  // With 4 ordered and running, 5 ordered and finished, 6 unordered and finished, this returns 6;
  // 5 waits until 4 is erased.
  for (auto it = items_.begin(); it != items_.end(); ++it)
    if (it->second.finished && (!it->second.ordered || it == items_.begin())) return it;
  return items_.end();
}

#ifdef __EMSCRIPTEN__
void BackgroundWork::RunPosted() {
  while (nextStart_ < posted_) {
    const std::uint64_t seq = nextStart_++;
    std::function<void()> job = std::move(items_.at(seq).job);
    try {
      if (job) job();
    } catch (const std::exception&) {
    }
    items_.at(seq).finished = true;
  }
}
#endif

void BackgroundWork::Poll(std::size_t limit) {
#ifdef __EMSCRIPTEN__
  RunPosted();
#endif
  if (lockstep_) WaitForJobs();
  for (std::size_t n = 0; n < limit; ++n) {
    std::function<void()> done;
    {
      std::lock_guard lock(mutex_);
      auto it = Runnable();
      if (it == items_.end()) return;
      // Taken out and erased before it runs, so a done that throws is not run again.
      done = std::move(it->second.done);
      items_.erase(it);
    }
    try {
      if (done) done();
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("Background work: ") + e.what());
    }
  }
}

void BackgroundWork::Finish() {
  for (;;) {
#ifdef __EMSCRIPTEN__
    RunPosted();
#endif
    {
      std::unique_lock lock(mutex_);
      if (items_.empty()) return;
      // Cannot wait for ever on order alone: the first item is runnable once finished.
      finished_.wait(lock, [this] { return Runnable() != items_.end(); });
    }
    Poll(1);
  }
}

void BackgroundWork::WaitForJobs() {
#ifdef __EMSCRIPTEN__
  RunPosted();
#endif
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] {
    return std::all_of(items_.begin(), items_.end(), [](const auto& i) { return i.second.finished; });
  });
}

std::size_t BackgroundWork::pending() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

}  // namespace app
