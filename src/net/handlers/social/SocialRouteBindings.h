#pragma once
// Binds the routes of the buddy and chat replies to their payloads and handlers; false for any
// other code.
#include <string_view>

#include "net/replies/XtRouter.h"

namespace Xt {

bool BindBuddyAndChatRoute(std::string_view code, std::string_view handlerClass,
                           XtRouter::ShouldQueuePredicate rule, bool allowRedundant);

}  // namespace Xt
