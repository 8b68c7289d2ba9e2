#pragma once
// Handler of the earlier poll vote: given to the feedback window when it is open, else dropped.
#include <memory>

class GetPollVoteMessage;

namespace Xt {

class FeedbackPollHandler {
 public:
  static void HandleGetPollVote(const std::shared_ptr<GetPollVoteMessage>& message);
};

}  // namespace Xt
