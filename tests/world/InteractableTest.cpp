// Placed accessories out of real bundle files in the object cache: the spawn road with a colour
// index or four override colours, the wait for an active parent, the parts the data object asks
// for (social spots shown by actor count, attachments, portal, perches, sphere), and the failures
// of an unknown def or a missing data bundle; the toolkit's pivots, look-ups and climb rule. No
// managed loop runs here, so each test starts its interactable by hand.
#include "world/Interactable.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/BundleSession.h"
#include "data/charts/DenAccessoryChartData.h"
#include "data/defs/DenDefs.h"
#include "data/features/FeatureNeighbours.h"
#include "dens/DenItemPortal.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"
#include "minigames/framework/MiniGameSplash.h"
#include "model/DenAccessoryInfo.h"
#include "util/GetLayer.h"
#include "world/DenAccessoryDataObject.h"
#include "world/interactive/Perchable.h"

namespace {

using bundletest::EncodeBundle;
using bundletest::WriteBytes;
using Engine::GameObject;

// SetUp registers two defs but writes a bundle for the sofa alone, so 7001 can be built whole and
// 7002 has a def with no data behind it. A test spawns an interactable, gives it its managed start
// through Started, then lets frames run until Built reports the end of the build. Only after that
// are the parts, the log counts and the parent nodes checked, because the data and the model
// arrive over frames and not inside the spawn call.
class InteractableTest : public bundletest::BundleSession {
 protected:
  void SetUp() override {
    BundleSession::SetUp();
    // A fatal failure in the base SetUp returns from that function only, so it has to be asked for
    // here or the set-up would go on with a half-made session.
    if (HasFatalFailure()) return;
    StartObjectCache();
    dens_ = GameObject::Create("dens")->AddComponent<DenAccessoryChartData>();
    // The climb test looks its def up through the static GetDefWithDefID, which needs this chart
    // to be the shared instance.
    dens_->SetInstance();
    // The first digit tells the colour set and the second the slot: "21" is the first colour of
    // the set at index 1.
    AddDef("7001", "Sofa_Item", "Sofa", {{"11", "12", "13", "14"}, {"21", "22", "23", "24"}});
    AddDef("7002", "Missing_Item", "Missing", {});
    // Four social spots needing 0, 1, 2 and 3 actors (the first under "seat", a mini-game on the
    // second with a radius of 3), an attachment under "lamp" and a portal; the model has two
    // "collision" nodes, one of them named with "ice", a box, a store pivot and a perch node.
    const std::string sofa = "assets/bundledassets/denaccessories/sofa/data/";
    // The file goes where the def itself says its cached bundle lies, before any spawn asks for
    // it. The data asset names the prefab by its full path, so both entries build their paths from
    // the same string and must stay in step.
    WriteBytes(*Def("android_denaccessories_sofa_data")->BundleCacheFilePath(),
               EncodeBundle({{7, sofa + "data.asset", R"({"type":"DenAccessoryDataObject"})",
                              R"({"asset":{"asset":")" + sofa + R"(sofa.prefab"},)"
                              R"("socialInfo":[{"attachNodeName":"seat","interactiveCount":0},)"
                              R"({"interactiveCount":1,"customLogic":2,"minigameRef":"88","interactiveRadius":3},)"
                              R"({"interactiveCount":2},{"interactiveCount":3}],)"
                              R"("attachmentInfo":[{"attachNodeName":"lamp","localPosition":{"x":0,"y":2,"z":0}}],)"
                              R"("portalInfo":{"portalTouchable":[{}]}})"},
                             {1, sofa + "sofa.prefab", "",
                              R"({"name":"Sofa","children":[{"name":"box_collider","position":{"x":0,"y":0.5,"z":0}},)"
                              R"({"name":"Seat_1"},{"name":"Lamp_Top"},{"name":"collision_ice"},{"name":"Top_Collision"},)"
                              R"({"name":"StorePivot"},{"name":"attach_sit"}]})"}}));
  }
  // Registers a def in the chart; the bundle name given here also forms the data path, as in
  // DenAccessories/Missing/Data for "Missing".
  void AddDef(const char* id, const char* name, const char* bundle, std::vector<std::vector<std::string>> colors) {
    auto def = std::make_shared<DenAccessoryDef>();
    def->defID = id;
    def->defName = name;
    def->bundleID = bundle;
    def->colorDefIDs = std::move(colors);
    dens_->CacheDef(def);
  }
  // The interactable the last spawn made.
  static Interactable* Last() {
    // Keeps the last one listed, inactive ones included. With several alive the answer would hang
    // on the listing order, so tests that use it keep one interactable at a time.
    Interactable* found = nullptr;
    for (Interactable* each : Engine::FindObjectsOfType<Interactable>(true)) found = each;
    return found;
  }
  // The managed start the level's loop would give it.
  static Interactable* Started(Interactable* item) {
    // A null passes through, so that the caller's own assertion can report it.
    if (item) item->MStart();
    return item;
  }
  // True means the build has ended, not that it succeeded: the accessory without a data bundle
  // gets here too.
  bool Built(Interactable* item) {
    return Frames([item] { return item->built(); });
  }
  DenAccessoryChartData* dens_ = nullptr;
};

TEST_F(InteractableTest, ASpawnWithOverrideColoursBuildsItsPartsOnTheInteractableLayer) {
  GameObject* spawnPoint = GameObject::Create("spawn");
  // Position and scale both differ from the defaults, so finding them on an object without a
  // parent shows that they were copied.
  spawnPoint->transform()->SetPosition({4, 0, 2});
  spawnPoint->transform()->SetLocalScale({2, 2, 2});
  const std::array<Engine::Color, 4> colors{Engine::Color(1, 0, 0, 1), Engine::Color(0, 1, 0, 1),
                                            Engine::Color(0, 0, 1, 1), Engine::Color(1, 1, 1, 1)};
  Interactable::Spawn("7001", spawnPoint->transform(), colors);
  Interactable* item = Started(Last());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->gameObject()->name(), "Interactable");
  EXPECT_EQ(item->transform()->parent(), nullptr) << "not made a child of the spawn point";
  EXPECT_EQ(item->transform()->position(), (Engine::Vector3{4, 0, 2}));
  EXPECT_EQ(item->transform()->localScale(), (Engine::Vector3{2, 2, 2}));
  ASSERT_TRUE(Built(item)) << t_->log().Dump();

  ASSERT_NE(item->denAccessoryInfo, nullptr);
  // With override colours no colour set of the def is used, so the ids read "-1" where index 0
  // would have given "11".
  EXPECT_EQ(item->denAccessoryInfo->color1DefID(), "-1");
  EXPECT_EQ(item->denAccessoryInfo->color4DefID(), "-1");
  EXPECT_EQ(item->denAccessoryInfo->invId, -1);
  ASSERT_NE(item->meshCollider, nullptr);
  // Both nodes match whatever the letter case, and collision_ice comes first in the prefab, so
  // simply taking the first match would fail here.
  EXPECT_EQ(item->meshCollider->gameObject()->name(), "Top_Collision") << "the node named with ice is dropped";
  ASSERT_NE(item->boxCollider, nullptr);
  ASSERT_NE(item->sphereCollider, nullptr);
  // The radius comes from the second social spot, the only entry that gives one.
  EXPECT_EQ(item->sphereCollider->radius(), 3.0f);
  ASSERT_NE(item->storePivot, nullptr);
  EXPECT_EQ(item->storePivot->gameObject()->name(), "StorePivot");
  EXPECT_NE(item->gameObject()->GetComponent<Perchable>(), nullptr);
  ASSERT_NE(item->gameObject()->GetComponent<Engine::Rigidbody>(), nullptr);
  EXPECT_TRUE(item->gameObject()->GetComponent<Engine::Rigidbody>()->isKinematic());
  EXPECT_EQ(item->gameObject()->layer(), GetLayer::InteractableCollision());

  const auto& spots = item->interactiveDenAccessoryObjects;
  // The spots keep the order of socialInfo, so the spot at index i is the one that needs i actors.
  ASSERT_EQ(spots.size(), 4u);
  // The data says "seat" and the node is Seat_1: part of the name is enough and case does not
  // count.
  EXPECT_EQ(spots[0]->transform()->parent()->gameObject()->name(), "Seat_1");
  EXPECT_EQ(spots[1]->transform()->parent(), item->transform()) << "no node name: under the object";
  EXPECT_EQ(spots[0]->name(), "InteractablesocialInfo");
  ASSERT_NE(spots[1]->GetComponent<MiniGameSplash>(), nullptr);
  EXPECT_EQ(spots[1]->GetComponent<MiniGameSplash>()->miniGameID, "88");
  for (const auto& spot : spots) EXPECT_FALSE(spot->activeSelf()) << "spots start hidden";
  // No entry names an object of its own, which is logged once per entry; the spot or attachment
  // object is made all the same.
  EXPECT_EQ(Logged("ObjectReference is NULL for Sofa_Item"), 5u) << "four spots and the attachment";

  ASSERT_EQ(item->attachedObjects.size(), 1u) << "the interactable spawns its own attachments";
  EXPECT_EQ(item->attachedObjects[0]->transform()->parent()->gameObject()->name(), "Lamp_Top");
  EXPECT_EQ(item->attachedObjects[0]->transform()->localPosition(), (Engine::Vector3{0, 2, 0}));
  EXPECT_TRUE(item->attachedObjects[0]->activeSelf());

  Engine::Transform* portal = item->transform()->Find("DenItemPortal-Main");
  ASSERT_NE(portal, nullptr) << "without a den item the portal hangs under the object";
  ASSERT_NE(portal->gameObject()->GetComponent<DenItemPortal>(), nullptr);
  EXPECT_EQ(portal->gameObject()->GetComponent<DenItemPortal>()->interactable.get(), item);

  // With two actors the spots needing 1 and 2 show. The one needing 3 has too few, and the one
  // needing 0 stays hidden although two is more than enough.
  item->UpdateSocialActions(2);
  const bool shown[] = {false, true, true, false};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(spots[i]->activeSelf(), shown[i]);
    EXPECT_EQ(item->interacting()[i], shown[i]);
  }
  EXPECT_EQ(Interactable::FindInteractable(spots[0]->transform()), item) << "from a deep node";
}

TEST_F(InteractableTest, AColourIndexPicksTheDefsColourSetAndOneOutsideTheListTheDefaults) {
  struct Case {
    int32_t index;
    const char* first;
  };
  // The def has two sets, so index 1 gives "21" and 0 gives "11", while 5 is past the end and must
  // come out as "11" without failing.
  const Case cases[] = {{1, "21"}, {0, "11"}, {5, "11"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    Interactable::Spawn("7001", c.index, nullptr);
    Interactable* item = Started(Last());
    // The colours are settled as soon as the info exists, so there is no need to wait for the
    // model.
    ASSERT_TRUE(Frames([item] { return item->denAccessoryInfo != nullptr; }));
    EXPECT_EQ(item->denAccessoryInfo->color1DefID(), c.first);
    // Destroyed at once, so that Last in the next round cannot find this one.
    Engine::Object::DestroyImmediate(item->gameObject());
  }
}

TEST_F(InteractableTest, ASpawnUnderAnInactiveParentWaitsUntilItIsActive) {
  GameObject* parent = GameObject::Create("inactive");
  parent->SetActive(false);
  // OnCreated hands the interactable back, so it can be put under the inactive parent before its
  // start; started first, it would already have been free to build.
  Interactable* item = Interactable::OnCreated("7001", 0, nullptr, nullptr);
  item->transform()->SetParent(parent->transform(), false);
  item->MStart();
  // A fixed number of frames, since there is no event to wait for; the absent Rigidbody shows that
  // building has not begun.
  t_->Frames(10);
  EXPECT_EQ(item->gameObject()->GetComponent<Engine::Rigidbody>(), nullptr) << "nothing before it is active";
  // Activating the parent is enough: the start already made goes on by itself and is not called
  // again.
  parent->SetActive(true);
  ASSERT_TRUE(Built(item)) << t_->log().Dump();
  EXPECT_NE(item->gameObject()->GetComponent<Engine::Rigidbody>(), nullptr);
}

TEST_F(InteractableTest, AnUnknownDefOrAMissingDataBundleBuildsNothingAndIsLogged) {
  Interactable* unknown = Started(Interactable::OnCreated("9999", 0, nullptr, nullptr));
  t_->Frames(5);
  // Exactly one entry after five frames: the look-up fails once and is not repeated each frame.
  EXPECT_EQ(Logged("denAccInfo is NULL"), 1u);
  EXPECT_EQ(unknown->gameObject()->GetComponent<Engine::Rigidbody>(), nullptr);
  EXPECT_EQ(unknown->transform()->childCount(), 0);

  Interactable* missing = Started(Interactable::OnCreated("7002", 0, nullptr, nullptr));
  // The build still has to end without data, or whatever waits for built() would hang.
  ASSERT_TRUE(Built(missing)) << t_->log().Dump();
  EXPECT_EQ(Logged("Data NOT FOUND for Missing_Item at path DenAccessories/Missing/Data"), 1u) << t_->log().Dump();
  EXPECT_EQ(Logged("gLoadedAsset is NULL"), 1u);
  EXPECT_EQ(missing->dataObject(), nullptr);
  EXPECT_TRUE(missing->interactiveDenAccessoryObjects.empty());
  EXPECT_EQ(missing->transform()->Find("DenItemPortal-Main"), nullptr);
}

TEST_F(InteractableTest, StorePivotsAndTheClimbRule) {
  GameObject* model = GameObject::Create("Model");
  EXPECT_EQ(Interactable::GetStorePivot(model, false), nullptr) << "none";
  GameObject::Create("storepivot_a")->transform()->SetParent(model->transform(), false);
  EXPECT_NE(Interactable::GetStorePivot(model, false), nullptr) << "one";
  GameObject::Create("StorePivot_b")->transform()->SetParent(model->transform(), false);
  // Two candidates are ambiguous and give none, unless the flag is set as in the next call.
  EXPECT_EQ(Interactable::GetStorePivot(model, false), nullptr) << "two";
  Engine::Transform* pet = Interactable::GetStorePivot(model, true);
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->parent(), model->transform());

  auto record = std::make_shared<DenAccessoryInfo>(DenAccessoryChartData::GetDefWithDefID("7001"));
  struct Case {
    Engine::Vector3 euler;
    bool climbable;
  };
  // Turning about y does not matter. A tilt of 300 counts as -60 and is allowed, while 61 about x
  // and 75 about z are too steep.
  const Case cases[] = {{{0, 90, 0}, true}, {{61, 0, 0}, false}, {{300, 0, 0}, true}, {{0, 0, 75}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.euler.x + c.euler.z);
    model->transform()->SetEulerAngles(c.euler);
    EXPECT_EQ(Interactable::CanClimb(model, record.get()), c.climbable);
  }
  // The two nulls differ: without a record nothing may be climbed, without a model there is no
  // tilt to forbid it.
  EXPECT_FALSE(Interactable::CanClimb(model, nullptr));
  EXPECT_TRUE(Interactable::CanClimb(nullptr, record.get()));
}

TEST_F(InteractableTest, TheLevelsSpawnObjectsReachTheSpawnThroughTheNeighbours) {
  Interactable::InstallSpawnNeighbours();
  ASSERT_TRUE(FeatureNeighbours::Env().spawnInteractable);
  FeatureNeighbours::Env().spawnInteractable("7001", 1, nullptr);
  ASSERT_NE(Last(), nullptr);
  // The index is kept at the spawn itself, so it can be read without a start.
  EXPECT_EQ(Last()->colorIdx, 1);
  // The environment is shared beyond this test, so both hooks are emptied again.
  FeatureNeighbours::Env().spawnInteractable = nullptr;
  FeatureNeighbours::Env().spawnInteractableWithColors = nullptr;
}

}  // namespace
