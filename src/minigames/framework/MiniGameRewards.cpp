// Gems, prizes, achievement progress and user variables of the mini-game base, and the shared
// user-variable access.
#include <cctype>
#include <climits>
#include <optional>
#include <utility>
#include <string_view>

#include "core/logging/Dbg.h"
#include "data/catalogue/WorldFeatureDefs.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/MiniGameBalanceChartData.h"
#include "data/charts/StatusEffectChartData.h"
#include "data/features/MiniGameDefs.h"
#include "economy/StatusEffectManager.h"
#include "minigames/framework/MiniGameBase.h"
#include "minigames/framework/MiniGameUserData.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "net/requests/AchievementXtHandler.h"
#include "net/requests/MinigameXtHandler.h"
#include "ui/framework/FrameworkWindows.h"

namespace {

// Chart ids are kept as text because the def lookups in this file take string ids.
constexpr const char* kMemberMultiplierDef = "38984";
constexpr const char* kGemDoublingEffect = "53814";
constexpr const char* kMiniGameAchievementTag = "43777";
constexpr const char* kFakeServerSetRefusal = "Can't set user vars in Fake Server Mode";
constexpr const char* kInvalidMask =
    "Error: Invalid mask value (For hex values prefix with '0x', otherwise it will be interpreted as decimal)";

// Without a status effect manager the doubling counts as inactive, so gem awards still work before
// or without that system.
bool RewardsGemDoublingActive() {
  const StatusEffectManager* effects = StatusEffectManager::instance();
  return effects && effects->IsActiveStatusEffectLocalNew(kGemDoublingEffect);
}

// The cast matters: std::isspace is undefined for a negative char, which a byte of non-ASCII text
// can be.
bool RewardsIsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Only narrows the view and copies nothing, so the result is valid just as long as the caller's
// text is.
std::string_view RewardsTrim(std::string_view s) {
  while (!s.empty() && RewardsIsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && RewardsIsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Hexadecimal digits (surrounding white space allowed) into 32 bits.
std::optional<uint32_t> RewardsParseHex(std::string_view text) {
  text = RewardsTrim(text);
  // Eight digits are exactly 32 bits, so the shifts below cannot push a digit out. Leading zeros
  // count towards the eight, and a bare prefix with no digits fails here as empty.
  if (text.empty() || text.size() > 8) return std::nullopt;
  uint32_t value = 0;
  for (const char c : text) {
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                      : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                  : -1;
    if (digit < 0) return std::nullopt;
    // Each digit moves the earlier ones up four bits: "1F" gives 1, then 1 * 16 + 15 = 31.
    value = value << 4 | static_cast<uint32_t>(digit);
  }
  return value;
}

// A decimal 32-bit integer: white space around, one leading sign, ',' group separators between
// digits.
std::optional<int32_t> RewardsParseDecimal(std::string_view text) {
  text = RewardsTrim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // The first character after the sign must be a digit, which rejects a lone sign, a second sign
  // and a leading comma.
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return std::nullopt;
  int64_t value = 0;
  for (const char c : text) {
    if (c == ',') continue;
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked on each digit so that a long input stops before the 64-bit value can overflow.
    // 2147483648 itself is let through, because with a minus sign it is the valid INT32_MIN; the
    // range check after the sign is applied rejects it as a positive number.
    if (value > int64_t{1} << 31) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<int32_t>(value);
}

struct RewardsMask {
  uint32_t bits = 0;
  std::string shown;  // the text without its prefix
};

// The prefix picks the base: "0x1F" and "x1F" are read as hexadecimal 31, "31" as decimal. The
// prefix has to be the very first characters and in lower case; anything else goes to the decimal
// parser, which fails on the letter x.
std::optional<RewardsMask> RewardsParseMask(const std::string& mask) {
  std::string_view text = mask;
  if (text.starts_with("0x") || text.starts_with("x")) {
    text.remove_prefix(text.front() == '0' ? 2 : 1);
    const std::optional<uint32_t> bits = RewardsParseHex(text);
    if (!bits) return std::nullopt;
    return RewardsMask{*bits, std::string(text)};
  }
  const std::optional<int32_t> bits = RewardsParseDecimal(text);
  if (!bits) return std::nullopt;
  // A negative decimal keeps its two's complement bits, so "-1" selects all 32 bits.
  return RewardsMask{static_cast<uint32_t>(*bits), mask};
}

}  // namespace

// --- shared user variables ---

int32_t MiniGameUserData::Shared::GetUserData(const std::string& varId) { return UserInfo::Me::GetUserVar(varId); }

bool MiniGameUserData::Shared::GetUserDataBit(const std::string& varId, int32_t bit) {
  return UserInfo::Me::GetUserVarBit(varId, bit);
}

void MiniGameUserData::Shared::SetUserData(const std::string& varId, int32_t number, bool flag) {
  UserInfo::Me::SetUserVar(varId, number, flag, false);
}

// --- gems ---

void MiniGameBase::InitGems() { _gems = _startGemCount = UserInfo::Me::Gems; }

// The member factor comes from the balance def and is skipped in fake server mode; the doubling
// effect applies on top of it in either mode. A member factor of 3 with the effect active gives 6,
// a non-member with the effect gets 2.
int32_t MiniGameBase::FindGemMultiplier() const {
  int32_t multiplier = 1;
  const std::shared_ptr<UserInfo> me = UserInfo::Me::User();
  if (!NetworkManager::IsFakeServerMode() && me && me->isMember()) {
    if (const auto def = MiniGameBalanceChartData::GetDefWithDefID(kMemberMultiplierDef, false)) {
      multiplier = def->Int;
    } else {
      // A member without the balance def would get no gems at all: paid as a non-member.
      static bool logged = false;
      // The exchange lets the error through once per run, since this method is called again for
      // each award.
      if (!std::exchange(logged, true))
        Dbg::LogError(std::string("MiniGame gem multiplier def ") + kMemberMultiplierDef + " is missing; using 1");
    }
  }
  if (RewardsGemDoublingActive()) multiplier *= 2;
  return multiplier;
}

// The local count grows by the plain amount while the server is sent the multiplied one: with a
// multiplier of 2, GiveGems(10) adds 10 to _gems and sends 20. A product of zero or less sends
// nothing.
void MiniGameBase::GiveGems(int32_t amount) {
  _gems += amount;
  const int32_t award = amount * FindGemMultiplier();
  if (award > 0) MinigameXtHandler::GiveGems(award, miniGameID);
  // From here on it is only the notice that the doubling effect is at work; the award has already
  // been sent.
  if (!RewardsGemDoublingActive()) return;
  const auto effect = StatusEffectChartData::GetDefWithDefID(kGemDoublingEffect, false);
  if (!effect) return;
  UI_Window_Notification::OpenWindow(
      LocalizationChartData::Format("53803", {FormatArg("2"), FormatArg(LocalizationChartData::Get(effect->localizedNameID))}),
      "54031", 4.0f, std::string(), nullptr);
}

// Spends from the local count only and sends nothing. When the count is too small it is left
// untouched and the caller gets false.
bool MiniGameBase::UseGems(int32_t amount) {
  if (_gems < amount) return false;
  _gems -= amount;
  return true;
}

// A game without a def counts as awarding gems.
CurrencyType MiniGameBase::CurrencyAwarded() const {
  return miniGameDef ? miniGameDef->currencyAwarded : CurrencyType::Gems;
}

void MiniGameBase::GiveRandomPrize(int32_t prizeIndex) {
  MinigameXtHandler::SendMessage(miniGameID, {"hp", std::to_string(prizeIndex)});
}

// --- achievements and play counts ---

void MiniGameBase::SendAchievementUpdate(int32_t value, bool increment, const std::vector<std::string>& extraTags) {
  // The list is a member that is rebuilt on each call, with the common mini-game tag first and the
  // caller's tags after it, so no tags are left over from the previous update.
  _cachedTagList.clear();
  _cachedTagList.emplace_back(kMiniGameAchievementTag);
  _cachedTagList.insert(_cachedTagList.end(), extraTags.begin(), extraTags.end());
  // With increment the value is sent as progress to add, otherwise as the progress to set. The two
  // requests take the game id and the value in opposite order.
  if (increment)
    AchievementXtHandler::RequestAchievementProgress(_cachedTagList, miniGameID, value);
  else
    AchievementXtHandler::RequestAchievementWithSetProgress(_cachedTagList, value, miniGameID);
}

void MiniGameBase::UpdatePlayCount(EWinCondition outcome) {
  // NOT_AVAILABLE as the configured condition matches every outcome; any other setting counts only
  // a game that ended with exactly that outcome. With the automatic flag off nothing is counted
  // here.
  if (_autoUpdatePlayCount &&
      (_updatePlayCountOnCondition == EWinCondition::NOT_AVAILABLE || _updatePlayCountOnCondition == outcome))
    IncrementPlayCount();
}

void MiniGameBase::IncrementPlayCount() {
  // The variable that holds the count is named by the def, so a game without one has nothing to
  // count in.
  if (miniGameDef) MiniGameUserData::Shared::IncrementPlayCount(miniGameDef->gameCountVar);
}

// --- user variables and the console ---

void MiniGameBase::SetUserVarBits(const std::string& varId, bool state, uint32_t mask) {
  // Makes one write per set bit and passes the bit's index, not its value: mask 5 writes bits 0
  // and 2. Bits outside the mask are not touched, and a zero mask writes nothing.
  for (int32_t bit = 0; bit < 32; ++bit)
    if ((mask >> bit) & 1u) MiniGameUserData::Shared::SetUserData(varId, bit, state);
}

std::string MiniGameBase::HandleGetUserVarCommand(const std::string& varId) {
  // Fake server mode is refused before the read, so the console doesn't show a number that would
  // look like a real value.
  if (NetworkManager::IsFakeServerMode()) return "Can't get user vars in Fake Server Mode";
  return "UserVar " + varId + " = " + std::to_string(MiniGameUserData::Shared::GetUserData(varId));
}

std::string MiniGameBase::HandleSetUserVarCommand(const std::string& varId, int32_t value, bool bitState) {
  if (NetworkManager::IsFakeServerMode()) return kFakeServerSetRefusal;
  MiniGameUserData::Shared::SetUserData(varId, value, bitState);
  // Echoes the requested values instead of reading the variable back, as the local copy doesn't
  // change until the server replies.
  return "userVar " + varId + ": Value set to " + std::to_string(value) + ", BitState set to " +
         (bitState ? "True" : "False");
}

std::string MiniGameBase::HandleSetUserVarBitsCommand(const std::string& varId, const std::string& mask) {
  if (NetworkManager::IsFakeServerMode()) return kFakeServerSetRefusal;
  const std::optional<RewardsMask> parsed = RewardsParseMask(mask);
  // A mask that can't be parsed ends the command before the first write, so no bits are changed in
  // part.
  if (!parsed) return kInvalidMask;
  SetUserVarBits(varId, true, parsed->bits);
  return "Set userVar Bits " + varId + " " + parsed->shown;
}

std::string MiniGameBase::HandleClearUserVarBitsCommand(const std::string& varId, const std::string& mask) {
  if (NetworkManager::IsFakeServerMode()) return kFakeServerSetRefusal;
  const std::optional<RewardsMask> parsed = RewardsParseMask(mask);
  if (!parsed) return kInvalidMask;
  // The mask names the bits to clear, not those to keep: "0x5" clears bits 0 and 2.
  SetUserVarBits(varId, false, parsed->bits);
  // The mask is shown as a signed decimal whatever base was typed, so "0xFFFFFFFF" is reported as
  // -1.
  return "cleared userVar " + varId + " using mask " + std::to_string(static_cast<int32_t>(parsed->bits));
}
