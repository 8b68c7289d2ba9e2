#pragma once
// A billboard that opens the world journal when touched.
#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"

class ClickableBillboard : public ManagedBehaviour {
  KVRT_TYPE(ClickableBillboard, ManagedBehaviour, "ClickableBillboard")
  KVRT_MEMBERS(ClickableBillboard)

 public:
  ClickableBillboard() = default;
  ClickableBillboard(const ClickableBillboard& other) = default;
  // Bound by name by the touch target on the same object.
  void TouchStart();
};
