/*
 * Drives a three-state component through its changes and checks the order in which its enter,
 * update and exit steps run. Handlers are registered under names made of state and step, and the
 * component calls those that exist. A's enter is a routine lasting several frames, so requests
 * made meanwhile have to wait. The log of calls together with isChangingState shows when each
 * change ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/StateComponent.h"
#include "support/TestRuntime.h"

using namespace Engine;

namespace {
enum class PetState { A, B, C };

class PetMachine : public StateComponent {
  KVRT_TYPE(PetMachine, StateComponent, "Tests.PetMachine")

 public:
  std::vector<std::string> log;
  // The names follow the enum's order, so that a PetState value is also the position of its name:
  // A is 0, C is 2.
  void Setup() { InitStateMachine({"A", "B", "C"}); }

  static Routine AEnter(PetMachine* self) {
    self->log.push_back("A_Enter");
    // ChangeState runs the routine up to the first yield; two frames reach the second and third
    // yields, and the third frame runs past the loop.
    for (int i = 0; i < 3; ++i) co_yield nullptr;
    self->log.push_back("A_Enter done");
  }

  static void Register() {
    // A change waits for a step registered as a routine to end, whereas the plain handlers below
    // finish within the call.
    MessageHandlers::RegisterRoutine<PetMachine>("A_Enter", [](PetMachine& m, const MessageArgument&) { return AEnter(&m); });
    MessageHandlers::Register<PetMachine>("A_Update", [](PetMachine& m, const MessageArgument&) { m.log.push_back("A_Update"); });
    MessageHandlers::Register<PetMachine>("A_Exit", [](PetMachine& m, const MessageArgument&) { m.log.push_back("A_Exit"); });
    MessageHandlers::Register<PetMachine>("B_Enter", [](PetMachine& m, const MessageArgument&) { m.log.push_back("B_Enter"); });
    MessageHandlers::Register<PetMachine>("C_Enter", [](PetMachine& m, const MessageArgument&) { m.log.push_back("C_Enter"); });
    MessageHandlers::Register<PetMachine>("C_Update", [](PetMachine& m, const MessageArgument&) { m.log.push_back("C_Update"); });
  }
};
}  // namespace

TEST(StateComponentTest, RequestsDuringARoutineEnterAreHeldAndTheNewestWins) {
  TestRuntime t;
  PetMachine::Register();
  auto* m = GameObject::Create("pet")->AddComponent<PetMachine>();
  m->Setup();
  t.Frames(1);
  m->ChangeState(PetState::A);
  EXPECT_TRUE(m->isChangingState());
  m->ChangeState(PetState::B);
  t.Frames(1);
  // Replaces the held request for B. The state still reads A because A's enter has yet to end.
  m->ChangeState(PetState::C);
  EXPECT_EQ(m->State<PetState>(), PetState::A);
  t.Frames(1);
  EXPECT_TRUE(m->isChangingState());
  t.Frames(1);  // the third frame's resumption ends A's enter
  EXPECT_EQ(m->State<PetState>(), PetState::C);
  EXPECT_FALSE(m->isChangingState());
  // No A_Update during A's change, B never entered; C updates once per frame from the next one.
  EXPECT_EQ(m->log, (std::vector<std::string>{"A_Enter", "A_Enter done", "A_Exit", "C_Enter"}));
  t.Frames(2);
  EXPECT_EQ(m->log.back(), "C_Update");
  // The four entries above plus one C_Update for each of the two frames.
  EXPECT_EQ(m->log.size(), 6u);
  // Asking for the current state does nothing.
  m->ChangeState(PetState::C);
  EXPECT_FALSE(m->isChangingState());
  EXPECT_EQ(m->log.size(), 6u);
}

TEST(StateComponentTest, StatesWithoutStepsAndBadRequests) {
  TestRuntime t;
  PetMachine::Register();
  auto* m = GameObject::Create("pet")->AddComponent<PetMachine>();
  m->ChangeState(PetState::B);  // not set up: refused with an error
  // -1 means that no state has been entered.
  EXPECT_EQ(m->currentState(), -1);
  EXPECT_TRUE(t.log().Contains("not set up"));
  m->Setup();
  m->ChangeState(PetState::B);
  EXPECT_EQ(m->State<PetState>(), PetState::B);
  EXPECT_FALSE(m->isChangingState());
  // 7 lies outside the three names given to Setup, so the request is refused and the state stays
  // B.
  m->ChangeState(static_cast<PetState>(7));
  EXPECT_EQ(m->State<PetState>(), PetState::B);
  // Deactivating during a routine enter ends the change; the held request runs at the next Update.
  m->ChangeState(PetState::A);
  // Held, because A's routine enter is still waiting for frames.
  m->ChangeState(PetState::C);
  m->gameObject()->SetActive(false);
  EXPECT_FALSE(m->isChangingState());
  m->gameObject()->SetActive(true);
  t.Frames(1);
  EXPECT_EQ(m->State<PetState>(), PetState::C);
}
