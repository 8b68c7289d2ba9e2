// Den items set up out of real bundle files in the object cache: the pivots above the model, the
// model shown at the item's placement, its colliders and touch target, and the logged failures
// of a missing data bundle or model; collider nodes picked by name; the editing of a placed item
// and what it reports to the den item manager; hot-spot items out of their bundles (colliders
// dropped, walls joining the den, detection boxes taking overlapping den items out); an animated
// wallpaper of the sample bundles on the den's walls.
#include "dens/DenItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorMesh.h"
#include "actors/Avatar_Local.h"
#include "content/BundleSession.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/GlobalChartData.h"
#include "data/defs/DenDefs.h"
#include "data/defs/GlobalDef.h"
#include "world/DenAccessoryDataObject.h"
#include "dens/DenItemManager.h"
#include "dens/DenItemPortal.h"
#include "dens/InteractableEmote.h"
#include "dens/behaviours/DenAccessoryBehaviour.h"
#include "dens/DenItemState.h"
#include "dens/DenManager.h"
#include "dens/HotSpotItem.h"
#include "dens/HotSpotLocation.h"
#include "dens/HotSpotManager.h"
#include "engine/Asset.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody.h"
#include "engine/Shader.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "model/DenAccessoryInfo.h"
#include "model/ItemRecords.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/den/DenReplyMessages.h"
#include "support/SourceTree.h"
#include "util/GetLayer.h"
#include "world/Interactable.h"
#include "world/Touchable.h"

namespace {

using bundletest::EncodeBundle;
using bundletest::WriteBytes;
using Engine::GameObject;

// The bundle id leads to the data bundle: "Shelf" gives the path DenAccessories/Shelf/Data. The
// def name is a separate string, and it is the one that the log lines about missing data use.
std::shared_ptr<DenAccessoryDef> DenDef(const std::string& bundleID, bool stackable) {
  auto def = std::make_shared<DenAccessoryDef>();
  def->defID = "7001";
  def->defName = "Shelf_Item";
  def->bundleID = bundleID;
  def->canStack = stackable;
  return def;
}

// Only the first child is followed at each level, so siblings don't appear. A shelf model with the
// children collision and box_collider reads "Shelf > collision".
std::string NamesDown(Engine::Transform* node) {
  std::string names = node->gameObject()->name();
  while (node->childCount() > 0) {
    node = node->GetChild(0);
    names += " > " + node->gameObject()->name();
  }
  return names;
}

class DenItemSetupTest : public bundletest::BundleSession {
 protected:
  void SetUp() override {
    BundleSession::SetUp();
    // A fatal failure in the base set-up returns from that function alone, so it has to be tested
    // here before the cache is used.
    if (HasFatalFailure()) return;
    StartObjectCache();
    const std::string shelf = "assets/bundledassets/denaccessories/shelf/data/";
    // The bundle is written straight to its cache path, where the loader finds it as a real file.
    // The data object names its prefab by path inside the same bundle. The box_collider node at
    // height 0.5 is what later fixes the height of the centre pivot.
    WriteBytes(*Def("android_denaccessories_shelf_data")->BundleCacheFilePath(),
               EncodeBundle({{7, shelf + "data.asset", R"({"type":"DenAccessoryDataObject"})",
                              R"({"asset":{"asset":")" + shelf + R"(shelf.prefab"}})"},
                             {1, shelf + "shelf.prefab", "",
                              R"({"name":"Shelf","children":[{"name":"collision"},)"
                              R"({"name":"box_collider","position":{"x":0,"y":0.5,"z":0}}]})"}}));
    // Four social spots needing 0, 1, 2 and 3 actors (the first under the "seat" node), an
    // attachment under "lamp", two tap emotes, a portal and a spinning behaviour.
    const std::string sofa = "assets/bundledassets/denaccessories/sofa/data/";
    // Node names are matched loosely: "seat" finds Seat_1 and "lamp" finds Lamp_Top. The
    // attachment names no object of its own, so it yields an empty holder and a log line. The
    // model has no collision node.
    WriteBytes(*Def("android_denaccessories_sofa_data")->BundleCacheFilePath(),
               EncodeBundle({{7, sofa + "data.asset", R"({"type":"DenAccessoryDataObject"})",
                              R"({"asset":{"asset":")" + sofa + R"(sofa.prefab"},)"
                              R"("socialInfo":[{"attachNodeName":"seat","interactiveCount":0},)"
                              R"({"interactiveCount":1},{"interactiveCount":2},{"interactiveCount":3}],)"
                              R"("attachmentInfo":[{"attachNodeName":"lamp","localPosition":{"x":0,"y":2,"z":0}}],)"
                              R"("socialEmote":{"tapEmoteIDs":["5101","5102"]},)"
                              R"("portalInfo":{"portalTouchable":[{"position":{"x":0,"y":1,"z":0}}]},)"
                              R"("behaviourData":[{"asset":")" + sofa + R"(spin.asset"}]})"},
                             {7, sofa + "spin.asset", R"({"type":"DenAccessoryBehaviourData_Spin"})", "{}"},
                             {1, sofa + "sofa.prefab", "",
                              R"({"name":"Sofa","children":[{"name":"box_collider"},{"name":"Seat_1"},)"
                              R"({"name":"Lamp_Top"}]})"}}));
    const std::string poster = "assets/bundledassets/denaccessories/poster/data/";
    // This bundle exists but its data object is empty, which sets a missing model apart from a
    // missing bundle.
    WriteBytes(*Def("android_denaccessories_poster_data")->BundleCacheFilePath(),
               EncodeBundle({{7, poster + "data.asset", R"({"type":"DenAccessoryDataObject"})", "{}"}}));
  }
  // A den item of the def placed at (2.5, 0, 3.75), yaw 90, set up to its end.
  DenItem* SetUpItem(std::shared_ptr<DenAccessoryDef> def, bool inStore = false) {
    DenItemState::Placement where;
    where.position = {2.5f, 0, 3.75f};
    where.rotation = {0, 90, 0};
    return SetUpItemAt(std::move(def), where, inStore);
  }
  DenItem* SetUpItemAt(std::shared_ptr<DenAccessoryDef> def, const DenItemState::Placement& where,
                       bool inStore = false) {
    auto record = std::make_shared<DenAccessoryInfo>();
    // Items made here carry the id 77, which is the id seen again in the pending entries and in
    // the message listener.
    record->invId = 77;
    record->def = def;
    DenItem* item = DenItem::Create(def, record, where);
    // SetInfo hands over the record and begins the set-up; the placement is given again afterwards
    // for positioning, and the parts appear over the following frames.
    item->SetInfo(record, false, inStore);
    item->SetupPositioning(where);
    // A missing spiral alone would also fit an item that has not begun loading, so the pivot is
    // asked for as well. A failed load ends the wait too, which is why callers check itemLoaded
    // themselves.
    EXPECT_TRUE(Frames([item] { return !item->loadingSpiral() && item->bottomPivot(); }));
    return item;
  }
};

TEST_F(DenItemSetupTest, AStackableItemStandsOnItsPivotsAtItsPlacementWithItsTouchTarget) {
  DenItem* item = SetUpItem(DenDef("Shelf", true));
  ASSERT_TRUE(item->itemLoaded()) << t_->log().Dump();
  // The path shows the first children only; box_collider is the second child of the model and is
  // checked through the pivot height instead.
  EXPECT_EQ(NamesDown(item->transform()), "Shelf > Bottom Pivot > Center Pivot > Item Parent > Shelf > collision");
  ASSERT_NE(item->itemObject(), nullptr);
  EXPECT_TRUE(item->itemObject()->activeSelf()) << "shown once placed";
  EXPECT_EQ(item->transform()->position(), (Engine::Vector3{2.5f, 0, 3.75f}));
  // The rotation is split in two: the object carries the wall's rotation, here none, and the
  // bottom pivot carries the item's own 90 degrees.
  EXPECT_NEAR(item->bottomPivot()->localRotation().eulerAngles().y, 90.0f, 1e-3) << "the turn sits on the pivot";
  EXPECT_NEAR(item->transform()->eulerAngles().y, 0.0f, 1e-3) << "the object takes the wall rotation";
  EXPECT_EQ(item->centerPivot()->localPosition(), (Engine::Vector3{0, 0.5f, 0})) << "the box collider's height";
  ASSERT_NE(item->boxCollider(), nullptr);
  EXPECT_TRUE(item->boxCollider()->isTrigger());
  // The mesh collider is made even though nothing needs it yet; its node is merely switched off.
  ASSERT_NE(item->meshCollider(), nullptr);
  EXPECT_FALSE(item->meshCollider()->gameObject()->activeSelf()) << "neither climbable nor stacked on";
  ASSERT_NE(item->gameObject()->GetComponent<Engine::Rigidbody>(), nullptr);
  EXPECT_TRUE(item->gameObject()->GetComponent<Engine::Rigidbody>()->isKinematic());
  auto* touch = item->gameObject()->GetComponent<Touchable>();
  ASSERT_NE(touch, nullptr);
  EXPECT_EQ(touch->UsesTouchLayerID(), "34324");
  EXPECT_EQ(touch->ColliderRef(), item->boxCollider()) << "the touch ray is tested against the model's trigger box";
  EXPECT_TRUE(touch->isSelectable && touch->isDraggable && touch->isRotatable);
  EXPECT_FALSE(touch->isTappable);
  // With no waiting time, a drag can start as soon as the item is touched.
  EXPECT_EQ(touch->timeBeforeDrag, 0.0f);
  EXPECT_EQ(item->itemObject()->layer(), GetLayer::InteractableCollision());
  EXPECT_EQ(item->gameObject()->layer(), GetLayer::InteractableCollision());
}

TEST_F(DenItemSetupTest, AnItemThatIsNotStackableTakesTheInteractableLayer) {
  DenItem* item = SetUpItem(DenDef("Shelf", false), true);
  ASSERT_TRUE(item->itemLoaded());
  // The same shelf gave "34324" when it was stackable.
  EXPECT_EQ(item->gameObject()->GetComponent<Touchable>()->UsesTouchLayerID(), "34327");
}

TEST_F(DenItemSetupTest, AMissingDataBundleOrModelLeavesTheItemWithoutAModel) {
  struct Case {
    const char* bundle;
    std::vector<std::string> logged;
  };
  // "Missing" has no bundle at all and stops at the data object. "Poster" gets its data object and
  // stops one step later, at the model.
  const Case cases[] = {
      {"Missing",
       {"Data NOT FOUND for Shelf_Item at path DenAccessories/Missing/Data",
        "Stopping Load Model DenAccessories/Missing/Data"}},
      {"Poster", {"Missing asset for DenAccessories/Poster/Data", "Asset is NULL - Breaking"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bundle);
    DenItem* item = SetUpItem(DenDef(c.bundle, true));
    EXPECT_FALSE(item->itemLoaded());
    EXPECT_EQ(item->itemObject(), nullptr);
    EXPECT_EQ(item->loadingSpiral(), nullptr) << "the spiral goes";
    // The pivots are built even when the load fails, so the item parent exists and can be checked
    // for being empty.
    EXPECT_EQ(item->itemParent()->childCount(), 0);
    for (const std::string& line : c.logged) EXPECT_EQ(Logged(line), 1u) << line << "\n" << t_->log().Dump();
  }
}

TEST_F(DenItemSetupTest, SocialSpotsShowWhenEnoughActorsInteractAndAttachmentsHangUnderTheirNodes) {
  DenItem* item = SetUpItem(DenDef("Sofa", false));
  ASSERT_TRUE(item->itemLoaded()) << t_->log().Dump();
  const auto& spots = item->interactiveObjects();
  ASSERT_EQ(spots.size(), 4u);
  EXPECT_EQ(spots[0]->transform()->parent()->gameObject()->name(), "Seat_1");
  // The spot without a node name falls back to the item parent, so a spot is not lost for want of
  // a node.
  EXPECT_EQ(spots[1]->transform()->parent(), item->itemParent()) << "no node name: under the item parent";
  EXPECT_EQ(spots[0]->name(), "SofasocialInfo");
  ASSERT_EQ(item->attachedObjects().size(), 1u);
  EXPECT_EQ(item->attachedObjects()[0]->transform()->parent()->gameObject()->name(), "Lamp_Top");
  EXPECT_EQ(item->attachedObjects()[0]->transform()->localPosition(), (Engine::Vector3{0, 2, 0}));
  EXPECT_EQ(item->attachedObjects()[0]->name(), "Sofa_attInfo");
  EXPECT_TRUE(Logged("Attachment without an object for Shelf_Item") == 1u);
  // With two actors, the spots needing 1 and 2 show and the one needing 3 stays hidden. The spot
  // needing 0 is hidden as well: a need of zero does not count as met.
  item->UpdateSocialActions(2);
  const bool shown[] = {false, true, true, false};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(spots[i]->activeSelf(), shown[i]);
    // The item's own flags must agree with what is shown, spot by spot.
    EXPECT_EQ(item->interacting()[i], shown[i]);
  }
}

TEST_F(DenItemSetupTest, AStorePreviewGetsItsTouchTargetAndNoOtherPart) {
  struct Case {
    bool inStore;
    // Both rows use the same sofa def, so the store flag alone accounts for the difference: four
    // spots, one attachment and one behaviour against none.
    size_t spots, attachments, behaviours;
  } cases[] = {{false, 4, 1, 1}, {true, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inStore ? "store preview" : "placed");
    DenItem* item = SetUpItem(DenDef("Sofa", false), c.inStore);
    ASSERT_TRUE(item->itemLoaded()) << t_->log().Dump();
    EXPECT_NE(item->gameObject()->GetComponent<Touchable>(), nullptr);
    EXPECT_EQ(item->interactiveObjects().size(), c.spots);
    EXPECT_EQ(item->attachedObjects().size(), c.attachments);
    EXPECT_EQ(item->gameObject()->GetComponents<DenAccessoryBehaviour>().size(), c.behaviours);
    if (c.inStore) {
      EXPECT_EQ(item->socialEmote(), nullptr);
      EXPECT_EQ(item->portal(), nullptr);
      // The argument true includes inactive children, so a hidden emote or portal would be found
      // as well.
      EXPECT_EQ(item->GetComponentInChildren<InteractableEmote>(true), nullptr);
      EXPECT_EQ(item->GetComponentInChildren<DenItemPortal>(true), nullptr);
      continue;
    }
    ASSERT_NE(item->socialEmote(), nullptr);
    EXPECT_EQ(item->socialEmote()->name(), "SocialEmote");
    ASSERT_NE(item->socialEmote()->GetComponent<InteractableEmote>(), nullptr);
    // The two ids keep the order in which the data object lists them.
    EXPECT_EQ(item->socialEmote()->GetComponent<InteractableEmote>()->tapEmoteIDs,
              (std::vector<std::string>{"5101", "5102"}));
    ASSERT_NE(item->portal(), nullptr);
    EXPECT_EQ(item->portal()->name(), "DenItemPortal-Main");
    EXPECT_EQ(item->portal()->transform()->parent(), item->itemParent());
    ASSERT_NE(item->portal()->GetComponent<DenItemPortal>(), nullptr);
    // The portal refers back to the item it belongs to, which must be this very item.
    EXPECT_EQ(item->portal()->GetComponent<DenItemPortal>()->denItem.get(), item);
    // The placed sofa is removed at once, without waiting for a frame, before the store preview is
    // built.
    Engine::Object::DestroyImmediate(item->gameObject());
  }
}

TEST_F(DenItemSetupTest, AMemberOnlyItemOfANonMemberHidesAndShowsWhileDecorating) {
  auto def = DenDef("Shelf", false);
  def->isMemberOnly_ = true;
  DenItem* item = SetUpItem(def);
  item->ToggleMembership(false);
  ASSERT_NE(item->scaleScript(), nullptr);
  // Hiding goes through a scale script and may take frames, so the test waits for the object to
  // become inactive. Showing it again is checked right after the call, with no frame between.
  ASSERT_TRUE(Frames([item] { return !item->gameObject()->activeSelf(); }));
  item->ToggleMembership(true);
  EXPECT_TRUE(item->gameObject()->activeSelf());

  DenItem* plain = SetUpItem(DenDef("Shelf", false));
  // The same call on an ordinary item must do nothing, down to not creating the scale script.
  plain->ToggleMembership(false);
  EXPECT_EQ(plain->scaleScript(), nullptr) << "only member-only items";
  EXPECT_TRUE(plain->gameObject()->activeSelf());
}

// The local avatar stands at y 0 with its body's offset base 2 units up: the item casts shadows
// up to one unit above that base, and the cached renderers follow each change.
TEST_F(DenItemSetupTest, AnItemMoreThanOneUnitAboveTheAvatarsFeetCastsNoShadow) {
  DenItem* item = SetUpItem(DenDef("Shelf", true));
  ASSERT_TRUE(item->itemLoaded()) << t_->log().Dump();
  // The prefab has no renderer, so one is added to the loaded model to make the shadow mode
  // visible.
  auto* renderer = item->itemObject()->AddComponent<Engine::MeshRenderer>();
  auto* avatar = GameObject::Create("Avatar")->AddComponent<Avatar_Local>();
  GameObject* body = GameObject::Create("Body");
  body->transform()->SetParent(avatar->transform(), false);
  // The height of the body, 2, and not the avatar's own 0, is the base of the comparison, which
  // puts the border at 3.
  body->transform()->SetLocalPosition({0, 2, 0});
  avatar->mesh = body->AddComponent<ActorMesh>();
  Avatar_Local::SetInstance(avatar);
  struct Case {
    float height;
    // Exactly 3.0 still casts, 3.2 does not. The last row goes back below the border to show that
    // shadows return, and that being far below the avatar is no reason to lose them.
    bool casting;
  } cases[] = {{2.5f, true}, {3.0f, true}, {3.2f, false}, {10.0f, false}, {-4.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    item->transform()->SetPosition({2.5f, c.height, 3.75f});
    item->MUpdate();
    EXPECT_EQ(item->IsCastingShadow(), c.casting);
    EXPECT_EQ(renderer->shadowCastingMode(), c.casting ? Engine::ShadowCastingMode::On : Engine::ShadowCastingMode::Off);
  }
  Avatar_Local::SetInstance(nullptr);
  // The last case left shadows on. At height 10 an avatar would have switched them off, so finding
  // them still on proves that the update left the setting alone.
  item->transform()->SetPosition({2.5f, 10.0f, 3.75f});
  item->MUpdate();
  EXPECT_TRUE(item->IsCastingShadow()) << "without a local avatar the last setting stays";
}

TEST_F(DenItemSetupTest, AnItemWithoutARecordStopsAfterItsPivots) {
  // Neither a def nor a record is given, so there is nothing to load. The pivots must still be
  // built and the spiral removed, or the wait below would not end.
  DenItem* item = DenItem::Create(nullptr, nullptr, {});
  item->SetInfo(nullptr, false, false);
  ASSERT_TRUE(Frames([item] { return item->bottomPivot() && !item->loadingSpiral(); }));
  EXPECT_EQ(Logged("NULL purchasedItemInfo for DenItem"), 1u);
  EXPECT_EQ(item->gameObject()->GetComponent<Touchable>(), nullptr);
}

// A pet's record takes the pet form: one pivot, no data object asked for; outside a level there is
// no actor to stand in it.
TEST_F(DenItemSetupTest, APetRecordTakesThePetPivotsAndOutsideALevelHasNoModel) {
  // The pet record has a def with a loadable bundle, so the missing model is due to the pet form
  // and not to missing data.
  auto pet = std::make_shared<PetInfo>();
  pet->invId = 8;
  pet->def = DenDef("Shelf", true);
  DenItem* item = DenItem::CreatePet(pet, {});
  item->SetInfo(pet, false, false);
  ASSERT_TRUE(Frames([item] { return item->bottomPivot() && !item->loadingSpiral(); })) << t_->log().Dump();
  EXPECT_TRUE(item->IsPet());
  EXPECT_EQ(item->denAccessoryInfo, nullptr);
  EXPECT_EQ(item->denAccDef, nullptr);
  // The chain has one pivot where a den item has a bottom and a centre one; code that handles pets
  // therefore has to expect a null centre pivot.
  EXPECT_EQ(NamesDown(item->transform()), "DenPet > Pivot > Item Parent");
  EXPECT_EQ(item->centerPivot(), nullptr);
  EXPECT_EQ(Logged("Asset is NULL - Breaking"), 1u) << t_->log().Dump();
  EXPECT_EQ(Logged("Stopping Load Model "), 0u) << "a pet loads no data object";
  EXPECT_EQ(Logged("NULL purchasedItemInfo"), 0u);
  EXPECT_FALSE(item->itemLoaded());

  // A den item record given later to the same item replaces the pet record.
  auto record = std::make_shared<DenAccessoryInfo>();
  record->def = DenDef("Shelf", true);
  // The second SetInfo must clear the pet form before it sets the def, or the item would count as
  // both.
  item->SetInfo(record, false, false);
  EXPECT_FALSE(item->IsPet());
  EXPECT_EQ(item->denAccDef, record->def);
}

TEST_F(DenItemSetupTest, CollisionNodesArePickedByName) {
  struct Case {
    const char* name;
    std::vector<const char*> nodes;
    const char* picked;  // none: no mesh collider
    const char* logged;
  };
  // Nodes with dirt or ice in their name are set aside first. Exactly one other node with
  // collision in its name must then remain: "top_collision" is picked from three, while
  // "collision" and "collision2" leave two and so give no collider.
  const Case cases[] = {
      {"one", {"collision"}, "collision", nullptr},
      {"one of ice", {"collision", "ice_collision"}, "collision", nullptr},
      {"dirt and ice dropped", {"Collision_Dirt", "top_collision", "collision_ice"}, "top_collision", nullptr},
      {"two plain", {"collision", "collision2"}, nullptr, "********************************* @Artist -> Too many collision nodes on: Model"},
      {"none", {"body"}, nullptr, "********************************* @Artist -> No collision nodes on: Model"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* model = GameObject::Create("Model");
    for (const char* node : c.nodes) GameObject::Create(node)->transform()->SetParent(model->transform(), false);
    // The argument true forces the picked node active, which the check below confirms.
    Engine::MeshCollider* collider = Interactable::CreateMeshCollider(model, nullptr, true);
    if (c.picked) {
      ASSERT_NE(collider, nullptr);
      EXPECT_EQ(collider->gameObject()->name(), c.picked);
      EXPECT_TRUE(collider->gameObject()->activeSelf()) << "forced";
    } else {
      EXPECT_EQ(collider, nullptr);
      // A null result is never silent: too many nodes and no nodes have different messages, so the
      // log tells the two apart.
      EXPECT_EQ(Logged(c.logged), 1u) << t_->log().Dump();
    }
    Engine::Object::DestroyImmediate(model);
  }
}

// Editing a placed item with a den item manager present, the player "kid" a member unless told.
class DenItemEditingTest : public DenItemSetupTest {
 protected:
  void SetUp() override {
    DenItemSetupTest::SetUp();
    if (HasFatalFailure()) return;
    // The manager's lists are static and could still hold items of an earlier test, so they are
    // emptied before this test's limits and instance are set up.
    DenItemManager::Reset();
    DenItemManager::SetLimits(0.5f, 0.5f, 2.0f);
    manager_ = GameObject::Create("DenItemManager")->AddComponent<DenItemManager>();
    manager_->InitInternal();
    me_ = UserInfo::Create("kid", UserNameStatus::Moderated, 42);
    // Membership matters to the edits: a non-member's drag strips offset, scale and tilt, so the
    // tests begin with a member.
    me_->accountType = AccountType::PremiumMember;
    UserInfo::Me::SetUser(me_);
    // Every report of an edit arrives as this message, so the counter tells a silent change from a
    // reported one.
    CoreMessageManager::AddListener("OnDenModified", MessageCallback<Message>([this](Message&) { ++modified_; }));
  }
  void TearDown() override {
    // The test framework runs TearDown even when SetUp stopped early, so the manager may still be
    // null here.
    if (manager_) manager_->DeinitInternal();
    DenItemManager::Reset();
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
    DenItemSetupTest::TearDown();
  }
  // The pending state's wire form, as the next "ds" sends it.
  static std::vector<std::string> Pending() {
    std::vector<std::string> out;
    // The entries are appended to one list with nothing between them: an entry put away adds two
    // values, one in use adds ten.
    for (const auto& state : DenItemManager::changedStates()) state->AddToServerResponse(out);
    return out;
  }
  DenItemManager* manager_ = nullptr;
  std::shared_ptr<UserInfo> me_;
  int modified_ = 0;
};

// Angles pass through a quaternion and back, so the values are compared with a small tolerance
// instead of exactly.
void ExpectVector(const Engine::Vector3& actual, const Engine::Vector3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

// The sample wallpaper "Stripes", put out of the drawer, is recorded in use and goes on the den's
// walls: its data object is an animated texture, so the strip of bundle def "75880" lends each
// wall a copy of its material as the second one, with the wallpaper's frames.
TEST_F(DenItemEditingTest, AnAnimatedWallpaperOutOfTheDrawerGivesEachWallACopyOfTheStripMaterial) {
  // The two sample bundles are copied over the cache files before anything asks for them: the
  // first holds the wallpaper's data, the second the shared strip.
  for (const char* bundle : {"android_denaccessories_stripes_data", "android_denaccessories_animatedstrip"})
    std::filesystem::copy_file(TestSupport::SampleBundlePath(std::string(bundle) + ".bundle"),
                               *Def(bundle)->BundleCacheFilePath(), std::filesystem::copy_options::overwrite_existing);
  auto* den = GameObject::Create("DenManager")->AddComponent<DenManager>();
  den->InitInternal();
  Engine::Shader* wallShader = Engine::Asset::Make<Engine::Shader>("Den Wall");
  std::vector<Engine::MeshRenderer*> walls;
  for (const char* name : {"Wall_A", "Wall_B"}) {
    GameObject* wall = GameObject::Create(name);
    walls.push_back(wall->AddComponent<Engine::MeshRenderer>());
    // The walls share a shader but not a material, so a change made to one wall's material cannot
    // pass for a change to the other.
    walls.back()->SetSharedMaterial(Engine::Asset::Make<Engine::Material>(wallShader));
    den->DenWalls.emplace_back(wall);
  }
  auto def = DenDef("Stripes", false);
  def->defName = "Wall_Stripes";
  // The item type decides the route: a wallpaper goes to the den's surfaces, so the spawn call
  // records it and returns no den item.
  def->itemType = DenAccessoryDef::EItemType::WALLPAPER;
  auto record = std::make_shared<DenAccessoryInfo>(def);
  record->invId = 90;

  EXPECT_EQ(DenItemManager::External_SpawnDenItemInWorld(record, false), nullptr) << "no den item is built";
  // The strip is loaded over frames. Its log line marks the end of that work, and its count of 2
  // shows that both walls were found.
  ASSERT_TRUE(Frames([&] { return Logged("#Den# Animated strip 75880 on 2 surfaces") == 1; })) << t_->log().Dump();
  EXPECT_EQ(DenItemManager::currentWallpaper, record);
  const std::vector<std::string> pending = Pending();
  // The length is asserted first, because the next lines index the list; a missing entry would
  // otherwise be read past its end.
  ASSERT_GE(pending.size(), 2u);
  EXPECT_EQ(pending[0], "90");
  EXPECT_EQ(pending[1], "1") << "in use";
  // The texture comes from the manager's current wallpaper, so the walls are compared with what
  // the rest of the den would be given.
  Engine::Texture* frames = DenItemManager::GetWallpaperTexture();
  ASSERT_NE(frames, nullptr);
  for (Engine::MeshRenderer* wall : walls) {
    SCOPED_TRACE(wall->gameObject()->name());
    ASSERT_EQ(wall->materialCount(), 2u);
    // The wall's own material must keep slot 0, since the strip is laid over it as the second one.
    EXPECT_EQ(wall->materialAt(0)->shader(), wallShader) << "its own material first";
    Engine::Material* strip = wall->materialAt(1);
    ASSERT_NE(strip->shader(), nullptr);
    EXPECT_EQ(strip->shader()->name(), "Den/AnimatedStrip");
    EXPECT_EQ(strip->mainTexture(), frames);
    EXPECT_TRUE(strip->IsKeywordEnabled("UVSCROLL_ON"));
    EXPECT_TRUE(strip->IsKeywordEnabled("COLORCHANGE_ON"));
    EXPECT_EQ(strip->GetFloat("_UVAnimateFrameCount"), 2.0f);
    EXPECT_EQ(strip->GetFloat("_UVAnimateFramerate"), 2.0f);
  }
  EXPECT_NE(walls[0]->materialAt(1), walls[1]->materialAt(1)) << "a copy each";
  // Destroying an object takes effect later than the call, so two frames pass before the search
  // for the temporary strip object.
  t_->Frames(2);
  EXPECT_EQ(GameObject::Find("DenAnimatedSurface"), nullptr) << "the loaded strip is not kept";
  den->DeinitInternal();
}

TEST_F(DenItemEditingTest, ValuesBeforeTheModelAreSilentAndEachLaterEditReportsOnce) {
  DenItemState::Placement where;
  where.position = {1, 0, 2};
  where.scale = {1.5f, 1.5f, 1.5f};
  where.collisionToggled = true;
  DenItem* item = SetUpItemAt(DenDef("Shelf", true), where);
  ASSERT_TRUE(item->itemLoaded()) << t_->log().Dump();
  // Position, scale and the collision flag were all applied during set-up. Were any of them
  // reported, opening a den would look like editing it.
  EXPECT_EQ(modified_, 0) << "the set-up's values are applied without a report";
  EXPECT_TRUE(item->valuesLoaded());
  ExpectVector(item->bottomPivot()->localScale(), {1.5f, 1.5f, 1.5f}, "the scale on the bottom pivot");
  EXPECT_TRUE(item->HasAdvancedDenDecoratingChanges());

  // Angles are brought into 0 to 360: -45 becomes 315 and 400 becomes 40, while 30 stays.
  item->SetEulerRotation({30, -45, 400});
  ExpectVector(item->EulerRotation(), {30, 315, 40}, "each axis wrapped");
  EXPECT_EQ(modified_, 1);
  // Centred rotation changes which pivot carries the turn, not the angles: the whole rotation
  // moves from the bottom pivot to the centre one, and the bottom pivot goes back to zero.
  item->SetCenteredRotation(true);
  EXPECT_EQ(modified_, 2);
  item->SetCenteredRotation(true);
  EXPECT_EQ(modified_, 2) << "unchanged: no report";
  ExpectVector(item->centerPivot()->localRotation().eulerAngles(), {30, 315, 40}, "the centre pivot turns");
  ExpectVector(item->bottomPivot()->localRotation().eulerAngles(), {0, 0, 0}, "the bottom pivot does not");
  item->SetPosition({2, 0, 3});
  ExpectVector(item->transform()->position(), {2, 0, 3}, "the object at its base point");
  EXPECT_EQ(modified_, 3);
  // Three reports but one entry: each edit overwrites the item's pending state, so the entry holds
  // the newest position, x 2.
  ASSERT_EQ(DenItemManager::changedStates().size(), 1u) << "one pending entry per item";
  EXPECT_EQ(DenItemManager::changedStates()[0]->placement().position.x, 2.0f);

  // Only the collision toggled still counts as an advanced change.
  item->SetCenteredRotation(false);
  item->SetEulerRotation({0, 90, 0});
  item->SetScale({1, 1, 1});
  item->UpdateHasAdvancedDenChanges();
  EXPECT_TRUE(item->HasAdvancedDenDecoratingChanges());
  item->SetCollisionToggled(false);
  // The flag is worked out anew by this call, so it is made after the setters and before the
  // check.
  item->UpdateHasAdvancedDenChanges();
  EXPECT_FALSE(item->HasAdvancedDenDecoratingChanges());
}

TEST_F(DenItemEditingTest, APetKeepsNoOffsetOrScale) {
  DenItem* item = SetUpItem(DenDef("Shelf", true));
  ASSERT_TRUE(item->itemLoaded());
  // The record is set by hand on an item that is already loaded, which turns it into a pet while
  // it keeps the two pivots that the checks below read.
  item->petInfo = std::make_shared<PetInfo>();
  item->SetOffset({0.2f, 0, 0});
  item->SetScale({2, 2, 2});
  item->SetCenteredRotation(true);
  ExpectVector(item->OffsetPosition(), {2.5f, 0, 3.75f}, "no offset");
  ExpectVector(item->bottomPivot()->localScale(), {1, 1, 1}, "no scale");
  // The refused setters must not report either, or a pet would gain pending changes that show
  // nowhere.
  EXPECT_EQ(modified_, 0);
}

TEST_F(DenItemEditingTest, ANonMembersDraggedItemLosesItsAdvancedChangesAndKeepsItsYaw) {
  // The account is changed before the item is built, so the set-up itself runs as a non-member's;
  // the values must still be applied and shown.
  me_->accountType = AccountType::NonMember;
  DenItemState::Placement where;
  where.position = {1, 0, 1};
  where.offset = {0.2f, 0, 0};
  where.scale = {1.25f, 1.25f, 1.25f};
  where.rotation = {10, 90, 0};
  where.centeredRotation = true;
  where.newRotation = true;
  DenItem* item = SetUpItemAt(DenDef("Shelf", true), where);
  ASSERT_TRUE(item->itemLoaded());
  // The shown point is base plus offset: 1 + 0.2 gives 1.2 on x.
  ExpectVector(item->OffsetPosition(), {1.2f, 0, 1}, "shown with its offset: applying values is no edit");
  EXPECT_TRUE(item->HasAdvancedDenDecoratingChanges());

  // A drag step: the surface's rotation, then the point under the touch.
  item->SetWallRotation(Engine::Quaternion::identity());
  // This is the step that drops the advanced parts: the offset and scale go, and of the rotation
  // {10, 90, 0} only the 90 about y remains.
  item->SetPosition({3, 0, 4});
  ExpectVector(item->transform()->position(), {3, 0, 4}, "at its base point");
  ExpectVector(item->EulerRotation(), {0, 90, 0}, "turned only about y");
  ExpectVector(item->bottomPivot()->localScale(), {1, 1, 1}, "unscaled");
  ExpectVector(item->centerPivot()->localScale(), {1, 1, 1}, "unscaled");
  EXPECT_FALSE(item->HasAdvancedDenDecoratingChanges());
  // The position is again in hundredths, 3 and 4 becoming "300" and "400". The entry must describe
  // the stripped item, so that the server does not keep an offset or scale that is no longer
  // shown.
  EXPECT_EQ(Pending(), (std::vector<std::string>{"77", "1", "300", "0", "400", "268481536", "-1", "-1", "0", "0"}))
      << "offset -1, scale -1, no centred flags";
}

TEST_F(DenItemEditingTest, AnOlderSchemeYawBecomesRelativeToItsFirstWall) {
  DenItemState::Placement where;
  where.rotation = {0, 120, 0};
  where.newRotation = false;
  DenItem* item = SetUpItemAt(DenDef("Shelf", true), where);
  ASSERT_TRUE(item->itemLoaded());
  // The older yaw was stored in world terms, so the wall's own turn is taken off: 120 - 45 = 75.
  // The object then carries the 45 and the pivot the 75, and the item faces the same way as
  // before.
  item->SetWallRotation(Engine::Quaternion::Euler(0, 45, 0));
  ExpectVector(item->EulerRotation(), {0, 75, 0}, "120 less the wall's 45");
  EXPECT_TRUE(item->placement.newRotation);
  // The flag set by the first wall prevents a second conversion. Without it, 75 - 90 would be -15,
  // which wraps to 345.
  item->SetWallRotation(Engine::Quaternion::Euler(0, 90, 0));
  ExpectVector(item->EulerRotation(), {0, 75, 0}, "converted once");
}

TEST_F(DenItemEditingTest, AServerStateIsAppliedSilentlyAndPostedUnderTheItemsId) {
  DenItem* item = SetUpItem(DenDef("Shelf", true));
  ASSERT_TRUE(item->itemLoaded());
  std::vector<float> posted;
  // The listener is registered under the text form of the record's id, 77; a message posted under
  // another id would leave the list empty.
  CoreMessageManager::AddListener<DenItemStateMessage>(
      MessageCallback<DenItemStateMessage>([&](DenItemStateMessage& m) { posted.push_back(m.State->placement().position.x); }),
      "77");
  int updated = 0;
  // This callback is separate from the edit report: it runs for a server state too, so that those
  // who show the item can follow it.
  item->onDenItemUpdated.push_back([&](DenItem&) { ++updated; });
  DenItemState::Placement moved;
  moved.position = {-1, 0, 6};
  moved.wallRotation = {0, 0, 0};
  moved.rotation = {0, 30, 0};
  // Applying a state suspends reporting, because sending the server's own change back to it would
  // make a pending edit out of nothing.
  item->OnDenStateFromServer(DenItemState(item->denAccessoryInfo, true, moved));
  EXPECT_EQ(modified_, 0);
  EXPECT_TRUE(DenItemManager::changedStates().empty());
  EXPECT_EQ(posted, std::vector<float>{-1});
  EXPECT_EQ(updated, 1);
  ExpectVector(item->transform()->position(), {-1, 0, 6}, "moved");
  // Reporting depends on this flag, so it has to be true again once the state is applied; the edit
  // below shows that it is.
  EXPECT_TRUE(item->valuesLoaded());
  item->SetEulerRotation({0, 45, 0});
  EXPECT_EQ(modified_, 1) << "edits report again";
  EXPECT_EQ(updated, 2);
}

// A hot-spot piece, "Arch", standing at (0, 0, 10): its collider nodes, a back wall and two
// detection boxes that both cover the point (0, 0.5, 10).
class HotSpotItemTest : public DenItemEditingTest {
 protected:
  void SetUp() override {
    DenItemEditingTest::SetUp();
    if (HasFatalFailure()) return;
    const std::string arch = "assets/bundledassets/denaccessories/poster/data/";
    // With size 2 and centres at x -0.5 and 0.5, the boxes span x -1.5 to 0.5 and -0.5 to 1.5.
    // They overlap around x 0, so an item standing there is met twice.
    const std::string box = R"({"type":"Engine.BoxCollider","fields":{"size":{"x":2,"y":2,"z":2}}})";
    // The arch takes the place of the empty poster bundle that the base set-up wrote at the same
    // path, which is why its def asks for "poster".
    WriteBytes(*Def("android_denaccessories_poster_data")->BundleCacheFilePath(),
               EncodeBundle({{7, arch + "data.asset", R"({"type":"DenAccessoryDataObject"})",
                              R"({"asset":{"asset":")" + arch + R"(arch.prefab"}})"},
                             {1, arch + "arch.prefab", "",
                              R"({"name":"Arch","children":[{"name":"collision"},{"name":"box_collider"},)"
                              R"({"name":"Wallpaper_Back"},)"
                              R"({"name":"itemdetection_left","position":{"x":-0.5,"y":0.5,"z":0},"components":[)" + box +
                                  R"(]},{"name":"itemdetection_right","position":{"x":0.5,"y":0.5,"z":0},"components":[)" + box +
                                  R"(]}]})"}}));
    // The den manager is there before an arch is put up, because the arch's walls are added to its
    // lists.
    den_ = GameObject::Create("DenManager")->AddComponent<DenManager>();
    den_->InitInternal();
    hotSpots_ = GameObject::Create("HotSpotManager")->AddComponent<HotSpotManager>();
    hotSpots_->InitInternal();
    location_ = GameObject::Create("Location_Front")->AddComponent<HotSpotLocation>();
    location_->hotSpotLocationDefID = "5501";
    GameObject* spawn = GameObject::Create("Spawn");
    spawn->transform()->SetParent(location_->transform(), false);
    // The spawn point is moved in world space while the location stays at the origin, so the
    // item's place can only come from the spawn point.
    spawn->transform()->SetPosition({0, 0, 10});
    location_->spawnLocation = spawn->transform();
    hotSpots_->hotSpotLocations.emplace_back(location_);
  }
  void TearDown() override {
    // The managers are stopped in the reverse order of their start, before the base clears the den
    // item manager; either is null when SetUp ended early.
    if (hotSpots_) hotSpots_->DeinitInternal();
    if (den_) den_->DeinitInternal();
    DenItemEditingTest::TearDown();
  }
  // A global chart of its own holding only "37702" (a cached def stays cached: its value changes).
  void SetClearing(bool on) {
    // The chart is made at the first call only. Later calls change the value in the def that the
    // chart already holds, so they take effect without caching it again.
    if (!clearing_) {
      auto* globals = GameObject::Create("globals")->AddComponent<GlobalChartData>();
      globals->SetInstance();
      globals->SetIsReloaded(true);
      clearing_ = std::make_shared<GlobalDef>();
      clearing_->defID = "37702";
      globals->CacheDef(clearing_);
    }
    clearing_->boolValue = on;
  }
  std::shared_ptr<GlobalDef> clearing_;
  std::shared_ptr<HotspotItemInfo> Arch(int32_t invId) {
    auto def = DenDef("poster", false);
    def->defID = "7002";
    // The model is named after the def name, not after the prefab, so this is the name that the
    // tests look for.
    def->defName = "Arch_Front";
    auto record = std::make_shared<HotspotItemInfo>(def);
    record->invId = invId;
    return record;
  }
  HotSpotItem* PutUp(const std::shared_ptr<HotspotItemInfo>& record) {
    GameObject* object = GameObject::Create("HotSpotItem-Arch_Front");
    // The object keeps its local place under the spawn point, which puts it at z 10.
    object->transform()->SetParent(location_->spawnLocation.get(), false);
    auto* item = object->AddComponent<HotSpotItem>();
    item->Setup(nullptr, record, location_);
    hotSpots_->hotSpotItems.emplace_back(item);
    // The model arrives over frames. The two frames after it leave time for the work that follows
    // loading: removing collider nodes and testing the detection boxes.
    EXPECT_TRUE(Frames([item] { return item->model() != nullptr; }));
    t_->Frames(2);
    return item;
  }
  // A shelf (its trigger box 1 unit wide around (0, 0.5, 0) of the item) placed through a state.
  DenItem* PlaceShelf(float z) {
    auto record = std::make_shared<DenAccessoryInfo>(DenDef("shelf", true), "1", "2", "3", "4");
    record->invId = 77;
    DenItemState::Placement where;
    where.position = {0, 0, z};
    // The shelf goes through the manager, so it is in the list that the detection boxes clear.
    DenItemManager::OnDenState({std::make_shared<DenItemState>(record, true, where)});
    DenItem* shelf = DenItemManager::denItems().back().get();
    // The boxes can meet the shelf only once its own trigger box exists, so the wait has to end
    // before an arch is put up.
    EXPECT_TRUE(Frames([shelf] { return shelf->boxCollider() != nullptr; }));
    return shelf;
  }
  DenManager* den_ = nullptr;
  HotSpotManager* hotSpots_ = nullptr;
  HotSpotLocation* location_ = nullptr;
};

TEST_F(HotSpotItemTest, TheItemStandsWithoutColliderNodesAndItsWallsJoinTheDenUntilItGoes) {
  // Clearing is off, so the detection boxes have no part in what is checked here.
  SetClearing(false);
  auto record = Arch(900);
  HotSpotItem* item = PutUp(record);
  EXPECT_EQ(location_->currentHotspotItemInfo, record) << "it is the location's current item";
  ASSERT_NE(item->model(), nullptr);
  EXPECT_EQ(item->model()->name(), "Arch_Front");
  // Wallpaper_Back was the third child of the prefab. As only first children are followed, seeing
  // it here proves that the two nodes before it were removed.
  EXPECT_EQ(NamesDown(item->transform()), "HotSpotItem-Arch_Front > Arch_Front > Wallpaper_Back")
      << "the collision and box_collider nodes are gone";
  ASSERT_EQ(item->wallpaper().size(), 1u);
  ASSERT_EQ(den_->DenWalls.size(), 1u);
  EXPECT_EQ(den_->DenWalls[0]->name(), "Wallpaper_Back");
  EXPECT_TRUE(den_->DenFloors.empty());
  // The den's list refers to the wall object, so the item has to take its entry out as it goes;
  // the frames let the destruction happen first.
  Engine::Object::Destroy(item->gameObject());
  t_->Frames(2);
  EXPECT_TRUE(den_->DenWalls.empty()) << "its walls leave the den with it";
}

TEST_F(HotSpotItemTest, DetectionBoxesTakeAnOverlappingDenItemOutOnceOnlyWhenTheSettingIsOn) {
  struct Case {
    bool on;
    size_t placedAfter;
    int reports;
  } cases[] = {{false, 1, 0}, {true, 0, 1}};
  for (const Case& c : cases) {
    // Each round begins with no placed items and no pending entries, so the counts below belong to
    // that round alone.
    DenItemManager::Reset();
    SetClearing(c.on);
    PlaceShelf(10);
    // The counter runs through both rounds, so the number before the arch is kept and only the
    // difference is judged.
    const int before = modified_;
    HotSpotItem* item = PutUp(Arch(901));
    EXPECT_EQ(DenItemManager::denItems().size(), c.placedAfter) << "setting " << c.on;
    EXPECT_EQ(modified_ - before, c.reports) << "both boxes touch it; it is taken out once";
    if (c.on) {
      ASSERT_EQ(DenItemManager::changedStates().size(), 1u);
      // The item is recorded as put away and not just dropped from the list, so the next send
      // tells the server too.
      EXPECT_FALSE(DenItemManager::changedStates()[0]->inUse());
    }
    Engine::Object::Destroy(item->gameObject());
    t_->Frames(2);
  }
  SetClearing(false);
}

TEST_F(HotSpotItemTest, WhileDecoratingItShowsOnlyInItsZoneOrAsItsLocationsCurrentItem) {
  SetClearing(false);
  auto* zone = GameObject::Create("Zone")->AddComponent<HotSpotZone>();
  auto* otherZone = GameObject::Create("OtherZone")->AddComponent<HotSpotZone>();
  location_->hotSpotZone = zone;
  HotSpotItem* item = PutUp(Arch(902));
  // The item is moved off its spawn point first, so the later check that it stands at z 10 shows
  // that the updates brought it back.
  item->transform()->SetPosition({3, 0, 3});
  using State = HotSpotManager::EHotSpotState;
  struct Case {
    State state;
    HotSpotZone* zone;
    bool currentLocation;
    bool shown;
  } cases[] = {{State::NONE, otherZone, false, true},           {State::HOTSPOT_ZONE, zone, false, true},
               {State::HOTSPOT_ZONE, otherZone, false, false},  {State::HOTSPOT_LOCATION, zone, true, true},
               {State::HOTSPOT_LOCATION, zone, false, false}};
  for (const Case& c : cases) {
    hotSpots_->hotSpotState = c.state;
    hotSpots_->currentHotSpotZone = c.zone;
    hotSpots_->currentHotSpotLocation = c.currentLocation ? location_ : nullptr;
    // The update is called by hand, so the visibility is judged right after the state is set,
    // without running a frame.
    item->MUpdate();
    EXPECT_EQ(item->model()->activeSelf(), c.shown) << static_cast<int>(c.state);
  }
  EXPECT_NEAR(item->transform()->position().z, 10.0f, 1e-4) << "while decorating it stands at its spawn point";
  hotSpots_->hotSpotState = State::NONE;
}

}  // namespace
