#include "world/AirdropManager.h"

#include <string>
#include <vector>

#include "core/logging/Dbg.h"
#include "model/ItemDefs.h"
#include "model/UserInfoMe.h"
#include "util/InvariantNumber.h"
#include "util/misc/JavaUtilsExtensions.h"

namespace {

using JavaUtils::JavaRandom;
using JavaUtils::JavaUtilsExtensions;

constexpr const char* kAnimalColorList = "69236";
constexpr const char* kAnimalEyeList = "30249";

int32_t ToDefId(const std::string& text) {
  int32_t id = 0;
  if (!Invariant::TryParseInt32(text, id)) Dbg::LogError("AirdropData: colour def id is no integer: " + text);
  return id;
}

// One pick from a list def; 0 (logged) for an empty list.
int32_t PickFromList(const char* listId, JavaRandom& random) {
  const std::vector<std::string> refs = ItemDefs::ListRefs(listId);
  if (refs.empty()) {
    Dbg::LogError(std::string("AirdropData: list ") + listId + " is empty");
    return 0;
  }
  return ToDefId(JavaUtilsExtensions::GetRandom(refs, random));
}

int32_t CountColorSets(const BaseDef* def) {
  int32_t count = 0;
  while (!ItemDefs::ColorVariant(def, count).empty()) ++count;
  return count;
}

}  // namespace

AirdropManager::AirdropData::AirdropData(int32_t inDropId, int64_t inDropTimestamp, int32_t inItemDefId,
                                         int32_t colorIndex, int32_t inRoomDefId, bool inMemberOnly)
    : dropId(inDropId),
      dropTimestamp(inDropTimestamp),
      itemDefId(inItemDefId),
      roomDefId(inRoomDefId),
      memberOnly(inMemberOnly) {
  DrawColors(colorIndex);
}

bool AirdropManager::AirdropData::CompareDrop(const AirdropData* other) const {
  if (!other) {
    Dbg::LogError("Airdrop Data is Null");
    return false;
  }
  return itemDefId == other->itemDefId && roomDefId == other->roomDefId && dropTimestamp == other->dropTimestamp;
}

void AirdropManager::AirdropData::DrawColors(int32_t colorIndex) {
  JavaRandom random(JavaUtilsExtensions::JavaHashCode(Invariant::ToString(dropTimestamp) + UserInfo::Me::UserName()));
  const auto def = ItemDefs::GetDef(InventoryType::Unknown, Invariant::ToString(itemDefId));
  if (!def) return;
  const InventoryType kind = ItemDefs::InventoryItemType(def.get());
  if (kind == InventoryType::Avatar || kind == InventoryType::Pet) {
    for (int32_t* color : {&color1Def, &color2Def, &color3Def, &color4Def}) *color = PickFromList(kAnimalColorList, random);
    petEyesDefId = PickFromList(kAnimalEyeList, random);
    return;
  }
  const int32_t sets = CountColorSets(def.get());
  if (sets == 0) return;
  const int32_t index = colorIndex < 0 ? random.NextInt(sets) : colorIndex;
  const std::vector<std::string> set = ItemDefs::ColorVariant(def.get(), index);
  int32_t* colors[] = {&color1Def, &color2Def, &color3Def, &color4Def};
  for (size_t i = 0; i < set.size() && i < 4; ++i) *colors[i] = ToDefId(set[i]);
}
