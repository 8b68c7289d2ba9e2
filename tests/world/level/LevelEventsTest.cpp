// The level's scripted moments: the spawn locations of room objects (signed remainder then
// absolute value, the first listing group only, the drop-in def), the dialogue scenes (unseen
// first, then in order with the last repeated) and their prompt, the earthquake's timer, sounds,
// impulse and effects, and the sound event's play options.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Avatar_Local.h"
#include "core/CoreLocalSaveManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/routines/WaitController.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/CutsceneChartData.h"
#include "data/defs/CalendarDef.h"
#include "engine/Camera.h"
#include "engine/CameraBrain.h"
#include "engine/CameraImpulse.h"
#include "engine/VirtualCamera.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "support/TestRuntime.h"
#include "ui/journey/UI_Window_DialogueScene.h"
#include "world/LevelTouchable.h"
#include "world/level/SmallLevelScripts.h"
#include "world/PlayerCamera.h"
#include "world/Touchable.h"
#include "world/level/LevelDialogueManager.h"
#include "world/level/LevelEarthquake.h"
#include "world/level/LevelEventManager.h"
#include "world/level/LevelSoundEvent.h"

namespace {

using Engine::GameObject;

// A level event manager with groups of the given child counts, each listing its defs.
struct Groups {
  LevelEventManager* manager = nullptr;
  std::vector<GameObject*> groups;
};
// Each layout entry pairs a group's def ids with its number of spots. Spot c of group i is named
// "G<i>S<c>" and stands at (c, 0, i), so a test can tell from a name or a position which spot was
// chosen.
Groups MakeGroups(const std::vector<std::pair<std::vector<std::string>, int>>& layout) {
  Groups g;
  GameObject* root = GameObject::Create("RoomEvents");
  g.manager = root->AddComponent<LevelEventManager>();
  for (size_t i = 0; i < layout.size(); ++i) {
    GameObject* group = GameObject::Create("Group" + std::to_string(i));
    group->transform()->SetParent(root->transform(), false);
    group->AddComponent<LevelEventGroup>()->roomObjectDefIDs = layout[i].first;
    for (int c = 0; c < layout[i].second; ++c) {
      GameObject* spot = GameObject::Create("G" + std::to_string(i) + "S" + std::to_string(c));
      spot->transform()->SetParent(group->transform(), false);
      spot->transform()->SetLocalPosition({static_cast<float>(c), 0, static_cast<float>(i)});
    }
    g.groups.push_back(group);
  }
  return g;
}

TEST(LevelEventManagerTest, TheSpawnIndexTakesTheSignedRemainderThenItsAbsoluteValue) {
  TestRuntime t;
  // Def 66090 is in groups 0 and 2, and 66595 in groups 1 and 2. Pooling the groups would give
  // 66090 six spots and index 5 would pick the sixth; with the first group alone, 5 % 4 = 1 picks
  // G0S1. The last group is listed but has no spots.
  Groups g = MakeGroups({{{"66090"}, 4}, {{"66595"}, 3}, {{"66090", "66595"}, 2}, {{"70770"}, 0}});
  struct Case {
    int index;
    const char* def;
    int realIndex;
    const char* spot;
  } cases[] = {
      {5, "66090", 1, "G0S1"},  {-6, "66090", 2, "G0S2"}, {0, "66090", 0, "G0S0"}, {7, "66595", 1, "G1S1"},
      {-4, "66595", 1, "G1S1"}, {-3, "66595", 0, "G1S0"}, {3, "70770", -1, nullptr}, {1, "99999", -1, nullptr},
  };
  for (const Case& c : cases) {
    // No row expects 99, so a -1 must have been written by the call and cannot be left over.
    int real = 99;
    Engine::Transform* spot = g.manager->GetSpawnPoint(c.index, c.def, real);
    EXPECT_EQ(real, c.realIndex) << c.index << " of " << c.def;
    if (c.spot) {
      ASSERT_NE(spot, nullptr) << c.index << " of " << c.def;
      EXPECT_EQ(spot->gameObject()->name(), c.spot) << c.index << " of " << c.def << ": later groups are not consulted";
    } else {
      EXPECT_EQ(spot, nullptr) << c.index << " of " << c.def;
    }
  }
  LevelEventManager::ResetForTests();
}

TEST(LevelEventManagerTest, PlacingDropsTheFirstDefInAndLeavesAnUnlistedObjectWhereItIs) {
  TestRuntime t(0.1);
  Groups g = MakeGroups({{{"66089", "66090"}, 2}, {{"70770"}, 0}});
  // Only the second spot is turned, so the 90 degrees read back below can come only from the spot
  // at index 1.
  g.groups[0]->transform()->GetChild(1)->SetRotation(Engine::Quaternion::Euler(0, 90, 0));
  GameObject* direct = GameObject::Create("direct");
  g.manager->PlaceRoomObject(direct, "66090", 1);
  EXPECT_NEAR(Engine::Vector3::Distance(direct->transform()->position(), {1, 0, 0}), 0, 1e-5);
  EXPECT_NEAR(direct->transform()->rotation().eulerAngles().y, 90, 1e-3) << "the spot's rotation";

  GameObject* dropped = GameObject::Create("dropped");
  // Def 66089 is in the same group as 66090, yet it starts above its spot and falls, where 66090
  // was put in place directly.
  g.manager->PlaceRoomObject(dropped, "66089", 0);
  EXPECT_NEAR(dropped->transform()->position().y, 10, 1e-5) << "10 above its spot";
  // Frames of 0.1 s make this 5 s, half of the fall. The 60 frames further down bring the total to
  // 11 s, past the end at 10 s.
  t.Frames(50);
  const float halfway = dropped->transform()->position().y;
  EXPECT_GT(halfway, 0.0f);
  // An eighth of the height is left at half time, 1.25 of 10, and 0.3 is the tolerance. A fall at
  // even speed would still be at 5 and fail.
  EXPECT_LT(halfway, 10 * 0.125f + 0.3f) << "out-cubic: 1 - (1 - 0.5)^3 of the way after 5 s";
  t.Frames(60);
  EXPECT_NEAR(dropped->transform()->position().y, 0, 1e-4) << "down after 10 s";

  // The two ways to have no spot, a listed group without children and a def in no group, must both
  // leave the object where it is and log once each, hence the count of 2 below.
  for (const char* def : {"70770", "12345"}) {
    GameObject* stays = GameObject::Create("stays");
    stays->transform()->SetPosition({3, 4, 5});
    g.manager->PlaceRoomObject(stays, def, 2);
    EXPECT_EQ(stays->transform()->position(), Engine::Vector3(3, 4, 5)) << def;
  }
  EXPECT_EQ(t.log().Count("spawnPoint is NULL for RoomEvents"), 2u) << t.log().Dump();
  LevelEventManager::ResetForTests();
}

class LevelDialogueTest : public ::testing::Test {
 protected:
  // The charts are filled before any dialogue is made, since the list of available scenes is built
  // from them. Three scenes share the one cached calendar, 90401; scene 40509 names 90999, which
  // is not in the chart, and so counts as unavailable.
  LevelDialogueTest() {
    GameObject* charts = GameObject::Create("charts");
    calendars_ = charts->AddComponent<CalendarChartData>();
    calendars_->SetInstance();
    auto always = std::make_shared<CalendarDef>();
    always->headerNameToDataDict = {{"DefID", "90401"}, {"Date", "8"}};
    // The entry is loaded from the dictionary, so the dictionary has to be filled first.
    always->LoadEntry();
    calendars_->CacheDef(always);
    cutscenes_ = charts->AddComponent<CutsceneChartData>();
    cutscenes_->SetInstance();
    for (const char* id : {"40501", "40502", "40503"}) Scene(id, "90401");
    Scene("40509", "90999");
    UserInfo::Me::ResetWatchedCutscenes();
    UserInfo::Me::ClearWatchedCutscenes();
    // The record of opened windows is static, so it is cleared here and again in the destructor to
    // keep one test's scenes out of the next.
    UI_Window_DialogueScene::opened.clear();
  }
  ~LevelDialogueTest() override {
    UserInfo::Me::ClearWatchedCutscenes();
    UI_Window_DialogueScene::opened.clear();
  }
  void Scene(const char* id, const char* calendar) {
    auto scene = std::make_shared<CutsceneDef>();
    scene->defID = id;
    scene->_calendarDefId = calendar;
    cutscenes_->CacheDef(scene);
  }
  // Runs the start-up by hand in a fixed order: the dialogue's awake, the prompt's start, then the
  // dialogue's start, so the prompt has already started when the dialogue sets it up.
  LevelDialogueManager* Make(std::vector<std::string> scenes, bool inOrder = true) {
    GameObject* owl = GameObject::Create("Owl");
    prompt_ = owl->AddComponent<LevelTouchable>();
    target_ = owl->AddComponent<Touchable>();
    auto* dialogue = owl->AddComponent<LevelDialogueManager>();
    dialogue->allScenes = std::move(scenes);
    dialogue->playInOrder = inOrder;
    dialogue->MAwake();
    prompt_->MStart();
    dialogue->MStart();
    return dialogue;
  }
  // Returns every scene opened since the record was last cleared, not just those of these n taps.
  // A test that wants only the new ones clears `opened` first.
  std::vector<std::string> Touches(int n) {
    for (int i = 0; i < n; ++i) target_->TouchTap();
    std::vector<std::string> ids;
    for (const auto& o : UI_Window_DialogueScene::opened) ids.push_back(o.cutsceneDefId);
    return ids;
  }

  // As a member the runtime is built before the fixture's constructor body and destroyed after the
  // destructor's body, so both can use engine objects.
  TestRuntime t_;
  CalendarChartData* calendars_ = nullptr;
  CutsceneChartData* cutscenes_ = nullptr;
  LevelTouchable* prompt_ = nullptr;
  Touchable* target_ = nullptr;
};

TEST_F(LevelDialogueTest, UnseenScenesComeFirstThenTheyReplayInOrderWithTheLastRepeated) {
  LevelDialogueManager* dialogue = Make({"40501", "40509", "40502", "40404"});
  EXPECT_EQ(dialogue->availableScenes(), (std::vector<std::string>{"40501", "40502"}))
      << "an unavailable scene and an unknown id are left out";
  EXPECT_TRUE(prompt_->isSetUp());
  EXPECT_EQ(prompt_->offset(), Engine::Vector3(0, 0.7f, 0));
  EXPECT_FLOAT_EQ(prompt_->scale(), 0.002f);
  // Make leaves the prompt without an image of its own, so this one is supplied by the dialogue.
  EXPECT_EQ(prompt_->shownImageDefID(), "18174");
  EXPECT_TRUE(prompt_->HasNotification());
  // Marked after the start, so the dialogue has to take account of scenes watched later. Only
  // 40501 is still unseen; the tap plays it, and that alone turns the notification off.
  UserInfo::Me::MarkCutsceneWatched("40502");
  EXPECT_EQ(Touches(1), (std::vector<std::string>{"40501"}));
  EXPECT_FALSE(prompt_->HasNotification()) << "everything watched";
  UI_Window_DialogueScene::opened.clear();
  // The replay starts from the first scene although it has just been shown. Four taps on two
  // scenes take the indexes 0, 1, 1, 1.
  EXPECT_EQ(Touches(4), (std::vector<std::string>{"40501", "40502", "40502", "40502"}));
}

TEST_F(LevelDialogueTest, ThreeWatchedScenesReplayZeroOneTwoTwoTwo) {
  // Everything is watched before the dialogue starts, so there is no unseen round and the very
  // first tap is already a replay.
  for (const char* id : {"40501", "40502", "40503"}) UserInfo::Me::MarkCutsceneWatched(id);
  Make({"40501", "40502", "40503"});
  EXPECT_EQ(Touches(5), (std::vector<std::string>{"40501", "40502", "40503", "40503", "40503"}));
}

TEST_F(LevelDialogueTest, APromptWithItsOwnImageKeepsItAndNoAvailableSceneIgnoresTouches) {
  GameObject* sign = GameObject::Create("Sign");
  auto* own = sign->AddComponent<LevelTouchable>();
  own->_imageDefID = "55555";
  auto* dialogue = sign->AddComponent<LevelDialogueManager>();
  // The only scene is unavailable, so the list is empty. Repeating the last scene has no last one
  // to fall back on here, and the touch must do nothing.
  dialogue->allScenes = {"40509"};
  dialogue->MAwake();
  dialogue->MStart();
  EXPECT_EQ(own->shownImageDefID(), "55555");
  own->OnTouched();
  EXPECT_TRUE(UI_Window_DialogueScene::opened.empty());
}

class LevelEarthquakeTest : public ::testing::Test {
 protected:
  // Impulses live in a static manager, so they are cleared before and after each test to keep an
  // earlier quake from shaking this one.
  LevelEarthquakeTest() {
    OV::Waiters::WaitController::Init();
    Engine::ImpulseManager::Clear();
    GameObject* level = GameObject::Create("Quake");
    quake_ = level->AddComponent<LevelEarthquake>();
    source_ = level->AddComponent<Engine::ImpulseSource>();
    quake_->impulseSource = source_;
    start_ = Sound("start");
    loop_ = Sound("loop");
    end_ = Sound("end");
    quake_->audioEarthquakeStart = start_;
    quake_->audioEarthquakeLoop = loop_;
    quake_->audioEarthquakeEnd = end_;
    // The player camera's brain with one live virtual camera (the rig itself stays idle).
    GameObject* rig = GameObject::Create("PlayerCamera");
    rig->AddComponent<Engine::Camera>();
    brain_ = rig->AddComponent<Engine::CameraBrain>();
    rig->AddComponent<PlayerCamera>()->SetEnabled(false);
    vcam_ = GameObject::Create("WorldCam")->AddComponent<Engine::VirtualCamera>();
    // An update of zero seconds lets the brain pick its live camera without moving time on.
    brain_->ManualUpdate(0);
  }
  ~LevelEarthquakeTest() override {
    Engine::ImpulseManager::Clear();
  }
  CoreAudioSource* Sound(const std::string& name) { return GameObject::Create(name)->AddComponent<CoreAudioSource>(); }
  // Rounds to whole frames, because a quotient such as 0.3 / 0.1 may fall just under 3 in floating
  // point and lose a frame when cut off. The runtime advances first and the quake updates after
  // it, so the quake sees the new time in the same frame.
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.1f + 0.5f); ++i) {
      t_.Frames(1);
      quake_->MUpdate();
    }
  }

  // The frame length must match the 0.1 that Seconds divides by.
  TestRuntime t_{0.1};
  LevelEarthquake* quake_ = nullptr;
  Engine::ImpulseSource* source_ = nullptr;
  Engine::CameraBrain* brain_ = nullptr;
  Engine::VirtualCamera* vcam_ = nullptr;
  CoreAudioSource *start_ = nullptr, *loop_ = nullptr, *end_ = nullptr;
};

TEST_F(LevelEarthquakeTest, AQuakeRunsItsDurationThenStopsAndClearsItsSwitch) {
  // A mesh effect of the scene, its particles spawned and off.
  MeshFX* meshFX = GameObject::Create("GlowingRock")->AddComponent<MeshFX>();
  Engine::ParticleSystem* glow = GameObject::Create("Glow")->AddComponent<Engine::ParticleSystem>();
  glow->emission().enabled = false;
  meshFX->spawnedEffect = glow;
  quake_->duration = 6;
  quake_->MStart();
  // The quake puts its listener on the live camera, so without this precondition the listener
  // check below would fail for an unrelated reason.
  ASSERT_EQ(brain_->ActiveVirtualCamera(), vcam_);
  quake_->earthquakeOn = true;
  // The quake begins on this first frame, at 0.1 s, so its marks at 1.3, 4 and 6 s fall at 1.4,
  // 4.1 and 6.1 s on the clock. The checks are taken at 1.2, 1.5, 3.8, 4.3, 5.7 and 6.2 s, on
  // either side of each mark and clear of it by at least a frame.
  Seconds(0.1f);
  EXPECT_TRUE(quake_->quaking());
  EXPECT_EQ(quake_->currentSound(), start_);
  EXPECT_NEAR(quake_->EarthquakeDuration(), 6, 1e-4);
  EXPECT_NE(vcam_->gameObject()->GetComponent<Engine::ImpulseListener>(), nullptr) << "the live camera listens";
  EXPECT_FLOAT_EQ(source_->definition.amplitudeGain, 0.008f);
  EXPECT_FLOAT_EQ(source_->definition.frequencyGain, 10);
  Seconds(1.1f);
  EXPECT_EQ(quake_->currentSound(), start_);
  Seconds(0.3f);
  EXPECT_EQ(quake_->currentSound(), loop_) << "the loop 1.3 s after the start";
  Seconds(2.3f);
  EXPECT_FALSE(glow->emission().enabled) << "the level's effects wait 4 s";
  Seconds(0.5f);
  EXPECT_TRUE(glow->emission().enabled);
  Seconds(1.4f);
  EXPECT_TRUE(quake_->quaking()) << "5.7 s in";
  Seconds(0.5f);
  EXPECT_FALSE(quake_->quaking()) << "6 s in";
  // The quake resets its own switch when its time is up. Left on, the switch would ask for another
  // quake on the next update, which the 2 s at the end would show.
  EXPECT_FALSE(quake_->earthquakeOn);
  EXPECT_EQ(quake_->currentSound(), end_);
  EXPECT_FALSE(glow->emission().enabled) << "off at once";
  EXPECT_FLOAT_EQ(source_->definition.amplitudeGain, 0);
  EXPECT_FLOAT_EQ(source_->definition.frequencyGain, 0);
  Seconds(2);
  EXPECT_FALSE(quake_->quaking()) << "it stays off";
}

TEST_F(LevelEarthquakeTest, SwitchingOffEarlyStopsOnTheNextFrameAndPlaysNoLoopAfterwards) {
  quake_->MStart();
  quake_->earthquakeOn = true;
  Seconds(0.5f);
  // Half a second in, the loop sound is still waiting for its 1.3 s. The later 2 s run well past
  // that moment, so a wait that was not cancelled would replace the end sound with the loop.
  quake_->earthquakeOn = false;
  Seconds(0.1f);
  EXPECT_FALSE(quake_->quaking());
  EXPECT_EQ(quake_->currentSound(), end_);
  Seconds(2);
  EXPECT_EQ(quake_->currentSound(), end_) << "the pending loop was dropped with the quake";
}

TEST(CameraImpulseGainTest, TheGainsScaleTheSignalAndZeroGainsSilenceIt) {
  TestRuntime t;
  Engine::ImpulseManager::Clear();
  Engine::ImpulseDefinition def;
  def.duration = 1;
  def.dissipationDistance = 0;
  def.amplitudeGain = 0.008f;
  def.frequencyGain = 10;
  // The signal is direction times amplitude gain times the cosine of the phase. At emission the
  // phase is 0, so -1 × 0.008 × 1 = -0.008 whatever the frequency gain.
  Engine::ImpulseManager::Emit(def, {}, {0, -1, 0});
  EXPECT_NEAR(Engine::ImpulseManager::SignalAt({}, 1).y, -0.008f, 1e-6) << "at emission: cos 0 = 1";
  // The first impulse is removed so that it cannot add to the second. Only the amplitude gain goes
  // to 0 there; the frequency gain stays at 10, so the amplitude alone silences the signal.
  Engine::ImpulseManager::Clear();
  def.amplitudeGain = 0;
  Engine::ImpulseManager::Emit(def, {}, {0, -1, 0});
  EXPECT_FLOAT_EQ(Engine::ImpulseManager::SignalAt({}, 1).y, 0);
  Engine::ImpulseManager::Clear();
}

class LevelSoundEventTest : public ::testing::Test {
 protected:
  // The user id, the local avatar and the save manager are all static, so they are set for each
  // test and put back in TearDown.
  void SetUp() override {
    CoreLocalSaveManager::ResetInstance();
    UserInfo::Me::DbUserId = 120;
    avatar_ = GameObject::Create("me")->AddComponent<Avatar_Local>();
    Avatar_Local::SetInstance(avatar_);
  }
  void TearDown() override {
    Avatar_Local::SetInstance(nullptr);
    UserInfo::Me::DbUserId = 0;
    CoreLocalSaveManager::ResetInstance();
  }
  // Counts over the whole log, so the numbers expected in the tests are running totals across all
  // the sounds made so far. The line carries the name of the event's object and that of its
  // source.
  size_t Plays() { return t_.log().Count("#LevelSound# Howl plays WolfHowl"); }
  LevelSoundEvent* Make(LevelSoundEvent::PlayOptions option, const std::string& calendar = "") {
    GameObject* spot = GameObject::Create("Howl");
    auto* sound = spot->AddComponent<LevelSoundEvent>();
    sound->soundSource = GameObject::Create("WolfHowl")->AddComponent<CoreAudioSource>();
    sound->playOption = option;
    sound->calendarID = calendar;
    // The start comes last because it looks up the calendar id; the log entry for a missing def is
    // expected straight after it.
    sound->MStart();
    return sound;
  }
  // Walks the avatar up to the event and away again `times` times.
  void Approach(LevelSoundEvent* sound, int times) {
    for (int i = 0; i < times; ++i) {
      // The event stands at the origin, so 9.5 is within its reach and 10.5 beyond. The second
      // update at 9.5 must not play again; stepping out is what makes the next approach count.
      avatar_->transform()->SetPosition({0, 0, 9.5f});
      sound->MUpdate();
      sound->MUpdate();
      avatar_->transform()->SetPosition({0, 0, 10.5f});
      sound->MUpdate();
    }
  }

  TestRuntime t_;
  Avatar_Local* avatar_ = nullptr;
};

TEST_F(LevelSoundEventTest, EachApproachPlaysAlwaysButOncePerVisitForASessionSound) {
  LevelSoundEvent* always = Make(LevelSoundEvent::PlayOptions::Always);
  Approach(always, 3);
  EXPECT_EQ(Plays(), 3u) << t_.log().Dump();
  LevelSoundEvent* session = Make(LevelSoundEvent::PlayOptions::OncePerSession);
  Approach(session, 2);
  // Two approaches add just one play to the earlier 3. Disabling the event ends the visit and lets
  // the next approach play, which makes 5.
  EXPECT_EQ(Plays(), 4u);
  session->MOnDisable();
  Approach(session, 1);
  EXPECT_EQ(Plays(), 5u) << "a new visit plays again";
}

TEST_F(LevelSoundEventTest, ADeviceSoundPlaysOncePerUserAcrossRestarts) {
  Approach(Make(LevelSoundEvent::PlayOptions::OncePerDevice), 2);
  EXPECT_EQ(Plays(), 1u);
  // The flag is stored under the name of the sound source, not that of the event's object.
  EXPECT_TRUE(CoreLocalSaveManager::instance().GetBool("WolfHowl", true));
  t_.Restart();
  // Dropping the manager's instance means the flag has to come back from what was stored, not from
  // memory. The avatar is made anew for the restarted runtime.
  CoreLocalSaveManager::ResetInstance();
  avatar_ = GameObject::Create("me")->AddComponent<Avatar_Local>();
  Avatar_Local::SetInstance(avatar_);
  // Taking the count here makes the checks below independent of whether the log survives the
  // restart.
  const size_t before = Plays();
  Approach(Make(LevelSoundEvent::PlayOptions::OncePerDevice), 1);
  EXPECT_EQ(Plays(), before) << "the same user after a restart";
  UserInfo::Me::DbUserId = 121;
  Approach(Make(LevelSoundEvent::PlayOptions::OncePerDevice), 2);
  EXPECT_EQ(Plays(), before + 1) << "another user on the device";
}

TEST_F(LevelSoundEventTest, ACalendarGatesTheSoundAndAMissingOneIsLoggedAndGatesNothing) {
  GameObject* charts = GameObject::Create("charts");
  auto* calendars = charts->AddComponent<CalendarChartData>();
  calendars->SetInstance();
  auto never = std::make_shared<CalendarDef>();
  // The calendar's range lies far in the future, so it is known to the chart but closed while the
  // test runs.
  never->headerNameToDataDict = {{"DefID", "90402"}, {"Date", "7"}, {"RangeStart", "1/1/2100"}, {"RangeEnd", "1/2/2100"}};
  never->LoadEntry();
  calendars->CacheDef(never);
  LevelSoundEvent* gated = Make(LevelSoundEvent::PlayOptions::Always, "90402");
  EXPECT_FALSE(gated->calendarAvailable());
  Approach(gated, 1);
  EXPECT_EQ(t_.log().Count("#LevelSound# Howl plays"), 0u);
  // No def with this id was cached. Unlike a dialogue scene, which is left out when its calendar
  // is missing, the sound logs the failure and then plays as if it had no calendar.
  LevelSoundEvent* missing = Make(LevelSoundEvent::PlayOptions::Always, "90777");
  EXPECT_EQ(t_.log().Count("Failed to find CalendarChartEnabling def Howl"), 1u);
  Approach(missing, 1);
  EXPECT_EQ(t_.log().Count("#LevelSound# Howl plays"), 1u);
}

}  // namespace
