// The offline fake server's pet machines: "apa" turns a held pet of the named def into the
// animal of its setting and refuses any other, "patr" redeems a held den item into the pet of its
// setting and refuses an unknown one, and neither is answered while its setting is unset; the
// room adoption setting pushes another player's adoption ("pamu") on each load of its level only;
// the eggs and the grown dinosaur given at log-in take ids from 9999 down, apart from the pets
// the player gets later.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/LoadingManager.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/LevelDef.h"
#include "engine/GameObject.h"
#include "model/DenAccessoryInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/FakeServerManager.h"
#include "net/replies/XtRouter.h"
#include "support/client/NetHarness.h"

namespace {

using Fields = std::vector<std::string>;
using Replies = std::vector<Fields>;

// Runs the fake server's pet requests and gifts against a player whose possessions are set by
// hand, with the defs they need cached in the charts. The settings go into the harness when it is
// built, so a change of settings needs a new harness: the fixtures pass theirs up through
// constructors, and the two table tests build one for each case. Replaced routes record the
// replies for comparison. The current user, the UserInfo store and the level lookup are static and
// must not outlive a test.
Engine::RuntimeOptions MachineOptions(bool set) {
  Engine::RuntimeOptions options;
  if (set) options.settings = {{"fakeServerConvertAnimal", "2001"}, {"fakeServerAdoptPet", "700"}};
  return options;
}

Engine::RuntimeOptions RoomAdoptionOptions(const char* setting) {
  Engine::RuntimeOptions options;
  options.settings = {{"fakeServerRoomAdoption", setting}};
  return options;
}

class FakeServerMachinesTest : public ::testing::Test {
 protected:
  // TEST_F needs a fixture that can be built without arguments, hence the default here and the
  // small subclasses that pass on other settings.
  explicit FakeServerMachinesTest(bool set = true) : FakeServerMachinesTest(MachineOptions(set)) {}
  explicit FakeServerMachinesTest(Engine::RuntimeOptions options)
      : net_(false, 0.25, TestSupport::NetHarness::Server::Live, std::move(options)) {
    LoadingManager::SetQueueMessages(false);
    net_.network().SetServerMode(ServerMode::FakeServer);
    auto* animals = Engine::GameObject::Create("animals")->AddComponent<AvatarChartData>();
    animals->SetInstance();
    // Defs for the ids used below: 2001 is the animal and 700 the pet named in the settings, 600
    // the pet the player already holds.
    auto wolf = std::make_shared<AvatarDef>();
    wolf->defID = "2001";
    animals->CacheDef(wolf);
    auto* pets = Engine::GameObject::Create("pets")->AddComponent<PetChartData>();
    pets->SetInstance();
    for (const char* id : {"600", "700"}) {
      auto def = std::make_shared<AvatarDef>();
      def->defID = id;
      pets->CacheDef(def);
    }
    auto me = UserInfo::Create("kid", UserNameStatus::Moderated, 42);
    UserInfo::Me::SetUser(me);
    auto dino = std::make_shared<PetInfo>(5);
    dino->setDefID("600");
    me->AddPet(dino);
    auto token = std::make_shared<DenAccessoryInfo>();
    token->invId = 9;
    me->AddDenAccessory(token);
    Xt::XtRouter::FindRoute("apa");  // the table is built first, then these routes replace its own
    for (const char* code : {"apa", "patr", "pamu"})
      Xt::XtRouter::AddRoute(code, "Test", [this](const Xt::XtRouter::FieldsPtr& f) { replies_.push_back(*f); },
                             &Xt::ShouldQueue::Never);
  }
  ~FakeServerMachinesTest() override {
    FakeServerManager::levelByName = nullptr;
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
  }
  // One frame and one update must be enough for the answer; a later one would land in the next
  // call's result.
  Replies Ask(const std::string& code, Fields params) {
    net_.fakeServer().MakeRequest(code, std::move(params), true, false, false);
    net_.t().Frames(1);
    net_.fakeServer().MUpdate();
    Replies taken = std::move(replies_);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    replies_.clear();
    return taken;
  }
  static Fields Head(const Replies& replies, size_t n) {
    // No reply or more than one gives an empty result, which matches none of the expected heads.
    // The minimum keeps a short reply from being read past its end, and fields behind the cut are
    // not compared.
    if (replies.size() != 1) return {};
    return Fields(replies[0].begin(), replies[0].begin() + static_cast<std::ptrdiff_t>(std::min(n, replies[0].size())));
  }

  TestSupport::NetHarness net_;
  Replies replies_;
};

// Joins the room of that level (a world level), answered in the next frame, then announces the
// level loaded; the pushes that follow.
class FakeServerRoomAdoptionTest : public FakeServerMachinesTest {
 protected:
  explicit FakeServerRoomAdoptionTest(const char* setting = "1433:700")
      : FakeServerMachinesTest(RoomAdoptionOptions(setting)) {
    // Matched by MOnDestroy() in the destructor; the pushes tested here are set off by the
    // LevelLoaded message and not by a request.
    net_.fakeServer().Init();
    // Recorded like the rest, so that the Ask() in LoadLevel() takes the join's reply out of the
    // record.
    Xt::XtRouter::AddRoute("rj", "Test", [this](const Xt::XtRouter::FieldsPtr& f) { replies_.push_back(*f); },
                           &Xt::ShouldQueue::Never);
    // Any level name resolves to a world level whose id is that name, so "1433" can be joined
    // without level data.
    FakeServerManager::levelByName = [](const std::string& name) {
      auto def = std::make_shared<LevelDef>();
      def->defID = name;
      def->levelType = ELevelType::WORLD;
      return def;
    };
  }
  ~FakeServerRoomAdoptionTest() override { net_.fakeServer().MOnDestroy(); }
  Replies LoadLevel(const std::string& levelDefId) {
    // The returned join reply is dropped on purpose; what is recorded from here on comes from the
    // load.
    Ask("rj", {levelDefId});
    CoreMessageManager::SendMessage(CoreEventID::LevelLoaded);
    net_.t().Frames(1);
    Replies taken = std::move(replies_);
    replies_.clear();
    return taken;
  }
};

class FakeServerBadRoomAdoptionTest : public FakeServerRoomAdoptionTest {
 protected:
  FakeServerBadRoomAdoptionTest() : FakeServerRoomAdoptionTest("1433") {}
};

class FakeServerMachinesUnsetTest : public FakeServerMachinesTest {
 protected:
  FakeServerMachinesUnsetTest() : FakeServerMachinesTest(false) {}
};

TEST_F(FakeServerMachinesTest, AHeldPetTurnsIntoTheSetAnimalAndAnyOtherIsRefused) {
  // Success is "1" with the pet's id and the animal's def behind it, and the rest of the reply is
  // cut off. A refusal is compared whole and ends in "0".
  EXPECT_EQ(Head(Ask("apa", {"5", "600"}), 5), (Fields{"apa", "-1", "1", "5", "2001"}));
  EXPECT_EQ(Ask("apa", {"5", "601"}), (Replies{{"apa", "-1", "0"}})) << "the def must match the pet";
  EXPECT_EQ(Ask("apa", {"6", "600"}), (Replies{{"apa", "-1", "0"}})) << "a pet the player lacks";
  // An id that is not a number gets the same refusal instead of silence.
  EXPECT_EQ(Ask("apa", {"x", "600"}), (Replies{{"apa", "-1", "0"}}));
}

TEST_F(FakeServerMachinesTest, AHeldTokenIsRedeemedIntoTheSetPet) {
  EXPECT_EQ(Head(Ask("patr", {"9"}), 4), (Fields{"patr", "-1", "1", "700"}));
  EXPECT_EQ(Ask("patr", {"10"}), (Replies{{"patr", "-1", "0"}}));
}

TEST_F(FakeServerRoomAdoptionTest, AnotherPlayerAdoptsOnEachLoadOfTheSetLevelOnly) {
  // The pet record of another player's pet: def 700 under a negative inventory id, no name.
  const Fields pushed = {"pamu", "-1", "700", "-300", "0", "", ""};
  EXPECT_EQ(Head(LoadLevel("1433"), 7), pushed);
  EXPECT_TRUE(LoadLevel("1434").empty()) << "another level";
  EXPECT_EQ(Head(LoadLevel("1433"), 7), pushed) << "each load again";
  EXPECT_EQ(net_.t().log().Count("Fake server: another player adopts a pet of def 700"), 2u);
}

TEST_F(FakeServerBadRoomAdoptionTest, ASettingWithoutThePetDefPushesNothing) {
  EXPECT_TRUE(LoadLevel("1433").empty());
  EXPECT_EQ(net_.t().log().Count("Fake server: fakeServerRoomAdoption wants <level>:<pet def>"), 1u);
}

TEST_F(FakeServerMachinesUnsetTest, WithoutTheSettingsNeitherIsAnswered) {
  // The same requests succeed above. Without a setting there is silence, not the "0" of a refusal.
  EXPECT_TRUE(Ask("apa", {"5", "600"}).empty());
  EXPECT_TRUE(Ask("patr", {"9"}).empty());
}

// The pets given at log-in for the egg and dinosaur settings: (inventory id, def id, level) each.
struct GivenPet {
  int32_t invId;
  std::string defId;
  int32_t level;
  // Lets whole lists be compared, so order, ids, defs and levels must all agree.
  bool operator==(const GivenPet&) const = default;
};

// Plain copies of what one run leaves behind, since its harness is gone once GiveAtLogIn()
// returns.
struct GivenPets {
  std::vector<GivenPet> pets;
  size_t complaints = 0;
  Fields redeemed;  // the head of the "patr" reply for a token after the log-in gifts
};

// Leaves out null entries and the pet with id 1, which GiveAtLogIn() adds as bought before the
// gifts.
std::vector<GivenPet> LaterPets(const std::shared_ptr<UserInfo>& me) {
  std::vector<GivenPet> pets;
  for (const auto& pet : me->Pets())
    if (pet && pet->invId != 1) pets.push_back({pet->invId, pet->def ? pet->def->defID : "", pet->level()});
  return pets;
}

// Plays one log-in in its own harness. The charts and the bought pet have to be in place before
// GiveEggs(), and the token is redeemed after it, so the redeemed pet's id shows whether the gifts
// moved the numbering.
GivenPets GiveAtLogIn(const std::string& eggs, const std::string& dino) {
  Engine::RuntimeOptions options;
  options.settings = {{"fakeServerEggs", eggs}, {"fakeServerDinoPet", dino}, {"fakeServerAdoptPet", "700"}};
  TestSupport::NetHarness net(false, 0.25, TestSupport::NetHarness::Server::Live, std::move(options));
  LoadingManager::SetQueueMessages(false);
  net.network().SetServerMode(ServerMode::FakeServer);
  auto* chart = Engine::GameObject::Create("pets")->AddComponent<PetChartData>();
  chart->SetInstance();
  const std::pair<const char*, const char*> defs[] = {
      {"700", ""}, {"800", R"({"hatchable":true})"}, {"650", R"({"isDino":true})"}};
  for (const auto& [id, logic] : defs) {
    auto def = std::make_shared<AvatarDef>();
    def->defID = id;
    if (*logic) def->LoadLogic(logic);
    chart->CacheDef(def);
  }
  auto me = UserInfo::Create("kid", UserNameStatus::Moderated, 42);
  UserInfo::Me::SetUser(me);
  auto bought = std::make_shared<PetInfo>(1);
  bought->setDefID("700");
  me->AddPet(bought);
  auto token = std::make_shared<DenAccessoryInfo>();
  token->invId = 9;
  me->AddDenAccessory(token);
  FakeServerManager::GiveEggs();
  GivenPets given;
  given.pets = LaterPets(me);
  given.complaints = net.t().log().Count("Fake server: fakeServerDinoPet wants <dinosaur pet def>:<level of 1 or more>");
  Fields reply;
  Xt::XtRouter::FindRoute("patr");
  Xt::XtRouter::AddRoute("patr", "Test", [&reply](const Xt::XtRouter::FieldsPtr& f) { reply = *f; }, &Xt::ShouldQueue::Never);
  net.fakeServer().MakeRequest("patr", {"9"}, true, false, false);
  net.t().Frames(1);
  net.fakeServer().MUpdate();
  // Code, -1, outcome, def and the new pet's inventory id; without a reply this stays empty.
  given.redeemed = Fields(reply.begin(), reply.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(5, reply.size())));
  UserInfo::Me::SetUser(nullptr);
  UserInfo::Clear();
  return given;
}

TEST(FakeServerGivenPetsTest, EggsAndAGrownDinosaurComeAtLogInWithoutShiftingTheLaterPets) {
  struct Case {
    const char* eggs;
    const char* dino;
    std::vector<GivenPet> pets;
    size_t complaints;
  };
  // Ids are handed out downwards in the order of giving: the egg takes 9999 and the dinosaur 9998,
  // or 9999 when no egg comes first. A bad dinosaur setting costs one complaint and the dinosaur,
  // but not the egg.
  const Case cases[] = {
      {"800", "650:12", {{9999, "800", 0}, {9998, "650", 12}}, 0},
      {"", "650:3", {{9999, "650", 3}}, 0},
      {"800", "", {{9999, "800", 0}}, 0},
      {"800", "700:12", {{9999, "800", 0}}, 1},  // no dinosaur
      {"800", "650:0", {{9999, "800", 0}}, 1},
      {"800", "650", {{9999, "800", 0}}, 1},
      {"800", "650:x", {{9999, "800", 0}}, 1},
  };
  for (const Case& c : cases) {
    const GivenPets given = GiveAtLogIn(c.eggs, c.dino);
    EXPECT_EQ(given.pets, c.pets) << c.eggs << " / " << c.dino;
    EXPECT_EQ(given.complaints, c.complaints) << c.dino;
    // Id 2 follows the bought pet's 1. If the gifts counted, the highest id would be 9999 and the
    // new pet would get 10000.
    EXPECT_EQ(given.redeemed, (Fields{"patr", "-1", "1", "700", "2"})) << "the next pet after the bought one";
  }
}

// "fakeServerEggsFrom" holds the eggs and the dinosaur back from log-in until the first level load
// at or after its second, once; the adoption token still comes at log-in. A malformed value is
// logged once and the pets come at log-in.
TEST(FakeServerGivenPetsTest, EggsFromASecondComeAtTheFirstLevelLoadFromThenOn) {
  struct Case {
    const char* from;
    // The gifts held at three moments: after log-in, after a load at 0 s and after two loads at 3
    // s.
    std::vector<GivenPet> atLogIn, beforeFrom, afterFrom;
    size_t complaints;
  };
  const std::vector<GivenPet> both = {{9999, "800", 0}, {9998, "650", 12}};
  // With "2" the load at 0 s is too early and the one at 3 s is not; "0" still skips log-in but is
  // met by the first load. The last two values are rejected, so nothing is held back.
  const Case cases[] = {
      {"2", {}, {}, both, 0},
      {"0", {}, both, both, 0},
      {"x", both, both, both, 1},
      {"-1", both, both, both, 1},
  };
  for (const Case& c : cases) {
    Engine::RuntimeOptions options;
    options.settings = {{"fakeServerEggs", "800"}, {"fakeServerDinoPet", "650:12"}, {"fakeServerEggsFrom", c.from}};
    TestSupport::NetHarness net(false, 0.25, TestSupport::NetHarness::Server::Live, std::move(options));
    net.network().SetServerMode(ServerMode::FakeServer);
    auto* chart = Engine::GameObject::Create("pets")->AddComponent<PetChartData>();
    chart->SetInstance();
    for (const auto& [id, logic] : {std::pair{"800", R"({"hatchable":true})"}, std::pair{"650", R"({"isDino":true})"}}) {
      auto def = std::make_shared<AvatarDef>();
      def->defID = id;
      def->LoadLogic(logic);
      chart->CacheDef(def);
    }
    auto me = UserInfo::Create("kid", UserNameStatus::Moderated, 42);
    UserInfo::Me::SetUser(me);
    FakeServerManager::GiveEggs();
    EXPECT_EQ(LaterPets(me), c.atLogIn) << c.from;
    net.fakeServer().GiveLateEggs();
    EXPECT_EQ(LaterPets(me), c.beforeFrom) << c.from << ": a load at 0 s";
    net.t().Frames(12);  // 3 s
    // Twice at the same second, so a repeated gift would show as extra entries after 9998.
    net.fakeServer().GiveLateEggs();
    net.fakeServer().GiveLateEggs();
    EXPECT_EQ(LaterPets(me), c.afterFrom) << c.from << ": loads at 3 s, given once";
    // The message is matched without the value at its end. One complaint has to do for the log-in
    // and all three loads.
    EXPECT_EQ(net.t().log().Count("Fake server: fakeServerEggsFrom wants seconds of 0 or more, not "), c.complaints) << c.from;
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
  }
}

}  // namespace
