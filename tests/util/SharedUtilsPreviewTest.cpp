// Item previews through the store popup and the item viewer, which items spin, what the
// drag-spin control turns once a tile's model arrives, and the eco badges of den items.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/routines/GCR.h"
#include "data/catalogue/PotionDef.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "engine/Animator.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/DenAccessoryInfo.h"
#include "model/PurchasedItemInfo.h"
#include "model/TradeItem.h"
#include "support/client/NetHarness.h"
#include "ui/input/UI_SpinWithMouse.h"
#include "ui/inventory/UI_InventoryItem.h"
#include "ui/trading/UI_Trade_Item.h"
#include "util/SharedUtils.h"

namespace {

using Engine::GameObject;
using Behavior = DenAccessoryDef::BehaviorType;

// Each call makes a new def, so two calls with the same behavior give different objects that share
// the id 5100. A test that compares defs by pointer has to keep one in a variable, as the store
// test does with its sofa.
std::shared_ptr<DenAccessoryDef> PreviewDenItem(Behavior behavior, const char* id = "5100") {
  auto def = std::make_shared<DenAccessoryDef>();
  def->defID = id;
  def->behaviorType = behavior;
  return def;
}

// The chart name is what turns this def into pet clothing: the spin table passes PetAccessoryChart
// for that, and disableUISpin then no longer counts.
std::shared_ptr<AvatarAccessoryDef> PreviewClothing(bool disableSpin, const char* chart = "AvatarAccessoryChart") {
  auto def = std::make_shared<AvatarAccessoryDef>();
  def->defID = "4200";
  def->parentChartName = chart;
  def->disableUISpin = disableSpin;
  return def;
}

// Returns the child so that a caller can add a component or take the transform in the same
// expression. The child hangs under the parent before it gets its components.
GameObject* PreviewChild(GameObject* parent, const char* name) {
  GameObject* child = GameObject::Create(name);
  child->transform()->SetParent(parent->transform());
  return child;
}

class SharedUtilsPreviewTest : public ::testing::Test {
 protected:
  // The hooks stored in PetEnv capture the fixture or locals of a test body by reference. Left in
  // place, they would point at dead objects when the next test makes a preview call.
  void TearDown() override { SharedUtils::PetEnv() = {}; }
  // A trade slot whose tile has a texture and a model parent.
  UI_Trade_Item* MakeSlot(std::shared_ptr<PurchasableDef> def) {
    // The same def goes in twice, once inside the PurchasedItemInfo of the trade item and once
    // straight into the slot's def, so that code reading either finds the same item. The trade
    // item's kind is fixed to DenAccessory, so pass den defs to this helper.
    GameObject* slotObject = GameObject::Create("slot");
    auto* slot = slotObject->AddComponent<UI_Trade_Item>();
    auto* tile = PreviewChild(slotObject, "tile")->AddComponent<UI_InventoryItem>();
    tile->iconItem = PreviewChild(tile->gameObject(), "icon")->AddComponent<Engine::UITexture>();
    tile->modelParent = PreviewChild(tile->gameObject(), "models")->transform();
    slot->SetInvItem(tile);
    slot->SetItem(std::make_shared<TradeItem>(TradeItemType::DenAccessory, std::make_shared<PurchasedItemInfo>(def)));
    slot->def = def;
    return slot;
  }
  // What the last viewer call received. The forObject flag tells which of the two hooks ran, since
  // a null shown alone could also come from the object hook.
  struct ViewerCall {
    GameObject* shown = nullptr;
    std::shared_ptr<PurchasedItemInfo> record;
    bool spinnable = false;
    bool forObject = false;
  };
  // Installs both viewer hooks, so a test can tell a preview of a scene object from one made from
  // the record alone. Each call replaces the whole record, so check viewer_ before the next
  // preview.
  void RecordViewer() {
    SharedUtils::PetEnv().openItemViewerForObject = [this](GameObject* shown, const std::string&, bool spinnable,
                                                           const std::shared_ptr<PurchasedItemInfo>& record) {
      viewer_ = {shown, record, spinnable, true};
    };
    SharedUtils::PetEnv().openItemViewer = [this](const std::shared_ptr<PurchasedItemInfo>& record, bool spinnable) {
      viewer_ = {nullptr, record, spinnable, false};
    };
  }
  ViewerCall viewer_;
  TestSupport::NetHarness net_;
};

TEST_F(SharedUtilsPreviewTest, SpinnableByInventoryKind) {
  // Pet and animal are both AvatarDefs and differ here in petTraitRef. Both rows expect true, so
  // the trait must not decide whether an avatar def spins.
  auto pet = std::make_shared<AvatarDef>();
  pet->defID = "1";
  pet->petTraitRef = "900";
  auto animal = std::make_shared<AvatarDef>();
  animal->defID = "2";
  auto room = std::make_shared<DenDef>();
  room->defID = "3";
  auto potion = std::make_shared<PotionDef>();
  potion->defID = "4";
  struct Case {
    const char* what;
    std::shared_ptr<PurchasableDef> def;
    bool spinnable;
  } cases[] = {
      {"clothing", PreviewClothing(false), true},
      {"clothing with disableUISpin", PreviewClothing(true), false},
      {"pet clothing ignores disableUISpin", PreviewClothing(true, "PetAccessoryChart"), true},
      {"den item", PreviewDenItem(Behavior::Default), true},
      {"pet", pet, true},
      {"animal", animal, true},
      {"den room", room, false},
      {"potion", potion, false},
      {"none", nullptr, false},
  };
  // The last row passes a null def, which has to give false and must not be dereferenced.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SharedUtils::IsSpinnable(c.def.get()), c.spinnable);
  }
}

TEST_F(SharedUtilsPreviewTest, StorePreviewTakesTheListAndTurnsTheColourFlag) {
  // The hook writes into these locals by reference, so it may run only while this test body is
  // active.
  std::vector<std::shared_ptr<PurchasableDef>> got;
  std::string store;
  bool colors = false, purchase = false;
  SharedUtils::PetEnv().previewStoreItems = [&](const std::vector<std::shared_ptr<PurchasableDef>>& defs,
                                                const std::string& storeID, bool allowColors, bool allowPurchase) {
    got = defs, store = storeID, colors = allowColors, purchase = allowPurchase;
  };
  auto sofa = PreviewDenItem(Behavior::Default);
  // The third argument reaches the hook inverted: true here arrives as allowColors false, while
  // the fourth passes through unchanged. The single def arrives as a list of one.
  SharedUtils::PreviewItem(sofa, "777", true, true);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], sofa);
  EXPECT_EQ(store, "777");
  EXPECT_FALSE(colors);
  EXPECT_TRUE(purchase);
  // The braces pick the overload that takes a list. The same def given twice arrives twice, so
  // duplicates are not merged on the way.
  SharedUtils::PreviewItem({sofa, sofa}, "778", false, false);
  EXPECT_EQ(got.size(), 2u);
  EXPECT_TRUE(colors);
  EXPECT_FALSE(purchase);
}

TEST_F(SharedUtilsPreviewTest, PlayerMadeItemsShowTheSlotsOwnPictureOrModel) {
  RecordViewer();
  UI_Trade_Item* masterpiece = MakeSlot(PreviewDenItem(Behavior::Masterpiece));
  auto* picture = Engine::Asset::Make<Engine::Texture2D>(4, 4);
  // This slot gets both a picture and a model, so the expected icon object shows that a
  // masterpiece prefers its picture even when a model is loaded.
  masterpiece->invItem()->iconItem->SetMainTexture(picture);
  PreviewChild(masterpiece->invItem()->modelParent->gameObject(), "model");
  SharedUtils::PreviewItem(masterpiece);
  EXPECT_TRUE(viewer_.forObject);
  EXPECT_EQ(viewer_.shown, masterpiece->invItem()->iconItem->gameObject());
  EXPECT_TRUE(viewer_.spinnable);
  EXPECT_EQ(viewer_.record, masterpiece->item()->info);

  // For the tree the viewer gets the model under modelParent, not modelParent itself and not the
  // icon.
  UI_Trade_Item* tree = MakeSlot(PreviewDenItem(Behavior::PaintSeedTree));
  GameObject* model = PreviewChild(tree->invItem()->modelParent->gameObject(), "tree model");
  SharedUtils::PreviewItem(tree);
  EXPECT_TRUE(viewer_.forObject);
  EXPECT_EQ(viewer_.shown, model);

  // A default den item has no picture or model of its own to show, so the preview goes through the
  // hook that takes just the record, and shown stays null.
  UI_Trade_Item* sofa = MakeSlot(PreviewDenItem(Behavior::Default));
  SharedUtils::PreviewItem(sofa);
  EXPECT_FALSE(viewer_.forObject);
  EXPECT_EQ(viewer_.record, sofa->item()->info);
  EXPECT_TRUE(viewer_.spinnable);
}

TEST_F(SharedUtilsPreviewTest, SpinTargetWaitsForTheModelAndForAnAnimalsAnimator) {
  auto animal = std::make_shared<AvatarDef>();
  animal->defID = "2";
  // Builds a tile with an empty model parent. The tests add the model afterwards, or before the
  // coroutine starts, to choose whether SetSpinTarget has to wait.
  auto makeTile = [](std::shared_ptr<PurchasableDef> def) {
    auto* tile = GameObject::Create("tile")->AddComponent<UI_InventoryItem>();
    tile->modelParent = PreviewChild(tile->gameObject(), "models")->transform();
    tile->def = std::move(def);
    return tile;
  };
  auto* spin = GameObject::Create("spin")->AddComponent<UI_SpinWithMouse>();
  UI_InventoryItem* animalTile = makeTile(animal);
  // The coroutine starts while the tile has no model, so it has to keep looking over several
  // frames instead of giving up after the first one.
  GCR::instance()->StartCoroutine(SharedUtils::SetSpinTarget(spin, animalTile));
  net_.t().Frames(3);
  // For an avatar def a renderer is not enough: the target stays null through these frames
  // although a mesh is there, and is set once an Animator appears below it.
  GameObject* body = PreviewChild(animalTile->modelParent->gameObject(), "body");
  body->AddComponent<Engine::MeshRenderer>();
  net_.t().Frames(3);
  EXPECT_EQ(spin->target.get(), nullptr) << "a mesh alone is no animal";
  GameObject* rig = PreviewChild(body, "rig");
  // The rig is switched off before it gets its Animator, so the search has to include inactive
  // objects. The target becomes the rig's own transform, not the body's.
  rig->SetActive(false);
  rig->AddComponent<Engine::Animator>();
  net_.t().Frames(2);
  EXPECT_EQ(spin->target.get(), rig->transform());

  // A den item needs no Animator. Its renderer sits two levels below the model parent, and the
  // target is the renderer's transform, the cushion, not the model's root. The spin control is the
  // one used above, so its old target must be replaced.
  UI_InventoryItem* sofaTile = makeTile(PreviewDenItem(Behavior::Default));
  GameObject* sofa = PreviewChild(sofaTile->modelParent->gameObject(), "sofa");
  GameObject* cushion = PreviewChild(sofa, "cushion");
  cushion->AddComponent<Engine::MeshRenderer>();
  GCR::instance()->StartCoroutine(SharedUtils::SetSpinTarget(spin, sofaTile));
  net_.t().Frames(2);
  EXPECT_EQ(spin->target.get(), cushion->transform());
}

TEST_F(SharedUtilsPreviewTest, EcoBadgeByKindAndConsumerState) {
  // The hook reads this local by reference, so the loop changes the den's state by assigning to it
  // without installing a new hook.
  bool offline = false;
  SharedUtils::PetEnv().ecoItemsOffline = [&offline] { return offline; };
  auto on = std::make_shared<EcoConsumerItemInfo>(PreviewDenItem(Behavior::Eco_Consumer));
  on->IsOn = true;
  // IsOn keeps its default here, which the table counts as switched off.
  auto off = std::make_shared<EcoConsumerItemInfo>(PreviewDenItem(Behavior::Eco_Consumer));
  // A consumer gets image 62810 only when its record is switched on and the den is offline. With
  // either condition missing, or with no record, it gets 62428. A generator's image does not
  // depend on a record.
  struct Case {
    const char* what;
    std::shared_ptr<PurchasableDef> def;
    const EcoConsumerItemInfo* consumer;
    bool offline;
    const char* image;  // "" when nothing is loaded
    bool shown;
  } cases[] = {
      {"generator", PreviewDenItem(Behavior::Eco_Generator), nullptr, true, "62429", true},
      {"consumer without record", PreviewDenItem(Behavior::Eco_Consumer), nullptr, true, "62428", true},
      {"switched-on consumer, den offline", PreviewDenItem(Behavior::Eco_Consumer), on.get(), true, "62810", true},
      {"switched-on consumer, den powered", PreviewDenItem(Behavior::Eco_Consumer), on.get(), false, "62428", true},
      {"switched-off consumer, den offline", PreviewDenItem(Behavior::Eco_Consumer), off.get(), true, "62428", true},
      {"plain den item gets the badge but stays hidden", PreviewDenItem(Behavior::Default), nullptr, false, "62428",
       false},
      {"clothing", PreviewClothing(false), nullptr, false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    offline = c.offline;
    // Counts below must belong to this row alone, since several rows load the same image id.
    net_.t().log().Clear();
    // A new badge object for each row keeps the active state set by the previous row from deciding
    // this one.
    auto* texture = GameObject::Create("badge")->AddComponent<Engine::UITexture>();
    SharedUtils::SetEcoItemTexture(texture, c.def.get(), c.consumer);
    net_.t().Frames(3);
    EXPECT_EQ(texture->gameObject()->activeSelf(), c.shown);
    // Without an image chart the load stops at the look-up, which names the id.
    const std::string asked = *c.image ? std::string(c.image) : "6242";
    // The clothing row has no id to look for, so it searches for 6242, the common start of 62428
    // and 62429, and expects no match for either.
    EXPECT_EQ(net_.t().log().Count(asked) > 0, *c.image != '\0');
  }
  // A null texture has to be accepted. There is nothing to compare, so the check is that the call
  // returns.
  SharedUtils::SetEcoItemTexture(nullptr, PreviewDenItem(Behavior::Eco_Generator).get(), nullptr);
}

}  // namespace
