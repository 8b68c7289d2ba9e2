/*
 * Turns the server's gift fields into records whose class depends on the inventory type. Create
 * reads the type, makes the matching class and calls its virtual Read, which takes the common gift
 * fields first and then the class's own. The common part ends by resolving the def from the type
 * and def id, so both must be set by then. Gifts made locally go through Setup or CreateLocal
 * instead. A gift station is read separately as a list of wrapped gifts with little more than
 * sender, time, kind and colours.
 */
#include "model/GiftInfo.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "model/ItemDefs.h"
#include "net/wire/XtReader.h"
#include "util/InvariantNumber.h"

namespace {

// Prizes whose gifts let the player choose the colours.
constexpr std::array<std::string_view, 77> kCustomizablePrizes = {
    "83815", "83871", "83872", "83873", "84416", "84417", "84418", "84419", "84420", "85100", "85107",
    "85108", "85109", "85891", "87617", "86672", "87145", "87160", "87161", "87162", "87146", "87147",
    "87148", "87149", "89850", "89851", "94899", "94898", "94900", "94897", "94896", "89930", "89931",
    "89932", "89933", "91903", "91904", "91905", "91906", "93158", "89929", "92721", "98089", "95435",
    "92598", "92714", "92992", "92993", "92994", "92715", "92716", "96264", "96265", "96266", "96267",
    "96232", "96231", "97513", "97514", "97515", "97516", "100421", "100941", "101595", "101596", "101597",
    "101219", "101220", "101225", "101226", "101227", "101228", "101229", "102052", "102053", "102054",
    "102055"};

// The four colours are read strictly in order, each as one def id, for both four-colour gifts and
// wrapped gifts.
void ReadColors(XtReader& reader, std::string& c1, std::string& c2, std::string& c3, std::string& c4) {
  c1 = reader.ReadDefId();
  c2 = reader.ReadDefId();
  c3 = reader.ReadDefId();
  c4 = reader.ReadDefId();
}

}  // namespace

GiftInfo::~GiftInfo() = default;

// Picks the class only; itemInvType is left for the caller to set. Types without fields of their
// own here get the plain GiftInfo, so the result is never null.
std::shared_ptr<GiftInfo> GiftInfo::Create(InventoryType type) {
  switch (type) {
    case InventoryType::DenAccessory:
      return std::make_shared<DenItemGiftInfo>();
    case InventoryType::Pet:
      return std::make_shared<PetGiftInfo>();
    case InventoryType::AvatarAccessory:
      return std::make_shared<AvatarClothingGiftInfo>();
    case InventoryType::Avatar:
      return std::make_shared<AvatarGiftInfo>();
    case InventoryType::Currency:
      return std::make_shared<CurrencyGiftInfo>();
    case InventoryType::Hotspot:
      return std::make_shared<HotspotGiftInfo>();
    case InventoryType::PetAccessory:
      return std::make_shared<ClothingGiftInfo>();
    case InventoryType::Potion:
      return std::make_shared<FourColorGiftInfo>();
    case InventoryType::UserVar:
      return std::make_shared<UserVarGiftInfo>();
    default:
      return std::make_shared<GiftInfo>();
  }
}

std::shared_ptr<GiftInfo> GiftInfo::Create(XtReader& reader) {
  const auto type = reader.ReadEnumInt<InventoryType>();
  auto gift = Create(type);
  // Must be set before Read, because Read ends in GetDef, which chooses the chart by this type.
  gift->itemInvType = type;
  gift->Read(reader);
  return gift;
}

// The fields have no names on the wire, so each line depends on the ones above it. Adding,
// dropping or moving a read shifts all that follow, including the subclass's fields.
void GiftInfo::Read(XtReader& reader) {
  itemDefId = reader.ReadDefId();
  invId = reader.ReadInt();
  fromType = reader.ReadEnumInt<GiftFromType>();
  fromId = reader.ReadInt();
  redeemedItemInvId = reader.ReadInt();
  mintId = reader.ReadString();
  mintSerial = reader.ReadInt();
  mintRandomizer = reader.ReadInt();
  mintDiscovered = reader.ReadInt();
  // One field is passed over here to keep the following reads in step.
  reader.Skip(1);
  pendingMembership = reader.ReadBool();
  createdTs = reader.ReadLong();
  giftFromPrizeDefId = reader.ReadDefId();
  rerolled = reader.ReadBool();
  giftGroupId = reader.ReadString();
  clientCanCustomize = reader.ReadBool();
  gummyFlavorString = reader.ReadString();
  sweetHeartFlavorString = reader.ReadString();
  // Comes after itemDefId is read and makes itemDef match it.
  GetDef();
}

void GiftInfo::Setup(int32_t inInvId, std::string inItemDefId, int32_t inRedeemedItemInvId, GiftFromType inFromType,
                     int32_t inFromId, std::string inMintId, int32_t inMintSerial, int32_t inMintRandomizer,
                     int32_t inMintDiscovered, bool inPendingMembership, int64_t inCreatedTs) {
  // Takes the values directly instead of from a reader. itemInvType is not among them and must
  // already be set, or GetDef at the end picks its chart by the wrong kind. Fields not passed in,
  // such as giftFromPrizeDefId and giftGroupId, keep their values.
  invId = inInvId;
  itemDefId = std::move(inItemDefId);
  redeemedItemInvId = inRedeemedItemInvId;
  fromType = inFromType;
  fromId = inFromId;
  mintId = std::move(inMintId);
  mintSerial = inMintSerial;
  mintRandomizer = inMintRandomizer;
  mintDiscovered = inMintDiscovered;
  pendingMembership = inPendingMembership;
  createdTs = inCreatedTs;
  GetDef();
}

void GiftInfo::GetDef() {
  switch (itemInvType) {
    case InventoryType::DenAccessory:
    case InventoryType::Hotspot:
    case InventoryType::Pet:
    case InventoryType::AvatarAccessory:
    case InventoryType::DenRoom:
    case InventoryType::Avatar:
    case InventoryType::EBook:
    case InventoryType::DenAudio:
    case InventoryType::PetAccessory:
    case InventoryType::Potion:
    case InventoryType::Redeemable:
      // The listed kinds have a def to look up. For others, such as Currency and UserVar, itemDef
      // is cleared, so users of itemDef must allow for null.
      itemDef = ItemDefs::GetDef(itemInvType, itemDefId);
      break;
    default:
      itemDef = nullptr;
  }
}

bool GiftInfo::CanPrizeCustomizeGiftColors() const {
  // Compares the id of the prize the gift came from, not the gift's own itemDefId. The server's
  // clientCanCustomize flag plays no part here.
  return std::find(kCustomizablePrizes.begin(), kCustomizablePrizes.end(), giftFromPrizeDefId) !=
         kCustomizablePrizes.end();
}

void FourColorGiftInfo::Read(XtReader& reader) {
  GiftInfo::Read(reader);
  ReadColors(reader, color1DefId, color2DefId, color3DefId, color4DefId);
}

void AvatarClothingGiftInfo::Read(XtReader& reader) {
  FourColorGiftInfo::Read(reader);
  // Two counted lists follow the colours, and a count of 0 or less reads no entries. Upgrades are
  // appended, so reading twice into one record would keep the earlier ones.
  const int32_t upgrades = reader.ReadInt();
  for (int32_t i = 0; i < upgrades; ++i) giftUpgrades.push_back(reader.ReadDefId());
  const int32_t entries = reader.ReadInt();
  for (int32_t i = 0; i < entries; ++i) {
    // The index is read in its own statement because an assignment evaluates its right side first;
    // with both reads on one line the text would be taken before the index. A repeated index keeps
    // the last text.
    const int32_t index = reader.ReadInt();
    customData[index] = reader.ReadString();
  }
}

void CurrencyGiftInfo::Read(XtReader& reader) {
  GiftInfo::Read(reader);
  // The amount follows all common fields, so the base Read must run first.
  amount = reader.ReadInt();
}

std::shared_ptr<CurrencyGiftInfo> CurrencyGiftInfo::CreateLocal(int32_t inAmount, GiftFromType from) {
  auto gift = std::make_shared<CurrencyGiftInfo>();
  gift->amount = inAmount;
  // Marks the gift with an inventory id of -1. GetDef is not needed, since currency has no def,
  // and itemDefId is left as constructed.
  gift->invId = -1;
  gift->fromType = from;
  gift->itemInvType = InventoryType::Currency;
  return gift;
}

int32_t CurrencyGiftInfo::GetCurrencyType() const {
  int32_t type = 0;
  // For currency the def id field holds the currency's number. Text that does not parse counts as
  // type 0.
  return Invariant::TryParseInt32(itemDefId, type) ? type : 0;
}

std::string CurrencyGiftInfo::GetCurrencyLocalizationString() const {
  struct Names {
    const char* singular;
    const char* plural;
  };
  static constexpr Names kNames[] = {{"20464", "20462"}, {"20463", "20461"}, {"38740", "38739"},
                                     {"53600", "53600"}, {"53599", "53596"}, {"62421", "62394"}};
  const int32_t type = GetCurrencyType();
  std::string name;
  // The bound must match the length of kNames, or a new currency would be missed or the table
  // overrun. For type 1, an amount of 1 takes "20463" and an amount of 5 takes "20461"; 0 and
  // negative amounts take the plural.
  if (type >= 0 && type < 6) {
    const Names& n = kNames[type];
    name = ItemDefs::LocalizedString(amount == 1 ? n.singular : n.plural);
  } else {
    name = ItemDefs::LocalizedString("");
  }
  return Invariant::ToString(static_cast<int64_t>(amount), "N0") + " " + name;
}

void UserVarGiftInfo::Read(XtReader& reader) {
  GiftInfo::Read(reader);
  amount = reader.ReadInt();
}

void PetGiftInfo::Read(XtReader& reader) {
  GiftInfo::Read(reader);
  // The order of this list is the order on the wire: three colours, eye colour, eyes, three
  // traits, then favourite toy and food. A new field must be inserted where the server sends it.
  for (std::string* field : {&color1DefId, &color2DefId, &color3DefId, &colorEyesDefId, &eyesDefId, &trait1DefId,
                             &trait2DefId, &trait3DefId, &favoriteToyDefId, &favoriteFoodDefId})
    *field = reader.ReadDefId();
}

void AvatarGiftInfo::Read(XtReader& reader) {
  GiftInfo::Read(reader);
  // As with pets, the list order is the read order, but the avatar's set has six ids and places
  // the pattern colour before the eye colour.
  for (std::string* field :
       {&colorBody1DefId, &colorBody2DefId, &colorPatternDefId, &colorEyesDefId, &patternDefId, &eyesDefId})
    *field = reader.ReadDefId();
}

void GiftStation::Parse(XtReader& reader) {
  // Cleared before anything is read, so a station parsed again does not keep old gifts, even when
  // the early return below is taken.
  wrappedGifts.clear();
  invId = reader.ReadInt();
  // An id below 1 ends the data: no count follows, and the list stays empty.
  if (invId < 1) return;
  const int32_t count = reader.ReadInt();
  for (int32_t i = 0; i < count; ++i) {
    // A new gift is made on each pass, so moving it into the list leaves nothing behind for the
    // next one.
    WrappedGift gift;
    gift.giftedByUserName = reader.ReadString();
    gift.openAfterTs = reader.ReadLong();
    gift.inventoryType = reader.ReadEnumInt<InventoryType>();
    ReadColors(reader, gift.color1DefId, gift.color2DefId, gift.color3DefId, gift.color4DefId);
    wrappedGifts.push_back(std::move(gift));
  }
}
