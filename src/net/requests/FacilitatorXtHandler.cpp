/*
 * Turns safety and service calls into text fields and passes them to the network manager through
 * one local helper. Reports go through a further step: they are checked against three in-memory
 * collections first and recorded there only once the request entry has accepted them. The other
 * requests keep no record of what was sent, though the connection check resets a shared flag and
 * the global variable calls register a listener before sending.
 */
#include "net/requests/FacilitatorXtHandler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "model/AccountRecords.h"
#include "model/LanguageIDUtil.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/moderation/GlobalVarMessages.h"
#include "net/requests/PlayerReportNotes.h"
#include "util/InvariantNumber.h"

namespace {

// Maps a user name to the rule of the last report sent, not to every rule used. After reports for
// rule A and then B, a report for A goes out again, because the entry now holds B.
std::map<std::string, ReportPlayerRule>& ReportedPlayers() {
  static std::map<std::string, ReportPlayerRule> players;
  return players;
}

std::set<std::string>& ReportedMasterpieces() {
  static std::set<std::string> masterpieces;
  return masterpieces;
}

std::set<int32_t>& ReportedPacks() {
  static std::set<int32_t> packs;
  return packs;
}

// Sends an enum as its integer value, so renumbering an enumerator changes what the server
// receives.
template <class E>
std::string Text(E value) {
  return Invariant::ToString(static_cast<int32_t>(value));
}

// Passes on whether the request entry took the request; the two report senders depend on this
// result to decide what to remember.
bool Send(std::string_view cmd, std::vector<std::string> params = {}, bool signedRequest = false) {
  return NetworkManager::MakeRequest(cmd, std::move(params), true, false, true, signedRequest);
}

std::string WithoutPercent(std::string text) {
  std::erase(text, '%');
  return text;
}

}  // namespace

bool FacilitatorXtHandler::ReportPlayer(const std::string& userName, ReportPlayerRule rule,
                                        const std::string& masterpieceUuid, const std::string& notes) {
  const auto known = ReportedPlayers().find(userName);
  if (known != ReportedPlayers().end() && known->second == rule) return false;
  // An artwork already reported stops the whole report, even when the player or the rule differs
  // from the earlier one.
  if (!masterpieceUuid.empty() && ReportedMasterpieces().count(masterpieceUuid)) return false;
  const PlayerReportNotes record{masterpieceUuid, WithoutPercent(notes)};
  if (!Send("fr", {userName, Text(ReportType::Player), Text(rule), record.ToJson()}, true)) return false;
  // Recorded only after a successful send, so a refused report can be tried again. An empty UUID
  // is never stored, otherwise it would stand for an artwork.
  if (!masterpieceUuid.empty()) ReportedMasterpieces().insert(masterpieceUuid);
  ReportedPlayers()[userName] = rule;
  return true;
}

bool FacilitatorXtHandler::ReportPack(int32_t packId, ReportPlayerRule rule) {
  if (ReportedPacks().count(packId)) return false;
  if (!Send("frp", {Invariant::ToString(packId), Text(rule)}, true)) return false;
  ReportedPacks().insert(packId);
  return true;
}

void FacilitatorXtHandler::SaidSuperNaughtyWord(const std::string& word) {
  // Refused rather than stripped, since removing the character would report a different word.
  if (word.find('%') != std::string::npos) {
    Dbg::LogError("SaidSuperNaughtyWord: refused a word holding the field separator '%'");
    return;
  }
  Send("fsnw", {word, "0"});
}

void FacilitatorXtHandler::SendKickForBeingIdle() { Send("ft"); }

void FacilitatorXtHandler::RequestVelmoraTime() { Send("fjt"); }

void FacilitatorXtHandler::RequestChangeLanguage(LanguageId language) { Send("fl", {Text(language)}); }

void FacilitatorXtHandler::RequestSocketConnectionCheck() {
  // Cleared before sending, so a true value seen afterwards cannot be left over from an earlier
  // check.
  SocketConnectionCheckPassed = false;
  Send("fcc");
}

void FacilitatorXtHandler::SetBusyStatus(BusyStatus status) { Send("fsb", {Text(status)}); }

void FacilitatorXtHandler::ClearBusyStatus() { SetBusyStatus(BusyStatus::None); }

void FacilitatorXtHandler::RequestDebugLog(const std::string& text) { Send("fdl", {WithoutPercent(text)}); }

void FacilitatorXtHandler::RequestGlobalVar(const std::string& defId, GlobalVarCallback callback) {
  // The listener is registered before the request goes out, so the reply cannot come ahead of it.
  // The def id is the tag that ties the reply to this callback.
  if (callback) CoreMessageManager::OnTaggedMessage<GlobalVarGetMessage>(defId, std::move(callback));
  Send("fvg", {defId});
}

void FacilitatorXtHandler::SetGlobalVar(const std::string& defId, int32_t value, int32_t bitIndex,
                                        GlobalVarSetCallback callback) {
  if (callback) CoreMessageManager::OnTaggedMessage<GlobalVarSetMessage>(defId, std::move(callback));
  Send("fvs", {defId, Invariant::ToString(value), Invariant::ToString(bitIndex)});
}

void FacilitatorXtHandler::RequestCaptcha(double answer) {
  // Without this test to_chars would write "inf" or "nan" as the answer.
  if (!std::isfinite(answer)) {
    Dbg::LogError("RequestCaptcha: refused an answer that is not a finite number");
    return;
  }
  // The shortest text that reads back as the answer, '.' as the decimal point.
  char text[32];
  // The shortest form of a double takes at most 24 characters, so the buffer suffices. to_chars
  // writes no terminating null, hence the string is built from the end pointer. Very large values
  // may come out in exponent form, such as "1e+30".
  const auto end = std::to_chars(std::begin(text), std::end(text), answer).ptr;
  Send("cap", {std::string(text, end)});
}

void FacilitatorXtHandler::ClearReportMemory() {
  ReportedPlayers().clear();
  ReportedMasterpieces().clear();
  ReportedPacks().clear();
}
