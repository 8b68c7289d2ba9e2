// The customise request's "az" parameters: absent lists and appearances against present ones.
#include "net/replies/clothing/AvatarCustomizeRequestMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using Request = AvatarCustomizeRequestMessage;

TEST(AvatarCustomizeRequestMessageTest, ParametersOfEachShape) {
  // With no entries the request still has its three ids, the avatar count and the pet count, hence
  // five parameters.
  Request empty;
  empty.newAvatarInvId = 7;

  Request switchAndUndress;
  switchAndUndress.newAvatarInvId = 7;
  switchAndUndress.newPetInvIdPrimary = 12;
  // An entry is its id, the counted list to put on, the counted list to take off, then the
  // appearance. This one gives 7, 0, 1, 40, 0, where each absent part is a single 0.
  switchAndUndress.AddAvatar(7, std::nullopt, std::vector<int32_t>{40}, std::nullopt);

  Request everything;
  everything.newAvatarInvId = 3;
  everything.newPetInvIdPrimary = 30;
  everything.newPetInvIdSecondary = 31;
  Request::Avatar::Appearance look{"b1", "b2", "pc", "e1", "e2", "p", "eye", true, false, 5};
  // A present appearance is written field by field with no flag before it, so its first field
  // stands where an absent one puts 0. The booleans become 1 and 0.
  everything.AddAvatar(3, std::vector<int32_t>{1, 2}, std::vector<int32_t>{}, look);
  everything.AddAvatar(4, std::nullopt, std::nullopt, std::nullopt);
  Request::Pet::Appearance petLook{"pb1", "pb2", "pe", "peye", true, -1};
  everything.AddPet(30, std::vector<int32_t>{9}, std::nullopt, petLook);

  Request onlyPets;
  onlyPets.AddPet(31, std::nullopt, std::nullopt, std::nullopt);

  const struct Case {
    const char* name;
    // Held by reference, so the requests above must outlive the table.
    const Request& request;
    Strings parameters;
  } cases[] = {
      {"no entries: five parameters", empty, {"7", "0", "0", "0", "0"}},
      {"switch with a pet, one accessory off", switchAndUndress, {"7", "12", "0", "1", "7", "0", "1", "40", "0", "0"}},
      {"lists, an empty list, appearances",
       everything,
       {"3", "30", "31", "2",                                                    // ids, two avatars
        "3", "2", "1", "2", "0", "b1", "b2", "pc", "e1", "e2", "p", "eye", "1", "0", "5",  // first avatar
        "4", "0", "0", "0",                                                      // second: all absent
        "1", "30", "1", "9", "0", "pb1", "pb2", "pe", "peye", "1", "-1"}},       // one pet
      {"pets without avatars", onlyPets, {"0", "0", "0", "0", "1", "31", "0", "0", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.request.ToXtRequest(), c.parameters);
  }
}

// The object keeps absent and empty apart, but ToXtRequest writes both kinds of list as a count of
// 0, so the difference has to be checked on the fields here.
TEST(AvatarCustomizeRequestMessageTest, EntryListsStayAbsentUntilTheFirstAdd) {
  Request request;
  EXPECT_FALSE(request.avatars.has_value());
  EXPECT_FALSE(request.pets.has_value());
  request.AddAvatar(1, std::vector<int32_t>{}, std::nullopt, std::nullopt);
  ASSERT_TRUE(request.avatars.has_value());
  EXPECT_FALSE(request.pets.has_value());
  const Request::Avatar& entry = request.avatars->front();
  EXPECT_TRUE(entry.clothingInvIdsOn.has_value()) << "an empty list is not an absent one";
  EXPECT_FALSE(entry.clothingInvIdsOff.has_value());
}

}  // namespace
