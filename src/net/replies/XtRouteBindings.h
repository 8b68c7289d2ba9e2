#pragma once
// Binds a route of the table to its payload and handler. Replies whose handlers are not built
// yet get a placeholder: a typed one builds the base payload (so its fields are read as every
// payload reads them) and posts nothing; a raw one does nothing.
#include <string_view>

#include "net/replies/XtRouter.h"

namespace Xt {

void BindRoute(std::string_view code, std::string_view handlerClass, bool raw, XtRouter::ShouldQueuePredicate rule,
               bool allowRedundant);

}  // namespace Xt
