/*
 * Sends a player's poll vote, or asks for the earlier one, as unsigned requests that carry def ids
 * as text and keep no local state.
 */
#include "net/requests/FeedbackPollXtHandler.h"

#include <string>

#include "net/connection/NetworkManager.h"

void FeedbackPollXtHandler::SubmitPollVote(std::string_view pollDefId, std::string_view voteDefId) {
  NetworkManager::MakeRequest("plv", {std::string(pollDefId), std::string(voteDefId)}, true, false, true, false);
}

void FeedbackPollXtHandler::GetPollVote(std::string_view pollDefId) {
  NetworkManager::MakeRequest("plg", {std::string(pollDefId)}, true, false, true, false);
}
