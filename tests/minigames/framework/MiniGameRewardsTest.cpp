// Gems, achievements, play counts and the user-variable console commands of the mini-game base,
// on a live window manager and a recording game-server connection.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/messaging/CoreMessageManager.h"
#include "data/catalogue/WorldFeatureDefs.h"
#include "data/charts/LocalizationChartData.h"
#include "data/charts/MiniGameBalanceChartData.h"
#include "data/charts/MiniGameChartData.h"
#include "data/charts/StatusEffectChartData.h"
#include "data/defs/LocalizationDef.h"
#include "data/features/MiniGameDefs.h"
#include "economy/StatusEffectManager.h"
#include "minigames/framework/MiniGameBase.h"
#include "minigames/framework/MiniGameUserData.h"
#include "model/ItemDefs.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "net/handlers/UserVarHandler.h"
#include "net/requests/MinigameXtHandler.h"
#include "support/client/NetHarness.h"
#include "ui/framework/FrameworkWindows.h"
#include "ui/framework/WindowTestHost.h"
#include "world/RoomManager.h"

namespace {

using namespace uitest;
using Lines = std::vector<std::string>;

// Passing false to SetParent keeps the child's local placement relative to the new parent.
Engine::GameObject* RewardsChild(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// The charts, the hooks, the current user and the award queue are process-wide, so SetUp installs
// them for each test and TearDown clears the ones that would carry over. A test calls AddGame or
// SetMultiplierDef before MakeGame when its game depends on those defs.
class MiniGameRewardsTest : public WindowTest {
 protected:
  void SetUp() override {
    StartCore();
    auto* notice = AddTemplate<UI_Window_Notification>(UI_Window_Notification::_windowId);
    Engine::GameObject* slide = RewardsChild(notice->gameObject(), "Slide");
    notice->tween = slide->transform();
    notice->label = RewardsChild(slide, "Text")->AddComponent<Engine::UILabel>();
    notice->texture = RewardsChild(slide, "Image")->AddComponent<Engine::UITexture>();
    notice->groupButton = RewardsChild(slide, "Button");
    notice->labelButton = RewardsChild(notice->groupButton.get(), "Label")->AddComponent<Engine::UILabel>();
    // Stands in for loading the image: it records the requested ID and calls done at once, so the
    // notice never waits on a texture.
    WindowSeams::Get().setIconUsingImageDefID = [this](Engine::UITexture*, const std::string& id,
                                                       std::function<void()> done) {
      icons_.push_back(id);
      done();
    };
    net_.Start();
    MinigameXtHandler::Init();
    // Only user variables 4410 and 7000 have a def; any other kind or ID yields null. The test
    // that writes to 5555 relies on that null to show that nothing is sent.
    ItemDefs::Hooks().getDef = [](InventoryType kind, std::string_view id) -> std::shared_ptr<BaseDef> {
      if (kind != InventoryType::UserVar || (id != "4410" && id != "7000")) return nullptr;
      auto def = std::make_shared<BaseDef>();
      def->defID = std::string(id);
      return def;
    };
    games_ = Engine::GameObject::Create("games")->AddComponent<MiniGameChartData>();
    games_->SetInstance();
    balance_ = Engine::GameObject::Create("balance")->AddComponent<MiniGameBalanceChartData>();
    balance_->SetInstance();
    effects_ = Engine::GameObject::Create("effects")->AddComponent<StatusEffectChartData>();
    effects_->SetInstance();
    // The effect's name ID 900 resolves through the text chart below to "Lucky Charm". With text
    // 53803 that gives the notice "Gems x2 from Lucky Charm", where {0} is the factor and {1} the
    // effect's name.
    auto doubling = std::make_shared<StatusEffectDef>();
    doubling->defID = "53814";
    doubling->localizedNameID = "900";
    effects_->CacheDef(doubling);
    texts_ = Engine::GameObject::Create("texts")->AddComponent<LocalizationChartData>();
    texts_->SetInstance();
    for (const auto& [id, text] : {std::pair{"53803", "Gems x{0} from {1}"}, std::pair{"900", "Lucky Charm"}}) {
      auto def = std::make_shared<LocalizationDef>();
      def->defID = id;
      def->localizedString = text;
      texts_->CacheDef(def);
    }
    me_ = UserInfo::Create("ann", UserNameStatus::Moderated);
    UserInfo::Me::SetUser(me_);
    // This is the starting balance that the tests' expected tallies build on, such as 100 +
    // c.amount.
    UserInfo::Me::Gems = 100;
    StatusEffectManager::SetInstance(&statusEffects_);
  }
  // The status-effect instance points at a member of this fixture, so it must be cleared before
  // the fixture is destroyed. Gems, the award queue and the item hooks are static too and would
  // leak into the next test.
  void TearDown() override {
    StatusEffectManager::SetInstance(nullptr);
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
    UserInfo::Me::Gems = 0;
    MinigameXtHandler::Init();
    net_.Stop();
    ItemDefs::ResetHooks();
  }
  // An empty value adds no def at all, which is how a case runs without the balance entry. The ID
  // must stay 38984 for the multiplier to be found.
  void SetMultiplierDef(std::optional<int32_t> value) {
    if (!value) return;
    auto def = std::make_shared<MiniGameBalanceDef>();
    def->defID = "38984";
    def->Int = *value;
    balance_->CacheDef(def);
  }
  // The default count variable is one the getDef hook recognises, so a play count on it can be
  // sent.
  std::shared_ptr<MiniGameDef> AddGame(const std::string& id, const std::string& countVar = "4410") {
    auto def = std::make_shared<MiniGameDef>();
    def->defID = id;
    def->gameCountVar = countVar;
    games_->CacheDef(def);
    return def;
  }
  // The object stays inactive while the component is added, so miniGameID is already set when
  // SetActive(true) and MStart run. MStart is called by hand, so the game is ready on return
  // without running a frame.
  MiniGameBase* MakeGame(const std::string& id) {
    Engine::GameObject* go = Engine::GameObject::Create("game");
    go->SetActive(false);
    auto* game = go->AddComponent<MiniGameBase>();
    game->miniGameID = id;
    go->SetActive(true);
    game->MStart();
    return game;
  }
  // The requests of one command, each without its trailing signature.
  std::vector<Lines> Sent(const std::string& command) const {
    std::vector<Lines> found;
    // Requests pile up over the whole test unless it clears them, so results include earlier
    // calls. Dropping the last parameter assumes that a matching request has at least one; an
    // empty list would give an invalid range.
    for (const SentRequest& r : net_.real->requests)
      if (r.command == command) found.emplace_back(r.parameters.begin(), r.parameters.end() - 1);
    return found;
  }
  // Amounts come back in queue order and after multiplication, unlike the game's own _gems tally.
  std::vector<int32_t> QueuedAwards() const {
    std::vector<int32_t> amounts;
    for (const GemData& award : MinigameXtHandler::gemQueue) amounts.push_back(award.amount);
    return amounts;
  }

  RecordingNetwork net_;
  MiniGameChartData* games_ = nullptr;
  MiniGameBalanceChartData* balance_ = nullptr;
  StatusEffectChartData* effects_ = nullptr;
  LocalizationChartData* texts_ = nullptr;
  StatusEffectManager statusEffects_;
  std::shared_ptr<UserInfo> me_;
  Lines icons_;
};

// The member factor and the doubling stack: 2 gems x 5 = 10, and x 2 again = 20. Non-members,
// members on the fake server and members without the balance def get the plain 2. An award of 0
// queues nothing, yet the doubling notice still appears.
TEST_F(MiniGameRewardsTest, AnAwardIsMultipliedForMembersAndDoublingAndTheNoticeShowsWhileDoubling) {
  struct Case {
    const char* name;
    bool member;
    std::optional<int32_t> multiplierDef;
    bool doubling;
    bool fakeServer;
    int32_t amount;
    // An empty list means that no award may be queued, which differs from an award of zero.
    std::vector<int32_t> awarded;
    bool notice;
  };
  const Case cases[] = {
      {"member", true, 5, false, false, 2, {10}, false},
      {"member doubled", true, 5, true, false, 2, {20}, true},
      {"nothing doubled", true, 5, true, false, 0, {}, true},
      {"non-member", false, 5, false, false, 2, {2}, false},
      {"offline member", true, 5, false, true, 2, {2}, false},
      {"member without the balance def", true, std::nullopt, false, false, 2, {2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptying the queue here lets QueuedAwards be compared with this case's award alone.
    MinigameXtHandler::Init();
    statusEffects_.activeLocal.clear();
    icons_.clear();
    net_.network->SetServerMode(c.fakeServer ? ServerMode::FakeServer : ServerMode::RealServer);
    // A fresh chart replaces the instance, so a def cached by an earlier case is gone. Without
    // this the last case would still find the factor 5 and award 10 instead of 2.
    balance_ = Engine::GameObject::Create("balance")->AddComponent<MiniGameBalanceChartData>();
    balance_->SetInstance();
    me_->accountType = c.member ? AccountType::PremiumMember : AccountType::NonMember;
    SetMultiplierDef(c.multiplierDef);
    if (c.doubling) statusEffects_.activeLocal.insert("53814");
    if (c.fakeServer) net_.network->SetServerMode(ServerMode::FakeServer);
    MiniGameBase* game = MakeGame("300");
    game->GiveGems(c.amount);
    // The running tally grows by the unmultiplied amount: a doubled member award of 2 queues 20
    // but moves _gems from 100 to 102.
    EXPECT_EQ(game->_gems, 100 + c.amount);
    EXPECT_EQ(QueuedAwards(), c.awarded);
    if (!c.awarded.empty()) {
      EXPECT_EQ(MinigameXtHandler::gemQueue.front().minigameDefID, "300");
    }
    t.Frames(3);
    UI_Window_Notification* notice = UI_Window_Notification::instance();
    // This is an assert because the block below dereferences the notice.
    ASSERT_EQ(notice != nullptr, c.notice);
    if (notice) {
      EXPECT_EQ(notice->label->text, "Gems x2 from Lucky Charm");
      EXPECT_EQ(icons_, Lines{"54031"});
      EXPECT_FALSE(notice->groupButton->activeSelf());
      // Half a second in, four seconds shown, half a second out.
      t.Frames(68);
      // By now 71 frames have passed since the award and the notice must still exist; after 16
      // more, 87 in all, it must have gone. The end of its five seconds falls between the two
      // checks.
      EXPECT_NE(UI_Window_Notification::instance(), nullptr);
      t.Frames(16);
      EXPECT_EQ(UI_Window_Notification::instance(), nullptr);
    }
    // Destroyed at once, so that this case's game is not still alive beside the next one.
    Engine::Object::DestroyImmediate(game->gameObject());
  }
}

// Starting from 100, awards of 3 and 4 less a spend of 2 leave 105. With a factor of 3 the queue
// holds 9 and 12, so the multiplier shows in the awards and not in the tally.
TEST_F(MiniGameRewardsTest, TheTallyCountsAwardsUnmultipliedAndRefusesToSpendMoreThanItHolds) {
  me_->accountType = AccountType::PremiumMember;
  SetMultiplierDef(3);
  MiniGameBase* game = MakeGame("300");
  EXPECT_EQ(game->_startGemCount, 100);
  game->GiveGems(3);
  game->GiveGems(4);
  EXPECT_TRUE(game->UseGems(2));
  // The total is net of spending: 105 held minus the 100 at the start gives 5, not 7.
  EXPECT_EQ(game->TotalGemsGiven(), 5);
  // One gem more than the balance is refused and takes nothing, while spending exactly 105 is
  // allowed and ends at 0.
  EXPECT_FALSE(game->UseGems(106));
  EXPECT_EQ(game->_gems, 105);
  EXPECT_TRUE(game->UseGems(105));
  EXPECT_EQ(game->_gems, 0);
  EXPECT_EQ(QueuedAwards(), (std::vector<int32_t>{9, 12}));
  EXPECT_TRUE(Sent("mm").empty());  // spending asks nothing of the server
}

// The flag picks the command: true sends qpr, false sends qpsp. The parameters are the tag count,
// the tags with 43777 in front, the value and the game's ID, so one caller tag gives a count of 2.
TEST_F(MiniGameRewardsTest, AchievementProgressIsTaggedAsMiniGameProgressFirst) {
  MiniGameBase* game = MakeGame("300");
  game->SendAchievementUpdate(6, true, {"812"});
  game->SendAchievementUpdate(6, false, {"812"});
  game->SendAchievementUpdate(2, true);
  const std::vector<Lines> progress = Sent("qpr");
  const std::vector<Lines> set = Sent("qpsp");
  ASSERT_EQ(progress.size(), 2u);
  ASSERT_EQ(set.size(), 1u);
  // Sent has already removed the signature; one more trailing parameter is cut here and left
  // uncompared.
  EXPECT_EQ(Lines(progress[0].begin(), progress[0].end() - 1), (Lines{"2", "43777", "812", "6", "300"}));
  EXPECT_EQ(Lines(set[0].begin(), set[0].end() - 1), (Lines{"2", "43777", "812", "6", "300"}));
  EXPECT_EQ(Lines(progress[1].begin(), progress[1].end() - 1), (Lines{"1", "43777", "2", "300"}));
  // The last call passed no tags, so 812 from the earlier calls must not linger in the cached
  // list.
  EXPECT_EQ(game->_cachedTagList, Lines{"43777"});
}

TEST_F(MiniGameRewardsTest, APrizeIsAskedForByIndex) {
  MakeGame("300")->GiveRandomPrize(12);
  EXPECT_EQ(Sent("mm"), (std::vector<Lines>{{"300", "hp", "12"}}));
}

TEST_F(MiniGameRewardsTest, TheGameCountsItsPlayThroughItsDefAndTheCountChangesOnlyWithTheReply) {
  AddGame("300");
  MiniGameBase* game = MakeGame("300");
  me_->SetUserVarLocal("4410", 7);
  game->GameOver(EWinCondition::FAILURE);
  // The request carries the variable and "1", "1", not a new total such as 8.
  EXPECT_EQ(Sent("zs"), (std::vector<Lines>{{"4410", "1", "1"}}));
  // Still 7, because sending the request does not touch the local copy; the reply below raises it.
  EXPECT_EQ(MiniGameUserData::Shared::GetPlayCount("4410"), 7);

  std::vector<std::string> posts;
  // The callback captures posts by reference, so it has to be removed before posts goes out of
  // scope.
  MessageCallback<Message> onSet([&](Message& m) {
    posts.push_back(m.GetParam<std::string>("defID") + "=" + std::to_string(m.GetParam<int32_t>("value")));
  });
  CoreMessageManager::AddListener("Network.zs", onSet);
  // Feeds in the server's reply as it would arrive: split at the percent signs, it carries
  // variable 4410 and its new value 8. Handling it updates the local copy and posts the message.
  Xt::UserVarHandler::HandleSet(XtReader::Split("zs%-1%4410%8"));
  CoreMessageManager::RemoveListener("Network.zs", onSet);
  EXPECT_EQ(MiniGameUserData::Shared::GetPlayCount("4410"), 8);
  EXPECT_EQ(posts, Lines{"4410=8"});

  // With the condition set to SUCCESS, a FAILURE sends nothing, so the total stays at the one
  // request from before.
  game->SetUpdatePlayCountOnCondition(EWinCondition::SUCCESS);
  game->GameOver(EWinCondition::FAILURE);
  EXPECT_EQ(Sent("zs").size(), 1u);

  MiniGameBase* unknown = MakeGame("301");  // no def: nothing is counted
  unknown->GameOver(EWinCondition::SUCCESS);
  unknown->IncrementPlayCount();
  EXPECT_EQ(Sent("zs").size(), 1u);
}

TEST_F(MiniGameRewardsTest, SharedUserDataReadsTheLocalCopyAndItsBits) {
  // A variable never written reads as 0, whereas having no current user at all reads as -1, as the
  // last check shows.
  EXPECT_EQ(MiniGameUserData::Shared::GetUserData("7000"), 0);
  // Binary 1001 has bits 0 and 3 set. Bit numbers wrap at 32, so 35 reads bit 3.
  me_->SetUserVarLocal("7000", 0b1001);
  EXPECT_TRUE(MiniGameUserData::Shared::GetUserDataBit("7000", 3));
  EXPECT_TRUE(MiniGameUserData::Shared::GetUserDataBit("7000", 35));  // bit 3 again
  EXPECT_FALSE(MiniGameUserData::Shared::GetUserDataBit("7000", 1));
  MiniGameUserData::Shared::SetUserData("5555", 1, true);  // no user-variable def
  EXPECT_TRUE(Sent("zs").empty());
  UserInfo::Me::SetUser(nullptr);
  EXPECT_EQ(MiniGameUserData::Shared::GetUserData("7000"), -1);
}

// The mask is split into one zs request per set bit, lowest first, with the bit's index and its
// new state. 0x9 is binary 1001 and writes bits 0 and 3; decimal 12 is 1100 and clears bits 2 and
// 3.
TEST_F(MiniGameRewardsTest, ConsoleCommandsWriteBitsByMaskAndAnswerTheirText) {
  const std::string invalid =
      "Error: Invalid mask value (For hex values prefix with '0x', otherwise it will be interpreted as decimal)";
  struct Case {
    bool set;
    const char* mask;
    std::string answer;
    std::vector<Lines> writes;
  };
  // Both "0x" and a bare "x" mark hex, and blanks around the digits are accepted, but blanks
  // between digits are not. The set answer echoes the text after the prefix, blanks included,
  // while the clear answer prints the parsed number. That number is a signed 32-bit value, so
  // 0x80000000 prints as -2147483648 and clears bit 31. A zero mask is valid and writes nothing.
  const Case cases[] = {
      {true, "0x9", "Set userVar Bits 7000 9", {{"7000", "0", "1"}, {"7000", "3", "1"}}},
      {true, "x5", "Set userVar Bits 7000 5", {{"7000", "0", "1"}, {"7000", "2", "1"}}},
      {true, "0x 5 ", "Set userVar Bits 7000  5 ", {{"7000", "0", "1"}, {"7000", "2", "1"}}},
      {true, "5", "Set userVar Bits 7000 5", {{"7000", "0", "1"}, {"7000", "2", "1"}}},
      {false, "12", "cleared userVar 7000 using mask 12", {{"7000", "2", "0"}, {"7000", "3", "0"}}},
      {false, " 1,024 ", "cleared userVar 7000 using mask 1024", {{"7000", "10", "0"}}},
      {false, "0x80000000", "cleared userVar 7000 using mask -2147483648", {{"7000", "31", "0"}}},
      {true, "0", "Set userVar Bits 7000 0", {}},
      {true, "q7", invalid, {}},
      {true, "zz", invalid, {}},
      {false, "0xg", invalid, {}},
      {false, "1 2", invalid, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    // Sent reads all recorded requests, so the previous case's writes have to go first.
    net_.real->requests.clear();
    const std::string answer = c.set ? MiniGameBase::HandleSetUserVarBitsCommand("7000", c.mask)
                                     : MiniGameBase::HandleClearUserVarBitsCommand("7000", c.mask);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(Sent("zs"), c.writes);
  }

  me_->SetUserVarLocal("7000", 42);
  EXPECT_EQ(MiniGameBase::HandleGetUserVarCommand("7000"), "UserVar 7000 = 42");
  net_.real->requests.clear();
  // This command passes value and state through as given: 3 and false become "3" and "0" in one
  // request, with no mask handling.
  EXPECT_EQ(MiniGameBase::HandleSetUserVarCommand("7000", 3, false), "userVar 7000: Value set to 3, BitState set to False");
  EXPECT_EQ(Sent("zs"), (std::vector<Lines>{{"7000", "3", "0"}}));

  // In fake-server mode the four commands answer with a refusal and must send nothing, even for
  // input that worked above.
  net_.network->SetServerMode(ServerMode::FakeServer);
  net_.real->requests.clear();
  EXPECT_EQ(MiniGameBase::HandleGetUserVarCommand("7000"), "Can't get user vars in Fake Server Mode");
  EXPECT_EQ(MiniGameBase::HandleSetUserVarCommand("7000", 3, true), "Can't set user vars in Fake Server Mode");
  EXPECT_EQ(MiniGameBase::HandleSetUserVarBitsCommand("7000", "0x9"), "Can't set user vars in Fake Server Mode");
  EXPECT_EQ(MiniGameBase::HandleClearUserVarBitsCommand("7000", "12"), "Can't set user vars in Fake Server Mode");
  EXPECT_TRUE(net_.real->requests.empty());
}

}  // namespace
