/*
 * Fills accessory, accessory set and sort defs from their chart rows, each after its base class
 * has loaded. The accessory def keeps ids for its colours and its set and resolves them on demand:
 * colours once, then from a cache, the set through its chart on each call.
 */
#include "data/defs/AvatarAccessoryDef.h"

#include "data/charts/AvatarAccessorySetChartData.h"
#include "data/charts/ColorChartData.h"
#include "util/SharedUtils.h"

void AvatarAccessoryDef::LoadEntry() {
  PurchasableDef::LoadEntry();
  // The enum has a fixed int32_t base, so a number without a named value, such as -1, is kept as
  // it is.
  lodPriority = static_cast<ActorMeshAccessoryLODPriority>(LoadInt("LODPriority"));
  bundleTag = LoadString("BundleTag");
  attachPoint = static_cast<ActorMeshAccessoryAttachPoint>(LoadInt("AttachPoint"));
  attachPoint2 = static_cast<ActorMeshAccessoryAttachPoint>(LoadInt("AttachPoint2"));
  attachPoint3 = static_cast<ActorMeshAccessoryAttachPoint>(LoadInt("AttachPoint3"));
  // Always split: an absent column gives "Missing", "-1" the tag "-1".
  sortTags.clear();
  const std::string tags = LoadString("SortTag");
  size_t start = 0;
  // "a&b" gives "a" and "b", "a&" gives "a" and an empty tag, and text without '&' gives a single
  // tag, so the list has at least one entry.
  while (true) {
    const size_t end = tags.find('&', start);
    sortTags.push_back(tags.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  tableScale = LoadFloat("TableScale");
  tablePosition = LoadVector3("TablePosition");
  tableRotation = LoadVector3("TableRotation");
  colorDefIDs = LoadColorRefList("ColorList");
  coordinatorUseColor4 = LoadBool("CoordinatorUseColor4");
  hasAttachment = LoadBool("HasAttachment");
  hasSetAttachment = LoadBool("HasSetAttachment");
  disableUISpin = LoadBool("DisableUISpin");
  allAccessoriesChest = LoadBool("AllAccessoriesChest");
  belongsToSet = LoadString("BelongsToSet");
  copyFitFrom = LoadStringList("CopyFitFrom", true).value_or(std::vector<std::string>{});
  imageRef = LoadString("ImageRef");
  // The column states a ban and the field a permission, so the value is inverted; the next line
  // does the same with its logic flag.
  canFitCheck = !LoadBool("CantFitCheck");
  canAddFXUpgrade = !GetLogicBool("NoFxUpgrade");
  customSounds = GetLogicString("CustomSounds");
}

const std::vector<std::vector<Engine::Color>>& AvatarAccessoryDef::colors() {
  // The returned reference points into this def, so it must not outlive it.
  if (!_colors) _colors = ColorChartData::PrimaryColorLists(colorDefIDs, defName);
  return *_colors;
}

std::shared_ptr<AvatarAccessorySetDef> AvatarAccessoryDef::BelongsToSetDef() const {
  // "-1" stands for no set and is answered here without a lookup.
  if (belongsToSet == "-1") return nullptr;
  return AvatarAccessorySetChartData::GetDefWithDefID(belongsToSet, true);
}

std::string AvatarAccessoryDef::IconDefIDOfClass() const {
  // Without an image of its own the accessory shows the general icon of its inventory type.
  if (imageRef.empty() || imageRef == "-1") return SharedUtils::GetInventoryTypeIcon(InventoryType::AvatarAccessory);
  return imageRef;
}

void AvatarAccessorySetDef::LoadEntry() {
  LocalizedNameBundledDef::LoadEntry();
  specialPropertyType = static_cast<SpecialPropertyType>(LoadInt("SpecialProperty"));
  specialPropertyFloat = LoadFloat("SpecialPropertyFloat");
  specialPropertyBool = LoadBool("SpecialPropertyBool");
  specialPropertyString = LoadString("SpecialPropertyString");
  specialPropertyRef = LoadString("SpecialPropertyRef");
  // Stays optional, unlike copyFitFrom above, so no list and an empty list remain distinct.
  specialPropertyRefs = LoadStringList("SpecialPropertyRef", true);
  musicTrackID = LoadString("MusicTrack");
  iconDefID = LoadString("IconRef");
  iconBGDefID = LoadString("IconBGRef");
  hasAttachment = LoadBool("HasAttachment");
  overrideGroundCollisionFX = LoadString("OverrideGroundCollisionFX");
}

void AvatarAccessorySortDef::LoadEntry() {
  BaseDef::LoadEntry();
  imageRef = LoadString("ImageRef");
  localizationRef = LoadString("LocalizationRef");
  attachPoint = static_cast<ActorMeshAccessoryAttachPoint>(LoadInt("AttachPoint"));
}
