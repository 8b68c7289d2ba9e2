#pragma once
// Places copies of palette objects on a grid drawn in the scene editor: cell (x, y) is index
// x + y × width of the index and id arrays; cell (0, 0) sits at (`currentSpawnPosX`,
// `currentSpawnPosY`), columns go right and rows down by the cell size (the first palette
// object's x scale when `gridElementSize` is 0). Each drawn cell is placed 0.01 s after the
// spawner starts, under the spawner. A cell beyond either array counts as empty (logged once).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "world/FancyList.h"

namespace Engine {
class GameObject;
}

class GridObjectType : public FancyListItem {
 public:
  Engine::Ref<Engine::GameObject> spawnObj;
  Engine::Color32 color{255, 0, 0, 255};
  Engine::Vector2 objectSize{1, 1};
  int32_t currentIndex = 0;
};

// Removing an entry renumbers the others by their place.
class GridObjectTypeList : public FancyList<GridObjectType> {
 protected:
  void OnRemove(GridObjectType* removed) override;
};

class PatternObjects : public SceneBehaviour {
  KVRT_TYPE(PatternObjects, SceneBehaviour, "PatternObjects")

 public:
  PatternObjects() = default;
  PatternObjects(const PatternObjects& other) : SceneBehaviour(other), gridObjectList(other.gridObjectList) {}
  GridObjectTypeList gridObjectList;
};

class ObjectPatternSpawner : public SceneBehaviour {
  KVRT_TYPE(ObjectPatternSpawner, SceneBehaviour, "ObjectPatternSpawner")

 public:
  ObjectPatternSpawner();
  ObjectPatternSpawner(const ObjectPatternSpawner& other) = default;

  std::vector<int32_t> gridSpawnPattern;
  std::vector<std::string> gridSpawnGUIDs;
  Engine::Ref<PatternObjects> patternObjects;
  int32_t currentGridObjectCount = 0;
  float gridElementSize = 0;
  Engine::Vector2 gridSize{4, 4};
  float gridZoom = 1;
  int32_t selectedGridObj = 0;
  GridObjectType* currentGridObj = nullptr;  // the palette's own entry
  float currentSpawnPosX = 0, currentSpawnPosY = 0;

  void CreatePattern();
  std::string GetGUIDFromIndex(int32_t x, int32_t y) const;
  GridObjectType* GetGridObjectByGUID(const std::string& guid) const;
  std::string GetGUIDFromGridIndex(int32_t x, int32_t y) const;
  int32_t GetGridItemIndex(const std::string& guid) const;
  void SetGridSpawnPattern(int32_t x, int32_t y, int32_t index, const std::string& guid);
  int32_t GetGridSpawnPattern(int32_t x, int32_t y) const;
  void UpdategridObjectList();
  void ResetgridObjectList();

 protected:
  void Start() override;

 private:
  // The array index of a cell; -1 outside the grid.
  int64_t Cell(int32_t x, int32_t y) const;
  Engine::Routine Place(Engine::Ref<Engine::GameObject> templateObject, Engine::Vector3 localPosition);
  GridObjectTypeList* Palette() const;
  bool shortArraysLogged_ = false;
};
