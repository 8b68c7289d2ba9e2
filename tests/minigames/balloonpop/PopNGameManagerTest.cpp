// The balloon-pop duel on a recording game-server connection: the players from "init" and
// their colours, the round started by "start", the pops reported and the totals taken only
// from the server, the popped ids, the end with its gems and delays, and the opponent leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/ActorMesh.h"
#include "actors/Avatar_Network.h"
#include "core/LoadingManager.h"
#include "data/charts/MiniGameBalanceChartData.h"
#include "data/features/MiniGameDefs.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "minigames/DuelTestHost.h"
#include "minigames/balloonpop/BalloonManager.h"
#include "minigames/balloonpop/BalloonMover.h"
#include "minigames/balloonpop/PopNGameManager.h"
#include "minigames/balloonpop/PopNUIManager.h"
#include "minigames/framework/PostPVPManager.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/wire/XtReader.h"
#include "net/connection/RealServerManager.h"
#include "actors/AvatarManager.h"

namespace MiniGames::PopN {
namespace {

using Lines = std::vector<std::string>;

class PopNGameManagerTest : public DuelTestHost {
 protected:
  // The local player is ann with id 7 and the opponent is bob with id 8. The messages in the tests
  // name them by these ids, so both users exist before a game is made.
  void SetUp() override {
    StartDuelHost("22115");  // replies are routed, not held
    UserInfo::Me::SetUser(UserInfo::Create("ann", UserNameStatus::Moderated, 7));
    UserInfo::Create("bob", UserNameStatus::Moderated, 8);
    balance_ = Engine::GameObject::Create("balance")->AddComponent<MiniGameBalanceChartData>();
    balance_->SetInstance();
    // These three values come back as the payouts of the end test: 20 for a tie or a quick win, 40
    // for a longer win and 10 for a loss.
    Balance("34152", 20);
    Balance("34153", 40);
    Balance("34157", 10);
  }
  void TearDown() override {
    StopDuelHost();
  }
  // Puts a record straight into the chart's cache, so the game finds the value by its id without a
  // chart being loaded.
  void Balance(const std::string& id, int32_t value) {
    auto def = std::make_shared<MiniGameBalanceDef>();
    def->defID = id;
    def->Int = value;
    balance_->CacheDef(def);
  }
  // The template stays inactive and carries the type on its mover, which is what LiveBalloon
  // compares.
  Engine::GameObject* BalloonTemplate(const std::string& name, BalloonType type) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->SetActive(false);
    go->AddComponent<BalloonMover>()->balloonType = type;
    return go;
  }
  // The points stand one unit apart from x on. The callers start their lists at 0, 10, 20 and 30,
  // so no two lists share a place.
  BalloonManager::Points Points(const std::string& name, int n, float x) {
    BalloonManager::Points points;
    for (int i = 0; i < n; ++i) {
      Engine::Transform* p = Engine::GameObject::Create(name + std::to_string(i))->transform();
      p->SetPosition({x + static_cast<float>(i), -10, 0});
      points.emplace_back(p);
    }
    return points;
  }
  // Builds the whole scene by hand. The game object stays inactive until its UI, spawner and
  // player sides are set; only then is it activated, started and told to begin, which sends
  // "init".
  PopNGameManager* MakeGame() {
    Engine::GameObject* go = Engine::GameObject::Create("popn");
    go->SetActive(false);
    game_ = go->AddComponent<PopNGameManager>();
    game_->miniGameID = "800";
    // The clock test depends on this length: it looks at the round 29.75 and 30.25 seconds after
    // it began.
    game_->gameRoundTime = 30;
    ui_ = Engine::GameObject::Create("popnUi")->AddComponent<PopNUIManager>();
    game_->uiManager = ui_;
    spawner_ = Engine::GameObject::Create("balloons")->AddComponent<BalloonManager>();
    spawner_->yellowBalloons = {BalloonTemplate("y0", BalloonType::Yellow), BalloonTemplate("y1", BalloonType::Yellow)};
    spawner_->purpleBalloons = {BalloonTemplate("p0", BalloonType::Purple), BalloonTemplate("p1", BalloonType::Purple)};
    spawner_->negativeBalloons = {BalloonTemplate("mine", BalloonType::Negative)};
    spawner_->positiveBalloons = {BalloonTemplate("bonus", BalloonType::Positive)};
    spawner_->spawnPoints = Points("a", 3, 0);
    spawner_->spawnPoints2 = Points("b", 3, 10);
    spawner_->spawnPointsBad = Points("c", 2, 20);
    spawner_->spawnPointsBonus = Points("d", 2, 30);
    // These points reappear in the "score" requests: 10 for either colour, 50 for a bonus and -20
    // for a negative balloon.
    spawner_->balloonInfo.scoreValue = 10;
    spawner_->balloonInfo.scoreValueBonus = 50;
    spawner_->balloonInfo.scoreValueBad = -20;
    game_->balloons = spawner_;
    // Each side gets its own effect, switched off, so the end test can tell which side's was
    // turned on.
    for (PopNGameManager::Player* side : {&game_->player1, &game_->player2}) {
      side->position = Engine::GameObject::Create("anchor")->transform();
      Engine::GameObject* fx = Engine::GameObject::Create("winnerFX");
      fx->SetActive(false);
      side->winnerFX = fx;
    }
    go->SetActive(true);
    game_->MStart();
    game_->StartGame();
    return game_;
  }
  // Frames with the game's managed update, as the room manager drives it.
  void Frames(int n) {
    // The engine frame runs before the game's own update. The null check matters because tests
    // that loop over cases destroy the game and clear game_ between them.
    for (int i = 0; i < n; ++i) {
      t.Frames(1);
      if (game_) game_->MUpdate();
    }
  }
  // A frame counts as 0.0625 s and the added 0.5 rounds to the nearest whole frame: 1.25 s is 20
  // frames, 9.5 s is 152.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.0625f + 0.5f)); }
  // Init naming ann in `annSlot`, ready sent, "start" with the seed, the round running.
  void PlayRound(int annSlot, int32_t seed = 90210) {
    // Brings a game to its running round in the order the duel needs: players named, how-to-play
    // closed, seed received. The wait afterwards covers the pause between "start" and the round.
    MakeGame();
    Arrive(annSlot == 0 ? "mm%-1%init%7%ann%5%8%bob%6" : "mm%-1%init%8%bob%6%7%ann%5");
    ui_->BtnClicked_CloseHowToPlay();
    Arrive("mm%-1%start%" + std::to_string(seed));
    Seconds(1.5f);
    Frames(1);
  }
  BalloonMover* LiveBalloon(BalloonType type) {
    // The isSetUp check passes over the templates, which have the same component and type but were
    // never spawned. The result is null when no balloon of that type is out.
    for (BalloonMover* m : Engine::FindObjectsOfType<BalloonMover>())
      if (m->isSetUp() && m->balloonType == type) return m;
    return nullptr;
  }

  MiniGameBalanceChartData* balance_ = nullptr;
  PopNGameManager* game_ = nullptr;
  PopNUIManager* ui_ = nullptr;
  BalloonManager* spawner_ = nullptr;
};

// Each player takes three fields in "init": id, name and avatar inventory id. The place of the
// local id 7 decides the slot and with it the colour, while the names and avatar records put the
// local player first in both cases.
TEST_F(PopNGameManagerTest, InitSeatsThePlayersByTheirServerIds) {
  struct Case {
    const char* init;
    int mySlot;
    BalloonType colour;
    bool yellowMark;
  } cases[] = {{"mm%-1%init%7%ann%5%8%bob%6", 0, BalloonType::Yellow, true},
               {"mm%-1%init%8%bob%6%7%ann%5", 1, BalloonType::Purple, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.init);
    PopNGameManager* game = MakeGame();
    // Making the game is enough to send "init"; the server's answer comes afterwards.
    EXPECT_EQ(InGame().back(), (Lines{"init"}));
    Arrive(c.init);
    EXPECT_EQ(game->myPlayerIndex(), c.mySlot);
    EXPECT_EQ(game->GetMyBalloonType(), c.colour);
    EXPECT_EQ(ui_->localMarkYellow, c.yellowMark);
    EXPECT_TRUE(ui_->howToPlayOpen);
    EXPECT_EQ(ui_->nameP1, "ann");
    EXPECT_EQ(ui_->nameP2, "bob");
    EXPECT_EQ(game->_gameAvatarInfo[0].userName, "ann");
    EXPECT_EQ(game->_gameAvatarInfo[1].avatarInvId, 6);
    // The game is destroyed before the next case makes its own, and game_ is cleared so that
    // Frames does not update a dead object.
    Engine::Object::DestroyImmediate(game->gameObject());
    game_ = nullptr;
  }
}

TEST_F(PopNGameManagerTest, TheHowToPlayScreenClosesItselfAndTheRoundStartsAfterTheSeed) {
  PopNGameManager* game = MakeGame();
  Arrive("mm%-1%init%7%ann%5%8%bob%6");
  // After 9.5 s only "init" has gone out and at 10.5 s "ready" has too, so the screen closed by
  // itself in between, without a click.
  Seconds(9.5f);
  EXPECT_EQ(InGame(), (std::vector<Lines>{{"init"}}));
  Seconds(1.0f);
  EXPECT_EQ(InGame(), (std::vector<Lines>{{"init"}, {"ready"}}));
  EXPECT_TRUE(ui_->waitingPanelShown);
  Arrive("mm%-1%start%90210");
  EXPECT_FALSE(ui_->waitingPanelShown);
  // The two waits close in on the pause after the seed: still waiting at 1.25 s, running at 1.75
  // s.
  Seconds(1.25f);
  EXPECT_EQ(game->gameState(), GameState::GameState_WaitForStart);
  Seconds(0.5f);
  EXPECT_EQ(game->gameState(), GameState::GameState_RoundActive);
  // The first spawn of a round is a pair, so two balloons exist at once and hold the first two
  // Good ids.
  ASSERT_GE(spawner_->made.size(), 2u);
  EXPECT_EQ(spawner_->made[0].id, 0);
  EXPECT_EQ(spawner_->made[1].id, 1);
}

TEST_F(PopNGameManagerTest, IdsRunPerFamilyOverARound) {
  PlayRound(0);
  // 28 s stays inside the 30 s round and leaves time for negative and bonus balloons to appear.
  Seconds(28);
  std::string good, bad, bonus;
  for (const BalloonManager::Made& m : spawner_->made) {
    // Yellow and purple go into one list because they share a counter; splitting them would leave
    // gaps in each.
    std::string& into = m.type == BalloonType::Negative   ? bad
                        : m.type == BalloonType::Positive ? bonus
                                                          : good;
    // The cap only keeps the text short; the checks below read no more than the first 12
    // characters.
    if (into.size() < 24) into += std::to_string(m.id) + " ";
  }
  EXPECT_EQ(good.substr(0, 12), "0 1 2 3 4 5 ");
  EXPECT_EQ(bad.substr(0, 6), "20000 ");
  EXPECT_EQ(bonus.substr(0, 6), "40000 ");
}

TEST_F(PopNGameManagerTest, PopsAreReportedAndTotalsComeOnlyFromTheServer) {
  PlayRound(0);
  BalloonMover* purple = LiveBalloon(BalloonType::Purple);
  ASSERT_NE(purple, nullptr);
  const int32_t id = purple->balloonID();
  purple->PopBalloon(PoppedType::LocalPlayer);
  // The fields are the kind of pop, its points and the balloon's id. The kind is 2 because ann
  // owns yellow and this balloon is purple.
  EXPECT_EQ(InGame().back(), (Lines{"score", "2", "10", std::to_string(id)}));
  EXPECT_EQ(ui_->scoreP1, 0) << "nothing added by the client";

  // The long form carries a player id, that player's total, an empty field, the other player's
  // total and the popped balloon's id. Here player 7 has 10 and the other has 0.
  Arrive("mm%0%score%7%10%%0%" + std::to_string(id));
  EXPECT_EQ(ui_->scoreP1, 10);
  EXPECT_EQ(ui_->scoreP2, 0);
  // Now player 8 comes first, so 30 goes to the opponent's side and 10 to the local one: the id
  // decides the side, not the position.
  Arrive("mm%1%score%8%30%%10%5");
  EXPECT_EQ(ui_->scoreP1, 10);
  EXPECT_EQ(ui_->scoreP2, 30);
  Arrive("mm%-1%score%x%45%3%null");
  EXPECT_EQ(ui_->scoreP1, 45) << "the short form sets the local total only";
  EXPECT_EQ(ui_->scoreP2, 30);
  // Id 5 arrives a second time but is held once. Id 3 came from the short form, and the local
  // player's own confirmed pop is in the set too.
  Arrive("mm%1%score%8%40%%45%5");
  EXPECT_EQ(game_->networkPoppedIDs(), (std::set<int32_t>{3, 5, id}));
  // The total is unreadable, so nothing of the message is used: the score stays at 40 and id 9
  // does not join the set, as the size check below confirms.
  Arrive("mm%1%score%8%bad%%45%9");
  EXPECT_EQ(ui_->scoreP2, 40) << "a field that is no number drops the message";
  EXPECT_EQ(t.log().Count("PopNGameManager dropped a malformed \"score\" message"), 1u);
  Arrive("mm%1%score%8%40%%45%-1");
  EXPECT_EQ(game_->networkPoppedIDs().size(), 3u) << "-1 names no balloon";

  // Asking for an id also removes it, so one message can burst a balloon only once.
  EXPECT_TRUE(game_->NetworkPopped(5));
  EXPECT_FALSE(game_->NetworkPopped(5)) << "consumed";
}

TEST_F(PopNGameManagerTest, KindsOfLocalPops) {
  PlayRound(1);  // ann owns purple
  struct Case {
    BalloonType type;
    Lines expected;
  } cases[] = {{BalloonType::Purple, {"score", "1", "10", "3"}},
               {BalloonType::Yellow, {"score", "2", "10", "3"}},
               {BalloonType::Positive, {"score", "3", "50", "3"}},
               {BalloonType::Negative, {"score", "-1", "-20", "3"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // The handler is called directly with a made-up id 3, so no balloon of that type has to be in
    // the air.
    EXPECT_TRUE(game_->OnBalloonPopped(c.type, PoppedType::LocalPlayer, 3));
    EXPECT_EQ(InGame().back(), c.expected);
  }
  const size_t sent = InGame().size();
  // A pop that came from the other player is accepted but not sent; reporting it again would count
  // it twice.
  EXPECT_TRUE(game_->OnBalloonPopped(BalloonType::Yellow, PoppedType::NetworkedPlayer, -1));
  EXPECT_EQ(InGame().size(), sent) << "only local pops are reported";
}

TEST_F(PopNGameManagerTest, ATapOnABalloonPopsItAsTheLocalPlayers) {
  PlayRound(0);
  Engine::GameObject* eye = Engine::GameObject::Create("camera");
  game_->gameCamera = eye->AddComponent<Engine::Camera>();
  BalloonMover* yellow = LiveBalloon(BalloonType::Yellow);
  ASSERT_NE(yellow, nullptr);
  // The Ref turns null when the balloon is destroyed, so it can be checked after the tap, when the
  // raw pointer may no longer be used. The id is read beforehand for the same reason.
  const Engine::Ref<BalloonMover> tapped(yellow);
  const int32_t id = yellow->balloonID();
  Engine::GameObject* body = Engine::GameObject::Create("body");
  // The collider sits on a child object, so the tap has to find its way from the body that was hit
  // up to the mover on the parent.
  body->transform()->SetParent(yellow->transform(), false);
  body->AddComponent<Engine::SphereCollider>()->SetRadius(1);
  yellow->transform()->SetPosition({0, 0, 10});
  // The balloon is straight ahead of the camera, so a tap near the screen's corner misses it and
  // the tap at 960, 540 below hits it.
  Engine::Input::SetMousePosition({100, 100});
  Engine::Input::SetMouseButton(0, true);
  Engine::Input::SetMouseButton(0, false);
  Frames(1);
  EXPECT_NE(tapped.get(), nullptr) << "a tap beside the balloon";
  // The balloon kept moving during the frame of the missed tap, so it is put back in front of the
  // camera.
  yellow->transform()->SetPosition({0, 0, 10});
  Engine::Input::SetMousePosition({960, 540});
  Engine::Input::SetMouseButton(0, true);
  Engine::Input::SetMouseButton(0, false);
  Frames(2);
  EXPECT_EQ(tapped.get(), nullptr);
  // Yellow is ann's own colour in slot 0, so the pop is reported as kind 1.
  EXPECT_EQ(InGame().back(), (Lines{"score", "1", "10", std::to_string(id)}));
}

TEST_F(PopNGameManagerTest, AnOpponentsPopBurstsTheSameBalloonHere) {
  PlayRound(0);
  BalloonMover* yellow = LiveBalloon(BalloonType::Yellow);
  ASSERT_NE(yellow, nullptr);
  Engine::Ref<BalloonMover> popped(yellow);
  // The last field names a balloon that is in the air here. No tap happens, so the id alone must
  // make it burst and play its "pop" cue.
  Arrive("mm%1%score%8%10%%0%" + std::to_string(yellow->balloonID()));
  Frames(2);
  EXPECT_EQ(popped.get(), nullptr);
  EXPECT_NE(std::find(ui_->cues.begin(), ui_->cues.end(), "pop"), ui_->cues.end());
}

TEST_F(PopNGameManagerTest, TheEndPaysByOutcomeAndGameTime) {
  struct Case {
    const char* name;
    const char* winner;
    float gameTime;
    int32_t gems;
    const char* endText;
    // "gameover" names the winning slot, or 2 for a tie, and ann sits in slot 0. A win after 12 s
    // pays only 20 where one after 40 s pays 40. A tie counts as "won" on screen and shows the
    // results sooner.
    float delay;
  } cases[] = {{"tie", "2", 40, 20, "won", 0.5f},
               {"quick win", "0", 12, 20, "won", 1.25f},
               {"win", "0", 40, 40, "won", 1.25f},
               {"loss", "1", 40, 10, "lost", 1.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayRound(0);
    // The play time is set by hand, so a case does not have to run for 40 s.
    game_->_gameTime = c.gameTime;
    const int32_t before = game_->TotalGemsGiven();
    Arrive(std::string("mm%-1%gameover%") + c.winner);
    EXPECT_EQ(game_->gameState(), GameState::GameState_GameEnded);
    EXPECT_EQ(game_->TotalGemsGiven() - before, c.gems);
    EXPECT_EQ(ui_->endText, c.endText);
    const bool tie = std::string(c.winner) == "2";
    // A tie turns on both effects; otherwise only the winning slot's is on.
    EXPECT_TRUE(game_->player1.winnerFX->activeSelf() == (tie || std::string(c.winner) == "0"));
    EXPECT_EQ(game_->player2.winnerFX->activeSelf(), tie || std::string(c.winner) == "1");
    // The results are looked for 0.125 s before and 0.125 s after the expected delay, which pins
    // it to within a few frames.
    Seconds(c.delay - 0.125f);
    EXPECT_FALSE(ui_->resultsShown);
    Seconds(0.25f);
    EXPECT_TRUE(ui_->resultsShown);
    // A second end naming the other player as winner would add the loss payout of 10 if it were
    // counted.
    Arrive("mm%-1%gameover%1");
    EXPECT_EQ(game_->TotalGemsGiven() - before, c.gems) << "a second end is ignored";
    Engine::Object::DestroyImmediate(game_->gameObject());
    game_ = nullptr;
  }
}

TEST_F(PopNGameManagerTest, TheLocalClockEndsTheRoundAndTheServerNamesTheWinner) {
  PlayRound(0);
  // The round lasts 30 s: still active after 29.75 s, over after 30.25 s.
  Seconds(29.75f);
  EXPECT_EQ(game_->gameState(), GameState::GameState_RoundActive);
  Seconds(0.5f);
  // The local clock only stops play. The request sent names no winner, and the state stays at
  // RoundEnding until a message from the server settles the game.
  EXPECT_EQ(game_->gameState(), GameState::GameState_RoundEnding);
  EXPECT_EQ(InGame().back(), (Lines{"gameover"}));
  EXPECT_FALSE(spawner_->balloonsActive);
  Frames(2);
  EXPECT_EQ(LiveBalloon(BalloonType::Yellow), nullptr) << "balloons leave outside the round";
  // A pop that comes after the round is refused, so it can no longer change the score.
  EXPECT_FALSE(game_->OnBalloonPopped(BalloonType::Yellow, PoppedType::LocalPlayer, 0));
  Arrive("ml%-1%8");
  EXPECT_EQ(game_->gameState(), GameState::GameState_GameEnded) << "a leave after the round is a win";
  EXPECT_EQ(ui_->endText, "won");
}

TEST_F(PopNGameManagerTest, AnOpponentLeavingBeforeTheStartLeavesAfterHalfASecond) {
  MakeGame();
  Arrive("mm%-1%init%7%ann%5%8%bob%6");
  // No "start" has arrived, so there is no round to win: the client goes back to its previous room
  // instead, between 0.375 and 0.625 s later.
  Arrive("ml%-1%8");
  Seconds(0.375f);
  EXPECT_EQ(PreviousRoomJoins(), 0);
  Seconds(0.25f);
  EXPECT_EQ(PreviousRoomJoins(), 1);
}

}  // namespace
}  // namespace MiniGames::PopN
