// The two mention rewrites on their own: which mentions go out as ids, which are removed, and
// that only the mention tokens change.
#include "net/ChatMentions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Checks the two mention rewrites as plain text functions, without a room or a connection. This
// table serves the outgoing direction and covers the awkward names: Bo is the start of Bob, Newbie
// is not approved, Twin belongs to two ids, and one name is the digit 7. The incoming direction
// uses a lookup from id to name instead.
ChatMentions::NameTable Room() {
  ChatMentions::NameTable table;
  ChatMentions::AddName(table, "Bo", 12, true);
  ChatMentions::AddName(table, "Bob", 13, true);
  ChatMentions::AddName(table, "Pip", 77, true);
  ChatMentions::AddName(table, "Newbie", 20, false);
  ChatMentions::AddName(table, "Twin", 30, true);
  ChatMentions::AddName(table, "Twin", 31, true);
  ChatMentions::AddName(table, "7", 40, true);
  return table;
}

TEST(ChatMentionsTest, OutgoingMentionsBecomeIdsOfApprovedUniqueNamesOrAreRemoved) {
  struct Case {
    const char* text;
    const char* sent;
    int32_t removed;
  };
  // "@Bob" gives 13 and not "12b", so the longer name has to win over Bo. "@Twin" is removed
  // because it could mean 30 or 31, and "@bo" because case matters. "@7" is matched as a name and
  // becomes 40. A lone "@" is no mention and is not counted as removed.
  const Case cases[] = {
      {"hey @Bo!", "hey @12!", 0},
      {"hi @Pip", "hi @77", 0},
      {"Bo, hi @Bo", "Bo, hi @12", 0},
      {"@Bo and @Bob", "@12 and @13", 0},
      {"hi @Zed", "hi ", 1},
      {"hey @Newbie!", "hey !", 1},
      {"@Twin hi", " hi", 1},
      {"@Zed @Zed", " ", 2},
      {"@bo", "", 1},
      {"mail me@Bo", "mail me@12", 0},
      {"@@Bo", "@@12", 0},
      {"@ alone @", "@ alone @", 0},
      {"@7", "@40", 0},
      {"@Bo\xc3\xa9", "@12\xc3\xa9", 0},
      {"no mentions", "no mentions", 0},
  };
  const auto table = Room();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ChatMentions::Outgoing out = ChatMentions::ToIds(c.text, table);
    EXPECT_EQ(out.text, c.sent);
    EXPECT_EQ(out.removed, c.removed);
  }
}

TEST(ChatMentionsTest, IncomingIdsBecomeShownNamesOfAvatarsInTheRoom) {
  const std::map<int32_t, std::string> room{{12, "Bo"}, {5, "Pip"}, {123, "Ann"}};
  // Returning false says that nobody in the room has this id, and the whole mention is then
  // removed.
  const ChatMentions::NameOfId lookup = [&room](int32_t id, std::string& name) {
    const auto it = room.find(id);
    if (it == room.end()) return false;
    name = it->second;
    return true;
  };
  // All digits after "@" are read as one id: "@123" is Ann and not Bo followed by 3, and "@1234"
  // is dropped. "@99999999999" does not fit 32 bits and is dropped as well. Leading zeros do not
  // match either, so "@0012" is not Bo.
  const std::pair<const char*, const char*> cases[] = {
      {"go @12", "go @Bo"},
      {"@5 and @9", "@Pip and "},
      {"@12 @123 @1234", "@Bo @Ann "},
      {"12 is @12", "12 is @Bo"},
      {"@12x", "@Box"},
      {"@99999999999", ""},
      {"@0012 @0", " "},
      {"@Bo stays", "@Bo stays"},
      {"@", "@"},
  };
  for (const auto& [text, shown] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ChatMentions::ToNames(text, lookup), shown);
  }
}

}  // namespace
