#pragma once
// The animation pass, run by the frame loop after routine resumption and before LateUpdate:
// animators (by their update mode's frame time), legacy animations, then timeline directors, in
// the order each was enabled. What one of them starts or enables joins in the next frame.
namespace Engine {

class AnimationStage {
 public:
  static void Run();
};

}  // namespace Engine
