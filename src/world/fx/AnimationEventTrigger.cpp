/*
 * Compares the id carried by an animation event with the component's own and registers the handler
 * through which such events arrive.
 */
#include "world/fx/AnimationEventTrigger.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"
#include "engine/MessageHandlers.h"
#include "engine/TypeRegistry.h"

Engine::MemberTable AnimationEventTrigger::MakeMemberTable() {
  return Engine::MemberTableBuilder<AnimationEventTrigger>("AnimationEventTrigger")
      .Field("id", &AnimationEventTrigger::id)
      .Build();
}
KVRT_BUNDLE_COMPONENT(AnimationEventTrigger);
KVRT_REGISTER_TYPE(AnimationEventTrigger);

bool AnimationEventTrigger::OnAnimEvent(const std::string& eventId) { return eventId == id; }

namespace {
// Clip events name "OnAnimEvent"; the lookup walks the type chain, so derived receivers share it.
const bool gAnimEventHandler = [] {
  // The call is virtual, so a derived class's override runs; the returned answer is dropped here.
  Engine::MessageHandlers::Register<AnimationEventTrigger>(
      "OnAnimEvent", [](AnimationEventTrigger& t, const Engine::MessageArgument& a) { t.OnAnimEvent(a.stringParameter); });
  // The value only gives the static initialiser something to store, which makes the registration
  // run at startup.
  return true;
}();
}  // namespace
