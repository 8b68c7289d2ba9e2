/*
 * Schedules routines in a tree of groups, each with its own queue and with sub-groups ordered by
 * priority. Starts that a removed or detached group cannot take go to the standard group.
 * FramePass treats the tree below a group in a fixed order: drop sub-groups whose target is gone,
 * step running routines, start queued ones within the limits, then move ended ones to the master's
 * graveyard. Routine code and its actions can change the lists during a pass, so the loops that
 * run them go by index and hold copies of the sub-group pointers.
 */
#include "core/routines/QRoutineGroup.h"

#include <algorithm>

#include "core/logging/Dbg.h"
#include "engine/Time.h"
#include "util/core/CoreSharedUtils.h"

// The target's name is copied because the object may be destroyed before the group is.
// hasTargetObject_ remembers that there was a target, which a reference gone null no longer shows.
// For both limits -1 means none.
QRoutineGroup::QRoutineGroup(std::string name, Engine::GameObject* targetObject, int32_t maxRoutinesPerFrame,
                             int32_t emptyTimeout)
    : name_(std::move(name)),
      hasTargetObject_(targetObject != nullptr),
      targetObject_(targetObject),
      targetName_(targetObject ? targetObject->name() : "No target"),
      creationTime_(static_cast<int32_t>(Engine::Time::time())),
      emptyTimeout_(emptyTimeout),
      maxRoutinesPerFrame_(maxRoutinesPerFrame) {}

QRoutineGroup::~QRoutineGroup() = default;

// --- sub-groups ---

void QRoutineGroup::AdoptSubGroup(const Ptr& subGroup) { subGroup->parentGroup_ = weak_from_this(); }

// Lower values come first, and the passes walk the list in this order, so a lower number is
// stepped and started earlier.
void QRoutineGroup::SortSubGroupsByPriority() {
  CoreSharedUtils::InsertionSort(&subGroups_, [](const Ptr& a, const Ptr& b) {
    return a->priority_ < b->priority_ ? -1 : (a->priority_ > b->priority_ ? 1 : 0);
  });
}

void QRoutineGroup::AddSubGroup(const Ptr& subGroup) {
  if (removed_ || !subGroup) {
    Dbg::LogError("#ROUTINE# Unable to add sub group " + (subGroup ? subGroup->name_ : std::string()) +
                            " as the parent group is invalid");
    return;
  }
  AdoptSubGroup(subGroup);
  subGroups_.push_back(subGroup);
  SortSubGroupsByPriority();
}

// An index equal to the size appends. The sort that follows still puts priority first: a group of
// priority 5 inserted at 0, before one of priority 1, ends up behind it.
bool QRoutineGroup::InsertSubGroupAtIndex(const Ptr& subGroup, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) > subGroups_.size()) {
    Dbg::LogError("Cannot insert subgroup at index " + std::to_string(index) + " in group " + name_);
    return false;
  }
  AdoptSubGroup(subGroup);
  subGroups_.insert(subGroups_.begin() + index, subGroup);
  SortSubGroupsByPriority();
  return true;
}

bool QRoutineGroup::AddSubGroupNextTo(const Ptr& subGroup, const Ptr& other, bool after) {
  if (!other) {
    Dbg::LogError(std::string("Cannot add subgroup ") + (after ? "after" : "before") + " null group in group " + name_);
    return false;
  }
  AdoptSubGroup(subGroup);
  auto it = std::find(subGroups_.begin(), subGroups_.end(), other);
  if (it == subGroups_.end()) {
    Dbg::LogError("Unable to find subgroup " + other->name_ + " in group " + name_);
    return false;
  }
  subGroups_.insert(after ? it + 1 : it, subGroup);
  SortSubGroupsByPriority();
  return true;
}

bool QRoutineGroup::AddSubGroupBefore(const Ptr& subGroup, const Ptr& other) { return AddSubGroupNextTo(subGroup, other, false); }

bool QRoutineGroup::AddSubGroupAfter(const Ptr& subGroup, const Ptr& other) { return AddSubGroupNextTo(subGroup, other, true); }

// Cancelling can run actions that alter the lists, so the size is read anew on each turn and the
// local pointer keeps the entry alive. Cancelled routines stay in the queue until Prune moves
// them.
void QRoutineGroup::CancelAllRoutines() {
  for (size_t i = 0; i < subGroups_.size(); ++i) {
    Ptr sub = subGroups_[i];
    sub->CancelAllRoutines();
  }
  for (size_t i = 0; i < routineQueue_.size(); ++i) {
    QRoutinePtr r = routineQueue_[i];
    r->Cancel();
  }
}

void QRoutineGroup::DestroyTrackedAssets() {
  // The list is emptied before anything is destroyed, so a call that comes back here meanwhile
  // finds nothing to destroy twice.
  auto assets = std::move(trackedAssets_);
  trackedAssets_.clear();
  for (const auto& ref : assets) {
    Engine::Object* asset = ref.get();
    if (!asset) continue;
    DBG_LOG("#ROUTINE# Destroying tracked asset " + asset->name());
    if (dynamic_cast<Engine::GameObject*>(asset))
      Engine::Object::Destroy(asset);
    else
      Engine::Object::DestroyImmediate(asset);
  }
}

bool QRoutineGroup::RemoveSubGroup(const Ptr& subGroup) {
  auto it = std::find(subGroups_.begin(), subGroups_.end(), subGroup);
  if (!subGroup || it == subGroups_.end()) {
    Dbg::LogError("Unable to remove subgroup " + (subGroup ? subGroup->name_ : std::string()) +
                            " in group " + name_);
    return false;
  }
  Ptr keep = subGroup;  // the actions below may drop other holders
  // Set before the cancelling, so that ValidForStart already fails for this group and those below
  // it when a cancel action tries to start something here.
  keep->removed_ = true;
  keep->CancelAllRoutines();
  // Out of the tree nothing prunes it: its routines leave now, so that their frames are
  // released after the pass (a frame may hold its own group).
  keep->Prune(QRoutineMaster::Graveyard());
  keep->DestroyTrackedAssets();
  // Searched again because the cancel actions may have changed the list and made the first
  // iterator invalid.
  it = std::find(subGroups_.begin(), subGroups_.end(), keep);
  if (it != subGroups_.end()) subGroups_.erase(it);
  return true;
}

QRoutineGroup::Ptr QRoutineGroup::GetSubGroupWithTarget(const Engine::GameObject* target) const {
  for (const auto& g : subGroups_)
    if (g->hasTargetObject_ && g->targetObject_.get() == target) return g;
  return nullptr;
}

QRoutineGroup::Ptr QRoutineGroup::GetAutomaticSubGroupWithTarget(Engine::GameObject* target) {
  if (!target) return QRoutineMaster::StandardGroup();
  if (Ptr found = GetSubGroupWithTarget(target)) return found;
  auto group = Create(target->name(), target);
  AddSubGroup(group);
  return group;
}

// --- starting ---

bool QRoutineGroup::ValidForStart() const {
  // Valid when no group on the way up to the master group is removed.
  const auto& master = QRoutineMaster::MasterGroup();
  if (removed_) return false;
  Ptr parent = parentGroup_.lock();
  while (parent) {
    if (parent->removed_) return false;
    if (parent == master) return true;
    parent = parent->parentGroup_.lock();
  }
  // The walk ran out of parents without meeting the master group, so a detached group is refused
  // just like a removed one.
  return false;
}

void QRoutineGroup::LogMovedToStandardGroup(const std::string& routineName) const {
  // Names the dead group: this one or the first removed one above it (this one when the way up
  // merely ends before the master group).
  const std::string* dead = &name_;
  if (!removed_)
    for (Ptr p = parentGroup_.lock(); p; p = p->parentGroup_.lock())
      if (p->removed_) {
        dead = &p->name_;
        break;
      }
  Dbg::LogError("#ROUTINE# QRoutine " + routineName + " started on invalid/dead group " + *dead +
                ", moving to standard group");
}

// Newly added routines are ordered Now, then Next, then Later. A newer Now goes before older ones,
// a newer Next behind them: adding A as Later, B as Next, C as Now and D as Next gives C, B, D, A.
void QRoutineGroup::AddRoutineToQueue(const QRoutinePtr& routine) {
  mayHaveQueued_ = true;
  switch (routine->addPriority()) {
    case QRoutineAddPriority::Later: routineQueue_.push_back(routine); break;
    case QRoutineAddPriority::Now: routineQueue_.insert(routineQueue_.begin(), routine); break;
    case QRoutineAddPriority::Next: {
      auto it = std::find_if(routineQueue_.begin(), routineQueue_.end(),
                             [](const QRoutinePtr& r) { return r->addPriority() == QRoutineAddPriority::Later; });
      routineQueue_.insert(it, routine);
      break;
    }
  }
}

QRoutinePtr QRoutineGroup::StartQRoutine(StartQRoutineOptions options) {
  if (auto started = Start<QRoutine>(options)) return started;
  LogMovedToStandardGroup(options.name);
  return QRoutineMaster::StandardGroup()->Start<QRoutine>(options);
}

QRoutinePtr QRoutineGroup::StartQRoutine(Engine::Routine routine, QRoutineAction finishedAction,
                                         QRoutineAction canceledAction) {
  StartQRoutineOptions options;
  options.routine = std::move(routine);
  options.finishedAction = std::move(finishedAction);
  options.canceledAction = std::move(canceledAction);
  return StartQRoutine(std::move(options));
}

QRoutinePtr QRoutineGroup::StartQRoutine(Engine::Routine routine, std::string name) {
  StartQRoutineOptions options;
  options.name = std::move(name);
  options.routine = std::move(routine);
  return StartQRoutine(std::move(options));
}

QRoutinePtr QRoutineGroup::StartQAction(QRoutineAction action, QRoutineAction finishedAction,
                                        QRoutineAction canceledAction) {
  StartQRoutineOptions options;
  options.action = std::move(action);
  options.finishedAction = std::move(finishedAction);
  options.canceledAction = std::move(canceledAction);
  return StartQRoutine(std::move(options));
}

namespace {
Engine::Routine WaitForStarted(QRoutinePtr routine) {
  if (routine) co_yield routine->Wait();
}
}  // namespace

Engine::Routine QRoutineGroup::StartQActionAndWait(QRoutineAction action, QRoutineAction finishedAction,
                                                   QRoutineAction canceledAction) {
  // The action is started by this call, before the returned routine runs; StartQRoutineAndWait
  // starts on the first step instead.
  return WaitForStarted(StartQAction(std::move(action), std::move(finishedAction), std::move(canceledAction)));
}

namespace {
// Starts on the first step, so that nothing runs until the caller runs the routine.
Engine::Routine StartAndWait(std::shared_ptr<QRoutineGroup> group, std::shared_ptr<StartQRoutineOptions> options) {
  QRoutinePtr routine = group->StartQRoutine(std::move(*options));
  co_yield routine->Wait();
}
}  // namespace

Engine::Routine QRoutineGroup::StartQRoutineAndWait(StartQRoutineOptions options) {
  // shared_from_this lets the waiting coroutine keep the group alive until its first step, so the
  // group must be owned by a shared pointer.
  return StartAndWait(shared_from_this(), std::make_shared<StartQRoutineOptions>(std::move(options)));
}

Engine::Routine QRoutineGroup::StartQRoutineAndWait(Engine::Routine routine, QRoutineAction finishedAction,
                                                    QRoutineAction canceledAction) {
  StartQRoutineOptions options;
  options.routine = std::move(routine);
  options.finishedAction = std::move(finishedAction);
  options.canceledAction = std::move(canceledAction);
  return StartQRoutineAndWait(std::move(options));
}

std::shared_ptr<QRoutineAsync> QRoutineGroup::StartQRoutineAsync(Engine::Routine routine, QRoutineAction finishedAction,
                                                                 QRoutineAction canceledAction) {
  auto op = std::make_shared<QRoutineAsync>(
      StartQRoutine(std::move(routine), std::move(finishedAction), std::move(canceledAction)));
  QRoutineMaster::WatchAsync(op);
  return op;
}

// --- assets and queries ---

void QRoutineGroup::TrackAsset(Engine::Object* asset) {
  if (!canTrackAssets_ || !asset) return;
  for (const auto& ref : trackedAssets_)
    if (ref.get() == asset) return;
  trackedAssets_.emplace_back(asset);
}

std::vector<Engine::Object*> QRoutineGroup::TrackedAssets() const {
  std::vector<Engine::Object*> out;
  for (const auto& ref : trackedAssets_)
    if (ref) out.push_back(ref.get());
  return out;
}

const std::string& QRoutineGroup::FullPathName() {
  if (!fullPathComputed_) {
    // Built upwards from this name on the first call and then kept: C under B under a topmost A
    // gives A/B/C.
    fullPathName_ = name_;
    for (Ptr p = parentGroup_.lock(); p; p = p->parentGroup_.lock()) fullPathName_ = p->name_ + "/" + fullPathName_;
    fullPathComputed_ = true;
  }
  return fullPathName_;
}

QRoutineGroup::Ptr QRoutineGroup::RootParentGroup() const {
  Ptr root;
  for (Ptr p = parentGroup_.lock(); p; p = p->parentGroup_.lock()) root = p;
  return root;
}

void QRoutineGroup::SetPriority(int32_t priority) {
  if (priority == priority_) return;
  priority_ = priority;
  if (Ptr parent = parentGroup_.lock()) parent->SortSubGroupsByPriority();
}

int32_t QRoutineGroup::CurrentRunningRoutineCount() const {
  int32_t count = 0;
  for (const auto& g : subGroups_) count += g->CurrentRunningRoutineCount();
  for (const auto& r : routineQueue_)
    if (r->state() == QRoutineState::Running) ++count;
  return count;
}

bool QRoutineGroup::HasRoutines() const {
  if (!routineQueue_.empty()) return true;
  return std::any_of(subGroups_.begin(), subGroups_.end(), [](const Ptr& g) { return g->HasRoutines(); });
}

bool QRoutineGroup::EmptyTimeoutHit() const {
  if (emptyTimeout_ == -1 || HasRoutines()) return false;
  // Time runs from creation, cut to whole seconds, not from when the group became empty: created
  // at 12.7 with a timeout of 5, it is due from 17.0 on.
  return Engine::Time::time() - static_cast<float>(creationTime_) >= static_cast<float>(emptyTimeout_);
}

bool QRoutineGroup::TargetObjectDestroyed() const {
  if (!hasTargetObject_) return false;
  Engine::GameObject* target = targetObject_.get();
  return !target || !target->activeSelf();
}

// --- the frame pass ---

void QRoutineGroup::FramePass() {
  Ptr parent = parentGroup_.lock();
  const int32_t parentCap = parent ? parent->maxRoutinesPerFrame_ : -1;
  // The count only matters to a limit on starts.
  int32_t running = parentCap != -1 || AnyCap() ? CurrentRunningRoutineCount() : 0;
  RemoveDeadSubGroups();
  StepRunning();
  // running was counted before the steps, so a routine that ended in this pass still fills its
  // place: with a limit of 2 and two running, one of them ending now, the next queued one has to
  // wait for the next pass.
  StartQueued(running, parentCap);
  Prune(QRoutineMaster::Graveyard());
}

void QRoutineGroup::RemoveDeadSubGroups() {
  size_t i = 0;
  while (i < subGroups_.size()) {
    Ptr sub = subGroups_[i];
    sub->RemoveDeadSubGroups();
    // With canBeCanceled_ unset the group outlives its target until nothing in it is Running;
    // routines that are merely queued do not hold it back.
    const bool dead = sub->TargetObjectDestroyed() && (sub->canBeCanceled_ || sub->CurrentRunningRoutineCount() == 0);
    if (dead) RemoveSubGroup(sub);
    // Moves on only while sub is still in its place. After a removal the next group has slid to
    // index i and must be looked at too.
    if (i < subGroups_.size() && subGroups_[i] == sub) ++i;
  }
}

namespace {
// The routine's place after a step; the queue may have changed meanwhile.
size_t Relocate(const std::vector<QRoutinePtr>& queue, size_t i, const QRoutine* routine) {
  // If C in the queue A, B, C puts a Now routine in front, C moves from 2 to 3, and going on from
  // 2 would visit it again.
  if (i < queue.size() && queue[i].get() == routine) return i;
  for (size_t j = 0; j < queue.size(); ++j)
    if (queue[j].get() == routine) return j;
  return i;
}
}  // namespace

void QRoutineGroup::StepRunning() {
  for (size_t i = 0; i < subGroups_.size(); ++i) {
    Ptr sub = subGroups_[i];
    sub->StepRunning();
  }
  for (size_t i = 0; i < routineQueue_.size(); ++i) {
    // The raw pointer stays good even if the step removes this group, since Prune hands ended
    // routines to the graveyard instead of freeing them.
    QRoutine* r = routineQueue_[i].get();
    if (r->state() != QRoutineState::Running) continue;
    // A set noYield (left by the start step or set by this step) asks for one more step at once.
    r->Step();
    while (r->state() == QRoutineState::Running && r->noYield()) {
      r->ClearNoYield();
      r->Step();
    }
    r->ClearNoYield();
    i = Relocate(routineQueue_, i, r);
  }
}

void QRoutineGroup::StartQueued(int32_t& runningCount, int32_t parentCap) {
  int32_t cap = maxRoutinesPerFrame_;
  // The tighter limit holds, with -1 as none: own 6 under 4 gives 4, own -1 under 4 gives 4, own 3
  // under -1 stays 3. The result is passed down, so a sub-group cannot loosen it.
  if (cap == -1 || (parentCap != -1 && parentCap < cap)) cap = parentCap;
  for (size_t i = 0; i < subGroups_.size(); ++i) {
    Ptr sub = subGroups_[i];
    // The count is shared by reference across the tree, so sub-groups, served first, can use up
    // the places this group's own queue would need.
    sub->StartQueued(runningCount, cap);
  }
  if (!mayHaveQueued_) return;
  // Cleared first: a routine added by a start sets it again.
  mayHaveQueued_ = false;
  for (size_t i = 0; i < routineQueue_.size(); ++i) {
    if (cap != -1 && runningCount >= cap) {
      // Queued routines may be left over, so the flag keeps the next pass from skipping this
      // queue. With a limit of 2, one running and three queued, the first starts and the scan
      // stops here at 2.
      mayHaveQueued_ = true;
      break;
    }
    QRoutine* r = routineQueue_[i].get();
    if (r->state() != QRoutineState::Queued) continue;
    ++runningCount;
    r->Start();
    i = Relocate(routineQueue_, i, r);
  }
}

bool QRoutineGroup::AnyCap() const {
  if (maxRoutinesPerFrame_ != -1) return true;
  return std::any_of(subGroups_.begin(), subGroups_.end(), [](const Ptr& g) { return g->AnyCap(); });
}

// Compacts the queue in place and keeps the order of what stays. The graveyard takes over
// ownership because RemoveSubGroup can call this while one of the routines is still in the middle
// of its step.
void QRoutineGroup::Prune(std::vector<QRoutinePtr>& graveyard) {
  for (size_t i = 0; i < subGroups_.size(); ++i) subGroups_[i]->Prune(graveyard);
  // No routine ended anywhere since this queue held only running ones: nothing to move.
  const uint64_t ended = QRoutine::EndedCount();
  if (ended == endedSeen_) return;
  endedSeen_ = ended;
  auto keep = routineQueue_.begin();
  for (auto it = routineQueue_.begin(); it != routineQueue_.end(); ++it) {
    if (*it && (*it)->Running())
      *keep++ = std::move(*it);
    else if (*it)
      graveyard.push_back(std::move(*it));
  }
  routineQueue_.erase(keep, routineQueue_.end());
}
