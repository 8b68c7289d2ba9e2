// The offline fake server's prize pals: with the build setting "fakeServerPrizePal" ("<avatar
// accessory def id>[:<prize-pal pet def id>]"), the player's own use of a held prize-pal pet
// ("aiu") is answered with that accessory as a new item and its redeemed gift; a pet def gives one
// prize pal of it at log-in.
#include <memory>
#include <optional>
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

struct PrizePalSettingValue {
  std::string rewardDefId;
  std::string petDefId;  // empty: no pet given at log-in
};

// The setting's two parts; none (logged) when it is not "<id>" or "<id>:<id>" of decimal ids.
std::optional<PrizePalSettingValue> ReadPrizePalSetting(const std::string& setting) {
  const size_t colon = setting.find(':');
  PrizePalSettingValue value{setting.substr(0, colon), colon == std::string::npos ? "" : setting.substr(colon + 1)};
  int32_t id = 0;
  const bool petOk = colon == std::string::npos || Invariant::TryParseInt32(value.petDefId, id);
  if (!Invariant::TryParseInt32(value.rewardDefId, id) || !petOk) {
    Dbg::LogError("Fake server: the prize-pal setting \"" + setting +
                  "\" is not <accessory def id> or <accessory def id>:<prize-pal pet def id>");
    return std::nullopt;
  }
  return value;
}

}  // namespace

void FakeServerManager::GivePrizePal() {
  const std::string setting = Engine::BuildSettings::GetString(PrizePalSetting, "");
  const auto me = UserInfo::Me::User();
  if (setting.empty() || !me) return;
  const auto value = ReadPrizePalSetting(setting);
  if (!value || value->petDefId.empty()) return;
  const auto def = PetChartData::GetDefWithDefID(value->petDefId, false);
  if (!def || !PetChartData::IsPrizePal(def.get())) {
    Dbg::LogError("Fake server: " + std::string(PrizePalSetting) + " names pet " + value->petDefId +
                  ", which is no prize pal");
    return;
  }
  auto pal = PetInfo::CreateDefault(def);
  if (!pal) return;
  pal->invId = PrizePalPetInvId;
  me->AddPet(pal);
  Dbg::Log("Fake server: prize pal " + value->petDefId + " given as pet " + Invariant::ToString(pal->invId));
}

void FakeServerManager::UsePrizePal(const std::string& invIdText) {
  const std::string setting = Engine::BuildSettings::GetString(PrizePalSetting, "");
  if (setting.empty()) return;
  const auto value = ReadPrizePalSetting(setting);
  if (!value) return;
  const std::string& rewardDefId = value->rewardDefId;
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
