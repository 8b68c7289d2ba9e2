/*
 * Decodes the system replies in their constructors, each taking its fields from the shared reader
 * in wire order after the base class has passed the sender slot. Reordering two reads would
 * therefore assign the wrong fields.
 */
#include "net/replies/SystemMessages.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/logging/Dbg.h"
#include "data/defs/BaseDef.h"
#include "data/defs/PurchasableEnums.h"
#include "model/ItemDefs.h"

namespace Xt {

ErrorXtMessage::ErrorXtMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  ErrorDefId = Data.ReadDefId();
}

}  // namespace Xt

RateLimiterStatusMessage::RateLimiterStatusMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  const bool success = Data.ReadBool();
  // Returning here leaves the other members at false and zero.
  if (!success) return;
  Active = Data.ReadBool();
  DefId = Data.ReadInt();
  amount = Data.ReadInt();
  startTimeStamp = Data.ReadLong();
  endTimeStamp = Data.ReadLong();
  Success = true;
}

GetDebugFlagsMessage::GetDebugFlagsMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  // The false argument turns off parse exceptions: malformed text gives a discarded value, which
  // is not an object and so ends in the XtReadError below.
  const nlohmann::json flags = nlohmann::json::parse(Data.ReadString(), nullptr, false);
  if (!flags.is_object()) throw XtReadError("the debug flags are not a JSON object");
  for (const auto& [name, state] : flags.items()) {
    if (!state.is_boolean()) throw XtReadError("the debug flag " + name + " is not a boolean");
    serverDebugFlags[name] = state.get<bool>();
  }
}

UserVarGetMessage::UserVarGetMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Username = Data.ReadString();
  const std::string defId = Data.ReadDefId();
  Value = Data.ReadInt();
  // An unknown id is only logged, so Def can be null while Username and Value are still filled;
  // listeners must check it.
  Def = ItemDefs::GetDef(InventoryType::UserVar, defId);
  if (!Def) Dbg::LogError("UserVarGetMessage: no user variable def " + defId);
}
