// Pet, potion, crafting and status-effect requests as the server manager receives them.
#include "net/requests/PetXtHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "actors/Actor_Pet.h"
#include "actors/Avatar_Local.h"
#include "engine/GameObject.h"
#include "model/ModelFixture.h"
#include "model/PetInfo.h"
#include "net/requests/CraftingXtHandler.h"
#include "net/requests/PotionXtHandler.h"
#include "net/requests/StatusEffectXtHandler.h"
#include "support/client/NetHarness.h"

namespace {

using Strings = std::vector<std::string>;

// One sender call with the command and parameters it must produce. The name is shown in the trace
// when a case fails.
struct PetRequestCase {
  const char* name;
  std::function<void()> send;
  const char* command;
  Strings parameters;
};

class PetRequestsTest : public modeltest::ModelTest {
 protected:
  // All senders checked here must set the same three flags: to the world extension, not to a
  // sub-room, and restarting the keep-alive. The log is emptied before each case, so a second
  // request from one sender also fails the test.
  void ExpectSent(const std::vector<PetRequestCase>& cases) {
    for (const PetRequestCase& c : cases) {
      SCOPED_TRACE(c.name);
      net_.Sent().clear();
      c.send();
      // Ends the helper on a wrong count, because back() on an empty list would be undefined.
      // Cases after the failing one are then not run.
      ASSERT_EQ(net_.Sent().size(), 1u);
      const SentRequest& sent = net_.Sent().back();
      EXPECT_EQ(sent.command, c.command);
      EXPECT_EQ(sent.parameters, c.parameters);
      EXPECT_TRUE(sent.toWorldExtension);
      EXPECT_FALSE(sent.toSubRoom);
      EXPECT_TRUE(sent.restartKeepAlive);
    }
  }
  // Puts command and parameters on one line for tests that expect several requests in order. Where
  // an empty parameter or the exact split matters, ExpectSent compares the list itself.
  Strings SentLines() {
    Strings lines;
    for (const SentRequest& r : net_.Sent()) {
      std::string line = r.command;
      for (const std::string& p : r.parameters) line += " " + p;
      lines.push_back(line);
    }
    return lines;
  }
  // The level is set because the mud rule passes over pets of level 0.
  std::shared_ptr<PetInfo> OwnPet(UserInfo& user, int32_t invId, int32_t level) {
    auto pet = std::make_shared<PetInfo>(invId);
    pet->stats.level = level;
    user.AddPet(pet);
    return pet;
  }

  TestSupport::NetHarness net_;
};

using PetXtHandlerTest = PetRequestsTest;

TEST_F(PetXtHandlerTest, EverySenderWritesItsParametersInOrder) {
  using P = PetXtHandler;
  PetXtHandler::Attributes attributes;
  // Put in against alphabetical order on purpose: a sorted container would send aura before wing
  // and fail the last wish case.
  attributes["wing"] = "3";
  attributes["aura"] = "blue";
  // Lists are sent with their count in front, as {3, 4} becomes "2", "3", "4", and flags are sent
  // as "1" or "0". Recycling differs: its ids are joined into one parameter, "5%9", which stays
  // present but empty when there are none. BuyPet takes the pet count last but sends it third.
  ExpectSent({
      {"buy: the pet count third, the options last",
       [] { P::BuyPet("10", "20", "n1", "n2", "pat", "b1", "b2", "pc", "ec", "eye", "5", 2); }, "pb",
       {"10", "20", "2", "n1", "n2", "pat", "b1", "b2", "pc", "ec", "eye", "5"}},
      {"redeem", [] { P::RedeemPet("1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"); }, "prr",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
      {"recycle: ids joined into one parameter", [] { P::RecyclePets({5, 9}); }, "pr", {"2", "5%9"}},
      {"recycle none", [] { P::RecyclePets({}); }, "pr", {"0", ""}},
      {"switch secondary", [] { P::SwitchPet(44, true); }, "ps", {"44", "1"}},
      {"switch primary", [] { P::SwitchPet(44, false); }, "ps", {"44", "0"}},
      {"stat Energy is 100", [] { P::RequestStatIncrease(7, PetStat::Energy, 2.5); }, "pz", {"7", "100", "2.5"}},
      {"stat NurturePoints is 101", [] { P::RequestStatIncrease(7, PetStat::NurturePoints, 0.1); }, "pz",
       {"7", "101", "0.1"}},
      {"one-pet expedition", [] { P::RequestStartExpedition(3, "900", false); }, "pes", {"1", "3", "900", "0"}},
      {"cruise of one is the same", [] { P::RequestStartExpeditionCruise({3}, "900", false); }, "pes",
       {"1", "3", "900", "0"}},
      {"cruise of two", [] { P::RequestStartExpeditionCruise({3, 4}, "900", true); }, "pes",
       {"2", "3", "4", "900", "1"}},
      {"wish without coins or attributes", [] { P::RequestFantasyWishPet("77", {}, {}); }, "pfw", {"77", "0", "0"}},
      {"wish: attributes in insertion order", [&] { P::RequestFantasyWishPet("77", {5, 6}, attributes); }, "pfw",
       {"77", "2", "5", "6", "2", "wing", "3", "aura", "blue"}},
      {"fantasy recycle", [] { P::RequestFantasyRecycle("77", {8}); }, "pfr", {"77", "1", "8"}},
      {"refine an avatar", [] { P::RequestFantasyRefine(1, "2", 3, "4", "5", true); }, "pfrw",
       {"1", "2", "3", "4", "5", "1"}},
      {"merge", [] { P::RequestPetMerge(1, 2, 3, 4, 5); }, "pmr", {"1", "2", "3", "4", "5"}},
  });
}

// No reply arrives in this test, so the "0" in both pets and the count of 0 are set by the senders
// themselves. The request ends with the false flag as 0, after the count and the two ids.
TEST_F(PetXtHandlerTest, ExpeditionCompletionMarksPetsHomeBeforeSendingAndTreasureClearResetsTheCount) {
  auto me = LogInAs("me");
  auto a = OwnPet(*me, 5, 1), b = OwnPet(*me, 6, 1);
  a->expeditionDefID = b->expeditionDefID = "900";
  PetXtHandler::CompleteExpeditionMulti({a, b}, false);
  EXPECT_EQ(a->expeditionDefID, "0");
  EXPECT_EQ(b->expeditionDefID, "0");
  UserInfo::Me::PetTreasureDailyCount = 4;
  PetXtHandler::RequestTreasureClear_DEBUG();
  EXPECT_EQ(UserInfo::Me::PetTreasureDailyCount, 0);
  EXPECT_EQ(SentLines(), (Strings{"pecm 2 5 6 0", "ptcDEBUG"}));
}

TEST_F(PetXtHandlerTest, AnAttributeHoldingAPercentSignIsRefused) {
  PetXtHandler::Attributes attributes;
  // The percent sign separates fields on the wire, so this value would arrive as three fields,
  // "3", "pz" and "1", and shift the rest. The whole wish is held back and logged, not sent with
  // the attribute left out.
  attributes["wing"] = "3%pz%1";
  PetXtHandler::RequestFantasyWishPet("77", {}, attributes);
  EXPECT_TRUE(net_.Sent().empty());
  EXPECT_EQ(log_.Count("RequestFantasyWishPet: an attribute holds '%', the wish is not sent"), 1u) << log_.Dump();
}

TEST_F(PetXtHandlerTest, CraftingAndPotionSendersWriteTheirParameters) {
  const std::vector<int32_t> materials{3, 4}, crystals{8};
  // Missing crystals are sent as a count of 0, so the materials' count can still be found behind
  // them. With crystal 8 the tail reads 1, 8, 2, 3, 4. The two empty texts of a potion use are
  // sent as empty parameters, which keeps their number at four.
  ExpectSent({
      {"craft without crystals", [&] { CraftingXtHandler::CraftItem("500", 61, 2, nullptr, &materials); }, "cci",
       {"500", "61", "2", "0", "2", "3", "4"}},
      {"craft with both", [&] { CraftingXtHandler::CraftItem("500", 61, 1, &crystals, &materials); }, "cci",
       {"500", "61", "1", "1", "8", "2", "3", "4"}},
      {"buy potion", [] { PotionXtHandler::BuyPotion("12", "321"); }, "*pb", {"12", "321"}},
      {"recycle potion", [] { PotionXtHandler::RecyclePotion(40); }, "*pr", {"40"}},
      {"use on an item", [] { PotionXtHandler::UsePotion(12, "99", "", ""); }, "*pu", {"12", "99", "", ""}},
      {"remove effect", [] { StatusEffectXtHandler::RequestStatusEffectRemove("52190"); }, "=sr", {"52190"}},
  });
}

// The fraction is cut off towards zero: 0.555 gives 55.5 and then 55, -0.019 gives -1.9 and then
// -1. Single precision matters for 0.51f, whose product rounds to 51; in double it would be just
// under 51 and be cut to 50.
TEST_F(PetXtHandlerTest, AlphaIsAWholePercentageInSinglePrecision) {
  struct AlphaCase {
    float alpha;
    int32_t percent;
  };
  // Expected for values no int32_t can hold: infinity, NaN, and 3e7, which becomes 3e9. A plain
  // cast of these is undefined in C++, so they have to be caught before it.
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  for (const AlphaCase c : std::vector<AlphaCase>{{0.5f, 50},
                                                  {0.51f, 51},
                                                  {0.555f, 55},
                                                  {-0.019f, -1},
                                                  {std::numeric_limits<float>::infinity(), kMin},
                                                  {std::numeric_limits<float>::quiet_NaN(), kMin},
                                                  {3e7f, kMin}}) {
    SCOPED_TRACE(c.alpha);
    EXPECT_EQ(StatusEffectXtHandler::AlphaPercent(c.alpha), c.percent);
  }
}

TEST_F(PetXtHandlerTest, MudAboveHalfRaisesEachLevelledPetsMudAndTheWalkingPetEmotes) {
  auto me = LogInAs("me");
  auto walking = OwnPet(*me, 5, 2);
  OwnPet(*me, 6, 3);
  // The slots hold inventory ids, and the mud rule finds its pets through them.
  UserInfo::Me::PetInvIdPrimary = 5;
  UserInfo::Me::PetInvIdSecondary = 6;
  auto* avatar = Engine::GameObject::Create("Avatar")->AddComponent<Avatar_Local>();
  auto* pet = Engine::GameObject::Create("Pet")->AddComponent<Actor_Pet>();
  pet->setInfo(walking);
  // Pet 5 has an actor in the world and pet 6 has none, so the emote can come from the primary pet
  // alone, though both get a stat request.
  avatar->ActivePetPrimary = pet;

  // 0.5 is exact in binary, so this hits the limit itself: the effect is sent, but no pet request
  // follows.
  StatusEffectXtHandler::RequestStatusEffectAddOrUpdate("52190", 0.5f, 30, 7);
  EXPECT_EQ(SentLines(), Strings{"=su 52190 50 30 7"}) << "0.5 is not above 0.5";
  net_.Sent().clear();
  StatusEffectXtHandler::RequestStatusEffectAddOrUpdate("52191", 0.9f, 30, 7);
  EXPECT_EQ(SentLines(), Strings{"=su 52191 90 30 7"}) << "another effect never touches the pets";
  net_.Sent().clear();
  // The effect goes first, then the primary and the secondary pet. Both are sent stat 3 with
  // amount 1 although their levels are 2 and 3, so the level decides whether a pet is included,
  // not by how much it changes.
  StatusEffectXtHandler::RequestStatusEffectAddOrUpdate("52190", 0.51f, 30, 7);
  EXPECT_EQ(SentLines(), (Strings{"=su 52190 51 30 7", "pz 5 3 1", "pz 6 3 1"}));
  EXPECT_EQ(pet->emotes, Strings{"58261"});
  // The avatar is reached through a shared instance, which would otherwise outlast this test.
  Avatar_Local::DestroyInstance();
}

// Skipping the primary pet at level 0 must not end the step, since the secondary pet still gets
// its request. No avatar is created here, so the stat requests work without one.
TEST_F(PetXtHandlerTest, MudSkipsAPetOfLevelZero) {
  auto me = LogInAs("me");
  OwnPet(*me, 5, 0);
  OwnPet(*me, 6, 1);
  UserInfo::Me::PetInvIdPrimary = 5;
  UserInfo::Me::PetInvIdSecondary = 6;
  StatusEffectXtHandler::RequestStatusEffectAddOrUpdate("52190", 0.8f, 10, 1);
  EXPECT_EQ(SentLines(), (Strings{"=su 52190 80 10 1", "pz 6 3 1"}));
}

}  // namespace
