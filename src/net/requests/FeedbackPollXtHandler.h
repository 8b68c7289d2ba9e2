#pragma once
// Feedback poll votes: "plv" submits the chosen vote def id of a poll (no reply), "plg" asks for
// the player's earlier vote (answered by "plg").
#include <string_view>

class FeedbackPollXtHandler {
 public:
  static void SubmitPollVote(std::string_view pollDefId, std::string_view voteDefId);
  static void GetPollVote(std::string_view pollDefId);
};
