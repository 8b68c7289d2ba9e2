/*
 * Passes the vote's def id to the feedback window, looking the window up anew for each reply.
 */
#include "net/handlers/event/FeedbackPollHandler.h"

#include "net/replies/event/EventMessages.h"
#include "ui/account/UI_Window_Feedback.h"

namespace Xt {

void FeedbackPollHandler::HandleGetPollVote(const std::shared_ptr<GetPollVoteMessage>& message) {
  if (UI_Window_Feedback* window = UI_Window_Feedback::Instance()) window->LoadPoll(message->voteDefId);
}

}  // namespace Xt
