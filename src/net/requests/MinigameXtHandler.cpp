/*
 * Turns mini-game actions into text parameters and sends them through one local helper. The gem
 * award is the part with state: awards and server serials meet in the queue, and an award goes out
 * once a serial is held and the mixing constants can be read. A send uses up the serial, so
 * several waiting awards need several calls of OnGemSerial, one for each. Invitations share a flag
 * that blocks a second one while the first is open.
 */
#include "net/requests/MinigameXtHandler.h"

#include <array>
#include <utility>

#include "core/logging/Dbg.h"
#include "data/defs/PurchasableEnums.h"
#include "engine/BuildSettings.h"
#include "net/connection/NetworkManager.h"
#include "util/InvariantNumber.h"

namespace {

using Params = std::vector<std::string>;

// Returns the request entry's verdict. The gem award uses it to decide whether to requeue; the
// other callers ignore it.
bool Send(std::string_view cmd, Params params, bool signed_ = false) {
  return NetworkManager::MakeRequest(cmd, std::move(params), true, false, true, signed_);
}

// N comma-separated integers of the 32-bit range (negative or unsigned form), as words.
template <size_t N>
std::optional<std::array<uint32_t, N>> Constants(std::string_view name) {
  // Keeps the setting's text alive for the whole parse, because `rest` is a view into it.
  const std::optional<std::string> text = Engine::BuildSettings::Get(name);
  if (!text) return std::nullopt;
  std::array<uint32_t, N> out{};
  std::string_view rest = *text;
  for (size_t i = 0; i < N; ++i) {
    const size_t comma = rest.find(',');
    // The last number must have no comma after it and the earlier ones must have one. With N = 4,
    // "1,2,3" fails at the third number and "1,2,3,4,5" at the fourth.
    if ((comma == std::string_view::npos) != (i + 1 == N)) return std::nullopt;
    int64_t value = 0;
    // Parsing in 64 bits lets both spellings of a word through: "-1" and "4294967295" give the
    // same value after the cast.
    if (!Invariant::TryParseInt64(rest.substr(0, comma), value) || value < INT32_MIN || value > UINT32_MAX)
      return std::nullopt;
    out[i] = static_cast<uint32_t>(value);
    if (comma != std::string_view::npos) rest.remove_prefix(comma + 1);
  }
  return out;
}

// Reinterprets a signed number modulo 2^32, so -1 becomes 4294967295 and the mixing can wrap
// without signed overflow.
uint32_t Word(int32_t value) { return static_cast<uint32_t>(value); }

}  // namespace

// With the serial at -1, awards given after this wait in the queue until OnGemSerial is called.
void MinigameXtHandler::Init() {
  gemQueue.clear();
  serialGems = -1;
}

void MinigameXtHandler::Join(std::string_view miniGameDefId, const std::vector<std::string>& extra) {
  Params params{std::string(miniGameDefId)};
  params.insert(params.end(), extra.begin(), extra.end());
  Send("mj", std::move(params));
}

// The wire order differs from the argument order: def id, "0", then the user name. Both arguments
// have the same type, so swapping them at a call still compiles.
void MinigameXtHandler::JoinHostedPVP(std::string_view userName, std::string_view miniGameDefId) {
  Send("mcp", {std::string(miniGameDefId), "0", std::string(userName)});
}

void MinigameXtHandler::Start(std::string_view miniGameDefId) { Send("ms", {std::string(miniGameDefId)}); }

void MinigameXtHandler::SendMessage(std::string_view miniGameDefId, const std::vector<std::string>& data) {
  Params params{std::string(miniGameDefId)};
  params.insert(params.end(), data.begin(), data.end());
  Send("mm", std::move(params), true);
}

void MinigameXtHandler::Leave() { Send("ml", {}); }

void MinigameXtHandler::sendMinigamePvpInvite(std::string_view gameDefId, std::string_view userName) {
  // A second invitation is dropped silently until the flag is cleared.
  if (waitingForMp) return;
  waitingForMp = true;
  Send("mp", {std::string(gameDefId), "0", std::string(userName)});
}

void MinigameXtHandler::sendMinigamePvpInviteCancel(std::string_view gameDefId) {
  waitingForMp = false;
  Send("mp", {std::string(gameDefId), "1"});
}

// Answers use the same "mp" command and the same "0"/"1" as inviting and cancelling, but carry no
// user name; the waiting flag is not touched.
void MinigameXtHandler::sendMinigamePvpInviteReply(std::string_view gameDefId, bool accept) {
  Send("mp", {std::string(gameDefId), accept ? "0" : "1"});
}

std::optional<MinigameXtHandler::GemValues> MinigameXtHandler::MixGems(int32_t userId, const GemData& gems,
                                                                       int32_t serial) {
  const auto first = Constants<4>("mg.first");
  const auto second = Constants<3>("mg.second");
  const auto third = Constants<4>("mg.third");
  int32_t defId = 0;
  // One bad setting or def id yields no values at all, so a partly mixed award cannot be sent.
  if (!first || !second || !third || !Invariant::TryParseInt32(gems.minigameDefID, defId)) return std::nullopt;
  const uint32_t user = Word(userId), amount = Word(gems.amount), key = Word(serial);
  const auto& f = *first;
  const auto& s = *second;
  const auto& t = *third;
  // Unsigned arithmetic makes overflow wrap instead of being undefined. With made-up constants
  // 1,10,100,1 and user 2, amount 3, serial 5, the first value is (2 + 30 + 500) ^ 1 = 533.
  return GemValues{static_cast<int32_t>((user * f[0] + amount * f[1] + key * f[2]) ^ f[3]),
                   static_cast<int32_t>((Word(defId) * s[0] + key * s[1]) ^ s[2]),
                   static_cast<int32_t>((key * t[0] + amount * t[1] + user * t[2]) ^ t[3])};
}

// Queues the new award first and then sends the oldest, which keeps the order. With A waiting and
// serial 7 held, giving B sends A under 7, and B waits for the next serial.
void MinigameXtHandler::GiveGems(int32_t amount, std::string_view miniGameDefId) {
  int32_t defId = 0;
  if (!Invariant::TryParseInt32(miniGameDefId, defId)) {
    Dbg::LogError("mg: dropped a gem award whose mini-game def id is no number: " + std::string(miniGameDefId));
    return;
  }
  gemQueue.push_back({amount, std::string(miniGameDefId)});
  if (serialGems == -1) return;
  // The award is moved out before the pop destroys its element; the call below may put it back at
  // the front.
  GemData oldest = std::move(gemQueue.front());
  gemQueue.pop_front();
  GiveGems(oldest);
}

// Sends the award it is handed without looking at the queue, so callers that want oldest-first
// order must take the front element themselves.
void MinigameXtHandler::GiveGems(const GemData& gems) {
  int32_t defId = 0;
  if (!Invariant::TryParseInt32(gems.minigameDefID, defId)) {
    Dbg::LogError("mg: dropped a gem award whose mini-game def id is no number: " + gems.minigameDefID);
    return;
  }
  if (serialGems == -1) {
    gemQueue.push_back(gems);
    return;
  }
  const std::optional<GemValues> values = MixGems(NetworkManager::UserID(), gems, serialGems);
  if (!values) {
    Dbg::LogError("mg: the gem award settings are missing or invalid; the award waits");
    // The serial has not been touched yet, so the award only needs its place at the front back.
    gemQueue.push_front(gems);
    return;
  }
  const int32_t serial = serialGems;
  // Cleared before the send, so that a serial stored while the call runs is not wiped afterwards.
  // On refusal, both the serial and the award are restored below.
  serialGems = -1;
  if (Send("mg", {Invariant::ToString(values->first), Invariant::ToString(values->second),
                  Invariant::ToString(values->third)}))
    return;
  serialGems = serial;
  gemQueue.push_front(gems);
}

// Replaces whatever serial was held. At most one award leaves per call, since a successful send
// resets the serial to -1.
void MinigameXtHandler::OnGemSerial(int32_t serial) {
  serialGems = serial;
  if (gemQueue.empty()) return;
  GemData oldest = std::move(gemQueue.front());
  gemQueue.pop_front();
  GiveGems(oldest);
}

void MinigameXtHandler::MakePayment(int32_t amount, std::string_view gameDefId, CurrencyType currency) {
  Send("mpc", {Invariant::ToString(amount), std::string(gameDefId), Invariant::ToString(static_cast<int32_t>(currency))});
}
