#pragma once
// Payloads of the mail-note inbox, indexed from element 2. A note is twelve fields: id, sender,
// card and stamp image def ids, read ("1"), text, kind, sender account type, sender name bar
// data, sender name status, language, sent time. A reply cut short or with text in a number
// field fails in the reader and changes nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/messaging/Message.h"
#include "net/replies/XtMessage.h"

class QuibInfo;

// "el": a count, then the notes. A staff note (kind 3) is shown as sent by the localized "47366"
// and, when its text is empty or "Hello from VUZE", with the localized "47367". Each sender is
// registered with its name status once the whole list has been read.
class QuibListXtMessage : public XtMessage {
  KVRT_TYPE(QuibListXtMessage, XtMessage, "QuibListXtMessage")

 public:
  explicit QuibListXtMessage(std::shared_ptr<const Fields> inData);
  std::vector<std::shared_ptr<QuibInfo>> QuibArray;
};

// "ep": one note pushed, as sent (no staff substitution, no registration).
class QuibPushXtMessage : public XtMessage {
  KVRT_TYPE(QuibPushXtMessage, XtMessage, "QuibPushXtMessage")

 public:
  explicit QuibPushXtMessage(std::shared_ptr<const Fields> inData);
  std::shared_ptr<QuibInfo> Quib;
};

// "er": success ("1" only) and the note id.
class QuibReadXtMessage : public XtMessage {
  KVRT_TYPE(QuibReadXtMessage, XtMessage, "QuibReadXtMessage")

 public:
  explicit QuibReadXtMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  int32_t MessageID = 0;
};

// "ed": every field from element 2 is a deleted id; success when the first is not 0.
class QuibDeleteXtMessage : public XtMessage {
  KVRT_TYPE(QuibDeleteXtMessage, XtMessage, "QuibDeleteXtMessage")

 public:
  explicit QuibDeleteXtMessage(std::shared_ptr<const Fields> inData);
  bool Success = false;
  std::vector<int32_t> DeletedMessageIDs;
};

// "eu": a note's id and its new text.
class QuibUpdateXtMessage : public XtMessage {
  KVRT_TYPE(QuibUpdateXtMessage, XtMessage, "QuibUpdateXtMessage")

 public:
  explicit QuibUpdateXtMessage(std::shared_ptr<const Fields> inData);
  int32_t MessageID = 0;
  std::string NewMessage;
};

// Posted by the mail-note manager under "OnQuibListUpdated" after a full list replaced its notes.
class QuibListUpdatedMessage : public Message {
  KVRT_TYPE(QuibListUpdatedMessage, Message, "QuibListUpdatedMessage")
};

// Posted by the mail-note manager under "OnQuibDelete" with the ids it removed.
class QuibDeleteMessage : public Message {
  KVRT_TYPE(QuibDeleteMessage, Message, "QuibDeleteMessage")

 public:
  QuibDeleteMessage() = default;
  explicit QuibDeleteMessage(std::vector<int32_t> ids) : DeletedMessageIDs(std::move(ids)) {}
  std::vector<int32_t> DeletedMessageIDs;
};
