// The reset-target sweep over the program's own registered types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/Reset.h"
#include "engine/MemberTableBuilder.h"
#include "engine/TypeRegistry.h"
#include "util/core/CoreSharedUtils.h"

namespace {

// The list sits in a function-local static, so it exists from the first call on and outlives a
// test; a test has to clear it before it counts.
std::vector<std::string>& ResetTargetCalls() {
  static std::vector<std::string> calls;
  return calls;
}

class ResetTargetHolder {
  KVRT_MEMBERS(ResetTargetHolder)

 public:
  static void Twice() { ResetTargetCalls().push_back("Twice"); }
  static void Unmarked() { ResetTargetCalls().push_back("Unmarked"); }
  static void Once() { ResetTargetCalls().push_back("Once"); }
  void Instance() { ResetTargetCalls().push_back("Instance"); }
};

Engine::MemberTable ResetTargetHolder::MakeMemberTable() {
  // A new marker object for each call, so Twice carries two separate markers rather than one
  // listed twice.
  const auto mark = [] { return std::make_shared<CoreResetTarget>(); };
  return Engine::MemberTableBuilder<ResetTargetHolder>("Tests.ResetTargetHolder")
      .StaticMethod("Twice", &ResetTargetHolder::Twice, {mark(), mark()})
      .StaticMethod("Unmarked", &ResetTargetHolder::Unmarked)
      .StaticMethod("Once", &ResetTargetHolder::Once, {mark()})
      .Method("Instance", &ResetTargetHolder::Instance, {mark()})
      .Build();
}
KVRT_REGISTER_TYPE(ResetTargetHolder);

TEST(CoreResetTargetsTest, EachMarkerOfAClassLevelMethodCallsItOnce) {
  ResetTargetCalls().clear();
  ASSERT_NE(CoreSharedUtils::GetTypeFromAllUserTypes("Tests.ResetTargetHolder"), nullptr);
  EXPECT_NE(CoreSharedUtils::GetTypeFromAllPublicTypes("Tests.ResetTargetHolder"), nullptr);
  EXPECT_EQ(CoreSharedUtils::GetTypeFromAllUserTypes("Tests.NoSuchType"), nullptr);
  const int calls = CoreReset::HandleCoreResetTargets();
  // Twice is called once per marker, two times, and Once one time, which makes 3. Unmarked has no
  // marker, and Instance is marked but needs an object, so neither shows up. The order is that of
  // the registration above.
  EXPECT_EQ(ResetTargetCalls(), (std::vector<std::string>{"Twice", "Twice", "Once"}));
  // The program's own code carries no marker.
  EXPECT_EQ(calls, 3);
}

}  // namespace
