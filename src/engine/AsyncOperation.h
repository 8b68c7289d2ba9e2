#pragma once
#include <memory>

#include "engine/Delegate.h"

namespace Engine {

// An operation that finishes in a later frame (scene loads, web requests, bundle loads...).
// Routines can wait for it with `co_yield op`.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  bool isDone() const { return done_; }
  // Whether a routine waiting for it may go on in this frame's routine step.
  virtual bool ReadyToResume() const { return done_; }
  float progress() const { return progress_; }
  bool allowSceneActivation = true;
  int priority = 0;
  // Called once, when the operation completes.
  Delegate<void(AsyncOperation&)> completed;

  void SetProgress(float p) { progress_ = p; }
  void Complete() {
    if (done_) return;
    done_ = true;
    progress_ = 1.0f;
    completed.Invoke(*this);
  }

 private:
  bool done_ = false;
  float progress_ = 0.0f;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace Engine
