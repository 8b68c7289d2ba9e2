// Any bytes as server replies into the router with the whole route table: the first byte sets
// the loading flag, whether the local user exists and the current level's type; the rest is
// split at '\n' into replies and each reply at '%' into its fields. Every typed route builds its
// payload when delivered, so payloads are fuzzed as their routes land. Only the reader's own
// errors (a field past the end, a field that is no number of the type) may leave the router;
// held replies are offered again with the flags turned, and none is lost without a delivery.
// Two more flag bits start a current trade and say whether the local player initiated it; a
// trade or store reply that fails leaves the local player's records, the registry, the balances
// and the trade as they were. Bit 64 says whether the den shown is the local player's own; a den
// reply that fails leaves the player's den lists and the placed den items as they were; a
// mini-game or treasure-hunt reply that fails leaves the gem serial and awards, the invitation
// wait and the running hunts. No reply that fails changes the account's missions or its
// collection item history.
#include <cstdint>
#include <memory>
#include <string_view>

#include "FuzzAccessoryDefs.h"
#include "FuzzInput.h"
#include "FuzzLog.h"
#include "FuzzReaderErrors.h"
#include "FuzzRuntime.h"
#include "core/LoadingManager.h"
#include "data/defs/PurchasableEnums.h"
#include "dens/DenItemManager.h"
#include "dens/DenManager.h"
#include "engine/GameObject.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/DenAudioItemInfo.h"
#include "model/ItemRecords.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "net/replies/XtRouter.h"
#include "net/requests/MinigameXtHandler.h"
#include "social/TradeManager.h"
#include "util/InvariantNumber.h"

namespace {

int32_t gLevelType = -1;

LoadingManager& SharedLoadingManager() {
  static LoadingManager* manager = [] {
    SharedFuzzRuntime("kvrt-fuzz-xt-reply-XXXXXX");
    auto* m = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    m->InitInternal();
    Xt::RouteSeams::currentLevelType = [] { return gLevelType; };
    InstallFuzzAccessoryDefs();
    return m;
  }();
  return *manager;
}

// Codes whose payloads read the whole reply before they change anything.
bool IsTradeOrStoreCode(std::string_view code) {
  for (std::string_view c : {"tls", "tlw", "ti", "tia", "tif", "tu", "tr", "tra", "trr", "trf", "tc", "tnl", "tnt",
                             "fex", "$cx", "$bb", "ess", "$sc"})
    if (code == c) return true;
  return false;
}

bool IsDenCode(std::string_view code) {
  const auto* route = Xt::XtRouter::FindRoute(code);
  return route && route->handlerClass == "Xt.DenHandler";
}

// Moderation payloads also read their whole reply first: a failed one leaves these as they were.
bool IsModerationCode(std::string_view code) {
  for (std::string_view c : {"cu", "fd", "isi", "fjt", "fs", "fw", "fl", "udv", "cap"})
    if (code == c) return true;
  return false;
}

std::string ModerationDigest() {
  using Me = UserInfo::Me;
  std::string out;
  for (int32_t value : {Me::MaxAvatars, Me::MaxClothingItems, Me::MaxDenRooms, Me::MaxDenItems,
                        static_cast<int32_t>(Me::ChatSettingCurrent)})
    out += Invariant::ToString(value) + ",";
  return out + (Me::IsTradeAndGiftingSuspended ? "s" : "-") + (Me::CanTrade ? "t" : "-");
}

// Mini-game and treasure-hunt replies read every element they need first: a failed one leaves the
// gem serial, the waiting awards, the invitation wait and the running hunts as they were.
bool IsGameOrHuntCode(std::string_view code) {
  for (std::string_view c : {"mg", "mpc", "mp", "jc", "jf", "jerr"})
    if (code == c) return true;
  return false;
}

std::string GameDigest() {
  std::string out = Invariant::ToString(MinigameXtHandler::serialGems) + "," +
                    Invariant::ToString(static_cast<int64_t>(MinigameXtHandler::gemQueue.size())) +
                    (MinigameXtHandler::waitingForMp ? "w" : "-");
  for (const std::string& hunt : UserInfo::Me::treasureHuntDefIdsCompletedToday) out += hunt + ",";
  return out;
}

template <class List>
void AppendIds(std::string& out, const List& items) {
  for (const auto& item : items) out += Invariant::ToString(item->invId) + ",";
  out += ";";
}

std::string ModelDigest() {
  std::string out;
  for (const std::string& name : UserInfo::AllUserNames()) {
    const auto user = UserInfo::GetByUserName(name);
    out += name + ":" + Invariant::ToString(user->sfsUserId()) + ":" +
           Invariant::ToString(static_cast<int64_t>(user->tradeItems.size())) + ":" +
           Invariant::ToString(static_cast<int64_t>(user->Wishlist().size())) + ";";
  }
  if (const auto me = UserInfo::Me::User()) {
    AppendIds(out, me->denAccessories());
    AppendIds(out, me->avatarAccessories());
    AppendIds(out, me->petClothing());
    AppendIds(out, me->denAudio());
    AppendIds(out, me->potions());
    AppendIds(out, me->denRooms());
    AppendIds(out, me->hotspotItems());
    for (int32_t type = 0; type <= 6; ++type)
      out += Invariant::ToString(UserInfo::Me::GetBalance(static_cast<CurrencyType>(type))) + ",";
  }
  for (const auto& item : DenItemManager::denItems())
    if (item && item->denAccessoryInfo) out += Invariant::ToString(item->denAccessoryInfo->invId) + "p,";
  if (const auto& trade = TradeManager::currentTrade)
    out += "trade" + Invariant::ToString(static_cast<int32_t>(trade->state)) + (trade->iAmReady ? "r" : "-") +
           (trade->theyAreReady ? "r" : "-") + Invariant::ToString(static_cast<int64_t>(trade->myItems.size())) +
           Invariant::ToString(static_cast<int64_t>(trade->theirItems.size()));
  return out;
}

// The account's mission and collection state, which no reply that fails may change.
std::string MissionDigest() {
  std::string out = UserInfo::Me::ActiveMissionDefId + ";";
  for (const auto& [id, mission] : UserInfo::Me::Missions) {
    out += id + (mission.prizeClaimed ? "c" : "-");
    for (const auto& [task, progress] : mission.tasks) out += task + "=" + Invariant::ToString(progress) + ",";
  }
  if (const auto& history = UserInfo::Me::CollectionItemHistoryCache())
    for (const auto& [id, items] : *history) out += id + ":" + Invariant::ToString(static_cast<int64_t>(items.size()));
  return out;
}

void StartTrade(uint8_t flags) {
  TradeManager::Reset();
  if (!(flags & 16)) return;
  TradeManager::currentTrade = std::make_shared<TradeInfo>();
  TradeManager::currentTrade->state = TradeState::Trading;
  TradeManager::currentTrade->iInitiated = (flags & 32) != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceLogs();
  SharedLoadingManager();
  FuzzInput in(data, size);
  const uint8_t flags = in.Byte();
  const int32_t levels[] = {-1, 1, 20, 7};
  gLevelType = levels[(flags >> 2) & 3];
  LoadingManager::SetQueueMessages((flags & 1) != 0);
  UserInfo::Clear();
  if (flags & 2) UserInfo::Me::SetUser(UserInfo::Create("fuzz", UserNameStatus::Moderated, 1));
  StartTrade(flags);
  DenManager::SetShownDen((flags & 64) != 0, UserInfo::Me::User());
  while (!in.Empty()) {
    const std::string_view reply = in.Until('\n');
    auto fields = XtReader::Split(reply);
    const bool checked = (flags & 1) == 0 && (IsTradeOrStoreCode(fields->front()) || IsDenCode(fields->front()) ||
                                              IsModerationCode(fields->front()) || IsGameOrHuntCode(fields->front()));
    const std::string before = checked ? ModelDigest() + ModerationDigest() + GameDigest() : std::string();
    const std::string missionsBefore = MissionDigest();
    bool failed = true;
    GuardedReaderErrors([&] {
      Xt::XtRouter::OnStringMessage(std::move(fields));
      failed = false;
    });
    if (failed) FUZZ_CHECK(MissionDigest() == missionsBefore);
    if (checked && failed) FUZZ_CHECK(ModelDigest() + ModerationDigest() + GameDigest() == before);
  }
  const size_t held = Xt::XtRouter::QueuedMessages().size();
  LoadingManager::SetQueueMessages(false);
  gLevelType = 7;
  UserInfo::Me::SetUser(UserInfo::Create("fuzz", UserNameStatus::Moderated, 1));
  // Each failing held reply leaves the queue, so this ends within one pass per reply.
  for (size_t pass = 0; pass <= held && !Xt::XtRouter::QueuedMessages().empty(); ++pass)
    GuardedReaderErrors([] { Xt::XtRouter::DequeueMessages(); });
  FUZZ_CHECK(Xt::XtRouter::QueuedMessages().empty());
  TradeManager::Reset();
  DenItemManager::Reset();
  UserInfo::Clear();
  return 0;
}
