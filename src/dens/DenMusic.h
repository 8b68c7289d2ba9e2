#pragma once
// Marks a den music item's template; its shop icon is authored on it. No behaviour.
#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class Texture;
}

class DenMusic final : public SceneBehaviour {
  KVRT_TYPE(DenMusic, SceneBehaviour, "DenMusic")
  KVRT_MEMBERS(DenMusic)

 public:
  DenMusic() = default;
  DenMusic(const DenMusic& other) = default;

  Engine::Ref<Engine::Texture> shopIcon;
};
