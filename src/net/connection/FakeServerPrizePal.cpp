// The offline fake server's prize pals: with the build setting "fakeServerPrizePal" (an avatar
// accessory def id), the player's own use of a held prize-pal pet ("aiu") is answered with that
// accessory as a new item and its redeemed gift.
#include <memory>
#include <string>
#include <vector>

#include "core/logging/Dbg.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/PurchasableEnums.h"
#include "engine/BuildSettings.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerManager.h"
#include "util/InvariantNumber.h"

namespace {

constexpr int32_t kFirstPrizePalGiftInvId = 8601;

}  // namespace

void FakeServerManager::UsePrizePal(const std::string& invIdText) {
  const std::string rewardDefId = Engine::BuildSettings::GetString(PrizePalSetting, "");
  if (rewardDefId.empty()) return;
  const auto me = UserInfo::Me::User();
  int32_t invId = 0;
  const auto pet = me && Invariant::TryParseInt32(invIdText, invId) ? me->GetPetWithInvId(invId, false) : nullptr;
  const auto petDef = pet ? pet->Def() : nullptr;
  const auto reward = ItemDef(InventoryType::AvatarAccessory, rewardDefId);
  if (!petDef || !PetChartData::IsPrizePal(petDef.get()) || !reward) {
    Dbg::LogError("Fake server: no prize pal " + invIdText + " to open, or no accessory " + rewardDefId);
    return;
  }
  const int32_t itemInvId = NextInventoryId(InventoryType::AvatarAccessory);
  const int32_t giftInvId = kFirstPrizePalGiftInvId + prizePalGifts_++;
  const std::vector<std::string> colours = ColorSet(*reward, 0);
  // The owner, the pet and its type, then the reward's type and clothing record, then its gift.
  std::vector<std::string> reply = {"aiu",
                                    "-1",
                                    UserInfo::Me::UserName(),
                                    invIdText,
                                    Invariant::ToString(static_cast<int32_t>(InventoryType::Pet)),
                                    Invariant::ToString(static_cast<int32_t>(InventoryType::AvatarAccessory)),
                                    rewardDefId,
                                    Invariant::ToString(itemInvId),
                                    "0",
                                    "",
                                    ""};
  reply.insert(reply.end(), colours.begin(), colours.end());
  const std::vector<std::string> gift = AccessoryGiftRecord(rewardDefId, giftInvId, itemInvId);
  reply.insert(reply.end(), gift.begin(), gift.end());
  Dbg::Log("Fake server: prize pal " + invIdText + " opened, it holds " + rewardDefId + ", gift " +
           Invariant::ToString(giftInvId));
  Reply(std::move(reply));
}
