/*
 * Describes the conditional event types to the engine by pairing member names with member
 * pointers, and keeps track of the current scene's data object. The tables nest as the data does:
 * the component holds lists, a list holds events, and an event holds type and value pairs.
 */
#include "data/features/ConditionalEventData.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable ConditionalEventObject::MakeMemberTable() {
  return Engine::MemberTableBuilder<ConditionalEventObject>("ConditionalEvent/Object")
      .Field("type", &ConditionalEventObject::type)
      .Field("value", &ConditionalEventObject::value)
      .Build();
}

Engine::MemberTable ConditionalEvent::MakeMemberTable() {
  using C = ConditionalEvent;
  // A member has to be listed here to be part of the table. passStatus is listed as well, although
  // it holds an outcome and not a condition.
  return Engine::MemberTableBuilder<C>("ConditionalEvent")
      .Field("Description", &C::Description)
      .Field("conditionalDefID", &C::conditionalDefID)
      .Field("prerequisiteList", &C::prerequisiteList)
      .Field("conditionals", &C::conditionals)
      .Field("events", &C::events)
      .Field("onComplete", &C::onComplete)
      .Field("setUserVar", &C::setUserVar)
      .Field("autoComplete", &C::autoComplete)
      .Field("nextConditionalCheckDelay", &C::nextConditionalCheckDelay)
      .Field("disable", &C::disable)
      .Field("forceExecute", &C::forceExecute)
      .Field("passStatus", &C::passStatus)
      .Build();
}
KVRT_BUNDLE_DATA_ASSET(ConditionalEvent);

Engine::MemberTable ConditionalEventList::MakeMemberTable() {
  return Engine::MemberTableBuilder<ConditionalEventList>("ConditionalEventList")
      .Field("conditionals", &ConditionalEventList::conditionals)
      .Build();
}
KVRT_BUNDLE_DATA_ASSET(ConditionalEventList);

Engine::MemberTable ConditionalEventData::MakeMemberTable() {
  return Engine::MemberTableBuilder<ConditionalEventData>("ConditionalEventData")
      .Field("ConditionalEventLists", &ConditionalEventData::ConditionalEventLists)
      .Build();
}
KVRT_BUNDLE_COMPONENT(ConditionalEventData);

void ConditionalEventData::MAwake() {
  ManagedBehaviour::MAwake();
  // The latest object to awake takes the slot, replacing an earlier one.
  instance = this;
}

void ConditionalEventData::MOnDestroy() {
  ManagedBehaviour::MOnDestroy();
  // Clears the slot only if this object still holds it. If A awakes, then B, and A is destroyed
  // afterwards, B stays the instance.
  if (instance.get() == this) instance = nullptr;
}
