// The offline fake server's wishing well and daily gifts: "wp" answers the world's completion of
// the well (the build setting "fakeServerWishingWell", 0.5 when unset or not a number), "gd"
// redeems a daily gift: its redeemed bit is set as the server does ("zs" of the def's user
// variable) and the gift is answered with a new inventory id.
#include <string>
#include <vector>

#include "core/logging/Dbg.h"
#include "data/catalogue/TimedOfferDefs.h"
#include "data/charts/DailyGiftChartData.h"
#include "engine/BuildSettings.h"
#include "net/connection/FakeServerManager.h"
#include "util/InvariantNumber.h"

namespace {
constexpr const char* kWellSetting = "fakeServerWishingWell";
constexpr const char* kWellDefault = "0.5";
}  // namespace

void FakeServerManager::WishingWellProgress() {
  std::string completion = Engine::BuildSettings::GetString(kWellSetting, kWellDefault);
  float value = 0;
  if (!Invariant::TryParseSingle(completion, value)) {
    Dbg::LogWarning("Fake server: " + std::string(kWellSetting) + " '" + completion + "' is not a number; " + kWellDefault);
    completion = kWellDefault;
  }
  Dbg::Log("Fake server: wishing well at " + completion);
  Reply({"wp", "-1", completion});
}

void FakeServerManager::RedeemDailyGift(const std::string& defId) {
  const auto gift = DailyGiftChartData::GetDefWithDefID(defId, false);
  if (!gift) {
    Dbg::LogError("Fake server: no daily gift " + defId);
    Reply({"gd", "-1", "0"});
    return;
  }
  if (gift->HasUserVar()) SetUserVarBit({*gift->userVarRef, Invariant::ToString(gift->userVarBit), "1"});
  const int32_t invId = NextInventoryId(InventoryType::DenAccessory);
  Dbg::Log("Fake server: daily gift " + defId + " redeemed");
  Reply({"gd", "-1", "1", Invariant::ToString(invId), defId});
}
