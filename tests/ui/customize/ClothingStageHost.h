/*
 * Builds, on top of the store tests' host, the objects that a tap on a clothing tile reads and
 * changes, and gives helpers to make a record, show it as a tile and tap it. SetUp fills in the
 * tile template first, then creates the viewer and the customizer on inactive objects and
 * publishes both as instances; TearDown withdraws them. A test makes a record with Item, passes it
 * to Tile, taps it and reads the outcome from stageAvatar, the same record the viewer's actor
 * holds. SetMember picks the account type, so it belongs before the tap whose outcome depends on
 * membership.
 */
#pragma once
// The customizer's stage for the clothing tests, on a live window manager: the viewer with a stage
// avatar (actor, mesh and its own record), the customizer in Avatar mode, the HUD, the tile
// template's new marker and pet-clothing badge, and accessory defs with a shown name.
#include <memory>
#include <string>

#include "../stores/StoreTestHost.h"
#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/ActorMeshAttachedAccessory.h"
#include "data/defs/AvatarDef.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "ui/customize/UI_AvatarAccessoryItem.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "ui/hud/UI_HUD.h"
#include "ui/inventory/UI_InventoryItem.h"

namespace clothingtest {

using AP = ActorMeshAccessoryAttachPoint;
using Mode = UI_AvatarCustomizer::Mode;
using Engine::GameObject;

class ClothingStageTest : public storetest::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The tile template's new marker and pet-clothing badge.
    GameObject* tileTemplate = templates["UI/Windows/UI_Inventory_Item"].get();
    auto* inner = tileTemplate->GetComponent<UI_InventoryItem>();
    inner->groupNewInventoryItem = Child("New", tileTemplate);
    inner->groupIsPetClothing = Child("PetClothing", tileTemplate);
    inner->groupNewInventoryItem->SetActive(false);
    inner->groupIsPetClothing->SetActive(false);
    Text("62600", "{0} wears nothing");
    Text("57354", "Give up the member look?");
    AddPopupTemplate("UI_Popup_YesNo_Large", {"btn_yes", "btn_no"});
    GameObject* viewerObject = GameObject::Create("UI_AvatarViewer");
    // Switched off before the component is added, which keeps the viewer out of the managed calls;
    // the fixture then fills its slots by hand.
    viewerObject->SetActive(false);
    viewer = viewerObject->AddComponent<UI_AvatarViewer>();
    UI_AvatarViewer::SetInstance(viewer);
    GameObject* avatarObject = GameObject::Create("(Avatar_UI) ann");
    viewer->spawnedAvatar = avatarObject->AddComponent<ActorBase>();
    viewer->spawnedPlayer = avatarObject->AddComponent<ActorMesh>();
    // Held by the fixture and by the stage actor alike, so an item worn through the actor shows up
    // here at once.
    stageAvatar = std::make_shared<AvatarInfo>(3);
    viewer->spawnedAvatar->setInfo(stageAvatar);
    // No spawn runs in this fixture, so the flag that a finished spawn would leave is set
    // directly.
    viewer->finishedSpawning = true;
    GameObject* window = GameObject::Create(UI_AvatarCustomizer::_windowId);
    window->SetActive(false);
    customizer = window->AddComponent<UI_AvatarCustomizer>();
    customizer->_currentMode = Mode::Avatar;
    UI_AvatarCustomizer::SetInstance(customizer);
    hud = GameObject::Create("HUD")->AddComponent<UI_HUD>();
  }
  void TearDown() override {
    UI_AvatarCustomizer::SetInstance(nullptr);
    UI_AvatarViewer::SetInstance(nullptr);
    StoreTest::TearDown();
  }

  // The tests ask IsEquipped about invId, so records used together need different ones. The shown
  // name is derived from the id: "800" gives the text key "n800" and the name "Item 800".
  std::shared_ptr<ClothingInfo> Item(const std::string& id, AP point, bool memberOnly, int32_t invId,
                                     bool pet = false) {
    auto def = Clothing(id, 10);
    def->attachPoint = point;
    def->isMemberOnly_ = memberOnly;
    def->localizedNameID = "n" + id;
    Text(def->localizedNameID, "Item " + id);
    if (pet) def->parentChartName = "PetAccessoryChart";
    auto record = std::make_shared<ClothingInfo>(def, "1", "2", "3", "4");
    record->invId = invId;
    return record;
  }
  UI_AvatarAccessoryItem* Tile(const std::shared_ptr<ClothingInfo>& record) {
    GameObject* go = GameObject::Create("Tile");
    auto* tile = go->AddComponent<UI_AvatarAccessoryItem>();
    // The model's parent has to be in place before Setup is called on the tile.
    tile->modelParent = GameObject::Create("Model")->transform();
    tile->modelParent->SetParent(go->transform(), false);
    tile->Setup(record, 0, nullptr);
    t.Frames(2);
    return tile;
  }
  void Tap(UI_AvatarAccessoryItem* tile) {
    tile->OnClick();
    t.Frames(3);
  }
  // The tile shown as worn: the stage holds the accessory the look-up would find.
  static void Worn(UI_AvatarAccessoryItem* tile) {
    auto attached = std::make_shared<ActorMeshAttachedAccessory>();
    attached->info = tile->AccessoryInfo();
    tile->SetAttachedAccessory(attached);
  }
  void SetMember(bool member) { me->accountType = member ? AccountType::PremiumMember : AccountType::NonMember; }

  UI_AvatarViewer* viewer = nullptr;
  UI_AvatarCustomizer* customizer = nullptr;
  UI_HUD* hud = nullptr;
  std::shared_ptr<AvatarInfo> stageAvatar;
};

}  // namespace clothingtest
