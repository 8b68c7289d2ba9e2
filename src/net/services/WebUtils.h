#pragma once
// The client's small HTTP layer. Each operation returns a routine for the global runner: it sends
// the request and, when there is a callback, checks once a frame whether it is done; 10 s after
// the send on the runtime's clock it aborts it. Any HTTP status reaches the callback with its body;
// time-outs, connection and data errors give (-1, ""). A caller may give a shorter or longer
// time-out to WebRequest. Nothing is retried, neither here nor by
// the engine (its retry of a broken connection is turned off). Without a callback the request is
// sent and never waited for. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Routine.h"
#include "net/services/WWWResponse.h"

namespace Engine {
class WebForm;
class WebRequest;
}  // namespace Engine

class WebUtils {
 public:
  using Callback = std::function<void(const WWWResponse&)>;
  // Headers in the order they are sent; an empty value is sent as an empty header.
  using Headers = std::vector<std::pair<std::string, std::string>>;
  static constexpr double kTimeoutSeconds = 10.0;

  static Engine::Routine WebRequestGet(std::string address, Callback callback);
  static Engine::Routine WebRequestGet(std::string address, std::string body, const Headers& headers,
                                       Callback callback);
  // The form's fields as "application/x-www-form-urlencoded".
  static Engine::Routine WebRequestPost(std::string address, const Engine::WebForm& form, Callback callback);
  static Engine::Routine WebRequestPost(std::string address, std::string body, const Headers& headers,
                                        Callback callback);
  static Engine::Routine WebRequestPut(std::string address, std::string body, Callback callback);
  static Engine::Routine WebRequest(std::shared_ptr<Engine::WebRequest> request, Callback callback,
                                    double timeoutSeconds = kTimeoutSeconds);
  // Starts a routine on the global runner.
  static void Start(Engine::Routine routine);

 private:
  static std::shared_ptr<Engine::WebRequest> WithHeaders(std::shared_ptr<Engine::WebRequest> request,
                                                         const Headers& headers);
};
