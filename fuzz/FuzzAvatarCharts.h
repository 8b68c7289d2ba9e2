#pragma once
// A small chart of item defs for the reply fuzzers: avatars "av1" and "av2", avatar accessories
// "acc1" and "acc2", pet accessory "pacc1" and pet "pet1"; every other id is unknown. Installed
// as the model's def look-up, so readers meet both known and unknown defs.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "model/ItemDefs.h"

inline void InstallAvatarChartFixture() {
  using Key = std::pair<InventoryType, std::string>;
  static const auto defs = [] {
    std::map<Key, std::shared_ptr<BaseDef>> made;
    auto add = [&made](InventoryType kind, const char* id, std::shared_ptr<BaseDef> def) {
      def->defID = id;
      made[{kind, id}] = std::move(def);
    };
    add(InventoryType::Avatar, "av1", std::make_shared<AvatarDef>());
    add(InventoryType::Avatar, "av2", std::make_shared<AvatarDef>());
    add(InventoryType::Pet, "pet1", std::make_shared<AvatarDef>());
    add(InventoryType::AvatarAccessory, "acc1", std::make_shared<AvatarAccessoryDef>());
    add(InventoryType::AvatarAccessory, "acc2", std::make_shared<AvatarAccessoryDef>());
    add(InventoryType::PetAccessory, "pacc1", std::make_shared<AvatarAccessoryDef>());
    return made;
  }();
  ItemDefs::Hooks().getDef = [](InventoryType kind, std::string_view id) -> std::shared_ptr<BaseDef> {
    const auto it = defs.find({kind, std::string(id)});
    return it == defs.end() ? nullptr : it->second;
  };
}
