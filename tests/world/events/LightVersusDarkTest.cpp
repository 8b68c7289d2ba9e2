// The light-versus-dark event objects: the leading side's group and the winner (ties to the dark
// side), the colour tables, the crack timeline scrubbed by progress, the destruction held at its
// end; the progress toggles by threshold, never switched back, the winner's end results, the
// kept record; the turret's status texts, join button, Ready crystals, countdown fill, spectator
// sequence, firing times and the beam of a result; the close-all when the event's progress first
// reaches 1.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/audio/CoreAudioSource.h"
#include "core/routines/WaitController.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/LocalizationDef.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/PlayableDirector.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/room/RoomEventData.h"
#include "net/replies/room/RoomEventMessage.h"
#include "support/TestRuntime.h"
#include "ui/framework/GameUIManager.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UI_ProgressScreen.h"
#include "ui/framework/WindowTestHost.h"
#include "ui/microgames/LightRayGameAudio.h"
#include "ui/microgames/UI_Window_LightRayGame.h"
#include "ui/microgames/UI_Window_LvD_Leaderboard.h"
#include "util/core/CoreDateUtils.h"
#include "world/LightRayGameSettings.h"
#include "world/events/GLOAM2023_LvD.h"
#include "world/events/GLOAM2023_LvD_ProgressObjectToggle.h"
#include "world/events/LightRayGame_Turret.h"
#include "world/events/LightRayGame_Turret_Crystal.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using LvD = GLOAM2023_LvD::LvD;

// Compares each channel within 1e-4, since colours are floats that may have gone through a blend.
// The label names the failing case inside the loops.
void ExpectColor(Color actual, Color expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-4) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-4) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-4) << what;
}

// Only the progress and the two side totals are filled in; the tests derive the winner, the
// leading group and the timeline position from these three.
std::shared_ptr<RoomEventData_LvDProgress> Progress(float progress, int32_t light, int32_t dark) {
  auto record = std::make_shared<RoomEventData_LvDProgress>();
  record->Progress = progress;
  record->LightsideTotal = light;
  record->DarksideTotal = dark;
  return record;
}

// The payload may be null, and one toggle test sends exactly that to check that the handler
// ignores it.
RoomEventMessage Event(const char* defId, std::shared_ptr<IRoomEventData> data) {
  RoomEventMessage message;
  message.DefID = defId;
  message.Username = "server";
  message.EventData = std::move(data);
  return message;
}

class LightVersusDarkTest : public ::testing::Test {
 protected:
  // The world clock is a lambda that reads now_, so tests move server time by assigning now_,
  // while Frames drives waits and blends; the two run independently. The window classes keep
  // static counters, which are cleared so that earlier tests do not count. The status texts are
  // cached before a turret can ask for them.
  LightVersusDarkTest() {
    OV::Waiters::WaitController::Init();
    CoreDateUtils::SetWorldClock([this] { return now_; });
    UI_Window_LightRayGame::ResetForTesting();
    UI_Window_LvD_Leaderboard::openings.clear();
    auto* texts = GameObject::Create("texts")->AddComponent<LocalizationChartData>();
    texts->SetInstance();
    for (auto [id, text] : std::vector<std::pair<const char*, const char*>>{{"84321", "Next game soon"}, {"84320", "Game on!"}}) {
      auto def = std::make_shared<LocalizationDef>();
      def->defID = id;
      def->localizedString = text;
      texts->CacheDef(def);
    }
    ui_ = GameObject::Create("GameUIManager")->AddComponent<GameUIManager>();
    ui_->InitInternal();
  }
  // The tests enable components by hand, so they are disabled by hand here, whether or not the
  // test did so already: MOnDisable must therefore bear a second call, and a call without an
  // enable before it. The clock lambda captures this fixture and has to be cleared before the
  // fixture is gone.
  ~LightVersusDarkTest() override {
    for (auto* lvd : events_) lvd->MOnDisable();
    for (auto* toggle : toggles_) toggle->MOnDisable();
    for (auto* turret : turrets_) turret->MOnDisable();
    CoreDateUtils::SetWorldClock({});
    UI_Window_LightRayGame::ResetForTesting();
  }

  // The runtime steps 0.01 s, so a hundred frames make a second, rounded to the nearest frame.
  // This does not advance now_.
  void Seconds(float seconds) { t_.Frames(static_cast<int>(seconds * 100 + 0.5f)); }

  // Both groups are assigned before MOnEnable, which also makes the object the current instance. A
  // caller that wants to watch the groups passes pointers to receive them. The event is listed so
  // that the destructor disables it.
  GLOAM2023_LvD* MakeEvent(GameObject** light = nullptr, GameObject** dark = nullptr) {
    auto* lvd = GameObject::Create("LvD")->AddComponent<GLOAM2023_LvD>();
    lvd->groupLightWinning = GameObject::Create("light");
    lvd->groupDarkWinning = GameObject::Create("dark");
    if (light) *light = lvd->groupLightWinning.get();
    if (dark) *dark = lvd->groupDarkWinning.get();
    lvd->MOnEnable();
    events_.push_back(lvd);
    return lvd;
  }
  // Hands the message straight to the handler, so no room event dispatch takes part and the effect
  // can be checked at once.
  void SendProgress(GLOAM2023_LvD* lvd, float progress, int32_t light, int32_t dark) {
    RoomEventMessage message = Event("84029", Progress(progress, light, dark));
    lvd->OnProgressEvent(message);
  }
  // Each director sits on its own object, so a test can switch that object off alone. It starts
  // with playOnAwake set, which lets the destruction test see the flag being cleared.
  static Engine::PlayableDirector* Timeline(const char* name, double seconds) {
    auto* director = GameObject::Create(name)->AddComponent<Engine::PlayableDirector>();
    auto asset = std::make_shared<Engine::TimelineAsset>();
    asset->fixedDuration = seconds;
    director->playableAsset = asset;
    director->playOnAwake = true;
    return director;
  }

  TestRuntime t_{0.01};
  DateTime now_{2025, 10, 20, 12, 0, 0};
  GameUIManager* ui_ = nullptr;
  std::vector<GLOAM2023_LvD*> events_;
  std::vector<GLOAM2023_LvD_ProgressObjectToggle*> toggles_;
  std::vector<LightRayGame_Turret*> turrets_;
};

TEST_F(LightVersusDarkTest, TheLeadingSideShowsItsGroupAndTiesGoDark) {
  struct Case {
    int32_t light, dark;
    bool lightShown, darkShown;
    LvD winner;
  };
  GameObject* light = nullptr;
  GameObject* dark = nullptr;
  GLOAM2023_LvD* lvd = MakeEvent(&light, &dark);
  EXPECT_EQ(GLOAM2023_LvD::instance(), lvd);
  // The group and the winner treat a tie differently: at 500 to 500 the light group is shown,
  // although the winner is the dark side. The case before leaves the dark group on, so the tie
  // really has to switch the groups over.
  for (const Case& c : {Case{300, 299, true, false, LvD::Lightside}, Case{299, 300, false, true, LvD::Darkside},
                        Case{500, 500, true, false, LvD::Darkside}}) {
    SendProgress(lvd, 0.3f, c.light, c.dark);
    const std::string what = std::to_string(c.light) + " to " + std::to_string(c.dark);
    EXPECT_EQ(light->activeSelf(), c.lightShown) << what;
    EXPECT_EQ(dark->activeSelf(), c.darkShown) << what;
    EXPECT_EQ(lvd->GetEventWinner(GLOAM2023_LvD::Event::October), c.winner) << what;
    EXPECT_EQ(lvd->GetOverallPointCount(LvD::Lightside), c.light);
    EXPECT_EQ(lvd->GetOverallPointCount(LvD::Darkside), c.dark);
    EXPECT_EQ(lvd->GetOverallPointCount(LvD::None), 0);
  }
  // The UI manager holds the last record, which later lets a toggle enabled mid-event catch up.
  // The leaderboard button passes on the same totals, 500 and 500, with the progress of 0.3.
  ASSERT_TRUE(ui_->lvdProgress);
  EXPECT_EQ(ui_->lvdProgress->LightsideTotal, 500) << "the latest record is kept";
  lvd->BtnClicked_Leaderboard();
  ASSERT_EQ(UI_Window_LvD_Leaderboard::openings.size(), 1u);
  EXPECT_EQ(UI_Window_LvD_Leaderboard::openings[0].lightPoints, 500);
  EXPECT_EQ(UI_Window_LvD_Leaderboard::openings[0].darkPoints, 500);
  EXPECT_FLOAT_EQ(UI_Window_LvD_Leaderboard::openings[0].progress, 0.3f);
  lvd->MOnDisable();
  EXPECT_EQ(GLOAM2023_LvD::instance(), nullptr);
}

TEST_F(LightVersusDarkTest, TheColourTablesFallBackToWhiteAndBlack) {
  const Color magenta{1, 0, 1, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1}, black{0, 0, 0, 1};
  const Color yellow{1, 0.92156863f, 0.015686275f, 1}, green{0, 1, 0, 1}, red{1, 0, 0, 1};
  // By index, 0 to 3 have their own colours, and every other index tried here, below or above the
  // range, falls back to white.
  ExpectColor(GLOAM2023_LvD::GetColorByIndex(0), green, "by index 0");
  ExpectColor(GLOAM2023_LvD::GetColorByIndex(1), red, "by index 1");
  ExpectColor(GLOAM2023_LvD::GetColorByIndex(2), yellow, "by index 2");
  ExpectColor(GLOAM2023_LvD::GetColorByIndex(3), magenta, "by index 3");
  ExpectColor(GLOAM2023_LvD::GetColorByIndex(4), white, "by index 4");
  ExpectColor(GLOAM2023_LvD::GetColorByIndex(9), white, "by index 9");
  ExpectColor(GLOAM2023_LvD::GetColorByIndex(-1), white, "by index -1");
  // The second table is no shifted copy of the first: both give yellow for 2, but 3 is blue here
  // and magenta there, and the fallback is black instead of white. Swapping the two calls would
  // change colours.
  ExpectColor(GLOAM2023_LvD::GetColorForAlpha(2), yellow, "for alpha 2");
  ExpectColor(GLOAM2023_LvD::GetColorForAlpha(3), blue, "for alpha 3");
  ExpectColor(GLOAM2023_LvD::GetColorForAlpha(4), magenta, "for alpha 4");
  ExpectColor(GLOAM2023_LvD::GetColorForAlpha(5), black, "for alpha 5");
  ExpectColor(GLOAM2023_LvD::GetColorForAlpha(-1), black, "for alpha -1");
}

TEST_F(LightVersusDarkTest, TheCrackTimelineIsScrubbedAndTheDestructionHeldAtItsEnd) {
  Engine::PlayableDirector* cracks = Timeline("cracks", 10);
  Engine::PlayableDirector* destruction = Timeline("destruction", 6);
  // The destruction starts on an inactive object, so the routine that begins at progress 1 has to
  // wait for it.
  destruction->gameObject()->SetActive(false);
  auto* lvd = GameObject::Create("LvD")->AddComponent<GLOAM2023_LvD>();
  lvd->vardunProgress = cracks;
  lvd->directorDestruction = destruction;
  lvd->MOnEnable();
  events_.push_back(lvd);

  // The timeline's time is the progress times its length: 0.4 of 10 s gives 4.0. The director is
  // left paused, so the cracks move only when a new record comes in.
  SendProgress(lvd, 0.4f, 1, 2);
  EXPECT_NEAR(cracks->time(), 4.0, 1e-4);
  EXPECT_EQ(cracks->state(), Engine::PlayState::Paused) << "scrubbed, not played";
  EXPECT_TRUE(lvd->WaitingForResults());
  // Progress 1 puts the cracks at 10.0 and ends the wait for results, which also sets the
  // destruction routine going.
  SendProgress(lvd, 1, 1, 2);
  EXPECT_NEAR(cracks->time(), 10.0, 1e-4);
  EXPECT_FALSE(lvd->WaitingForResults());

  Seconds(0.1f);
  EXPECT_NEAR(destruction->time(), 0.0, 1e-9) << "waits while its object is inactive";
  destruction->gameObject()->SetActive(true);
  // Only 0.1 s passes after the activation, yet the time must read 6.0: the director is put at the
  // end of its timeline. Ordinary play would have reached only about 0.1.
  Seconds(0.1f);
  EXPECT_FALSE(destruction->playOnAwake);
  EXPECT_NEAR(destruction->time(), 6.0, 1e-4);
}

class ProgressToggleTest : public LightVersusDarkTest {
 protected:
  // Each threshold gets an object that starts off and one that starts on, so both switches can be
  // seen. ons_[i] and offs_[i] follow the order of the thresholds; ends_[0] belongs to the light
  // side and ends_[1] to the dark side. The toggle is not enabled here, since the tests choose
  // when that happens relative to the first record.
  GLOAM2023_LvD_ProgressObjectToggle* MakeToggle(std::vector<float> thresholds) {
    auto* toggle = GameObject::Create("toggle")->AddComponent<GLOAM2023_LvD_ProgressObjectToggle>();
    for (float threshold : thresholds) {
      ProgressToggle t;
      t.triggerValue = threshold;
      GameObject* on = GameObject::Create("on");
      on->SetActive(false);
      GameObject* off = GameObject::Create("off");
      t.onOnTrigger = {on};
      t.offOnTrigger = {off};
      ons_.push_back(on);
      offs_.push_back(off);
      toggle->toggles.push_back(t);
    }
    for (LvD side : {LvD::Lightside, LvD::Darkside}) {
      EndEventResult r;
      r.winningSide = side;
      GameObject* shown = GameObject::Create(side == LvD::Lightside ? "lightEnd" : "darkEnd");
      shown->SetActive(false);
      r.onIfEventResult = {shown};
      ends_.push_back(shown);
      toggle->endEventResults.push_back(r);
    }
    toggles_.push_back(toggle);
    return toggle;
  }
  std::vector<GameObject*> ons_, offs_, ends_;
};

TEST_F(ProgressToggleTest, TogglesFireUpToTheProgressAndNeverSwitchBack) {
  GLOAM2023_LvD_ProgressObjectToggle* toggle = MakeToggle({0.2f, 0.6f, 0.9f});
  toggle->MOnEnable();
  RoomEventMessage message = Event("84029", Progress(0.6f, 10, 4));
  // 0.6 is chosen to equal the second threshold exactly: 0.2 and 0.6 fire, 0.9 does not.
  toggle->OnProgressEvent(message);
  EXPECT_TRUE(ons_[0]->activeSelf());
  EXPECT_FALSE(offs_[0]->activeSelf());
  EXPECT_TRUE(ons_[1]->activeSelf()) << "a threshold equal to the progress fires";
  EXPECT_FALSE(offs_[1]->activeSelf());
  EXPECT_FALSE(ons_[2]->activeSelf());
  EXPECT_TRUE(offs_[2]->activeSelf());
  EXPECT_FALSE(ends_[0]->activeSelf()) << "no end below 1";

  // A lower progress after a higher one must leave fired toggles alone, so applying a record can
  // only ever add to what has fired.
  RoomEventMessage lower = Event("84029", Progress(0.1f, 10, 4));
  toggle->OnProgressEvent(lower);
  EXPECT_TRUE(ons_[1]->activeSelf()) << "nothing switches back";
  EXPECT_FALSE(offs_[1]->activeSelf());
  // A message without a payload has to be tolerated and change nothing; the tie that follows still
  // finds the toggles as they were.
  RoomEventMessage other = Event("84029", nullptr);
  toggle->OnProgressEvent(other);

  // At 1 the last threshold fires and the end results are applied as well. With 7 to 7 only the
  // dark side's end object may appear, in line with GetEventWinner.
  RoomEventMessage tie = Event("84029", Progress(1, 7, 7));
  toggle->OnProgressEvent(tie);
  EXPECT_TRUE(ons_[2]->activeSelf());
  EXPECT_FALSE(ends_[0]->activeSelf()) << "a tie is no light win";
  EXPECT_TRUE(ends_[1]->activeSelf()) << "a tie ends dark";
}

TEST_F(ProgressToggleTest, AToggleEnabledLaterStartsFromTheKeptRecord) {
  GLOAM2023_LvD* lvd = MakeEvent();
  // The record is sent before the toggle exists, so the toggle never receives this message.
  // Enabling it has to fetch the record from the UI manager: 0.5 passes 0.25 but not 0.75.
  SendProgress(lvd, 0.5f, 1, 1);
  GLOAM2023_LvD_ProgressObjectToggle* toggle = MakeToggle({0.25f, 0.75f});
  toggle->MOnEnable();
  EXPECT_TRUE(ons_[0]->activeSelf()) << "applied at once from the UI manager's record";
  EXPECT_FALSE(ons_[1]->activeSelf());
}

TEST_F(ProgressToggleTest, ParticleEffectsStartAndStopWithTheirToggle) {
  GLOAM2023_LvD_ProgressObjectToggle* toggle = MakeToggle({0.5f});
  auto* start = GameObject::Create("startFx")->AddComponent<Engine::ParticleSystem>();
  auto* child = GameObject::Create("startChild")->AddComponent<Engine::ParticleSystem>();
  // Only the parent effect is assigned to the toggle, so the child shows that the switch reaches
  // the particle systems below it.
  child->transform()->SetParent(start->transform(), false);
  auto* stop = GameObject::Create("stopFx")->AddComponent<Engine::ParticleSystem>();
  start->emission().enabled = false;
  child->emission().enabled = false;
  toggle->toggles[0].fxOnOnTrigger = start;
  toggle->toggles[0].fxOffOnTrigger = stop;
  // The setup is called directly, without enabling the toggle; its threshold of 0.5 equals the
  // progress and fires.
  toggle->SetupWithProgressData(Progress(0.5f, 0, 0));
  EXPECT_TRUE(start->emission().enabled);
  EXPECT_TRUE(child->emission().enabled);
  EXPECT_FALSE(stop->emission().enabled);
  // A null record must simply be ignored, as nothing may have been received yet when a toggle
  // asks.
  toggle->SetupWithProgressData(nullptr);
}

// --- the turret ---

class TurretTest : public LightVersusDarkTest {
 protected:
  // The event is made first because the turret takes its colours from the leading side. The joints
  // form a chain, root to height to rotation, and the height joint starts at 0.5, the value that
  // it must return to after firing. Everything is assigned before the turret's MStart and
  // MOnEnable.
  TurretTest() {
    lvd_ = MakeEvent();
    GameObject* root = GameObject::Create("Turret");
    turret_ = root->AddComponent<LightRayGame_Turret>();
    settings_ = Engine::Asset::Make<LightRayGameSettings>();
    settings_->lightRayFireDuration = 4;
    settings_->turretCrystalColorDuration = 3;
    settings_->roundSettings = {{0.5f}, {0.5f}, {0.5f}};
    turret_->gameSettings = settings_;
    turret_->colorLightside = Color(1, 1, 0, 1);
    turret_->colorDarkside = Color(0.5f, 0, 1, 1);
    GameObject* height = GameObject::Create("height");
    height->transform()->SetParent(root->transform(), false);
    height->transform()->SetLocalPosition({0, 0.5f, 0});
    GameObject* rot = GameObject::Create("rot");
    rot->transform()->SetParent(height->transform(), false);
    turret_->jointHeightControl = height->transform();
    turret_->jointRotControl = rot->transform();
    turret_->button = GameObject::Create("join");
    status_ = GameObject::Create("status");
    turret_->groupStatus = status_;
    label_ = status_->AddComponent<Engine::UILabel>();
    turret_->labelStatus = label_;
    fill_ = GameObject::Create("fill")->AddComponent<Engine::UITexture>();
    turret_->widgetFill = {fill_};
    beam_ = GameObject::Create("beam")->AddComponent<Engine::ParticleSystem>();
    beam_->emission().enabled = false;
    turret_->fireFX = beam_;
    ground_ = GameObject::Create("ground")->AddComponent<Engine::ParticleSystem>();
    ground_->emission().enabled = false;
    turret_->fireFXGround = ground_;
    for (int i = 0; i < 3; ++i) {
      GameObject* c = GameObject::Create("crystal");
      auto* mesh = c->AddComponent<Engine::MeshRenderer>();
      // Each crystal gets a material of its own from the shared shader, so colouring one does not
      // colour the others.
      mesh->SetSharedMaterials({Engine::Asset::Make<Engine::Material>(shader_)});
      // The grey is set before the crystal's MStart, and it is the colour that the tests expect a
      // crystal to go back to after a glow.
      mesh->material()->SetColor(Color(0.2f, 0.2f, 0.2f, 1));
      auto* crystal = c->AddComponent<LightRayGame_Turret_Crystal>();
      crystal->crystalMesh = mesh;
      crystal->MStart();
      turret_->crystals.emplace_back(crystal);
      crystals_.push_back(crystal);
    }
    turret_->MStart();
    turret_->MOnEnable();
    turrets_.push_back(turret_);
  }

  // The next state's time is an absolute world time, so callers build it from now_. The round and
  // the sequence matter only to the Active state and default to none.
  void SendState(LightRayGameState state, DateTime next, int32_t round = 0, std::vector<int32_t> sequence = {}) {
    auto record = std::make_shared<RoomEventData_LvDMinigameState>();
    record->GameState = state;
    record->NextGameStateTime = next;
    record->CurrentRound = round;
    record->RoundSequence = std::move(sequence);
    RoomEventMessage message = Event("84204", record);
    turret_->OnStateEvent(message);
  }
  // A progress of 0.2 changes the lead without coming near the end of the event.
  void SendLvDLead(int32_t light, int32_t dark) { SendProgress(lvd_, 0.2f, light, dark); }
  // A minigame result is separate from the event's totals: it chooses the beam, while the lead set
  // by SendLvDLead chooses the status colour.
  void SendResult(int32_t light, int32_t dark) {
    auto record = std::make_shared<RoomEventData_LvDMinigameResults>();
    record->LightsidePoints = light;
    record->DarksidePoints = dark;
    RoomEventMessage message = Event("84207", record);
    turret_->OnResultEvent(message);
  }

  Engine::Shader* shader_ = Engine::Asset::Make<Engine::Shader>("Crystal");
  GLOAM2023_LvD* lvd_ = nullptr;
  LightRayGame_Turret* turret_ = nullptr;
  LightRayGameSettings* settings_ = nullptr;
  GameObject* status_ = nullptr;
  Engine::UILabel* label_ = nullptr;
  Engine::UITexture* fill_ = nullptr;
  Engine::ParticleSystem* beam_ = nullptr;
  Engine::ParticleSystem* ground_ = nullptr;
  std::vector<LightRayGame_Turret_Crystal*> crystals_;
};

TEST_F(TurretTest, EachStateShowsItsTextButtonAndCrystalsAndLogsItsName) {
  // Every step follows one pattern: send the state, let frames run so that the blends finish, then
  // call MUpdate by hand to refresh the text and the button. The log count of exactly one shows
  // that a state is logged when it arrives and not on each update.
  SendState(LightRayGameState::Cooldown, now_.AddSeconds(10));
  Seconds(0.5f);
  turret_->MUpdate();
  EXPECT_EQ(label_->text, "Next game soon");
  EXPECT_FALSE(turret_->button->activeSelf());
  EXPECT_TRUE(status_->activeSelf());
  EXPECT_NEAR(status_->transform()->localScale().y, 1, 1e-3) << "scaled back in";
  EXPECT_EQ(t_.log().Count("LightRay Turrent Event : Cooldown"), 1u);

  SendState(LightRayGameState::Ready, now_.AddSeconds(10));
  Seconds(0.3f);
  turret_->MUpdate();
  // Ready swaps the status text for the join button, so the two are not shown together; Cooldown
  // and Active show the text and hide the button.
  EXPECT_TRUE(turret_->button->activeSelf());
  EXPECT_FALSE(status_->activeSelf());
  for (auto* crystal : crystals_) ExpectColor(crystal->MeshColor(), Color(0, 1, 0, 1), "Ready crystal");
  EXPECT_EQ(t_.log().Count("LightRay Turrent Event : Ready"), 1u);
  // With the 0.3 s before it, this reaches 1.8 s after Ready, by which time the green must have
  // faded back.
  Seconds(1.5f);
  for (auto* crystal : crystals_) ExpectColor(crystal->MeshColor(), Color(0.2f, 0.2f, 0.2f, 1), "back after 1 s");

  // The lead is sent before the state, so the Active text can take the light side's colour at 30
  // to 10.
  SendLvDLead(30, 10);
  SendState(LightRayGameState::Active, now_.AddSeconds(10));
  Seconds(0.5f);
  turret_->MUpdate();
  EXPECT_EQ(label_->text, "Game on!");
  EXPECT_FALSE(turret_->button->activeSelf());
  ExpectColor(label_->color, Color(1, 1, 0, 1), "the leading light side's colour");
  EXPECT_EQ(t_.log().Count("LightRay Turrent Event : Active"), 1u);
}

TEST_F(TurretTest, TheFillCountsToTheNextStateAndAPastTimeCountsAsReached) {
  SendState(LightRayGameState::Cooldown, now_.AddSeconds(10));
  // Only the world clock moves here and no frame runs. Half of the 10 s gives 0.5; another 20 s
  // makes 25 of 10, which has to be capped at 1.
  now_ = now_.AddSeconds(5);
  EXPECT_NEAR(turret_->FillAmount(), 0.5f, 1e-4);
  now_ = now_.AddSeconds(20);
  EXPECT_NEAR(turret_->FillAmount(), 1, 1e-6);
  // A next time of now gives a span of zero, and one 30 s ago a negative span. Neither can be
  // divided into a fraction, so both have to count as full.
  for (double ahead : {0.0, -30.0}) {
    SendState(LightRayGameState::Cooldown, now_.AddSeconds(ahead));
    EXPECT_NEAR(turret_->FillAmount(), 1, 1e-6) << ahead;
    turret_->MUpdate();
    EXPECT_NEAR(fill_->fillAmount, 1, 1e-6) << ahead;
    ExpectColor(fill_->color, Color(0.5f, 0, 1, 1), "no lead: the dark colour");
  }
}

TEST_F(TurretTest, SpectatorsSeeTheRoundSequenceColouredByStep) {
  // At round 1 the first two steps of the sequence are shown, crystal 2 and then crystal 0;
  // crystal 1 is the third step and must stay grey. The colour goes with the step, not the
  // crystal: green then red, as GetColorByIndex gives for 0 and 1.
  SendState(LightRayGameState::Active, now_.AddSeconds(30), 1, {2, 0, 1});
  // The checks fall at 0.4, 0.8, 1.3 and 2.3 s after the state, so the first glow ends between 0.4
  // and 0.8 s and the second by 1.3 s.
  Seconds(0.4f);
  ExpectColor(crystals_[2]->MeshColor(), Color(0.2f, 0.2f, 0.2f, 1), "before the first glow ends");
  Seconds(0.4f);
  ExpectColor(crystals_[2]->MeshColor(), Color(0, 1, 0, 1), "first step green");
  ExpectColor(crystals_[0]->MeshColor(), Color(0.2f, 0.2f, 0.2f, 1), "second not yet");
  Seconds(0.5f);
  ExpectColor(crystals_[0]->MeshColor(), Color(1, 0, 0, 1), "second step red");
  Seconds(1);
  ExpectColor(crystals_[1]->MeshColor(), Color(0.2f, 0.2f, 0.2f, 1), "no third step at round 1");
}

TEST_F(TurretTest, FiringAimsThenBeamsAfterTwoSecondsAndReturnsAtTheEnd) {
  // The times below add up from this call. By 1.4 s the joints are aimed: the height has gone from
  // 0.5 to 2 and the angles stand at 75 and 180.
  turret_->Fire(LvD::Darkside);
  Seconds(1.4f);
  EXPECT_NEAR(turret_->jointHeightControl->localPosition().y, 2, 1e-3);
  EXPECT_NEAR(turret_->JointAngles().x, 75, 1e-3);
  EXPECT_NEAR(turret_->JointAngles().z, 180, 1e-3);
  Seconds(0.5f);
  EXPECT_FALSE(beam_->emission().enabled) << "no beam before 2 s";
  // This makes 2.05 s; together with the check at 1.9 s it pins the beam's start to 2 s. The
  // ground effect is then seen on at 2.25 s.
  Seconds(0.15f);
  EXPECT_TRUE(beam_->emission().enabled);
  ExpectColor(beam_->main().startColor, Color(0.5f, 0, 1, 1), "dark beam");
  EXPECT_FALSE(ground_->emission().enabled) << "the ground starts 0.2 s later";
  Seconds(0.2f);
  EXPECT_TRUE(ground_->emission().enabled);
  Seconds(1.85f);  // 4.1 s: the beam has stopped, the joints return
  // The fire duration of 4 counts from the call to Fire and not from the beam's start, which would
  // keep the beam on until 6 s.
  EXPECT_FALSE(beam_->emission().enabled);
  // Reaches 5.5 s, enough for the joints to come back to the height of 0.5 and to zero angles.
  Seconds(1.4f);
  EXPECT_NEAR(turret_->jointHeightControl->localPosition().y, 0.5f, 1e-3) << "back to the default height";
  EXPECT_NEAR(turret_->JointAngles().x, 0, 1e-3);
  EXPECT_NEAR(turret_->JointAngles().z, 0, 1e-3);
}

TEST_F(TurretTest, OnTheFakeServerTheFKeyFiresALightBeam) {
  struct Case {
    ServerMode mode;
    bool fires;
  };
  // The real server goes first, so a beam left over from the firing case cannot be mistaken for a
  // shot there.
  for (const Case& c : {Case{ServerMode::RealServer, false}, Case{ServerMode::FakeServer, true}}) {
    SCOPED_TRACE(c.fires ? "fake server" : "real server");
    auto* network = GameObject::Create("NetworkManager")->AddComponent<NetworkManager>();
    network->InitInternal();
    network->SetServerMode(c.mode);
    // The key is held over one frame and one MUpdate, then released and updated again, so it
    // amounts to a single press.
    Engine::Input::SetKey("f", true);
    Seconds(0.01f);
    turret_->MUpdate();
    Engine::Input::SetKey("f", false);
    Seconds(0.01f);
    turret_->MUpdate();
    Seconds(2.05f);
    EXPECT_EQ(beam_->emission().enabled, c.fires);
    if (c.fires) ExpectColor(beam_->main().startColor, Color(1, 1, 0, 1), "light beam");
    // Lets the shot end and the joints return before the network manager is taken down. Each pass
    // uses its own manager.
    Seconds(4);
    network->DeinitInternal();
  }
}

TEST_F(TurretTest, AResultFiresTheWinningSidesBeamUnlessTheGameWindowIsOpen) {
  struct Case {
    int32_t light, dark;
    Color beam;
  };
  // A tied result has its own colour: 3 to 3 fires a white beam, whereas a tie in the event's
  // totals goes to the dark side.
  for (const Case& c : {Case{5, 2, Color(1, 1, 0, 1)}, Case{3, 3, Color(1, 1, 1, 1)}, Case{1, 4, Color(0.5f, 0, 1, 1)}}) {
    SendResult(c.light, c.dark);
    Seconds(2.1f);
    EXPECT_TRUE(beam_->emission().enabled) << c.light << ":" << c.dark;
    ExpectColor(beam_->main().startColor, c.beam, std::to_string(c.light) + ":" + std::to_string(c.dark));
    // With the 2.1 s before it, this is 6.1 s after the result, past the end of the beam and the
    // joints' return, so the next result starts from rest.
    Seconds(4);
  }
  // While the game window is open the turret must ignore the result message, or the player's
  // turret would be fired twice.
  UI_Window_LightRayGame::exists = true;
  beam_->main().startColor = Color(0, 0, 0, 1);
  SendResult(5, 2);
  Seconds(2.1f);
  EXPECT_FALSE(beam_->emission().enabled) << "the player's own game fires the turret";
}

TEST_F(TurretTest, JoiningOpensTheGameOnlyInReadyAndSoundsWaitForTheLoadingScreen) {
  // The same call is made in two states: in Cooldown it must open nothing, so the count of one
  // after Ready belongs to the second call alone.
  SendState(LightRayGameState::Cooldown, now_.AddSeconds(10));
  turret_->EnterGame();
  EXPECT_EQ(UI_Window_LightRayGame::openCount, 0);
  SendState(LightRayGameState::Ready, now_.AddSeconds(10));
  turret_->EnterGame();
  EXPECT_EQ(UI_Window_LightRayGame::openCount, 1);
  // The window is handed the turret that opened it and the state record in force, so it can begin
  // from the current round without waiting for the next message.
  EXPECT_EQ(UI_Window_LightRayGame::openedTurret, turret_);
  ASSERT_TRUE(UI_Window_LightRayGame::openedState);
  EXPECT_EQ(UI_Window_LightRayGame::openedState->GameState, LightRayGameState::Ready);

  auto* sound = GameObject::Create("sound")->AddComponent<CoreAudioSource>();
  EXPECT_TRUE(turret_->PlayAudio(sound));
  // The progress screen is a shared instance, so one is built from the template only if none
  // exists yet. Once it is shown, the same sound that played a moment ago is refused.
  if (!UI_ProgressScreen::instance()) GameObject::Instantiate(*UI_ProgressScreen::BuildTemplate(1, 1));
  ASSERT_TRUE(UI_ProgressScreen::instance());
  UI_ProgressScreen::instance()->Show();
  EXPECT_FALSE(turret_->PlayAudio(sound));
}

// --- the close-all at the end of the event ---

class LightVersusDarkWindowTest : public uitest::WindowTest {};

TEST_F(LightVersusDarkWindowTest, TheFirstProgressAtOneClosesEveryWindowAndPopupButNotLaterOnes) {
  StartCore();
  AddTemplate("UI_Window_Plain");
  AddTemplate("UI_Window_Pop", StackType::Popup);
  // Only the crack timeline is assigned, so reaching 1 is tested here without a destruction to
  // play.
  auto* cracks = GameObject::Create("cracks")->AddComponent<Engine::PlayableDirector>();
  auto asset = std::make_shared<Engine::TimelineAsset>();
  asset->fixedDuration = 10;
  cracks->playableAsset = asset;
  auto* lvd = GameObject::Create("LvD")->AddComponent<GLOAM2023_LvD>();
  lvd->vardunProgress = cracks;
  lvd->MOnEnable();
  // Every call builds a new message with the same totals, so the progress is the only thing that
  // differs between the steps.
  auto progress = [lvd](float value) {
    RoomEventMessage message = Event("84029", Progress(value, 1, 2));
    lvd->OnProgressEvent(message);
  };
  progress(0.5f);
  ASSERT_NE(Open("UI_Window_Plain"), nullptr);
  ASSERT_NE(Open("UI_Window_Pop"), nullptr);
  progress(0.9f);
  t.Frames(2);
  EXPECT_NE(KVRTWindowManager::GetWindow("UI_Window_Plain"), nullptr) << "below 1 nothing closes";
  // The step from 0.9 to 1 is what closes the windows, the popup included. The two frames give the
  // closing time to take effect before the lookup.
  progress(1);
  t.Frames(2);
  EXPECT_EQ(KVRTWindowManager::GetWindow("UI_Window_Plain"), nullptr);
  EXPECT_EQ(KVRTWindowManager::GetWindow("UI_Window_Pop"), nullptr) << "popups close too";
  ASSERT_NE(Open("UI_Window_Plain"), nullptr);
  // The same value again must not close the reopened window: the first 1 ended the wait for
  // results, and only a record that ends that wait triggers the close-all.
  progress(1);
  t.Frames(2);
  EXPECT_NE(KVRTWindowManager::GetWindow("UI_Window_Plain"), nullptr) << "no longer waiting for results";
  // This fixture keeps no list of events, unlike the one above, so the test has to disable its
  // event itself, or it would remain the current instance.
  lvd->MOnDisable();
}

}  // namespace
