#pragma once
// The scheduler's persistent object: runs the frame pass of every top-level group once per frame
// from the "Master" root; routines started without a group go to "Standard".
#include <memory>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class QRoutine;
class QRoutineAsync;
class QRoutineGroup;

class QRoutineMaster : public SceneBehaviour {
  KVRT_TYPE(QRoutineMaster, SceneBehaviour, "QRoutineMaster")

 public:
  // Only the frame pass: the late and fixed lists need not visit the master.
  QRoutineMaster() { SetFrameEvents(kUpdate); }
  QRoutineMaster(const QRoutineMaster& other) : SceneBehaviour(other) { SetFrameEvents(kUpdate); }

  // Makes sure the master object, the master group and the standard group exist.
  static void Init();
  static QRoutineMaster* Instance();
  static const std::shared_ptr<QRoutineGroup>& MasterGroup();
  static const std::shared_ptr<QRoutineGroup>& StandardGroup();
  static QRoutine* CurrentActiveQRoutine() { return currentActiveQRoutine_; }
  static void SetCurrentActiveQRoutine(QRoutine* routine) { currentActiveQRoutine_ = routine; }
  // Tracks the asset on the group of the routine whose step is running.
  static void TrackAsset(Engine::Object* asset);

  // Runs `handle` to its next yield for `owner`; a failure is logged, counts as the end and sets
  // `*failed`. Returns whether the routine is still going.
  static bool GuardedAdvance(Engine::Routine::Handle handle, QRoutine* owner, bool* failed = nullptr);

  // Completes `operation` once its routine has ended.
  static void WatchAsync(std::shared_ptr<QRoutineAsync> operation);

  // Forgets the groups and the instance (tests, and a fresh runtime).
  static void ResetStatics();

  void CoreReset();

 protected:
  void Update() override;

 private:
  friend class QRoutineGroup;
  static std::vector<std::shared_ptr<QRoutine>>& Graveyard();

  inline static Engine::Ref<QRoutineMaster> instance_;
  inline static std::shared_ptr<QRoutineGroup> masterGroup_;
  inline static std::shared_ptr<QRoutineGroup> standardGroup_;
  inline static QRoutine* currentActiveQRoutine_ = nullptr;
  inline static std::vector<std::shared_ptr<QRoutineAsync>> pendingAsync_;
  std::vector<std::shared_ptr<QRoutineGroup>> tempSubGroups_;
};
