/*
 * Lists the asset's two texts under their record names in a member table and hands the type to the
 * macro for bundle data assets.
 */
#include "util/misc/AScriptableObjectForDialogue.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable AScriptableObjectForDialogue::MakeMemberTable() {
  return Engine::MemberTableBuilder<AScriptableObjectForDialogue>("AScriptableObjectForDialogue")
      .Field("characterName", &AScriptableObjectForDialogue::characterName)
      .Field("dialogue", &AScriptableObjectForDialogue::dialogue)
      .Build();
}
KVRT_BUNDLE_DATA_ASSET(AScriptableObjectForDialogue);
