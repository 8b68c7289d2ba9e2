/*
 * Runs queued items on worker threads that share one deque, one mutex and one condition variable.
 * Queue pushes an item and wakes a worker; Work takes the oldest and runs it with the mutex free.
 * With no workers, Queue posts the item to the runtime instead. At shutdown OnRuntimeDestroyed
 * sets the stop flag, clears the deque and joins the threads.
 */
#include "engine/ThreadPool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/RuntimeService.h"

namespace Engine {
namespace {

// Runs an item; an exception goes to the main thread as a report.
void RunItem(Runtime& rt, const ThreadPool::Item& item) {
  try {
    item();
  } catch (...) {
    // An exception leaving a thread's function would end the process, so it travels as an
    // exception_ptr and is rethrown inside the posted call.
    rt.Post([e = std::current_exception()] { std::rethrow_exception(e); });
  }
}

class RuntimeThreadPool final : public ThreadPool, public RuntimeService<RuntimeThreadPool> {
 public:
  RuntimeThreadPool() : runtime_(Runtime::Current()) {
    const int wanted = runtime_.options().threadPoolWorkers;
    const int workers = wanted < 0 ? DefaultWorkerCount() : wanted;
    workers_.reserve(static_cast<size_t>(workers));
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
  }

  void Queue(Item item) override {
    if (workers_.empty()) {
      Runtime* rt = &runtime_;
      runtime_.Post([rt, item = std::move(item)] { RunItem(*rt, item); });
      return;
    }
    {
      std::lock_guard lock(mutex_);
      // Once shutdown has begun, items are refused silently; the warning counts only those already
      // in the deque.
      if (stopping_) return;
      items_.push_back(std::move(item));
    }
    wake_.notify_one();
  }

  int workerCount() const override { return static_cast<int>(workers_.size()); }

  size_t PendingCount() const override {
    std::lock_guard lock(mutex_);
    return items_.size();
  }

  void OnRuntimeDestroyed() override {
    size_t dropped = 0;
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      dropped = items_.size();
      items_.clear();
    }
    // The mutex is free by now: a waiting worker must take it again to see the flag, so joining
    // under it would hang.
    wake_.notify_all();
    for (auto& w : workers_) w.join();
    if (dropped > 0) Debug::LogWarning("ThreadPool: " + std::to_string(dropped) + " queued items dropped at shutdown");
    RuntimeService::OnRuntimeDestroyed();
  }

 private:
  void Work() {
    while (true) {
      Item item;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !items_.empty(); });
        if (stopping_) return;
        item = std::move(items_.front());
        items_.pop_front();
      }
      RunItem(runtime_, item);
    }
  }

  Runtime& runtime_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Item> items_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace

ThreadPool& ThreadPool::Current() { return RuntimeThreadPool::Get(); }

int ThreadPool::DefaultWorkerCount() {
  // hardware_concurrency may answer 0 when the count is unknown: 0 - 1 gives -1, raised to 1. With
  // 8 the result is 7.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::max(1, cores - 1);
}

}  // namespace Engine
