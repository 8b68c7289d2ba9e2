#pragma once
// An owned item: inventory id, player-store id, free metadata, upgrade set and owner.
//
// The item string (after the def id the caller read): inventory id, player-store id, metadata
// (kept only when it begins with '{', else the earlier metadata stays), upgrades ("[a,b]",
// replacing the set). Metadata is a JSON object kept as a flat list of entries in insertion
// order (it reaches the wire as JSON text); values set here are strings, integers stored in
// decimal and booleans as "True"/"False". The owner is not owned.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/defs/PurchasableEnums.h"
#include "model/ItemInfo.h"

class UserInfo;
class XtReader;

class InventoryItemInfo : public ItemInfo {
 public:
  static constexpr std::string_view CUSTOM_DATA_KEY = "customData";
  static constexpr std::string_view GUMMY_FLAVOR_KEY = "gummyFlavor";
  static constexpr std::string_view SWEET_HEART_FLAVOR_KEY = "sweetHeartFlavor";

  InventoryItemInfo();
  explicit InventoryItemInfo(std::shared_ptr<BaseDef> inDef);
  ~InventoryItemInfo() override;

  void CopyInto(ItemInfo& target) const override;
  // Reads the item string's four common fields.
  virtual void Parse(XtReader& reader);

  // A new T with the def, then Parse. The record is default-initialised (every field has its
  // initialiser), which spares zeroing the whole object first.
  template <class T>
  static std::shared_ptr<T> FromServer(std::shared_ptr<BaseDef> inDef, XtReader& reader) {
    auto record = std::make_shared_for_overwrite<T>();
    record->def = std::move(inDef);
    record->Parse(reader);
    return record;
  }

  // Reads the def id, then a full record of the type when not the owner or when parsing owner
  // data; for the owner, the local player's record of that inventory id (read from the record,
  // or as one integer), else the record read. None for a type outside the readers' table. An
  // unknown den or pet def is logged, the kind's common fields are skipped and none comes back.
  static std::shared_ptr<InventoryItemInfo> CreateOrGetFromInventory(InventoryType type, bool isOwner,
                                                                     bool parseOwnerData, XtReader& reader);

  // Owner.
  std::shared_ptr<UserInfo> userInfo() const { return userInfo_.lock(); }
  void setUserInfo(const std::shared_ptr<UserInfo>& owner) { userInfo_ = owner; }
  std::string userName() const;
  bool isMine() const;
  int32_t accountType() const;
  bool IsInAnyPlayerStore() const { return playerStoreInvId != 0; }

  // Metadata (absent: no metadata or no key).
  bool HasMetaData(std::string_view key) const;
  std::optional<std::string> GetMetaDataString(std::string_view key) const;
  // Invariant::FormatError when the stored text is not a number.
  int32_t GetMetaDataInt(std::string_view key, int32_t fallback) const;
  float GetMetaDataFloat(std::string_view key, float fallback) const;
  // False for "0" and "false" (any case), true for any other text.
  bool GetMetaDataBool(std::string_view key, bool fallback) const;
  std::vector<std::string> GetMetaDataStringArray(std::string_view key, char delimiter) const;
  // The text parsed as JSON; none when absent (nlohmann's parse error when it is no JSON).
  std::optional<nlohmann::ordered_json> GetMetaDataJson(std::string_view key) const;
  void SetMetaData(std::string_view key, std::string_view value);
  void SetMetaData(std::string_view key, const char* value) { SetMetaData(key, std::string_view(value)); }
  void SetMetaData(std::string_view key, int64_t value);
  void SetMetaData(std::string_view key, int32_t value) { SetMetaData(key, static_cast<int64_t>(value)); }
  void SetMetaData(std::string_view key, bool value);
  // The metadata object as text ("" when none).
  std::string MetaDataText() const;
  bool hasMetaData() const { return MetaData() != nullptr; }

  // Slots 0 to global "86484" - 1 that are present.
  std::map<int32_t, std::string> GetCustomData() const;
  void SetCustomData(const std::map<int32_t, std::string>& data);
  int32_t GetGummyFlavor() const;
  int32_t GetSweetHeartFlavor() const;
  void SetGummyFlavor(int32_t flavor) { SetMetaData(GUMMY_FLAVOR_KEY, flavor); }
  void SetSweetHeartFlavor(int32_t flavor) { SetMetaData(SWEET_HEART_FLAVOR_KEY, flavor); }

  // Upgrades: the own set or the def's defaults.
  bool hasUpgrade(std::string_view id) const;
  bool hasUpgrade(std::string_view id, bool& isDefault) const;
  bool IsUpgradeDefault(std::string_view id) const;
  void addUpgrade(const std::string& id);
  void ParseUpgradesString(std::string_view text);
  const std::vector<std::string>& upgrades() const;
  // "SelectedUpgrade" metadata, else the first id of list "83340" in the own set, else "-1".
  std::string SelectedUpgrade() const;
  // The def's logic "frameOverride"; none when absent.
  std::optional<std::string> GetCollabImageDefid() const;

  int32_t invId = 0;
  int32_t playerStoreInvId = 0;

  // The metadata text of the item string: kept only when it begins with '{'.
  void ParseMetaData(std::string_view text);
  // The upgrades text of the item string, split on first use.
  void ParseUpgradesText(std::string text);

 private:
  // One metadata entry. A string value is kept as its text; any other JSON value (from the
  // server) as its compact JSON text, marked `json`.
  struct MetaEntry {
    std::string key;
    std::string value;
    bool json = false;
  };
  // The entries, built from the pending text on first use (none when there is neither).
  const std::vector<MetaEntry>* MetaData() const;
  const MetaEntry* FindMetaData(std::string_view key) const;
  // Builds the waiting text into the entries; a text that is no JSON is logged and dropped.
  void SettlePendingMetaData() const;

  // Entries in insertion order; `hasMetaData_` tells an empty object from none.
  mutable std::vector<MetaEntry> metaData_;
  mutable bool hasMetaData_ = false;
  // Metadata text of the item string not yet built into the entries.
  mutable std::string pendingMetaData_;
  mutable std::vector<std::string> upgrades_;
  // Upgrades text of the item string not yet split into the set.
  mutable std::string pendingUpgrades_;
  std::weak_ptr<UserInfo> userInfo_;
};
