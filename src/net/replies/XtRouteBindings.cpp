/*
 * Registers placeholder routes, so a code is found in the table and its queueing rule and
 * redundancy setting still apply, although delivery has no effect beyond building the typed
 * payload.
 */
#include "net/replies/XtRouteBindings.h"

#include <memory>

namespace Xt {

namespace {

void PostNothing(const std::shared_ptr<XtMessage>&) {}
void IgnoreFields(const XtRouter::FieldsPtr&) {}

}  // namespace

void BindRoute(std::string_view code, std::string_view handlerClass, bool raw, XtRouter::ShouldQueuePredicate rule,
               bool allowRedundant) {
  if (raw) XtRouter::AddRoute(code, handlerClass, &IgnoreFields, rule, allowRedundant);
  else XtRouter::AddRoute<XtMessage>(code, handlerClass, &PostNothing, rule, allowRedundant);
}

}  // namespace Xt
