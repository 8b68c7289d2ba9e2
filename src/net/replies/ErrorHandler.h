#pragma once
// "err": posts the payload by class, then queues an OK popup with the localized message and
// title of the error def; an id the error chart lacks is logged there and shows nothing.
#include <memory>

namespace Xt {

class ErrorXtMessage;

class ErrorHandler {
 public:
  static void HandleError(const std::shared_ptr<ErrorXtMessage>& message);
};

}  // namespace Xt
