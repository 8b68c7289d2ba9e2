#pragma once
// The common base of the level's interactive scene scripts: slides, teleporters, social props,
// spawners, fading objects, gates, shops and physics toys. It adds nothing to ManagedBehaviour;
// it marks a script as an interactive object of the world.
#include "core/ManagedBehaviour.h"

class Interactive : public ManagedBehaviour {
  KVRT_TYPE(Interactive, ManagedBehaviour, "Interactive")

 public:
  Interactive() = default;
  Interactive(const Interactive&) = default;
};
