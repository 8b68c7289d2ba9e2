/*
 * Builds the member table that names the component's one field and registers the type; it adds no
 * behaviour.
 */
#include "world/level/LevelGlobalVarObject.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable LevelGlobalVarObject::MakeMemberTable() {
  return Engine::MemberTableBuilder<LevelGlobalVarObject>("LevelGlobalVarObject")
      .Field("globalVarID", &LevelGlobalVarObject::globalVarID)
      .Build();
}
KVRT_BUNDLE_COMPONENT(LevelGlobalVarObject);
