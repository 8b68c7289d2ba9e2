/*
 * Keeps a coroutine waiting until a list of routines has emptied, dropping the ended ones on each
 * turn. The list and the display settings live in a shared state that the coroutine holds too, so
 * the wait does not depend on the collection object staying alive, and routines added meanwhile
 * are waited for as well. verbose is read once, when the wait is made.
 */
#include "core/routines/QRoutineCollection.h"

#include <algorithm>

#include "core/logging/Dbg.h"
#include "core/routines/QRoutineGroup.h"
#include "core/IProgressScreen.h"
#include "util/InvariantNumber.h"

QRoutineCollection::QRoutineCollection() : state_(std::make_shared<State>()) {}

const QRoutinePtr& QRoutineCollection::Add(const QRoutinePtr& routine) {
  state_->routines.push_back(routine);
  return routine;
}

Engine::Routine QRoutineCollection::WaitForQRoutines() {
  return Wait(state_, verbose);
}

namespace {
IProgressScreen* VisibleScreen() {
  IProgressScreen* screen = IProgressScreen::instance();
  return screen && screen->IsVisible() ? screen : nullptr;
}
}  // namespace

Engine::Routine QRoutineCollection::Wait(std::shared_ptr<State> state, bool logStates) {
  const float initialCount = static_cast<float>(state->routines.size());
  while (true) {
    auto& routines = state->routines;
    if (routines.empty()) {
      if (state->useProgressScreen)
        if (IProgressScreen* screen = VisibleScreen()) screen->SetState(ProgressScreenState::Spinner);
      co_yield QRoutine::NoYield();
      co_return;
    }
    std::erase_if(routines, [](const QRoutinePtr& r) { return !r || r->Canceled() || r->Finished(); });
    if (logStates) {
      for (const auto& r : routines) {
        auto group = r->parentGroup();
        DBG_LOG("#ROUTINE# " + r->RoutineName() + " State: " + ToString(r->state()) +
                " Group: " + (group ? group->Name() : std::string()));
      }
    }
    if (state->useProgressScreen) {
      if (IProgressScreen* screen = VisibleScreen()) {
        screen->SetState(ProgressScreenState::ProgressBar);
        // With 4 routines at the start and 1 left this gives (1 - 1/4) * 100 = 75. An empty list
        // has returned above, so initialCount is not zero here.
        const float percent = (1.0f - static_cast<float>(routines.size()) / initialCount) * 100.0f;
        screen->SetProgressLabelWithIndex(0, state->progressLabel + " " + Invariant::ToString(percent, "N0") + "%");
        screen->SetProgressBar(percent);
      }
    }
    co_yield nullptr;
  }
}
