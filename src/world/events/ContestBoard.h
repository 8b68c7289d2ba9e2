#pragma once
// The contest board's scene marker: no behaviour beyond the managed base.
#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"

class ContestBoard : public ManagedBehaviour {
  KVRT_TYPE(ContestBoard, ManagedBehaviour, "ContestBoard")
  KVRT_MEMBERS(ContestBoard)

 public:
  ContestBoard() = default;
  ContestBoard(const ContestBoard& other) = default;
};
