#pragma once
// Counts the stage avatar's turns for the live viewer: it sits on a trigger the turning avatar
// passes once per turn. A collider entering counts one turn while armed (the first turn of a
// burst starts the viewer's 4 s spin timer) and disarms it; a collider leaving arms it again.
#include "core/ManagedBehaviour.h"
#include "engine/MemberTable.h"

namespace Engine {
class Collider;
}

class UI_AvatarViewer_SpinCheck : public ManagedBehaviour {
  KVRT_TYPE(UI_AvatarViewer_SpinCheck, ManagedBehaviour, "UI_AvatarViewer_SpinCheck")
  KVRT_MEMBERS(UI_AvatarViewer_SpinCheck)

 public:
  UI_AvatarViewer_SpinCheck() = default;
  UI_AvatarViewer_SpinCheck(const UI_AvatarViewer_SpinCheck& other) = default;

  void OnTriggerEnter(Engine::Collider* other) override;
  void OnTriggerExit(Engine::Collider* other) override;
};
