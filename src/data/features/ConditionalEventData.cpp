#include "data/features/ConditionalEventData.h"

void ConditionalEventData::MAwake() {
  ManagedBehaviour::MAwake();
  instance = this;
}

void ConditionalEventData::MOnDestroy() {
  ManagedBehaviour::MOnDestroy();
  if (instance.get() == this) instance = nullptr;
}
