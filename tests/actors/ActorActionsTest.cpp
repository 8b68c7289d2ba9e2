// What the local player makes the avatar do: actions (camera-facing turn, slide actions,
// cancelers, the suit's dance), emotes and chat as the server receives them, the host-game
// announcement, and the rides' entry checks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/MoverRig.h"
#include "data/charts/AvatarActionChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarLookDefs.h"
#include "data/features/MiniGameDefs.h"
#include "world/interactive/InteractiveSlide.h"
#include "world/interactive/InteractiveTeleporter.h"
#include "core/audio/AudioMappings.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/audio/KVRTAudioManager.h"
#include "world/audio/SuitAudioPlayer.h"

namespace {

using namespace ActorTests;

// Adds an action chart to the mover rig. The ride registries and the play watcher are static and
// outlive a test, so the fixture clears them to keep one test's rides and callbacks out of the
// next.
class ActorActionsTest : public MoverRig {
 protected:
  ActorActionsTest() {
    actions_ = GameObject::Create("AvatarActionChartData")->AddComponent<AvatarActionChartData>();
    actions_->SetInstance();
    InteractiveSlide::ClearRegistry();
    InteractiveTeleporter::ClearRegistry();
  }
  ~ActorActionsTest() override {
    InteractiveSlide::ClearRegistry();
    InteractiveTeleporter::ClearRegistry();
    // The dance test's watcher captures a local vector by reference; left in place, it would write
    // to a dead object once that test has returned.
    CoreAudioManager::playWatcher = nullptr;
  }
  // Puts the new def into the chart and returns it, so a test can pass either the def or, as the
  // dance test does, just its id.
  std::shared_ptr<AvatarActionDef> ActionDef(const std::string& id, const std::string& animation,
                                             bool faceCamera = false, float degrees = -1) {
    auto def = std::make_shared<AvatarActionDef>();
    def->defID = id;
    def->animationName = animation;
    def->rotateTowardCamera = faceCamera;
    def->rotateDegrees = degrees;
    actions_->CacheDef(def);
    return def;
  }
  // The chat texts the server received ("<text>%<chat type>").
  std::vector<std::string> TakeChat() {
    // Taking also empties the record, so each call returns only the texts sent since the previous
    // one; the room is dropped.
    std::vector<std::string> out;
    for (const auto& [text, room] : net_.real().messages) out.push_back(text);
    net_.real().messages.clear();
    return out;
  }
  static float Yaw(Engine::Transform* t) {
    // fmod keeps the sign, so a yaw of -150 stays -150 and the added 360 makes it 210, comparable
    // with the facings in the cases.
    float y = std::fmod(t->eulerAngles().y, 360.0f);
    return y < 0 ? y + 360 : y;
  }

  AvatarActionChartData* actions_ = nullptr;
};

// From yaw 20 the turn to 150 is 130 degrees and the one to 210 is 170, so 150 wins. From 300 they
// are 150 and 90, so 210 wins; from 100 they are 50 and 110, so 150 wins again.
TEST_F(ActorActionsTest, ACameraFacingActionTurnsToTheNearerOfTheTwoFacings) {
  const auto wave = ActionDef("500", "Wave", true, 30);  // facings 150 and 210 (-150)
  struct Case {
    float yaw;
    float facing;
  } cases[] = {{20, 150}, {300, 210}, {100, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    Avatar_Local* local = MakeLocal(true);
    local->transform()->SetRotation(Engine::Quaternion::Euler(0, c.yaw, 0));
    local->Action(wave);
    // The steps give the turn time to finish; the empty node queue below shows that the action has
    // been used up and is not still pending.
    Step({local->Mover()}, 90);
    EXPECT_NEAR(Yaw(local->transform()), c.facing, 0.6f);
    EXPECT_EQ(local->Mesh()->CurrentAnimationName(), "Wave");
    EXPECT_FALSE(local->Mover()->HasUpdateNodeQueue());
    // Each case starts with a fresh avatar, so no rotation or animation carries over from the one
    // before.
    Engine::Object::DestroyImmediate(local->gameObject());
  }
}

TEST_F(ActorActionsTest, ActionsReachTheServerEvenWhenTheDisplayIsCancelled) {
  const auto sit = ActionDef("501", "Sit");
  Avatar_Local* local = MakeLocal(true);
  Actor_Mover_World* mover = local->Mover();

  // While sliding: a slide-action node with only the def id, and a slide node locally.
  mover->SetState(ActorMoverState::Slide);
  local->Action(sit);
  Step({mover}, 1);
  EXPECT_EQ(TakeMoves(), (std::vector<Strings>{{"6", "0", "0", "0", "0", "501"}}));
  ASSERT_EQ(mover->SlideUpdateNodeQueue().size(), 0u) << "the slide step played it";
  EXPECT_EQ(local->Mesh()->CurrentAnimationName(), "Sit");

  // Walking: the action is held until the avatar stops, then sent at the final position.
  mover->SetState(ActorMoverState::MoveInWorld);
  // The slide part left "Sit" as the current animation; without this reset the last animation
  // check could pass on that old value.
  local->Mesh()->PlayAnim("Movement", false);
  local->AddActionCanceler([] { return true; });
  local->transform()->SetRotation(Engine::Quaternion::Euler(0, 45, 0));
  local->Action(sit);
  // The canceler refuses only the local display: the node for the server is held all the same,
  // while the mover's queue stays empty.
  ASSERT_TRUE(AvatarXtHandler::CachedActionNode().has_value());
  EXPECT_FALSE(mover->HasUpdateNodeQueue()) << "the canceler refuses the local display";
  local->ClearActionCancelers();
  mover->NavigateToPos({0, 0, 2});
  local->Action(sit);  // where the avatar stands now: it walks there again after the path
  Step({mover}, 240);
  EXPECT_FALSE(mover->HasUpdateNodeQueue());
  // The walk may have sent moves of its own, so only the last message is checked, which must be
  // the held action. The size is asserted first because index 5 is read below.
  const std::vector<Strings> sent = TakeMoves();
  ASSERT_FALSE(sent.empty());
  ASSERT_EQ(sent.back().size(), 6u);
  EXPECT_EQ(sent.back()[0], "5");
  EXPECT_EQ(sent.back()[5], "501");
  EXPECT_EQ(local->Mesh()->CurrentAnimationName(), "Sit");

  // A tap drops the held action unsent.
  local->Action(sit);
  local->NavigatePlayerOnWorldTap(0, 0);
  EXPECT_FALSE(AvatarXtHandler::CachedActionNode().has_value());
}

// Suit type and string together choose the dance. Dance with an empty string takes the middle part
// of "x&901&y", hence def 901; "FigureSkater" leads to def 18720 despite the same reference; the
// Scale suit keeps the plain dance 1858 and must cause no sound at all, not even on the tap.
TEST_F(ActorActionsTest, ADanceSuitPlaysItsOwnDanceAndTheNextTapStopsItsMusic) {
  ActionDef("1858", "Dance");
  ActionDef("901", "SuitDance");
  ActionDef("18720", "Skate");
  struct Case {
    const char* name;
    SpecialPropertyType type;
    const char* suitString;
    const char* played;
    std::vector<std::string> music;
  } cases[] = {
      {"dance suit", SpecialPropertyType::Dance, "", "SuitDance", {"PlaySound Start77", "PlaySound Loop77", "PlaySound Stop77"}},
      {"figure skater", SpecialPropertyType::Dance, "FigureSkater", "Skate",
       {"PlaySound Start77", "PlaySound Loop77", "PlaySound Stop77"}},
      {"no special dance", SpecialPropertyType::Scale, "", "Dance", {}},
  };
  // Suit "77" plays its start and loop sounds and, when it stops, its stop sound.
  auto* audio = GameObject::Create("KVRTAudioManager")->AddComponent<KVRTAudioManager>();
  audio->SetInstance();
  auto* mapping = Engine::Asset::Make<SuitAudioMapping>();
  auto sound = [](const char* name) { return GameObject::Create(name)->AddComponent<CoreAudioSource>(); };
  mapping->suitAudioMaps = {{"suit", "77", sound("Start77"), sound("Loop77"), sound("Stop77"), false, false}};
  audio->suitAudioMapping = mapping;
  auto* player = GameObject::Create("SuitAudioPlayer")->AddComponent<SuitAudioPlayer>();
  player->MStart();
  std::vector<std::string> played;
  CoreAudioManager::playWatcher = [&played](const std::string& call) { played.push_back(call); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The watcher keeps adding to one vector across the cases, so it is emptied to compare each
    // case's calls alone.
    played.clear();
    Avatar_Local* local = MakeLocal(true);
    auto suit = std::make_shared<AvatarAccessorySetDef>();
    suit->defID = "77";
    suit->specialPropertyType = c.type;
    suit->specialPropertyString = c.suitString;
    suit->specialPropertyRef = "x&901&y";
    // The suit has to be on before the action starts, since the dance is chosen from it.
    local->Mesh()->activeAccessorySetDef = suit;
    local->Action("1858");
    Step({local->Mover()}, 2);
    EXPECT_EQ(local->Mesh()->CurrentAnimationName(), c.played);
    // A tap takes screen coordinates, so the ground point 5 units along z is projected first.
    const Engine::Vector2 tap = ScreenOf({0, 0, 5});
    local->NavigatePlayerOnWorldTap(tap.x, tap.y);
    // Compared only after the tap: the start and loop sounds belong to the dance, and the tap adds
    // the stop sound as the third call.
    EXPECT_EQ(played, c.music);
    Engine::Object::DestroyImmediate(local->gameObject());
  }
}

TEST_F(ActorActionsTest, EmotesAndChatAsTheServerReceivesThem) {
  Avatar_Local* local = MakeLocal(true);
  auto wink = std::make_shared<AvatarEmoteDef>();
  wink->defID = "12";
  // The extra text follows the emote id after a bar, giving "12|x%2"; the empty text in the next
  // call drops the bar as well, giving "12%2".
  local->Emote(wink, "x", false);
  local->Emote(wink, "", false);
  local->Chat("33010", 1);
  std::vector<std::string> phrases;
  // The handler is attached after phrase 33010 was sent, so it can only see 33011; "hello", sent
  // with chat type 0, reaches the server but not the handler.
  local->OnBubbleChat = [&](const std::string& id) { phrases.push_back(id); };
  local->Chat("33011", 1);
  local->Chat("hello", 0);
  EXPECT_EQ(TakeChat(), (std::vector<std::string>{"12|x%2", "12%2", "33010%1", "33011%1", "hello%0"}));
  EXPECT_EQ(phrases, std::vector<std::string>{"33011"});

  auto duel = std::make_shared<MiniGameDef>();
  duel->defID = "40801";
  local->ShowHostPVP(duel);
  // The earlier TakeChat emptied the record, so these two messages, in this order, come from the
  // announcement alone.
  EXPECT_EQ(TakeChat(), (std::vector<std::string>{"-2%2", "40801%12"}));
}

TEST_F(ActorActionsTest, RidesStartOnlyFromTheGroundAndOncePerKind) {
  Avatar_Local* local = MakeLocal(true);
  Actor_Mover_World* mover = local->Mover();
  InteractiveSlide* slide = GameObject::Create("s1")->AddComponent<InteractiveSlide>();
  // The test enables the rides by hand; from then on they can be found by their object names, "s1"
  // and "t1".
  slide->MOnEnable();
  InteractiveTeleporter* teleporter = GameObject::Create("t1")->AddComponent<InteractiveTeleporter>();
  teleporter->MOnEnable();

  mover->SetState(ActorMoverState::Flight);
  local->BeginSlide("s1", 0);
  local->BeginTeleporter("t1");
  EXPECT_EQ(local->CurrentSlide(), nullptr);
  EXPECT_EQ(local->CurrentTeleporter(), nullptr);
  EXPECT_EQ(mover->State(), ActorMoverState::Flight);
  // The log line ends with the avatar's state and the current teleporter. None is current here, so
  // the end is empty; the later refusal names t1 there.
  EXPECT_EQ(net_.t().log().Count("(Avatar_Local) me failed teleport t1, Flight, "), 1u);

  mover->SetState(ActorMoverState::MoveInWorld);
  // The state now allows a ride, so it is the unknown name alone that makes this start fail.
  local->BeginSlide("missing", 0);
  EXPECT_EQ(local->CurrentSlide(), nullptr);
  EXPECT_EQ(net_.t().log().Count("Unable to find registered slide with name: missing"), 1u);
  local->BeginSlide("s1", 0);
  EXPECT_EQ(local->CurrentSlide(), slide);
  EXPECT_EQ(mover->State(), ActorMoverState::SlideTransition);
  // A second start while the first is current changes nothing.
  mover->SetState(ActorMoverState::MoveInWorld);
  // The state was set back to MoveInWorld by hand so that the ground check cannot be what refuses.
  // Had the slide started again, the state would have become SlideTransition.
  local->BeginSlide("s1", 0);
  EXPECT_EQ(mover->State(), ActorMoverState::MoveInWorld);
  local->FinishSlide();
  EXPECT_EQ(local->CurrentSlide(), nullptr);

  local->BeginTeleporter("t1");
  EXPECT_EQ(local->CurrentTeleporter(), teleporter);
  EXPECT_EQ(mover->State(), ActorMoverState::SlideTransition);
  // The same method as for the slide: with the ground state restored, only the teleporter already
  // in use can stop the second start, and this refusal is logged.
  mover->SetState(ActorMoverState::MoveInWorld);
  local->BeginTeleporter("t1");
  EXPECT_EQ(mover->State(), ActorMoverState::MoveInWorld);
  EXPECT_EQ(net_.t().log().Count("(Avatar_Local) me failed teleport t1, MoveInWorld, t1"), 1u);
  local->FinishTeleporter();
  EXPECT_EQ(local->CurrentTeleporter(), nullptr);
}

}  // namespace
