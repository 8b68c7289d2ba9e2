/*
 * Fetches songs and lists of composition ids for the player-made music. Both requests take the
 * same path: build an escaped address, start the routine, then check status, JSON and field types
 * in turn, leaving at the first failure with a log entry. Only a song goes further, through
 * NetSongs::FromText and on to a tagged message. A failure is not passed to the callback, so a
 * caller that shows progress needs its own way to stop waiting.
 */
#include "net/services/MusicSequencerService.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "util/misc/TextCompressor.h"
#include "net/NetSongs.h"
#include "net/connection/KVRTServerEnvironment.h"
#include "net/replies/den/DenCreationMessages.h"
#include "net/services/WebServicePaths.h"
#include "net/services/WebUtils.h"
#include "util/InvariantNumber.h"

namespace {

constexpr std::string_view kService = "MusicSequencerService";

// The address is logged because WWWResponse holds just status and text; that is why both requests
// capture it in their callbacks.
void LogStatus(std::string_view what, int32_t status, const std::string& address) {
  Dbg::LogError("Unexpected error getting " + std::string(what) + ". Status: " + Invariant::ToString(status) +
                " at URL " + address);
}

}  // namespace

std::string MusicSequencerService::GetEndpoint(std::string_view path) {
  const KVRTServerEnvironment* environment = WebServicePaths::Environment();
  return (environment ? environment->musicSequencerServiceURL : std::string()) + std::string(path);
}

void MusicSequencerService::Get(const std::string& songUuid, Callback onResult) {
  std::string address = GetEndpoint("get/" + WebServicePaths::EscapePiece(songUuid));
  WebUtils::Start(WebUtils::WebRequestGet(
      address, [address, onResult = std::move(onResult)](const WWWResponse& r) { OnGetResponse(address, r, onResult); }));
}

void MusicSequencerService::GetCompositions(const std::string& uuid, CompositionsCallback onResult) {
  std::string address = GetEndpoint("compositions/" + WebServicePaths::EscapePiece(uuid));
  WebUtils::Start(WebUtils::WebRequestGet(address, [address, onResult = std::move(onResult)](const WWWResponse& r) {
    OnCompositionsResponse(address, r, onResult);
  }));
}

void MusicSequencerService::OnGetResponse(const std::string& address, const WWWResponse& response,
                                          const Callback& onResult) {
  if (response.status != 200) {
    LogStatus("master track", response.status, address);
    return;
  }
  const auto json = WebServicePaths::ParseObject(kService, response.text);
  if (!json) return;
  MusicSequencerResponse answer;
  try {
    // The defaults also fix the types to read. An absent field leaves 0 or an empty string, while
    // a present field of another kind, such as a string for "creatorUserId", throws and drops the
    // whole answer.
    answer.creatorUserId = json->value("creatorUserId", int32_t{0});
    answer.data = json->value("data", std::string());
    answer.uuid = json->value("uuid", std::string());
    answer.creatorUuid = json->value("creatorUUID", std::string());
  } catch (const nlohmann::json::exception&) {
    Dbg::LogError(std::string(kService) + ": a field of the song answer has the wrong type; ignored");
    return;
  }
  std::shared_ptr<Song> song;
  // Unreadable song text is reported by exception. Catching it here keeps it out of the routine
  // and ends the handling before the callback and the message.
  try {
    song = NetSongs::FromText(answer.data, "-1");
  } catch (const TextCompressor::Error& e) {
    Dbg::LogError(std::string(kService) + ": the song data of " + answer.uuid + " cannot be read (" + e.what() +
                  "); ignored");
    return;
  }
  // The callback gets a copy of the pointer before the message takes it over; in the other order
  // it would receive a null song. The message is tagged with the uuid from the answer, not with
  // the one that was requested.
  if (onResult) onResult(song, answer);
  MusicSequencerGetMessage message(answer.uuid, std::move(song));
  CoreMessageManager::SendTaggedMessage(message);
}

void MusicSequencerService::OnCompositionsResponse(const std::string& address, const WWWResponse& response,
                                                   const CompositionsCallback& onResult) {
  if (response.status != 200) {
    LogStatus("all compositions", response.status, address);
    return;
  }
  const auto json = WebServicePaths::ParseObject(kService, response.text);
  if (!json) return;
  MusicSequencerGetCompositionsResponse answer;
  try {
    // An object without "response" counts as an empty list and still reaches the callback. One
    // element that is not a string, as in ["a", 3], makes the conversion throw and refuses the
    // entire list.
    answer.response = json->value("response", std::vector<std::string>());
  } catch (const nlohmann::json::exception&) {
    Dbg::LogError(std::string(kService) + ": the compositions answer is no list of ids; ignored");
    return;
  }
  if (onResult) onResult(answer);
}
