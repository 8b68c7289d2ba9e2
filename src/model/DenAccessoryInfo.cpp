#include "model/DenAccessoryInfo.h"

#include <vector>

#include "core/logging/Dbg.h"
#include "data/defs/BaseDef.h"
#include "data/defs/DenDefs.h"
#include "dens/DenItemManager.h"
#include "dens/DenItemState.h"
#include "dens/DenManager.h"
#include "model/DenItemShells.h"
#include "model/ItemDefs.h"
#include "model/UserInfoMe.h"
#include "net/requests/DenItemXtHandler.h"
#include "net/wire/XtReader.h"
#include "model/MyShopNameUtils.h"

namespace {

// Splits at the first `separator` when the text has exactly two parts.
bool SplitPair(std::string_view text, char separator, std::string& first, std::string& second) {
  const size_t at = text.find(separator);
  if (at == std::string_view::npos || text.find(separator, at + 1) != std::string_view::npos) return false;
  first = std::string(text.substr(0, at));
  second = std::string(text.substr(at + 1));
  return true;
}

bool IsEmptyNameId(std::string_view id) { return id == "-1" || id == "29015"; }

std::string NamePart(std::string_view id) {
  if (IsEmptyNameId(id)) return {};
  std::string text = ItemDefs::LocalizedString(id);
  return text == "-1" ? std::string() : text;
}

}  // namespace

std::string DenItemDisplayName(std::string_view adjectiveId, std::string_view nounId) {
  const std::string adjective = NamePart(adjectiveId);
  const std::string noun = NamePart(nounId);
  if (adjective.empty()) return noun;
  if (noun.empty()) return adjective;
  return adjective + " " + noun;
}

DenAccessoryInfo::DenAccessoryInfo(std::shared_ptr<BaseDef> inDef, const std::string& color1,
                                   const std::string& color2, const std::string& color3, const std::string& color4)
    : PurchasedItemInfo(std::move(inDef)), colors_(ItemColors::WithDefaults(def.get(), color1, color2, color3, color4)) {}

std::shared_ptr<DenAccessoryInfo> DenAccessoryInfo::Create(std::string_view defId) {
  auto denDef = ItemDefs::GetDef(InventoryType::DenAccessory, defId);
  if (!denDef) {
    Dbg::LogError("Error creating DenAccessoryInfo! defId=" + std::string(defId) +
                  " does not exist in DenAccessoryChartData!");
    return nullptr;
  }
  return Create(denDef);
}

std::shared_ptr<DenAccessoryInfo> DenAccessoryInfo::Create(const std::shared_ptr<BaseDef>& inDef) {
  using BehaviorType = DenAccessoryDef::BehaviorType;
  switch (static_cast<BehaviorType>(ItemDefs::BehaviorType(inDef.get()))) {
    case BehaviorType::PaintSeedTree:
      return std::make_shared<PaintSeedTreeItemInfo>(inDef);
    case BehaviorType::Masterpiece:
      return std::make_shared<MasterpieceItemInfo>(inDef);
    case BehaviorType::Incubator:
      return std::make_shared<IncubatorDenItemInfo>(inDef);
    case BehaviorType::Masterblock:
      return std::make_shared<MasterBlockItemInfo>(inDef);
    case BehaviorType::Growable:
      return std::make_shared<GrowableItemInfo>(inDef);
    case BehaviorType::MyAvatar:
      return std::make_shared<MyAvatarItemInfo>(inDef);
    case BehaviorType::MyPetModel:
      return std::make_shared<MyPetItemInfo>(inDef);
    case BehaviorType::Store:
      return std::make_shared<DenStoreItemInfo>(inDef);
    case BehaviorType::DNA:
      return std::make_shared<DNADenItemInfo>(inDef);
    case BehaviorType::Eco_Consumer:
      return std::make_shared<EcoConsumerItemInfo>(inDef);
    case BehaviorType::GiftStation:
      return std::make_shared<GiftStationItemInfo>(inDef);
    case BehaviorType::DisplayCase:
      return std::make_shared<DisplayCaseItemInfo>(inDef);
    case BehaviorType::Teleporter:
      return std::make_shared<TeleporterItemInfo>(inDef);
    default:
      break;
  }
  if (ItemDefs::LogicString(inDef.get(), "className") == std::optional<std::string>(GIFT_STATION_CLASS_NAME))
    return std::make_shared<GiftStationItemInfo>(inDef);
  return std::make_shared<DenAccessoryInfo>(inDef);
}

std::shared_ptr<DenAccessoryInfo> DenAccessoryInfo::Create(std::string_view defId, XtReader& reader) {
  auto record = Create(defId);
  if (record) record->Parse(reader);
  return record;
}

void DenAccessoryInfo::Parse(XtReader& reader) {
  PurchasedItemInfo::Parse(reader);
  colors_.Read(reader);
  isPlacedInDen_ = reader.ReadBool();
}

void DenAccessoryInfo::CopyInto(ItemInfo& target) const {
  PurchasedItemInfo::CopyInto(target);
  if (auto* t = dynamic_cast<DenAccessoryInfo*>(&target)) {
    t->colors_ = colors_;
    t->portalDbUserId = portalDbUserId;
    t->portalUsername = portalUsername;
  }
}

void DenAccessoryInfo::ParseDenStateResponseData(XtReader&) {}

void DenAccessoryInfo::FromDenStateResponse(XtReader& reader, std::shared_ptr<DenItemState>& state) {
  // Fields after the def id that every entry has: inventory id, position, packed placement,
  // colours, portal target, metadata, upgrades.
  constexpr size_t kEntryFields = 16;
  state.reset();
  const std::string defId = reader.ReadDefId();
  const auto denDef = ItemDefs::GetDef(InventoryType::DenAccessory, defId);
  if (!denDef) {
    Dbg::LogError("Parse Den State: den def " + defId + " not in DenAccessoryChartData; entry skipped");
    reader.Skip(kEntryFields);
    return;
  }
  DBG_LOG("Parse Den State: " + denDef->defName + " (" + denDef->defID + ")");
  const int32_t invId = reader.ReadInt();
  std::shared_ptr<DenAccessoryInfo> record;
  if (DenManager::MyDen())
    if (const auto me = UserInfo::Me::User()) record = me->GetDenAccessoryByInvId(invId);
  if (!record) {
    record = Create(denDef);
    record->invId = invId;
    record->setUserInfo(DenManager::Owner());
  }
  DenItemState::Placement p;
  p.position.x = DenItemState::PositionShortToFloat(reader.ReadInt());
  p.position.y = DenItemState::PositionShortToFloat(reader.ReadInt());
  p.position.z = DenItemState::PositionShortToFloat(reader.ReadInt());
  p.rotation = DenItemState::UnpackRotation(reader.ReadInt(), p.centeredRotation, p.newRotation);
  p.offset = DenItemState::UnpackOffset(reader.ReadInt(), p.collisionToggled);
  p.scale = DenItemState::UnpackScale(reader.ReadInt(), p.centeredScale);
  p.wallRotation = DenItemState::UnpackRotation(reader.ReadInt());
  record->colors_.Read(reader);
  p.portalDbUserId = reader.ReadInt();
  p.portalUsername = reader.ReadString();
  record->ParseMetaData(reader.ReadString());
  record->ParseUpgradesText(reader.ReadString());
  state = std::make_shared<DenItemState>(record, true, std::move(p));
  record->isPlacedInDen_ = true;
  record->ParseDenStateResponseData(reader);
}

// --- subclasses ---

void DenStoreItemInfo::Parse(XtReader& reader) {
  DenAccessoryInfo::Parse(reader);
  Name = reader.ReadString();
}
void DenStoreItemInfo::ParseDenStateResponseData(XtReader& reader) { Name = reader.ReadString(); }
void DenStoreItemInfo::CopyInto(ItemInfo& target) const {
  DenAccessoryInfo::CopyInto(target);
  if (auto* t = dynamic_cast<DenStoreItemInfo*>(&target)) t->Name = Name;
}

std::string DenStoreItemInfo::LocalizedName() const {
  const auto owner = userInfo();
  return MyShopNameUtils::GetLocalizedName(owner ? owner->userName() : std::string(),
                                           owner ? owner->userNameStatus : UserNameStatus::Unknown, Name);
}
std::string DenStoreItemInfo::ChooseItemLocalizedName() const { return MyShopNameUtils::GetDisplayLocalizedName(Name); }

void DisplayCaseItemInfo::Parse(XtReader& reader) {
  DenAccessoryInfo::Parse(reader);
  Name = reader.ReadString();
}
void DisplayCaseItemInfo::ParseDenStateResponseData(XtReader& reader) { Name = reader.ReadString(); }
void DisplayCaseItemInfo::CopyInto(ItemInfo& target) const {
  DenAccessoryInfo::CopyInto(target);
  if (auto* t = dynamic_cast<DisplayCaseItemInfo*>(&target)) t->Name = Name;
}
std::string DisplayCaseItemInfo::GetLocalizedName(std::string_view name) {
  std::string adjective = "-1", noun = "-1";
  if (!SplitPair(name, ',', adjective, noun)) adjective = noun = "-1";
  return DenItemDisplayName(adjective, noun);
}

void TeleporterItemInfo::Parse(XtReader& reader) {
  DenAccessoryInfo::Parse(reader);
  Name = reader.ReadString();
  destinationId = reader.ReadInt();
}
void TeleporterItemInfo::ParseDenStateResponseData(XtReader& reader) {
  Name = reader.ReadString();
  destinationId = reader.ReadInt();
}
void TeleporterItemInfo::CopyInto(ItemInfo& target) const {
  DenAccessoryInfo::CopyInto(target);
  if (auto* t = dynamic_cast<TeleporterItemInfo*>(&target)) {
    t->Name = Name;
    t->destinationId = destinationId;
  }
}
std::string TeleporterItemInfo::GetLocalizedName(std::string_view name) {
  std::string adjective = "-1", noun = "-1";
  if (!SplitPair(name, '|', adjective, noun)) adjective = noun = "-1";
  if (adjective == "-1" && noun == "-1") noun = "84119";
  return DenItemDisplayName(adjective, noun);
}
std::string TeleporterItemInfo::SetName(const std::string& adjective, const std::string& noun) {
  Name = adjective + "|" + noun;
  return Name;
}

std::shared_ptr<TeleporterItemInfo> TeleporterItemInfo::GetDestinationTeleporter() const {
  if (destinationId <= 0) return nullptr;
  constexpr auto kTeleporter = static_cast<int32_t>(DenAccessoryDef::BehaviorType::Teleporter);
  for (const auto& item : DenItemManager::denItems()) {
    if (!item || !item->denAccessoryInfo || ItemDefs::BehaviorType(item->denAccDef.get()) != kTeleporter) continue;
    if (item->denAccessoryInfo->invId == destinationId)
      return std::dynamic_pointer_cast<TeleporterItemInfo>(item->denAccessoryInfo);
  }
  return nullptr;
}

void TeleporterItemInfo::SetDestination(const DenItem* item) {
  if (!item) {
    destinationId = 0;
    return;
  }
  constexpr auto kTeleporter = static_cast<int32_t>(DenAccessoryDef::BehaviorType::Teleporter);
  if (item->denAccessoryInfo && ItemDefs::BehaviorType(item->denAccDef.get()) == kTeleporter)
    destinationId = item->denAccessoryInfo->invId;
}

void EcoConsumerItemInfo::SetOnOff(bool on) {
  IsOn = on;
  DenItemXtHandler::UseDenAccessory(invId, {on ? "1" : "0"});
}

void GiftStationItemInfo::ChangeSettings(GiftStationSettings newSettings, bool sendRequest) {
  settings = newSettings;
  if (sendRequest) DenItemXtHandler::RequestGiftStationChangeSettings(invId, static_cast<int32_t>(settings));
}

void EcoConsumerItemInfo::Parse(XtReader& reader) {
  DenAccessoryInfo::Parse(reader);
  IsOn = reader.ReadBool();
}
void EcoConsumerItemInfo::ParseDenStateResponseData(XtReader& reader) { IsOn = reader.ReadBool(); }

void GiftStationItemInfo::Parse(XtReader& reader) {
  DenAccessoryInfo::Parse(reader);
  settings = reader.ReadEnumInt<GiftStationSettings>();
}
void GiftStationItemInfo::ParseDenStateResponseData(XtReader& reader) {
  settings = reader.ReadEnumInt<GiftStationSettings>();
}
