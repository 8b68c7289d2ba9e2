// The chart-driven scene markers on the sample charts, with the world's neighbours recorded:
// which marker spawns what, the spawners' decisions, the character routines, the bundle road.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CatalogueSession.h"
#include "content/BundleSpawner.h"
#include "data/features/FeatureNeighbours.h"
#include "data/features/InteractableSpawner.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarLookDefs.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "model/AvatarInfo.h"
#include "model/DenAccessoryInfo.h"
#include "support/FrameWaits.h"

namespace {

// Runs scene markers and their spawners against charts from the catalogue session, with the world
// around them replaced by lambdas. SetUp fills the shared FeatureNeighbours environment so that
// each spawn call appends a readable line to spawned_, and the tests compare those lines. A
// typical test parents a marker to a spawner, sets its ids, starts it by hand with StartManaged
// and then asks Gone whether its object was destroyed. The fields must be set before that start,
// because the marker acts on them there. The clock is fixed in SetUp so that calendar conditions
// give the same answer on every run.
class SpawnerTest : public charttest::CatalogueSession {
 protected:
  void SetUp() override {
    // The environment is global, so hooks left from elsewhere are dropped before the session
    // starts.
    FeatureNeighbours::Env() = {};
    charttest::CatalogueSession::SetUp();
    // The calendars are judged against this moment: 90401 is open then and 40006 is closed.
    SetNow(DateTime(2024, 6, 15, 12, 0, 0));
    FeatureNeighbours& env = FeatureNeighbours::Env();
    env.spawnInteractable = [this](const std::string& id, int32_t colorIndex, Engine::Transform* parent) {
      // The position goes through std::to_string, which writes six decimals, so a marker at x 3
      // gives "at 3.000000".
      spawned_.push_back("den " + id + " colour " + std::to_string(colorIndex) + " at " +
                        std::to_string(parent->position().x));
    };
    env.spawnInteractableWithColors = [this](const std::string& id, Engine::Transform*, const std::array<Engine::Color, 4>& c) {
      // Only the green of the second colour is noted. That is enough to show that _overrideColor2
      // arrives in slot 1 of the array.
      spawned_.push_back("den " + id + " colours " + std::to_string(c[1].g));
    };
    env.generateRandomName = [] { return std::string("Random"); };
    env.createNPC = [this](const std::string& name, const std::string& avatarDefID) {
      spawned_.push_back("npc " + avatarDefID + " named " + name);
      return std::make_shared<AvatarInfo>();
    };
    env.createAvatarNow = [this](const std::string& templateID, const std::shared_ptr<AvatarInfo>&, Engine::Vector3 at,
                                 Engine::Quaternion) {
      spawned_.push_back("actor " + templateID + " at " + std::to_string(at.x));
      // The actor is kept in a Ref, which turns false once the object is destroyed, while the
      // caller gets the plain pointer.
      actor_ = Engine::GameObject::Create("Actor");
      return actor_.get();
    };
    // Reads the member on every call, so a test can finish the mesh in the middle of a run by
    // setting meshBuilt_.
    env.actorMeshFinishedBuilding = [this](Engine::GameObject*) { return meshBuilt_; };
    env.actorPlayAnim = [this](Engine::GameObject*, const std::string& name, bool oneShot) {
      spawned_.push_back("anim " + name + (oneShot ? " once" : " loop"));
    };
    env.actorSetUsesActorUI = [this](Engine::GameObject*, bool uses) { usesActorUI_ = uses; };
    env.actorShowEmote = [this](Engine::GameObject*, const std::shared_ptr<AvatarEmoteDef>& emote) {
      // Game time, not wall time: the gaps between emotes are measured from these stamps.
      emoteTimes_.push_back(Engine::Time::time());
      lastEmote_ = emote ? emote->defID : "none";
    };
  }
  void TearDown() override {
    charttest::CatalogueSession::TearDown();
    // The hooks capture this fixture, so they must not outlive it. They go after the session's own
    // tear-down.
    FeatureNeighbours::Env() = {};
  }
  // A marker (under a spawner when one is given), started as the manager would start it.
  InteractableSpawnObject* Marker(Engine::GameObject* spawner, const std::string& name = "Marker") {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    if (spawner) object->transform()->SetParent(spawner->transform());
    // Set after the parent, so that 3 is the world position whatever the parent's transform is.
    object->transform()->SetPosition({3, 0, 0});
    return object->AddComponent<InteractableSpawnObject>();
  }
  static InteractableSpawner* Spawner(const std::string& calendar, const std::string& party = "", bool onPlay = false) {
    auto* spawner = Engine::GameObject::Create("Spawner")->AddComponent<InteractableSpawner>();
    spawner->calendarID = calendar;
    spawner->partyID = party;
    spawner->spawnOnPlay = onPlay;
    return spawner;
  }
  // The managed start, as the manager's pass delivers it (once).
  static void StartManaged(ManagedBehaviour* behaviour) {
    // Set by hand because this call takes the place of the manager's pass. The tests run frames
    // afterwards, and a second start would spawn again.
    behaviour->managedStarted = true;
    behaviour->MStart();
  }
  bool Gone(Engine::Ref<Engine::GameObject> object) {
    // A marker destroys itself with the engine's deferred destroy, so one frame has to pass before
    // the Ref can turn false.
    t_->Frames(1);
    return !object;
  }

  std::vector<std::string> spawned_;
  Engine::Ref<Engine::GameObject> actor_;
  bool meshBuilt_ = false;
  bool usesActorUI_ = false;
  std::vector<float> emoteTimes_;
  std::string lastEmote_;
};

// A marker may carry several ids but acts on one of them. Whatever it does, its object is gone a
// frame later, even when it had nothing to spawn.
TEST_F(SpawnerTest, AMarkerSpawnsOneThingAndGoes) {
  struct Case {
    const char* den;
    const char* accessory;
    const char* npc;
    bool overrideColours;
    std::vector<std::string> spawned;
  };
  // The first row sets a den item and a character, and only the den item comes out. The second
  // swaps the colour index for the override colours. The third yields two lines, as a character is
  // made first and its actor after it. The id "-1" counts as no id, just like an empty one.
  const Case cases[] = {
      {"1001", "", "101", false, {"den 1001 colour 2 at 3.000000"}},
      {"1001", "", "", true, {"den 1001 colours 0.500000"}},
      {"", "", "101", false, {"npc 101 named Random", "actor 22085 at 3.000000"}},
      {"-1", "", "", false, {}},
      {"", "", "", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.den) + "/" + c.npc);
    spawned_.clear();
    InteractableSpawnObject* marker = Marker(Spawner("90401")->gameObject());
    marker->denAccDefID = c.den;
    marker->avatarAccDefID = c.accessory;
    marker->npcDefID = c.npc;
    // Set for every row but visible only in the first, since the override road reports colours
    // instead of an index.
    marker->denAccColorIndex = 2;
    marker->_useOverridingColor = c.overrideColours;
    marker->_overrideColor2 = {0.25f, 0.5f, 0.75f, 1};
    // Taken before the start, because the marker may not be used once it has destroyed itself.
    Engine::Ref<Engine::GameObject> object = marker->gameObject();
    StartManaged(marker);
    EXPECT_EQ(spawned_, c.spawned);
    EXPECT_TRUE(Gone(object));
  }
}

// Each row gives the spawner one mix of conditions and the marker one den item, so the number of
// spawned lines is 0 or 1 and tells the decision.
TEST_F(SpawnerTest, SpawnersDecideByPlayFlagPartyAndCalendar) {
  struct Case {
    const char* calendar;
    const char* party;
    const char* level;
    bool onPlay, force, spawns;
  };
  // Party 7 holds back in level 90700 and lets through in level 32838. The row with spawnOnPlay
  // has both a closed calendar and the wrong level, and still spawns.
  const Case cases[] = {
      {"90401", "", "90700", false, false, true},  {"40006", "", "90700", false, false, false},
      {"40006", "", "90700", false, true, true},   // forced past a closed calendar
      {"90401", "7", "90700", false, false, false}, {"90401", "7", "32838", false, false, true},
      {"40006", "7", "90700", true, false, true},  // spawnOnPlay spawns everywhere
      {"", "", "90700", false, false, true},       // no calendar condition
      {"40998", "", "90700", false, false, true},  // a missing calendar def lets them spawn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.calendar) + " party " + c.party + " in " + c.level);
    spawned_.clear();
    // The lambda owns a copy of the level id, because the hook stays installed after this pass of
    // the loop ends.
    FeatureNeighbours::Env().currentLevelID = [level = std::string(c.level)] { return level; };
    InteractableSpawnObject* marker = Marker(Spawner(c.calendar, c.party, c.onPlay)->gameObject());
    marker->denAccDefID = "1001";
    marker->_forceSpawnWithoutInteractableSpawner = c.force;
    Engine::Ref<Engine::GameObject> object = marker->gameObject();
    StartManaged(marker);
    EXPECT_EQ(spawned_.size(), c.spawns ? 1u : 0u);
    EXPECT_TRUE(Gone(object)) << "destroyed whether it spawned or not";
  }
  // One line for the whole table: 40998 is logged as missing, while the empty id means no
  // condition and logs nothing.
  EXPECT_EQ(Logged("Failed to find CalendarChart def on Spawner"), 1u);
}

// The log line speaks of disabling, but the marker's object is destroyed as well. With the force
// flag the same marker spawns although it has no parent.
TEST_F(SpawnerTest, AMarkerWithoutASpawnerIsDisabledUnlessForced) {
  InteractableSpawnObject* lonely = Marker(nullptr, "Lonely");
  lonely->denAccDefID = "1001";
  Engine::Ref<Engine::GameObject> object = lonely->gameObject();
  StartManaged(lonely);
  EXPECT_EQ(Logged("Lonely is not under an InteractableSpawner, disabling"), 1u);
  EXPECT_TRUE(spawned_.empty());
  EXPECT_TRUE(Gone(object));

  InteractableSpawnObject* forced = Marker(nullptr, "Forced");
  forced->denAccDefID = "1001";
  forced->_forceSpawnWithoutInteractableSpawner = true;
  StartManaged(forced);
  EXPECT_EQ(spawned_.size(), 1u);
}

// Follows one character from its creation to its actor's end. Emotes and the actor UI wait for the
// mesh, then the first emote comes at once and the later ones after a drawn number of whole
// seconds.
TEST_F(SpawnerTest, CharactersAnimateOnceAndEmoteEveryFourToNineSeconds) {
  InteractableSpawnObject* marker = Marker(Spawner("90401")->gameObject());
  marker->npcDefID = "101";
  marker->npcAnimation = "Wave";
  marker->npcEmoteDef = "402";
  StartManaged(marker);
  ASSERT_TRUE(actor_);
  t_->Frames(30);
  EXPECT_TRUE(emoteTimes_.empty()) << "waits for the mesh";
  EXPECT_FALSE(usesActorUI_);
  meshBuilt_ = true;
  // Taken right after the mesh is reported as built, since the first emote must follow within a
  // tenth of a second.
  const float start = Engine::Time::time();
  // Six emotes have five gaps of at most 9 seconds, so 45 game seconds are enough. The frame limit
  // is far above that, and no real time is spent per frame.
  RunFramesUntil(*t_, [this] { return emoteTimes_.size() >= 6; }, {.realLimit = std::chrono::milliseconds(20000), .realPerFrame = std::chrono::milliseconds(0), .maxFrames = 60 * 60 * 5});
  ASSERT_GE(emoteTimes_.size(), 6u);
  EXPECT_TRUE(usesActorUI_);
  EXPECT_EQ(lastEmote_, "402");
  EXPECT_LE(emoteTimes_[0] - start, 0.1f);
  for (size_t i = 1; i < emoteTimes_.size(); ++i) {
    const float gap = emoteTimes_[i] - emoteTimes_[i - 1];
    SCOPED_TRACE(gap);
    // An emote can only fall on a frame, so a gap may miss its whole second by a little. The
    // tolerance allows for that.
    EXPECT_GE(gap, 4.0f - 0.05f);
    EXPECT_LE(gap, 9.0f + 0.05f);
    EXPECT_NEAR(gap, std::round(gap), 0.05f) << "whole seconds";
  }
  // The animation is started once as a loop and is not started again with each emote.
  EXPECT_EQ(std::count(spawned_.begin(), spawned_.end(), "anim Wave loop"), 1);
  Engine::Object::DestroyImmediate(actor_.get());
  const size_t shown = emoteTimes_.size();
  // Ten seconds is longer than the longest gap of nine, so a loop that was still running would
  // have shown another emote by the end.
  t_->Frames(60 * 10);
  EXPECT_EQ(emoteTimes_.size(), shown) << "the loop ends with the actor";
}

// The model arrives after the marker has destroyed itself, so the loading must hold all it needs
// without the marker: the position, the colours and a root to hang the model under.
TEST_F(SpawnerTest, AccessoriesLoadUnderTheirOwnRootWithTheirColours) {
  std::vector<std::string> colourings;
  FeatureNeighbours& env = FeatureNeighbours::Env();
  env.getAvatarAccessoryModel = [](const std::shared_ptr<AvatarAccessoryDef>& def,
                                   std::function<void(Engine::GameObject*)> onModel) -> Engine::Routine {
    co_yield nullptr;  // the marker is gone by now
    onModel(Engine::GameObject::Create("Model " + def->defID));
  };
  env.changeColor = [&colourings](Engine::GameObject* model, const std::array<Engine::Color, 4>& c) {
    // The model's name and the red of the first colour identify both the accessory and the colour
    // set that was used.
    colourings.push_back(model->name() + " " + std::to_string(c[0].r));
  };
  // The first pass colours with the overrides, the second with index 0 of the def. The override
  // colour is set in both, so the second also proves that it is ignored without the flag.
  for (bool overriding : {true, false}) {
    InteractableSpawnObject* marker = Marker(Spawner("90401")->gameObject());
    marker->avatarAccDefID = "701";
    marker->avatarAccColorIndex = 0;
    marker->_useOverridingColor = overriding;
    marker->_overrideColor1 = {0.5f, 0, 0, 1};
    Engine::Ref<Engine::GameObject> object = marker->gameObject();
    StartManaged(marker);
    t_->Frames(3);
    EXPECT_FALSE(object);
  }
  ASSERT_EQ(colourings.size(), 2u);
  EXPECT_EQ(colourings[0], "Model 701 0.500000") << "the override colours";
  EXPECT_NE(colourings[1], "Model 701 0.500000") << "the def's first colour set";
  size_t roots = 0;
  // The accessory's holder is looked for among the scene roots: had it been parented to the
  // marker, it would have gone with it.
  for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
    if (root->name() != "AvatarAccessory") continue;
    ++roots;
    EXPECT_FLOAT_EQ(root->transform()->position().x, 3.0f);
    ASSERT_EQ(root->transform()->childCount(), 1);
  }
  EXPECT_EQ(roots, 2u);
}

// Both readiness hooks read one local flag, so the test can hold the spawner back and then release
// it.
TEST_F(SpawnerTest, EpicDenSpawnerPlacesWallpaperAndFlooringOnce) {
  std::vector<std::string> placed;
  bool ready = false;
  FeatureNeighbours& env = FeatureNeighbours::Env();
  env.denItemManagerExists = [&ready] { return ready; };
  env.localAvatarExists = [&ready] { return ready; };
  env.spawnDenItemInWorld = [&placed](const std::shared_ptr<DenAccessoryInfo>& record, bool drag) -> Engine::Routine {
    // A drag would add a suffix, so the plain "1007" expected below also shows that the item is
    // put out without dragging.
    placed.push_back(record && record->def ? record->def->defID + (drag ? " drag" : "") : "none");
    co_return;
  };
  auto* den = Engine::GameObject::Create("EpicDen")->AddComponent<InteractableSpawnerEpicDen>();
  // Used as a wallpaper this id is refused and logged. The flooring field below holds the same id
  // and is accepted, hence exactly one placement.
  den->wallpaperID = "1007";  // a flooring item
  den->flooringID = "1007";
  den->spawnOnPlay = true;
  StartManaged(den);
  t_->Frames(3);
  EXPECT_TRUE(placed.empty()) << "waits for the den item manager and the local avatar";
  ready = true;
  t_->Frames(3);
  EXPECT_EQ(placed, (std::vector<std::string>{"1007"}));
  EXPECT_EQ(Logged("EpicDen: 1007 is not a wallpaper item"), 1u);
  EXPECT_TRUE(den->gameObject()) << "the spawner stays";
}

// Three markers share one spawner: two with an id that leads to an asset path and one whose id has
// no def. The later parts cover the kept decision, the preview flag and a marker without a
// spawner.
TEST_F(SpawnerTest, BundleSpawnersDecideOnceAndMarkersLoadThroughTheBundleRoad) {
  std::vector<std::string> loads;
  Engine::Ref<Engine::GameObject> lantern = Engine::GameObject::Create("LanternAsset");
  FeatureNeighbours::Env().loadBundledAsset = [&loads, lantern](Engine::Behaviour*, const std::string& path,
                                                                std::function<void(Engine::GameObject*)> onAsset) -> Engine::Routine {
    loads.push_back(path);
    // Holds the asset back for a frame, so the markers are still there when the log is checked
    // after the loop.
    co_yield nullptr;
    onAsset(path == "Props/Lantern" ? lantern.get() : nullptr);
  };
  auto* spawner = Engine::GameObject::Create("Bundles")->AddComponent<BundleSpawner>();
  std::vector<Engine::Ref<Engine::GameObject>> markers;
  // The repeated id makes two loads and two copies: markers do not share a result.
  for (const char* id : {"42601", "42601", "42699"}) {
    Engine::GameObject* object = Engine::GameObject::Create(std::string("Marker") + id);
    object->transform()->SetParent(spawner->transform());
    object->transform()->SetPosition({5, 1, 0});
    object->transform()->SetLocalScale({2, 2, 2});
    auto* marker = object->AddComponent<BundleSpawnObject>();
    marker->defID = id;
    StartManaged(marker);
    markers.push_back(object);
  }
  // All three markers ask the same spawner, yet the failed lookup is logged once, because the
  // spawner keeps its first decision.
  EXPECT_EQ(Logged("Failed to find CalendarChart def on Bundles"), 1u) << "an empty calendar id, asked once";
  RunFramesUntil(*t_, [&] { return !markers[0] && !markers[1]; }, {.realPerFrame = std::chrono::milliseconds(0), .maxFrames = 60});
  // Two entries also show that the marker without a def never reached the loader.
  EXPECT_EQ(loads, (std::vector<std::string>{"Props/Lantern", "Props/Lantern"}));
  EXPECT_FALSE(markers[0]);
  EXPECT_TRUE(markers[2]) << "no BundleIDDef: the marker stays, inert";
  size_t copies = 0;
  for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
    // A copy's name begins with the asset's name, so the prefix finds the copies. The asset itself
    // is a root too and has to be left out.
    if (root->name().rfind("LanternAsset", 0) != 0 || root == lantern.get()) continue;
    ++copies;
    EXPECT_FLOAT_EQ(root->transform()->position().x, 5.0f);
    EXPECT_FLOAT_EQ(root->transform()->localScale().y, 2.0f);
  }
  EXPECT_EQ(copies, 2u);

  auto* closed = Engine::GameObject::Create("Closed")->AddComponent<BundleSpawner>();
  closed->calendarID = "40006";
  EXPECT_FALSE(closed->ShouldSpawn());
  // Moves the clock after the first answer, so that a repeated calendar check could come out
  // differently.
  SetNow(DateTime(2020, 1, 1, 12, 0, 0));
  EXPECT_FALSE(closed->ShouldSpawn()) << "the first answer is kept";
  // The preview flag is looked at before the kept answer, so it opens a spawner that has already
  // said no.
  closed->preview = true;
  EXPECT_TRUE(closed->ShouldSpawn());

  Engine::GameObject* stray = Engine::GameObject::Create("Stray");
  Engine::Ref<Engine::GameObject> strayRef = stray;
  StartManaged(stray->AddComponent<BundleSpawnObject>());
  EXPECT_EQ(Logged("Stray is not under an BundleSpawner, disabling"), 1u);
  EXPECT_TRUE(Gone(strayRef));
}

}  // namespace
