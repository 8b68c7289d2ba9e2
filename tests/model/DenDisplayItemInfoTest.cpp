/*
 * Exercises den items that put one of the player's avatars or pets on show, together with the
 * records those items read and the requests they send. Payloads are '%'-separated fields; a
 * trailing "next" shows that a parser consumed its own block and no more. The fixture registers
 * defs by id, and the net harness keeps outgoing requests so that a test can compare command and
 * parameters. Tests that look up the player's own avatars or den items log in first. The closing
 * account test needs no fixture and checks plain records.
 */
#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "model/AccountRecords.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/DenDisplayItemInfo.h"
#include "model/PetInfo.h"
#include "net/wire/XtReader.h"
#include "support/client/NetHarness.h"

namespace {

// Registers the defs that the payloads below name by id, then empties the sent list so that a test
// counts only requests it caused itself.
class DenDisplayItemInfoTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // The behaviour type decides which class DenAccessoryInfo::Create builds: 11 gives the avatar
    // display, 13 the pet display. The casts in the tests depend on these two numbers.
    AddDef("40", {.kind = InventoryType::DenAccessory, .colorSets = {{"1", "2", "3", "4"}}, .behaviorType = 11});
    AddDef("41", {.kind = InventoryType::DenAccessory, .colorSets = {{"1", "2", "3", "4"}}, .behaviorType = 13});
    // Animals get a real AvatarDef instead of AddDef, so both maps must be filled under the same
    // id: defs_ holds the def and traits_ its kind.
    for (auto [id, kind] : {std::pair{"7", InventoryType::Avatar}, {"20", InventoryType::Pet}}) {
      auto animal = std::make_shared<AvatarDef>();
      animal->defID = id;
      defs_[id] = animal;
      traits_[id] = {.kind = kind};
    }
    AddDef("500", {.kind = InventoryType::AvatarAccessory});
    AddDef("501", {.kind = InventoryType::AvatarAccessory});
    AddDef("600", {.kind = InventoryType::PetAccessory});
    net_.Sent().clear();
  }
  TestSupport::NetHarness net_;
};

// Starts with def id 7 and inventory id 12, and stops just before the accessory count, which each
// test appends with whatever follows it.
constexpr const char* kAvatarLook = "7%12%0%{}%[]%Ann%1%2%3%4%5%6%7%1%0%1%0%0";
constexpr const char* kPetLook = "20%6%0%%[]%Tom%0%1%2%3%4%5%6%t1%t2%t3%toy%food%0%0%0%0%0%0%0%0";

TEST_F(DenDisplayItemInfoTest, ShownRecordsFromTheItemStringUseAndReplies) {
  // The avatar must belong to the logged-in user before Parse runs, since the display resolves id
  // 12 to that same object rather than building a new one.
  auto me = LogInAs("ann");
  auto mine = std::make_shared<AvatarInfo>(12);
  me->AddAvatar(mine);
  auto display = std::dynamic_pointer_cast<MyAvatarItemInfo>(DenAccessoryInfo::Create(defs_.at("40")));
  ASSERT_TRUE(display);
  XtReader item = XtReader::FromPayload("3%0%%[]%1%2%3%4%1%12");
  display->Parse(item);
  EXPECT_EQ(display->AvatarInvId, 12);
  EXPECT_EQ(display->AvatarInfo, mine);

  display->invId = 3;
  // Using the item with no avatar empties the display at once, without waiting for a reply, and
  // sends the item's id 3 with 0 for "nothing shown".
  display->Use(nullptr);
  EXPECT_EQ(display->AvatarInvId, 0);
  EXPECT_EQ(display->AvatarInfo, nullptr);
  ASSERT_EQ(net_.Sent().size(), 1u);
  EXPECT_EQ(net_.Sent()[0].command, "diu");
  EXPECT_EQ(net_.Sent()[0].parameters, (std::vector<std::string>{"3", "0"}));

  // A use reply ends after the accessories; the den-state block has one more integer.
  XtReader used = XtReader::FromPayload(std::string(kAvatarLook) + "%2%501%8%0%%[]%a%b%c%d%500%9%0%%[]%e%f%g%h%next");
  // After the look comes the count 2, then two records of nine fields each: def id, inventory id,
  // store id, metadata, upgrades and four colours.
  EXPECT_TRUE(display->OnUsed(used));
  EXPECT_EQ(used.ReadString(), "next");
  ASSERT_TRUE(display->AvatarInfo);
  EXPECT_EQ(display->AvatarInfo->LocalizedName(), "Ann");
  std::vector<std::string> worn;
  for (const auto& a : display->AvatarInfo->GetEquippedAccessories()) worn.push_back(a->def->defID);
  // Accessories stay in the order received, 501 before 500. They belong to the shown avatar, so
  // the display's own Clothing list stays empty.
  EXPECT_EQ(worn, (std::vector<std::string>{"501", "500"}));
  EXPECT_TRUE(display->Clothing.empty());
  EXPECT_EQ(display->AvatarInvId, 0) << "the block does not change the id";
  XtReader state = XtReader::FromPayload(std::string(kAvatarLook) + "%0%77%next");
  display->ParseDenStateResponseData(state);
  EXPECT_EQ(state.ReadString(), "next");
}

TEST_F(DenDisplayItemInfoTest, PetDisplayBlocksAndClearingAPetThatLeaves) {
  auto pets = std::dynamic_pointer_cast<MyPetItemInfo>(DenAccessoryInfo::Create(defs_.at("41")));
  ASSERT_TRUE(pets);
  // A 0 in the def id position means no pet: ParseAvatar returns false after that single field.
  XtReader none = XtReader::FromPayload("0%next");
  EXPECT_FALSE(pets->ParseAvatar(none));
  EXPECT_EQ(none.ReadString(), "next");
  EXPECT_EQ(pets->PetInfo, nullptr);
  // One accessory follows the look, then the integer 5, which ParseAvatar must also consume for
  // "next" to come up.
  XtReader shown = XtReader::FromPayload(std::string(kPetLook) + "%1%600%8%0%%[]%a%b%c%d%5%next");
  EXPECT_TRUE(pets->ParseAvatar(shown));
  EXPECT_EQ(shown.ReadString(), "next");
  ASSERT_TRUE(pets->PetInfo);
  EXPECT_EQ(pets->PetInfo->GetEquippedAccessories().size(), 1u);

  auto me = LogInAs("ann");
  pets->invId = 90;
  pets->PetInvId = 6;
  me->AddDenAccessory(pets);
  // A separate record with id 6 stands for the leaving pet, so the display is matched by inventory
  // id and not by object identity.
  PetInfo leaving(6);
  leaving.ClearFromMyPetDenAccessories();
  EXPECT_EQ(pets->PetInfo, nullptr);
  ASSERT_EQ(net_.Sent().size(), 1u);
  EXPECT_EQ(net_.Sent()[0].parameters, (std::vector<std::string>{"90", "0"}));
}

// A pet assigned to a den item no longer listed clears its three keys with one request each.
TEST_F(DenDisplayItemInfoTest, StaleAutoNurtureAssignmentIsClearedWithRequests) {
  PetInfo pet(6);
  EXPECT_EQ(pet.AutoNurtureAssignment({}), nullptr);
  EXPECT_TRUE(net_.Sent().empty()) << "no assignment, nothing sent";
  pet.SetMetaData("an_itemInvID", "70");
  pet.SetMetaData("an_itemDefID", "40");
  pet.SetMetaData("an_slotIndex", "2");
  EXPECT_EQ(pet.GetAutoNurtureSlot(), 2);
  // Same def as the assignment but inventory id 71 instead of 70, so a matching def alone does not
  // count as found.
  auto other = std::make_shared<DenAccessoryInfo>(defs_.at("40"));
  other->invId = 71;
  EXPECT_EQ(pet.AutoNurtureAssignment({other}), nullptr);
  ASSERT_EQ(net_.Sent().size(), 3u);
  EXPECT_EQ(net_.Sent()[0].command, "aim");
  EXPECT_EQ(net_.Sent()[0].parameters, (std::vector<std::string>{"6", "1", "an_itemInvID", "", "0"}));
  EXPECT_EQ(net_.Sent()[1].parameters[2], "an_itemDefID");
  // The slot is reset to -1 while the item id is reset to empty text; GetAutoNurtureSlot then
  // reads that -1 back.
  EXPECT_EQ(net_.Sent()[2].parameters, (std::vector<std::string>{"6", "1", "an_slotIndex", "-1", "0"}));
  EXPECT_EQ(pet.GetAutoNurtureSlot(), -1);
  // Assigned to a listed den item: found, nothing sent.
  net_.Sent().clear();
  // With false as the last argument the assignment is stored locally without a request, which the
  // empty sent list below confirms.
  pet.SetAutoNurtureSlot(other, 1, false);
  EXPECT_EQ(pet.AutoNurtureAssignment({other}), other);
  EXPECT_TRUE(net_.Sent().empty());
}

TEST(AccountRecordsTest, CreateAccountInfoFromRecordsAndTheRuleOrder) {
  AvatarInfo avatar;
  avatar.setColorBody1DefID("b1");
  avatar.setEyeDefID("e");
  PetInfo pet;
  pet.favoriteFoodDefID = "food";
  pet.favoriteToyDefID = "toy";
  pet.trait2DefID = "t2";
  // Looks are copied from the two records, while the name ids keep their default "-1".
  const CreateAccountInfo info(avatar, pet, 3);
  EXPECT_EQ(info.avBodyColor1DefID, "b1");
  EXPECT_EQ(info.avEyeDefID, "e");
  EXPECT_EQ(info.petFavFoodDefID, "food");
  EXPECT_EQ(info.petFavToyDefID, "toy");
  EXPECT_EQ(info.petTrait2DefID, "t2");
  EXPECT_EQ(info.avNameDefID1, "-1");
  EXPECT_EQ(info.avNameDefID3, "-1");
  EXPECT_EQ(info.denThemeSelection, 3);
  EXPECT_EQ(CreateAccountInfo().petDefID, "-1");

  const auto& order = ReportPlayerRuleUtil::PlayerRuleOrder();
  // Stops the test on a wrong size, because the indexed reads below would be undefined on a
  // shorter list.
  ASSERT_EQ(order.size(), 14u);
  EXPECT_EQ(order.front(), ReportPlayerRule::Scamming);
  EXPECT_EQ(order[2], ReportPlayerRule::Bully);
  EXPECT_EQ(order.back(), ReportPlayerRule::FitCheck);

  RegisterAccountInfo form;
  EXPECT_EQ(form.birthdayYear, -1);
  EXPECT_EQ(form.gender, RegisterAccountInfo::Gender::None);
  form.password = "secret";
  form.ClearPassword();
  EXPECT_TRUE(form.password.empty());
}

}  // namespace
