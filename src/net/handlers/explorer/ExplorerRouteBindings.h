#pragma once
// Binds the routes of the shop explorer, mystery trade and numbered-item replies to their
// payloads and handlers; false for any other code.
#include <string_view>

#include "net/replies/XtRouter.h"

namespace Xt {

bool BindExplorerRoute(std::string_view code, std::string_view handlerClass, XtRouter::ShouldQueuePredicate rule,
                       bool allowRedundant);

}  // namespace Xt
