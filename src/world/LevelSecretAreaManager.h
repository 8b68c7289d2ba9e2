#pragma once
// The secret areas of a level, least form: each area carries its id and the def id of the
// species allowed in; the manager (the static instance while enabled) finds the areas among its
// descendants by id. No entry or exit points, gates, species checks or area events.
#include <string>

#include "core/ManagedBehaviour.h"
#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

class LevelSecretArea : public SceneBehaviour {
  KVRT_TYPE(LevelSecretArea, SceneBehaviour, "LevelSecretArea")
  KVRT_MEMBERS(LevelSecretArea)

 public:
  LevelSecretArea() = default;
  LevelSecretArea(const LevelSecretArea& other) = default;

  std::string areaID;
  std::string avatarID;
};

class LevelSecretAreaManager : public ManagedBehaviour {
  KVRT_TYPE(LevelSecretAreaManager, ManagedBehaviour, "LevelSecretAreaManager")
  KVRT_MEMBERS(LevelSecretAreaManager)

 public:
  LevelSecretAreaManager() = default;
  LevelSecretAreaManager(const LevelSecretAreaManager& other) : ManagedBehaviour(other) {}

  static LevelSecretAreaManager* instance() { return instance_.get(); }
  // The area with `id` among the manager's descendants (inactive ones too when `forced`), or none.
  LevelSecretArea* GetSecretAreaObjectWithID(const std::string& id, bool forced) const;

  void MOnEnable() override;
  void MOnDisable() override;

 private:
  inline static Engine::Ref<LevelSecretAreaManager> instance_;
};
