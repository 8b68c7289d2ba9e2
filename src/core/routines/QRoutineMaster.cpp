#include "core/routines/QRoutineMaster.h"

#include "core/routines/QRoutine.h"
#include "core/routines/QRoutineAsync.h"
#include "core/routines/QRoutineGroup.h"
#include <algorithm>

#include "engine/GameObject.h"
#include "core/logging/Dbg.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

void QRoutineMaster::Init() {
  if (QRoutineMaster* master = Instance()) master->CoreReset();
}

void QRoutineMaster::CoreReset() {
  MasterGroup();
  StandardGroup();
}

QRoutineMaster* QRoutineMaster::Instance() {
  if (!_instance) {
    auto* go = Engine::GameObject::Create("QRoutine Master");
    Engine::SceneManager::DontDestroyOnLoad(go);
    _instance = go->AddComponent<QRoutineMaster>();
  }
  return _instance.get();
}

const std::shared_ptr<QRoutineGroup>& QRoutineMaster::MasterGroup() {
  if (!_masterGroup || _masterGroup->Removed()) _masterGroup = QRoutineGroup::Create("Master");
  // The tree runs only while the master object exists.
  if (!_instance && Engine::Runtime::Exists() && !Engine::Runtime::Current().IsQuitting()) Instance();
  return _masterGroup;
}

const std::shared_ptr<QRoutineGroup>& QRoutineMaster::StandardGroup() {
  // Made anew when removed, or when the master group it hung under was removed and replaced.
  const auto& master = MasterGroup();
  if (!_standardGroup || _standardGroup->Removed() || _standardGroup->parentGroup() != master) {
    _standardGroup = QRoutineGroup::Create("Standard");
    master->AddSubGroup(_standardGroup);
  }
  return _standardGroup;
}

void QRoutineMaster::TrackAsset(Engine::Object* asset) {
  if (!_currentActiveQRoutine) return;
  if (auto group = _currentActiveQRoutine->parentGroup()) group->TrackAsset(asset);
}

bool QRoutineMaster::GuardedAdvance(Engine::Routine::Handle handle, QRoutine* owner, bool* failed) {
  // An ended routine stays ended (its finish may have failed and be tried again): never resume it.
  if (handle.done()) return false;
  // Restored afterwards, so that a routine started inside a step leaves the outer one active.
  QRoutine* previous = _currentActiveQRoutine;
  _currentActiveQRoutine = owner;
  handle.resume();
  _currentActiveQRoutine = previous;
  auto& promise = handle.promise();
  if (promise.error) {
    Dbg::LogException(std::exchange(promise.error, nullptr));
    if (failed) *failed = true;
    return false;
  }
  return !handle.done();
}

std::vector<std::shared_ptr<QRoutine>>& QRoutineMaster::Graveyard() {
  static std::vector<std::shared_ptr<QRoutine>> graveyard;
  return graveyard;
}

void QRoutineMaster::ResetStatics() {
  auto master = std::move(_masterGroup);
  auto standard = std::move(_standardGroup);
  _masterGroup.reset();
  _standardGroup.reset();
  _instance = nullptr;
  _currentActiveQRoutine = nullptr;
  Graveyard().clear();
  pendingAsync_.clear();
}

void QRoutineMaster::WatchAsync(std::shared_ptr<QRoutineAsync> operation) {
  Instance();
  pendingAsync_.push_back(std::move(operation));
}

void QRoutineMaster::Update() {
  const auto& master = MasterGroup();
  tempSubGroups_.assign(master->SubGroups().begin(), master->SubGroups().end());
  for (const auto& group : tempSubGroups_) group->FramePass();
  tempSubGroups_.clear();
  // Ended routines leave their frames here, outside every step.
  auto& graveyard = Graveyard();
  for (auto& r : graveyard) r->ReleaseFrames();
  graveyard.clear();
  if (!pendingAsync_.empty()) {
    auto done = std::partition(pendingAsync_.begin(), pendingAsync_.end(),
                               [](const auto& op) { return op->routine() && op->routine()->Running(); });
    std::vector<std::shared_ptr<QRoutineAsync>> completed(std::make_move_iterator(done),
                                                          std::make_move_iterator(pendingAsync_.end()));
    pendingAsync_.erase(done, pendingAsync_.end());
    // A completion listener that throws is logged; the other operations still complete.
    for (auto& op : completed) {
      try {
        op->Complete();
      } catch (...) {
        Dbg::LogException(std::current_exception());
      }
    }
  }
}
