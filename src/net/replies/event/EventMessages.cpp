/*
 * Turns two event replies into typed lists: map nodes from a single JSON text, and showcase items
 * from plain fields read in sequence. Parse does the JSON work without a reply and lets the
 * library's errors through, while the constructor that calls it converts them to
 * Invariant::FormatError. Both lists are built entry by entry in reply order, and an error in one
 * entry abandons the whole message.
 */
#include "net/replies/event/EventMessages.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "util/InvariantNumber.h"

namespace {

// A key's value in the field's type; a number the type cannot hold is refused (a plain cast
// would be undefined).
template <class T>
void ReadKey(const nlohmann::json& object, const char* key, T& out) {
  const auto it = object.find(key);
  if (it == object.end()) return;
  // bool is an integral type in C++, so it is sent on to the last branch, where the library
  // accepts a JSON true or false but no number.
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    if (!it->is_number_integer()) throw nlohmann::json::type_error::create(302, std::string(key) + " is no integer", &*it);
    // The parser stores non-negative integers as unsigned, so each sign is compared in its own
    // 64-bit type. For an int32_t field 2147483648 is refused, since the limit is 2147483647.
    const bool fits = it->is_number_unsigned()
                          ? it->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
                          : it->get<int64_t>() >= std::numeric_limits<T>::min() &&
                                it->get<int64_t>() <= std::numeric_limits<T>::max();
    if (!fits) throw nlohmann::json::out_of_range::create(406, std::string(key) + " is out of range", &*it);
    out = it->is_number_unsigned() ? static_cast<T>(it->get<uint64_t>()) : static_cast<T>(it->get<int64_t>());
  } else if constexpr (std::is_floating_point_v<T>) {
    const double value = it->get<double>();
    // Written as a negated <= so that NaN fails too. For a float field 1e39 is refused, as the
    // largest float is about 3.4e38.
    if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<T>::max())))
      throw nlohmann::json::out_of_range::create(406, std::string(key) + " is out of range", &*it);
    out = static_cast<T>(value);
  } else {
    out = it->get<T>();
  }
}

}  // namespace

GetGloam2025StatusMessage::Nodes GetGloam2025StatusMessage::Parse(const std::string& json) {
  const nlohmann::json root = nlohmann::json::parse(json);
  Nodes result;
  if (!root.is_object()) throw nlohmann::json::type_error::create(302, "the event status is no object", &root);
  const auto list = root.find("nodes");
  // A missing or null list means no nodes, but a list of another kind makes get_ref below throw.
  if (list == root.end() || list->is_null()) return result;
  for (const nlohmann::json& entry : list->get_ref<const nlohmann::json::array_t&>()) {
    if (!entry.is_object()) throw nlohmann::json::type_error::create(302, "an event node is no object", &entry);
    Node node;
    ReadKey(entry, "id", node.id);
    ReadKey(entry, "nodeName", node.nodeName);
    ReadKey(entry, "progress", node.progress);
    ReadKey(entry, "underAttack", node.underAttack);
    ReadKey(entry, "unlockTime", node.unlockTime);
    result.nodes.push_back(std::move(node));
  }
  return result;
}

GetGloam2025StatusMessage::GetGloam2025StatusMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  const std::string json = Data.ReadString();
  // The field is read before the try block, so the reader's own errors keep their type.
  try {
    nodes = Parse(json);
  } catch (const nlohmann::json::exception& e) {
    throw Invariant::FormatError(std::string("the event status is no valid JSON: ") + e.what());
  }
}

ShowcaseMasterItemsMessage::ShowcaseMasterItemsMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  const int32_t count = Data.ReadInt();
  // A count of zero or less gives an empty list. Nothing is reserved from the count, so one that
  // is too large ends in the reader's error at the first missing field.
  for (int32_t i = 0; i < count; ++i) {
    MasterItem item;
    item.itemType = Data.ReadEnumInt<MasterItemType>();
    item.itemUUID = Data.ReadString();
    item.creatorUsername = Data.ReadString();
    item.likeUUID = Data.ReadString();
    items.push_back(std::move(item));
  }
}
