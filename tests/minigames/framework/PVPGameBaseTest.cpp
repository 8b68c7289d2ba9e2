// The players' avatars of a game and the two-player duel layer: the opponent, the outcome handed
// to the after-game flow, the achievement and analytics of a duel, and the rematch handshake
// over "mr" with its popups, on a live window manager and a recording game-server connection.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/Avatar_Network.h"
#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/LocalizationDef.h"
#include "data/features/MiniGameDefs.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "minigames/DuelTestHost.h"
#include "minigames/framework/MiniGameData.h"
#include "minigames/framework/MiniGamePopupUIManager.h"
#include "minigames/framework/PVPGameBase.h"
#include "minigames/framework/PostPVPManager.h"
#include "model/AvatarInfo.h"
#include "model/ItemDefs.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "net/connection/RealServerManager.h"
#include "net/replies/avatar/AvatarGetMessage.h"
#include "support/client/NetHarness.h"
#include "actors/AvatarManager.h"
#include "world/RoomManager.h"

namespace MiniGames {
namespace {

using Lines = std::vector<std::string>;
using PVPResult = PostPVPManager::PostPVPResult::PVPResult;

// Drives a bare duel through its life: seating two players, ending in each outcome, asking for a
// rematch and losing the opponent. ProbeDuel adds only a rematch counter to the framework class,
// and DuelData is the empty data type its template needs. The fixture installs definitions, the
// local user and three popups before a test makes its duel. Tests then call the game directly,
// send it avatar replies through CoreMessageManager or server text through Arrive, and read the
// effects from recorded requests, recorded results and the popups' active state. These records
// outlast a single duel, so loops clear them or compare with an earlier count.
struct DuelData : MiniGameDataOf<DuelData> {
  KVRT_MEMBERS(DuelData)
};
Engine::MemberTable DuelData::MakeMemberTable() { return Engine::MemberTableBuilder<DuelData>("DuelData").Build(); }

class ProbeDuel : public PVPGameBase<ProbeDuel, DuelData> {
  KVRT_TYPE(ProbeDuel, ::MiniGameBase, "minigametest.ProbeDuel")

 public:
  ProbeDuel() = default;
  // Passes on the base part only; rematches takes its initialiser, so a copy counts from 0.
  ProbeDuel(const ProbeDuel& other) : PVPGameBase(other) {}
  int rematches = 0;
  // Counts instead of restarting anything, which lets a test tell "not yet" (0) from "exactly
  // once" (1).
  void DoRematch() override { ++rematches; }
};

// A reply naming its user without the whole wire form.
class ProbeAvatarReply : public AvatarGetMessage {
 public:
  // GetTag answers with this field and nothing fills it from AvatarInfo, so a test sets both to
  // the same user.
  std::string owner;
  const std::string& GetTag() const override { return owner; }
};

class PVPGameBaseTest : public DuelTestHost {
 protected:
  void SetUp() override {
    StartDuelHost("27400");  // replies are routed, not held
    // Two definitions are enough: avatar "10", which KnownAvatar gives its records, and user
    // variable "4410", which MakeDuel names as the game counter. Any other lookup gets null.
    ItemDefs::Hooks().getDef = [](InventoryType kind, std::string_view id) -> std::shared_ptr<BaseDef> {
      if (kind == InventoryType::Avatar && id == "10") {
        auto def = std::make_shared<AvatarDef>();
        def->defID = "10";
        return def;
      }
      if (kind == InventoryType::UserVar && id == "4410") {
        auto def = std::make_shared<BaseDef>();
        def->defID = "4410";
        return def;
      }
      return nullptr;
    };
    // "ann" is the local player throughout. Her avatar is known beforehand under inventory id 5,
    // the id Seats gives her, so only an opponent has to be requested.
    UserInfo::Me::SetUser(UserInfo::Create("ann", UserNameStatus::Moderated));
    KnownAvatar("ann", 5);
    MakePopups();
    for (int i = 0; i < 2; ++i) seats_[i] = Engine::GameObject::Create("seat" + std::to_string(i))->transform();
    // Moved off the origin, so an avatar that really took this seat shows x = 4 instead of a
    // default 0.
    seats_[1]->SetPosition({4, 0, 0});
  }
  void TearDown() override {
    StopDuelHost();
    // The hooks are reached through a static call and would otherwise go on answering after this
    // fixture is gone.
    ItemDefs::ResetHooks();
  }
  // Reuses the user if the name is known and creates it otherwise, so a test can name a newcomer
  // such as "cy" without preparing it. The result is what AddAvatar hands back, not necessarily
  // the record built here.
  static std::shared_ptr<AvatarInfo> KnownAvatar(const std::string& user, int32_t invId) {
    auto owner = UserInfo::GetByUserName(user);
    if (!owner) owner = UserInfo::Create(user, UserNameStatus::Moderated);
    auto record = std::make_shared<AvatarInfo>(invId);
    record->setDefID("10");
    return owner->AddAvatar(record);
  }
  void MakePopups() {
    Engine::GameObject* root = Engine::GameObject::Create("popups");
    popups_ = root->AddComponent<MiniGamePopupUIManager>();
    const auto make = [root](const std::string& name) {
      Engine::GameObject* go = Engine::GameObject::Create(name);
      go->transform()->SetParent(root->transform(), false);
      // ShownPopup reads the active flag, so each popup has to start inactive or it would count as
      // shown before the game opens it.
      go->SetActive(false);
      auto* popup = go->AddComponent<MiniGamePopup>();
      popup->message = go->AddComponent<Engine::UILabel>();
      Engine::GameObject* green = Engine::GameObject::Create(name + " green");
      green->transform()->SetParent(go->transform(), false);
      popup->greenButtonText = green->AddComponent<Engine::UILabel>();
      return popup;
    };
    popups_->popupAlertSimple = make("alert");
    popups_->popupAlertChoiceRematch = make("rematch");
    popups_->popupAlertWaitingForRematch = make("waiting");
  }
  ProbeDuel* MakeDuel() {
    auto def = std::make_shared<MiniGameDef>();
    def->defID = "700";
    def->gameCountVar = "4410";
    Engine::GameObject* go = Engine::GameObject::Create("duel");
    // Kept inactive while the component is added and its id set, so activation already finds
    // miniGameID in place.
    go->SetActive(false);
    auto* duel = go->AddComponent<ProbeDuel>();
    duel->miniGameID = "700";
    go->SetActive(true);
    duel->MStart();
    // Assigned after MStart, so nothing in the start-up can replace this hand-made definition.
    duel->miniGameDef = def;
    return duel;
  }
  // Inventory ids 5 and 6 match the avatars that the tests register for "ann" and "bob". The first
  // name is the local player, which makes the second one the opponent.
  std::vector<::MiniGameBase::MiniGameAvatarInfo> Seats(const std::string& first, const std::string& second) {
    std::vector<::MiniGameBase::MiniGameAvatarInfo> seats(2);
    seats[0] = {first, first, 5, seats_[0], nullptr, "27400", true};
    seats[1] = {second, second, 6, seats_[1], nullptr, "27400", true};
    return seats;
  }
  // The requests of one command, without the trailing signature of a signed one.
  std::vector<Lines> Sent(const std::string& command, bool isSigned = true) const {
    // Cuts the last parameter of a signed request; pass false for unsigned commands such as "ag",
    // or a real parameter is lost. A signed request must hold at least its signature for the range
    // to be valid.
    std::vector<Lines> found;
    for (const SentRequest& r : net_.real->requests)
      if (r.command == command) found.emplace_back(r.parameters.begin(), r.parameters.end() - (isSigned ? 1 : 0));
    return found;
  }
  std::vector<PVPResult> Results() const {
    std::vector<PVPResult> results;
    for (const auto& r : postPvp_.results) results.push_back(r.result);
    return results;
  }
  bool ShownPopup(const Engine::Ref<MiniGamePopup>& popup) const { return popup->gameObject()->activeSelf(); }

  MiniGamePopupUIManager* popups_ = nullptr;
  Engine::Transform* seats_[2] = {};
};

TEST_F(PVPGameBaseTest, KnownPlayersAreSeatedAtOnceAndAnUnknownOneOnItsReply) {
  ProbeDuel* duel = MakeDuel();
  duel->SetUpAvatars(Seats("ann", "bob"));
  EXPECT_EQ(duel->_opponentInfo.userName, "bob");
  ActorBase* mine = duel->_gameAvatarInfo[0].avatar.get();
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->transform()->parent(), seats_[0]);
  EXPECT_TRUE(mine->gameObject()->activeSelf());
  // One empty seat is enough to keep this false; it turns true below once bob's reply fills seat
  // 1.
  EXPECT_FALSE(duel->AllAvatarsFinishedLoading());
  EXPECT_EQ(Sent("ag", false), (std::vector<Lines>{{"bob", "0"}}));

  ProbeAvatarReply other;
  other.owner = "cy";
  other.AvatarInfo = KnownAvatar("cy", 9);
  CoreMessageManager::SendMessage("Network.ag", other);
  EXPECT_EQ(duel->_gameAvatarInfo[1].avatar.get(), nullptr);  // another user's reply passes over

  ProbeAvatarReply reply;
  reply.owner = "bob";
  reply.AvatarInfo = KnownAvatar("bob", 6);
  CoreMessageManager::SendMessage("Network.ag", reply);
  ASSERT_TRUE(duel->AllAvatarsFinishedLoading());
  ActorBase* theirs = duel->_gameAvatarInfo[1].avatar.get();
  EXPECT_EQ(theirs->transform()->parent(), seats_[1]);
  // The seat stands at x = 4, so this world position shows the avatar sitting on its seat without
  // an offset.
  EXPECT_EQ(theirs->transform()->position().x, 4.0f);
  EXPECT_EQ(theirs->transform()->localScale().x, 1.0f);

  duel->SetAvatarLayer(1, 5);
  // Index -1 names no seat: the call is harmless, and seat 1 keeps layer 5 from the call before.
  duel->SetAvatarLayer(-1, 6);
  EXPECT_EQ(theirs->gameObject()->layer(), 5);
  duel->SetAvatarPosition(0, {1, 2, 3});
  EXPECT_EQ(mine->transform()->position().y, 2.0f);
  // Only indices 0 and 1 exist, so 9 is refused with a log line instead of reaching past the
  // seats.
  duel->SetUpAvatarByIndex(Seats("ann", "bob"), 9);
  EXPECT_EQ(t.log().Count("inGameAvIndex is out of range"), 1u);
}

TEST_F(PVPGameBaseTest, APendingAvatarRequestEndsWithTheGame) {
  ProbeDuel* duel = MakeDuel();
  duel->SetUpAvatars(Seats("ann", "dee"));
  // Counted after seating and with inactive objects included. Avatars hang from the seats, not
  // from the duel, so destroying the duel does not lower the number and a late build would raise
  // it.
  const size_t actors = Engine::FindObjectsOfType<Avatar_Network>(true).size();
  Engine::Object::DestroyImmediate(duel->gameObject());
  ProbeAvatarReply reply;
  reply.owner = "dee";
  reply.AvatarInfo = KnownAvatar("dee", 6);
  CoreMessageManager::SendMessage("Network.ag", reply);  // no listener left to build into a gone game
  EXPECT_EQ(Engine::FindObjectsOfType<Avatar_Network>(true).size(), actors);
}

TEST_F(PVPGameBaseTest, TheOutcomeGoesToTheAfterGameFlowWithTheDuelsAchievement) {
  struct Case {
    const char* name;
    bool opponentQuitFirst;
    EWinCondition outcome;
    std::vector<PVPResult> results;
    size_t achievements;
  };
  const Case cases[] = {
      {"win", false, EWinCondition::SUCCESS, {PVPResult::WON}, 1},
      {"win after a quit", true, EWinCondition::SUCCESS, {PVPResult::WON_BY_QUIT}, 1},
      {"loss", false, EWinCondition::FAILURE, {PVPResult::LOST}, 0},
      {"tie", false, EWinCondition::TIE, {PVPResult::TIED}, 0},
  };
  int joins = 0;  // the returns to the previous room, over the cleared request lists
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    postPvp_.results.clear();
    // PreviousRoomJoins counts from the recorded requests, so the previous duel's join must be
    // added up before the list is cleared on the next line.
    joins += PreviousRoomJoins();
    net_.real->requests.clear();
    // The analytics record is not cleared between cases, hence the comparison with a count taken
    // beforehand.
    const size_t finishedBefore = AnalyticsCount("pvp_round_finished");
    ProbeDuel* duel = MakeDuel();
    duel->SetUpAvatars(Seats("ann", "bob"));
    // Has to come before GameOver: the earlier departure is what turns the same SUCCESS from WON
    // into WON_BY_QUIT.
    if (c.opponentQuitFirst) duel->OnOpponentLeave();
    duel->GameOver(c.outcome);
    EXPECT_EQ(Results(), c.results);
    EXPECT_EQ(postPvp_.results[0].opponentUserName, "bob");
    EXPECT_EQ(postPvp_.results[0].miniGameDefId, "700");
    const std::vector<Lines> achievements = Sent("qpr");
    ASSERT_EQ(achievements.size(), c.achievements);
    if (c.achievements) {
      // Sent has already dropped the signature; this second cut leaves one more trailing parameter
      // out of the comparison.
      EXPECT_EQ(Lines(achievements[0].begin(), achievements[0].end() - 1), (Lines{"2", "45200", "45199", "1", "700"}));
    }
    // The game counter goes up once whatever the outcome, while the achievement above is sent for
    // wins only.
    EXPECT_EQ(Sent("zs"), (std::vector<Lines>{{"4410", "1", "1"}}));
    EXPECT_EQ(AnalyticsCount("pvp_round_finished"), finishedBefore + 1);
    duel->ExitGame();  // from the result screen: the outcome stays
    EXPECT_EQ(Results(), c.results);
    Engine::Object::DestroyImmediate(duel->gameObject());
  }

  postPvp_.results.clear();
  ProbeDuel* duel = MakeDuel();
  duel->ExitGame();  // mid-match
  EXPECT_EQ(Results(), std::vector<PVPResult>{PVPResult::QUIT});
  // Leaving from the result screen counts here too: four cases plus this mid-match exit make 5,
  // although only the last one reports QUIT.
  EXPECT_EQ(AnalyticsCount("pvp_quit"), 5u);
  // The loop has added 0 + 1 + 1 + 1 = 3, since each pass collects the join of the one before. The
  // uncleared list still holds the fourth case's join and this one, so 3 + 2 = 5.
  EXPECT_EQ(joins + PreviousRoomJoins(), 5);
}

TEST_F(PVPGameBaseTest, ARematchWaitsForTheOpponentsAskWhicheverComesFirst) {
  for (const bool opponentFirst : {false, true}) {
    SCOPED_TRACE(opponentFirst ? "opponent asked first" : "we asked first");
    net_.real->requests.clear();
    ProbeDuel* duel = MakeDuel();
    duel->GameOver(EWinCondition::SUCCESS);
    // Arrives before our own window is even open; the game must remember the ask until we agree.
    if (opponentFirst) Arrive("mm%-1%mr");
    duel->ShowRematchWindow();
    ASSERT_TRUE(ShownPopup(popups_->popupAlertChoiceRematch));
    popups_->popupAlertChoiceRematch->ButtonGreen();
    EXPECT_FALSE(ShownPopup(popups_->popupAlertChoiceRematch));
    // Our ask goes out exactly once in both orders, even when the opponent's is already here.
    EXPECT_EQ(Sent("mm"), (std::vector<Lines>{{"700", "mr"}}));
    t.Frames(1);
    if (!opponentFirst) {
      EXPECT_TRUE(ShownPopup(popups_->popupAlertWaitingForRematch));
      // Waiting alone must not start the rematch, however many frames pass before the opponent's
      // ask.
      t.Frames(3);
      EXPECT_EQ(duel->rematches, 0);
      Arrive("mm%-1%mr");
      t.Frames(2);
    }
    EXPECT_EQ(duel->rematches, 1);
    EXPECT_FALSE(duel->GameHasEnded());
    // The stored ask is used up by the rematch; left set, it would let the next one start without
    // the opponent agreeing.
    EXPECT_FALSE(duel->OpponentRematchRequested());
    EXPECT_FALSE(ShownPopup(popups_->popupAlertWaitingForRematch));
    // Removed at once, so the next pass's message meets only its own duel.
    Engine::Object::DestroyImmediate(duel->gameObject());
  }
  EXPECT_EQ(AnalyticsCount("pvp_rematch"), 2u);
}

TEST_F(PVPGameBaseTest, AnOpponentGoneWhileWaitingEndsTheGameOnTheAlertsButton) {
  auto* texts = Engine::GameObject::Create("texts")->AddComponent<LocalizationChartData>();
  // Makes this chart the current one, so the alert can find its two texts by id; the checks below
  // compare against exactly these strings.
  texts->SetInstance();
  for (const auto& [id, text] : std::vector<std::pair<std::string, std::string>>{
           {"43093", "Your opponent has left."}, {"33319", "Ok"}}) {
    auto def = std::make_shared<LocalizationDef>();
    def->defID = id;
    def->localizedString = text;
    texts->CacheDef(def);
  }
  ProbeDuel* duel = MakeDuel();
  duel->GameOver(EWinCondition::FAILURE);
  duel->ShowRematchWindow();
  popups_->popupAlertChoiceRematch->ButtonGreen();
  t.Frames(2);
  duel->OnOpponentLeave();
  EXPECT_TRUE(duel->OpponentLeft());
  // Gives the waiting game frames in which to notice the departure and swap the waiting popup for
  // the alert.
  t.Frames(2);
  EXPECT_FALSE(ShownPopup(popups_->popupAlertWaitingForRematch));
  ASSERT_TRUE(ShownPopup(popups_->popupAlertSimple));
  EXPECT_EQ(popups_->popupAlertSimple->message->text, "Your opponent has left.");
  EXPECT_EQ(popups_->popupAlertSimple->greenButtonText->text, "Ok");
  // The alert alone does not leave the room; the join is sent only when its button is pressed.
  EXPECT_EQ(PreviousRoomJoins(), 0);
  popups_->popupAlertSimple->ButtonGreen();
  EXPECT_EQ(PreviousRoomJoins(), 1);

  duel->ShowRematchWindow();  // once gone, every later rematch exits at once
  EXPECT_FALSE(ShownPopup(popups_->popupAlertChoiceRematch));
  EXPECT_EQ(PreviousRoomJoins(), 2);
  EXPECT_EQ(duel->rematches, 0);
}

}  // namespace
}  // namespace MiniGames
