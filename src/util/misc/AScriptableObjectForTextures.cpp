/*
 * Lists the asset's texture list under its record name and hands the type to the macro for bundle
 * data assets.
 */
#include "util/misc/AScriptableObjectForTextures.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

Engine::MemberTable AScriptableObjectForTextures::MakeMemberTable() {
  return Engine::MemberTableBuilder<AScriptableObjectForTextures>("AScriptableObjectForTextures")
      .Field("textures", &AScriptableObjectForTextures::textures)
      .Build();
}
KVRT_BUNDLE_DATA_ASSET(AScriptableObjectForTextures);
