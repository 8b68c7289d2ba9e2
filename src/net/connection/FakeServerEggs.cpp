// The offline fake server's dinosaur eggs: the build setting "fakeServerEggs" (pet def ids
// joined by ':') puts one egg of each def into the player's pets at log-in; "peh" hatches an egg
// the player holds into a pet of the egg's look under the next pet inventory id, of def
// "fakeServerHatchPet" (the egg's own def when unset); and "fakeServerRoomHatch"
// ("<level def id>:<egg def id>:<pet def id>") makes a second player hatch an egg on each load of
// that level and beside each egg the player hatches there ("prh"). The pet machines' requests: "apa" converts a held pet into an animal of def
// "fakeServerConvertAnimal", "patr" redeems a held den item into a pet of def "fakeServerAdoptPet";
// "fakeServerAdoptionToken" gives one den item of its def at log-in to redeem; "fakeServerDinoPet"
// gives a grown dinosaur at log-in to convert. With "fakeServerEggsFrom" (seconds of the program's
// clock) the eggs and the dinosaur come at the first world-level load from then on instead.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/logging/Dbg.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarDef.h"
#include "engine/BuildSettings.h"
#include "engine/Time.h"
#include "model/AvatarInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerManager.h"
#include "util/InvariantNumber.h"

namespace {

// Pets given at log-in are numbered down from here, apart from the pets the player gets later.
constexpr int32_t kFirstGivenPetInvId = 9999;

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  for (size_t start = 0; start <= text.size();) {
    const size_t colon = text.find(':', start);
    const size_t end = colon == std::string::npos ? text.size() : colon;
    if (end > start) parts.push_back(text.substr(start, end - start));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return parts;
}

// A pet record as the pet replies read it: def, inventory id, no store, no metadata or
// upgrades, no name, no date, the three colours, default eye colour, eyes and pattern, no traits,
// toy or food, level 0, no expedition, token or tier flags, no extra options.
std::vector<std::string> PetRecord(const std::string& defId, int32_t invId, const std::string& body1,
                                   const std::string& body2, const std::string& pattern) {
  return {defId, Invariant::ToString(invId), "0", "", "", "", "0", body1, body2, pattern, "-1", "-1", "-1",
          "-1", "-1", "-1", "-1", "-1", "0", "-1", "0", "0", "0", "0", "0", "0"};
}

// "fakeServerAdoptionToken" (a den item def id): one den item of that def, under inventory id
// 9802, to redeem at the adoption machine.
void GiveFakeAdoptionToken(const std::shared_ptr<UserInfo>& me) {
  constexpr const char* kSetting = "fakeServerAdoptionToken";
  constexpr int32_t kAdoptionTokenInvId = 9802;
  const std::string defId = Engine::BuildSettings::GetString(kSetting, "");
  if (defId.empty() || !me) return;
  const auto def = DenAccessoryChartData::GetDefWithDefID(defId, false);
  if (!def) {
    Dbg::LogError("Fake server: " + std::string(kSetting) + " names " + defId + ", which is no den item");
    return;
  }
  auto token = std::make_shared<DenAccessoryInfo>(def);
  token->invId = kAdoptionTokenInvId;
  me->AddDenAccessory(token);
  Dbg::Log("Fake server: adoption token " + defId + " given as den item " + Invariant::ToString(kAdoptionTokenInvId));
}

// "fakeServerDinoPet" ("<pet def id>:<level>"): a grown dinosaur of that def and level, under
// the next inventory id given at log-in.
void GiveFakeDinoPet(const std::shared_ptr<UserInfo>& me, int32_t invId) {
  const std::string setting = Engine::BuildSettings::GetString(FakeServerManager::DinoPetSetting, "");
  if (setting.empty() || !me) return;
  const std::vector<std::string> parts = Split(setting);
  int32_t level = 0;
  const auto def = parts.size() == 2 ? PetChartData::GetDefWithDefID(parts[0], false) : nullptr;
  if (!def || !def->isDino() || !Invariant::TryParseInt32(parts[1], level) || level < 1) {
    Dbg::LogError("Fake server: " + std::string(FakeServerManager::DinoPetSetting) +
                  " wants <dinosaur pet def>:<level of 1 or more>, not " + setting);
    return;
  }
  auto pet = PetInfo::CreateDefault(def);
  if (!pet) return;
  pet->invId = invId;
  pet->stats.level = level;
  pet->stats.tier = PetInfo::Stats::DetermineTier(level);
  me->AddPet(pet);
  Dbg::Log("Fake server: dinosaur " + parts[0] + " of level " + parts[1] + " given as pet " + Invariant::ToString(invId));
}

// "fakeServerEggsFrom": the seconds from which the eggs and the dinosaur are given, or none to give
// them at log-in (as with a malformed value, which the log-in logs).
std::optional<double> EggsFromSeconds(bool complain) {
  const std::string setting = Engine::BuildSettings::GetString(FakeServerManager::EggsFromSetting, "");
  double seconds = 0;
  if (setting.empty()) return std::nullopt;
  if (!Invariant::TryParseDouble(setting, seconds) || seconds < 0) {
    if (complain)
      Dbg::LogError("Fake server: " + std::string(FakeServerManager::EggsFromSetting) +
                    " wants seconds of 0 or more, not " + setting + "; the eggs come at log-in");
    return std::nullopt;
  }
  return seconds;
}

// The eggs of "fakeServerEggs" and the dinosaur of "fakeServerDinoPet", numbered down from 9999.
void GiveEggPets(const std::shared_ptr<UserInfo>& me) {
  const std::string setting = Engine::BuildSettings::GetString(FakeServerManager::EggsSetting, "");
  int32_t givenId = kFirstGivenPetInvId;
  for (const std::string& defId : Split(setting)) {
    const auto def = PetChartData::GetDefWithDefID(defId, false);
    if (!def || !PetChartData::IsHatchable(def.get())) {
      Dbg::LogError("Fake server: " + std::string(FakeServerManager::EggsSetting) + " names " + defId + ", which is no egg");
      continue;
    }
    auto egg = PetInfo::CreateDefault(def);
    if (!egg) continue;
    egg->invId = givenId--;
    me->AddPet(egg);
    Dbg::Log("Fake server: egg " + defId + " given as pet " + Invariant::ToString(egg->invId));
  }
  GiveFakeDinoPet(me, givenId);
}

}  // namespace

void FakeServerManager::GiveEggs() {
  const auto me = UserInfo::Me::User();
  GiveFakeAdoptionToken(me);
  if (me && !EggsFromSeconds(true)) GiveEggPets(me);
}

void FakeServerManager::GiveLateEggs() {
  if (lateEggsGiven_) return;
  const std::optional<double> from = EggsFromSeconds(false);
  const auto me = UserInfo::Me::User();
  if (!from || Engine::Time::time() < *from || !me) return;
  lateEggsGiven_ = true;
  GiveEggPets(me);
}

void FakeServerManager::HatchEgg(const std::string& invIdText, const std::string& eggDefId) {
  const auto me = UserInfo::Me::User();
  int32_t invId = 0;
  const auto egg = me && Invariant::TryParseInt32(invIdText, invId) ? me->GetPetWithInvId(invId, false) : nullptr;
  if (!egg || !egg->def || egg->def->defID != eggDefId || !PetChartData::IsHatchable(egg->Def().get())) {
    Dbg::LogError("Fake server: no egg " + invIdText + " of def " + eggDefId + " to hatch");
    Reply({"peh", "-1", "0"});
    return;
  }
  const std::string petDef = Engine::BuildSettings::GetString(HatchPetSetting, eggDefId);
  const int32_t petInvId = NextInventoryId(InventoryType::Pet);
  std::vector<std::string> fields = {"peh", "-1", "1", invIdText, eggDefId};
  for (std::string& f : PetRecord(petDef, petInvId, egg->colorBody1DefID(), egg->colorBody2DefID(), egg->colorPatternDefID()))
    fields.push_back(std::move(f));
  Dbg::Log("Fake server: egg " + invIdText + " hatched into pet " + Invariant::ToString(petInvId));
  Reply(std::move(fields));
  // The second player of "fakeServerRoomHatch" hatches beside the player's egg.
  if (!Engine::BuildSettings::GetString(RoomHatchSetting, "").empty()) PushRoomHatch();
}

void FakeServerManager::PushRoomHatch() {
  // A negative inventory id: the pet is another player's.
  constexpr int32_t kOtherPetInvId = -200;
  const std::vector<std::string> parts = Split(Engine::BuildSettings::GetString(RoomHatchSetting, ""));
  if (parts.size() != 3) {
    Dbg::LogError("Fake server: " + std::string(RoomHatchSetting) + " wants <level>:<egg def>:<pet def>");
    return;
  }
  if (parts[0] != lastLevelDefId_) return;
  std::vector<std::string> fields = {"prh", "-1", parts[1]};
  for (std::string& f : PetRecord(parts[2], kOtherPetInvId, "-1", "-1", "-1")) fields.push_back(std::move(f));
  Dbg::Log("Fake server: another player hatches egg " + parts[1]);
  Reply(std::move(fields));
}

void FakeServerManager::ConvertPet(const std::string& invIdText, const std::string& petDefId) {
  const std::string animalId = Engine::BuildSettings::GetString(ConvertAnimalSetting, "");
  if (animalId.empty()) return;
  const auto me = UserInfo::Me::User();
  int32_t invId = 0;
  const auto pet = me && Invariant::TryParseInt32(invIdText, invId) ? me->GetPetWithInvId(invId, false) : nullptr;
  const auto animal = AvatarChartData::GetDefWithDefID(animalId, false);
  const auto record = animal ? AvatarInfo::CreateDefault(animal) : nullptr;
  if (!pet || !pet->def || pet->def->defID != petDefId || !record) {
    Dbg::LogError("Fake server: no pet " + invIdText + " of def " + petDefId + " to turn into animal " + animalId);
    Reply({"apa", "-1", "0"});
    return;
  }
  std::vector<std::string> fields = {"apa", "-1", "1", invIdText};
  for (std::string& f : AvatarRecordFields(*record, NextInventoryId(InventoryType::Avatar))) fields.push_back(std::move(f));
  Dbg::Log("Fake server: pet " + invIdText + " turned into animal " + animalId);
  Reply(std::move(fields));
}

void FakeServerManager::RedeemAdoptionToken(const std::string& invIdText) {
  const std::string petDef = Engine::BuildSettings::GetString(AdoptPetSetting, "");
  if (petDef.empty()) return;
  const auto me = UserInfo::Me::User();
  int32_t invId = 0;
  bool held = false;
  if (me && Invariant::TryParseInt32(invIdText, invId))
    for (const auto& item : me->denAccessories()) held = held || (item && item->invId == invId);
  if (!held || !PetChartData::GetDefWithDefID(petDef, false)) {
    Dbg::LogError("Fake server: no token " + invIdText + " to redeem into pet " + petDef);
    Reply({"patr", "-1", "0"});
    return;
  }
  const int32_t petInvId = NextInventoryId(InventoryType::Pet);
  std::vector<std::string> fields = {"patr", "-1", "1"};
  for (std::string& f : PetRecord(petDef, petInvId, "-1", "-1", "-1")) fields.push_back(std::move(f));
  Dbg::Log("Fake server: token " + invIdText + " redeemed into pet " + Invariant::ToString(petInvId));
  Reply(std::move(fields));
}

void FakeServerManager::PushRoomAdoption() {
  // A negative inventory id: the pet is another player's.
  constexpr int32_t kOtherPetInvId = -300;
  const std::vector<std::string> parts = Split(Engine::BuildSettings::GetString(RoomAdoptionSetting, ""));
  if (parts.size() != 2) {
    Dbg::LogError("Fake server: " + std::string(RoomAdoptionSetting) + " wants <level>:<pet def>");
    return;
  }
  if (parts[0] != lastLevelDefId_) return;
  std::vector<std::string> fields = {"pamu", "-1"};
  for (std::string& f : PetRecord(parts[1], kOtherPetInvId, "-1", "-1", "-1")) fields.push_back(std::move(f));
  Dbg::Log("Fake server: another player adopts a pet of def " + parts[1]);
  Reply(std::move(fields));
}
