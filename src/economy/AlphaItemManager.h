#pragma once
// The numbered-item manager, least form: the record of a minted item or copy and its kinds, the
// privacy event (listeners by handle, raised by `RaisePrivacyChange`), and plain answers that
// callers' tests set: the hidden and recycled copies by uuid, the rarity tier per serial number,
// the colour per tier, the owner texts per uuid. `CreateItemInfoAndSetColors` gives a record of
// the def without the serial's colours and keeps the asks.
// Threads: main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Color.h"

class PurchasableDef;
class PurchasedItemInfo;

class AlphaItemManager {
 public:
  enum class ItemType : int32_t { None = 0, DenAccessory = 1, Pet = 2, AvatarAccessory = 3 };

  // One minted kind (discovered counts) or one copy (serial, owner, privacy).
  struct AlphaItem {
    int32_t discovered = 0;
    int32_t discoverable = 0;  // -1: no limit
    std::string itemName;
    int32_t serialNum = 0;
    std::string ownerName;
    int32_t defID = 0;
    ItemType itemType = ItemType::None;
    std::string uuid;
    bool isMine = false;
  };

  using PrivacyHandler = std::function<void(const std::string& uuid, bool isPrivate)>;
  static int32_t AddPrivacyListener(PrivacyHandler handler);
  static void RemovePrivacyListener(int32_t handle);
  static void RaisePrivacyChange(const std::string& uuid, bool isPrivate);
  static size_t PrivacyListenerCount() { return privacyListeners_.size(); }

  static bool IsPrivate(const AlphaItem& item) { return privateUuids.contains(item.uuid); }
  static bool IsRecycled(const AlphaItem& item) { return recycledUuids.contains(item.uuid); }
  // 0 for a serial without a set tier.
  static int32_t GetRarity(int32_t serialNum, const PurchasableDef* def);
  // White for a tier without a set colour.
  static Engine::Color GetColorByRarity(int32_t tier);
  // The set text of the copy's uuid, else its owner name.
  static std::string GetOwnerNameWithStatus(const AlphaItem& item);
  static std::shared_ptr<PurchasedItemInfo> CreateItemInfoAndSetColors(const std::shared_ptr<PurchasableDef>& def,
                                                                       int32_t serialNum);

  inline static std::set<std::string> privateUuids;
  inline static std::set<std::string> recycledUuids;
  inline static std::map<int32_t, int32_t> rarityBySerial;
  inline static std::map<int32_t, Engine::Color> colorByRarity;
  inline static std::map<std::string, std::string> ownerTextByUuid;
  inline static std::vector<std::pair<std::string, int32_t>> createdItemInfos;  // def id, serial

  static void Reset();

 private:
  inline static std::map<int32_t, PrivacyHandler> privacyListeners_;
  inline static int32_t nextHandle_ = 0;
};
