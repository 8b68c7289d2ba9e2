/*
 * Reads the fields into locals, then builds the drop in place.
 */
#include "net/replies/ads/GetCurrentAirdropsMessage.h"

#include <cstdint>
#include <utility>

GetCurrentAirdropsMessage::GetCurrentAirdropsMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  if (!Data.ReadBool()) return;
  // Separate statements fix the read order, since C++ leaves the evaluation order of function
  // arguments open.
  const int32_t dropId = Data.ReadInt();
  const int64_t dropTime = Data.ReadLong();
  const int32_t itemDefId = Data.ReadInt();
  const int32_t colorIndex = Data.ReadInt();
  const int32_t roomDefId = Data.ReadInt();
  const bool memberOnly = Data.ReadBool();
  currentDrop.emplace(dropId, dropTime, itemDefId, colorIndex, roomDefId, memberOnly);
}
