// The fake server's own den of the player: its join, its starting items and its "ds" changes.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/logging/Dbg.h"
#include "data/charts/LevelChartData.h"
#include "data/defs/BaseDef.h"
#include "data/defs/LevelDef.h"
#include "engine/BuildSettings.h"
#include "model/DenAccessoryInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerManager.h"
#include "util/InvariantNumber.h"

namespace {

constexpr const char* kFakeDenLevel = "1440";
// The starting row: hundredths of a unit, item i at x = -400 + 400 i, z = 500.
constexpr int32_t kFakeDenFirstX = -400;
constexpr int32_t kFakeDenStepX = 400;
constexpr int32_t kFakeDenRowZ = 500;
// Fields of a placement in a "ds" request after the inventory id and the in-use flag.
constexpr size_t kFakeDenPlacementFields = 8;

std::string FakeDenNumber(int32_t value) { return Invariant::ToString(value); }

// The parsed value is dropped: placements are checked as integers but stored and sent back as
// text.
bool FakeDenIsInt(const std::string& text) {
  int32_t value = 0;
  return Invariant::TryParseInt32(text, value);
}

}  // namespace

// Answers the join first and then, for the player's own den alone, sends one "ds" message with the
// placed items.
void FakeServerManager::JoinDen(const std::string& roomPath) {
  const auto level = LevelChartData::GetDefWithDefID(kFakeDenLevel, false);
  RoomJoinReply(roomPath, kFakeDenLevel, level ? level->localizedNameID : std::string(),
                UserInfo::Me::UserName() + "'s Den", false);
  if (roomPath != "den" + UserInfo::Me::UserName()) return;
  SeedDen();
  // The third field holds the count's place until the loop has shown how many items have a record.
  std::vector<std::string> fields = {"ds", "-1", ""};
  int32_t count = 0;
  for (const DenEntry& entry : den_) {
    std::vector<std::string> item = DenReplyEntry(entry, true);
    if (item.empty()) continue;
    fields.insert(fields.end(), item.begin(), item.end());
    ++count;
  }
  fields[2] = FakeDenNumber(count);
  Reply(std::move(fields));
}

void FakeServerManager::SeedDen() {
  if (denSeeded_) return;
  const auto me = UserInfo::Me::User();
  // Returns before the flag is set, so a join without a user leaves the seeding to a later join.
  if (!me) return;
  denSeeded_ = true;
  int32_t x = kFakeDenFirstX;
  for (const std::string& defId : SettingDefIds(Engine::BuildSettings::GetString(DenSetting, ""))) {
    const auto& owned = me->denAccessories();
    const auto item = std::find_if(owned.begin(), owned.end(), [&](const std::shared_ptr<DenAccessoryInfo>& i) {
      // Items already placed are passed over, so a def id named twice takes two separate copies:
      // with copies 5 and 6 owned, the first mention places 5, the second 6, and a third is logged
      // as not given.
      return i && i->def && i->def->defID == defId && std::none_of(den_.begin(), den_.end(), [&](const DenEntry& e) {
               return e.invId == i->invId;
             });
    });
    if (item == owned.end()) {
      Dbg::LogError("Fake server: the den names item " + defId + ", which the player was not given");
      continue;
    }
    // These must stay eight fields, the same layout a "ds" request carries, because DenReplyEntry
    // treats both alike.
    den_.push_back({(*item)->invId,
                    {FakeDenNumber(x), "0", FakeDenNumber(kFakeDenRowZ), "0", "-1", "-1", "0", "0"}});
    // Advances just for a placed item, so a missing one leaves no gap in the row.
    x += kFakeDenStepX;
  }
}

// Builds one item of a "ds" reply. A removal is the flag and the id, with no ownership check. An
// item in use takes 18 fields and needs a filled placement; an empty result tells the caller that
// the player has no such item.
std::vector<std::string> FakeServerManager::DenReplyEntry(const DenEntry& entry, bool inUse) {
  if (!inUse) return {"0", FakeDenNumber(entry.invId)};
  const auto me = UserInfo::Me::User();
  const auto record = me ? me->GetDenAccessoryByInvId(entry.invId) : nullptr;
  if (!record || !record->def) return {};
  std::vector<std::string> fields = {"1", record->def->defID, FakeDenNumber(entry.invId)};
  // The last placement field is held back, since the reply puts the four colours between it and
  // the other seven.
  fields.insert(fields.end(), entry.placement.begin(), entry.placement.end() - 1);
  for (std::string colour :
       {record->color1DefID(), record->color2DefID(), record->color3DefID(), record->color4DefID()})
    fields.push_back(std::move(colour));
  fields.push_back(entry.placement.back());
  fields.insert(fields.end(), {"", "", ""});
  return fields;
}

// Works in two passes: the first parses every entry into changes, the second applies them to den_
// and builds the reply, which echoes just the applied ones.
void FakeServerManager::ChangeDenState(const std::vector<std::string>& params) {
  // Read whole before anything changes: a malformed request changes nothing.
  int32_t count = 0;
  if (params.empty() || !Invariant::TryParseInt32(params[0], count) || count < 0) {
    Dbg::LogError("Fake server: den state change without a count");
    return;
  }
  struct Change {
    DenEntry entry;
    bool inUse;
  };
  std::vector<Change> changes;
  // Index of the next unread field, after the count. For "2", "7", "0", "9", "1" and eight
  // placement fields it goes from 1 to 3 past the removal of item 7, then to 5 and 13 past item 9,
  // which is the size of the request.
  size_t at = 1;
  for (int32_t i = 0; i < count; ++i) {
    Change change{};
    // The length test comes first, so the two fields are not read beyond the end.
    if (at + 2 > params.size() || !Invariant::TryParseInt32(params[at], change.entry.invId) ||
        (params[at + 1] != "0" && params[at + 1] != "1")) {
      Dbg::LogError("Fake server: den state change " + FakeDenNumber(i) + " is malformed");
      return;
    }
    change.inUse = params[at + 1] == "1";
    at += 2;
    if (change.inUse) {
      if (at + kFakeDenPlacementFields > params.size() ||
          !std::all_of(params.begin() + static_cast<std::ptrdiff_t>(at),
                       params.begin() + static_cast<std::ptrdiff_t>(at + kFakeDenPlacementFields), FakeDenIsInt)) {
        Dbg::LogError("Fake server: den state change " + FakeDenNumber(i) + " is malformed");
        return;
      }
      change.entry.placement.assign(params.begin() + static_cast<std::ptrdiff_t>(at),
                                    params.begin() + static_cast<std::ptrdiff_t>(at + kFakeDenPlacementFields));
      at += kFakeDenPlacementFields;
    }
    changes.push_back(std::move(change));
  }
  std::vector<std::string> fields = {"ds", "-1", ""};
  int32_t replied = 0;
  for (Change& change : changes) {
    // The old placement goes first, so an id is held once in den_. A moved item ends up last, and
    // if a request names an id twice, the later entry wins.
    std::erase_if(den_, [&](const DenEntry& e) { return e.invId == change.entry.invId; });
    std::vector<std::string> item = DenReplyEntry(change.entry, change.inUse);
    // Happens just for an item in use; the remaining changes still go through.
    if (item.empty()) {
      Dbg::LogError("Fake server: den state change of item " + FakeDenNumber(change.entry.invId) +
                    ", which the player does not have");
      continue;
    }
    if (change.inUse) den_.push_back(change.entry);
    fields.insert(fields.end(), item.begin(), item.end());
    ++replied;
  }
  // May be lower than the requested count: three changes with one unowned item give "2".
  fields[2] = FakeDenNumber(replied);
  DBG_LOG("Fake server: den state of " + FakeDenNumber(replied) + " items changed");
  Reply(std::move(fields));
}
