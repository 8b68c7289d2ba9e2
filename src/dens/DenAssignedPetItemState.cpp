/*
 * Turns one assigned-pet record from reply fields into an object and back into a list of strings.
 * Both directions stop after the in-use flag when the pet is not in use. The rotations go through
 * DenItemState's packing, so they share the format of other den items, while Update copies only
 * the placement between two states.
 */
#include "dens/DenAssignedPetItemState.h"

#include <utility>

#include "dens/DenItemState.h"
#include "model/ClothingInfo.h"
#include "model/ItemDefs.h"
#include "model/PetInfo.h"
#include "net/wire/XtReader.h"
#include "util/InvariantNumber.h"

DenAssignedPetItemState::DenAssignedPetItemState(int32_t inInvId, bool inInUse, std::shared_ptr<PetInfo> inPetInfo,
                                                 bool inUsingNewRotation, Engine::Vector3 inPosition,
                                                 Engine::Vector3 inRotation, Engine::Vector3 inWallRotation)
    : invId(inInvId),
      inUse(inInUse),
      petInfo(std::move(inPetInfo)),
      position(inPosition),
      rotation(inRotation),
      wallRotation(inWallRotation),
      usingNewRotation(inUsingNewRotation) {}

DenAssignedPetItemState::DenAssignedPetItemState(XtReader& reader) {
  invId = reader.ReadInt();
  inUse = reader.ReadBool();
  // A pet that is not in use has no further fields, so reading on would consume those of the next
  // record.
  if (!inUse) return;
  petInfo = PetInfo::FromServer(reader);
  const int32_t worn = reader.ReadInt();
  if (worn < 0) throw XtReadError("DenAssignedPetItemState: negative worn item count " + Invariant::ToString(worn));
  for (int32_t i = 0; i < worn; ++i) {
    const std::string defId = reader.ReadDefId();
    // The item is read even when petInfo is null, which keeps the reader at the right field for
    // what follows.
    auto item = ClothingInfo::FromServer(ItemDefs::GetDef(InventoryType::PetAccessory, defId), reader);
    if (petInfo) petInfo->AppendEquipped(std::move(item));
  }
  (void)reader.ReadInt();  // read and not used
  // Hundredths become units: a short of 250 gives 2.5 and one of -75 gives -0.75.
  const float x = reader.ReadShort() / 100.0f;
  const float y = reader.ReadShort() / 100.0f;
  const float z = reader.ReadShort() / 100.0f;
  position = {x, y, z};
  rotation = DenItemState::UnpackRotation(reader.ReadInt());
  wallRotation = DenItemState::UnpackRotation(reader.ReadInt());
}

void DenAssignedPetItemState::AddToServerResponse(std::vector<std::string>& out) const {
  out.push_back(Invariant::ToString(invId));
  out.emplace_back(inUse ? "1" : "0");
  if (!inUse) return;
  for (const float axis : {position.x, position.y, position.z})
    out.push_back(Invariant::ToString(static_cast<int32_t>(DenItemState::PositionFloatToShort(axis))));
  out.push_back(Invariant::ToString(DenItemState::PackRotation(rotation, false, usingNewRotation)));
  out.push_back(Invariant::ToString(DenItemState::PackRotation(wallRotation)));
}

// The id, the in-use flag, the pet and its new-rotation flag stay as they are.
void DenAssignedPetItemState::Update(const DenAssignedPetItemState& other) {
  position = other.position;
  rotation = other.rotation;
  wallRotation = other.wallRotation;
}
