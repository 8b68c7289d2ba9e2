// The offline fake server's den pets: "dda" requests and the "dda" answer of the pets standing in
// the own den (see FakeServerManager.h).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/logging/Dbg.h"
#include "data/defs/BaseDef.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerDenChanges.h"
#include "net/connection/FakeServerManager.h"
#include "util/InvariantNumber.h"

namespace {

// Fields of a pet placement in a "dda" request after the inventory id and the in-use flag.
constexpr size_t kDenPetPlacementFields = 5;

// A def id field: "-1" for none.
std::string FakeDenPetDefId(const std::string& defId) { return defId.empty() ? std::string("-1") : defId; }

// The pet record as the den pet reply reads it: def, inventory id, no store, no metadata or
// upgrades, the name, no date, the look, traits, toy and food, level 0 (no further stats), no
// expedition, the token and tier flags, extra options, no attributes.
std::vector<std::string> FakeDenPetRecord(const PetInfo& pet) {
  return {pet.def->defID,
          Invariant::ToString(pet.invId),
          "0",
          "",
          "",
          pet.RawName().value_or(""),
          "0",
          FakeDenPetDefId(pet.colorBody1DefID()),
          FakeDenPetDefId(pet.colorBody2DefID()),
          FakeDenPetDefId(pet.colorPatternDefID()),
          FakeDenPetDefId(pet.colorEyeDefID()),
          FakeDenPetDefId(pet.eyeDefID()),
          FakeDenPetDefId(pet.patternDefID()),
          FakeDenPetDefId(pet.trait1DefID),
          FakeDenPetDefId(pet.trait2DefID),
          FakeDenPetDefId(pet.trait3DefID),
          FakeDenPetDefId(pet.favoriteToyDefID),
          FakeDenPetDefId(pet.favoriteFoodDefID),
          "0",
          "-1",
          "0",
          pet.adoptedWithToken ? "1" : "0",
          pet.ShowingTierEffects() ? "1" : "0",
          pet.adoptedWithGoldToken ? "1" : "0",
          Invariant::ToString(pet.ExtraAvatarOptions()),
          "0"};
}

}  // namespace

std::vector<std::string> FakeServerManager::DenPetReplyEntry(const DenPetEntry& entry, bool inUse) {
  const auto me = UserInfo::Me::User();
  const auto pet = me ? me->GetPetWithInvId(entry.invId, false) : nullptr;
  if (!pet || !pet->def) return {};
  std::vector<std::string> fields = {Invariant::ToString(entry.invId), inUse ? "1" : "0"};
  if (!inUse) return fields;
  for (std::string& field : FakeDenPetRecord(*pet)) fields.push_back(std::move(field));
  // No worn items, then the field the reader skips.
  fields.insert(fields.end(), {"0", "0"});
  fields.insert(fields.end(), entry.placement.begin(), entry.placement.end());
  return fields;
}

void FakeServerManager::AssignDenPets(const std::vector<std::string>& params) {
  int32_t count = 0;
  if (params.empty() || !Invariant::TryParseInt32(params[0], count) || count < 0) {
    Dbg::LogError("Fake server: den pet change without a count");
    return;
  }
  // Read and checked whole before anything changes.
  std::vector<FakeDenChange> changes;
  const auto me = UserInfo::Me::User();
  size_t at = 1;
  for (int32_t i = 0; i < count; ++i) {
    FakeDenChange change;
    if (!ReadFakeDenChange(params, at, kDenPetPlacementFields, change)) {
      Dbg::LogError("Fake server: den pet change " + Invariant::ToString(i) + " is malformed");
      return;
    }
    const auto pet = me ? me->GetPetWithInvId(change.invId, false) : nullptr;
    if (!pet || !pet->def) {
      Dbg::LogError("Fake server: den pet change of pet " + Invariant::ToString(change.invId) +
                    ", which the player does not have");
      return;
    }
    changes.push_back(std::move(change));
  }
  std::vector<std::string> fields = {"dda", "-1", Invariant::ToString(static_cast<int32_t>(changes.size()))};
  for (FakeDenChange& change : changes) {
    std::erase_if(denPets_, [&](const DenPetEntry& e) { return e.invId == change.invId; });
    const DenPetEntry pet{change.invId, std::move(change.placement)};
    if (change.inUse) denPets_.push_back(pet);
    std::vector<std::string> entry = DenPetReplyEntry(pet, change.inUse);
    fields.insert(fields.end(), entry.begin(), entry.end());
  }
  Dbg::Log("Fake server: " + Invariant::ToString(static_cast<int32_t>(changes.size())) + " den pets changed, " +
           Invariant::ToString(static_cast<int32_t>(denPets_.size())) + " in the den");
  Reply(std::move(fields));
}

void FakeServerManager::ReplyDenPets() {
  if (denPets_.empty()) return;
  std::vector<std::string> fields = {"dda", "-1", ""};
  int32_t count = 0;
  for (const DenPetEntry& pet : denPets_) {
    std::vector<std::string> entry = DenPetReplyEntry(pet, true);
    if (entry.empty()) continue;
    fields.insert(fields.end(), entry.begin(), entry.end());
    ++count;
  }
  fields[2] = Invariant::ToString(count);
  Reply(std::move(fields));
}
