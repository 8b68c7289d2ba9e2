/*
 * Reads owned items from a reply and answers questions about their metadata, upgrades and owner.
 * Parse takes the common fields in wire order but only stores the metadata and upgrades texts;
 * MetaData() and upgrades() turn them into entries and a set on first use. Those two getters are
 * const yet fill mutable fields, so even a read can write to the record, and code that touches the
 * fields directly must settle the waiting text first. CreateOrGetFromInventory picks the reader by
 * inventory type and, for the owner, prefers the local player's record with the same inventory id.
 */
#include "model/InventoryItemInfo.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include <nlohmann/json.hpp>

#include "core/logging/Dbg.h"
#include "data/defs/BaseDef.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/DenAudioItemInfo.h"
#include "model/ItemDefs.h"
#include "model/ItemRecords.h"
#include "model/PetInfo.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "util/InvariantNumber.h"

namespace {

// The list def whose refs rank the upgrades shown when none is chosen.
constexpr std::string_view kUpgradePriorityList = "83340";
constexpr std::string_view kSelectedUpgradeKey = "SelectedUpgrade";
// Id of the global whose value bounds the slot indexes that GetCustomData looks up.
constexpr std::string_view kCustomDataSlotsGlobal = "86484";
// Fields of the item string every owned item has: inventory id, store id, metadata, upgrades.
constexpr size_t kCommonFields = 4;
// A den item adds four colours and the placed flag.
constexpr size_t kDenItemFields = kCommonFields + 5;

// The range '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return.
// Unlike std::isspace, the result does not depend on the locale.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsBracket(char c) { return c == '[' || c == ']'; }

// One piece of an upgrade list: brackets removed, white space trimmed.
std::string UpgradePiece(const char* b, const char* e) {
  while (b < e && (IsSpace(*b) || IsBracket(*b))) ++b;
  while (e > b && (IsSpace(e[-1]) || IsBracket(e[-1]))) --e;
  // Everything before the first inner bracket is copied at once. The loop below does work only for
  // a piece such as "a]b", which becomes "ab".
  const char* inner = b;
  while (inner < e && !IsBracket(*inner)) ++inner;
  std::string piece(b, inner);
  for (; inner < e; ++inner)
    if (!IsBracket(*inner)) piece += *inner;
  return piece;
}

// The upgrade-list rule: a new set, empty unless the text begins with '['; then brackets go and
// the rest splits at ','. Removing brackets moves no comma, so each piece is cut from the text
// itself: its ends lose white space and brackets, its inside the brackets.
void ReadUpgradeList(std::string_view text, std::vector<std::string>& upgrades) {
  upgrades.clear();
  if (text.empty() || text.front() != '[') return;
  const char* const end = text.data() + text.size();
  // One piece more than there are commas; repeated ids can only make the set smaller, so the
  // vector never grows past this reservation.
  size_t pieces = 1;
  for (const char* p = text.data(); p < end; ++p) pieces += *p == ',';
  upgrades.reserve(pieces);
  const char* begin = text.data();
  for (const char* p = begin;; ++p) {
    // The loop also runs with p at the end, which closes the last piece; the end test must come
    // first because that position may not be read.
    if (p != end && *p != ',') continue;
    std::string id = UpgradePiece(begin, p);
    // First occurrences keep their order: "[a, b,a]" gives "a" and "b". "[]" still has one piece,
    // so it gives a single empty id.
    if (std::find(upgrades.begin(), upgrades.end(), id) == upgrades.end()) upgrades.push_back(std::move(id));
    if (p == end) break;
    begin = p + 1;
  }
}

// The sizes must match first, since std::equal reads as many characters of b as a has. The casts
// are needed because std::tolower is undefined for negative char values.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

InventoryItemInfo::InventoryItemInfo() = default;
InventoryItemInfo::InventoryItemInfo(std::shared_ptr<BaseDef> inDef) : ItemInfo(std::move(inDef)) {}
InventoryItemInfo::~InventoryItemInfo() = default;

void InventoryItemInfo::Parse(XtReader& reader) {
  invId = reader.ReadInt();
  playerStoreInvId = reader.ReadInt();
  // The metadata field is read in place: only a text that is kept is copied. The upgrades field
  // must follow it.
  ParseMetaData(reader.At(reader.CursorIndex()));
  // Looking at the field in place left the cursor on it, so it is stepped over here; otherwise the
  // upgrades would be read from the metadata field.
  reader.Skip(1);
  ParseUpgradesText(reader.ReadString());
}

void InventoryItemInfo::ParseMetaData(std::string_view text) {
  if (text.empty() || text.front() != '{') return;
  // Kept as text and built on first use: most records never read their metadata. An earlier
  // text still waiting is settled first, so a broken text keeps the last good one.
  if (!pendingMetaData_.empty()) SettlePendingMetaData();
  pendingMetaData_.assign(text);
}

// Replaces the entries as a whole and merges nothing, so keys set before the text arrived are gone
// once it settles. On unreadable text, entries and flag stay as they were.
void InventoryItemInfo::SettlePendingMetaData() const {
  // With the last argument false, a syntax error yields a discarded value instead of an exception.
  auto parsed = nlohmann::ordered_json::parse(pendingMetaData_, nullptr, false);
  // Cleared before the check, so a broken text is parsed and logged once and not again on each
  // later read.
  pendingMetaData_.clear();
  if (parsed.is_discarded() || !parsed.is_object()) {
    Dbg::LogError("Item " + std::to_string(invId) + ": metadata kept, unreadable text");
    return;
  }
  metaData_.clear();
  metaData_.reserve(parsed.size());
  for (auto it = parsed.begin(); it != parsed.end(); ++it) {
    // {"a":"x","b":5} becomes a = x without quotes, and b = 5 marked as JSON so that it can be
    // written back unquoted.
    if (it->is_string())
      metaData_.push_back({it.key(), std::move(it->get_ref<std::string&>()), false});
    else
      metaData_.push_back({it.key(), it->dump(), true});
  }
  hasMetaData_ = true;
}

// The pointer leads to the record's own vector: adding a key or settling a newer text can
// invalidate it and the entries found through it.
const std::vector<InventoryItemInfo::MetaEntry>* InventoryItemInfo::MetaData() const {
  if (!pendingMetaData_.empty()) SettlePendingMetaData();
  return hasMetaData_ ? &metaData_ : nullptr;
}

const InventoryItemInfo::MetaEntry* InventoryItemInfo::FindMetaData(std::string_view key) const {
  const auto* entries = MetaData();
  if (!entries) return nullptr;
  for (const MetaEntry& entry : *entries)
    if (entry.key == key) return &entry;
  return nullptr;
}

// A target that is not an InventoryItemInfo receives only the base part.
void InventoryItemInfo::CopyInto(ItemInfo& target) const {
  ItemInfo::CopyInto(target);
  auto* t = dynamic_cast<InventoryItemInfo*>(&target);
  if (!t) return;
  t->invId = invId;
  t->playerStoreInvId = playerStoreInvId;
  // Without metadata here, the target keeps its own, including a text still waiting.
  if (const auto* meta = MetaData()) {
    // A text left waiting in the target would replace the copied entries at its next read.
    t->pendingMetaData_.clear();
    t->metaData_ = *meta;
    t->hasMetaData_ = true;
  }
  // Going through the getter splits a waiting text first, so the target receives the finished set
  // and its own waiting text can be dropped.
  t->upgrades_ = upgrades();
  t->pendingUpgrades_.clear();
  t->userInfo_ = userInfo_;
}

std::string InventoryItemInfo::userName() const {
  const auto owner = userInfo();
  return owner ? owner->GetUserName(false) : std::string();
}

// Compares user names, not owner pointers; false when there is no local user.
bool InventoryItemInfo::isMine() const {
  const auto me = UserInfo::Me::User();
  return me && userName() == me->userName();
}

// Gives 1 when no owner was set or the owner no longer exists.
int32_t InventoryItemInfo::accountType() const {
  const auto owner = userInfo();
  return owner ? static_cast<int32_t>(owner->accountType) : 1;
}

// --- metadata ---

bool InventoryItemInfo::HasMetaData(std::string_view key) const { return FindMetaData(key) != nullptr; }

// For a value that was not a JSON string this is its JSON text, so a server number 5 comes back as
// "5" and GetMetaDataInt can parse it.
std::optional<std::string> InventoryItemInfo::GetMetaDataString(std::string_view key) const {
  const MetaEntry* entry = FindMetaData(key);
  if (!entry) return std::nullopt;
  return entry->value;
}

// The fallback stands in for a missing key only, not for text that fails to parse.
int32_t InventoryItemInfo::GetMetaDataInt(std::string_view key, int32_t fallback) const {
  const auto text = GetMetaDataString(key);
  return text ? Invariant::ParseInt32(*text) : fallback;
}

float InventoryItemInfo::GetMetaDataFloat(std::string_view key, float fallback) const {
  const auto text = GetMetaDataString(key);
  return text ? Invariant::ParseSingle(*text) : fallback;
}

bool InventoryItemInfo::GetMetaDataBool(std::string_view key, bool fallback) const {
  const auto text = GetMetaDataString(key);
  if (!text) return fallback;
  // Ignoring case matters because booleans set here are stored as "True" and "False". An empty
  // text counts as true.
  return *text != "0" && !EqualsNoCase(*text, "false");
}

// Empty parts are kept: "a,,b" split at ',' gives "a", "" and "b". A present but empty text gives
// one empty part, a missing key no parts.
std::vector<std::string> InventoryItemInfo::GetMetaDataStringArray(std::string_view key, char delimiter) const {
  std::vector<std::string> parts;
  const auto text = GetMetaDataString(key);
  if (!text) return parts;
  size_t begin = 0;
  for (;;) {
    const size_t end = text->find(delimiter, begin);
    parts.push_back(text->substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  return parts;
}

std::optional<nlohmann::ordered_json> InventoryItemInfo::GetMetaDataJson(std::string_view key) const {
  const auto text = GetMetaDataString(key);
  if (!text) return std::nullopt;
  return nlohmann::ordered_json::parse(*text);
}

void InventoryItemInfo::SetMetaData(std::string_view key, std::string_view value) {
  // Called for its effect: a text still waiting would otherwise settle later and wipe out the
  // value set here.
  MetaData();
  hasMetaData_ = true;
  for (MetaEntry& entry : metaData_)
    if (entry.key == key) {
      entry.value.assign(value);
      // The new value is a string whatever the old one was, so a server's 5 overwritten with 5 is
      // written out as "5" in quotes.
      entry.json = false;
      return;
    }
  // Most records carry a few keys: one allocation for them.
  if (metaData_.capacity() == 0) metaData_.reserve(4);
  metaData_.push_back({std::string(key), std::string(value), false});
}

void InventoryItemInfo::SetMetaData(std::string_view key, int64_t value) { SetMetaData(key, Invariant::ToString(value)); }
void InventoryItemInfo::SetMetaData(std::string_view key, bool value) {
  SetMetaData(key, std::string_view(Invariant::ToString(value)));
}

std::string InventoryItemInfo::MetaDataText() const {
  const auto* entries = MetaData();
  if (!entries) return {};
  // The compact form of the JSON object; strings escaped by the JSON library.
  std::string text = "{";
  for (const MetaEntry& entry : *entries) {
    // A size of 1 means only the opening brace is there, so the first entry gets no comma.
    if (text.size() > 1) text += ',';
    text += nlohmann::ordered_json(entry.key).dump();
    text += ':';
    // Marked values are already JSON text; quoting them again would turn a number or object into a
    // string.
    text += entry.json ? entry.value : nlohmann::ordered_json(entry.value).dump();
  }
  text += '}';
  return text;
}

std::map<int32_t, std::string> InventoryItemInfo::GetCustomData() const {
  std::map<int32_t, std::string> data;
  const auto* entries = MetaData();
  const auto isCustom = [](const MetaEntry& entry) { return entry.key.starts_with(CUSTOM_DATA_KEY); };
  // Records without such a key return before the global is looked up.
  if (!entries || std::none_of(entries->begin(), entries->end(), isCustom)) return data;
  const int32_t slots = ItemDefs::GlobalInt(kCustomDataSlotsGlobal, 0);
  std::string key(CUSTOM_DATA_KEY);
  for (int32_t i = 0; i < slots; ++i) {
    // Cuts off the previous index, so "customData9" becomes "customData" again before "10" is
    // added. Slots without an entry are left out of the map.
    key.resize(CUSTOM_DATA_KEY.size());
    key += Invariant::ToString(i);
    if (const MetaEntry* entry = FindMetaData(key)) data.emplace(i, entry->value);
  }
  return data;
}

// Adds or overwrites the given indexes and leaves other slots alone. An index at or above the slot
// count is stored too, but GetCustomData does not return it.
void InventoryItemInfo::SetCustomData(const std::map<int32_t, std::string>& data) {
  for (const auto& [index, text] : data) SetMetaData(std::string(CUSTOM_DATA_KEY) + std::to_string(index), text);
}

int32_t InventoryItemInfo::GetGummyFlavor() const { return GetMetaDataInt(GUMMY_FLAVOR_KEY, -1); }
int32_t InventoryItemInfo::GetSweetHeartFlavor() const { return GetMetaDataInt(SWEET_HEART_FLAVOR_KEY, -1); }

// --- upgrades ---

bool InventoryItemInfo::IsUpgradeDefault(std::string_view id) const {
  const auto defaults = ItemDefs::DefaultItemUpgrades(def.get());
  return std::find(defaults.begin(), defaults.end(), id) != defaults.end();
}

bool InventoryItemInfo::hasUpgrade(std::string_view id) const {
  const auto& own = upgrades();
  return std::find(own.begin(), own.end(), id) != own.end() || IsUpgradeDefault(id);
}

bool InventoryItemInfo::hasUpgrade(std::string_view id, bool& isDefault) const {
  // Tells only whether the def lists the id: an upgrade both owned and default sets this to true.
  isDefault = IsUpgradeDefault(id);
  return hasUpgrade(id);
}

void InventoryItemInfo::addUpgrade(const std::string& id) {
  // Splits a waiting text first; a later split would clear the set and lose the id added here.
  upgrades();
  if (std::find(upgrades_.begin(), upgrades_.end(), id) == upgrades_.end()) upgrades_.push_back(id);
}

void InventoryItemInfo::ParseUpgradesString(std::string_view text) {
  // An older waiting text would otherwise replace this set at the next call of upgrades().
  pendingUpgrades_.clear();
  ReadUpgradeList(text, upgrades_);
}

void InventoryItemInfo::ParseUpgradesText(std::string text) {
  upgrades_.clear();
  pendingUpgrades_.clear();
  // Split on first use, like the metadata; a text that gives the empty set is settled now.
  if (!text.empty() && text.front() == '[') pendingUpgrades_ = std::move(text);
}

const std::vector<std::string>& InventoryItemInfo::upgrades() const {
  if (!pendingUpgrades_.empty()) {
    // The text is read from the pending string itself, so it may be cleared only afterwards.
    ReadUpgradeList(pendingUpgrades_, upgrades_);
    pendingUpgrades_.clear();
  }
  return upgrades_;
}

std::string InventoryItemInfo::SelectedUpgrade() const {
  // The chosen id is returned as stored, without a check that the item owns it.
  if (auto chosen = GetMetaDataString(kSelectedUpgradeKey)) return *chosen;
  const auto& own = upgrades();
  // The list's order decides, not the item's: with list x, y and own upgrades y, x the result is
  // x.
  for (const std::string& id : ItemDefs::ListRefs(kUpgradePriorityList))
    if (std::find(own.begin(), own.end(), id) != own.end()) return id;
  return "-1";
}

std::optional<std::string> InventoryItemInfo::GetCollabImageDefid() const {
  return ItemDefs::LogicString(def.get(), "frameOverride");
}

// --- the reader of owned items ---

namespace {

// The record of one type read from the item string; none for a type without a reader or an
// unknown den or pet def (its common fields skipped).
std::shared_ptr<InventoryItemInfo> ReadRecord(InventoryType type, const std::string& defId, XtReader& reader) {
  // Each branch has to use up its type's fields, because the reader's next item begins right after
  // them.
  switch (type) {
    case InventoryType::DenAccessory: {
      auto den = DenAccessoryInfo::FromServer(defId, reader);
      // Passes 9 fields: the 4 common ones, 4 colours and the placed flag.
      if (!den) reader.Skip(kDenItemFields);
      return den;
    }
    case InventoryType::Pet: {
      // A pet of an unknown def is read whole (its fields vary in number) and dropped.
      auto pet = PetInfo::FromServer(defId, reader);
      if (!pet->def) {
        Dbg::LogError("Pet def " + defId + " does not exist in PetChartData! Item skipped.");
        return nullptr;
      }
      return pet;
    }
    case InventoryType::AvatarAccessory:
    case InventoryType::PetAccessory:
      return ClothingInfo::FromServer(ItemDefs::GetDef(type, defId), reader);
    case InventoryType::DenRoom:
      return InventoryItemInfo::FromServer<DenRoomItemInfo>(ItemDefs::GetDef(type, defId), reader);
    case InventoryType::DenAudio:
      return DenAudioItemInfo::FromServer(defId, reader);
    case InventoryType::Hotspot:
      return InventoryItemInfo::FromServer<HotspotItemInfo>(ItemDefs::GetDef(type, defId), reader);
    case InventoryType::Potion:
      return PotionInfo::FromServer(defId, reader);
    default:
      return nullptr;
  }
}

std::shared_ptr<InventoryItemInfo> LocalRecord(const UserInfo& me, InventoryType type, int32_t invId) {
  switch (type) {
    case InventoryType::DenAccessory:
      return me.GetDenAccessoryByInvId(invId);
    case InventoryType::Pet:
      return me.GetPetWithInvId(invId, true);
    case InventoryType::AvatarAccessory:
      return me.GetAvatarAccessoryByInvId(invId);
    case InventoryType::DenRoom:
      return me.GetDenRoomByInvId(invId);
    case InventoryType::DenAudio:
      return me.GetDenAudioByInvId(invId);
    case InventoryType::Hotspot:
      return me.GetHotspotItemByInvId(invId);
    case InventoryType::PetAccessory:
      return me.GetPetClothingByInvId(invId);
    case InventoryType::Potion:
      return me.GetPotionByInvId(invId);
    default:
      return nullptr;
  }
}

// Holds the same types as the switches in ReadRecord and LocalRecord; a new type belongs in all
// three. If it were listed only here, its def id would be passed and its record fields left
// unread.
bool HasReader(InventoryType type) {
  switch (type) {
    case InventoryType::DenAccessory:
    case InventoryType::Pet:
    case InventoryType::AvatarAccessory:
    case InventoryType::DenRoom:
    case InventoryType::DenAudio:
    case InventoryType::Hotspot:
    case InventoryType::PetAccessory:
    case InventoryType::Potion:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::shared_ptr<InventoryItemInfo> InventoryItemInfo::CreateOrGetFromInventory(InventoryType type, bool isOwner,
                                                                               bool parseOwnerData, XtReader& reader) {
  if (!HasReader(type)) {
    // Only the def id is consumed for such a type; whatever follows it stays in the reader.
    reader.ReadDefId();
    return nullptr;
  }
  // Read in place: the reply's fields outlive the reading, and every kind read here has fields
  // after its def id.
  const std::string& defId = reader.At(reader.CursorIndex());
  reader.Skip(1);
  std::shared_ptr<InventoryItemInfo> read;
  // An owner's item without owner data carries just its inventory id, so no record is read for it.
  if (!isOwner || parseOwnerData) read = ReadRecord(type, defId, reader);
  if (!isOwner) return read;
  int32_t ownedId = 0;
  if (parseOwnerData) {
    // An unknown den or pet def leaves no inventory id to look up.
    if (!read) return nullptr;
    ownedId = read->invId;
  } else {
    ownedId = reader.ReadInt();
  }
  const auto me = UserInfo::Me::User();
  if (me)
    if (auto local = LocalRecord(*me, type, ownedId)) return local;
  // Reached for the owner when there is no local user or no such local record; this is null if
  // only the inventory id was read.
  return read;
}
