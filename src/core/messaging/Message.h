#pragma once
// The plain bus message: an event id plus named parameters.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/messaging/IMessage.h"
#include "core/messaging/MessageParam.h"

class Message : public IMessage {
  KVRT_TYPE(Message, IMessage, "Message")

 public:
  Message() = default;
  explicit Message(std::string_view eventId) : eventId_(eventId) {}
  // Parameters as alternating names (text) and values. An odd length, a name that is not text
  // or a repeated name throws std::invalid_argument.
  Message(std::string_view eventId, std::initializer_list<MessageParam> params)
      : Message(eventId, std::span<const MessageParam>(params.begin(), params.size())) {}
  Message(std::string_view eventId, std::span<const MessageParam> params);

  const std::string& EventId() const override { return eventId_; }
  void SetEventId(std::string_view eventId) override { eventId_.assign(eventId); }
  void ReturnToPool() override {}

  // The parameter as a T. Missing: logs an error and gives T's default. A value that cannot be
  // cast to T is logged and gives the default; text that is no number or a value out of range
  // throws to the caller.
  template <class T>
  T GetParam(std::string_view name) const {
    const MessageParam* p = FindParam(name);
    if (!p) {
      LogMissingParam(name);
      return T{};
    }
    try {
      return p->As<T>();
    } catch (const InvalidCastError& e) {
      LogCastFailure(e);
      return T{};
    }
  }

 private:
  const MessageParam* FindParam(std::string_view name) const;
  void LogMissingParam(std::string_view name) const;
  static void LogCastFailure(const std::exception& e);

  std::string eventId_;
  std::vector<std::pair<std::string, MessageParam>> paramDict_;
};
