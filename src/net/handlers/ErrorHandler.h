#pragma once
// "err": posts the payload by class, then queues an OK popup with the localized message and
// title of the error def; an id the error chart lacks is logged there and shows nothing.
#include <functional>
#include <memory>
#include <string>

namespace Xt {

class ErrorXtMessage;

class ErrorHandler {
 public:
  static void HandleError(const std::shared_ptr<ErrorXtMessage>& message);

  // Where the popup's message and title go; unset: the window manager's OK popup queue.
  inline static std::function<void(const std::string& message, const std::string& title)> queuePopupOK;
};

}  // namespace Xt
