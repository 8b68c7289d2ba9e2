#pragma once
// Takes a mesh out of the day/night tint, once at start: of its renderer's own materials, those
// named in `ignoreMaterials` (by the part of the name before the first space; all when the list is
// empty) get the untinted look of their shader, or the level tint's day light as main colour.
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/MemberTable.h"
#include "engine/Object.h"

namespace Engine {
class Material;
}
class DayNightLevelTint;

class DayNightIgnoreMesh : public SceneBehaviour {
  KVRT_TYPE(DayNightIgnoreMesh, SceneBehaviour, "DayNightIgnoreMesh")
  KVRT_MEMBERS(DayNightIgnoreMesh)

 public:
  DayNightIgnoreMesh() = default;
  DayNightIgnoreMesh(const DayNightIgnoreMesh& other) : SceneBehaviour(other), ignoreMaterials(other.ignoreMaterials) {}

  std::vector<Engine::Ref<Engine::Material>> ignoreMaterials;
  Engine::Ref<DayNightLevelTint> tintOverride;

 protected:
  void Start() override;
};
