#pragma once
// A place a flying avatar can perch on, least form: the live perch points of the scene, each its
// own position and yaw. Taps that hop between perches come with the room's world objects.
#include <algorithm>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"

class PerchPoint : public SceneBehaviour {
  KVRT_TYPE(PerchPoint, SceneBehaviour, "PerchPoint")
  KVRT_MEMBERS(PerchPoint)

 public:
  PerchPoint() = default;
  PerchPoint(const PerchPoint& other) : SceneBehaviour(other) {}
  static const std::vector<PerchPoint*>& All() { return live_; }
  void OnEnable() override { live_.push_back(this); }
  void OnDisable() override { live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end()); }
  void OnDestroy() override { OnDisable(); }

 private:
  inline static std::vector<PerchPoint*> live_;
};
