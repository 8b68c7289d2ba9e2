#pragma once
// The animation pass, run by the frame loop after routine resumption and before LateUpdate:
// animators (by their update mode's frame time), legacy animations, timeline directors, then the
// DSP clock with audio sources, sequencer clocks and sequencers, and video players, each kind in
// the order its members were enabled. What one of them starts or enables joins in the next frame.
namespace Engine {

class AnimationStage {
 public:
  static void Run();
  // Clears what outlives a runtime (the DSP clock, the listener pause, the video table).
  static void Reset();
};

}  // namespace Engine
