/*
 * Records what an item tile hands to its badge buttons and upgrade icon. Each `Setup` overwrites
 * the values of the one before, raises the `setups` count and writes a log line; nothing is drawn
 * or checked here. Callers can read the last values and the count from the public fields.
 */
#pragma once
// The item tile's badge buttons and upgrade icon, least form: `UI_Btn_EcoItem`,
// `UI_Btn_Blueprint`, `UI_Btn_Crafted` (their defs), `UI_AlphaItemBadgeButton` (its record),
// `UI_ItemUpgrade` (the tile, upgrade def id, text id, record and click mode of its set-up); each
// set-up is logged and counted.
#include <cstdint>
#include <memory>
#include <string>

#include "core/ManagedBehaviour.h"
#include "core/logging/Dbg.h"

// Declarations are enough because the classes below only hold pointers to these types and do not
// look inside them.
class PurchasableDef;
class PurchasedItemInfo;
class UI_InventoryItem;

class UI_Btn_EcoItem : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_EcoItem, ManagedBehaviour, "UI_Btn_EcoItem")

 public:
  UI_Btn_EcoItem() = default;
  UI_Btn_EcoItem(const UI_Btn_EcoItem& other) = default;
  void Setup(const PurchasableDef* inDef) {
    // Keeps the bare pointer without owning it, so the def must outlive its use here; null is
    // stored like any other value.
    def = inDef;
    ++setups;
    Dbg::Log("UI_Btn_EcoItem Setup");
  }
  const PurchasableDef* def = nullptr;
  int32_t setups = 0;
};

class UI_Btn_Blueprint : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_Blueprint, ManagedBehaviour, "UI_Btn_Blueprint")

 public:
  UI_Btn_Blueprint() = default;
  // Copies the def pointer and the count too, so a copy of a button that was set up does not start
  // from zero.
  UI_Btn_Blueprint(const UI_Btn_Blueprint& other) = default;
  void Setup(const PurchasableDef* inDef) {
    def = inDef;
    ++setups;
    Dbg::Log("UI_Btn_Blueprint Setup");
  }
  const PurchasableDef* def = nullptr;
  int32_t setups = 0;
};

class UI_Btn_Crafted : public ManagedBehaviour {
  KVRT_TYPE(UI_Btn_Crafted, ManagedBehaviour, "UI_Btn_Crafted")

 public:
  UI_Btn_Crafted() = default;
  UI_Btn_Crafted(const UI_Btn_Crafted& other) = default;
  void Setup(const PurchasableDef* inDef) {
    def = inDef;
    // Counts calls, not different defs: the same def given twice makes 2.
    ++setups;
    Dbg::Log("UI_Btn_Crafted Setup");
  }
  const PurchasableDef* def = nullptr;
  int32_t setups = 0;
};

class UI_AlphaItemBadgeButton : public ManagedBehaviour {
  KVRT_TYPE(UI_AlphaItemBadgeButton, ManagedBehaviour, "UI_AlphaItemBadgeButton")

 public:
  UI_AlphaItemBadgeButton() = default;
  UI_AlphaItemBadgeButton(const UI_AlphaItemBadgeButton& other) = default;
  void Setup(std::shared_ptr<PurchasedItemInfo> inInfo) {
    // Shares ownership, so the record stays alive while the button holds it, unlike the bare def
    // pointers above.
    info = std::move(inInfo);
    ++setups;
    Dbg::Log("UI_AlphaItemBadgeButton Setup");
  }
  std::shared_ptr<PurchasedItemInfo> info;
  int32_t setups = 0;
};

class UI_ItemUpgrade : public ManagedBehaviour {
  KVRT_TYPE(UI_ItemUpgrade, ManagedBehaviour, "UI_ItemUpgrade")

 public:
  enum class ClickMode : int32_t { OpenWindow = 0, InfoOnly = 1 };
  UI_ItemUpgrade() = default;
  UI_ItemUpgrade(const UI_ItemUpgrade& other) = default;
  void Setup(UI_InventoryItem* inTile, const std::string& inPotionDefID, const std::string& inLocDefID,
             std::shared_ptr<PurchasedItemInfo> inInfo, bool inAllowToggle, ClickMode inMode) {
    // The tile is not owned and must outlive its use here, while the record is shared and the two
    // ids are copied.
    tile = inTile;
    potionDefID = inPotionDefID;
    locDefID = inLocDefID;
    info = std::move(inInfo);
    allowToggle = inAllowToggle;
    clickMode = inMode;
    ++setups;
    // Logs the upgrade's def id as well, so set-ups for different upgrades can be told apart.
    Dbg::Log("UI_ItemUpgrade Setup " + potionDefID);
  }
  UI_InventoryItem* tile = nullptr;
  std::string potionDefID, locDefID;
  std::shared_ptr<PurchasedItemInfo> info;
  bool allowToggle = false;
  ClickMode clickMode = ClickMode::OpenWindow;
  int32_t setups = 0;
};
