#pragma once
// Worker threads for work that touches no engine object (classifying a stroke, decoding...).
// One pool per runtime, made on first use with `RuntimeOptions::threadPoolWorkers` workers
// (-1: processor count - 1, at least one). Items are queued by value and run in order of
// queueing; they hand results back with Runtime::Post. An exception thrown by an item is caught
// on the worker and reported on the main thread, with its text, during the next queue step.
//
// With zero workers the pool runs each item on the main thread, in the queue step of the next
// frame: tests get a deterministic order.
//
// When the runtime ends, items still queued are dropped (their count is logged), the running
// ones finish and the workers are joined.
#include <cstddef>
#include <functional>

namespace Engine {

class ThreadPool {
 public:
  using Item = std::function<void()>;

  // The pool of the current runtime.
  static ThreadPool& Current();
  // Processor count - 1, at least one.
  static int DefaultWorkerCount();

  virtual ~ThreadPool() = default;
  // Thread-safe.
  virtual void Queue(Item item) = 0;
  virtual int workerCount() const = 0;
  // Items queued and not yet started.
  virtual size_t PendingCount() const = 0;
};

}  // namespace Engine
