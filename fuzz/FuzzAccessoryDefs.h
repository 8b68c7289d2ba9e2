#pragma once
// A small chart for the clothing and airdrop replies: accessory "701" (two colour sets), pet
// accessory "801", animal "7" and den item "601", put behind the item def seam; any other id is
// missing. Lists "69236" and "30249" hold a few colour and eye ids.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/defs/BaseDef.h"
#include "model/ItemDefs.h"

inline void InstallFuzzAccessoryDefs() {
  static const std::map<std::string, InventoryType, std::less<>> kinds{{"701", InventoryType::AvatarAccessory},
                                                                       {"801", InventoryType::PetAccessory},
                                                                       {"7", InventoryType::Avatar},
                                                                       {"601", InventoryType::DenAccessory}};
  static std::map<std::string, std::shared_ptr<BaseDef>, std::less<>> defs;
  for (const auto& [id, kind] : kinds) {
    auto def = std::make_shared<BaseDef>();
    def->defID = id;
    defs[id] = def;
  }
  ItemDefHooks& h = ItemDefs::Hooks();
  h.getDef = [](InventoryType kind, std::string_view id) -> std::shared_ptr<BaseDef> {
    const auto it = kinds.find(id);
    if (it == kinds.end() || (kind != InventoryType::Unknown && kind != it->second)) return nullptr;
    return defs.find(id)->second;
  };
  h.inventoryItemType = [](const BaseDef& def) {
    const auto it = kinds.find(def.defID);
    return it == kinds.end() ? InventoryType::Unknown : it->second;
  };
  h.colorVariant = [](const BaseDef& def, int32_t index) -> std::vector<std::string> {
    if (def.defID != "701" && def.defID != "601") return {};
    if (index == 0) return {"1", "2", "3", "4"};
    if (index == 1 && def.defID == "701") return {"5", "x", "7"};
    return {};
  };
  h.listRefs = [](std::string_view id) -> std::vector<std::string> {
    if (id == "69236") return {"30", "10", "20"};
    if (id == "30249") return {"9"};
    return {};
  };
}
