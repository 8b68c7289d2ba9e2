#pragma once
// The device's advertising identifier, asked for asynchronously. The headless runtime answers in
// a later frame with the id a test or the build setting "advertisingId" chose; without one it
// never answers, as a device without the service. Threads: main thread only.
#include <functional>
#include <string>

namespace Engine {

class AdvertisingId {
 public:
  // The answer: the id, whether tracking is allowed, and the service's error text (empty: none).
  using Answer = std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;

  static void RequestAsync(Answer answer);
  // The id the device reports from now on (tests).
  static void SetDeviceId(std::string id);
  static int RequestCount();
};

}  // namespace Engine
