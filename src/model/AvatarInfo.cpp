/*
 * Fills avatar records from server data, chart defs, random picks and NPC definitions, nearly all
 * of it through the same set of look setters. A maker first gets a record under an inventory id,
 * gives it a def id, then the look, and last a name or an owner. Makers answer null when a def or
 * user they depend on cannot be found. The two id counters are shared by all records, so each
 * locally made record or NPC user moves them on.
 */
#include "model/AvatarInfo.h"

#include "core/logging/Dbg.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/AvatarEyeChartData.h"
#include "data/charts/AvatarPatternChartData.h"
#include "data/charts/ColorChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/AvatarLookDefs.h"
#include "data/features/NPCDefs.h"
#include "engine/Random.h"
#include "model/ClothingInfo.h"
#include "model/ItemDefs.h"
#include "model/UserInfo.h"
#include "net/wire/XtReader.h"
#include "util/CoreListExtensions.h"
#include "util/InvariantNumber.h"

namespace {

// Takes the colour list as a pointer to member, so one helper serves the body, pattern and eye
// lists. Without a chart or a pick the answer is an empty id, which the caller stores as it is.
std::string RandomColorId(const ColorChartData::ColorList& (ColorChartData::*list)()) {
  ColorChartData* chart = ColorChartData::instance();
  if (!chart) return {};
  const auto color = CoreListExtensions::GetRandom((chart->*list)());
  return color ? color->defID : std::string();
}

std::string LocalizedNameOf(const AvatarDef& def) { return ItemDefs::LocalizedString(def.localizedNameID); }

}  // namespace

// The copying is done by the source's own CopyInto, so a source that is not an avatar fills in
// only what its class copies.
std::shared_ptr<AvatarInfo> AvatarInfo::CopyOf(const ActorInfo& copy) {
  auto record = std::make_shared<AvatarInfo>();
  copy.CopyInto(*record);
  return record;
}

// The actor part goes over for whatever target is given; the look follows only when the target is
// an avatar too. A new look field has to be added here, in Clone and in DefaultLook, as each lists
// the fields by hand.
void AvatarInfo::CopyInto(ItemInfo& target) const {
  ActorInfo::CopyInto(target);
  auto* t = dynamic_cast<AvatarInfo*>(&target);
  if (!t) return;
  t->TreasureHuntID = TreasureHuntID;
  t->SetRawName(RawName());
  t->setDefID(defID());
  t->setColorBody1DefID(colorBody1DefID());
  t->setColorBody2DefID(colorBody2DefID());
  t->setColorPatternDefID(colorPatternDefID());
  t->setColorEyeDefID(colorEyeDefID());
  t->setColorEye2DefID(getSecondaryEyeColorDefID());
  t->setEyeDefID(eyeDefID());
  t->setPatternDefID(patternDefID());
  t->setHasEyelashes(hasEyelashes());
  t->PetToAvatarLevel = PetToAvatarLevel;
  t->setShowingTierEffects(ShowingTierEffects());
  t->setExtraAvatarOptions(ExtraAvatarOptions());
  t->Attributes = Attributes;
}

// --- reading and finding ---

AvatarAppearanceInfo::AvatarAppearanceInfo(std::string inDefId, const std::vector<std::string>& fields,
                                           size_t& cursor)
    : defID(std::move(inDefId)) {
  // The order of this list is the order of the fields in the reply, with the pattern before the
  // eye. With the cursor at 3, the name comes from field 3, the eye from 9 and the eyelashes from
  // 10, and the cursor ends at 11. On a short reply it has already moved past the missing field
  // when the exception leaves.
  for (std::string* field : {&name, &colorBody1DefID, &colorBody2DefID, &colorPatternDefID, &colorEyeDefID,
                             &patternDefID, &eyeDefID})
    *field = fields.at(cursor++);
  hasEyelashes = fields.at(cursor++) == "1";
}

std::shared_ptr<AvatarInfo> AvatarInfo::FromServer(XtReader& reader) {
  const std::string defId = reader.ReadDefId();
  return FromServer(defId, reader);
}

// An unknown def is logged, but the record is still read from the reader and returned; only the
// setting of the def id is left out.
std::shared_ptr<AvatarInfo> AvatarInfo::FromServer(const std::string& defId, XtReader& reader) {
  auto avatarDef = ItemDefs::GetDef(InventoryType::Avatar, defId);
  if (!avatarDef) Dbg::LogError("AvatarInfo.FromServer: avatar def " + defId + " not in the avatar chart");
  auto record = InventoryItemInfo::FromServer<AvatarInfo>(avatarDef, reader);
  if (avatarDef) record->setDefID(avatarDef->defID);
  return record;
}

std::shared_ptr<AvatarInfo> AvatarInfo::GetByUserNameAndId(const std::string& userName, int32_t inAvatarId) {
  const auto user = UserInfo::GetByUserName(userName);
  return user ? user->GetAvatarByInvId(inAvatarId) : nullptr;
}

// Finds or creates: an avatar the user already has under this id is returned unchanged. A new one
// gets its owner before it is added, and the caller receives what AddAvatar answers, so use that
// pointer.
std::shared_ptr<AvatarInfo> AvatarInfo::CreateAvatar(const std::shared_ptr<UserInfo>& inUser, int32_t inInvId) {
  if (!inUser) return nullptr;
  if (auto owned = inUser->GetAvatarByInvId(inInvId)) return owned;
  auto record = std::make_shared<AvatarInfo>(inInvId);
  record->setUserInfo(inUser);
  return inUser->AddAvatar(record);
}

// --- local records ---

std::shared_ptr<AvatarInfo> AvatarInfo::CreateDefault(const std::shared_ptr<AvatarDef>& inDef) {
  // Checked before TakeTemporaryId, so a null def uses up no id.
  if (!inDef) return nullptr;
  auto record = std::make_shared<AvatarInfo>(TakeTemporaryId());
  record->def = inDef;
  record->DefaultLook(*inDef);
  record->SetLocalizedName(LocalizedNameOf(*inDef));
  return record;
}

// An id that is not in the chart, or whose def is not an AvatarDef, becomes null in the cast and
// so gives a null record.
std::shared_ptr<AvatarInfo> AvatarInfo::CreateDefault(const std::string& inAvatarDefID) {
  return CreateDefault(std::dynamic_pointer_cast<AvatarDef>(ItemDefs::GetDef(InventoryType::Avatar, inAvatarDefID)));
}

// Overwrites the look with the def's values, while eyelashes, level and tier effects get fixed
// starting values. Name, accessories and treasure hunt are not assigned here.
void AvatarInfo::DefaultLook(AvatarDef& inAvatarDef) {
  setDefID(inAvatarDef.defID);
  setColorBody1DefID(inAvatarDef.colorBody1DefID);
  setColorBody2DefID(inAvatarDef.colorBody2DefID);
  setColorPatternDefID(inAvatarDef.colorPatternDefID);
  setColorEyeDefID(inAvatarDef.colorEyeDefID);
  setColorEye2DefID(inAvatarDef.colorEye2DefID);
  setEyeDefID(inAvatarDef.defaultEyeDefID);
  setPatternDefID(inAvatarDef.defaultPatternDefID);
  setHasEyelashes(false);
  PetToAvatarLevel = 0;
  setShowingTierEffects(true);
  setExtraAvatarOptions(inAvatarDef.defaultExtraOptionFlags());
  SetDefaultAttributes(&inAvatarDef);
}

// The def must be picked before the look, because SetRandomLook asks the def for its pattern and
// attributes. The name is the record's own id as text, such as "-100000" for the first temporary
// id.
std::shared_ptr<AvatarInfo> AvatarInfo::CreateRandom() {
  auto record = std::make_shared<AvatarInfo>(TakeTemporaryId());
  record->SetRandomDef();
  record->SetRandomLook();
  record->SetLocalizedName(Invariant::ToString(record->invId));
  return record;
}

// Without a chart or an available def the record keeps the def id it had.
void AvatarInfo::SetRandomDef() {
  AvatarChartData* chart = AvatarChartData::instance();
  const auto picked = chart ? chart->GetRandomAvailableAvatarDef() : nullptr;
  if (picked) setDefID(picked->defID);
}

void AvatarInfo::SetRandomLook() {
  setColorBody1DefID(RandomColorId(&ColorChartData::AvatarBodyColorList));
  setColorBody2DefID(RandomColorId(&ColorChartData::AvatarBodyColorList));
  setColorPatternDefID(RandomColorId(&ColorChartData::AvatarPatternColorList));
  setColorEyeDefID(RandomColorId(&ColorChartData::AvatarEyeColorList));
  // A known def chooses the pattern itself; without one the pick comes from the whole pattern
  // chart, and SetRandomAttributes below receives null.
  const auto animal = Def();
  const auto pattern = animal ? animal->GetRandomPatternDef() : AvatarPatternChartData::GetRandomDef();
  setPatternDefID(pattern ? pattern->defID : std::string());
  const auto eye = AvatarEyeChartData::GetRandomDef();
  setEyeDefID(eye ? eye->defID : std::string());
  setHasEyelashes(Engine::Random::Range(0, 2) == 1);
  SetRandomAttributes(animal.get());
}

std::shared_ptr<AvatarInfo> AvatarInfo::CreateEmptyAvatarInfo(const std::string& inLocalizedName) {
  auto record = std::make_shared<AvatarInfo>(TakeTemporaryId());
  record->SetLocalizedName(inLocalizedName);
  return record;
}

// --- non-player characters ---

void AvatarInfo::AttachNpcOwner(const std::shared_ptr<AvatarInfo>& record, const std::string& name, int32_t userId) {
  auto user = UserInfo::Create(name, UserNameStatus::Moderated, userId);
  // The link is made both ways: the record knows its user, and the user lists the record among its
  // avatars.
  record->setUserInfo(user);
  user->AddAvatar(record);
}

// An unknown def returns before anything changes, so the accessory mark is set only after
// something was really put on.
bool AvatarInfo::WearNpcAccessory(const std::string& accessoryDefId) {
  auto accessoryDef = ItemDefs::GetDef(InventoryType::AvatarAccessory, accessoryDefId);
  if (!accessoryDef) return false;
  AppendEquipped(ClothingInfo::FromAccessoryDef(accessoryDef));
  Mark(ActorDirtyType::Accessory);
  return true;
}

std::shared_ptr<AvatarInfo> AvatarInfo::CreateEmptyNPC(const std::string& inLocalizedName) {
  const int32_t userId = TakeNpcUserId();
  auto user = UserInfo::Create(inLocalizedName, UserNameStatus::Moderated, userId);
  auto record = CreateEmptyAvatarInfo(inLocalizedName);
  record->setUserInfo(user);
  user->AddAvatar(record);
  return record;
}

// Unknown accessories are skipped here because the result of WearNpcAccessory is ignored; the
// overload taking an NPCDef gives up the whole NPC instead.
std::shared_ptr<AvatarInfo> AvatarInfo::CreateNPC(const std::string& inName, const std::shared_ptr<AvatarDef>& inDef,
                                                  const std::vector<std::string>& inAccessories) {
  if (!inDef) return nullptr;
  auto record = CreateDefault(inDef);
  for (const std::string& id : inAccessories) record->WearNpcAccessory(id);
  AttachNpcOwner(record, inName, TakeNpcUserId());
  return record;
}

// With an inNPCDef its avatarRef decides the avatar and inAvatarDef is ignored; without one,
// inAvatarDef must name a def, and "-1" gives null. In that second case the def's localized name
// replaces inName.
std::shared_ptr<AvatarInfo> AvatarInfo::CreateNPC(const std::string& inName, const std::string& inAvatarDef,
                                                  const NPCDef* inNPCDef) {
  std::shared_ptr<AvatarInfo> record;
  std::string name = inName;
  if (!inNPCDef && inAvatarDef != "-1") {
    const auto animal = std::dynamic_pointer_cast<AvatarDef>(ItemDefs::GetDef(InventoryType::Avatar, inAvatarDef));
    if (!animal) {
      Dbg::LogError("CreateNPC: avatar def " + inAvatarDef + " not in the avatar chart");
      return nullptr;
    }
    record = CreateDefault(animal);
    name = LocalizedNameOf(*animal);
  } else if (!inNPCDef) {
    return nullptr;
  } else if (inNPCDef->avatarRef == "-1") {
    // Only the record takes the localized bundle name; the owner made at the end still gets
    // inName.
    record = CreateEmptyAvatarInfo(ItemDefs::LocalizedString(inNPCDef->bundleIdName));
  } else {
    const auto animal =
        std::dynamic_pointer_cast<AvatarDef>(ItemDefs::GetDef(InventoryType::Avatar, inNPCDef->avatarRef));
    record = CreateDefault(animal);
    if (!record) {
      Dbg::LogError("CreateNPC: avatar def " + inNPCDef->avatarRef + " not in the avatar chart");
      return nullptr;
    }
    if (inNPCDef->bundleIdName != "-1")
      name = ItemDefs::LocalizedString(inNPCDef->bundleIdName);
    else if (!inNPCDef->avatarRef.empty())
      name = LocalizedNameOf(*animal);
    // A list that is not empty replaces all four colours. With two entries, the body colours are
    // set and the pattern and eye colours become empty ids instead of keeping the def's defaults.
    if (inNPCDef->colors && !inNPCDef->colors->empty()) {
      const auto& colors = *inNPCDef->colors;
      const auto at = [&](size_t i) { return i < colors.size() ? colors[i] : std::string(); };
      record->setColorBody1DefID(at(0));
      record->setColorBody2DefID(at(1));
      record->setColorPatternDefID(at(2));
      record->setColorEyeDefID(at(3));
    }
    if (inNPCDef->eyeTypeRef && BaseDef::isValidDefID(*inNPCDef->eyeTypeRef))
      record->setEyeDefID(*inNPCDef->eyeTypeRef);
    if (inNPCDef->patternTypeRef && BaseDef::isValidDefID(*inNPCDef->patternTypeRef))
      record->setPatternDefID(*inNPCDef->patternTypeRef);
    record->setHasEyelashes(inNPCDef->hasEyelashes);
    if (inNPCDef->accessories)
      for (const std::string& id : *inNPCDef->accessories)
        if (!record->WearNpcAccessory(id)) {
          Dbg::LogError("accessory def is null on NPC");
          return nullptr;
        }
  }
  // The user id is taken only once nothing can fail any more, so a refused NPC leaves no user
  // behind and uses up no user id, though its record may have used a temporary id.
  AttachNpcOwner(record, name, TakeNpcUserId());
  return record;
}

// A hunt id that is present but not a valid def id counts as no hunt.
bool AvatarInfo::IsOnTreasureHunt() const { return TreasureHuntID && BaseDef::isValidDefID(*TreasureHuntID); }

// --- copies ---

std::shared_ptr<AvatarInfo> AvatarInfo::Clone() const {
  // The look is copied field by field instead of through CopyInto, which would also carry over the
  // name and the treasure hunt.
  auto record = std::make_shared<AvatarInfo>(TakeTemporaryId());
  record->setDefID(defID());
  record->setColorBody1DefID(colorBody1DefID());
  record->setColorBody2DefID(colorBody2DefID());
  record->setColorPatternDefID(colorPatternDefID());
  record->setColorEyeDefID(colorEyeDefID());
  record->setColorEye2DefID(storedColorEye2DefID());
  record->setPatternDefID(patternDefID());
  record->setEyeDefID(eyeDefID());
  record->setHasEyelashes(hasEyelashes());
  record->PetToAvatarLevel = PetToAvatarLevel;
  record->setShowingTierEffects(ShowingTierEffects());
  record->setExtraAvatarOptions(ExtraAvatarOptions());
  record->Attributes = Attributes;
  for (const std::string& id : upgrades()) record->addUpgrade(id);
  for (const auto& accessory : GetEquippedAccessories()) record->AppendEquipped(accessory);
  record->CopyFlavorsFrom(*this);
  return record;
}

// Sets just what the saved appearance holds; level, tier effects, extra options, attributes and
// accessories are not assigned here.
void AvatarInfo::SetAppearance(const AvatarAppearanceInfo& inInfo) {
  SetLocalizedName(inInfo.name);
  setDefID(inInfo.defID);
  setColorBody1DefID(inInfo.colorBody1DefID);
  setColorBody2DefID(inInfo.colorBody2DefID);
  setColorPatternDefID(inInfo.colorPatternDefID);
  setColorEyeDefID(inInfo.colorEyeDefID);
  setEyeDefID(inInfo.eyeDefID);
  setPatternDefID(inInfo.patternDefID);
  setHasEyelashes(inInfo.hasEyelashes);
}
