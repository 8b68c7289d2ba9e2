// Den items set up out of real bundle files in the object cache: the pivots above the model, the
// model shown at the item's placement, its colliders and touch target, and the logged failures
// of a missing data bundle or model; collider nodes picked by name.
#include "dens/DenItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/BundleSession.h"
#include "data/defs/DenDefs.h"
#include "dens/DenAccessoryDataObject.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"
#include "model/DenAccessoryInfo.h"
#include "util/GetLayer.h"
#include "world/Interactable.h"
#include "world/Touchable.h"

namespace {

using bundletest::EncodeBundle;
using bundletest::WriteBytes;
using Engine::GameObject;

std::shared_ptr<DenAccessoryDef> DenDef(const std::string& bundleID, bool stackable) {
  auto def = std::make_shared<DenAccessoryDef>();
  def->defID = "7001";
  def->defName = "Shelf_Item";
  def->bundleID = bundleID;
  def->canStack = stackable;
  return def;
}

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
    if (HasFatalFailure()) return;
    StartObjectCache();
    const std::string shelf = "assets/bundledassets/denaccessories/shelf/data/";
    WriteBytes(*Def("android_denaccessories_shelf_data")->BundleCacheFilePath(),
               EncodeBundle({{7, shelf + "data.asset", R"({"type":"DenAccessoryDataObject"})",
                              R"({"asset":{"asset":")" + shelf + R"(shelf.prefab"}})"},
                             {1, shelf + "shelf.prefab", "",
                              R"({"name":"Shelf","children":[{"name":"collision"},)"
                              R"({"name":"box_collider","position":{"x":0,"y":0.5,"z":0}}]})"}}));
    const std::string poster = "assets/bundledassets/denaccessories/poster/data/";
    WriteBytes(*Def("android_denaccessories_poster_data")->BundleCacheFilePath(),
               EncodeBundle({{7, poster + "data.asset", R"({"type":"DenAccessoryDataObject"})", "{}"}}));
  }
  // A den item of the def placed at (2.5, 0, 3.75), yaw 90, set up to its end.
  DenItem* SetUpItem(std::shared_ptr<DenAccessoryDef> def, bool inStore = false) {
    auto record = std::make_shared<DenAccessoryInfo>();
    record->invId = 77;
    record->def = def;
    DenItemState::Placement where;
    where.position = {2.5f, 0, 3.75f};
    where.rotation = {0, 90, 0};
    DenItem* item = DenItem::Create(def, record, where);
    item->SetInfo(record, false, inStore);
    item->SetupPositioning(where);
    EXPECT_TRUE(Frames([item] { return !item->loadingSpiral() && item->bottomPivot(); }));
    return item;
  }
};

TEST_F(DenItemSetupTest, AStackableItemStandsOnItsPivotsAtItsPlacementWithItsTouchTarget) {
  DenItem* item = SetUpItem(DenDef("Shelf", true));
  ASSERT_TRUE(item->itemLoaded()) << t_->log().Dump();
  EXPECT_EQ(NamesDown(item->transform()), "Shelf > Bottom Pivot > Center Pivot > Item Parent > Shelf > collision");
  ASSERT_NE(item->itemObject(), nullptr);
  EXPECT_TRUE(item->itemObject()->activeSelf()) << "shown once placed";
  EXPECT_EQ(item->transform()->position(), (Engine::Vector3{2.5f, 0, 3.75f}));
  EXPECT_NEAR(item->transform()->eulerAngles().y, 90.0f, 1e-3);
  EXPECT_EQ(item->centerPivot()->localPosition(), (Engine::Vector3{0, 0.5f, 0})) << "the box collider's height";
  ASSERT_NE(item->boxCollider(), nullptr);
  EXPECT_TRUE(item->boxCollider()->isTrigger());
  ASSERT_NE(item->meshCollider(), nullptr);
  EXPECT_FALSE(item->meshCollider()->gameObject()->activeSelf()) << "neither climbable nor stacked on";
  ASSERT_NE(item->gameObject()->GetComponent<Engine::Rigidbody>(), nullptr);
  EXPECT_TRUE(item->gameObject()->GetComponent<Engine::Rigidbody>()->isKinematic());
  auto* touch = item->gameObject()->GetComponent<Touchable>();
  ASSERT_NE(touch, nullptr);
  EXPECT_EQ(touch->UsesTouchLayerID(), "34324");
  EXPECT_TRUE(touch->isSelectable && touch->isDraggable && touch->isRotatable);
  EXPECT_FALSE(touch->isTappable);
  EXPECT_EQ(touch->timeBeforeDrag, 0.0f);
  EXPECT_EQ(item->itemObject()->layer(), GetLayer::InteractableCollision());
  EXPECT_EQ(item->gameObject()->layer(), GetLayer::InteractableCollision());
}

TEST_F(DenItemSetupTest, AnItemThatIsNotStackableTakesTheInteractableLayer) {
  DenItem* item = SetUpItem(DenDef("Shelf", false), true);
  ASSERT_TRUE(item->itemLoaded());
  EXPECT_EQ(item->gameObject()->GetComponent<Touchable>()->UsesTouchLayerID(), "34327");
}

TEST_F(DenItemSetupTest, AMissingDataBundleOrModelLeavesTheItemWithoutAModel) {
  struct Case {
    const char* bundle;
    std::vector<std::string> logged;
  };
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
    EXPECT_EQ(item->itemParent()->childCount(), 0);
    for (const std::string& line : c.logged) EXPECT_EQ(Logged(line), 1u) << line << "\n" << t_->log().Dump();
  }
}

TEST_F(DenItemSetupTest, AnItemWithoutARecordStopsAfterItsPivots) {
  DenItem* item = DenItem::Create(nullptr, nullptr, {});
  item->SetInfo(nullptr, false, false);
  ASSERT_TRUE(Frames([item] { return item->bottomPivot() && !item->loadingSpiral(); }));
  EXPECT_EQ(Logged("NULL purchasedItemInfo for DenItem"), 1u);
  EXPECT_EQ(item->gameObject()->GetComponent<Touchable>(), nullptr);
}

TEST_F(DenItemSetupTest, CollisionNodesArePickedByName) {
  struct Case {
    const char* name;
    std::vector<const char*> nodes;
    const char* picked;  // none: no mesh collider
    const char* logged;
  };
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
    Engine::MeshCollider* collider = Interactable::CreateMeshCollider(model, nullptr, true);
    if (c.picked) {
      ASSERT_NE(collider, nullptr);
      EXPECT_EQ(collider->gameObject()->name(), c.picked);
      EXPECT_TRUE(collider->gameObject()->activeSelf()) << "forced";
    } else {
      EXPECT_EQ(collider, nullptr);
      EXPECT_EQ(Logged(c.logged), 1u) << t_->log().Dump();
    }
    Engine::Object::DestroyImmediate(model);
  }
}

}  // namespace
