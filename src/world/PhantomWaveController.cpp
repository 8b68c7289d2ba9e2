/*
 * Reads a phantom's record from a server message and derives its death from the health left per
 * colour. Whether the local player is engaged is a plain flag set from outside.
 */
#include "world/PhantomWaveController.h"

#include "net/wire/XtReader.h"

namespace {
bool gEngagedStandIn = false;
}  // namespace

PhantomWaveController::PhantomData::PhantomData(XtReader& reader) {
  id = reader.ReadInt();
  type = static_cast<PhantomType>(reader.ReadInt());
  // The loop order is the wire order, so reordering the colours would assign health to the wrong
  // ones.
  for (CannonColor color : {CannonColor::None, CannonColor::Red, CannonColor::Green, CannonColor::Blue})
    healthValues[color] = reader.ReadInt();
}

int32_t PhantomWaveController::PhantomData::Health(CannonColor color) const {
  const auto it = healthValues.find(color);
  return it == healthValues.end() ? 0 : it->second;
}

bool PhantomWaveController::PhantomData::isDead() const {
  // Summed in 64 bits, since four 32-bit values could overflow. Healths 0, 0, 1, 0 give 1, still
  // alive; all zero, or no entries, means dead.
  int64_t sum = 0;
  for (const auto& [color, health] : healthValues) sum += health;
  return sum < 1;
}

bool PhantomWaveController::IsLocalPlayerEngaged() { return gEngagedStandIn; }

void PhantomWaveController::SetLocalPlayerEngagedStandIn(bool engaged) { gEngagedStandIn = engaged; }
