/*
 * Sends requests to an in-process fake server and checks the reply fields, model changes, messages
 * and log lines that come of them. A typical test makes a request, advances a frame and compares
 * the recorded field lists, since requests are queued and answered in a later frame than their
 * own. Fixtures build on one another: the base one supplies a player and recording routes, and
 * derived ones add items, a den, pets or settings, which must be handed over at construction.
 * Where a recorder has taken over a route, the client's own handler does not run, so the reply by
 * itself leaves the player as it was. Hooks and player values are static, so destructors put them
 * back for the next test.
 */
#include "net/connection/FakeServerManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/GlobalSettingsEnums.h"
#include "core/LoadingManager.h"
#include "core/messaging/CoreEventID.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "data/charts/MiniGameBalanceChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "data/defs/LevelDef.h"
#include "engine/GameObject.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/GiftInfo.h"
#include "model/ItemDefs.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "net/replies/AvatarListMessage.h"
#include "net/replies/gift/GiftMessages.h"
#include "net/replies/RoomJoinMessage.h"
#include "net/replies/XtRouter.h"
#include "net/replies/den/DenFurnishingMessages.h"
#include "dens/DenAssignedPetItemState.h"
#include "net/replies/avatar/AvatarCreateMessage.h"
#include "engine/Log.h"
#include "support/client/NetHarness.h"

namespace {

using Fields = std::vector<std::string>;

// Base fixture. It starts the harness, switches the network to the fake server, makes "kid" with
// server id 42 the local player and records the replies of the listed codes. A test that expects a
// code outside that list has to add a route for it.
class FakeServerManagerTest : public ::testing::Test {
 protected:
  // Settings go into the harness's options while it is being built, so a derived fixture that
  // needs one must pass it up through this constructor; its own body runs too late for that.
  explicit FakeServerManagerTest(Engine::BuildSettings::Map settings = {})
      : net_(false, 1.0 / 60.0, TestSupport::NetHarness::Server::Live, Options(std::move(settings))) {
    LoadingManager::SetQueueMessages(false);
    net_.network().SetServerMode(ServerMode::FakeServer);
    // The 42 is the id that comes back in the replies naming the player, such as "uc", "au", "as"
    // and "ps".
    auto me = UserInfo::Create("kid", UserNameStatus::Moderated, 42);
    UserInfo::Me::SetUser(me);
    Xt::XtRouter::FindRoute("uc");  // the table is built first, then these routes replace its own
    // The recorder copies the field list, so a test can compare it after the reply has gone. Some
    // requests have no entry of their own here because they are answered under another code: "mj",
    // for example, comes back as "rj".
    for (const char* code : {"uc", "rj", "au", "ap", "as", "ps", "pb", "ib", "dib", "ir", "dir", "iu", "ilc"})
      Xt::XtRouter::AddRoute(code, "Test", [this](const Xt::XtRouter::FieldsPtr& f) { replies_.push_back(*f); },
                             &Xt::ShouldQueue::Never);
  }
  // The player, his gems and the server's hooks are static and outlive the fixture. Several tests
  // install hooks that capture their own locals or the fixture by reference, so a hook left in
  // place would point at dead objects in the next test.
  ~FakeServerManagerTest() override {
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
    UserInfo::Me::Gems = 0;
    UserInfo::Me::AvatarInvId = 0;
    FakeServerManager::levelByName = nullptr;
    FakeServerManager::miniGameLevel = nullptr;
    FakeServerManager::itemDef = nullptr;
    FakeServerManager::catalogue = nullptr;
  }
  // Static because it is called in the constructor's initializer list, before the fixture's
  // members exist.
  static Engine::RuntimeOptions Options(Engine::BuildSettings::Map settings) {
    Engine::RuntimeOptions options;
    options.settings = std::move(settings);
    return options;
  }
  FakeServerManager& fake() { return net_.fakeServer(); }
  // The frame has to advance before the update: a request is not answered in the frame it was made
  // in, so MUpdate alone would leave it waiting. With several requests queued, one call answers
  // one of them.
  void Frame() {
    net_.t().Frames(1);
    fake().MUpdate();
  }

  // Declared before the reply list and built first; its frame step is fixed at 1/60 s, which the
  // tests that wait for a time rely on when they count frames.
  TestSupport::NetHarness net_;
  // Recorded replies in order of arrival, each with its command code as field 0. Nothing empties
  // the list between requests unless the test does it.
  std::vector<Fields> replies_;
};

// The connected state is set at once, but the message that tells listeners about it waits for an
// update. Code that reacts to the message therefore runs a frame after IsConnected turns true.
TEST_F(FakeServerManagerTest, ConnectReportsSuccessInTheNextUpdate) {
  std::vector<bool> connected;
  MessageCallback<Message> onConnected([&](Message& m) { connected.push_back(m.GetParam<bool>("success")); });
  CoreMessageManager::AddListener("Network.OnSfsConnected", onConnected);
  fake().Connect();
  EXPECT_TRUE(NetworkManager::IsConnected());
  EXPECT_TRUE(connected.empty());
  Frame();
  EXPECT_EQ(connected, std::vector<bool>{true});
  CoreMessageManager::RemoveListener("Network.OnSfsConnected", onConnected);
}

// The parameters arrive inside the Login call itself, so no frame is needed before they are
// parsed. The account's id and name come from the loaded player, while the password argument plays
// no part in the expected values.
TEST_F(FakeServerManagerTest, LogInAnswerReachesTheJsonLogInStep) {
  std::string params;
  RealServerManager::onLoginParamsReceived = [&](const std::string& p) { params = p; };
  fake().Login("kid", "unused");
  // The callback writes to a local string by reference and is static, so it is cleared as soon as
  // Login returns.
  RealServerManager::onLoginParamsReceived = nullptr;
  EXPECT_TRUE(fake().isLoggedIn);
  const nlohmann::json p = nlohmann::json::parse(params);
  EXPECT_EQ(p["dbUserId"], 300026);
  EXPECT_EQ(p["sessionId"], 69);
  EXPECT_EQ(p["pendingFlags"], 3) << "the tutorial is done and the account registered";
  EXPECT_EQ(p["userId"], 42);
  EXPECT_EQ(p["userName"], "kid");
  // The share is a float widened to double, so 0.3 is printed as 0.300000011920929. Comparing the
  // dumped text pins that exact form, which a comparison with the double 0.3 would fail.
  EXPECT_EQ(p["recyclePercentage"].dump(), "0.300000011920929");
  EXPECT_EQ(p["unlockedAvatars"], "19752|25852|2|16954|2032|2035|2033|2034");
  EXPECT_EQ(p["petInvId"], 0) << "no pets: no active pet, not -1";
  EXPECT_GT(p["velmoraTime"].get<int64_t>(), 378'000'000);  // after 2027 begins, counted from 2015
}

// A player without a server id yet (a fresh start, or a saved account before its first log-in)
// gets one: the replies that name the player by it ("as", "ps", "uc") must find the player.
TEST_F(FakeServerManagerTest, ALogInWithoutAServerIdGivesThePlayerOne) {
  struct Case {
    const char* name;
    bool user;
  } cases[] = {{"no user yet", false}, {"a user without a server id", true}};
  // The user table is cleared for each case, so the id given in the first case cannot be found by
  // the second, and both must arrive at id 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserInfo::Clear();
    // The id -1 marks a user that exists but has no server id, which differs from having no user
    // at all; Login has to cope with both.
    UserInfo::Me::SetUser(c.user ? UserInfo::Create("kid", UserNameStatus::Moderated, -1) : nullptr);
    std::string params;
    RealServerManager::onLoginParamsReceived = [&](const std::string& p) { params = p; };
    fake().Login("kid", "unused");
    RealServerManager::onLoginParamsReceived = nullptr;
    EXPECT_EQ(nlohmann::json::parse(params)["userId"], 1);
  }
}

// The account's accepted social contract ("86089" = 1) is on the local record when the log-in is
// announced, so typed chat is allowed from the first "OnLogin" listener on; a variable the charts
// do not define is not kept.
TEST_F(FakeServerManagerTest, TheAccountMayTypeChatWhenItsLogInIsAnnounced) {
  struct Case {
    const char* name;
    bool defined;
    int32_t contract;
    bool canType;
  };
  // The second case has no def for the variable, so the value the log-in sends is dropped: the
  // variable stays 0 and typed chat stays off.
  const Case cases[] = {{"the variable is charted", true, 1, true}, {"no def for the variable", false, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to 0 before each log-in; otherwise the 1 kept by the first case would still be there in
    // the second and hide that nothing was stored.
    UserInfo::Me::User()->SetUserVarLocal("86089", 0);
    auto contract = std::make_shared<BaseDef>();
    contract->defID = "86089";
    // The whole hook set is saved and put back after the log-in, because the replacement below
    // refers to the loop's current case and must not outlive it.
    const ItemDefHooks saved = ItemDefs::Hooks();
    ItemDefs::Hooks().getDef = [&c, contract](InventoryType kind, std::string_view id) -> std::shared_ptr<BaseDef> {
      return c.defined && kind == InventoryType::UserVar && id == "86089" ? contract : nullptr;
    };
    std::vector<std::pair<int32_t, bool>> announced;
    // The values are read inside the listener, not after Login returns, so a variable stored later
    // than the announcement would be caught as 0 and false.
    MessageCallback<Message> onLogin([&](Message&) {
      announced.emplace_back(UserInfo::Me::GetUserVar("86089"), UserInfo::Me::CanTypeChat());
    });
    CoreMessageManager::AddListener("OnLogin", onLogin);
    fake().Login("kid", "unused");
    CoreMessageManager::RemoveListener("OnLogin", onLogin);
    ItemDefs::Hooks() = saved;
    // An assertion rather than an expectation, since the next lines index the first entry.
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].first, c.contract);
    EXPECT_EQ(announced[0].second, c.canType);
    EXPECT_FALSE(UserInfo::Me::IsGuest());
  }
}

// Login only queues the own avatar list, so it comes one frame later and a further frame brings no
// second one. The size 0 in the expected text is the avatar count of a player who owns none.
TEST_F(FakeServerManagerTest, AcceptedLogInIsFollowedByTheOwnAvatarList) {
  std::vector<std::string> lists;
  MessageCallback<AvatarListMessage> onList([&](AvatarListMessage& m) {
    lists.push_back(m.Username + (m.IsMine ? ":mine:" : ":other:") + std::to_string(m.Avatars.size()));
  });
  CoreMessageManager::AddListener("Network.al", onList);
  RealServerManager::onLoginParamsReceived = [](const std::string&) {};
  fake().Login("kid", "unused");
  RealServerManager::onLoginParamsReceived = nullptr;
  EXPECT_TRUE(lists.empty()) << "not in the frame of the log-in";
  Frame();
  EXPECT_EQ(lists, std::vector<std::string>{"kid:mine:0"});
  Frame();
  EXPECT_EQ(lists.size(), 1u);
  // A log-in the account did not take (its name is not the loaded one) lists nothing.
  RealServerManager::onLoginParamsReceived = [](const std::string&) {};
  // Two frames follow this log-in, one more than the accepted one needed for its list, so a late
  // list would show up too.
  fake().Login("somebody", "unused");
  RealServerManager::onLoginParamsReceived = nullptr;
  Frame();
  Frame();
  EXPECT_EQ(lists.size(), 1u);
  CoreMessageManager::RemoveListener("Network.al", onList);
}

// All three requests are made in one frame and drained in order: the chat line in the first later
// frame, the move in the second. The unknown "zz" leaves no reply and no entry in the queue after
// the third.
TEST_F(FakeServerManagerTest, AnswersOneRequestPerLaterFrame) {
  fake().SendMessage("hi%0", -2, -1);
  fake().MakeRequest("au", {"1", "12.35", "0", "-7.5", "90"}, true, false, false);
  fake().MakeRequest("zz", {}, true, false, false);  // unknown: dropped
  // Runs an update without advancing the frame, which is the case where the server must hold its
  // answer back.
  fake().MUpdate();
  EXPECT_TRUE(replies_.empty()) << "nothing in the frame of the request";
  Frame();
  EXPECT_EQ(replies_, (std::vector<Fields>{{"uc", "1", "42", "hi", "0", "0"}}));
  Frame();
  ASSERT_EQ(replies_.size(), 2u);
  // After the code and the "1" come one avatar, its user id 42, one node, and then the node's five
  // fields exactly as the request gave them.
  EXPECT_EQ(replies_[1], (Fields{"au", "1", "1", "42", "1", "1", "12.35", "0", "-7.5", "90"}));
  Frame();
  EXPECT_EQ(fake().QueuedCount(), 0u);
  EXPECT_EQ(replies_.size(), 2u);
}

// A room name is turned into a level path by changing the dot to a slash and cutting the part from
// "#" on: "den.1#2" is looked up as "den/1". The reply still carries the full room name, then the
// level's def id, and the player's avatar id 3 near its end.
TEST_F(FakeServerManagerTest, RoomJoinLooksTheLevelUpByItsPath) {
  std::vector<std::string> looked;
  FakeServerManager::levelByName = [&](const std::string& name) {
    looked.push_back(name);
    auto def = std::make_shared<LevelDef>();
    def->defID = "1001";
    def->localizedNameID = "8800";
    return def;
  };
  UserInfo::Me::AvatarInvId = 3;
  fake().MakeRequest("rj", {"den.1#2"}, true, false, false);
  Frame();
  EXPECT_EQ(looked, std::vector<std::string>{"den/1"});
  EXPECT_EQ(replies_, (std::vector<Fields>{{"rj", "0", "1", "den.1#2", "1001", "1", "kid's Den", "8800", "3", "0"}}));
  UserInfo::Me::AvatarInvId = 0;
}

// The server remembers the last room joined with "rj" and answers "rjp" with it. A mini-game join
// in between is not remembered, or going back would lead into the game again.
TEST_F(FakeServerManagerTest, JoiningThePreviousRoomJoinsTheLastRoomJoinedAgain) {
  // Gives the two rooms different def ids, 1446 for the pond and 1447 for anything else, so the
  // reply shows that the level was looked up for the right room.
  FakeServerManager::levelByName = [](const std::string& name) {
    auto def = std::make_shared<LevelDef>();
    def->defID = name == "meadow/pond" ? "1446" : "1447";
    def->localizedNameID = "8800";
    return def;
  };
  FakeServerManager::miniGameLevel = [](const std::string&) {
    auto def = std::make_shared<LevelDef>();
    def->defID = "2001";
    def->defName = "minigames/race";
    return def;
  };
  // With no room joined before, the request is logged and gets no reply.
  fake().MakeRequest("rjp", {}, true, false, false);
  Frame();
  EXPECT_TRUE(replies_.empty()) << "no room joined yet";
  EXPECT_EQ(net_.t().log().Count("Fake server: no room to go back to"), 1u);
  // One request per frame, so the replies line up with this list: glade, pond, the game, and last
  // the return.
  for (const auto& [cmd, param] : std::vector<std::pair<std::string, std::string>>{
           {"rj", "forest.glade#1"}, {"rj", "meadow.pond#2"}, {"mj", "90"}, {"rjp", ""}}) {
    fake().MakeRequest(cmd, param.empty() ? Fields{} : Fields{param}, true, false, false);
    Frame();
  }
  ASSERT_EQ(replies_.size(), 4u);
  EXPECT_EQ(replies_[2].at(3), "minigames.race");
  EXPECT_EQ(replies_[3].at(3), "meadow.pond#2") << "back from the game to the room it was joined from";
  EXPECT_EQ(replies_[3].at(4), "1446");
}

// Builds a def priced in gems. Each inner vector of the colours is one set of four colour def ids,
// and an empty outer vector means the def has no colour set, a case the log-in and the visitor
// treat differently. The chart name is filled in for the defs that serve as pets or pet clothing.
template <class Def>
std::shared_ptr<Def> FakeItemDef(const std::string& id, int32_t gems, std::vector<std::vector<std::string>> colors,
                                 const std::string& chart = "") {
  auto def = std::make_shared<Def>();
  def->defID = id;
  def->_cost = gems;
  def->_currencyType = CurrencyType::Gems;
  def->colorDefIDs = std::move(colors);
  def->parentChartName = chart;
  return def;
}

// A player who owns avatar 5, pet 8, clothing 100 (a 100-gem def) and 101 (50 gems) and den item
// 300, with 1000 gems; a store of clothing "701" (250 gems), "702" (5000 gems) and den item "801".
class FakeServerInventoryTest : public FakeServerManagerTest {
 protected:
  explicit FakeServerInventoryTest(Engine::BuildSettings::Map settings = {})
      : FakeServerManagerTest(std::move(settings)) {
    auto me = UserInfo::Me::User();
    auto avatar = std::make_shared<AvatarInfo>();
    // The tests count on these ids: new items are numbered after the highest one owned, so
    // clothing goes on at 102, den items at 301 and pets at 9.
    avatar->invId = 5;
    me->AddAvatar(avatar);
    auto pet = std::make_shared<PetInfo>();
    pet->invId = 8;
    me->AddPet(pet);
    Own(FakeItemDef<AvatarAccessoryDef>("600", 100, {}), 100);
    Own(FakeItemDef<AvatarAccessoryDef>("601", 50, {}), 101);
    auto denItem = std::make_shared<DenAccessoryInfo>(FakeItemDef<DenAccessoryDef>("800", 40, {}), "1", "2", "3", "4");
    denItem->invId = 300;
    me->AddDenAccessory(denItem);
    // The store also sells two pets, "900" for 20 gems and "901" for 5000. The two defs that cost
    // 5000 are beyond the balance of 1000 and lead to the refused purchases.
    store_ = {FakeItemDef<AvatarAccessoryDef>("701", 250, {}), FakeItemDef<AvatarAccessoryDef>("702", 5000, {}),
              FakeItemDef<DenAccessoryDef>("801", 60, {{"c1", "c2", "c3", "c4"}}),
              FakeItemDef<AvatarDef>("900", 20, {}, "PetChart"), FakeItemDef<AvatarDef>("901", 5000, {}, "PetChart")};
    // The lookup ignores the inventory type and goes by id alone, so ids must be unique across the
    // whole store. An unknown id gives null, which is how the "999" purchase fails.
    FakeServerManager::itemDef = [this](InventoryType, const std::string& id) -> std::shared_ptr<BaseDef> {
      for (const auto& def : store_)
        if (def->defID == id) return def;
      return nullptr;
    };
    // Mini-game "90" is the one that exists; any other id gives null and ends in the logged
    // refusal.
    FakeServerManager::miniGameLevel = [](const std::string& id) -> std::shared_ptr<LevelDef> {
      if (id != "90") return nullptr;
      auto level = std::make_shared<LevelDef>();
      level->defID = "2001";
      level->defName = "minigames/race";
      level->localizedNameID = "8801";
      return level;
    };
    UserInfo::Me::Gems = 1000;
    // Leaves room for purchases, so a refusal in these tests comes from the price or the id and
    // not from a full inventory.
    UserInfo::Me::MaxClothingItems = 100;
    UserInfo::Me::MaxDenItems = 100;
    UserInfo::Me::MaxPets = 100;
    // Matches the avatar added above. It is the avatar named in the clothing replies and in the
    // room joins.
    UserInfo::Me::AvatarInvId = 5;
  }
  // Runs before the base destructor, which resets the gems and the avatar id but not these three
  // limits.
  ~FakeServerInventoryTest() override {
    UserInfo::Me::MaxClothingItems = 0;
    UserInfo::Me::MaxDenItems = 0;
    UserInfo::Me::MaxPets = 0;
  }
  // Adds a clothing item in the fixed colours 1 to 4. The caller chooses the id, which must not be
  // one already in use.
  void Own(std::shared_ptr<AvatarAccessoryDef> def, int32_t invId) {
    auto item = std::make_shared<ClothingInfo>(std::move(def), "1", "2", "3", "4");
    item->invId = invId;
    UserInfo::Me::User()->AddAvatarAccessory(item);
  }
  // Searched by the itemDef hook on each lookup, so the hook holds only while this fixture lives.
  std::vector<std::shared_ptr<BaseDef>> store_;
};

// Each case begins from the same 1000 gems, because the recorders replace the handlers that would
// take over the new balance. That is why "ib" answers 1000 - 250 = 750 and the later "dib" 1000 -
// 60 = 940, not 690. Recycling pays 0.3 of the price: den item 300 at 40 gems gives 1012.
TEST_F(FakeServerInventoryTest, RepliesFollowTheLayoutsTheirHandlersRead) {
  // The replies are those of a single frame, in order; a request can bring two, as "iu" does with
  // the "ilc" after it. An empty list means the request must not be answered. Where error is null,
  // the log is not checked.
  struct Case {
    const char* cmd;
    Fields params;
    std::vector<Fields> replies;
    const char* error;
  } cases[] = {
      {"as", {"5"}, {{"as", "1", "1", "42", "5", "", "", "", "", "", "", "", "", ""}}, nullptr},
      {"as", {"6"}, {}, "**** Error with FakeServer avatarswitch... invalid avatarInvId=6"},
      {"ps", {"8", "1"}, {{"ps", "1", "1", "42", "1", "8"}}, nullptr},
      {"ps", {"9", "0"}, {}, "invalid petInvId=9"},
      {"ps", {"0", "1"}, {{"ps", "1", "1", "42", "1", "0"}}, nullptr},  // the secondary slot emptied
      {"ib", {"1", "701"}, {{"ib", "1", "1", "750", "0", "102"}}, nullptr},
      {"ib", {"1", "702"}, {}, "*** Failed clothing item purchase... client should have caught it before now"},
      {"dib", {"1", "801"}, {{"dib", "1", "1", "940", "0", "801", "301", "0", "", "", "c1", "c2", "c3", "c4", "0"}}, nullptr},
      {"dib", {"1", "999"}, {}, "*** Failed den item purchase..."},
      // 1000 gems + 0.3 x (100 + 50), the whole balance, then the ids.
      {"ir", {"2", "100", "101"}, {{"ir", "1", "1045", "100", "101"}}, nullptr},
      {"ir", {"1", "555"}, {}, "recycling an item the player does not own, invId=555"},
      {"dir", {"1", "300"}, {{"dir", "1", "1012", "300"}}, nullptr},
      {"iu", {"1", "1", "100", "101"}, {{"iu", "1", "1"}, {"ilc", "1", "5", "kid", "1", "1", "100", "101"}}, nullptr},
      {"au", {"3", "1", "2", "3", "90", "4", "5", "6", "180", "slide7"}, {{"au", "1", "1", "42", "1", "3", "1", "2", "3", "90", "slide7"}}, nullptr},
      {"au", {"5", "1", "2", "3", "90", "act9"}, {{"au", "1", "1", "42", "1", "5", "1", "2", "3", "90", "act9"}}, nullptr},
      // A pet of 20 gems: one record under the next pet id, its look and words from the request.
      {"pb", {"6200", "900", "1", "601", "701", "301", "c1", "c2", "c3", "ce", "501", "4"},
       {{"pb", "1", "1", "980", "0", "1", "900", "9", "0", "", "", "601|701", "0", "c1", "c2", "c3", "ce", "501",
         "301", "-1", "-1", "-1", "-1", "-1", "0", "-1", "0", "0", "0", "0", "4", "0"}},
       nullptr},
      {"pb", {"6200", "901", "1", "601", "701", "301", "c1", "c2", "c3", "ce", "501", "0"}, {{"pb", "1", "0"}},
       "*** Failed pet purchase... client should have caught it before now: 901"},
      {"pb", {"6200", "900"}, {{"pb", "1", "0"}}, "*** Failed pet purchase"},
      {"mj", {"90"}, {{"rj", "0", "1", "minigames.race", "2001", "1", "", "8801", "5", "0"}}, nullptr},
      {"mj", {"91"}, {}, "no level for the mini-game 91"},
      {"apa", {"1"}, {}, nullptr},  // only starts like "ap": not answered as a paint
      {"psx", {"8", "0"}, {}, nullptr},
  };
  for (const Case& c : cases) {
    // Uses the first parameter for the trace, so a case added to the table needs at least one.
    SCOPED_TRACE(c.cmd + (" " + c.params[0]));
    replies_.clear();
    // Cleared per case, as two of the refused pet purchases share the beginning of their error
    // text and each must count exactly 1.
    net_.t().log().Clear();
    fake().MakeRequest(c.cmd, c.params, true, false, false);
    Frame();
    EXPECT_EQ(replies_, c.replies);
    if (c.error) {
      EXPECT_EQ(net_.t().log().Count(c.error), 1u) << net_.t().log().Dump();
    }
  }
}

// The customizer's close: each slot that differs from the current one is switched as "as" and
// "ps" switch it; the same animal and pets answer nothing.
TEST_F(FakeServerInventoryTest, ACustomiseRequestAnswersTheSwitchesItAsksFor) {
  auto me = UserInfo::Me::User();
  // The switch compares the request with the current avatar and the two pet slots, so all three
  // need known values: avatar 5, primary pet 8 and no secondary pet. The recorders leave them
  // unchanged, and each case compares against this same state.
  me->CurrentAvInfo = me->GetAvatarByInvId(5);
  auto second = std::make_shared<AvatarInfo>();
  second->invId = 7;
  me->AddAvatar(second);
  UserInfo::Me::PetInvIdPrimary = 8;
  UserInfo::Me::PetInvIdSecondary = 0;
  // Ten fields after the id and user are empty or absent values of an avatar without colours; what
  // identifies the switch is the 7 after the player's 42.
  const Fields toSecond = {"as", "1", "1", "42", "7", "", "", "", "", "", "", "", "", ""};
  struct Case {
    const char* name;
    Fields params;
    std::vector<Fields> replies;
    const char* error;
  } cases[] = {
      {"nothing switched", {"5", "8", "0", "1", "5", "1", "40", "0", "0", "0"}, {}, nullptr},
      {"the second animal", {"7", "8", "0", "0", "0"}, {toSecond}, nullptr},
      {"the pet put away", {"5", "0", "0", "0", "0"}, {{"ps", "1", "1", "42", "0", "0"}}, nullptr},
      {"a secondary pet", {"5", "8", "8", "0", "0"}, {{"ps", "1", "1", "42", "1", "8"}}, nullptr},
      {"an animal not owned", {"6", "8", "0", "0", "0"}, {}, "invalid avatarInvId=6"},
      {"a pet not owned", {"5", "9", "0", "0", "0"}, {}, "invalid petInvId=9"},
      {"no ids", {"5"}, {}, "Fake server: a customise request without its avatar and pet ids"},
  };
  // The first three parameters are the avatar, the primary pet and the secondary pet. For {"5",
  // "8", "8"} only the last differs from 5, 8 and 0, so one "ps" comes back with slot 1 and pet 8;
  // slot 0 is the primary one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    replies_.clear();
    net_.t().log().Clear();
    fake().MakeRequest("az", c.params, true, false, false);
    Frame();
    EXPECT_EQ(replies_, c.replies);
    if (c.error) {
      EXPECT_EQ(net_.t().log().Count(c.error), 1u) << net_.t().log().Dump();
    }
  }
  // The fixture destructors do not touch the pet slots, so the static value is put back here.
  UserInfo::Me::PetInvIdPrimary = 0;
}

TEST_F(FakeServerInventoryTest, TheMendedRepliesReadAsTheirHandlersReadThem) {
  // Makes one request, advances one frame and returns the last reply, or an empty list if there
  // was none. Only the last reply is kept, so it suits requests with a single answer.
  auto last = [this](const char* cmd, Fields params) {
    replies_.clear();
    fake().MakeRequest(cmd, std::move(params), true, false, false);
    Frame();
    return replies_.empty() ? Fields{} : replies_.back();
  };
  // "dib": the den item record after the def id.
  XtReader dib(last("dib", {"1", "801"}), 6);
  // Reading starts at field 6, the new item's id 301; the fields before it are the code, two
  // flags, the balance, a 0 and the def id.
  DenAccessoryInfo bought;
  bought.Parse(dib);
  EXPECT_EQ(bought.invId, 301);
  EXPECT_EQ(bought.color4DefID(), "c4");
  EXPECT_FALSE(bought.isPlacedInDen());
  // Nothing may be left over: a field too many would go unnoticed in the values above but shift
  // whatever a handler reads next.
  EXPECT_FALSE(dib.HasNext());
  // "rj" of a mini-game join.
  const RoomJoinMessage join(std::make_shared<const Fields>(last("mj", {"90"})));
  EXPECT_TRUE(join.IsSuccess());
  EXPECT_EQ(join.RoomName, "minigames.race");
  EXPECT_EQ(join.AvatarInvId, 5);
  // "au": one avatar, one node of five fields.
  XtReader au(last("au", {"1", "12.35", "0", "-7.5", "90"}), 2);
  EXPECT_EQ(au.ReadInt(), 1);
  EXPECT_EQ(au.ReadString(), "42");
  EXPECT_EQ(au.ReadInt(), 1);
  EXPECT_EQ(au.ReadInt(), 1);
  EXPECT_FLOAT_EQ(au.ReadFloat(), 12.35f);
  // Passes over y and z, so that the next number read is the turn of 90.
  au.Skip(2);
  EXPECT_EQ(au.ReadInt(), 90);
  EXPECT_FALSE(au.HasNext());
}

// The avatar list arrives as a message and not through a recorded route, so the reply list stays
// empty. Whether it is "mine" follows from the requested name: "kid" is the local player and "ann"
// is not. Two requests need two frames.
TEST_F(FakeServerInventoryTest, TheAvatarListIsPostedFromTheRequestItself) {
  std::vector<std::string> lists;
  MessageCallback<AvatarListMessage> onList(
      [&](AvatarListMessage& m) { lists.push_back(m.Username + (m.IsMine ? " mine" : " other")); });
  CoreMessageManager::AddListener<AvatarListMessage>("Network.al", onList);
  fake().MakeRequest("al", {"kid"}, true, false, false);
  fake().MakeRequest("al", {"ann"}, true, false, false);
  Frame();
  Frame();
  CoreMessageManager::RemoveListener<AvatarListMessage>("Network.al", onList);
  EXPECT_EQ(lists, (std::vector<std::string>{"kid mine", "ann other"}));
  EXPECT_TRUE(replies_.empty());
}

// The numbers are handed out from the last def to the first: def 3 gets 9999 and def 1 gets 9998,
// in its first colour set. Defs without a colour set and null entries use up no number. Pet
// clothing continues the clothing count at 9997, while den items have a count of their own from
// 9999.
TEST_F(FakeServerManagerTest, LogInGivesOneItemPerDefAndColourSetNumberedDownFrom9999) {
  const std::vector<std::shared_ptr<BaseDef>> clothing = {
      FakeItemDef<AvatarAccessoryDef>("1", 10, {{"a", "b", "c", "d"}, {"e", "f", "g", "h"}}),
      FakeItemDef<AvatarAccessoryDef>("2", 10, {}),  // no colour set: not given
      nullptr,                                       // a def id the chart lacks
      FakeItemDef<AvatarAccessoryDef>("3", 10, {{"i", "j", "k", "l"}})};
  const std::vector<std::shared_ptr<BaseDef>> petClothing = {
      FakeItemDef<AvatarAccessoryDef>("4", 10, {{"m", "n", "o", "p"}}, "PetAccessoryChart")};
  const std::vector<std::shared_ptr<BaseDef>> denItems = {FakeItemDef<DenAccessoryDef>("5", 10, {{"q", "r", "s", "t"}}),
                                                          FakeItemDef<DenAccessoryDef>("6", 10, {{"u", "v", "w", "x"}})};
  // Any kind other than the two clothing ones gets the den items. The hook refers to this test's
  // lists, and the fixture's destructor clears it.
  FakeServerManager::catalogue = [&](InventoryType kind) {
    if (kind == InventoryType::AvatarAccessory) return clothing;
    if (kind == InventoryType::PetAccessory) return petClothing;
    return denItems;
  };
  auto me = UserInfo::Me::User();
  // An item the player already had, with id 7. It is missing from the expected list, so the log-in
  // replaces the inventory instead of adding to it.
  auto old = std::make_shared<ClothingInfo>(clothing[0], "a", "b", "c", "d");
  old->invId = 7;
  me->AddAvatarAccessory(old);
  RealServerManager::onLoginParamsReceived = [](const std::string&) {};
  fake().Login("kid", "unused");
  RealServerManager::onLoginParamsReceived = nullptr;
  net_.t().Frames(3);
  // Writes an item as def id, inventory id and first colour, so "3:9999:i" is def 3 numbered 9999
  // in the set that starts with i.
  auto items = [](const auto& list) {
    std::vector<std::string> out;
    for (const auto& item : list) out.push_back(item->def->defID + ":" + std::to_string(item->invId) + ":" + item->color1DefID());
    return out;
  };
  EXPECT_EQ(items(me->avatarAccessories()), (std::vector<std::string>{"3:9999:i", "1:9998:a"}));
  EXPECT_EQ(items(me->petClothing()), (std::vector<std::string>{"4:9997:m"})) << "the clothing count goes on";
  EXPECT_EQ(items(me->denAccessories()), (std::vector<std::string>{"6:9999:u", "5:9998:q"}));
  EXPECT_EQ(UserInfo::Me::Gems, 10000);
}

// A run that names an outfit: after the items are given, the player puts on the given items of
// those defs, as a "iu" request answered after the avatar list; a def not given is logged.
class FakeServerOutfitTest : public FakeServerManagerTest {
 protected:
  // The setting lists def ids separated by "&". Def 9 is in no chart of the test and stands for an
  // item the player lacks.
  FakeServerOutfitTest() : FakeServerManagerTest({{FakeServerManager::OutfitSetting, "3&9&1"}}) {}
};

TEST_F(FakeServerOutfitTest, TheLogInAvatarPutsOnTheOutfitAfterTheAvatarList) {
  const std::vector<std::shared_ptr<BaseDef>> clothing = {FakeItemDef<AvatarAccessoryDef>("1", 10, {{"a", "b", "c", "d"}}),
                                                          FakeItemDef<AvatarAccessoryDef>("2", 10, {{"e", "f", "g", "h"}}),
                                                          FakeItemDef<AvatarAccessoryDef>("3", 10, {{"i", "j", "k", "l"}})};
  FakeServerManager::catalogue = [&](InventoryType kind) {
    return kind == InventoryType::AvatarAccessory ? clothing : std::vector<std::shared_ptr<BaseDef>>{};
  };
  // The outfit is put on this avatar, and its id 1 is what the "ilc" reply names.
  UserInfo::Me::AvatarInvId = 1;
  std::vector<std::string> heard;
  MessageCallback<AvatarListMessage> onList([&](AvatarListMessage&) { heard.push_back("al"); });
  CoreMessageManager::AddListener("Network.al", onList);
  RealServerManager::onLoginParamsReceived = [](const std::string&) {};
  fake().Login("kid", "unused");
  RealServerManager::onLoginParamsReceived = nullptr;
  // The log-in queues the avatar list before the outfit, and one frame answers one request, so the
  // first frame may bring the list alone.
  Frame();
  EXPECT_EQ(heard, std::vector<std::string>{"al"});
  EXPECT_TRUE(replies_.empty()) << "the outfit comes after the avatar list";
  Frame();
  CoreMessageManager::RemoveListener("Network.al", onList);
  // Numbering from the last def gives 3 the id 9999, 2 the id 9998 and 1 the id 9997. The reply
  // names two items put on and none taken off, in the order of the setting, and def 9 is passed
  // over without stopping the rest.
  EXPECT_EQ(replies_, (std::vector<Fields>{{"iu", "1", "1"}, {"ilc", "1", "1", "kid", "2", "0", "9999", "9997"}}));
  EXPECT_EQ(net_.t().log().Count("Fake server: the outfit names accessory 9, which the player was not given"), 1u);
}

// The clone comes with each load of a world level this server joined, only with the clone setting.
// No animal chart is loaded here, so each attempt logs that it has no avatar to clone.
class FakeServerCloneTest : public FakeServerManagerTest {
 protected:
  explicit FakeServerCloneTest(std::string outfit = "702&703")
      : FakeServerManagerTest({{FakeServerManager::CloneSetting, std::move(outfit)}}) {
    // Has to come before a level is announced, since the server acts on the LevelLoaded message;
    // the destructor's MOnDestroy is its counterpart.
    fake().Init();
    // The comma expression counts the call and then reports success, so a spawn would show up in
    // the counter.
    FakeServerManager::spawnFakeClone = [this](const std::shared_ptr<AvatarInfo>&) { return ++spawned_, true; };
    // Only "world/meadow" is a world level; every other name, including a den's, is reported as a
    // mini-game level.
    FakeServerManager::levelByName = [](const std::string& name) {
      auto def = std::make_shared<LevelDef>();
      def->defID = "1001";
      def->levelType = name == "world/meadow" ? ELevelType::WORLD : ELevelType::MINIGAME;
      return def;
    };
  }
  // The base destructor does not know the clone hook, which captures this fixture, so it is
  // cleared here.
  ~FakeServerCloneTest() override {
    fake().MOnDestroy();
    FakeServerManager::spawnFakeClone = nullptr;
  }
  // Joins the room, answered in the next frame, then announces the level loaded.
  size_t AttemptsAfterLoading(const std::string& command, const std::string& room) {
    // The join must be answered before the load is announced, because the clone depends on the
    // level the server last joined. The count returned is that of the whole log and not of this
    // call alone.
    fake().MakeRequest(command, {room}, true, false, false);
    Frame();
    CoreMessageManager::SendMessage(CoreEventID::LevelLoaded);
    return net_.t().log().Count("Fake server: no avatar to clone");
  }
  int spawned_ = 0;
};

// The counts add up over the cases: the two loads of the meadow bring 1 and then 2, and the
// mini-game room and the den leave it at 2.
TEST_F(FakeServerCloneTest, OnlyAWorldLevelLoadBringsTheClone) {
  struct Case {
    const char* name;
    const char* command;
    const char* room;
    size_t attempts;  // counted from the start of the test
  };
  for (const Case& c : {Case{"a world level", "rj", "world.meadow#1", 1}, Case{"a second load of it", "rj", "world.meadow#1", 2},
                        Case{"a mini-game room", "rj", "games.race#1", 2}, Case{"a den", "dj", "denkid", 2}})
    EXPECT_EQ(AttemptsAfterLoading(c.command, c.room), c.attempts) << c.name;
  EXPECT_EQ(spawned_, 0) << "no record without an animal chart";
}

class FakeServerNoCloneTest : public FakeServerCloneTest {
 protected:
  // An empty value counts as no setting.
  FakeServerNoCloneTest() : FakeServerCloneTest("") {}
};

// The same world level gives one attempt in the fixture with a setting, so 0 here comes from the
// setting and not from the level.
TEST_F(FakeServerNoCloneTest, NoCloneWithoutTheSetting) {
  EXPECT_EQ(AttemptsAfterLoading("rj", "world.meadow#1"), 0u);
}

// The visitor of a run that names "fox:b1&b2&pc:hat&nope&mask": the fox (default colours d1, d2,
// dp, de, eye "round") in body colours b1, b2, pattern colour pc, wearing the hat (colour set
// h1 h2 h3 h4) and the mask (no colour set); accessory "nope" is in no chart. The replies go
// through the real routes, so the model holds what the handlers read.
class FakeServerVisitorTest : public FakeServerManagerTest {
 protected:
  explicit FakeServerVisitorTest(std::string setting = "fox:b1&b2&pc:hat&nope&mask")
      : FakeServerManagerTest({{FakeServerManager::VisitorSetting, std::move(setting)}}) {
    auto fox = std::make_shared<AvatarDef>();
    fox->defID = "fox";
    fox->colorBody1DefID = "d1";
    fox->colorBody2DefID = "d2";
    fox->colorPatternDefID = "dp";
    fox->colorEyeDefID = "de";
    fox->defaultEyeDefID = "round";
    defs_[{InventoryType::Avatar, "fox"}] = fox;
    defs_[{InventoryType::AvatarAccessory, "hat"}] = FakeItemDef<AvatarAccessoryDef>("hat", 10, {{"h1", "h2", "h3", "h4"}});
    defs_[{InventoryType::AvatarAccessory, "mask"}] = FakeItemDef<AvatarAccessoryDef>("mask", 10, {});
    // Looks defs up by kind and id together, so the same id may exist as an animal and as an
    // accessory. Changes a test makes to the map take effect at once.
    ItemDefs::Hooks().getDef = [this](InventoryType kind, std::string_view id) -> std::shared_ptr<BaseDef> {
      const auto it = defs_.find({kind, std::string(id)});
      return it == defs_.end() ? nullptr : it->second;
    };
    FakeServerManager::itemDef = [this](InventoryType kind, const std::string& id) { return ItemDefs::GetDef(kind, id); };
    // Returns the place as it is at the moment of the call, which lets a test empty it or move it
    // after construction.
    FakeServerManager::localAvatarPlace = [this] { return place_; };
    // The room number the announcement must carry. The destructor sets it back to -1.
    RealServerManager::RoomId = 7;
    CoreMessageManager::AddListener("Network.ac", onCreate_);
    // Replies are held while no loading manager says the level is in place.
    loading_ = Engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    loading_->InitInternal();
    // Set again because the base fixture's call was made before this loading manager existed.
    LoadingManager::SetQueueMessages(false);
  }
  // The manager is shut down before its object is destroyed, and the listener is removed while the
  // callback member is still alive.
  ~FakeServerVisitorTest() override {
    loading_->DeinitInternal();
    Engine::Object::DestroyImmediate(loading_->gameObject());
    CoreMessageManager::RemoveListener("Network.ac", onCreate_);
    FakeServerManager::localAvatarPlace = nullptr;
    RealServerManager::RoomId = -1;
    ItemDefs::ResetHooks();
  }
  LoadingManager* loading_ = nullptr;
  std::map<std::pair<InventoryType, std::string>, std::shared_ptr<BaseDef>> defs_;
  std::vector<float> place_ = {1.5f, 0.25f, -4};
  std::vector<std::string> created_;  // room, position and the record's inventory id of each "ac"
  // Declared after the list it writes to, so it is created later and destroyed earlier. The
  // numbers go through to_string, which prints six decimals; a missing record is written as 0.
  MessageCallback<AvatarCreateMessage> onCreate_{[this](AvatarCreateMessage& m) {
    created_.push_back(std::to_string(m.IssRoomID) + " at " + std::to_string(m.Position.x) + " " +
                       std::to_string(m.Position.y) + " " + std::to_string(m.Position.z) + " record " +
                       std::to_string(m.AvatarInfo ? m.AvatarInfo->invId : 0));
  }};
};

TEST_F(FakeServerVisitorTest, AnnouncesTheVisitorInItsColoursAndOutfitBesideTheLocalAvatar) {
  // An assertion, because everything after it reads what the announcement left in the model.
  ASSERT_TRUE(fake().AnnounceVisitor());
  // The visitor stands 3 units along x from the local avatar, 1.5 + 3 = 4.5, with y and z
  // unchanged. Its record is -100, a negative number that no item of the player in these tests
  // uses.
  EXPECT_EQ(created_, std::vector<std::string>{"7 at 4.500000 0.250000 -4.000000 record -100"});
  const auto visitor = UserInfo::GetByUserName("Visitor");
  ASSERT_NE(visitor, nullptr);
  EXPECT_EQ(visitor->sfsUserId(), 900);
  const auto avatar = visitor->CurrentAvInfo;
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar->defID(), "fox");
  EXPECT_EQ(avatar->colorBody1DefID(), "b1");
  EXPECT_EQ(avatar->colorBody2DefID(), "b2");
  EXPECT_EQ(avatar->colorPatternDefID(), "pc");
  EXPECT_EQ(avatar->colorEyeDefID(), "de") << "no fourth colour: the default stays";
  EXPECT_EQ(avatar->eyeDefID(), "round");
  std::vector<std::string> worn;
  for (const auto& item : avatar->GetEquippedAccessories())
    worn.push_back(item->def->defID + " " + std::to_string(item->invId) + " " + item->color1DefID());
  // Accessories are numbered on downwards from the avatar's -100. The unknown "nope" uses up no
  // number, so the mask is -102, and without a colour set its first colour is empty.
  EXPECT_EQ(worn, (std::vector<std::string>{"hat -101 h1", "mask -102 "}));
  EXPECT_EQ(net_.t().log().Count("Fake server: the visitor's outfit names accessory nope, which no chart holds"), 1u);
}

// Both refusals happen before anything is sent or stored: no "ac" arrives and no user "Visitor" is
// created. The place is filled in again before the animal is removed, so that the second refusal
// has one cause.
TEST_F(FakeServerVisitorTest, AnnouncesNobodyWithoutAPlaceOrAnimal) {
  place_.clear();
  EXPECT_FALSE(fake().AnnounceVisitor());
  EXPECT_EQ(net_.t().log().Count("Fake server: no local avatar for the visitor to stand beside"), 1u);
  place_ = {0, 0, 0};
  defs_.erase({InventoryType::Avatar, "fox"});
  EXPECT_FALSE(fake().AnnounceVisitor());
  EXPECT_EQ(net_.t().log().Count("Fake server: the visitor's animal fox is in no chart"), 1u);
  EXPECT_TRUE(created_.empty());
  EXPECT_EQ(UserInfo::GetByUserName("Visitor"), nullptr);
}

// The own den of a run that names den items "800&801&999": the player owns den items 300 (def
// 800, colours 1 2 3 4) and 301 (def 801); def 999 was not given.
class FakeServerDenTest : public FakeServerInventoryTest {
 protected:
  explicit FakeServerDenTest(Engine::BuildSettings::Map more = {})
      : FakeServerInventoryTest(WithDen(std::move(more))) {
    // A second owned den item, in colours 5 to 8 to tell its record from that of item 300.
    auto chair = std::make_shared<DenAccessoryInfo>(FakeItemDef<DenAccessoryDef>("801", 40, {}), "5", "6", "7", "8");
    chair->invId = 301;
    UserInfo::Me::User()->AddDenAccessory(chair);
    Xt::XtRouter::AddRoute("ds", "Test", [this](const Xt::XtRouter::FieldsPtr& f) { replies_.push_back(*f); },
                           &Xt::ShouldQueue::Never);
  }
  // Makes one request and lets one frame answer it. The replies are not cleared, so a test that
  // counts from zero has to do that first.
  void Ask(const std::string& cmd, Fields params) {
    fake().MakeRequest(cmd, std::move(params), true, false, false);
    Frame();
  }
  // Static, as it runs before the base fixture is built. It adds the den setting to those given
  // and replaces one that was already there.
  static Engine::BuildSettings::Map WithDen(Engine::BuildSettings::Map settings) {
    settings[FakeServerManager::DenSetting] = "800&801&999";
    return settings;
  }
};

TEST_F(FakeServerDenTest, TheOwnDenStartsWithTheNamedItemsAndKeepsTheChangesAsked) {
  // Joining the own den gives two replies in the same frame, the room join and then the den's
  // state, in which every item is a full record beginning with "1".
  Ask("dj", {"denkid", "0", "0", "-1"});
  ASSERT_EQ(replies_.size(), 2u) << net_.t().log().Dump();
  EXPECT_EQ(replies_[0].at(0), "rj");
  EXPECT_EQ(replies_[0].at(3), "denkid");
  EXPECT_EQ(replies_[0].at(4), "1440");
  EXPECT_EQ(replies_[1], (Fields{"ds", "-1", "2",
                                 "1", "800", "300", "-400", "0", "500", "0", "-1", "-1", "0", "1", "2", "3", "4", "0", "", "", "",
                                 "1", "801", "301", "0", "0", "500", "0", "-1", "-1", "0", "5", "6", "7", "8", "0", "", "", ""}));
  EXPECT_EQ(net_.t().log().Count("Fake server: the den names item 999, which the player was not given"), 1u);

  // Item 300 moved and turned, 301 taken out; the trailing field is the request's signature.
  Ask("ds", {"2", "300", "1", "150", "0", "-225", "268527616", "-1", "-1", "0", "0", "301", "0", "signature"});
  // An entry for an item in use has an id, "1" and eight placement fields; one for an item taken
  // out has just the id and "0". The answer follows the same split: the full record with the
  // colours for 300, and the short "0", "301" for the other.
  ASSERT_EQ(replies_.size(), 3u);
  EXPECT_EQ(replies_[2], (Fields{"ds", "-1", "2", "1", "800", "300", "150", "0", "-225", "268527616", "-1", "-1", "0", "1",
                                 "2", "3", "4", "0", "", "", "", "0", "301"}));
  replies_.clear();
  Ask("dj", {"denkid", "0", "0", "-1"});
  ASSERT_EQ(replies_.size(), 2u);
  EXPECT_EQ(replies_[1], (Fields{"ds", "-1", "1", "1", "800", "300", "150", "0", "-225", "268527616", "-1", "-1", "0", "1",
                                 "2", "3", "4", "0", "", "", ""}))
      << "the den keeps the change, and is not seeded again";
}

// A request is checked as a whole before it changes anything. In {"2", "300", "0"} the first entry
// is valid and would take out item 300, but the second is missing, so the request is dropped and
// the den still has two items afterwards.
TEST_F(FakeServerDenTest, AMalformedChangeOrAnotherPlayersDenChangesNothing) {
  const std::vector<std::pair<const char*, Fields>> bad = {
      {"no count", {}},
      {"a count that is no number", {"x"}},
      {"fewer entries than counted", {"2", "300", "0"}},
      {"a placement cut short", {"1", "300", "1", "150", "0"}},
      {"a placement field that is no number", {"1", "300", "1", "150", "0", "-225", "0", "-1", "-1", "0", "zero"}},
      {"an in-use flag that is neither 0 nor 1", {"1", "300", "2"}},
  };
  for (const auto& [name, params] : bad) {
    Ask("ds", params);
    EXPECT_TRUE(replies_.empty()) << name;
  }
  // The number in the message is the position of the bad entry counted from 0. The empty request
  // and "x" fail at the count, three requests fail at entry 0, and the one that is short of an
  // entry fails at entry 1.
  EXPECT_EQ(net_.t().log().Count("Fake server: den state change without a count"), 2u);
  EXPECT_EQ(net_.t().log().Count("Fake server: den state change 0 is malformed"), 3u);
  EXPECT_EQ(net_.t().log().Count("Fake server: den state change 1 is malformed"), 1u);

  Ask("dj", {"denbea", "0", "0", "-1"});
  ASSERT_EQ(replies_.size(), 1u) << "another player's den: the room join only";
  EXPECT_EQ(replies_[0].at(3), "denbea");
  replies_.clear();
  Ask("dj", {"denkid", "0", "0", "-1"});
  ASSERT_EQ(replies_.size(), 2u);
  EXPECT_EQ(replies_[1].at(2), "2") << "both items where the den started them";
  // Field 6 is the x of the first item, still at its starting value.
  EXPECT_EQ(replies_[1].at(6), "-400");
}

TEST_F(FakeServerDenTest, ADenRoomSwitchOrHotSpotChangeOfWhatTheDenOrPlayerLacksIsRefused) {
  // These two codes are recorded in this test only, so that an answer to a refused request would
  // be noticed.
  for (const char* cmd : {"dc", "dos"})
    Xt::XtRouter::AddRoute(cmd, "Test", [this](const Xt::XtRouter::FieldsPtr& f) { replies_.push_back(*f); },
                           &Xt::ShouldQueue::Never);
  const struct {
    const char* cmd;
    Fields params;
    const char* logged;
  } refused[] = {
      {"dc", {"77"}, "Fake server: den room switch to 77, which the player does not have"},
      {"dc", {"room"}, "Fake server: den room switch to room, which the player does not have"},
      {"dc", {}, "Fake server: den room switch to , which the player does not have"},
      {"dos", {"1", "42204"}, "Fake server: hot-spot change is malformed"},
      {"dos", {"1", "42204", "x"}, "Fake server: hot-spot change is malformed"},
      {"dos", {"2", "42204", "8101"}, "Fake server: hot-spot change is malformed"},
      {"dos", {"1", "42204", "8101"},
       "Fake server: hot-spot change of location 42204 to item 8101, which the den or the player lacks"},
  };
  for (const auto& c : refused) {
    // Three cases expect the same "malformed" line, so the count is compared with the one before
    // the request and not with 1.
    const size_t before = net_.t().log().Count(c.logged);
    Ask(c.cmd, c.params);
    EXPECT_EQ(net_.t().log().Count(c.logged), before + 1) << c.cmd << " " << c.logged << "\n" << net_.t().log().Dump();
  }
  EXPECT_TRUE(replies_.empty());
  Ask("dj", {"denkid", "0", "0", "-1"});
  ASSERT_EQ(replies_.size(), 2u) << "without the hot-spot den setting: the own den's join and state only";
  EXPECT_EQ(replies_[0].at(4), "1440");
  EXPECT_EQ(replies_[1].at(0), "ds");
}

// Pets put into the own den: the player's pup 9 (def 900) in colours 11, 12 and 13 with eyes 14.
TEST_F(FakeServerDenTest, DenPetChangesAreAnsweredKeptAndFollowEveryLaterJoinOfTheOwnDen) {
  Xt::XtRouter::AddRoute("dda", "Test", [this](const Xt::XtRouter::FieldsPtr& f) { replies_.push_back(*f); },
                         &Xt::ShouldQueue::Never);
  auto pup = std::make_shared<PetInfo>();
  // The pup is the second pet, after the fixture's 8, and has the def and colours that the den pet
  // record is built from.
  pup->invId = 9;
  pup->def = FakeItemDef<AvatarDef>("900", 20, {}, "PetChart");
  pup->setColorBody1DefID("11");
  pup->setColorBody2DefID("12");
  pup->setColorPatternDefID("13");
  pup->setEyeDefID("14");
  UserInfo::Me::User()->AddPet(pup);
  // The record the server builds for a pet in the den: its id, "1", the pet's own data and then
  // the place as the request gave it.
  const Fields standing = {"9", "1", "900", "9", "0", "", "", "", "0", "11", "12", "13", "-1", "14", "-1", "-1", "-1",
                           "-1", "-1", "-1", "0", "-1", "0", "0", "0", "0", "0", "0",
                           // no worn items, the skipped field, x 1.5, y 0, z -2.25, turned 90, no wall turn
                           "0", "0", "150", "0", "-225", "46080", "0"};
  Ask("dda", {"1", "9", "1", "150", "0", "-225", "46080", "0"});
  ASSERT_EQ(replies_.size(), 1u) << net_.t().log().Dump();
  // The header is followed by the number of pets, so the expected answer is the header plus one
  // record.
  Fields answer = {"dda", "-1", "1"};
  answer.insert(answer.end(), standing.begin(), standing.end());
  EXPECT_EQ(replies_[0], answer);
  // The client's reader takes the answer whole.
  DenAssignedPetsMessage read(std::make_shared<const Fields>(replies_[0]));
  ASSERT_EQ(read.States.size(), 1u);
  ASSERT_NE(read.States[0]->petInfo, nullptr);
  EXPECT_EQ(read.States[0]->petInfo->invId, 9);
  // Places are sent in hundredths: 150 is read as 1.5 and -225 as -2.25. The turn of 46080 is read
  // as 90 degrees about y.
  EXPECT_EQ(read.States[0]->position, (Engine::Vector3{1.5f, 0, -2.25f}));
  EXPECT_EQ(read.States[0]->rotation, (Engine::Vector3{0, 90, 0}));

  // In {"2", "9", "0", "77", "0"} the first entry would take pup 9 out, but the unknown pet 77
  // refuses the whole request. Pet 8 is in the player's list, yet it is refused like an unknown
  // one; unlike the pup, its record was given no def.
  const std::vector<std::pair<Fields, const char*>> refused = {
      {{}, "Fake server: den pet change without a count"},
      {{"1", "9", "1", "150", "0"}, "Fake server: den pet change 0 is malformed"},
      {{"1", "9", "1", "150", "0", "-225", "x", "0"}, "Fake server: den pet change 0 is malformed"},
      {{"2", "9", "0", "77", "0"}, "Fake server: den pet change of pet 77, which the player does not have"},
      {{"1", "8", "0"}, "Fake server: den pet change of pet 8, which the player does not have"},
  };
  for (const auto& [params, logged] : refused) {
    // Two cases log the same line, so the increase is checked and not the total.
    const size_t before = net_.t().log().Count(logged);
    Ask("dda", params);
    EXPECT_EQ(net_.t().log().Count(logged), before + 1) << logged;
  }
  EXPECT_EQ(replies_.size(), 1u) << "a refused change is not answered";

  replies_.clear();
  Ask("dj", {"denkid", "0", "0", "-1"});
  ASSERT_EQ(replies_.size(), 3u) << "the join, the den's state and its pets, unchanged by the refusals";
  EXPECT_EQ(replies_[2], answer);
  replies_.clear();
  Ask("dj", {"denbea", "0", "0", "-1"});
  EXPECT_EQ(replies_.size(), 1u) << "another player's den: the room join only";

  replies_.clear();
  Ask("dda", {"1", "9", "0"});
  ASSERT_EQ(replies_.size(), 1u);
  // A pet taken out is answered with its id and "0", without the record.
  EXPECT_EQ(replies_[0], (Fields{"dda", "-1", "1", "9", "0"}));
  replies_.clear();
  Ask("dj", {"denkid", "0", "0", "-1"});
  EXPECT_EQ(replies_.size(), 2u) << "no pets in the den: no \"dda\"";
}

// The pet perch of a run that names "fakeServerPetPerch": each join of the own den whose state
// holds an item of the def is followed by a "ddp" that sends the player's primary pet (8) there.
class FakeServerPetPerchTest : public FakeServerDenTest {
 protected:
  explicit FakeServerPetPerchTest(std::string setting = "801:1")
      : FakeServerDenTest({{FakeServerManager::PetPerchSetting, std::move(setting)}}) {
    fake().Init();  // listens for the level loads
    // The perch sends the current primary pet, so the pet with id 8 is made that first.
    UserInfo::Me::User()->SetCurrentPetInfoPrimary(UserInfo::Me::User()->GetPetWithInvId(8));
    Xt::XtRouter::AddRoute("ddp", "Test", [this](const Xt::XtRouter::FieldsPtr& f) { replies_.push_back(*f); },
                           &Xt::ShouldQueue::Never);
  }
  // The counterpart of Init. It runs first among the destructors, while the harness that owns the
  // server is still there.
  ~FakeServerPetPerchTest() override { fake().MOnDestroy(); }
};

TEST_F(FakeServerPetPerchTest, EachLoadOfTheOwnDenSendsThePrimaryPetToTheNamedItemTwoSecondsLater) {
  const std::string me = std::to_string(UserInfo::Me::User()->sfsUserId());
  // Joins the room and announces its load; the wait is counted from that announcement.
  const auto load = [this](const std::string& room) {
    Ask("dj", {room, "0", "0", "-1"});
    CoreMessageManager::SendMessage(CoreEventID::LevelLoaded);
  };
  load("denkid");
  ASSERT_EQ(replies_.size(), 2u) << net_.t().log().Dump();
  EXPECT_EQ(replies_[1].at(0), "ds");
  // 114 frames at 1/60 s are 1.9 s, and the 12 after them make 2.1 s, so the 2 s mark lies between
  // the two checks with some room for rounding.
  net_.t().Frames(114);
  EXPECT_EQ(replies_.size(), 2u) << "1.9 s after the load";
  net_.t().Frames(12);
  ASSERT_EQ(replies_.size(), 3u);
  // The reply names den item 301, the one owned item of def 801, then the player's id and pet 8.
  EXPECT_EQ(replies_[2], (Fields{"ddp", "-1", "0", "301", "1", "1", me, "8"}));

  // Another player's den, and the own den left within the 2 s: no perch.
  replies_.clear();
  load("denbea");
  load("denkid");
  Ask("dj", {"denbea", "0", "0", "-1"});
  // 150 frames are 2.5 s, long enough for a perch that had not been cancelled. The four replies
  // are one for each of the two joins of the other den and two for the own den.
  net_.t().Frames(150);
  EXPECT_EQ(replies_.size(), 4u) << "the joins and the den's state only";
  // Taken out of the den: no perch either.
  Ask("ds", {"1", "301", "0", "signature"});
  // Item 301 is no longer in the den's state, so the def in the setting matches nothing there,
  // although the player still owns the item.
  replies_.clear();
  load("denkid");
  net_.t().Frames(150);
  ASSERT_EQ(replies_.size(), 2u);
  EXPECT_EQ(replies_[1].at(0), "ds");
}

class FakeServerBadPetPerchTest : public FakeServerPetPerchTest {
 protected:
  // The part after the colon must be a number; "first" is not.
  FakeServerBadPetPerchTest() : FakeServerPetPerchTest("801:first") {}
};

TEST_F(FakeServerBadPetPerchTest, AMalformedSettingIsLoggedAndSendsNoPerch) {
  Ask("dj", {"denkid", "0", "0", "-1"});
  CoreMessageManager::SendMessage(CoreEventID::LevelLoaded);
  // Waits past the 2 s, so a perch sent in spite of the bad setting would be among the replies.
  net_.t().Frames(150);
  ASSERT_EQ(replies_.size(), 2u);
  EXPECT_EQ(net_.t().log().Count("Fake server: the pet perch setting \"801:first\" is not <den item def id>[:<perch index>]"),
            1u);
}

// A run that names two buddies (Juniper online, Robin offline) and two notes (a typed line from
// Juniper, phrase 57 from Robin), each list with one malformed entry. The replies are read as
// the game server writes them.
class FakeServerSocialTest : public FakeServerManagerTest {
 protected:
  FakeServerSocialTest()
      : FakeServerManagerTest({{FakeServerManager::BuddiesSetting, "Juniper:1&broken&Robin:0"},
                               {FakeServerManager::MailSetting, "Juniper:hi there&:orphan&Robin:57"}}) {
    // The buddy and mail replies are not among the codes the base fixture records.
    for (const char* code : {"bul", "el", "er"})
      Xt::XtRouter::AddRoute(code, "Test", [this](const Xt::XtRouter::FieldsPtr& f) { replies_.push_back(*f); },
                             &Xt::ShouldQueue::Never);
  }
};

TEST_F(FakeServerSocialTest, TheBuddyListFollowsTheLogInsAvatarList) {
  std::string params;
  RealServerManager::onLoginParamsReceived = [&](const std::string& p) { params = p; };
  fake().Login("kid", "unused");
  RealServerManager::onLoginParamsReceived = nullptr;
  EXPECT_EQ(nlohmann::json::parse(params)["numUnreadQuibs"], 2) << "the two listed notes start unread";
  Frame();  // the avatar list
  EXPECT_TRUE(replies_.empty());
  Frame();
  // The buddies are numbered 500001 and 500002 in the order of the setting. The malformed entry
  // between them is logged and uses up no number, and the online buddy's record is longer than the
  // offline one's.
  EXPECT_EQ(replies_, (std::vector<Fields>{{"bul", "-1", "1", "Juniper", "2", "", "0", "2", "500001", "1", "Robin",
                                            "2", "2", "500002"}}));
  EXPECT_EQ(net_.t().log().Count("Fake server: fakeServerBuddies entry \"broken\" is not name:value"), 1u)
      << net_.t().log().Dump();
}

// Each note takes 12 fields, starting at fields 3 and 15, and the notes are numbered 1 and 2 with
// the malformed entry left out. The field after the text is "1" for the typed line and "0" for the
// phrase.
TEST_F(FakeServerSocialTest, TheMailListKeepsTheNotesReadMarks) {
  fake().MakeRequest("el", {}, true, false, false);
  Frame();
  const Fields listed = {"el",    "-1", "2", "1",   "Juniper", "0", "0", "0", "hi there", "1", "2", "0", "2", "0",
                         "1767225600000", "2", "Robin", "0", "0", "0",   "57", "0",        "2", "0", "2", "0",
                         "1767225600000"};
  ASSERT_EQ(replies_, std::vector<Fields>{listed});
  EXPECT_EQ(net_.t().log().Count("Fake server: fakeServerMail entry \":orphan\" is not name:value"), 1u);
  // Note 2 is read; an id the list does not hold is refused; the next list keeps the mark.
  for (const char* id : {"2", "9", "x"}) fake().MakeRequest("er", {id}, true, false, false);
  fake().MakeRequest("el", {}, true, false, false);
  // Three "er" requests and one "el" are waiting, and each frame answers one. With the first list
  // that makes five replies.
  for (int i = 0; i < 4; ++i) Frame();
  ASSERT_EQ(replies_.size(), 5u);
  EXPECT_EQ(replies_[1], (Fields{"er", "-1", "1", "2"}));
  EXPECT_EQ(replies_[2], (Fields{"er", "-1", "0", "0"}));
  EXPECT_EQ(replies_[3], (Fields{"er", "-1", "0", "0"}));
  Fields relisted = listed;
  // Note 2 begins at field 15 and its read mark is the fifth field of the record, so 19 is the one
  // field that may differ.
  relisted[19] = "1";
  EXPECT_EQ(replies_[4], relisted);
}

// With the production tier set, the fake server neither connects nor answers. Two frames are run,
// so that an answer delayed by one would still be seen.
TEST_F(FakeServerManagerTest, NothingOnProduction) {
  net_.network().serverTier = ServerTier::PROD;
  fake().Connect();
  fake().MakeRequest("au", {}, true, false, false);
  Frame();
  Frame();
  EXPECT_FALSE(fake().isConnected);
  EXPECT_TRUE(replies_.empty());
}

// The claw machine's in-game messages: the price charged, the win with the setting's den item,
// the refusal without the gems, and the claim answered with the gift of that item.
class FakeServerClawTest : public FakeServerInventoryTest {
 protected:
  // The setting holds the def id of the prize, den item "801" from the fixture's store, which also
  // supplies its colours.
  FakeServerClawTest() : FakeServerInventoryTest({{FakeServerManager::ClawPrizeSetting, "801"}}) {
    balance_ = Engine::GameObject::Create("balance")->AddComponent<MiniGameBalanceChartData>();
    balance_->SetInstance();
    // The price of a play comes from this chart entry. It is stored as a negative amount, so
    // adding it to 1000 gems leaves 975.
    auto price = std::make_shared<MiniGameBalanceDef>();
    price->defID = "27775";
    price->Int = -25;
    balance_->CacheDef(price);
    for (const char* code : {"mm", "gp"})
      Xt::XtRouter::AddRoute(code, "Test", [this](const Xt::XtRouter::FieldsPtr& f) { replies_.push_back(*f); },
                             &Xt::ShouldQueue::Never);
  }
  // Clears the earlier replies first, so a test sees just those of this request. A claim can bring
  // two in its one frame.
  void Ask(const std::string& sub) {
    replies_.clear();
    fake().MakeRequest("mm", {"27764", sub, "signature"}, true, false, false);
    Frame();
  }
  MiniGameBalanceChartData* balance_ = nullptr;
};

// The server keeps the won play between the two requests, and the claim uses it up: the first "cw"
// brings the gift, the second finds nothing to claim. Unlike the purchases above, the play changes
// the player's gems directly, without a handler.
TEST_F(FakeServerClawTest, APaidPlayWinsTheSettingsItemAndItsClaimBringsItAsAGift) {
  Ask("cp");
  EXPECT_EQ(replies_, (std::vector<Fields>{{"mm", "-1", "cp", "1", "2", "801"}}));
  EXPECT_EQ(UserInfo::Me::Gems, 975);
  Ask("cw");
  ASSERT_EQ(replies_.size(), 2u);
  EXPECT_EQ(replies_[0], (Fields{"mm", "-1", "cw", "1"}));
  const GiftListMessage gift(std::make_shared<const Fields>(replies_[1]));
  ASSERT_EQ(gift.Gifts.size(), 1u);
  EXPECT_EQ(gift.Gifts[0]->itemInvType, InventoryType::DenAccessory);
  EXPECT_EQ(gift.Gifts[0]->itemDefId, "801");
  // The prize gets the next den item id after the owned 300, and its colours are the first colour
  // set of the def.
  EXPECT_EQ(gift.Gifts[0]->redeemedItemInvId, 301);
  const auto* colours = dynamic_cast<const FourColorGiftInfo*>(gift.Gifts[0].get());
  ASSERT_NE(colours, nullptr);
  EXPECT_EQ(colours->color1DefId, "c1");
  EXPECT_EQ(colours->color4DefId, "c4");
  // A claim without a won play is answered "0": no gift follows.
  Ask("cw");
  EXPECT_EQ(replies_, (std::vector<Fields>{{"mm", "-1", "cw", "0"}}));
}

TEST_F(FakeServerClawTest, APlayTheGemsDoNotCoverIsRefused) {
  // One gem short of the price of 25. The refusal is answered with "-1", and the balance must not
  // move.
  UserInfo::Me::Gems = 24;
  Ask("cp");
  EXPECT_EQ(replies_, (std::vector<Fields>{{"mm", "-1", "cp", "-1"}}));
  EXPECT_EQ(UserInfo::Me::Gems, 24);
}

// The level-event settings name a level and values of their own; a malformed value is logged and
// sends nothing, a well-formed one for another level stays silent. Each case joins the frostel
// level "1436" and loads it.
// A fake server with the given settings whose rooms are all the frostel level "1436"; `Join`
// joins and loads it, keeping the replies ("ric" and "re" among them) of the load alone.
struct FrostelProbe : FakeServerManagerTest {
  // Made by hand inside plain tests and not by TEST_F, because each case needs its own settings
  // and those are fixed at construction.
  explicit FrostelProbe(Engine::BuildSettings::Map settings) : FakeServerManagerTest(std::move(settings)) {
    for (const char* code : {"ric", "re"})
      Xt::XtRouter::AddRoute(code, "Test", [this](const Xt::XtRouter::FieldsPtr& f) { replies_.push_back(*f); },
                             &Xt::ShouldQueue::Never);
    fake().Init();
    FakeServerManager::levelByName = [](const std::string&) {
      auto def = std::make_shared<LevelDef>();
      def->defID = "1436";
      def->levelType = ELevelType::WORLD;
      return def;
    };
  }
  ~FrostelProbe() override { fake().MOnDestroy(); }
  // The test framework's base class leaves this pure virtual, so it needs a body before a probe
  // can be created.
  void TestBody() override {}
  // The join's own replies are cleared before the load is announced. The log returned belongs to
  // the probe's harness and must not be used after the probe is gone.
  Engine::RecordingLogSink& Join() {
    fake().MakeRequest("rj", {"world.frostel#1"}, true, false, false);
    Frame();
    replies_.clear();
    CoreMessageManager::SendMessage(CoreEventID::LevelLoaded);
    Frame();
    return net_.t().log();
  }
  const std::vector<Fields>& Replies() const { return replies_; }
};

TEST(FakeServerLevelEventSettingsTest, MalformedOrOtherLevelsSettingsSendNothing) {
  using Probe = FrostelProbe;
  struct Case {
    const char* setting;
    const char* value;
    const char* logged;  // the error line, or none
  };
  // These three are endings of a log line; the check below puts the quoted setting value in front
  // of them.
  const char* const night = "\" is not <level def id>:<room object def id>:<spawn index>";
  const char* const ice = "\" is not <level def id>:<seconds before>";
  const char* const spawns = "\" is not <level def id>:<potion def id>:<x>,<y>,<z>[:<from seconds>]";
  for (const Case& c : {Case{FakeServerManager::NightAnimalSetting, "1436:66596", night},
                        Case{FakeServerManager::NightAnimalSetting, "1436::5", night},
                        Case{FakeServerManager::NightAnimalSetting, "1436:66596:five", night},
                        Case{FakeServerManager::NightAnimalSetting, ":66596:5", night},
                        Case{FakeServerManager::NightAnimalSetting, "1438:66596:5", nullptr},
                        Case{FakeServerManager::IceBreakSetting, "1436", ice},
                        Case{FakeServerManager::IceBreakSetting, "1436:-3", ice},
                        Case{FakeServerManager::IceBreakSetting, "1436:soon", ice},
                        Case{FakeServerManager::IceBreakSetting, ":24", ice},
                        Case{FakeServerManager::IceBreakSetting, "1436:24",
                             "Fake server: no specific day in calendar 76242, the clock stays"},
                        Case{FakeServerManager::RoomPotSetting, "1438", nullptr},
                        Case{FakeServerManager::RoomSpawnsSetting, "1436:5101", spawns},
                        Case{FakeServerManager::RoomSpawnsSetting, "1436:5101:1,2", spawns},
                        Case{FakeServerManager::RoomSpawnsSetting, "1436:5101:1,x,3", spawns},
                        Case{FakeServerManager::RoomSpawnsSetting, ":5101:1,2,3", spawns},
                        Case{FakeServerManager::RoomSpawnsSetting, "1436::1,2,3", spawns},
                        Case{FakeServerManager::RoomSpawnsSetting, "1436:5101:1,2,3:later", spawns},
                        Case{FakeServerManager::RoomSpawnsSetting, "1438:5101:1,2,3", nullptr},
                        Case{FakeServerManager::RoomSpawnsSetting, "1436:5101:1,2,3:99999", nullptr}}) {
    // A new probe for each case gives an empty log and fresh settings, and its destructor clears
    // the static hooks before the next one is built.
    Probe probe(Engine::BuildSettings::Map{{c.setting, c.value}});
    Engine::RecordingLogSink& log = probe.Join();
    const std::string where = std::string(c.setting) + "=" + c.value;
    if (c.logged) {
      // A text that begins with a quote is completed with the value: "1436" for the ice setting
      // becomes "1436" in quotes followed by the expected form. Other texts are whole lines and
      // are used as they stand.
      const std::string line = c.logged[0] == '"' ? "\"" + std::string(c.value) + c.logged : std::string(c.logged);
      EXPECT_EQ(log.Count(line), 1u) << where << "\n" << log.Dump();
    }
    // Beginnings of the lines logged when an event is really sent. They must be absent in every
    // case, including the well-formed one whose start of 99999 seconds is not reached.
    for (const char* sent : {"Fake server: night animal ", "Fake server: pot of gold spawned", "Fake server: world clock ",
                             "Fake server: room bomb "})
      EXPECT_EQ(log.Count(sent), 0u) << where << ": " << sent;
  }
}

// The room spawns on the load of their level: the bomb thrown in the player's name, the flowers
// beginning now and lasting 10 minutes, and the peel at the setting's place.
TEST(FakeServerRoomSpawnsTest, TheLevelsLoadThrowsTheBombStartsTheFlowersAndDropsThePeel) {
  // The setting has no start time after the place, so the spawns come with the load itself, all
  // three in the one frame that Join runs after it.
  FrostelProbe probe(Engine::BuildSettings::Map{{FakeServerManager::RoomSpawnsSetting, "1436:5101:-2.5,0,0.5"}});
  Engine::RecordingLogSink& log = probe.Join();
  const std::vector<Fields>& replies = probe.Replies();
  ASSERT_EQ(replies.size(), 3u) << log.Dump();
  EXPECT_EQ(replies[0], (Fields{"ric", "-1", "bomb-1", "63788", "kid", "0", "5101"}));
  // The size is checked first because fields 5 and 6 are read below.
  ASSERT_EQ(replies[1].size(), 7u);
  EXPECT_EQ((Fields{replies[1].begin(), replies[1].begin() + 5}), (Fields{"re", "-1", "94034", "Server", "0"}));
  // Fields 5 and 6 are the beginning and the end in milliseconds, and 10 x 60 x 1000 = 600000. The
  // beginning depends on the clock, so only the difference can be compared, and 64-bit parsing
  // leaves room for such large values.
  EXPECT_EQ(std::stoll(replies[1][6]) - std::stoll(replies[1][5]), 600000);
  EXPECT_EQ(replies[2], (Fields{"re", "-1", "86569", "Server", "1", "-2.5", "0", "0.5"}));
}

}  // namespace
