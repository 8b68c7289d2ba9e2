#pragma once
// "re": a room event, read in sequence from element 2: the event def id, the user name of the
// raiser, then the record of the def id (RoomEventData.h), built by a table keyed by def id.
// A def id outside the table leaves `EventData` empty; its values stay in the fields. Tagged
// with the def id. A reply shorter than its record, with text in a number field or with a count
// beyond the fields left, throws the reader's errors.
#include <memory>
#include <string>
#include <vector>

#include "net/replies/XtMessage.h"

struct IRoomEventData;

class RoomEventMessage : public XtMessage, public ITaggedMessage {
  KVRT_TYPE(RoomEventMessage, XtMessage, "RoomEventMessage")

 public:
  RoomEventMessage() = default;
  explicit RoomEventMessage(std::shared_ptr<const Fields> inData);

  const std::string& GetTag() const override { return DefID; }
  // The def ids of the table, in its order.
  static std::vector<std::string> RecordDefIDs();

  std::string DefID;
  std::string Username;
  std::shared_ptr<IRoomEventData> EventData;
};
