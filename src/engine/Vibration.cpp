/*
 * Records vibration requests in a per-runtime service instead of driving a motor. Vibrate and
 * VibratePattern append a call and raise the counter.
 */
#include "engine/Vibration.h"

#include <utility>

#include "engine/RuntimeService.h"

namespace Engine {
namespace {

constexpr int64_t kDefaultMilliseconds = 400;

struct VibrationState final : RuntimeService<VibrationState> {
  std::vector<Vibration::Call> calls;
  int count = 0;
};

}  // namespace

// Goes through the overload, so the default is recorded as an explicit {400}.
void Vibration::Vibrate() { Vibrate(kDefaultMilliseconds); }

void Vibration::Vibrate(int64_t milliseconds) {
  VibrationState& s = VibrationState::Get();
  s.calls.push_back({Call::Kind::Vibrate, {milliseconds}, -1});
  ++s.count;
}

void Vibration::VibratePattern(std::vector<int64_t> pattern, int repeat) {
  VibrationState& s = VibrationState::Get();
  s.calls.push_back({Call::Kind::Pattern, std::move(pattern), repeat});
  ++s.count;
}

// Cancels are recorded but not counted, so Count can be smaller than the size of Calls.
void Vibration::Cancel() { VibrationState::Get().calls.push_back({Call::Kind::Cancel, {}, -1}); }

const std::vector<Vibration::Call>& Vibration::Calls() { return VibrationState::Get().calls; }

int Vibration::Count() { return VibrationState::Get().count; }

}  // namespace Engine
