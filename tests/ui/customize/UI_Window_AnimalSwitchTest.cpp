// The customizer's switch panel and its choice buttons on a live window manager: the lists by
// mode, the replies each mode listens to, a tap while the camera is zoomed to a pet, and the
// buttons kept once the entries have spawned.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ClothingStageHost.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/messaging/Message.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/PetChartData.h"
#include "data/defs/AvatarDef.h"
#include "engine/Clipboard.h"
#include "engine/Input.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitLayout.h"
#include "model/AvatarInfo.h"
#include "model/PetInfo.h"
#include "net/replies/avatar/AvatarMessages.h"
#include "net/replies/pet/PetMessages.h"
#include "net/wire/XtReader.h"
#include "ui/customize/UI_Btn_AvatarSelect.h"
#include "ui/customize/UI_Window_AnimalSwitch.h"
#include "ui/hud/UI_PageSystem.h"
#include "ui/hud/UI_PageSystemPage.h"
#include "ui/input/UI_SpinWithMouse.h"
#include "util/SharedUtils.h"
#include "actors/AvatarManager.h"

namespace {

using clothingtest::ClothingStageTest;
using clothingtest::Mode;
using Engine::GameObject;

// Opens the switch panel over a stage with known animals and pets, then drives it by mode, taps
// and replies. The set-up gives the user avatars 4, 5 and 6 and pets 9, 14 and 15. StagePet
// decides which pets count as shown, OpenIn builds the list for a mode, and Entries, Listed and
// Entry read it back through the page system.
class UI_Window_AnimalSwitchTest : public ClothingStageTest {
 protected:
  void SetUp() override {
    ClothingStageTest::SetUp();
    SetMember(true);
    templates["UI/Windows/UI_PageSystem/"] = MakePageSystemTemplate();
    for (int32_t id : {4, 5, 6}) {
      auto record = std::make_shared<AvatarInfo>(id);
      record->setUserInfo(me);
      me->AddAvatar(record);
      avatars.push_back(record);
    }
    // The current avatar and the one on the stage differ on purpose, 6 and 5, so that a test can
    // tell which of them is moved to the front of the list last.
    me->CurrentAvInfo = avatars[2];
    viewer->avatarInfo = avatars[1];
    for (int32_t id : {9, 14, 15}) {
      auto pet = std::make_shared<PetInfo>(id);
      pet->setUserInfo(me);
      me->AddPet(pet);
      pets.push_back(pet);
    }
    // Pet 9 is the primary pet. The pets have no def id yet; the tests that need finished entries
    // set 30212 on them first.
    me->SetCurrentPetInfoPrimary(pets[0]);
    // The pets' def: a row of the pet chart, so that their entries finish their set-up.
    petChart = GameObject::Create("pets")->AddComponent<PetChartData>();
    petChart->SetInstance();
    auto petDef = std::make_shared<AvatarDef>();
    petDef->defID = "30212";
    petDef->defName = "Pet_30212";
    petDef->parentChartName = "PetChart";
    petChart->CacheDef(petDef);
    // Registered as the actor for 30212, so that a pet with this def id has something to be
    // spawned from.
    GameObject* petTemplate = GameObject::CreateTemplate("Stage pet");
    petTemplate->AddComponent<ActorBase>();
    petTemplate->AddComponent<ActorMesh>();
    AvatarManager::SetActorTemplate("30212", petTemplate);
    viewer->petParent = GameObject::Create("PetParent")->transform();
    viewer->pet2Parent = GameObject::Create("Pet2Parent")->transform();
    spin = customizer->gameObject()->AddComponent<UI_SpinWithMouse>();

    GameObject* object = GameObject::Create("Switch");
    // The panel is wired while inactive, so that nothing in it runs before its list parent,
    // loading group and entry template are set.
    object->SetActive(false);
    object->AddComponent<Engine::UIPanel>();
    window = object->AddComponent<UI_Window_AnimalSwitch>();
    window->pageSystemParent = Child("List", object)->transform();
    window->groupLoading = Child("Loading", object);
    GameObject* entry = Child("Entry", object);
    entry->SetActive(false);
    entry->AddComponent<Engine::UIButton>();
    window->selectTemplate = entry->AddComponent<UI_Btn_AvatarSelect>();
  }
  void TearDown() override {
    // The held key, the item rules and the actor templates are global and would leak into the next
    // test. The rules may also hold a lambda that refers to a local variable of a finished test.
    Engine::Input::SetKey("left alt", false);
    SharedUtils::ItemRulesEnv() = {};
    AvatarManager::ResetStatics();
    ClothingStageTest::TearDown();
  }

  // A stage pet actor in one slot, showing the record.
  ActorBase* StagePet(const std::shared_ptr<PetInfo>& pet, bool secondary) {
    auto* actor = GameObject::Create("(Pet_UI) " + std::to_string(pet->invId))->AddComponent<ActorBase>();
    // The slot holds only the actor, so the record set here is what tells the panel which pet is
    // shown.
    actor->setInfo(pet);
    (secondary ? viewer->spawnedPetAvatarSecondary : viewer->spawnedPetAvatarPrimary) = actor;
    return actor;
  }
  // The mode is set before opening, because both the list and the replies listened to are chosen
  // then. The 30 frames give the entries time to spawn.
  void OpenIn(Mode mode) {
    customizer->_currentMode = mode;
    window->Open(false);
    t.Frames(30);
  }
  // The grid's entries in list order.
  std::vector<UI_Btn_AvatarSelect*> Entries() const {
    return window->pageSystemInfo->GetPageItemAssets<UI_Btn_AvatarSelect>();
  }
  // Entries without a record are skipped, so a result that is too short can mean an entry that was
  // not filled, not just one that is absent.
  std::vector<int32_t> Listed() const {
    std::vector<int32_t> ids;
    for (UI_Btn_AvatarSelect* button : Entries())
      if (button->actorInfo) ids.push_back(std::dynamic_pointer_cast<ActorInfo>(button->actorInfo)->invId);
    return ids;
  }
  // Returns null when the id is not listed. Tap checks for that, but a caller that uses the entry
  // directly must check it first.
  UI_Btn_AvatarSelect* Entry(int32_t invId) const {
    for (UI_Btn_AvatarSelect* button : Entries())
      if (button->actorInfo && std::dynamic_pointer_cast<ActorInfo>(button->actorInfo)->invId == invId) return button;
    return nullptr;
  }
  // A failed ASSERT leaves only this function; the calling test goes on with its next line.
  void Tap(UI_Btn_AvatarSelect* button) {
    ASSERT_NE(button, nullptr);
    button->BtnClicked_AvatarButton();
    t.Frames(3);
  }
  bool PetEdited(int32_t invId) const {
    for (const auto& [id, copy] : customizer->PetCopies())
      if (id == invId) return true;
    return false;
  }

  std::vector<std::shared_ptr<AvatarInfo>> avatars;
  std::vector<std::shared_ptr<PetInfo>> pets;
  UI_Window_AnimalSwitch* window = nullptr;
  UI_SpinWithMouse* spin = nullptr;
  PetChartData* petChart = nullptr;
};

// Avatars start as 4, 5, 6. Moving 5 to the front gives 5, 4, 6, and then moving 6 gives 6, 5, 4.
// For pets, each slot's list leaves out the pet shown in the other slot, so that one pet cannot be
// picked for both: with 9 and 14 shown, the primary list is 9, 15.
TEST_F(UI_Window_AnimalSwitchTest, EachModeListsItsAnimalsOrPets) {
  struct Case {
    const char* what;
    Mode mode;
    int32_t stagePrimary, stageSecondary;  // -1: none
    std::vector<int32_t> listed;
  } cases[] = {
      // Avatar 5 is on the stage, 6 is current: each goes to the front in list order.
      {"animals", Mode::Avatar, -1, -1, {6, 5, 4}},
      {"primary pets without the shown secondary", Mode::Pet, 9, 14, {9, 15}},
      {"secondary pets without the shown primary", Mode::Pet_Secondary, 9, 14, {14, 15}},
      {"nurturing lists every pet", Mode::Pet_Nurturing, 9, 14, {9, 14, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The viewer is shared by all the cases, so both slots are emptied first. Otherwise the pets
    // of one case would still be filtered out in the next.
    viewer->spawnedPetAvatarPrimary = nullptr;
    viewer->spawnedPetAvatarSecondary = nullptr;
    for (const auto& pet : pets) {
      if (pet->invId == c.stagePrimary) StagePet(pet, false);
      if (pet->invId == c.stageSecondary) StagePet(pet, true);
    }
    OpenIn(c.mode);
    EXPECT_EQ(Listed(), c.listed);
    window->Close(true, false);
    t.Frames(2);
  }
}

// A reply as the router posts it: its payload, not a plain message.
void SendReply(const std::string& key) {
  if (key == "Network.aa") {
    AvatarBuyMessage reply(XtReader::Split("aa%-1%0"));
    CoreMessageManager::SendMessage(key, reply);
  } else {
    // Any key other than "Network.aa" is sent with the pet payload, so a further key needs a
    // branch of its own.
    PetBuyMessage reply(XtReader::Split("pb%-1%0"));
    CoreMessageManager::SendMessage(key, reply);
  }
}

TEST_F(UI_Window_AnimalSwitchTest, TheListenedRepliesFollowTheModeAtOpeningAsWritten) {
  struct Case {
    Mode mode;
    const char* rebuilds;
    const char* ignored;
  } cases[] = {{Mode::Pet, "Network.pb", "Network.aa"},
               {Mode::Pet_Secondary, "Network.aa", "Network.pb"},
               {Mode::Avatar, "Network.aa", "Network.pb"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rebuilds);
    OpenIn(c.mode);
    EXPECT_TRUE(window->listening());
    // The count is taken after opening, because opening builds the list too. The ignored reply
    // goes first and must leave the count alone, so the later rise by one can only come from the
    // other reply.
    const int32_t builds = window->builds;
    SendReply(c.ignored);
    t.Frames(8);
    EXPECT_EQ(window->builds, builds);
    SendReply(c.rebuilds);
    t.Frames(8);
    EXPECT_EQ(window->builds, builds + 1);
    window->Close(true, false);
    t.Frames(2);
    EXPECT_FALSE(window->listening());
    SendReply(c.rebuilds);
    t.Frames(8);
    EXPECT_EQ(window->builds, builds + 1) << "nothing heard once closed";
  }
}

// A tap always makes an edited copy of the pet. Only when the camera is not zoomed does it also
// turn the spin control to the pet's parent. While zoomed, the target must stay null.
TEST_F(UI_Window_AnimalSwitchTest, ATapWhileZoomedToAPetChangesOnlyTheEditedRecord) {
  struct Case {
    bool zoomed;
    Engine::Transform* spinTarget;
  } cases[] = {{true, nullptr}, {false, viewer->petParent.get()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoomed ? "zoomed" : "not zoomed");
    OpenIn(Mode::Pet);
    spin->target = nullptr;
    viewer->camZoomedToPet = c.zoomed;
    // Each case taps another pet, since the copy made for 14 could otherwise satisfy the check in
    // the second case.
    const int32_t tapped = c.zoomed ? 14 : 15;
    Tap(Entry(tapped));
    EXPECT_TRUE(PetEdited(tapped));
    EXPECT_EQ(spin->target.get(), c.spinTarget);
    window->Close(true, false);
    t.Frames(2);
  }
}

TEST_F(UI_Window_AnimalSwitchTest, TheListKeepsItsButtonsOnceTheEntriesHaveSpawned) {
  OpenIn(Mode::Avatar);
  ASSERT_EQ(window->buttons().size(), 3u);
  EXPECT_EQ(t.log().Count("#Switch# 3 animals listed, 3 buttons"), 1u) << t.log().Dump();
}

// Pet 9 is both the primary record and the one on the stage, so its entry opens selected. Tapping
// it again must send one "ps" request with zeros, empty the slot and drop the selection.
TEST_F(UI_Window_AnimalSwitchTest, TappingTheCurrentPetUnequipsIt) {
  for (const auto& pet : pets) pet->setDefID("30212");
  StagePet(pets[0], false);
  OpenIn(Mode::Pet);
  UI_Btn_AvatarSelect* current = Entry(9);
  ASSERT_NE(current, nullptr);
  ASSERT_TRUE(current->IsSelected()) << (current->tile() ? "tile" : "no tile") << t.log().Dump();
  Tap(current);
  EXPECT_EQ(Sent("ps"), (std::vector<std::vector<std::string>>{{"0", "0"}}));
  EXPECT_EQ(viewer->spawnedPetAvatarPrimary.get(), nullptr) << "the stage's slot is emptied";
  EXPECT_FALSE(current->IsSelected());
}

TEST_F(UI_Window_AnimalSwitchTest, APetListedInTheShopAsksOnceBeforeItIsChosen) {
  for (const auto& pet : pets) pet->setDefID("30212");
  StagePet(pets[0], false);
  // A store id on the record marks pet 15 as listed in the shop, and the same id must reach the
  // removal call.
  pets[2]->playerStoreInvId = 6001;
  std::vector<int32_t> removals;
  // Stands in for the removal request: it notes the store id and answers success at once, so the
  // confirmed tap can go on without a server.
  SharedUtils::ItemRulesEnv().removeDenStoreItem = [&](int32_t storeId, const std::shared_ptr<UserInfo>&,
                                                       const std::shared_ptr<InventoryItemInfo>&, InventoryType,
                                                       auto reply) {
    removals.push_back(storeId);
    reply(true);
  };
  OpenIn(Mode::Pet);
  t.log().Clear();
  Tap(Entry(15));
  EXPECT_EQ(t.log().Count("Localization defID: 57567"), 1u) << "the pet wording of the warning\n" << t.log().Dump();
  EXPECT_EQ(t.log().Count("#Switch# Tapped entry 15"), 0u) << "waits for the answer";
  Press("btn_yes");
  t.Frames(3);
  EXPECT_EQ(removals, std::vector<int32_t>{6001});
  EXPECT_EQ(t.log().Count("#Switch# Tapped entry 15"), 1u);
  EXPECT_EQ(t.log().Count("Localization defID: 57567"), 1u) << "the confirmed tap is not asked again";
}

// The same entry is tapped twice, first with the key held and then without it. The second tap goes
// through, so the key alone was what held back the first.
TEST_F(UI_Window_AnimalSwitchTest, LeftAltCopiesTheDefIdAndDoesNothingElse) {
  OpenIn(Mode::Avatar);
  UI_Btn_AvatarSelect* entry = Entry(4);
  ASSERT_NE(entry, nullptr);
  auto* animals = GameObject::Create("animals")->AddComponent<AvatarChartData>();
  animals->SetInstance();
  auto def = std::make_shared<AvatarDef>();
  def->defID = "101";
  def->parentChartName = "AvatarChart";
  animals->CacheDef(def);
  auto record = std::make_shared<AvatarInfo>(4);
  record->setDefID("101");
  // The listed records carry no def id, so the entry is given one whose def, 101, is in the chart
  // and can be copied.
  entry->actorInfo = record;
  Engine::Clipboard::SetText("");
  Engine::Input::SetKey("left alt", true);
  // A frame passes after each change of the key, so that the tap sees the new input state.
  t.Frames(1);
  t.log().Clear();
  Tap(entry);
  EXPECT_EQ(Engine::Clipboard::GetText(), "101");
  EXPECT_EQ(t.log().Count("#Switch# Tapped"), 0u);
  Engine::Input::SetKey("left alt", false);
  t.Frames(1);
  Tap(entry);
  EXPECT_EQ(t.log().Count("#Switch# Tapped entry 4"), 1u);
}

}  // namespace
