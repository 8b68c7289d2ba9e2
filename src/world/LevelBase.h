#pragma once
// The game's level root, least form: the skin bundle of the level's windows.
#include <string>

#include "core/CoreLevelBase.h"

class LevelBase : public CoreLevelBaseWorld {
  KVRT_TYPE(LevelBase, CoreLevelBaseWorld, "LevelBase")

 public:
  LevelBase() = default;
  LevelBase(const LevelBase& other) = default;
  // The live level when it is a game level.
  static LevelBase* instance() { return dynamic_cast<LevelBase*>(CoreLevelBase::instance()); }
  std::string windowSkinBundleID;
};
