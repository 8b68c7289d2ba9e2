// The offline fake server's prize pals: the build setting "fakeServerPrizePal" ("<level def
// id>:<prize-pal pet def id>:<avatar accessory def id>") gives the visitor a prize pal in that
// level and opens it; the player's own use of a held prize pal ("aiu") is answered with the
// accessory and its gift.
#include <memory>
#include <string>
#include <vector>

#include "core/logging/Dbg.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/PurchasableEnums.h"
#include "engine/BuildSettings.h"
#include "engine/Routine.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerManager.h"
#include "util/InvariantNumber.h"

namespace {

constexpr float kVisitorPrizePalOpenDelay = 4;
constexpr int32_t kFirstPrizePalGiftInvId = 8601;

struct PrizePalParts {
  std::string level, petDefId, rewardDefId;
};

bool ReadPrizePalSetting(PrizePalParts& out) {
  const std::string setting = Engine::BuildSettings::GetString(FakeServerManager::PrizePalSetting, "");
  if (setting.empty()) return false;
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t colon = setting.find(':', start);
    parts.push_back(setting.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  if (parts.size() != 3 || parts[0].empty() || parts[1].empty() || parts[2].empty()) {
    Dbg::LogError("Fake server: " + std::string(FakeServerManager::PrizePalSetting) + " \"" + setting +
                  "\" is not <level def id>:<pet def id>:<accessory def id>");
    return false;
  }
  out = {parts[0], parts[1], parts[2]};
  return true;
}

bool IsPrizePalDef(const std::string& defId) {
  const auto def = PetChartData::GetDefWithDefID(defId, false);
  return def && PetChartData::IsPrizePal(def.get());
}

}  // namespace

std::vector<std::string> FakeServerManager::VisitorPetFields() {
  PrizePalParts setting;
  if (!ReadPrizePalSetting(setting) || setting.level != lastLevelDefId_) return {"0"};
  if (!IsPrizePalDef(setting.petDefId)) {
    Dbg::LogError("Fake server: " + std::string(PrizePalSetting) + " names pet " + setting.petDefId +
                  ", which is no prize pal of the pet chart");
    return {"0"};
  }
  // The pet flag (4), one first pet, no second one.
  std::vector<std::string> fields = {"4", "1"};
  for (std::string& f : PetRecord(setting.petDefId, VisitorPrizePalInvId, "-1", "-1", "-1")) fields.push_back(std::move(f));
  fields.push_back("0");
  Dbg::Log("Fake server: the visitor walks prize pal " + setting.petDefId);
  StartCoroutine(PushVisitorPrizePalUse(Engine::Ref<FakeServerManager>(this)));
  return fields;
}

Engine::Routine FakeServerManager::PushVisitorPrizePalUse(Engine::Ref<FakeServerManager> self) {
  co_yield Engine::WaitForSeconds{kVisitorPrizePalOpenDelay};
  PrizePalParts setting;
  if (!self || !ReadPrizePalSetting(setting) || setting.level != self->lastLevelDefId_) co_return;
  const auto reward = ItemDef(InventoryType::AvatarAccessory, setting.rewardDefId);
  if (!reward) {
    Dbg::LogError("Fake server: the prize pal's reward " + setting.rewardDefId + " is in no accessory chart");
    co_return;
  }
  const std::vector<std::string> colours = ColorSet(*reward, 0);
  std::vector<std::string> reply = {"aiu",
                                    "-1",
                                    VisitorName,
                                    Invariant::ToString(VisitorPrizePalInvId),
                                    Invariant::ToString(static_cast<int32_t>(InventoryType::Pet)),
                                    Invariant::ToString(static_cast<int32_t>(InventoryType::AvatarAccessory)),
                                    setting.rewardDefId,
                                    Invariant::ToString(VisitorPrizePalInvId - 1),
                                    "0",
                                    "",
                                    ""};
  reply.insert(reply.end(), colours.begin(), colours.end());
  Dbg::Log("Fake server: the visitor opens prize pal " + Invariant::ToString(VisitorPrizePalInvId) + ", which holds " +
           setting.rewardDefId);
  self->Reply(std::move(reply));
}

void FakeServerManager::UsePrizePal(const std::string& invIdText) {
  PrizePalParts setting;
  if (!ReadPrizePalSetting(setting)) return;
  const auto me = UserInfo::Me::User();
  int32_t invId = 0;
  const auto pet = me && Invariant::TryParseInt32(invIdText, invId) ? me->GetPetWithInvId(invId, false) : nullptr;
  const auto reward = ItemDef(InventoryType::AvatarAccessory, setting.rewardDefId);
  if (!pet || !pet->def || !IsPrizePalDef(pet->def->defID) || !reward) {
    Dbg::LogError("Fake server: no prize pal " + invIdText + " to open, or no reward " + setting.rewardDefId);
    return;
  }
  const int32_t itemInvId = NextInventoryId(InventoryType::AvatarAccessory);
  const int32_t giftInvId = kFirstPrizePalGiftInvId + prizePalGifts_++;
  const std::vector<std::string> colours = ColorSet(*reward, 0);
  std::vector<std::string> reply = {"aiu",
                                    "-1",
                                    UserInfo::Me::UserName(),
                                    invIdText,
                                    Invariant::ToString(static_cast<int32_t>(InventoryType::Pet)),
                                    Invariant::ToString(static_cast<int32_t>(InventoryType::AvatarAccessory)),
                                    setting.rewardDefId,
                                    Invariant::ToString(itemInvId),
                                    "0",
                                    "",
                                    ""};
  reply.insert(reply.end(), colours.begin(), colours.end());
  const std::vector<std::string> gift = AccessoryGiftRecord(setting.rewardDefId, giftInvId, itemInvId);
  reply.insert(reply.end(), gift.begin(), gift.end());
  Dbg::Log("Fake server: prize pal " + invIdText + " opened, it holds " + setting.rewardDefId + ", gift " +
           Invariant::ToString(giftInvId));
  Reply(std::move(reply));
}
