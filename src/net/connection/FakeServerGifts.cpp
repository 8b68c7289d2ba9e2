// The offline fake server's pushed gifts: accessories (or badges) of the build setting
// "fakeServerGifts" pushed unredeemed, and the answer to accepting or declining one ("gr").
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/logging/Dbg.h"
#include "data/charts/BadgeChartData.h"
#include "data/defs/BaseDef.h"
#include "engine/BuildSettings.h"
#include "net/connection/FakeServerManager.h"
#include "util/InvariantNumber.h"

namespace {

// Turns the def ids of a setting into unredeemed gifts, pushed together in one "gp" reply, and
// answers the player's decision on each with "gr". PushGifts looks each id up as an accessory
// first and a badge second, and notes its gift id and def in pushedGifts_. RedeemPushedGift finds
// the gift there, removes it and builds its record anew from the def, so a gift must be pushed
// before it can be answered and is answered once.
std::string GiftText(int32_t value) { return Invariant::ToString(value); }

// The pushed gifts' own inventory ids, counted from here.
constexpr int32_t kFirstGiftInvId = 8001;
constexpr const char* kAccessoryType = "2";
constexpr const char* kBadgeType = "12";
constexpr const char* kFromUser = "1";

}  // namespace

// The accessory's first colour set, "-1" where it names no colour.
static std::vector<std::string> GiftColors(const std::vector<std::string>& set) {
  std::vector<std::string> colors = set;
  // Only empty entries change and the count stays, so four empty strings come out as four "-1".
  for (std::string& c : colors)
    if (c.empty()) c = "-1";
  return colors;
}

// One accessory gift record as the gift replies carry it: the shared fields, the four colours,
// no upgrades and no custom data.
static std::vector<std::string> GiftRecord(const std::string& defId, int32_t giftInvId, int32_t redeemedInvId,
                                           const std::vector<std::string>& colors) {
  std::vector<std::string> record = {kAccessoryType, defId, GiftText(giftInvId), kFromUser, "0",
                                     GiftText(redeemedInvId), "", "0", "0", "0", "x", "0", "0", "-1", "0", "", "0",
                                     "", ""};
  // The colours go between the 19 shared fields and the two closing ones. Records follow one
  // another in a reply without separators, so their length matters: with four colours it is 25
  // fields.
  record.insert(record.end(), colors.begin(), colors.end());
  record.insert(record.end(), {"0", "0"});
  return record;
}

// A badge gift record: the shared fields only, a badge carries no colours.
static std::vector<std::string> BadgeGiftRecord(const std::string& defId, int32_t giftInvId) {
  return {kBadgeType, defId, GiftText(giftInvId), kFromUser, "0", "-1", "", "0", "0", "0", "x", "0", "0", "-1", "0",
          "", "0", "", ""};
}

static bool IsBadge(const std::string& defId) { return BadgeChartData::GetDefWithDefID(defId, false) != nullptr; }

int32_t FakeServerManager::PushGifts() {
  std::vector<std::string> records;
  int32_t pushed = 0;
  for (const std::string& defId : SettingDefIds(Engine::BuildSettings::GetString(GiftsSetting, ""))) {
    // The accessory chart wins: an id is tried as a badge only when no accessory def has it.
    const auto def = ItemDef(InventoryType::AvatarAccessory, defId);
    const bool badge = !def && IsBadge(defId);
    if (!def && !badge) {
      Dbg::LogError("Fake server: the gifts name accessory " + defId + ", which no chart holds");
      continue;
    }
    // The number is taken before the entry is appended: an empty list gives 8001, the next gift
    // 8002. An id skipped above uses up no number.
    const int32_t giftInvId = kFirstGiftInvId + static_cast<int32_t>(pushedGifts_.size());
    pushedGifts_.emplace_back(giftInvId, defId);
    const std::vector<std::string> record =
        badge ? BadgeGiftRecord(defId, giftInvId) : GiftRecord(defId, giftInvId, -1, GiftColors(ColorSet(*def, 0)));
    records.insert(records.end(), record.begin(), record.end());
    ++pushed;
  }
  // With no valid id no reply goes out at all, rather than one announcing zero gifts.
  if (pushed == 0) return 0;
  std::vector<std::string> reply = {"gp", "-1", GiftText(pushed)};
  reply.insert(reply.end(), records.begin(), records.end());
  Dbg::Log("Fake server: " + GiftText(pushed) + " gifts pushed");
  Reply(std::move(reply));
  return pushed;
}

void FakeServerManager::RedeemPushedGift(const std::vector<std::string>& params) {
  int32_t giftInvId = 0;
  // The search also parses the id: giftInvId is filled inside the lambda and used in the replies
  // below. Missing or non-numeric input matches no entry and ends in the error branch.
  const auto gift = std::find_if(pushedGifts_.begin(), pushedGifts_.end(), [&](const auto& entry) {
    return !params.empty() && Invariant::TryParseInt32(params[0], giftInvId) && entry.first == giftInvId;
  });
  if (gift == pushedGifts_.end()) {
    Dbg::LogError("Fake server: no gift " + (params.empty() ? std::string() : params[0]) + " to redeem");
    return;
  }
  // Copied before the erase, which invalidates the iterator.
  const std::string defId = gift->second;
  pushedGifts_.erase(gift);
  // Anything but "1" counts as declining, a missing second parameter included. The gift is already
  // off the list either way.
  const bool accepted = params.size() > 1 && params[1] == "1";
  const auto def = ItemDef(InventoryType::AvatarAccessory, defId);
  if (!def && IsBadge(defId)) {
    // A badge becomes no inventory item: the reply names none.
    std::vector<std::string> reply = {"gr", "-1", GiftText(giftInvId), "-1"};
    const std::vector<std::string> record = BadgeGiftRecord(defId, giftInvId);
    reply.insert(reply.end(), record.begin(), record.end());
    Dbg::Log("Fake server: badge gift " + GiftText(giftInvId) + (accepted ? " accepted" : " declined"));
    Reply(std::move(reply));
    return;
  }
  const std::vector<std::string> colors = GiftColors(def ? ColorSet(*def, 0) : std::vector<std::string>(4));
  // Declining draws no inventory id. The -1 then stands both in the reply's head and in the
  // record's redeemed field, as in a record just pushed.
  const int32_t itemInvId = accepted ? NextInventoryId(InventoryType::AvatarAccessory) : -1;
  std::vector<std::string> reply = {"gr", "-1", GiftText(giftInvId), GiftText(itemInvId)};
  const std::vector<std::string> record = GiftRecord(defId, giftInvId, itemInvId, colors);
  reply.insert(reply.end(), record.begin(), record.end());
  Dbg::Log("Fake server: gift " + GiftText(giftInvId) + (accepted ? " accepted as item " + GiftText(itemInvId) : " declined"));
  Reply(std::move(reply));
}

// Builds the same accessory record for callers outside the push and redeem path, without touching
// pushedGifts_. A def id that is not found still gives a full-length record, with four "-1"
// colours.
std::vector<std::string> FakeServerManager::AccessoryGiftRecord(const std::string& defId, int32_t giftInvId,
                                                                int32_t redeemedInvId) {
  const auto def = ItemDef(InventoryType::AvatarAccessory, defId);
  return GiftRecord(defId, giftInvId, redeemedInvId, GiftColors(def ? ColorSet(*def, 0) : std::vector<std::string>(4)));
}
