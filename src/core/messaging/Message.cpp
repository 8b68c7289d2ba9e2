/*
 * Turns a flat list of names and values into pairs and finds them again for GetParam. Names are
 * checked before they are stored, so each occurs once. Matching is exact, including case.
 */
#include "core/messaging/Message.h"

#include <stdexcept>

#include "core/logging/Dbg.h"

Message::Message(std::string_view eventId, std::span<const MessageParam> params) : eventId_(eventId) {
  if (params.size() % 2 != 0)
    throw std::invalid_argument("Message parameters must alternate names and values: odd count " +
                                std::to_string(params.size()));
  paramDict_.reserve(params.size() / 2);
  for (size_t i = 0; i < params.size(); i += 2) {
    if (params[i].kind() != MessageParam::Kind::String)
      throw std::invalid_argument("Message parameter name at " + std::to_string(i) + " is not text");
    std::string name = params[i].As<std::string>();
    // For example, "a", 1, "a", 2 throws at i = 2, where the first "a" is already stored.
    if (FindParam(name))
      throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
    paramDict_.emplace_back(std::move(name), params[i + 1]);
  }
}

// A linear scan; the result points into paramDict_ and is valid only while that vector is
// unchanged.
const MessageParam* Message::FindParam(std::string_view name) const {
  for (const auto& [key, value] : paramDict_)
    if (key == name) return &value;
  return nullptr;
}

void Message::LogMissingParam(std::string_view name) const {
  std::string text = "#MessageDispatcher# EventParam missing: ";
  text.append(name).append(" in message ").append(eventId_);
  Dbg::LogError(text);
}

void Message::LogCastFailure(const std::exception& e) { Dbg::LogException(e); }
