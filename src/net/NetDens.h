#pragma once
// What the den requests and replies ask of the dens, without their classes: the den item states
// they send and read, the placed items, and the den manager's change mark. The dens folder
// defines these (dens/NetDens.cpp).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DenAccessoryInfo;
class DenAssignedPetItemState;
class DenItem;
class DenItemState;
class XtReader;

struct NetDens {
  // Item states: the fields a state adds to a request, its record, whether it is placed, its
  // inventory id.
  static void AddToRequest(const DenItemState& state, std::vector<std::string>& params);
  static const std::shared_ptr<DenAccessoryInfo>& StateRecord(const DenItemState& state);
  static bool StateInUse(const DenItemState& state);
  static int32_t StateInvId(const DenItemState& state);
  // Pet assignments: the fields one adds to a request; one read at the reader's cursor.
  static void AddToRequest(const DenAssignedPetItemState& state, std::vector<std::string>& params);
  static std::shared_ptr<DenAssignedPetItemState> ReadAssignedPetState(XtReader& reader);

  // The record of the first placed den item of that inventory id; null when none has it.
  static std::shared_ptr<DenAccessoryInfo> PlacedItemRecord(int32_t invId);
  // The item's state joins the pending changes, which are sent.
  static void SendItemStateChange(const DenItem& item);
  // The den manager marks the den as changing.
  static void MarkChangingDen();
};
