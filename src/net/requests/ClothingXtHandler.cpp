/*
 * Sends the clothing, pet clothing, fitting and outfit requests, each built as a positional list
 * of texts and passed to the local Send. Id lists travel in two forms: wear and remove lists as
 * separate parameters behind their counts, recycle and outfit lists as one parameter joined by
 * '%'. Custom purchases are checked for that same character before anything is built.
 */
#include "net/requests/ClothingXtHandler.h"

#include <algorithm>

#include "core/logging/Dbg.h"
#include "minigames/studios/BlockSaveData.h"
#include "net/connection/NetworkManager.h"
#include "net/requests/BuyRequests.h"
#include "util/InvariantNumber.h"

namespace {

using Params = std::vector<std::string>;

void Send(const char* command, Params params) {
  NetworkManager::MakeRequest(command, std::move(params), true, false, true, false);
}

std::string Count(const std::vector<int32_t>& ids) { return Invariant::ToString(static_cast<int64_t>(ids.size())); }

// Ids 4, 8 and 15 become "4%8%15", and an empty list becomes an empty text. The separator is
// written before each id but the first, so none trails.
std::string JoinIds(const std::vector<int32_t>& ids) {
  std::string joined;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i) joined += '%';
    joined += Invariant::ToString(ids[i]);
  }
  return joined;
}

// Both counts, then the ids to wear, then the ids to remove.
void AppendWearLists(Params& params, const std::vector<int32_t>& wearList, const std::vector<int32_t>& removeList) {
  // Both counts precede the ids, which shows where the wear list ends: wearing 4 and 8 while
  // removing 15 appends "2", "1", "4", "8", "15".
  params.push_back(Count(wearList));
  params.push_back(Count(removeList));
  for (const int32_t id : wearList) params.push_back(Invariant::ToString(id));
  for (const int32_t id : removeList) params.push_back(Invariant::ToString(id));
}

// Holds a fit value within -100 to 100 inclusive, so 130 is sent as "100". Out-of-range input is
// cut without a log entry.
std::string Clamped(int32_t value) { return Invariant::ToString(std::clamp(value, -100, 100)); }

bool HasFieldSeparator(const ItemCustomData& customData) {
  for (const auto& [key, value] : customData)
    if (value.find('%') != std::string::npos) return true;
  return false;
}

}  // namespace

void ClothingXtHandler::RequestUseItems(const std::vector<int32_t>& wearList, const std::vector<int32_t>& removeList) {
  Params params;
  AppendWearLists(params, wearList, removeList);
  Send("iu", std::move(params));
}

void ClothingXtHandler::RequestClothingBuy(const std::string& storeDefID, const std::string& defID,
                                           int32_t colorIndex) {
  Send("ib", {storeDefID, defID, Invariant::ToString(colorIndex)});
}

void ClothingXtHandler::RequestCustomClothingBuy(const std::string& storeDefID, const std::string& defID,
                                                 int32_t colorIndex, const ItemCustomData& customData) {
  // A '%' inside a value would split it into extra fields and shift those behind it, so the whole
  // purchase is dropped and logged instead of altered.
  if (HasFieldSeparator(customData)) {
    Dbg::LogError("RequestCustomClothingBuy: a custom data value holds '%' defID=" + defID);
    return;
  }
  Params params{storeDefID, defID, Invariant::ToString(colorIndex)};
  BuyRequests::AppendCustomData(params, &customData);
  Send("ibc", std::move(params));
}

void ClothingXtHandler::RequestMasterBlockBuy(int32_t templateDefId, const BlockSaveData& blockData, bool hideBodyPart,
                                              int32_t tokenInvId) {
  Send("ibmb", {Invariant::ToString(templateDefId), hideBodyPart ? "1" : "0", blockData.ToCsv(),
                Invariant::ToString(tokenInvId)});
}

// Has the same shape as RecycleItems with one id, the count being the literal "1".
void ClothingXtHandler::RecycleItem(int32_t invId) { Send("ir", {"1", Invariant::ToString(invId)}); }

void ClothingXtHandler::RecycleItems(const std::vector<int32_t>& invIds) { Send("ir", {Count(invIds), JoinIds(invIds)}); }

void ClothingXtHandler::RecycleAllItems() { Send("ira", {}); }

void ClothingXtHandler::RequestPetClothingBuy(const std::string& storeDefID, const std::string& defID,
                                              int32_t colorIndex) {
  Send("ipb", {storeDefID, defID, Invariant::ToString(colorIndex)});
}

void ClothingXtHandler::RequestPetClothingRecycle(const std::vector<int32_t>& invIds) {
  Send("ipr", {Count(invIds), JoinIds(invIds)});
}

void ClothingXtHandler::RequestPetClothingUse(const std::vector<int32_t>& wearList,
                                              const std::vector<int32_t>& removeList, bool forSecondaryPet) {
  // The pet choice goes ahead of the counts; the rest has the layout of RequestUseItems.
  Params params{forSecondaryPet ? "1" : "0"};
  AppendWearLists(params, wearList, removeList);
  Send("ipu", std::move(params));
}

void ClothingXtHandler::RequestClothingUserFit(int32_t avatarInvId, int32_t accessoryInvId, int32_t scale,
                                               bool useSecondScalePivot, Engine::Vector3Int positionOffset,
                                               Engine::Vector3Int rotationOffset, bool useSecondRotationPivot) {
  // Packs both pivot choices into one number: 1 for scale, 2 for rotation. Rotation alone sends
  // "2", both send "3", neither sends "0".
  const int32_t pivotFlags = (useSecondScalePivot ? 1 : 0) + (useSecondRotationPivot ? 2 : 0);
  // The ids and the pivot number go out unclamped, since limiting an inventory id to 100 would
  // name another item. Scale and the six offsets are clamped one by one.
  Send("iuf", {Invariant::ToString(avatarInvId), Invariant::ToString(accessoryInvId), Invariant::ToString(pivotFlags),
               Clamped(scale), Clamped(positionOffset.x), Clamped(positionOffset.y), Clamped(positionOffset.z),
               Clamped(rotationOffset.x), Clamped(rotationOffset.y), Clamped(rotationOffset.z)});
}

void ClothingXtHandler::RequestClothingUserFitClear(const std::string& avatarInvId, const std::string& accessoryInvId) {
  // Takes its ids as text and forwards them unconverted, unlike RequestClothingUserFit, so the
  // caller supplies the decimal form.
  Send("iufc", {avatarInvId, accessoryInvId});
}

void ClothingXtHandler::GetUserName(const std::string& userName) { Send("icn", {userName}); }

// Sends the joined ids without a count, unlike the recycle requests, so an empty list goes out as
// a single empty parameter.
void ClothingXtHandler::AddOutfit(const std::vector<int32_t>& invIds) { Send("ioa", {JoinIds(invIds)}); }

// The index is sent as given, with no range check here.
void ClothingXtHandler::RemoveOutfit(int32_t index) { Send("ior", {Invariant::ToString(index)}); }
