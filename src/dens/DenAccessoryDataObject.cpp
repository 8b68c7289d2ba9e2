/*
 * Gives the den item data records their member tables and the base behaviour record its empty
 * set-up. A den item's data object refers to its behaviour records through behaviourData, and each
 * record kind supplies its own Setup.
 */
#include "dens/DenAccessoryDataObject.h"

#include "engine/BundleTypes.h"
#include "engine/MemberTableBuilder.h"

// Does nothing, so a derived record that does not override it leaves the model as it is.
void DenAccessoryBehaviourData::Setup(Engine::GameObject* /*model*/, const std::shared_ptr<DenAccessoryInfo>& /*item*/,
                                      bool /*isInUI*/, bool /*isInShop*/) {}

Engine::MemberTable DenAccessoryBehaviourData::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenAccessoryBehaviourData>("DenAccessoryBehaviourData").Build();
}
KVRT_BUNDLE_DATA_ASSET(DenAccessoryBehaviourData);

// Out of line so that the type's registration is linked with its users.
DenAccessoryDataObject::~DenAccessoryDataObject() = default;

// Each entry ties a name to a member; renaming a member does not change its string, which has to
// be kept in step by hand.
Engine::MemberTable DenAccessoryDataObject::MakeMemberTable() {
  return Engine::MemberTableBuilder<DenAccessoryDataObject>("DenAccessoryDataObject")
      .Field("asset", &DenAccessoryDataObject::asset)
      .Field("isCustomMaterial", &DenAccessoryDataObject::isCustomMaterial)
      .Field("isAnimatedTexture", &DenAccessoryDataObject::isAnimatedTexture)
      .Field("animationColumns", &DenAccessoryDataObject::animationColumns)
      .Field("animationRows", &DenAccessoryDataObject::animationRows)
      .Field("animationFrameRate", &DenAccessoryDataObject::animationFrameRate)
      .Field("behaviourData", &DenAccessoryDataObject::behaviourData)
      .Build();
}
KVRT_BUNDLE_DATA_ASSET(DenAccessoryDataObject);
