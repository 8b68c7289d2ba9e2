#pragma once
// What the catalogue defs ask of the local player, the store services and the request layer,
// until those classes exist: each member is filled by its owner (or a test); an empty member
// means that neighbour is absent (no local player, no quick sale, no early-access shelves).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/defs/PurchasableEnums.h"

class AvatarAccessoryDef;
class AvatarAccessoryInfo;
class AvatarDef;
class PurchasableDef;

struct CatalogueNeighbours {
  // The local player (UserInfo::Me): absent before log-in.
  struct LocalPlayer {
    bool isMember = false;
    int32_t level = 0;
  };
  std::function<std::optional<LocalPlayer>()> localPlayer;
  // UserInfo::Me.GetNumAvatarsWithDefID: avatars (not pets) of that def id.
  std::function<int32_t(const std::string& defID)> numAvatarsWithDefID;
  // UserInfo::Me.GetUserVarBit.
  std::function<bool(const std::string& userVarID, int32_t bit)> getUserVarBit;
  // Whether any of the local player's pets was adopted with an adoption token (PetInfo's
  // AdoptedWithToken).
  std::function<bool()> anyPetAdoptedWithToken;
  // UserVarXtHandler::SetUserVar: the request that sets a user-variable bit.
  std::function<void(const std::string& userVarID, int32_t bit, bool state)> setUserVar;
  // UI_AvatarViewer: the def of the animal record it shows while it exists and is on; none else.
  std::function<std::shared_ptr<AvatarDef>()> avatarViewerShownDef;
  // UI_Window_PetShop_Customize: whether it is open, and the def of its pet.
  std::function<bool()> petShopCustomizeOpen;
  std::function<std::shared_ptr<AvatarDef>()> petShopCustomizePet;

  // StoreManager::GetAvatarAccessoryInfo: the clothing record of an accessory.
  std::function<std::shared_ptr<AvatarAccessoryInfo>(const std::shared_ptr<AvatarAccessoryDef>&)> avatarAccessoryInfo;

  static CatalogueNeighbours& Env();
};
