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
  if (!instance_) {
    auto* go = Engine::GameObject::Create("QRoutine Master");
    Engine::SceneManager::DontDestroyOnLoad(go);
    instance_ = go->AddComponent<QRoutineMaster>();
  }
  return instance_.get();
}

const std::shared_ptr<QRoutineGroup>& QRoutineMaster::MasterGroup() {
  if (!masterGroup_ || masterGroup_->Removed()) masterGroup_ = QRoutineGroup::Create("Master");
  // The tree runs only while the master object exists.
  if (!instance_ && Engine::Runtime::Exists() && !Engine::Runtime::Current().IsQuitting()) Instance();
  return masterGroup_;
}

const std::shared_ptr<QRoutineGroup>& QRoutineMaster::StandardGroup() {
  // Made anew when removed, or when the master group it hung under was removed and replaced.
  const auto& master = MasterGroup();
  if (!standardGroup_ || standardGroup_->Removed() || standardGroup_->parentGroup() != master) {
    standardGroup_ = QRoutineGroup::Create("Standard");
    master->AddSubGroup(standardGroup_);
  }
  return standardGroup_;
}

void QRoutineMaster::TrackAsset(Engine::Object* asset) {
  if (!currentActiveQRoutine_) return;
  if (auto group = currentActiveQRoutine_->parentGroup()) group->TrackAsset(asset);
}

bool QRoutineMaster::GuardedAdvance(Engine::Routine::Handle handle, QRoutine* owner, bool* failed) {
  // An ended routine stays ended (its finish may have failed and be tried again): never resume it.
  if (handle.done()) return false;
  // Restored afterwards, so that a routine started inside a step leaves the outer one active.
  QRoutine* previous = currentActiveQRoutine_;
  currentActiveQRoutine_ = owner;
  handle.resume();
  currentActiveQRoutine_ = previous;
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
  auto master = std::move(masterGroup_);
  auto standard = std::move(standardGroup_);
  masterGroup_.reset();
  standardGroup_.reset();
  instance_ = nullptr;
  currentActiveQRoutine_ = nullptr;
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
