#pragma once
// Handlers of the den replies: den items and den rooms as inventory, the den's layout, privacy,
// visitors, the den switch, den music, hot spots, pet perches and colour clouds (and the shop,
// gift station, display case and teleporter replies). Each handler changes the local player's
// model where its reply says so, then posts its payload; replies that carry a balance are also
// announced under "Network.cu".
#include <memory>
#include <string_view>

#include "net/replies/XtRouter.h"

namespace Xt {

class DenHandler {
 public:
};

// Binds the route of a den reply code; false for other codes.
bool BindDenRoute(std::string_view code, std::string_view handlerClass, XtRouter::ShouldQueuePredicate rule,
                  bool allowRedundant);

}  // namespace Xt
