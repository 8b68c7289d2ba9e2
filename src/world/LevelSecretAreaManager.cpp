/*
 * Looks a level's secret areas up by walking the manager's descendants on each call, so no list is
 * kept that could go stale. Enabling publishes the manager as the shared instance and disabling
 * withdraws it.
 */
#include "world/LevelSecretAreaManager.h"

#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable LevelSecretArea::MakeMemberTable() {
  return Engine::MemberTableBuilder<LevelSecretArea>("LevelSecretArea")
      .Field("areaID", &LevelSecretArea::areaID)
      .Field("avatarID", &LevelSecretArea::avatarID)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LevelSecretArea);

Engine::MemberTable LevelSecretAreaManager::MakeMemberTable() {
  return Engine::MemberTableBuilder<LevelSecretAreaManager>("LevelSecretAreaManager").Build();
}
KVRT_BUNDLE_COMPONENT(LevelSecretAreaManager);

void LevelSecretAreaManager::MOnEnable() {
  ManagedBehaviour::MOnEnable();
  instance_ = this;
}

void LevelSecretAreaManager::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  // When a second manager was enabled in the meantime, the instance is already that one, and this
  // late disable must leave it in place.
  if (instance_.get() == this) instance_ = nullptr;
}

LevelSecretArea* LevelSecretAreaManager::GetSecretAreaObjectWithID(const std::string& id, bool forced) const {
  // With duplicate ids the first area in the search order wins.
  for (LevelSecretArea* area : gameObject()->GetComponentsInChildren<LevelSecretArea>(forced))
    if (area->areaID == id) return area;
  return nullptr;
}
