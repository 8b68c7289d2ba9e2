#pragma once
// The scene's conditional events, as the scene data authors them, for the conditional event
// manager (which owns the events' type and evaluation). The latest one awoken is the static
// instance; it reads as none once that object is destroyed.
#include <memory>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Object.h"

class ConditionalEvent;

struct ConditionalEventList {
  std::vector<std::shared_ptr<ConditionalEvent>> conditionals;
};

class ConditionalEventData : public ManagedBehaviour {
  KVRT_TYPE(ConditionalEventData, ManagedBehaviour, "ConditionalEventData")

 public:
  std::vector<ConditionalEventList> ConditionalEventLists;

  inline static Engine::Ref<ConditionalEventData> instance;

  void MAwake() override;
  void MOnDestroy() override;
};
