#pragma once
// The star path by the wishing well: a line drawn through its vertices, one step a frame at
// `maxPositionDelta` units a second, up to `_completionPercent` of the path's length (at least
// 0.01), lighting each vertex it reaches and the last one at a full path. The path's x and z
// become the line's x and y. Threads: main thread only.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class WishingWellStarPathVertex;
namespace Engine {
class LineRenderer;
}

class WishingWellStarPathController : public Engine::Behaviour {
  KVRT_TYPE(WishingWellStarPathController, Engine::Behaviour, "WishingWellStarPathController")
  KVRT_MEMBERS(WishingWellStarPathController)

 public:
  WishingWellStarPathController() = default;
  WishingWellStarPathController(const WishingWellStarPathController& other);

  std::vector<Engine::Ref<WishingWellStarPathVertex>> vertecies;
  Engine::Ref<Engine::LineRenderer> lr;
  float _completionPercent = 0;
  float maxPositionDelta = 1;
  float _totalDistance = 0;
  bool Redraw = false;

  bool Drawing() const { return drawing_; }
  void UpdateCompletion(float fraction);
  void RefreshPath();
  void ClearPath();
  void CalculateTotalDistance();
  static bool AlmostEqual(float a, float b);
  static void SetLineRendererPosition(Engine::LineRenderer* line, int index, Engine::Vector3 position);

 protected:
  void Start() override;
  void Update() override;

 private:
  static Engine::Routine DrawPath(Engine::Ref<WishingWellStarPathController> self);
  Engine::Coroutine pathRoutine;
  bool drawing_ = false;
};
