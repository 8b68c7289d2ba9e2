#pragma once
// Clothing requests, to the world extension outside a sub-room, restarting the keep-alive,
// unsigned; integers in decimal, booleans "1"/"0".
//   "iu"   wear count; remove count; the ids to wear; the ids to remove
//   "ipu"  secondary-pet flag, then as "iu"
//   "ib", "ipb"  store def id; def id; colour index
//   "ibc"  the same, then the custom data: entry count, each key and value in insertion order.
//          A value holding '%' would split into two fields on the wire: the request is refused
//          with a logged error and nothing is sent.
//   "ibmb" template def id; hide-body-part flag; the model's creation text; token inventory id
//   "ir", "ipr"  count; the ids as one parameter joined by '%' (one field per id on the wire)
//   "ira"  nothing
//   "iuf"  avatar id; accessory id; pivot flags (1 second scale pivot, 2 second rotation
//          pivot); scale; position x y z; rotation x y z, each clamped to -100..100
//   "iufc" the two ids as given
//   "icn"  user name
//   "ioa"  the outfit's ids joined by '%' as one parameter, no count; "ior" the outfit's index
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "util/misc/ItemCustomData.h"

class BlockSaveData;

class ClothingXtHandler {
 public:
  static void RequestUseItems(const std::vector<int32_t>& wearList, const std::vector<int32_t>& removeList);
  static void RequestClothingBuy(const std::string& storeDefID, const std::string& defID, int32_t colorIndex);
  static void RequestCustomClothingBuy(const std::string& storeDefID, const std::string& defID, int32_t colorIndex,
                                       const ItemCustomData& customData);
  static void RequestMasterBlockBuy(int32_t templateDefId, const BlockSaveData& blockData, bool hideBodyPart,
                                    int32_t tokenInvId);
  static void RecycleItem(int32_t invId);
  static void RecycleItems(const std::vector<int32_t>& invIds);
  static void RecycleAllItems();
  static void RequestPetClothingBuy(const std::string& storeDefID, const std::string& defID, int32_t colorIndex);
  static void RequestPetClothingRecycle(const std::vector<int32_t>& invIds);
  static void RequestPetClothingUse(const std::vector<int32_t>& wearList, const std::vector<int32_t>& removeList,
                                    bool forSecondaryPet);
  static void RequestClothingUserFit(int32_t avatarInvId, int32_t accessoryInvId, int32_t scale,
                                     bool useSecondScalePivot, Engine::Vector3Int positionOffset,
                                     Engine::Vector3Int rotationOffset, bool useSecondRotationPivot);
  static void RequestClothingUserFitClear(const std::string& avatarInvId, const std::string& accessoryInvId);
  static void GetUserName(const std::string& userName);
  static void AddOutfit(const std::vector<int32_t>& invIds);
  static void RemoveOutfit(int32_t index);
};
