#pragma once
// The game's level root, least form: the skin bundle of the level's windows and the ground and
// flight collision objects.
#include <string>

#include "core/CoreLevelBase.h"
#include "engine/GameObject.h"

class LevelBase : public CoreLevelBaseWorld {
  KVRT_TYPE(LevelBase, CoreLevelBaseWorld, "LevelBase")

 public:
  LevelBase() = default;
  LevelBase(const LevelBase& other) = default;
  // The live level when it is a game level.
  static LevelBase* instance() { return dynamic_cast<LevelBase*>(CoreLevelBase::instance()); }
  std::string windowSkinBundleID;
  // The collision objects for walking and for flying; a level supports flight when it has both.
  Engine::Ref<Engine::GameObject> _worldCollisionGround;
  Engine::Ref<Engine::GameObject> _worldCollisionFlight;
};
