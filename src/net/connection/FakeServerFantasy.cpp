// The offline fake server's fantasy animal: the build setting "fakeServerFantasyAnimal"
// ("<animal def id>:<attribute>=<trait>&...:<upgrade ids joined by '&'>:<accessory def ids joined
// by '&'>") gives the account one more animal in its default look with those wish traits and
// upgrades (as the account's avatar list carries it, the upgrades in the record's upgrade field),
// and dresses it in the player's items of those accessory defs ("ilc"). With "fakeServerFantasyFrom" (seconds of the program's clock) it
// comes once that time has passed, in whatever room the player is; without it, after the first join.
#include <memory>
#include <string>
#include <vector>

#include "core/logging/Dbg.h"
#include "data/charts/AvatarChartData.h"
#include "data/defs/AvatarDef.h"
#include "engine/BuildSettings.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerManager.h"
#include "net/wire/XtReader.h"
#include "util/InvariantNumber.h"

namespace {

constexpr size_t kUpgradesField = 4;  // of an avatar record: def id, inventory id, store id, metadata, upgrades

}  // namespace

double FakeServerManager::FantasyAnimalFromSeconds() {
  const std::string text = Engine::BuildSettings::GetString(FantasyAnimalFromSetting, "");
  if (text.empty()) return 0;
  double seconds = 0;
  if (!Invariant::TryParseDouble(text, seconds) || seconds < 0) {
    Dbg::LogError("Fake server: " + std::string(FantasyAnimalFromSetting) + " is no number of seconds: " + text);
    return 0;
  }
  return seconds;
}

bool FakeServerManager::GiveFantasyAnimal() {
  const std::string setting = Engine::BuildSettings::GetString(FantasyAnimalSetting, "");
  const std::vector<std::string> parts = SettingFields(setting);
  const auto me = UserInfo::Me::User();
  const auto animal = parts.size() == 4 ? AvatarChartData::GetDefWithDefID(parts[0], false) : nullptr;
  const auto record = animal ? AvatarInfo::CreateDefault(animal) : nullptr;
  if (!me || !record) {
    Dbg::LogError("Fake server: " + std::string(FantasyAnimalSetting) +
                  " wants <animal def>:<attribute>=<trait>&...:<upgrades>:<accessories> of a known animal, not " +
                  setting);
    return false;
  }
  record->Attributes.clear();
  for (const std::string& pair : SettingDefIds(parts[1])) {
    const size_t equals = pair.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == pair.size()) {
      Dbg::LogError("Fake server: the fantasy animal's trait " + pair + " is no <attribute>=<trait>; left out");
      continue;
    }
    record->Attributes[pair.substr(0, equals)] = pair.substr(equals + 1);
  }
  const std::vector<std::string> upgrades = SettingDefIds(parts[2]);
  std::string upgradeText;
  for (const std::string& id : upgrades) upgradeText += (upgradeText.empty() ? "[" : ",") + id;
  if (!upgradeText.empty()) upgradeText += "]";

  // Read as the avatar list's records are read, the upgrades from the record's upgrade field.
  const int32_t invId = NextInventoryId(InventoryType::Avatar);
  std::vector<std::string> fields = AvatarRecordFields(*record, invId);
  fields.at(kUpgradesField) = upgradeText;
  XtReader reader(std::move(fields));
  const std::shared_ptr<AvatarInfo> given = me->AddAvatar(AvatarInfo::FromServer(reader));
  if (!given) {
    Dbg::LogError("Fake server: the fantasy animal's record did not read");
    return false;
  }

  std::vector<std::string> worn;
  for (const std::string& defId : SettingDefIds(parts[3])) {
    std::string itemInvId = OwnedAccessoryInvId(defId);
    if (itemInvId.empty()) {
      Dbg::LogError("Fake server: the fantasy animal wears accessory " + defId + ", which the player was not given");
      continue;
    }
    worn.push_back(std::move(itemInvId));
  }
  if (!worn.empty()) {
    std::vector<std::string> change = {"ilc", "1", Invariant::ToString(invId), UserInfo::Me::UserName(),
                                       Invariant::ToString(static_cast<int32_t>(worn.size())), "0"};
    change.insert(change.end(), worn.begin(), worn.end());
    Reply(std::move(change));
  }
  Dbg::Log("Fake server: fantasy animal " + parts[0] + " given under " + Invariant::ToString(invId) + " with " +
           Invariant::ToString(static_cast<int32_t>(record->Attributes.size())) + " traits, upgrades " +
           (upgradeText.empty() ? "none" : upgradeText) + ", wearing " +
           Invariant::ToString(static_cast<int32_t>(worn.size())) + " accessories");
  return true;
}
