#pragma once
// The digging animation's event on the egg excavator: each dig gives the dug-up egg the texture
// of an egg kind picked at random from the egg store's accessory list (store accessories
// "71565"). Threads: main thread only.
#include <string>

#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "world/fx/AnimationEventTrigger.h"

namespace Engine {
class Renderer;
}

class DinoEggExcavatorAnimEvent : public AnimationEventTrigger {
  KVRT_TYPE(DinoEggExcavatorAnimEvent, AnimationEventTrigger, "DinoEggExcavatorAnimEvent")
  KVRT_MEMBERS(DinoEggExcavatorAnimEvent)

 public:
  static constexpr const char* kEggKindsDefId = "71565";

  DinoEggExcavatorAnimEvent() = default;
  DinoEggExcavatorAnimEvent(const DinoEggExcavatorAnimEvent& other) = default;

  Engine::Ref<Engine::Renderer> meshRenderer;
  int eggIndex = 6;

  bool OnAnimEvent(const std::string& eventId) override;
};
