#pragma once
// Binds a route of the table to its payload and handler. Replies whose handlers are not built
// yet get a placeholder: a typed one builds the base payload (so its fields are read as every
// payload reads them) and posts nothing; a raw one does nothing.
#include <memory>
#include <string_view>

#include "net/replies/XtRouter.h"

namespace Xt {

// One route being bound, for the per-feature binding tables: `Bind` adds a typed route, `BindRaw`
// a raw one, each answering true so that a table reads `if (code == "x") return b.Bind(&H::X);`.
struct RouteBinding {
  std::string_view code, handlerClass;
  XtRouter::ShouldQueuePredicate rule;
  bool allowRedundant;

  template <class T>
  bool Bind(void (*handler)(const std::shared_ptr<T>&)) const {
    XtRouter::AddRoute<T>(code, handlerClass, handler, rule, allowRedundant);
    return true;
  }
  bool BindRaw(XtRouter::XtHandlerOld handler) const {
    XtRouter::AddRoute(code, handlerClass, std::move(handler), rule, allowRedundant);
    return true;
  }
};

void BindRoute(std::string_view code, std::string_view handlerClass, bool raw, XtRouter::ShouldQueuePredicate rule,
               bool allowRedundant);

}  // namespace Xt
