// Pets in the own den: the assigned pets a push brings and the pet actors brought in line with
// them, the limit on pets and its popup, and a pet put out of the pets drawer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/Actor_Pet.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "dens/DenAssignedPetItemState.h"
#include "dens/DenItem.h"
#include "dens/DenItemManager.h"
#include "dens/DenManager.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "model/PetInfo.h"
#include "net/replies/den/DenFurnishingMessages.h"
#include "support/TestRuntime.h"
#include "support/client/OwnDenFixture.h"
#include "ui/framework/QueuedPopup.h"
#include "util/GetLayer.h"
#include "util/SharedUtils.h"
#include "world/PlayerCamera.h"

namespace {

using Engine::GameObject;
using PetState = std::shared_ptr<DenAssignedPetItemState>;

// Fixture for the pet side of the den item manager. Tests set up standing pets, push states or ask
// for a pet to be put out, then read three things back: the held states (Keys), the changes
// waiting for the server (PendingPets) and the items spawned under the manager (SpawnedPetItems).
class DenPetsTest : public TestSupport::OwnDenFixture {
 protected:
  DenPetsTest() : OwnDenFixture(DenLayers()) {
    // Layer look-ups are cached for the process, so results from an earlier test must go before
    // this den's layers are used. The destructor drops them again for the tests that follow.
    GetLayer::ResetCache();
    SharedUtils::ResetProcessCaches();
    auto* globals = GameObject::Create("globals")->AddComponent<GlobalChartData>();
    globals->SetInstance();
    // The 2 under 34426 is the limit the popup test meets as "2/2"; changing it changes how many
    // StandingPet calls fill the den.
    for (auto [id, value] : std::vector<std::pair<const char*, int32_t>>{{"21811", 30}, {"34426", 2}}) {
      auto def = std::make_shared<GlobalDef>();
      def->defID = id;
      def->intValue = value;
      globals->CacheDef(def);
    }
    auto* texts = GameObject::Create("texts")->AddComponent<LocalizationChartData>();
    texts->SetInstance();
    // {0} takes the limit, so the popup reads "Room for 2 pets".
    for (auto [id, text] : std::vector<std::pair<const char*, const char*>>{{"34427", "Room for {0} pets"}, {"17386", "Den full"}}) {
      auto def = std::make_shared<LocalizationDef>();
      def->defID = id;
      def->localizedString = text;
      texts->CacheDef(def);
    }
    // Pet() hands this one def to each PetInfo it makes; a test that needs a pet without a def has
    // to build the PetInfo itself.
    petDef_ = std::make_shared<AvatarDef>();
    petDef_->defID = "212";
    petDef_->defName = "Pet_Pup";
  }
  ~DenPetsTest() override { GetLayer::ResetCache(); }

  std::shared_ptr<PetInfo> Pet(int32_t invId) {
    auto pet = std::make_shared<PetInfo>(invId);
    pet->def = petDef_;
    return pet;
  }
  // A pet standing in the den as a loaded pet item leaves it: its actor under the item, listed.
  DenItem* StandingPet(int32_t invId) {
    // This goes round the manager's spawn path: AddActivePet makes the pet exist in the world and
    // count towards the limit, but nothing is added to PendingPets or SpawnedPetItems.
    DenItem* item = DenItem::CreatePet(Pet(invId), {});
    GameObject* actor = GameObject::Create("(Pet) " + std::to_string(invId));
    actor->transform()->SetParent(item->transform(), false);
    auto* pet = actor->AddComponent<Actor_Pet>();
    pet->setInfo(item->petInfo);
    manager_->AddActivePet(pet);
    return item;
  }
  PetState State(int32_t invId, bool inUse, Engine::Vector3 at = {}) {
    // A state that is not in use carries no PetInfo, so code handling a removal has just the
    // inventory id to work with.
    return std::make_shared<DenAssignedPetItemState>(invId, inUse, inUse ? Pet(invId) : nullptr, false, at,
                                                     Engine::Vector3{0, 90, 0}, Engine::Vector3{});
  }
  void Push(std::vector<PetState> states) {
    DenAssignedPetsMessage message(std::make_shared<const XtMessage::Fields>(XtMessage::Fields{"dda", "-1", "0"}));
    // The states are set directly, so the fields above only satisfy the constructor and no parsing
    // is exercised. The handler runs before Push returns.
    message.States = std::move(states);
    manager_->OnDenAssignedPets(message);
  }
  static std::vector<int32_t> Keys(const DenItemManager& manager) {
    std::vector<int32_t> keys;
    for (const auto& [id, state] : manager.AssignedPetStates()) keys.push_back(id);
    return keys;
  }
  static std::vector<std::string> PendingPets() {
    std::vector<std::string> out;
    // The list is static and flat: a removed pet adds two strings ("6", "0"), a placed one seven.
    // Expected values must therefore follow the order in which changes were recorded.
    for (const auto& state : DenItemManager::changedPetStates()) state->AddToServerResponse(out);
    return out;
  }
  // The pet items the manager has spawned (they stand under it).
  int SpawnedPetItems() const {
    // Looks at direct children named "DenPet" and counts items, not actors, so a pet whose actor
    // is still being made is included.
    int count = 0;
    for (int i = 0; i < manager_->transform()->childCount(); ++i)
      if (manager_->transform()->GetChild(i)->gameObject()->name() == "DenPet") ++count;
    return count;
  }

  std::shared_ptr<AvatarDef> petDef_;
};

TEST_F(DenPetsTest, APushKeepsOneStatePerPetAndBringsTheActorsInLine) {
  StandingPet(5);
  StandingPet(6);
  // Four cases in one push: 5 stands and is moved, 6 stands but is not in use and goes, 7 has no
  // actor and is spawned, 8 is unknown and not in use. That leaves 2 assigned, 1 spawned, 1 moved.
  Push({State(5, true, {1, 0, 2}), State(6, false), State(7, true, {3, 0, 4}), State(8, false)});
  EXPECT_EQ(Keys(*manager_), (std::vector<int32_t>{5, 7})) << "a pet not in use leaves; one never held changes nothing";
  EXPECT_FALSE(manager_->PetExistsInWorld(6)) << "its actor is taken out";
  EXPECT_TRUE(manager_->PetExistsInWorld(5));
  EXPECT_EQ(PendingPets(), (std::vector<std::string>{"6", "0"})) << "the removal is recorded";
  EXPECT_EQ(t_.log().Count("#Den# Den pets of 2 assigned: 1 spawned, 1 moved"), 1u) << t_.log().Dump();
  EXPECT_EQ(SpawnedPetItems(), 1) << "a new one for pet 7";

  // The same pets again while pet 7's actor is still being made: no second copy of it.
  Push({State(7, true, {3, 0, 5})});
  EXPECT_EQ(t_.log().Count("#Den# Den pets of 2 assigned: 0 spawned, 2 moved"), 1u) << t_.log().Dump();
  EXPECT_EQ(SpawnedPetItems(), 1);
  EXPECT_EQ(manager_->AssignedPetStates().at(7)->position.z, 5.f) << "the known state takes the new place";
}

TEST_F(DenPetsTest, TheFirstPushAfterASwitchWithPendingPetsIsDroppedOnce) {
  // The flag is static and used up by one push. The whole message is dropped, not merged, so the
  // identical second push is what brings pet 7 in.
  DenItemManager::IgnoreNextPetChange = true;
  Push({State(7, true)});
  EXPECT_TRUE(manager_->AssignedPetStates().empty());
  EXPECT_FALSE(DenItemManager::IgnoreNextPetChange);
  Push({State(7, true)});
  EXPECT_EQ(Keys(*manager_), (std::vector<int32_t>{7}));
}

TEST_F(DenPetsTest, TheLimitOnPetsRefusesOnceWithItsPopupAndTakingOneOutIsRecorded) {
  StandingPet(5);
  EXPECT_TRUE(manager_->RoomForPet()) << "1 of 2";
  StandingPet(6);
  EXPECT_FALSE(manager_->RoomForPet());
  EXPECT_EQ(t_.log().Count("No room for pet: 2/2"), 1u) << t_.log().Dump();
  // The manager holds on to the open popup, and while it does, further refusals add neither a log
  // line nor a second popup.
  const auto popup = DenItemManager::roomForPetPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->message, "Room for 2 pets");
  EXPECT_EQ(popup->title, "Den full");
  EXPECT_FALSE(manager_->RoomForPet()) << "refused while the popup is open";
  EXPECT_EQ(t_.log().Count("No room for pet: "), 1u) << "silently";
  EXPECT_EQ(DenItemManager::External_SpawnDenItemInWorld(Pet(9), false), nullptr) << "no room: nothing put out";
  ASSERT_TRUE(popup->onClosed);
  // Closing is simulated by calling the callback with a button id; it is what clears the manager's
  // popup.
  popup->onClosed("btn_ok");
  EXPECT_EQ(DenItemManager::roomForPetPopup(), nullptr);

  // Taking out 6 brings the count from 2 to 1, which makes room again as well as recording the
  // removal.
  manager_->RemovePetFromWorld(6);
  EXPECT_FALSE(manager_->PetExistsInWorld(6));
  EXPECT_EQ(PendingPets(), (std::vector<std::string>{"6", "0"}));
  EXPECT_TRUE(manager_->RoomForPet());
  DenManager::SetShownDen(false, nullptr);
  // Pets 5 and 7 now stand, 2 of 2, which would be refused in the own den.
  StandingPet(7);
  EXPECT_TRUE(manager_->RoomForPet()) << "another player's den has no limit here";
}

TEST_F(DenPetsTest, APetPutOutStandsWhereTheCameraLooksAndIsAPendingPlacement) {
  GameObject* lens = GameObject::Create("Camera");
  auto* camera = lens->AddComponent<Engine::Camera>();
  // Half a hundredth past x 1, z 2: the sent hundredths are truncated.
  lens->transform()->SetPositionAndRotation({1.005f, 10, 2.005f}, Engine::Quaternion::LookRotation({0, -1, 0}, {0, 0, 1}));
  // The camera is put straight into the cached field, so placement looks through this lens, which
  // points straight down from height 10.
  GameObject::Create("PlayerCamera")->AddComponent<PlayerCamera>()->cachedCamera = camera;
  GameObject* floor = GameObject::Create("floor");
  floor->SetLayer(15);
  // The box is 1 high and centred at -0.5, which puts the floor's top at y 0.
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<Engine::BoxCollider>()->SetSize({40, 1, 40});
  // A table 1.5 high under the camera that others may stand on (no def of the pet says it stacks).
  auto tableDef = std::make_shared<DenAccessoryDef>();
  tableDef->defName = "Floor_Table";
  tableDef->canStackOn = true;
  GameObject* table = GameObject::Create("table");
  table->transform()->SetPosition({1, 0, 2});
  // The DenItem is on the root while the collider is on a child, so a hit on the box has to lead
  // to its parent's def to find canStackOn.
  table->AddComponent<DenItem>()->denAccDef = tableDef;
  GameObject* collision = GameObject::Create("collision");
  collision->transform()->SetParent(table->transform(), false);
  collision->SetLayer(16);
  auto* box = collision->AddComponent<Engine::BoxCollider>();
  // Centre 0.75 and height 1.5 make the box span y 0 to 1.5; its top is the 150 expected below.
  // Across, it covers x 0 to 2 and z 1 to 3, so the camera's point lies well inside.
  box->SetCenter({0, 0.75f, 0});
  box->SetSize({2, 1.5f, 2});

  DenItem* item = DenItemManager::External_SpawnDenItemInWorld(Pet(9), false);
  ASSERT_NE(item, nullptr) << t_.log().Dump();
  EXPECT_TRUE(item->IsPet());
  // On the table at x 1, z 2, turned (0, 180, 0) (180 << 9) with the new-rotation flag (1 << 28).
  EXPECT_EQ(PendingPets(), (std::vector<std::string>{"9", "1", "100", "150", "200", "268527616", "0"}));
  // One pet is below the limit of 2, so it is the repeated id that refuses this call, not a lack
  // of room.
  EXPECT_EQ(DenItemManager::External_SpawnDenItemInWorld(Pet(9), false), nullptr)
      << "a pet on its way into the den is not put out twice";
  EXPECT_EQ(SpawnedPetItems(), 1);

  // Built without Pet() so that def stays null; the call must return null and log the id instead
  // of reading the def.
  auto defless = std::make_shared<PetInfo>(10);
  EXPECT_EQ(DenItemManager::External_SpawnDenItemInWorld(defless, false), nullptr);
  EXPECT_EQ(t_.log().Count("Unable to get PurchasableDef due to NULL def for invId: 10"), 1u);
}

}  // namespace
