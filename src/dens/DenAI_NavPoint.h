#pragma once
// One point of a den agent graph: the points an agent may go on to from here.
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/Color.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class DenAI_NavPoint final : public ManagedBehaviour {
  KVRT_TYPE(DenAI_NavPoint, ManagedBehaviour, "DenAI_NavPoint")
  KVRT_MEMBERS(DenAI_NavPoint)

 public:
  DenAI_NavPoint() = default;
  DenAI_NavPoint(const DenAI_NavPoint& other) = default;
  Engine::Color pointColor = Engine::Color::white();  // for the editor's drawing
  std::vector<Engine::Ref<DenAI_NavPoint>> nextPoints;
};
