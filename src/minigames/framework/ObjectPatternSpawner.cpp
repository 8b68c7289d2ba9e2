/*
 * Spawns the drawn pattern once at start and offers lookups and edits on the same grid. Every cell
 * has two entries, a palette index and an item id; spawning resolves the id, while
 * GetGUIDFromGridIndex goes by the index. Cell does the bounds check for all grid access, and
 * Palette gives the shared object list or null.
 */
#include "minigames/framework/ObjectPatternSpawner.h"

#include <string>
#include <utility>

#include "core/logging/Dbg.h"
#include "engine/GameObject.h"

// Null entries are skipped but still take up a place, so in the list A, null, B the last one gets
// index 2.
void GridObjectTypeList::OnRemove(GridObjectType* /*removed*/) {
  for (size_t i = 0; i < Count(); ++i)
    if (GridObjectType* entry = (*this)[i]) entry->currentIndex = static_cast<int32_t>(i);
}

// The default 4 × 4 grid has 16 cells, so cells from 10 on lie beyond the id array until
// SetGridSpawnPattern extends it.
ObjectPatternSpawner::ObjectPatternSpawner() : gridSpawnPattern(12, 0), gridSpawnGUIDs(10) {}

GridObjectTypeList* ObjectPatternSpawner::Palette() const {
  PatternObjects* objects = patternObjects.get();
  return objects ? &objects->gridObjectList : nullptr;
}

void ObjectPatternSpawner::Start() {
  CreatePattern();
  const GridObjectTypeList* palette = Palette();
  currentGridObjectCount = palette ? static_cast<int32_t>(palette->Count()) : 0;
}

// The width is cut to a whole number while the height is compared as a float. In a grid 4 wide,
// cell (2, 1) is 2 + 1 × 4 = 6. The sum is done in 64 bits so large coordinates cannot overflow.
int64_t ObjectPatternSpawner::Cell(int32_t x, int32_t y) const {
  const auto width = static_cast<int32_t>(gridSize.x);
  if (x < 0 || y < 0 || x >= width || static_cast<float>(y) >= gridSize.y) return -1;
  return static_cast<int64_t>(x) + static_cast<int64_t>(y) * width;
}

void ObjectPatternSpawner::CreatePattern() {
  const GridObjectTypeList* palette = Palette();
  const GridObjectType* first = palette ? (*palette)[0] : nullptr;
  // Without a usable first palette object nothing is spawned, even if later entries are usable.
  if (!first || !first->spawnObj) return;
  // The derived size is written back to the field, so later calls reuse it even if the first
  // palette object changes.
  if (gridElementSize == 0) gridElementSize = first->spawnObj->transform()->localScale().x;
  const auto paletteSize = static_cast<int32_t>(palette->Count());
  for (int32_t y = 0; static_cast<float>(y) < gridSize.y; ++y) {
    for (int32_t x = 0; static_cast<float>(x) < gridSize.x; ++x) {
      const int64_t cell = Cell(x, y);
      // Reached with a fractional width: at 4.5 the loop still visits x = 4, which Cell rejects
      // because its width is 4.
      if (cell < 0) continue;
      const auto index = static_cast<size_t>(cell);
      if (index >= gridSpawnGUIDs.size() || index >= gridSpawnPattern.size()) {
        // A pattern smaller than its grid: the missing cells are empty.
        if (!std::exchange(shortArraysLogged_, true))
          Dbg::LogError("OBJECT PATTERN MAKER: pattern arrays hold fewer cells than the grid; the rest are empty");
        continue;
      }
      const GridObjectType* entry = palette->GetItemWithGUID(gridSpawnGUIDs[index]);
      if (!entry || entry->currentIndex == -1) continue;
      if (entry->currentIndex > paletteSize) {
        Dbg::LogError("OBJECT PATTERN MAKER: Object At Index: " + std::to_string(entry->currentIndex) +
                      " doesn't exist in gridObjectList");
        continue;
      }
      if (!entry->spawnObj) {
        Dbg::LogError("OBJECT PATTERN MAKER: Object At Index: " + std::to_string(entry->currentIndex) + " is NULL!");
        continue;
      }
      // The position is worked out now, not after the wait. With a start of (0, 0) and a cell size
      // of 2, cell (3, 1) goes to (6, -2, 0).
      StartCoroutine(Place(entry->spawnObj,
                           {currentSpawnPosX + static_cast<float>(x) * gridElementSize,
                            currentSpawnPosY - static_cast<float>(y) * gridElementSize, 0}));
    }
  }
}

Engine::Routine ObjectPatternSpawner::Place(Engine::Ref<Engine::GameObject> templateObject,
                                            Engine::Vector3 localPosition) {
  co_yield Engine::WaitForSeconds{0.01f};
  Engine::GameObject* source = templateObject.get();
  // The template may be destroyed during the wait, in which case the cell stays empty.
  if (!source) co_return;
  Engine::GameObject* copy = Engine::GameObject::Instantiate(*source);
  // The order matters: the rotation is set in world space and kept through the parenting, so the
  // copy matches the template even under a rotated spawner. The local position comes last because
  // keeping the world pose while parenting rewrites it.
  copy->transform()->SetPositionAndRotation(Engine::Vector3{}, source->transform()->rotation());
  copy->transform()->SetParent(transform(), true);
  copy->transform()->SetLocalPosition(localPosition);
}

std::string ObjectPatternSpawner::GetGUIDFromIndex(int32_t x, int32_t y) const {
  const int64_t cell = Cell(x, y);
  return cell >= 0 && static_cast<size_t>(cell) < gridSpawnGUIDs.size() ? gridSpawnGUIDs[static_cast<size_t>(cell)]
                                                                       : std::string();
}

GridObjectType* ObjectPatternSpawner::GetGridObjectByGUID(const std::string& guid) const {
  const GridObjectTypeList* palette = Palette();
  return palette ? palette->GetItemWithGUID(guid) : nullptr;
}

// Reads the id from the palette through the stored index, unlike GetGUIDFromIndex, which returns
// the id stored in the cell. The two differ if the palette has been reordered since the cell was
// drawn.
std::string ObjectPatternSpawner::GetGUIDFromGridIndex(int32_t x, int32_t y) const {
  const int32_t index = GetGridSpawnPattern(x, y);
  const GridObjectTypeList* palette = Palette();
  if (index < 0 || !palette) return std::string();
  const GridObjectType* entry = (*palette)[static_cast<size_t>(index)];
  return entry ? entry->itemGUID : std::string();
}

int32_t ObjectPatternSpawner::GetGridItemIndex(const std::string& guid) const {
  const GridObjectTypeList* palette = Palette();
  return palette ? palette->IndexOf(palette->GetItemWithGUID(guid)) : -1;
}

// Cells outside the grid are ignored, and short arrays grow to reach the cell. Writing cell (3, 3)
// of a 4 × 4 grid, index 15, extends 12 pattern entries to 16 and fills 12 to 14 with -1. Nothing
// checks that `index` and `guid` name the same palette entry, so the caller must pass a matching
// pair.
void ObjectPatternSpawner::SetGridSpawnPattern(int32_t x, int32_t y, int32_t index, const std::string& guid) {
  const int64_t cell = Cell(x, y);
  if (cell < 0) return;
  const auto at = static_cast<size_t>(cell);
  if (at >= gridSpawnPattern.size()) gridSpawnPattern.resize(at + 1, -1);
  if (at >= gridSpawnGUIDs.size()) gridSpawnGUIDs.resize(at + 1);
  gridSpawnPattern[at] = index;
  gridSpawnGUIDs[at] = guid;
}

int32_t ObjectPatternSpawner::GetGridSpawnPattern(int32_t x, int32_t y) const {
  const int64_t cell = Cell(x, y);
  return cell >= 0 && static_cast<size_t>(cell) < gridSpawnPattern.size() ? gridSpawnPattern[static_cast<size_t>(cell)]
                                                                          : -1;
}

void ObjectPatternSpawner::UpdategridObjectList() {
  selectedGridObj = 0;
  const GridObjectTypeList* palette = Palette();
  currentGridObj = palette ? (*palette)[0] : nullptr;
}

// The pointer is cleared last because UpdategridObjectList has just aimed it at an entry that
// Clear then removes. The list belongs to the PatternObjects component, so other spawners that
// refer to it see it emptied too.
void ObjectPatternSpawner::ResetgridObjectList() {
  UpdategridObjectList();
  if (GridObjectTypeList* palette = Palette()) palette->Clear();
  currentGridObj = nullptr;
}
