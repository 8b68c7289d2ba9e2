/*
 * Runs a dummy actor through a loop of three states whose steps are looked up by name. Init
 * registers the steps, names the states and enters Idle; Idle waits and hands over to
 * RandomAction, which acts at once and goes back to Idle or on to RunToNewPoint, which ends in
 * Idle again. The waiting steps are coroutines that hold a weak handle to the component and test
 * it after each wait, since the object can be destroyed meanwhile.
 */
#include "actors/Actor_Dummy_StateMachine.h"

#include <string>
#include <vector>

#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Network.h"
#include "data/charts/AvatarActionChartData.h"
#include "data/charts/AvatarEmoteChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/MessageHandlers.h"
#include "engine/NavMesh.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "net/requests/ChatType.h"

namespace {

constexpr const char* kLinesList = "2927";

// Returns at least one piece, so a random index into the result is valid: "a||b" gives "a", "" and
// "b", and an empty text gives one empty piece.
std::vector<std::string> SplitAtBar(const std::string& text) {
  std::vector<std::string> out;
  for (size_t start = 0;;) {
    const size_t bar = text.find('|', start);
    out.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) return out;
    start = bar + 1;
  }
}

}  // namespace

Engine::MemberTable Actor_Dummy_StateMachine::MakeMemberTable() {
  return Engine::MemberTableBuilder<Actor_Dummy_StateMachine>("Actor_Dummy_StateMachine")
      .Field("avatar", &Actor_Dummy_StateMachine::avatar)
      .Build();
}
KVRT_BUNDLE_COMPONENT(Actor_Dummy_StateMachine);
// Its steps are message handlers found by name.
KVRT_REGISTER_TYPE(Actor_Dummy_StateMachine);

void Actor_Dummy_StateMachine::RegisterSteps() {
  // The function-local static makes the registration run once for all dummies, however often Init
  // is called.
  static const bool registered = [] {
    using M = Engine::MessageHandlers;
    using Self = Actor_Dummy_StateMachine;
    M::RegisterRoutine<Self>("Idle_Enter", [](Self& m, const Engine::MessageArgument&) { return m.Idle_Enter(); });
    M::Register<Self>("RandomAction_Enter", [](Self& m, const Engine::MessageArgument&) { m.RandomAction_Enter(); });
    M::RegisterRoutine<Self>("RunToNewPoint_Enter",
                             [](Self& m, const Engine::MessageArgument&) { return m.RunToNewPoint_Enter(); });
    return true;
  }();
  (void)registered;
}

void Actor_Dummy_StateMachine::Init() {
  if (!stateMachineInitialized()) {
    RegisterSteps();
    // The names stand in the order of the DummyAIState values, and each with "_Enter" added is the
    // name of its registered step.
    InitStateMachine({"Idle", "RunToNewPoint", "RandomAction"});
  }
  ChangeState(DummyAIState::Idle);
}

Engine::Routine Actor_Dummy_StateMachine::Idle_Enter() { return IdleEnter(Engine::Ref<Actor_Dummy_StateMachine>(this)); }

Engine::Routine Actor_Dummy_StateMachine::IdleEnter(Engine::Ref<Actor_Dummy_StateMachine> self) {
  co_yield Engine::WaitForSeconds{static_cast<float>(Engine::Random::Range(10, 30))};
  if (self) self->ChangeState(DummyAIState::RandomAction);
}

void Actor_Dummy_StateMachine::RandomAction_Enter() { RandomAction(Engine::Random::Range(0, 4)); }

// Draw 0 leaves early because its state finds its own way back to Idle. The other draws end in
// Idle even without an actor or a chart entry, so the loop goes on.
void Actor_Dummy_StateMachine::RandomAction(int32_t draw) {
  Actor_Dummy* actor = avatar.get();
  if (draw == 0) {
    ChangeState(DummyAIState::RunToNewPoint);
    return;
  }
  if (actor && draw == 1) {
    if (auto emote = AvatarEmoteChartData::GetRandomDef()) actor->Emote(emote, std::string(), false);
  } else if (actor && draw == 2) {
    if (auto action = AvatarActionChartData::GetRandomDef()) actor->Action(action);
  } else if (actor && draw == 3) {
    const auto ids = ListChartData::GetListWithDefID(kLinesList);
    if (ids && !ids->empty()) {
      // The integer range leaves out its upper bound, so size() is a valid limit; the empty list
      // was ruled out above.
      const std::string& id = (*ids)[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(ids->size())))];
      const std::vector<std::string> pieces = SplitAtBar(LocalizationChartData::GetString(id));
      actor->Chat(pieces[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(pieces.size())))],
                  static_cast<int>(ChatType::Safe));
    }
  }
  ChangeState(DummyAIState::Idle);
}

Engine::Routine Actor_Dummy_StateMachine::RunToNewPoint_Enter() {
  return RunToNewPointEnter(Engine::Ref<Actor_Dummy_StateMachine>(this));
}

// A point without a navigation-mesh point within 50 units is skipped: the dummy idles again.
Engine::Routine Actor_Dummy_StateMachine::RunToNewPointEnter(Engine::Ref<Actor_Dummy_StateMachine> self) {
  Actor_Dummy* actor = self ? self->avatar.get() : nullptr;
  Actor_Mover_World* mover = actor ? actor->Mover() : nullptr;
  if (mover) {
    Engine::Vector3 at = self->transform()->position();
    at.x += Engine::Random::Range(-5.0f, 5.0f);
    at.z += Engine::Random::Range(-5.0f, 5.0f);
    Engine::NavMeshHit hit;
    if (Engine::NavMesh::SamplePosition(at, hit, 50, 1)) {
      mover->NavigateToPos(hit.position);
      // The walk gets half a second to pick up speed; without it the first speed test could still
      // see a standing dummy and end the run at once.
      co_yield Engine::WaitForSeconds{0.5f};
      // Component, actor and mover are tested again each frame, because any of them can go during
      // a yield.
      while (self && self->avatar && self->avatar->Mover() && self->avatar->Mover()->VelocityMagnitude > 0.2f)
        co_yield nullptr;
    }
  }
  if (self) self->ChangeState(DummyAIState::Idle);
}
