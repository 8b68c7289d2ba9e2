// The clothing window's actions on the customizer's stage: clear all after its question, the
// random outfit by sort tag (first tag wins, member-only picks leave a category empty), the
// recycle hand-off's inventory type by menu and mode, and colour likeness.
#include <memory>
#include <string>
#include <vector>

#include "ClothingStageHost.h"
#include "core/routines/GCR.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "model/ClothingInfo.h"
#include "model/UserInfo.h"
#include "ui/customize/UI_Window_AvatarClothing.h"
#include "ui/customize/UI_Window_AvatarCreate.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarDef.h"
#include "model/PetInfo.h"
#include "economy/StatusEffectManager.h"
#include "economy/StoreManager2D.h"
#include "ui/account/UI_Popup_WhatNext_Store.h"
#include "ui/customize/UI_Window_AnimalSwitch.h"
#include "ui/inventory/UI_Window_RecycleItem.h"
#include "ui/pets/UI_Window_PrizePal.h"
#include "actors/Actor_Pet.h"
#include "actors/Actor_Pet_PrizePal.h"
#include "actors/ActorMesh.h"
#include "actors/Avatar_Local.h"

namespace {

using clothingtest::AP;
using clothingtest::Mode;
using Engine::GameObject;
using Menu = UI_Window_AvatarClothing::Menu;

// Drives the clothing window's buttons directly on the customizer's stage, without opening the
// window through the window manager. Owned adds items to the user's inventory, RandomOutfit runs
// the outfit routine to its end, and WornIds reads what the stage avatar wears afterwards.
class UI_Window_AvatarClothingActionsTest : public clothingtest::ClothingStageTest {
 protected:
  void SetUp() override {
    ClothingStageTest::SetUp();
    GameObject* go = GameObject::Create("UI_Window_AvatarClothing");
    // The window's object stays inactive: the tests call its methods themselves, and the
    // customizer reaches it through the field set below.
    go->SetActive(false);
    clothing = go->AddComponent<UI_Window_AvatarClothing>();
    customizer->windowClothing = clothing;
  }
  // An owned avatar accessory with the given sort tags.
  std::shared_ptr<ClothingInfo> Owned(const std::string& id, std::vector<std::string> tags, bool memberOnly,
                                      int32_t invId) {
    // Every owned item is made for the head, whatever its tags say. The outfit tests therefore
    // sort items by tag alone and not by where an item attaches. An item made with Item alone is
    // not owned.
    auto record = Item(id, AP::head, memberOnly, invId);
    std::static_pointer_cast<AvatarAccessoryDef>(record->def)->sortTags = std::move(tags);
    me->AddAvatarAccessory(record);
    return record;
  }
  std::vector<int32_t> WornIds() const {
    std::vector<int32_t> ids;
    for (const auto& item : stageAvatar->GetEquippedAccessories()) ids.push_back(item->invId);
    return ids;
  }
  void RandomOutfit() {
    // The outfit is put on by a coroutine, so it is handed to the shared runner and given 30
    // frames. Reading WornIds straight after the call could see a half-finished outfit.
    GCR::instance()->StartCoroutine(UI_Window_AvatarClothing::Randomize(Engine::Ref<UI_Window_AvatarClothing>(clothing)));
    t.Frames(30);
  }

  UI_Window_AvatarClothing* clothing = nullptr;
};

// The actor's name replaces {0} in the question. The answer "no" must leave both items on, and the
// question has to be asked anew before "yes" takes them off.
TEST_F(UI_Window_AvatarClothingActionsTest, ClearAllAsksWithTheActorsNameAndEmptiesItOnYes) {
  Text("22196", "Take everything off {0}?");
  stageAvatar->SetLocalizedName(std::string("Sunny"));
  stageAvatar->SetEquipped(Item("810", AP::head, false, 80), true);
  stageAvatar->SetEquipped(Item("811", AP::neck, false, 81), true);
  clothing->BtnClicked_ClearAllAccessories();
  t.Frames(2);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->_message->text, "Take everything off Sunny?");
  Press("btn_no");
  EXPECT_EQ(WornIds(), (std::vector<int32_t>{80, 81}));
  clothing->BtnClicked_ClearAllAccessories();
  t.Frames(2);
  Press("btn_yes");
  EXPECT_TRUE(WornIds().empty());
}

// The mode asks for a pet but the slot is empty, so there is no actor to name in the question and
// no dialog may appear.
TEST_F(UI_Window_AvatarClothingActionsTest, ClearAllWithoutAShownActorAsksNothing) {
  customizer->_currentMode = Mode::Pet;  // no pet on the stage
  clothing->BtnClicked_ClearAllAccessories();
  t.Frames(2);
  EXPECT_EQ(Shown(), nullptr);
}

// Every category has at most one candidate, which makes the random result fixed: 91 for the face
// and 92 for the back. If 91 also stayed in the back list, the back pick could be 91 and the cape
// would sometimes be missing. Item 90 comes off although nothing replaces it, so the old outfit is
// cleared first.
TEST_F(UI_Window_AvatarClothingActionsTest, TheRandomOutfitWearsOneItemPerCategory) {
  SetMember(true);
  stageAvatar->SetEquipped(Item("820", AP::tail, false, 90), true);  // worn before, not owned
  // Tagged face and back: face is tested first, so the back list keeps only the cape.
  Owned("821", {"2215", "17278"}, false, 91);
  Owned("822", {"2215"}, false, 92);
  Owned("823", {"9999"}, false, 93);  // no outfit tag: never worn
  RandomOutfit();
  EXPECT_EQ(WornIds(), (std::vector<int32_t>{91, 92}));
}

// The pick is made before membership is looked at, and a refused pick is not replaced. Both cases
// therefore end with nothing worn.
TEST_F(UI_Window_AvatarClothingActionsTest, ANonMembersMemberOnlyPickLeavesItsCategoryEmpty) {
  struct Case {
    const char* name;
    bool ownsShoes;
  } cases[] = {{"only member-only shoes", true}, {"nothing owned", false}};
  SetMember(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the member-only shoes of the first case would still be owned in the second,
    // which is meant to start from nothing.
    me->ClearAvatarAccessories();
    if (c.ownsShoes) Owned("830", {"2216"}, true, 95);
    // Something is worn at the start of each case, so that the empty result shows it was taken off
    // and not that nothing ever happened.
    stageAvatar->SetEquipped(Item("831", AP::feet, false, 96), true);
    RandomOutfit();
    EXPECT_TRUE(WornIds().empty());
  }
}

// The mode matters only in the animal menu, which recycles avatars or pets. The clothing and
// outfit menus give avatar accessories, even in a pet mode.
TEST_F(UI_Window_AvatarClothingActionsTest, RecyclingOpensTheWindowOnTheMenusInventory) {
  AddTemplate<UI_Window_RecycleItem>(UI_Window_RecycleItem::_windowId);
  struct Case {
    Mode mode;
    void (*menu)(UI_Window_AvatarClothing&);  // a plain function: calls through member pointers trip the vptr check
    InventoryType type;
  } cases[] = {
      {Mode::Avatar, [](UI_Window_AvatarClothing& w) { w.BtnCLicked_Animals(); }, InventoryType::Avatar},
      {Mode::Pet, [](UI_Window_AvatarClothing& w) { w.BtnCLicked_Animals(); }, InventoryType::Pet},
      {Mode::Avatar, [](UI_Window_AvatarClothing& w) { w.BtnCLicked_Clothing(); }, InventoryType::AvatarAccessory},
      {Mode::Pet_Secondary, [](UI_Window_AvatarClothing& w) { w.BtnClicked_Outfits(); }, InventoryType::AvatarAccessory},
  };
  for (const Case& c : cases) {
    customizer->_currentMode = c.mode;
    c.menu(*clothing);
    clothing->BtnClicked_RecycleItem();
    t.Frames(6);
  }
  auto* recycle = KVRTWindowManager::GetWindow<UI_Window_RecycleItem>(UI_Window_RecycleItem::_windowId);
  ASSERT_NE(recycle, nullptr);
  // The window is not closed between the cases, so one instance gathers all four set-ups in the
  // order of the table.
  EXPECT_EQ(recycle->setups, (std::vector<InventoryType>{InventoryType::Avatar, InventoryType::Pet,
                                                          InventoryType::AvatarAccessory, InventoryType::AvatarAccessory}));
}

// In the first pair red and green differ by 0.09 each, under the limit of 0.1, and the alpha
// values, 1 and 0, do not count. In the others a single channel is enough to fail: blue differs by
// 0.12 and green by 0.15.
TEST_F(UI_Window_AvatarClothingActionsTest, ColoursAreSimilarWithinATenthPerChannelWhateverTheirAlpha) {
  struct Case {
    Engine::Color a, b;
    bool similar;
  } cases[] = {
      {{0.5f, 0.5f, 0.5f, 1.0f}, {0.59f, 0.41f, 0.5f, 0.0f}, true},
      {{0.5f, 0.5f, 0.5f, 1.0f}, {0.5f, 0.5f, 0.62f, 1.0f}, false},
      {{0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.15f, 0.0f, 1.0f}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(UI_Window_AvatarClothing::AreSimilar(c.a, c.b), c.similar);
}

}  // namespace

namespace {

// The button depends on the current menu, so it is tapped twice: in the clothing menu it must not
// open the animal window, and in the animal menu it must.
TEST_F(UI_Window_AvatarClothingActionsTest, GoShoppingFromTheAnimalMenuOpensTheAnimalWindowForPurchase) {
  // An animal window served by name, with the account road's mode left over.
  auto* animals = AddTemplate<UI_Window_AvatarCreate>(UI_Window_AvatarCreate::_windowId);
  // A leftover mode is set on purpose, so that finding Purchase at the end proves the button sets
  // the mode and does not merely inherit it.
  animals->selectionMode.mode = UI_Window_AvatarCreate::Mode::AccountCreation;
  clothing->BtnClicked_GoShopping();
  t.Frames(3);
  EXPECT_EQ(UI_Window_AvatarCreate::instance(), nullptr) << "the clothing menu has no animal shop";
  clothing->BtnCLicked_Animals();
  clothing->BtnClicked_GoShopping();
  t.Frames(3);
  UI_Window_AvatarCreate* opened = UI_Window_AvatarCreate::instance();
  ASSERT_NE(opened, nullptr) << t.log().Dump();
  EXPECT_EQ(opened->selectionMode.mode, UI_Window_AvatarCreate::Mode::Purchase);
}

// The add-on sits on the world's pet, while the window is asked for the pet shown on the stage, so
// the two are matched by inventory id. With pet 9 shown, an add-on belonging to pet 10 counts as
// none and the popup names the shown pet. In the avatar mode neither a window nor a popup appears.
TEST_F(UI_Window_AvatarClothingActionsTest, ThePrizePalButtonOpensThePrizePalWindowOnlyForTheWorldPetsAddOn) {
  Text("63283", "{0} has no prize pal");
  auto def = std::make_shared<AvatarDef>();
  def->defID = "501";
  def->localizedNameID = "n501";
  Text("n501", "Puppy");
  auto* pets = GameObject::Create("pets")->AddComponent<PetChartData>();
  pets->SetInstance();
  def->parentChartName = "PetChart";
  pets->CacheDef(def);
  auto pet = std::make_shared<PetInfo>(9);
  pet->setDefID("501");
  viewer->spawnedPetAvatarPrimary = GameObject::Create("(Pet_UI)")->AddComponent<ActorBase>();
  viewer->spawnedPetAvatarPrimary->setInfo(pet);
  // The world: the local avatar and its primary pet, whose mesh may carry the add-on.
  auto* local = GameObject::Create("Avatar_Local")->AddComponent<Avatar_Local>();
  // The button looks for the add-on through the local avatar's primary pet, so that chain is built
  // here: the avatar instance, its pet, and the mesh on the pet's object.
  Avatar_Local::SetInstance(local);
  GameObject* worldPetObject = GameObject::Create("(Pet_Local)");
  auto* worldPet = worldPetObject->AddComponent<Actor_Pet>();
  auto* worldMesh = worldPetObject->AddComponent<ActorMesh>();
  local->ActivePetPrimary = worldPet;
  struct Case {
    const char* name;
    Mode mode;
    int32_t worldPetInvId;  // 0: no add-on on the world's pet
    size_t windowsOpened;
    const char* popup;  // nullptr: none
  };
  const Case cases[] = {
      {"no add-on", Mode::Pet, 0, 0, "Puppy has no prize pal"},
      {"the add-on of another pet", Mode::Pet, 10, 0, "Puppy has no prize pal"},
      {"the add-on of the shown pet", Mode::Pet, 9, 1, nullptr},
      {"the avatar mode", Mode::Avatar, 9, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UI_Window_PrizePal::Openings().clear();
    // The add-on of the case before is destroyed at once, because a second one is added to the
    // same object below and the lookup must not find the old one.
    if (auto* old = worldMesh->GetComponent<Actor_Pet_PrizePal>()) Engine::Object::DestroyImmediate(old);
    if (c.worldPetInvId != 0) {
      // This is a separate record even when the id is 9, so the match cannot rest on both sides
      // sharing one object.
      auto record = std::make_shared<PetInfo>(c.worldPetInvId);
      record->setDefID("501");
      worldPet->setInfo(record);
      worldPetObject->AddComponent<Actor_Pet_PrizePal>()->Setup(def, worldMesh);
    }
    UI_AvatarCustomizer::SetInstance(customizer);
    customizer->_currentMode = c.mode;
    clothing->BtnClicked_OpenPrizePal();
    t.Frames(2);
    ASSERT_EQ(UI_Window_PrizePal::Openings().size(), c.windowsOpened);
    if (c.windowsOpened) {
      // The window receives the stage pet's own record, not the world pet's record with the same
      // id, together with the add-on found in the world.
      EXPECT_EQ(UI_Window_PrizePal::Openings()[0].pet, pet);
      EXPECT_EQ(UI_Window_PrizePal::Openings()[0].prizePal.get(), worldMesh->GetComponent<Actor_Pet_PrizePal>());
    }
    if (c.popup) {
      ASSERT_NE(Shown(), nullptr);
      EXPECT_EQ(Shown()->_message->text, c.popup);
      Press("btn_ok");
    } else {
      EXPECT_EQ(Shown(), nullptr);
    }
  }
  // The instance is static and would otherwise outlast this test.
  Avatar_Local::SetInstance(nullptr);
}

}  // namespace

namespace {

// Menu and mode choose the store together. Avatar clothing goes through the chooser, pet clothing,
// nurturing included, opens the pet-accessory store, and the animal menu in a pet mode opens the
// switch panel's store. Each case also checks the other two counters, so a tap that opens two
// stores fails.
TEST_F(UI_Window_AvatarClothingActionsTest, GoShoppingOpensTheStoreOfTheMenuAndMode) {
  auto* petStore = GameObject::Create("PetAccessories")->AddComponent<StoreManager2D>();
  clothing->storePetAccessories = petStore;
  GameObject* panel = GameObject::Create("UI_Window_AnimalSwitch");
  panel->SetActive(false);
  clothing->menuAvatarSwitch = panel->AddComponent<UI_Window_AnimalSwitch>();
  // This store sits on the switch panel's own object, whereas the pet-accessory store is given to
  // the window through a field.
  auto* switchStore = panel->AddComponent<StoreManager2D>();
  struct Case {
    const char* name;
    Mode mode;
    Menu menu;
    std::vector<std::string> chooser;  // the callers the store chooser was opened for
    int petStoreOpens, switchStoreOpens;
  } cases[] = {
      {"avatar clothing: the chooser for this window", Mode::Avatar, Menu::Clothing, {"UI_Window_AvatarClothing"}, 0, 0},
      {"pet clothing: the pet-accessory store", Mode::Pet, Menu::Clothing, {}, 1, 0},
      {"nurtured pet's clothing", Mode::Pet_Nurturing, Menu::Clothing, {}, 1, 0},
      {"pet switch: the switch panel's store", Mode::Pet_Secondary, Menu::Switch, {}, 0, 1},
      {"outfits: nothing", Mode::Avatar, Menu::Outfits, {}, 0, 0},
      {"first play: nothing", Mode::FPE, Menu::Clothing, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UI_Popup_WhatNext_Store::Openings().clear();
    petStore->opens = switchStore->opens = 0;
    // The menu is chosen in the avatar mode and the case's mode is set afterwards, so that every
    // case picks its menu under the same conditions. The ASSERT confirms the menu before the shop
    // button is tapped.
    customizer->_currentMode = Mode::Avatar;
    if (c.menu == Menu::Clothing) clothing->BtnCLicked_Clothing();
    if (c.menu == Menu::Switch) clothing->BtnCLicked_Animals();
    if (c.menu == Menu::Outfits) clothing->BtnClicked_Outfits();
    ASSERT_EQ(clothing->CurrenMenu(), c.menu);
    customizer->_currentMode = c.mode;
    clothing->BtnClicked_GoShopping();
    EXPECT_EQ(UI_Popup_WhatNext_Store::Openings(), c.chooser);
    EXPECT_EQ(petStore->opens, c.petStoreOpens);
    EXPECT_EQ(switchStore->opens, c.switchStoreOpens);
  }
  // The chooser offers a different number of stores depending on which window called it.
  EXPECT_EQ(UI_Popup_WhatNext_Store::OptionCount("UI_Window_AvatarClothing"), 2);
  EXPECT_EQ(UI_Popup_WhatNext_Store::OptionCount("UI_Window_Shop"), 3);
  // Without a customizer nothing opens.
  UI_AvatarCustomizer::SetInstance(nullptr);
  // The same menu with a pet mode opened the switch panel's store above. The counter was reset for
  // each case and the last one left it at 0, so a 0 here means that nothing opened without a
  // customizer.
  customizer->_currentMode = Mode::Pet;
  clothing->BtnCLicked_Animals();
  clothing->BtnClicked_GoShopping();
  EXPECT_EQ(switchStore->opens, 0);
}

// Putting an item on refreshes the ghost look with the stage avatar's mesh, and taking one off
// does not. Closing the customizer refreshes it once more, this time with a null mesh, which
// brings the count to 2.
TEST_F(UI_Window_AvatarClothingActionsTest, WearingRefreshesTheStageAvatarsGhostAndClosingRefreshesItWithoutAMesh) {
  StatusEffectManager effects;
  // The manager is a local variable, so it has to be unregistered at the end, before the instance
  // pointer would outlive it.
  StatusEffectManager::SetInstance(&effects);
  clothing->OnAccessoryAttached();
  EXPECT_EQ(effects.ghostRefreshes, 1);
  EXPECT_EQ(effects.lastGhostMesh, viewer->spawnedPlayer.get());
  clothing->OnAccessoryDetached();
  EXPECT_EQ(effects.ghostRefreshes, 1) << "taking off leaves the ghost look";
  UI_Window_AvatarClothing::CloseCustomizer();
  EXPECT_EQ(effects.ghostRefreshes, 2);
  EXPECT_EQ(effects.lastGhostMesh, nullptr);
  StatusEffectManager::SetInstance(nullptr);
}

}  // namespace
