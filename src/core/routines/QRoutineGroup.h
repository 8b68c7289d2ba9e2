#pragma once
// A scheduler group: a queue of QRoutines in run order, sub-groups sorted by ascending priority,
// an optional cap on how many routines of its top-level tree run at once, a target object whose
// destruction or deactivation removes the group (cancelling its routines), and tracked assets
// destroyed with it. Groups are shared: make them with Create (or std::make_shared).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/routines/QRoutine.h"
#include "core/routines/QRoutineAsync.h"
#include "core/routines/QRoutineMaster.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class QRoutineGroup : public std::enable_shared_from_this<QRoutineGroup> {
 public:
  using Ptr = std::shared_ptr<QRoutineGroup>;

  explicit QRoutineGroup(std::string name, Engine::GameObject* targetObject = nullptr,
                         int32_t maxRoutinesPerFrame = -1, int32_t emptyTimeout = -1);
  QRoutineGroup(const QRoutineGroup&) = delete;
  QRoutineGroup& operator=(const QRoutineGroup&) = delete;
  ~QRoutineGroup();
  static Ptr Create(std::string name, Engine::GameObject* targetObject = nullptr, int32_t maxRoutinesPerFrame = -1,
                    int32_t emptyTimeout = -1) {
    return std::make_shared<QRoutineGroup>(std::move(name), targetObject, maxRoutinesPerFrame, emptyTimeout);
  }

  // Sub-groups.
  void AddSubGroup(const Ptr& subGroup);
  bool InsertSubGroupAtIndex(const Ptr& subGroup, int32_t index);
  bool AddSubGroupBefore(const Ptr& subGroup, const Ptr& other);
  bool AddSubGroupAfter(const Ptr& subGroup, const Ptr& other);
  // Marks the group removed, cancels the routines of its tree, destroys its tracked assets.
  bool RemoveSubGroup(const Ptr& subGroup);
  Ptr GetSubGroupWithTarget(const Engine::GameObject* target) const;
  // The sub-group bound to the object, made when missing; the standard group for none.
  Ptr GetAutomaticSubGroupWithTarget(Engine::GameObject* target);

  // Starting. A start on a group that is removed or not below the master group goes to the
  // standard group, with an error.
  QRoutinePtr StartQRoutine(StartQRoutineOptions options);
  QRoutinePtr StartQRoutine(Engine::Routine routine, QRoutineAction finishedAction = {},
                            QRoutineAction canceledAction = {});
  QRoutinePtr StartQRoutine(Engine::Routine routine, std::string name);
  template <class T>
  std::shared_ptr<QRoutineT<T>> StartQRoutine(StartQRoutineOptions options);
  template <class T>
  std::shared_ptr<QRoutineT<T>> StartQRoutine(Engine::Routine routine, QRoutineAction finishedAction = {},
                                              QRoutineAction canceledAction = {});
  // A routine without steps whose only work is the start action.
  QRoutinePtr StartQAction(QRoutineAction action, QRoutineAction finishedAction = {},
                           QRoutineAction canceledAction = {});
  Engine::Routine StartQActionAndWait(QRoutineAction action, QRoutineAction finishedAction = {},
                                      QRoutineAction canceledAction = {});
  // A routine whose first step starts the QRoutine here and waits for it (run it nested).
  Engine::Routine StartQRoutineAndWait(StartQRoutineOptions options);
  Engine::Routine StartQRoutineAndWait(Engine::Routine routine, QRoutineAction finishedAction = {},
                                       QRoutineAction canceledAction = {});

  // Start here; the operation completes once the routine has ended.
  std::shared_ptr<QRoutineAsync> StartQRoutineAsync(Engine::Routine routine, QRoutineAction finishedAction = {},
                                                    QRoutineAction canceledAction = {});
  template <class T>
  std::shared_ptr<QRoutineAsyncT<T>> StartQRoutineAsync(Engine::Routine routine, QRoutineAction finishedAction = {},
                                                        QRoutineAction canceledAction = {}) {
    auto op = std::make_shared<QRoutineAsyncT<T>>(
        StartQRoutine<T>(std::move(routine), std::move(finishedAction), std::move(canceledAction)));
    QRoutineMaster::WatchAsync(op);
    return op;
  }

  void TrackAsset(Engine::Object* asset);

  const std::string& Name() const { return name_; }
  const std::string& FullPathName();
  Ptr parentGroup() const { return parentGroup_.lock(); }
  Ptr RootParentGroup() const;
  const std::vector<QRoutinePtr>& RoutineQueue() const { return routineQueue_; }
  const std::vector<Ptr>& SubGroups() const { return subGroups_; }
  std::vector<Engine::Object*> TrackedAssets() const;
  bool HasTargetObject() const { return hasTargetObject_; }
  Engine::GameObject* TargetObject() const { return targetObject_.get(); }
  const std::string& TargetName() const { return targetName_; }
  bool Removed() const { return removed_; }
  void SetRemoved(bool removed) { removed_ = removed; }
  int32_t MaxRoutinesPerFrame() const { return maxRoutinesPerFrame_; }
  int32_t Priority() const { return priority_; }
  void SetPriority(int32_t priority);
  bool CanBeCanceledBeforeFinish() const { return canBeCanceled_; }
  void SetCanBeCanceledBeforeFinish(bool value) { canBeCanceled_ = value; }
  bool CanTrackAssets() const { return canTrackAssets_; }
  void SetCanTrackAssets(bool value) { canTrackAssets_ = value; }
  int32_t EmptyTimeout() const { return emptyTimeout_; }
  int32_t CreationTime() const { return creationTime_; }

  int32_t CurrentRunningRoutineCount() const;
  bool HasRoutines() const;
  bool EmptyTimeoutHit() const;
  // With a target: true when it is destroyed or not active itself.
  bool TargetObjectDestroyed() const;

 private:
  bool AddSubGroupNextTo(const Ptr& subGroup, const Ptr& other, bool after);
  friend class QRoutineMaster;

  template <class R>
  std::shared_ptr<R> Start(StartQRoutineOptions& options);
  bool ValidForStart() const;
  void LogMovedToStandardGroup(const std::string& routineName) const;
  void AddRoutineToQueue(const QRoutinePtr& routine);
  void SortSubGroupsByPriority();
  void AdoptSubGroup(const Ptr& subGroup);
  void CancelAllRoutines();
  void DestroyTrackedAssets();

  // The frame pass of a direct sub-group of the master.
  void FramePass();
  void RemoveDeadSubGroups();
  void StepRunning();
  void StartQueued(int32_t& runningCount, int32_t parentCap);
  void Prune(std::vector<QRoutinePtr>& graveyard);
  // True when this group or one below it limits the routines started per frame.
  bool AnyCap() const;

  std::weak_ptr<QRoutineGroup> parentGroup_;
  std::string name_;
  std::string fullPathName_;
  bool fullPathComputed_ = false;
  std::vector<QRoutinePtr> routineQueue_;
  std::vector<Ptr> subGroups_;
  std::vector<Engine::Ref<Engine::Object>> trackedAssets_;
  bool canBeCanceled_ = true;
  bool canTrackAssets_ = true;
  bool hasTargetObject_ = false;
  Engine::Ref<Engine::GameObject> targetObject_;
  std::string targetName_;
  bool removed_ = false;
  int32_t creationTime_ = 0;
  int32_t emptyTimeout_ = -1;
  int32_t priority_ = 1000;
  int32_t maxRoutinesPerFrame_ = -1;
  // The queue may hold routines not started yet (set when one is added, cleared by a start
  // pass that walked the whole queue).
  bool mayHaveQueued_ = false;
  // QRoutine::EndedCount at the last prune that left only running routines.
  uint64_t endedSeen_ = ~uint64_t{0};
};

template <class R>
std::shared_ptr<R> QRoutineGroup::Start(StartQRoutineOptions& options) {
  if (!ValidForStart()) return nullptr;
  auto routine = std::make_shared<R>(shared_from_this(), std::move(options));
  AddRoutineToQueue(routine);
  return routine;
}

template <class T>
std::shared_ptr<QRoutineT<T>> QRoutineGroup::StartQRoutine(StartQRoutineOptions options) {
  if (auto started = Start<QRoutineT<T>>(options)) return started;
  LogMovedToStandardGroup(options.name);
  return QRoutineMaster::StandardGroup()->Start<QRoutineT<T>>(options);
}

template <class T>
std::shared_ptr<QRoutineT<T>> QRoutineGroup::StartQRoutine(Engine::Routine routine, QRoutineAction finishedAction,
                                                           QRoutineAction canceledAction) {
  StartQRoutineOptions options;
  options.routine = std::move(routine);
  options.finishedAction = std::move(finishedAction);
  options.canceledAction = std::move(canceledAction);
  return StartQRoutine<T>(std::move(options));
}

template <class T>
std::shared_ptr<QRoutineT<T>> QRoutine::StartQRoutine(Engine::Routine routine, QRoutineAction finishedAction,
                                                      QRoutineAction canceledAction) {
  return QRoutineMaster::StandardGroup()->StartQRoutine<T>(std::move(routine), std::move(finishedAction),
                                                           std::move(canceledAction));
}

template <class T>
std::shared_ptr<QRoutineAsyncT<T>> QRoutine::StartQRoutineAsync(Engine::Routine routine, QRoutineAction finishedAction,
                                                                QRoutineAction canceledAction) {
  return QRoutineMaster::StandardGroup()->StartQRoutineAsync<T>(std::move(routine), std::move(finishedAction),
                                                                std::move(canceledAction));
}
