// The reply reader over split replies, the payload bases built from them and the collection
// record parser.
#include "net/wire/XtReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "model/UserInfo.h"
#include "net/replies/CollectionUtils.h"
#include "net/replies/UserInfoXtMessage.h"
#include "net/replies/UsernameXtMessage.h"
#include "net/replies/XtMessage.h"
#include "util/InvariantNumber.h"

namespace {

// The list is moved into shared const storage, so a test can keep the pointer and later compare it
// with what a payload holds.
std::shared_ptr<const XtReader::Fields> Reply(std::vector<std::string> fields) {
  return std::make_shared<const XtReader::Fields>(std::move(fields));
}

// Only the exact text "0" reads as false; empty text, words and even " 0" with its leading space
// read as true.
TEST(XtReaderTest, ReadBoolIsFalseOnlyForZero) {
  struct Case {
    const char* field;
    bool value;
  } cases[] = {{"0", false}, {"1", true}, {"2", true}, {"", true}, {"false", true}, {"true", true}, {" 0", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("field \"") + c.field + "\"");
    XtReader reader(Reply({"x", c.field}), 1);
    // The peek comes before the read on the same reader. If it moved the cursor, the read would
    // run past the last field, because the tested field is also the last one.
    EXPECT_EQ(reader.PeekBool(), c.value);
    EXPECT_EQ(reader.ReadBool(), c.value);
    EXPECT_EQ(reader.CursorIndex(), 2);
  }
}

// Spaces around the digits and a leading sign are accepted. Trailing letters, a decimal point and
// empty text are refused, and so is 2147483648, one above the largest int32.
TEST(XtReaderTest, IntegersTakeSurroundingSpaceAndRefuseTheRest) {
  struct Case {
    const char* field;
    bool parses;
    int32_t value;
  } cases[] = {{" 12 ", true, 12}, {"-7", true, -7}, {"+3", true, 3},  {"12abc", false, 0},
               {"1.0", false, 0},  {"", false, 0},   {"x", false, 0}, {"2147483648", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("field \"") + c.field + "\"");
    XtReader reader(Reply({"x", c.field}), 1);
    if (c.parses) {
      EXPECT_EQ(reader.ReadInt(), c.value);
    } else {
      // The table mixes malformed text with a number out of range, so the check asks only that
      // something is thrown.
      EXPECT_ANY_THROW(reader.ReadInt());
    }
  }
  // A failed conversion still uses up its field. 40000 is above the int16 maximum of 32767 and -1
  // is below the unsigned range, yet the two good reads then find 4294967295 and 70000 in their
  // places.
  XtReader small(Reply({"x", "40000", "-1", "4294967295", "70000"}), 1);
  EXPECT_THROW(small.ReadShort(), Invariant::OverflowError);
  EXPECT_THROW(small.ReadUInt(), Invariant::OverflowError);
  EXPECT_EQ(small.ReadUInt(), 4294967295u);
  EXPECT_EQ(small.ReadLong(), 70000);
}

TEST(XtReaderTest, CursorBoundsAndReadsPastTheEnd) {
  try {
    // The constructor itself checks the start: a reply of one field has 0 as its only valid index,
    // so 1 throws before the failure line can run.
    XtReader reader(Reply({"zz"}), 1);
    ADD_FAILURE() << "a start past the last field is refused";
  } catch (const XtReadError& e) {
    // The text names the first field, then the refused position and the last valid index, here
    // 1/0.
    EXPECT_STREQ(e.what(), "XtReader: Attempt to set cursor out of bounds for zz (1/0)");
  }
  XtReader atZero(Reply({"zz"}), 0);
  EXPECT_EQ(atZero.CursorIndex(), 0);
  EXPECT_TRUE(atZero.HasNext());

  XtReader reader(Reply({"ab", "1", "a", "b"}), 1);
  // Cursor 1 plus 3 is index 4, while the last field has index 3. Reading may leave the cursor
  // behind the last field, but skipping may not.
  EXPECT_THROW(reader.Skip(3), XtReadError) << "skipping onto the end fails";
  // SetCursor takes an absolute index, so the reads below don't depend on where the refused skip
  // left the cursor: 2 plus 1 gives index 3, the field "b".
  reader.SetCursor(2).Skip(1);
  EXPECT_EQ(reader.ReadString(), "b");
  EXPECT_FALSE(reader.HasNext());
  EXPECT_THROW(reader.ReadString(), XtReadError);
  // The cursor stood at 3 before "b" was read, at 4 after it, and the refused read made it 5.
  EXPECT_EQ(reader.CursorIndex(), 5) << "a failed read still moves the cursor";
  // At takes an absolute index and works even with the cursor past the end.
  EXPECT_EQ(reader.At(0), "ab");
}

TEST(XtReaderTest, ComposedReads) {
  // Start 2 passes over the code and the field after it. The composed reads then follow one
  // another on one cursor, so a read that took a field too many or too few would spoil the ones
  // behind it.
  XtReader reader(Reply({"c", "0", "1.5", "-2", "0.25", "ann", "2", "3", "p", "q", "r", "s", "t"}), 2);
  const Engine::Vector3 v = reader.ReadVector3();
  EXPECT_FLOAT_EQ(v.x, 1.5f);
  EXPECT_FLOAT_EQ(v.y, -2.0f);
  EXPECT_FLOAT_EQ(v.z, 0.25f);
  const UsernameInfo user = reader.ReadUsernameInfo();
  EXPECT_EQ(user.userName, "ann");
  EXPECT_EQ(user.status, UserNameStatus::Moderated);
  // This form reads its own count first: the "3" says that p, q and r belong to the array.
  EXPECT_EQ(reader.ReadStringArray(), (std::vector<std::string>{"p", "q", "r"}));
  std::vector<std::string> target{"keep", "", ""};
  // This form reads no count. It fills the target from index 1 to its end, so the vector's size
  // decides how many fields are taken, two here, and element 0 stays as it was.
  reader.ReadStringArray(target, 1);
  EXPECT_EQ(target, (std::vector<std::string>{"keep", "s", "t"}));
  EXPECT_FALSE(reader.HasNext());
}

TEST(XtReaderTest, TimesFromTheEpoch) {
  XtReader reader(Reply({"t", "86400", "1000", "60", "1500"}), 1);
  // 86400 seconds are one day, which gives 2 January 1970. The kind stays Unspecified here, while
  // the unix reads mark their result as Utc.
  const DateTime world = reader.ReadVelmoraTimeSeconds();
  EXPECT_EQ(world.Ticks(), DateTime(1970, 1, 2, 0, 0, 0).Ticks());
  EXPECT_EQ(world.Kind(), DateTimeKind::Unspecified);
  // The plain unix read counts milliseconds, so 1000 is one second after the epoch; the form with
  // Seconds in its name takes 60 as one minute.
  const DateTime unix = reader.ReadUnixTimestamp();
  EXPECT_EQ(unix.Ticks(), DateTime(1970, 1, 1, 0, 0, 1).Ticks());
  EXPECT_EQ(unix.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(reader.ReadUnixTimestampSeconds().Ticks(), DateTime(1970, 1, 1, 0, 1, 0).Ticks());
  EXPECT_EQ(reader.ReadVelmoraTimeMilliseconds().Ticks(), DateTime(1970, 1, 1, 0, 0, 1, 500).Ticks());
}

// Both ends of the date range are tried with the last value that reads and the first that does
// not. A value outside must surface as XtReadError, the same error as a read past the end.
TEST(XtReaderTest, TimesOutsideTheDateRangeAreReaderErrors) {
  struct Case {
    const char* field;
    // True reads the field as seconds, false as milliseconds.
    bool seconds;
    bool reads;
  };
  const std::vector<Case> cases{
      {"253402300799999", false, true},      // 9999-12-31 23:59:59.999
      {"253402300800000", false, false},     // one millisecond later
      {"-62135596800000", false, true},      // 0001-01-01 00:00
      {"-62135596800001", false, false},
      {"99999999999999999", false, false},   // the tick count would overflow
      {"-9223372036854775808", true, false},
      {"253402300799", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    XtReader reader(Reply({"t", c.field}), 1);
    if (c.reads) {
      EXPECT_NO_THROW(c.seconds ? reader.ReadUnixTimestampSeconds() : reader.ReadUnixTimestamp());
    } else {
      EXPECT_THROW(c.seconds ? reader.ReadUnixTimestampSeconds() : reader.ReadUnixTimestamp(), XtReadError);
    }
  }
}

TEST(XtReaderTest, LandedPayloadFormStillSplitsAtPercent) {
  // Splitting keeps empty fields, so the two percent signs in a row give one between "7" and "x".
  // The reader made this way starts at field 0, not behind a code.
  XtReader reader = XtReader::FromPayload("7%%x");
  EXPECT_EQ(reader.Buffer(), (std::vector<std::string>{"7", "", "x"}));
  EXPECT_EQ(reader.ReadInt(), 7);
  EXPECT_EQ(reader.Position(), 1u);
}

TEST(XtMessageTest, TheSenderSlotIsReadOrSkipped) {
  const auto reply = Reply({"ab", "-1"});
  // With true the constructor reads field 1 as the sender's id, which may leave the cursor at the
  // end. With false it skips that field, and a skip must land on an existing one, so a two-field
  // reply fails below.
  XtMessage parsed(reply, true);
  EXPECT_EQ(parsed.FromUserId, -1);
  EXPECT_EQ(parsed.Data.CursorIndex(), 2);
  EXPECT_FALSE(parsed.Data.HasNext());
  EXPECT_EQ(&parsed.Params(), reply.get()) << "the payload shares the reply";
  EXPECT_THROW(XtMessage(reply, false), XtReadError);
  EXPECT_THROW(XtMessage(Reply({"ab"}), true), XtReadError) << "a reply of the code alone";
  // A payload without a reply still answers: the parameter list is empty and the sender id keeps
  // its value of 0.
  XtMessage byCode(nullptr);
  EXPECT_TRUE(byCode.Params().empty());
  EXPECT_EQ(byCode.FromUserId, 0);
}

class UserInfoXtMessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The user records are held statically, so they are cleared before and after each test; a name
    // left over from another test would count as known.
    UserInfo::Clear();
    Engine::Debug::AddSink(&log_);
  }
  void TearDown() override {
    // The sink was registered by address and must be taken off before the fixture and its log_
    // member are destroyed.
    Engine::Debug::RemoveSink(&log_);
    UserInfo::Clear();
  }
  Engine::RecordingLogSink log_;
};

// The flag of UserInfoXtMessage decides whether an unknown name gets a new record. A known name
// yields the existing object itself, not an equal copy.
TEST_F(UserInfoXtMessageTest, KnownUnknownAndCreated) {
  const auto known = UserInfo::Create("ann", UserNameStatus::Moderated, 4);
  UserInfoXtMessage found(Reply({"tls", "4", "ann"}), false);
  EXPECT_EQ(found.UserInfo, known);
  EXPECT_EQ(found.GetTag(), "ann");
  EXPECT_EQ(log_.Count("Expected user info"), 0u);

  UserInfoXtMessage missing(Reply({"tls", "5", "bob"}), false);
  EXPECT_EQ(missing.UserInfo, nullptr);
  EXPECT_EQ(UserInfo::GetByUserName("bob"), nullptr);
  EXPECT_EQ(log_.Count("Expected user info but non exists! username=bob"), 1u);

  UserInfoXtMessage created(Reply({"tls", "6", "cy"}), true);
  ASSERT_NE(created.UserInfo, nullptr);
  EXPECT_EQ(UserInfo::GetByUserName("cy"), created.UserInfo);
  // The log line appears even when the record is created: the flag changes the result, not the
  // report.
  EXPECT_EQ(log_.Count("Expected user info but non exists! username=cy"), 1u);

  UsernameXtMessage named(Reply({"tir", "2", "dee", "more"}));
  EXPECT_EQ(named.GetTag(), "dee");
  // The name is taken from field 2 and the cursor is left behind it, so a handler can go on
  // reading the rest.
  EXPECT_EQ(named.Data.ReadString(), "more");
}

TEST(CollectionUtilsTest, UserAndPackRecords) {
  XtReader users(Reply({"!gu", "0", "name", "1", "501", "3", "7"}), 2);
  // A user record takes name, status, def id, amount and lifetime amount. Records come one at a
  // time from Next, and an empty optional marks the end of the reply; no count is sent.
  auto sequence = CollectionUtils::ParseCollections<UserCollectionData>(users);
  const auto first = sequence.Next();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->usernameInfo.userName, "name");
  EXPECT_EQ(first->usernameInfo.status, UserNameStatus::NewRoamling);
  EXPECT_EQ(first->defId, "501");
  EXPECT_EQ(first->amount, 3);
  EXPECT_EQ(first->lifetimeAmount, 7);
  EXPECT_FALSE(sequence.Next().has_value());

  XtReader packs(Reply({"!gp", "0", "12", "9", "1", "2", "13", "8", "4", "5"}), 2);
  // The same parser collects all records at once here. A pack record has four fields, pack id
  // first, so eight fields give two records.
  const auto all = CollectionUtils::ParseTopCollections<PackCollectionData>(packs);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].packId, 12);
  EXPECT_EQ(all[1].defId, "8");
  EXPECT_EQ(all[1].lifetimeAmount, 5);

  // The record breaks off after its def id, and a partial record must throw rather than end the
  // list quietly.
  XtReader cut(Reply({"!gp", "0", "12", "9"}), 2);
  EXPECT_THROW(CollectionUtils::ParseTopCollections<PackCollectionData>(cut), XtReadError);
}

}  // namespace
