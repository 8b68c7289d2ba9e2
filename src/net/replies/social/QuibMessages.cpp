/*
 * Decodes the mail-note replies and builds the note objects they carry. Both the list and the
 * single push read a note into plain fields and then construct a QuibInfo from them. The list does
 * more between those steps, replacing staff texts and registering senders, while the remaining
 * replies only report ids, a result or new text.
 */
#include "net/replies/social/QuibMessages.h"

#include <utility>

#include "model/ItemDefs.h"
#include "model/LanguageIDUtil.h"
#include "model/UserInfo.h"
#include "model/QuibInfo.h"

namespace {

struct NoteFields {
  int32_t id;
  std::string sender, card, stamp;
  bool read;
  std::string text;
  QuibInfo::QuibMessageType kind;
  AccountType accountType;
  int32_t nameBarData;
  UserNameStatus nameStatus;
  LanguageId language;
  int64_t sentTime;
};

// One statement per field fixes the reading order; reads placed directly in a call's argument list
// would have no guaranteed order.
NoteFields ReadNote(XtReader& r) {
  NoteFields n;
  n.id = r.ReadInt();
  n.sender = r.ReadString();
  n.card = r.ReadDefId();
  n.stamp = r.ReadDefId();
  n.read = r.ReadString() == "1";
  n.text = r.ReadString();
  n.kind = r.ReadEnumInt<QuibInfo::QuibMessageType>();
  n.accountType = r.ReadEnumInt<AccountType>();
  n.nameBarData = r.ReadInt();
  n.nameStatus = r.ReadEnumInt<UserNameStatus>();
  n.language = r.ReadEnumInt<LanguageId>();
  n.sentTime = r.ReadLong();
  return n;
}

std::shared_ptr<QuibInfo> MakeNote(NoteFields n) {
  return std::make_shared<QuibInfo>(n.id, std::move(n.sender), std::move(n.card), std::move(n.stamp), n.read,
                                    std::move(n.text), n.kind, n.accountType, n.nameBarData, n.nameStatus, n.language,
                                    n.sentTime);
}

void SubstituteStaffNote(NoteFields& n) {
  if (n.kind != QuibInfo::QuibMessageType::VUZE) return;
  n.sender = ItemDefs::LocalizedString("47366");
  // Any other text of a staff note is kept, though its sender has been replaced already.
  if (n.text.empty() || n.text == "Hello from VUZE") n.text = ItemDefs::LocalizedString("47367");
}

}  // namespace

QuibListXtMessage::QuibListXtMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  std::vector<NoteFields> notes;
  // All notes are parsed before any sender is registered, so a failure in a later note leaves the
  // user registry untouched.
  for (int32_t n = Data.ReadInt(); n > 0; --n) notes.push_back(ReadNote(Data));
  for (NoteFields& note : notes) {
    SubstituteStaffNote(note);
    // This must follow the substitution, so a staff note registers the localized name, and precede
    // the move below, which empties the sender.
    UserInfo::Create(note.sender, note.nameStatus);
    QuibArray.push_back(MakeNote(std::move(note)));
  }
}

QuibPushXtMessage::QuibPushXtMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)), Quib(MakeNote(ReadNote(Data))) {}

QuibReadXtMessage::QuibReadXtMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Success = Data.ReadString() == "1";
  MessageID = Data.ReadInt();
}

QuibDeleteXtMessage::QuibDeleteXtMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  // The body runs before the test, so at least one id is read and front() has an element. Ids 5, 8
  // give success; a lone 0 gives failure but still stands in the list.
  do DeletedMessageIDs.push_back(Data.ReadInt());
  while (Data.HasNext());
  Success = DeletedMessageIDs.front() != 0;
}

QuibUpdateXtMessage::QuibUpdateXtMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  MessageID = Data.ReadInt();
  NewMessage = Data.ReadString();
}
