#pragma once
// The wire record of one pet assigned to the den. The writer appends the pet's inventory id,
// "1"/"0" in use and, in use, position x, y, z (x 100 as 16-bit numbers, as DenItemState writes
// them), the packed rotation (centred flag off, the pet's new-rotation flag) and the packed wall
// rotation. The reader takes the inventory id, in use and, in use, the pet record, the number of
// worn items with each item's def id and record (worn by the pet), one integer that is skipped,
// the three positions (16-bit numbers: beyond them the reader throws) and the two rotation words;
// a pet read from a reply keeps the new-rotation flag off. A read past the reply throws.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

class PetInfo;
class XtReader;

class DenAssignedPetItemState {
 public:
  DenAssignedPetItemState(int32_t invId, bool inUse, std::shared_ptr<PetInfo> petInfo, bool usingNewRotation,
                          Engine::Vector3 position, Engine::Vector3 rotation, Engine::Vector3 wallRotation);
  explicit DenAssignedPetItemState(XtReader& reader);

  void AddToServerResponse(std::vector<std::string>& out) const;
  // Takes the other state's position, rotation and wall rotation.
  void Update(const DenAssignedPetItemState& other);

  int32_t invId = 0;
  bool inUse = false;
  std::shared_ptr<PetInfo> petInfo;
  Engine::Vector3 position;
  Engine::Vector3 rotation;
  Engine::Vector3 wallRotation;
  bool usingNewRotation = false;
};
