/*
 * Answers requests for the advertising id from one shared state, posting each answer to the
 * runtime instead of calling it inside RequestAsync. An id from SetDeviceId takes precedence over
 * the build setting, which is read at most once, on the first request.
 */
#include "engine/AdvertisingId.h"

#include <optional>
#include <utility>

#include "engine/BuildSettings.h"
#include "engine/Runtime.h"
#include "engine/RuntimeService.h"

namespace Engine {
namespace {

struct AdvertisingIdState final : RuntimeService<AdvertisingIdState> {
  std::optional<std::string> deviceId;
  bool deviceIdRead = false;
  int requests = 0;
};

}  // namespace

void AdvertisingId::RequestAsync(Answer answer) {
  AdvertisingIdState& s = AdvertisingIdState::Get();
  ++s.requests;
  if (!s.deviceIdRead) {
    s.deviceIdRead = true;
    if (!s.deviceId) s.deviceId = BuildSettings::Get("advertisingId");
  }
  if (!s.deviceId || !answer) return;
  // The id is copied, so a later SetDeviceId doesn't change an answer already posted.
  Runtime::Current().Post([answer = std::move(answer), id = *s.deviceId] { answer(id, true, ""); });
}

void AdvertisingId::SetDeviceId(std::string id) {
  AdvertisingIdState& s = AdvertisingIdState::Get();
  s.deviceId = std::move(id);
  s.deviceIdRead = true;
}

int AdvertisingId::RequestCount() { return AdvertisingIdState::Get().requests; }

}  // namespace Engine
