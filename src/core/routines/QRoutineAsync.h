#pragma once
// The asynchronous starts: an operation that completes on the main thread once its QRoutine is
// neither queued nor running (checked by the master after each frame pass).
#include <memory>

#include "core/routines/QRoutine.h"
#include "engine/AsyncOperation.h"

class QRoutineAsync : public Engine::AsyncOperation {
 public:
  explicit QRoutineAsync(QRoutinePtr routine) : routine_(std::move(routine)) {}
  const QRoutinePtr& routine() const { return routine_; }

 private:
  QRoutinePtr routine_;
};

template <class T>
class QRoutineAsyncT : public QRoutineAsync {
 public:
  explicit QRoutineAsyncT(std::shared_ptr<QRoutineT<T>> routine) : QRoutineAsync(routine), typed_(std::move(routine)) {}
  const T& Result() const { return typed_->Result(); }

 private:
  std::shared_ptr<QRoutineT<T>> typed_;
};
