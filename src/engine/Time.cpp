/*
 * Answers time queries from the current runtime's TimeState and implements the two clocks. Inside
 * a fixed step, time and deltaTime switch to the fixed values. SimulatedClock moves at the
 * beginning of a frame, while RealClock paces itself at the end.
 */
#include "engine/Time.h"

#include <chrono>
#include <thread>

#include "engine/IoWait.h"
#include "engine/Runtime.h"
#include "engine/TimeState.h"

namespace Engine {

namespace {
TimeState& T() { return Runtime::Current().timeState(); }
}  // namespace

float Time::time() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
double Time::timeAsDouble() { return T().inFixedStep ? T().fixedTime : T().time; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
// Zero, negative and NaN all fail the comparison and become 0.0001, so the step stays above zero.
void Time::SetFixedDeltaTime(float seconds) { T().fixedDeltaTime = seconds > 0.0001f ? seconds : 0.0001f; }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
// Reads the clock at the call, not at the frame's start, so two calls in one frame can differ.
double Time::realtimeSinceStartupAsDouble() { return Runtime::Current().clock().Now() - T().startReal; }
int32_t Time::frameCount() { return T().frameCount; }
bool Time::inFrame() { return T().inFrame; }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { T().maximumDeltaTime = seconds; }

namespace {
// Real time a held frame of a simulated clock gives the I/O in flight.
constexpr double kHeldFrameWait = 0.002;

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void SimulatedClock::BeginFrame() {
  // With a bound of 0 IoWait is not asked at all, and the frame advances by the step.
  if (ioBound_ > 0 && IoWait::Holding(ioBound_)) {
    // Real time for the transfers and copies to go on; a release ends the wait early.
    IoWait::WaitForRelease(kHeldFrameWait);
    ++heldFrames_;
    return;
  }
  now_ += step_;
}

RealClock::RealClock() : start_(SteadySeconds()) {}

double RealClock::Now() { return SteadySeconds() - start_; }

void RealClock::EndFrame(int targetFrameRate) {
  const double now = Now();
  if (targetFrameRate > 0) {
    const double frame = 1.0 / targetFrameRate;
    // At a target of 60, a frame begun at 2.000 and done at 2.010 sleeps about 0.0067 s; a late
    // frame does not sleep.
    const double wait = frameStart_ + frame - now;
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  // Read again after the sleep, so an overrun is not made up by shortening later frames.
  frameStart_ = Now();
}

}  // namespace Engine
