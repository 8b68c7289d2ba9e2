#pragma once
// The invasion event's level controller: it applies the invasion node graph to the level's
// spires (damaged above half, broken at 1), liberates the level when every spire is broken
// (liberated scenery on, the invasion look forbidden; otherwise the scene music is warped),
// raises the final spire by the completed final nodes 17, 18, 19 and 21, and lets the near-player
// switches control the look only while the level is not liberated. Off inside the phantom
// adventure game and while calendar "96766" is unavailable.
#include <map>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class GameObject;
}
class GLOAM2025_Spire;
class InvasionPostProcessDistanceCheck;
struct InvasionGraphNode;

class GLOAM2025_LvD : public SceneBehaviour {
  KVRT_TYPE(GLOAM2025_LvD, SceneBehaviour, "GLOAM2025_LvD")
  KVRT_MEMBERS(GLOAM2025_LvD)

 public:
  static constexpr const char* kEventCalendar = "96766";
  static constexpr float kMusicCheckSeconds = 0.25f;

  GLOAM2025_LvD() = default;
  GLOAM2025_LvD(const GLOAM2025_LvD& other) = default;

  std::vector<Engine::Ref<GLOAM2025_Spire>> spires;
  std::vector<Engine::Ref<Engine::GameObject>> onIfLiberated;
  std::vector<Engine::Ref<InvasionPostProcessDistanceCheck>> effectDistanceChecks;
  Engine::Ref<GLOAM2025_Spire> finalSpire;

  void OnInvasionData(const std::map<int32_t, InvasionGraphNode>& nodes);
  // The level's button: the world map in its invasion mode.
  void BtnClicked_OpenInvasionMap();
  bool Liberated() const { return liberated_; }
  bool WarpingMusic() const { return warpingMusic_; }

  void Start() override;
  void OnDestroy() override;

 private:
  static void WarpSceneMusicSoon();
  bool liberated_ = false;
  bool warpingMusic_ = false;
};
