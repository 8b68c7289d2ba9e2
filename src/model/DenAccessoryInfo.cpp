/*
 * Builds den item records from a def and fills them from the server's positional fields. A def id
 * is looked up in the den accessory chart, the def's behaviour type picks the class, and the
 * virtual Parse then reads the purchased part, the colours with the placed flag, and last the
 * subclass's own fields. A den-state entry reads just those own fields through
 * ParseDenStateResponseData, so the two readers of a subclass must agree on order and types. Names
 * are kept as pairs of localisation ids and turned into text on request. Switch and gift settings
 * are stored locally before any request goes out.
 */
#include "model/DenAccessoryInfo.h"

#include <vector>

#include "core/logging/Dbg.h"
#include "data/defs/BaseDef.h"
#include "data/defs/DenDefs.h"
#include "model/DenItemShells.h"
#include "model/ItemDefs.h"
#include "model/RecordDens.h"
#include "model/RecordRequests.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "model/MyShopNameUtils.h"

namespace {

// Splits at the first `separator` when the text has exactly two parts.
bool SplitPair(std::string_view text, char separator, std::string& first, std::string& second) {
  // "12,34" gives "12" and "34", while "12" and "1,2,3" return false with both outputs untouched,
  // so callers can preset their fallback.
  const size_t at = text.find(separator);
  if (at == std::string_view::npos || text.find(separator, at + 1) != std::string_view::npos) return false;
  first = std::string(text.substr(0, at));
  second = std::string(text.substr(at + 1));
  return true;
}

bool IsEmptyNameId(std::string_view id) { return id == "-1" || id == "29015"; }

std::string NamePart(std::string_view id) {
  // The ids are tested before the lookup, so an id that stands for no name never reaches the
  // localisation table.
  if (IsEmptyNameId(id)) return {};
  std::string text = ItemDefs::LocalizedString(id);
  return text == "-1" ? std::string() : text;
}

}  // namespace

std::string DenItemDisplayName(std::string_view adjectiveId, std::string_view nounId) {
  const std::string adjective = NamePart(adjectiveId);
  const std::string noun = NamePart(nounId);
  // A missing half drops the joining space too: "-1" with a noun gives the noun's text alone, and
  // two missing halves give an empty string.
  if (adjective.empty()) return noun;
  if (noun.empty()) return adjective;
  return adjective + " " + noun;
}

DenAccessoryInfo::DenAccessoryInfo(std::shared_ptr<BaseDef> inDef, const std::string& color1,
                                   const std::string& color2, const std::string& color3, const std::string& color4)
    : PurchasedItemInfo(std::move(inDef)), colors_(ItemColors::WithDefaults(def.get(), color1, color2, color3, color4)) {}

// Returns null for an unknown def id, so callers must test the result before using it.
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
  // The behaviour type decides first; the class name below is looked at only when no case matches.
  // The record made here holds just its def and default colours until Parse fills in the rest.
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
  // A def can also be marked as a gift station by its logic class name. The right side is an
  // optional that holds a value, so an empty one on the left never matches.
  if (ItemDefs::LogicString(inDef.get(), "className") == std::optional<std::string>(GIFT_STATION_CLASS_NAME))
    return std::make_shared<GiftStationItemInfo>(inDef);
  return std::make_shared<DenAccessoryInfo>(inDef);
}

std::shared_ptr<DenAccessoryInfo> DenAccessoryInfo::Create(std::string_view defId, XtReader& reader) {
  auto record = Create(defId);
  // Parse is virtual, so the class picked from the def decides how many fields are consumed. With
  // an unknown def nothing is read, and the reader still stands at the start of the item string.
  if (record) record->Parse(reader);
  return record;
}

void DenAccessoryInfo::Parse(XtReader& reader) {
  // The base part comes first on the wire, and subclasses call this method before reading their
  // own fields. Any other order would shift every later field. The colours read here replace the
  // defaults taken from the def.
  PurchasedItemInfo::Parse(reader);
  colors_.Read(reader);
  isPlacedInDen_ = reader.ReadBool();
}

void DenAccessoryInfo::CopyInto(ItemInfo& target) const {
  PurchasedItemInfo::CopyInto(target);
  // A target of another class receives the purchased part alone.
  if (auto* t = dynamic_cast<DenAccessoryInfo*>(&target)) {
    t->colors_ = colors_;
    t->portalDbUserId = portalDbUserId;
    t->portalUsername = portalUsername;
  }
}

void DenAccessoryInfo::ParseDenStateResponseData(XtReader&) {}

// --- subclasses ---

void DenStoreItemInfo::Parse(XtReader& reader) {
  // The shop name follows the placed flag, so the common part must be consumed first.
  DenAccessoryInfo::Parse(reader);
  Name = reader.ReadString();
}
// Reads the name alone and does not call Parse, because a den-state entry carries no item string
// at this point.
void DenStoreItemInfo::ParseDenStateResponseData(XtReader& reader) { Name = reader.ReadString(); }
void DenStoreItemInfo::CopyInto(ItemInfo& target) const {
  DenAccessoryInfo::CopyInto(target);
  if (auto* t = dynamic_cast<DenStoreItemInfo*>(&target)) t->Name = Name;
}

std::string DenStoreItemInfo::LocalizedName() const {
  // Without an owner the name is built from an empty user name and the Unknown status, so no null
  // pointer is followed.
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
  // A name that does not split into exactly two parts leaves both ids at "-1", which
  // DenItemDisplayName turns into an empty string.
  if (!SplitPair(name, ',', adjective, noun)) adjective = noun = "-1";
  return DenItemDisplayName(adjective, noun);
}

void TeleporterItemInfo::Parse(XtReader& reader) {
  DenAccessoryInfo::Parse(reader);
  Name = reader.ReadString();
  // The destination follows the name on the wire; ParseDenStateResponseData reads the same two
  // fields in the same order.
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
  // The default noun applies only when both ids are "-1", as after a failed split. An adjective of
  // its own with noun "-1" is shown alone.
  if (adjective == "-1" && noun == "-1") noun = "84119";
  return DenItemDisplayName(adjective, noun);
}
std::string TeleporterItemInfo::SetName(const std::string& adjective, const std::string& noun) {
  // Uses the same separator that GetLocalizedName splits at: "12" and "34" become "12|34". Only
  // this record changes; no request is sent here.
  Name = adjective + "|" + noun;
  return Name;
}

std::shared_ptr<TeleporterItemInfo> TeleporterItemInfo::GetDestinationTeleporter() const {
  // Ids of 0 or less mean no destination, the same limit as in ValidTeleporter, so the den is not
  // searched for them.
  if (destinationId <= 0) return nullptr;
  return std::dynamic_pointer_cast<TeleporterItemInfo>(RecordDens::PlacedTeleporterRecord(destinationId));
}

void TeleporterItemInfo::SetDestination(const DenItem* item) {
  if (!item) {
    destinationId = 0;
    return;
  }
  // Stores the inventory id rather than a pointer, so the target is looked up again on each use
  // and may have left the den by then.
  if (const auto record = RecordDens::TeleporterRecordOf(*item)) destinationId = record->invId;
}

void EcoConsumerItemInfo::SetOnOff(bool on) {
  // The local state changes at once and does not wait for an answer from the server.
  IsOn = on;
  RecordRequests::UseDenAccessory(invId, {on ? "1" : "0"});
}

void GiftStationItemInfo::ChangeSettings(GiftStationSettings newSettings, bool sendRequest) {
  settings = newSettings;
  // With sendRequest false only the local value changes. The enum goes out as its number, so
  // PACK_BUDDIES_ONLY is sent as 1.
  if (sendRequest) RecordRequests::RequestGiftStationChangeSettings(invId, static_cast<int32_t>(settings));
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
