#pragma once
// Base of every reply payload: the reader over the reply, left where the constructor stopped,
// the sender slot and the reply's fields. Built from a reply, the reader starts at element 1;
// the sender slot is read as an integer, or skipped (which fails when the reply has no payload
// field). A payload built by code (no fields) reads nothing. Payloads are not pooled; the bus,
// the hold queue and listeners share one through a shared_ptr.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/messaging/IMessage.h"
#include "net/wire/XtReader.h"

class XtMessage : public IMessage {
  KVRT_TYPE(XtMessage, IMessage, "XtMessage")

 public:
  using Fields = XtReader::Fields;

  XtMessage() = default;
  explicit XtMessage(std::shared_ptr<const Fields> inData, bool parseFromUserId = true);

  const std::string& EventId() const override { return eventId_; }
  void SetEventId(std::string_view eventId) override { eventId_.assign(eventId); }
  void ReturnToPool() override {}

  XtReader Data;
  int32_t FromUserId = 0;
  // The reply's fields; empty for a payload built by code.
  const Fields& Params() const { return Data.Buffer(); }

 private:
  std::string eventId_;
};
