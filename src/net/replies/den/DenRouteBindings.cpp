/*
 * Routes den reply codes: BindDenRoute passes the code, handler class, queue rule and redundancy
 * flag on to BindDenShopRoute, and returns true when that accepts the code and false otherwise.
 */
#include <memory>
#include <string_view>

#include "net/replies/XtRouter.h"
#include "net/replies/den/DenHandler.h"

namespace Xt {

namespace {

// T is deduced from the handler's parameter, which keeps the routed message type and the handler
// in step.
template <class T>
void BindDen(std::string_view code, std::string_view handlerClass, void (*handler)(const std::shared_ptr<T>&),
             XtRouter::ShouldQueuePredicate rule, bool allowRedundant) {
  XtRouter::AddRoute<T>(code, handlerClass, handler, rule, allowRedundant);
}

}  // namespace

bool BindDenRoute(std::string_view code, std::string_view handlerClass, XtRouter::ShouldQueuePredicate rule,
                  bool allowRedundant) {
  if (BindDenShopRoute(code, handlerClass, rule, allowRedundant)) return true;
  [[maybe_unused]] const auto bind = [&](auto handler) { BindDen(code, handlerClass, handler, rule, allowRedundant); };
  return false;
}

}  // namespace Xt
