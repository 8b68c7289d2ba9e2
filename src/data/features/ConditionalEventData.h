#pragma once
// The scene's conditional events, as the scene data authors them: lists of conditional event
// assets, each with its def, prerequisites, conditions, events for the interface and actions on
// completion. The conditional event manager (world/ConditionalEventManager.h) evaluates them.
// The latest ConditionalEventData awoken is the static instance; it reads as none once that
// object is destroyed.
#include <string>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/DataAsset.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

// One condition, event or action: its kind and its value.
struct ConditionalEventObject {
  KVRT_MEMBERS(ConditionalEventObject)

 public:
  std::string type;
  std::string value;
};

class ConditionalEvent : public Engine::DataAsset {
  KVRT_TYPE(ConditionalEvent, DataAsset, "ConditionalEvent")
  KVRT_MEMBERS(ConditionalEvent)

 public:
  ConditionalEvent() = default;
  ConditionalEvent(const ConditionalEvent&) = default;

  std::string Description;
  std::string conditionalDefID;  // its ConditionalEventDef
  std::vector<Engine::Ref<ConditionalEvent>> prerequisiteList;
  std::vector<ConditionalEventObject> conditionals;
  std::vector<ConditionalEventObject> events;  // for the interface ("showTip" among them)
  std::vector<ConditionalEventObject> onComplete;
  bool setUserVar = true;  // store completion in the def's user variable bit
  bool autoComplete = false;
  float nextConditionalCheckDelay = 0;
  bool disable = false;
  bool forceExecute = false;
  // "PASSED", or "FAILED " and the reason of the last failure.
  std::string passStatus;
};

class ConditionalEventList : public Engine::DataAsset {
  KVRT_TYPE(ConditionalEventList, DataAsset, "ConditionalEventList")
  KVRT_MEMBERS(ConditionalEventList)

 public:
  ConditionalEventList() = default;
  ConditionalEventList(const ConditionalEventList&) = default;

  std::vector<Engine::Ref<ConditionalEvent>> conditionals;
};

class ConditionalEventData : public ManagedBehaviour {
  KVRT_TYPE(ConditionalEventData, ManagedBehaviour, "ConditionalEventData")
  KVRT_MEMBERS(ConditionalEventData)

 public:
  ConditionalEventData() = default;
  ConditionalEventData(const ConditionalEventData& other)
      : ManagedBehaviour(other), ConditionalEventLists(other.ConditionalEventLists) {}

  std::vector<Engine::Ref<ConditionalEventList>> ConditionalEventLists;

  inline static Engine::Ref<ConditionalEventData> instance;

  void MAwake() override;
  void MOnDestroy() override;
};
