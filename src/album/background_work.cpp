#include "album/background_work.h"

#include <exception>

#include "engine/core/debug.h"

namespace app {

BackgroundWork& BackgroundWork::Instance() {
  static BackgroundWork work;
  return work;
}

BackgroundWork::~BackgroundWork() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void BackgroundWork::Post(std::function<void()> job, std::function<void()> done) {
  {
    std::lock_guard lock(mutex_);
    items_.push_back({std::move(job), std::move(done), false});
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  }
  wake_.notify_one();
}

void BackgroundWork::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || next_ < items_.size(); });
    if (stop_) return;
    Item& item = items_[next_];
    std::function<void()> job = std::move(item.job);
    lock.unlock();
    // A job that throws loses only its own work.
    try {
      if (job) job();
    } catch (const std::exception&) {
    }
    lock.lock();
    items_[next_].finished = true;
    ++next_;
    finished_.notify_all();
  }
}

void BackgroundWork::Poll(std::size_t limit) {
  for (std::size_t n = 0; n < limit; ++n) {
    std::function<void()> done;
    {
      std::lock_guard lock(mutex_);
      if (items_.empty() || !items_.front().finished) return;
      done = std::move(items_.front().done);
      items_.pop_front();
      --next_;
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
    {
      std::unique_lock lock(mutex_);
      if (items_.empty()) return;
      finished_.wait(lock, [this] { return items_.front().finished; });
    }
    Poll(1);
  }
}

void BackgroundWork::WaitForJobs() {
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return next_ == items_.size(); });
}

std::size_t BackgroundWork::pending() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

}  // namespace app
