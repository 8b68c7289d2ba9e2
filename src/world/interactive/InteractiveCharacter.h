#pragma once
// A character of a level: holds its animator for the scripts that drive it; no behaviour of its
// own.
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "world/interactive/Interactive.h"

namespace Engine {
class Animator;
}

class InteractiveCharacter : public Interactive {
  KVRT_TYPE(InteractiveCharacter, Interactive, "InteractiveCharacter")
  KVRT_MEMBERS(InteractiveCharacter)

 public:
  InteractiveCharacter() = default;
  InteractiveCharacter(const InteractiveCharacter& other) : Interactive(other), anim(other.anim) {}

  Engine::Ref<Engine::Animator> anim;
};
