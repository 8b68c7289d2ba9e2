#pragma once
// Clocks and the frame's times. Threads: main thread only (the clocks are read by the frame loop).
#include <cstdint>

namespace Engine {

// Frame clocks of the running runtime. Scaled values follow the time scale; unscaled and real
// ones do not.
class Time {
 public:
  static float time();                 // scaled seconds since start, at the start of this frame
  static double timeAsDouble();
  static float unscaledTime();
  static float deltaTime();            // scaled; inside FixedUpdate the fixed step
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float fixedTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float realtimeSinceStartup();  // read from the clock now
  static double realtimeSinceStartupAsDouble();
  static int32_t frameCount();
  // Whether a frame is running (false before the first and between frames).
  static bool inFrame();
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
};

// Source of real time (monotonic seconds). Tests use SimulatedClock.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() = 0;
  // Called once per frame before it starts; a simulated clock advances here.
  virtual void BeginFrame() {}
  // Called at the end of the frame; a real clock may sleep to hold the target frame rate.
  virtual void EndFrame(int /*targetFrameRate*/) {}
};

// Advances by a fixed step at the start of each frame, and on demand. When it waits for I/O
// (WaitForIo with a bound above 0), a frame begun while real I/O the client started is in flight
// (IoWait) keeps the time of the frame before; each operation holds it for at most the bound,
// in real seconds.
class SimulatedClock final : public Clock {
 public:
  explicit SimulatedClock(double frameStep = 1.0 / 60.0) : step_(frameStep) {}
  double Now() override { return now_; }
  void BeginFrame() override;
  void Advance(double seconds) { now_ += seconds; }
  void SetStep(double seconds) { step_ = seconds; }
  double Step() const { return step_; }
  void WaitForIo(double boundSeconds) { ioBound_ = boundSeconds; }
  double IoBound() const { return ioBound_; }
  // Frames whose time was held for I/O so far.
  int64_t HeldFrames() const { return heldFrames_; }

 private:
  double now_ = 0.0;
  double step_;
  double ioBound_ = 0.0;
  int64_t heldFrames_ = 0;
};

// Wall clock (steady); holds the target frame rate by sleeping at the end of a frame.
class RealClock final : public Clock {
 public:
  RealClock();
  double Now() override;
  void EndFrame(int targetFrameRate) override;

 private:
  double start_;
  double frameStart_ = 0.0;
};

}  // namespace Engine
