/*
 * Decodes pack replies field by field through the reader's cursor, so the order of the reads is
 * the wire format. Single records come from the readers of their own types, and lists go through
 * one counted loop shared by members, packs, feed entries and join requests. Replies with a
 * success flag read the rest according to it, leaving the other members at their defaults. The
 * points reply also takes a snapshot of the local player's state.
 */
#include "net/replies/social/PackMessages.h"

#include <utility>

#include "data/charts/PackPointsChartData.h"
#include "model/UserInfoMe.h"
#include "net/NetSocial.h"
#include "net/requests/PackXtHandler.h"
#include "model/PackInfo.h"
#include "model/PackMemberInfo.h"
#include "util/InvariantNumber.h"

namespace {

// Stricter than a test for "0": "true", "2" or an empty field all give false.
bool ReadFlag(XtReader& reader) { return reader.ReadString() == "1"; }

// A count, then that many records read by `read`.
template <class Record, class Read>
std::vector<std::shared_ptr<Record>> ReadCounted(XtReader& reader, Read read) {
  std::vector<std::shared_ptr<Record>> out;
  // The count is read once, before the first record. Zero or a negative count gives an empty list
  // and consumes nothing more.
  for (int32_t n = reader.ReadInt(); n > 0; --n) out.push_back(read(reader));
  return out;
}

}  // namespace

PackResponseMessage::PackResponseMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)), Response(Data.ReadEnumInt<PackResponse>()) {}

PackCreateMessage::PackCreateMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Success = ReadFlag(Data);
  // The two outcomes have different layouts after the flag, so the code must be read here and the
  // records skipped. On success Response keeps its zero value.
  if (!Success) {
    Response = Data.ReadEnumInt<PackResponse>();
    return;
  }
  Member = PackMemberInfo::Read(Data);
  Pack = PackInfo::Read(Data);
}

PackCrestChangeMessage::PackCrestChangeMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)), Success(ReadFlag(Data)) {}

// Pack is declared before tag_ in the class and so is initialised first; the tag depends on that
// order.
PackGetMessage::PackGetMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)), Pack(PackInfo::Read(Data)), tag_(Invariant::ToString(Pack->packId)) {}

PackJoinMessage::PackJoinMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Success = ReadFlag(Data);
  if (!Success) return;
  Member = PackMemberInfo::Read(Data);
  // Peeking leaves the field in place, since when it isn't "0" it is the first field of the pack
  // record. With "0" Pack stays null, so a successful join can carry a member alone.
  if (Data.PeekString() != "0") Pack = PackInfo::Read(Data);
}

PackMembersMessage::PackMembersMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  PackId = Data.ReadInt();
  tag_ = Invariant::ToString(PackId);
  Members = ReadCounted<PackMemberInfo>(Data, &PackMemberInfo::Read);
}

PackMemberStatusMessage::PackMemberStatusMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  UUID = Data.ReadString();
  Online = ReadFlag(Data);
}

// The flag is inverted: "1" gives Failure false, and anything else gives true.
PackRenameFailMessage::PackRenameFailMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)), Failure(!ReadFlag(Data)) {}

PackSearchMessage::PackSearchMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)), Packs(ReadCounted<PackInfo>(Data, &PackInfo::Read)) {}

PackFeedListMessage::PackFeedListMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)), feed(ReadCounted<PackFeedInfo>(Data, &NetSocial::ReadPackFeed)) {}

PackFeedInfoMessage::PackFeedInfoMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)), feed(NetSocial::ReadPackFeed(Data)) {}

PackInviteListMessage::PackInviteListMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)), requests(ReadCounted<PackJoinRequestInfo>(Data, &NetSocial::ReadPackJoinRequest)) {}

PackInviteInfoMessage::PackInviteInfoMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)), info(NetSocial::ReadPackJoinRequest(Data)) {}

// Reads no reply fields; the message shares the given record with its caller.
PackInviteInfoMessage::PackInviteInfoMessage(std::shared_ptr<PackJoinRequestInfo> record) : info(std::move(record)) {}

// A null record also counts as a removal, and testing it first keeps the dereference from being
// reached.
bool PackInviteInfoMessage::IsRemove() const { return !info || !NetSocial::JoinRequestHasTime(*info); }

PackLootAvailableMessage::PackLootAvailableMessage(std::shared_ptr<const Fields> inData)
    : XtMessage(std::move(inData)) {
  LootAvailable = ReadFlag(Data);
  GemTreeAvailable = ReadFlag(Data);
}

PackRoleChangeMessage::PackRoleChangeMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Username = Data.ReadString();
  Reason = Data.ReadInt();
}

PackStatusBuyMessage::PackStatusBuyMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Success = ReadFlag(Data);
  // The day count is read only on success and otherwise stays 0.
  if (Success) DaysOnSubscription = Data.ReadInt();
}

PackGemTreeMessage::PackGemTreeMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Currency = Data.ReadEnumInt<::CurrencyType>();
  AmountGiven = Data.ReadInt();
  NewTotal = Data.ReadInt();
}

PackPointUpdateMessage::PackPointUpdateMessage(std::shared_ptr<const Fields> inData) : XtMessage(std::move(inData)) {
  Level = Data.ReadInt();
  TotalPoints = Data.ReadInt();
  PointsTowardNext = Data.ReadInt();
  PointsNeeded = Data.ReadInt();
  // Ids are collected first and looked up once the whole reply has been read. PointDefs and
  // EarnedXp stay parallel: the fields 2, a, 10, b, 5 give the defs of a and b beside 10 and 5.
  std::vector<std::string> defIds;
  for (int32_t n = Data.ReadInt(); n > 0; --n) {
    defIds.push_back(Data.ReadDefId());
    EarnedXp.push_back(Data.ReadInt());
  }
  for (const std::string& defId : defIds) PointDefs.push_back(PackPointsChartData::GetDefWithDefID(defId));
  // These must be read before the new values are applied to the local player, or before and after
  // would be equal. With no local user PreviousLevel stays 0, while the two point values are still
  // copied.
  if (const auto me = UserInfo::Me::User()) PreviousLevel = me->level;
  PreviousPointsTowardNext = UserInfo::Me::PointsTowardNext;
  PreviousPointsNeeded = UserInfo::Me::PointsNeededForNext;
}
