// The offline fake server's scare packages: the build setting "fakeServerScarePackage"
// ("<package def id>:<den item def id>") gives the player one package of that def at log-in, and
// its redemption ("spr") answers with the item-info reply ("gii") of a new den item of the second
// def in its first colours. Any other package is refused with error "97981".
#include <memory>
#include <string>
#include <vector>

#include "core/logging/Dbg.h"
#include "data/defs/BaseDef.h"
#include "data/defs/PurchasableEnums.h"
#include "engine/BuildSettings.h"
#include "model/DenAccessoryInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerManager.h"
#include "util/InvariantNumber.h"

namespace {

// Gives the player one scare package at log-in and later exchanges it for a den item. Both steps
// read the same build setting through ReadSetting: GiveScarePackage uses its first half,
// RedeemScarePackage its second. They are tied together by the fixed inventory id below, which the
// redemption must name, and scarePackageRedeemed_ lets it succeed once.
constexpr int32_t kScarePackageInvId = 9801;
constexpr const char* kRefusedError = "97981";

struct PackageAndReward {
  std::string packageDefId, rewardDefId;
};

// Returns false without a log when the setting is empty, and with one when a half is missing. out
// is written just on success, and then both halves are non-empty.
bool ReadSetting(PackageAndReward& out) {
  const std::string setting = Engine::BuildSettings::GetString(FakeServerManager::ScarePackageSetting, "");
  if (setting.empty()) return false;
  const size_t colon = setting.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == setting.size()) {
    Dbg::LogError("Fake server: the scare package setting \"" + setting + "\" is not <package def id>:<den item def id>");
    return false;
  }
  // Splits at the first colon: "98815:123" gives package "98815" and reward "123".
  out = {setting.substr(0, colon), setting.substr(colon + 1)};
  return true;
}

}  // namespace

bool FakeServerManager::IsScarePackageDef(const std::string& defId) {
  return defId == "98815" || defId == "100882" || defId == "101391";
}

void FakeServerManager::GiveScarePackage() {
  PackageAndReward setting;
  const auto me = UserInfo::Me::User();
  // The player is tested first, so without one the setting is neither read nor complained about.
  if (!me || !ReadSetting(setting)) return;
  const auto def = ItemDef(InventoryType::DenAccessory, setting.packageDefId);
  // The def must exist in the den item chart and also be one of the listed packages; either test
  // alone would let a wrong id through.
  if (!def || !IsScarePackageDef(setting.packageDefId)) {
    Dbg::LogError("Fake server: " + std::string(ScarePackageSetting) + " names " + setting.packageDefId +
                  ", which is no scare package of the den item chart");
    return;
  }
  auto package = std::make_shared<DenAccessoryInfo>(def);
  package->invId = kScarePackageInvId;
  me->AddDenAccessory(package);
  Dbg::Log("Fake server: scare package " + setting.packageDefId + " given as den item " +
           Invariant::ToString(kScarePackageInvId));
}

void FakeServerManager::RedeemScarePackage(const std::string& invIdText) {
  PackageAndReward setting;
  int32_t invId = 0;
  const auto reward = ReadSetting(setting) ? ItemDef(InventoryType::DenAccessory, setting.rewardDefId) : nullptr;
  // An empty or malformed setting leaves reward null, so it ends in the same error reply as a
  // wrong inventory id or a second redemption.
  if (!reward || !Invariant::TryParseInt32(invIdText, invId) || invId != kScarePackageInvId || scarePackageRedeemed_) {
    Dbg::Log("Fake server: scare package " + invIdText + " refused");
    return Reply({"err", "-1", kRefusedError});
  }
  scarePackageRedeemed_ = true;
  const std::vector<std::string> colours = ColorSet(*reward, 0);
  // Taken after the checks, so a refused request draws no inventory id.
  const std::string itemInvId = Invariant::ToString(NextInventoryId(InventoryType::DenAccessory));
  Dbg::Log("Fake server: scare package " + invIdText + " holds den item " + setting.rewardDefId);
  std::vector<std::string> reply = {"gii", "-1", Invariant::ToString(UserInfo::Me::DbUserId),
                                    Invariant::ToString(static_cast<int32_t>(InventoryType::DenAccessory)),
                                    setting.rewardDefId, itemInvId, "0", "", ""};
  // The colours sit between the item's fixed fields and the closing "0", so that last field has to
  // be added after them.
  reply.insert(reply.end(), colours.begin(), colours.end());
  reply.push_back("0");
  Reply(std::move(reply));
}
