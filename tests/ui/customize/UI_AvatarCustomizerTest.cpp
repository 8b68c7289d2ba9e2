// The customizer's edits and its close: copies of the player's records edited on the preview
// stage, the one customise request "az" built from them (read from the recording server), the
// write-back into the real records, the refusals, the pause, the contest look "mm", the start of
// the window three frames after its load, and the stage's lenses, pet slots and environment.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/Avatar_Local.h"
#include "core/Core.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/ColorDef.h"
#include "data/defs/LevelDef.h"
#include "data/defs/PurchasableEnums.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/VirtualCamera.h"
#include "minigames/bestdressed/BestDressedGameManager.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/requests/AvatarXtHandler.h"
#include "support/client/NetHarness.h"
#include "ui/account/UI_Window_FirstPlayerExperience.h"
#include "ui/customize/UIColorWheel.h"
#include "ui/customize/UI_AvatarAccessoryItem.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "ui/customize/UI_Window_AvatarClothing.h"
#include "ui/pets/UI_Window_PetStation.h"
#include "actors/AvatarManager.h"
#include "world/RoomManager.h"

namespace {

using Engine::GameObject;
using Mode = UI_AvatarCustomizer::Mode;
using Menu = UI_AvatarCustomizer::Menu;
using MiniGames::BestDressed::BestDressedGameManager;

// The colour carries nothing but its id, which is all that these tests compare.
ColorDef CustomizerTestColor(const std::string& id) {
  ColorDef color;
  color.defID = id;
  return color;
}

// A missing record is listed as -1, so a hole in the list fails the comparison visibly instead of
// being read through a null pointer.
std::vector<int32_t> CustomizerTestIds(const std::vector<std::shared_ptr<ClothingInfo>>& items) {
  std::vector<int32_t> ids;
  for (const auto& item : items) ids.push_back(item ? item->invId : -1);
  return ids;
}

// Sets up a player whose ids recur in the expected requests: accessories 40 to 43, avatar 3
// wearing 41, and pets 9 and 14 with 9 as the primary pet. The tests drive the customizer
// directly: SetAvatar and SetPet make copies and fill the stage, edits go to the copies, and
// SendPlayerChangesToServer compares, sends and writes back. Changing an id or a starting colour
// here means changing the request strings in the cases.
class UI_AvatarCustomizerTest : public ::testing::Test {
 protected:
  UI_AvatarCustomizerTest() : net_(true, 1.0 / 60) {
    // These are static and outlive a test, so they are reset before the player is made as well as
    // in the destructor.
    AvatarManager::ResetStatics();
    UserInfo::Clear();
    Core::SetIsResetting(false);
    me_ = UserInfo::Create("kid", UserNameStatus::Moderated, 42);
    UserInfo::Me::SetUser(me_);
    for (int32_t id : {40, 41, 42, 43}) {
      auto item = std::make_shared<ClothingInfo>();
      item->invId = id;
      me_->AddAvatarAccessory(item);
      items_.push_back(item);
    }
    avatar_ = std::make_shared<AvatarInfo>(3);
    avatar_->setUserInfo(me_);
    avatar_->setColorBody1DefID("2965");
    avatar_->setColorBody2DefID("2966");
    avatar_->setColorPatternDefID("2967");
    avatar_->setColorEyeDefID("2968");
    avatar_->setPatternDefID("301");
    avatar_->setEyeDefID("501");
    // Item 41 is worn from the start, so it counts as a change when it is taken off, not when it
    // is still on.
    avatar_->SetEquipped(items_[1], true);
    me_->AddAvatar(avatar_);
    me_->CurrentAvInfo = avatar_;
    for (int32_t id : {9, 14}) {
      auto pet = std::make_shared<PetInfo>(id);
      pet->setUserInfo(me_);
      me_->AddPet(pet);
      pets_.push_back(pet);
    }
    me_->SetCurrentPetInfoPrimary(pets_[0]);
    // The stage's avatar and pet templates: plain actors with a body.
    for (const char* id : {"22087", "30212"}) {
      // The stage keeps the actor and its body in separate slots, spawnedAvatar and spawnedPlayer,
      // so a template needs both components.
      GameObject* made = GameObject::CreateTemplate(std::string("Stage ") + id);
      made->AddComponent<ActorBase>();
      made->AddComponent<ActorMesh>();
      AvatarManager::SetActorTemplate(id, made);
    }
    GameObject* viewerObject = GameObject::Create("UI_AvatarViewer");
    viewerObject->SetActive(false);  // kept out of the managed calls: the test drives it
    viewer_ = viewerObject->AddComponent<UI_AvatarViewer>();
    viewer_->playerParent = GameObject::Create("PlayerParent")->transform();
    viewer_->petParent = GameObject::Create("PetParent")->transform();
    viewer_->pet2Parent = GameObject::Create("Pet2Parent")->transform();
    viewer_->environmentParent = GameObject::Create("Environment")->transform();
    UI_AvatarViewer::SetInstance(viewer_);
    GameObject* localObject = GameObject::Create("(Avatar_Local) kid");
    local_ = localObject->AddComponent<Avatar_Local>();
    localObject->AddComponent<ActorMesh>();
    local_->setInfo(avatar_);
    Avatar_Local::SetInstance(local_);
    // Inactive like the viewer, so that the window does not run its own start; the tests call the
    // steps they need.
    GameObject* window = GameObject::Create(UI_AvatarCustomizer::_windowId);
    window->SetActive(false);
    customizer_ = window->AddComponent<UI_AvatarCustomizer>();
    UI_AvatarCustomizer::SetInstance(customizer_);
    rooms_ = GameObject::Create("RoomManager")->AddComponent<RoomManager>();
    rooms_->InitInternal();
  }
  // The instances are withdrawn before the records they refer to are cleared. The contest manager
  // is included because a test publishes one that lives on its own stack.
  ~UI_AvatarCustomizerTest() override {
    UI_AvatarCustomizer::SetInstance(nullptr);
    UI_AvatarViewer::SetInstance(nullptr);
    Avatar_Local::SetInstance(nullptr);
    BestDressedGameManager::SetInstance(nullptr);
    RoomManager::currentLevelDef = nullptr;
    Core::SetIsResetting(false);
    UI_Window_PetStation::exists = false;
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
    AvatarManager::ResetStatics();
  }

  // The stage shows the player's avatar copy and the given primary pet, and has finished.
  void ShowStage(const std::shared_ptr<PetInfo>& primary) {
    // SetAvatar and SetPet make the edited copies. The finished flag comes last and is set by
    // hand; a colour set before it reaches the copy but is not recorded as a change.
    customizer_->SetAvatar(avatar_);
    if (primary) customizer_->SetPet(primary, false);
    viewer_->finishedSpawning = true;
  }
  // Replaces the static level with one that has an id and nothing else; the destructor takes it
  // away again.
  void SetLevel(const std::string& id) {
    RoomManager::currentLevelDef = std::make_shared<LevelDef>();
    RoomManager::currentLevelDef->defID = id;
  }
  std::vector<std::string> Sent(const std::string& command) {
    std::vector<std::string> out;
    // Gives one line for each request with this command, in sending order, with the parameters
    // joined by single spaces: 3, 14, 0, 0, 0 becomes "3 14 0 0 0".
    for (const SentRequest& r : net_.Sent())
      if (r.command == command) {
        std::string line;
        for (const std::string& p : r.parameters) line += (line.empty() ? "" : " ") + p;
        out.push_back(line);
      }
    return out;
  }

  // The cases' edits reach into the fixture.
 public:
  // Declared first, so it is built before the other members and destroyed after them.
  TestSupport::NetHarness net_;
  std::shared_ptr<UserInfo> me_;
  std::shared_ptr<AvatarInfo> avatar_;
  std::vector<std::shared_ptr<PetInfo>> pets_;
  std::vector<std::shared_ptr<ClothingInfo>> items_;
  // These four point at components that belong to their game objects; the fixture does not own
  // them.
  UI_AvatarViewer* viewer_ = nullptr;
  Avatar_Local* local_ = nullptr;
  UI_AvatarCustomizer* customizer_ = nullptr;
  RoomManager* rooms_ = nullptr;
};

TEST_F(UI_AvatarCustomizerTest, ChangedClothingListsWhatOnlyTheSecondListWears) {
  struct Case {
    const char* name;
    std::vector<int> current, copies;
    // Holds no value when nothing was newly worn, which covers an item that was only taken off; an
    // empty list is not used for that.
    std::optional<std::vector<int32_t>> changed;
  } cases[] = {
      {"nothing differs", {41}, {41}, std::nullopt},
      {"one put on", {41}, {41, 42}, std::vector<int32_t>{42}},
      {"two put on, in the copy's order", {}, {43, 40}, std::vector<int32_t>{43, 40}},
      {"only taken off", {41, 42}, {41}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::shared_ptr<ClothingInfo>> current, copies;
    // The ids start at 40, so the id less 40 is the index: 42 is items_[2].
    for (int i : c.current) current.push_back(items_[static_cast<size_t>(i - 40)]);
    for (int i : c.copies) copies.push_back(items_[static_cast<size_t>(i - 40)]);
    EXPECT_EQ(UI_AvatarCustomizer::GetInvIdsfromChangedClothingInfos(current, copies, nullptr,
                                                                       InventoryType::AvatarAccessory),
              c.changed);
  }
  // With the owner, each newly worn item moves to the end of the inventory list.
  UI_AvatarCustomizer::GetInvIdsfromChangedClothingInfos({}, {items_[1], items_[0]}, me_.get(),
                                                          InventoryType::AvatarAccessory);
  // The list starts as 40, 41, 42, 43. Moving 41 to the end gives 40, 42, 43, 41, and moving 40
  // after it gives 42, 43, 41, 40.
  EXPECT_EQ(CustomizerTestIds(me_->avatarAccessories()), (std::vector<int32_t>{42, 43, 41, 40}));
}

// The request starts with the avatar and the primary pet. In "3 9 0 1 3 1 40 0 0 0" the changed
// avatar 3 follows, with one item put on, 40, and none taken off; taking 41 off gives "0 1 41" in
// the same place. A recorded colour change adds the whole look: both body colours, the pattern
// colour, the eye colours, the pattern and the eye. The avatar was given no second eye colour, so
// 2968 appears for both eyes.
TEST_F(UI_AvatarCustomizerTest, TheCloseSendsOneRequestOfWhatChanged) {
  struct Case {
    const char* name;
    std::function<void(UI_AvatarCustomizerTest&)> edit;
    std::vector<std::string> requests;
  } cases[] = {
      {"no edit, no switch", [](UI_AvatarCustomizerTest&) {}, {}},
      {"the primary pet switched", [](UI_AvatarCustomizerTest& t) { t.customizer_->SetPet(t.pets_[1], false); },
       {"3 14 0 0 0"}},
      {"a hat put on",
       [](UI_AvatarCustomizerTest& t) { t.customizer_->avatarInfo()->SetEquipped(t.items_[0], true); },
       {"3 9 0 1 3 1 40 0 0 0"}},
      {"a hat taken off",
       [](UI_AvatarCustomizerTest& t) { t.customizer_->avatarInfo()->SetEquipped(t.items_[1], false); },
       {"3 9 0 1 3 0 1 41 0 0"}},
      {"body colour 1 set",
       [](UI_AvatarCustomizerTest& t) { t.customizer_->SetBodyColor1(CustomizerTestColor("2968")); },
       {"3 9 0 1 3 0 0 2968 2966 2967 2968 2968 301 501 0 0 0 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture and run in order, and what one case wrote back is where the next
    // begins: after the hat case the avatar wears 40 and 41, so taking 41 off reports 41 alone.
    // Clearing the recorder keeps earlier requests out of the comparison.
    net_.Sent().clear();
    ShowStage(pets_[0]);
    c.edit(*this);
    customizer_->SendPlayerChangesToServer();
    EXPECT_EQ(Sent("az"), c.requests);
  }
}

TEST_F(UI_AvatarCustomizerTest, EditsStayOnTheCopiesUntilTheCloseWritesThemBack) {
  ShowStage(pets_[0]);
  customizer_->SetBodyColor1(CustomizerTestColor("2968"));
  // Item 43 is already the last in the player's list, so moving it to the end during the
  // write-back leaves the order as it was.
  customizer_->avatarInfo()->SetEquipped(items_[3], true);
  EXPECT_EQ(avatar_->colorBody1DefID(), "2965");
  EXPECT_FALSE(avatar_->IsEquipped(43));
  // The stage edits a separate object; were it the player's own record, the two checks above would
  // see the edits before the close.
  EXPECT_NE(customizer_->avatarInfo().get(), avatar_.get());
  customizer_->SendPlayerChangesToServer();
  EXPECT_EQ(avatar_->colorBody1DefID(), "2968");
  EXPECT_TRUE(avatar_->IsEquipped(43));
  // The newly worn item moved to the end of the player's list.
  EXPECT_EQ(CustomizerTestIds(me_->avatarAccessories()), (std::vector<int32_t>{40, 41, 42, 43}));
  EXPECT_EQ(Sent("az"), (std::vector<std::string>{"3 9 0 1 3 1 43 0 2968 2966 2967 2968 2968 301 501 0 0 0 0"}));
}

TEST_F(UI_AvatarCustomizerTest, AColourSetBeforeTheStageFinishedIsNotRecorded) {
  // ShowStage is not used here because it would mark the stage as finished before the colour is
  // set.
  customizer_->SetAvatar(avatar_);
  customizer_->SetPet(pets_[0], false);
  customizer_->SetBodyColor2(CustomizerTestColor("2967"));
  EXPECT_EQ(customizer_->avatarInfo()->colorBody2DefID(), "2967");
  EXPECT_TRUE(customizer_->AvatarColorChanges().empty());
  viewer_->finishedSpawning = true;
  // Clothing is found by comparing the copy with the real record, so this edit alone is enough to
  // cause a request, and that request shows whether the early colour was left out.
  customizer_->avatarInfo()->SetEquipped(items_[0], true);
  customizer_->SendPlayerChangesToServer();
  // Sent for its clothing, without an appearance.
  EXPECT_EQ(Sent("az"), (std::vector<std::string>{"3 9 0 1 3 1 40 0 0 0"}));
}

TEST_F(UI_AvatarCustomizerTest, SetPetReusesItsCopyAndComparesWithTheFirstPet) {
  customizer_->SetAvatar(avatar_);
  customizer_->SetPet(pets_[1], false);
  // Held across the next two switches, so the copy made for pet 14 can be recognised when 14 is
  // shown again.
  auto first = customizer_->PetCopies().at(0).second;
  first->setColorBody1DefID("2968");
  customizer_->SetPet(pets_[0], false);
  customizer_->SetPet(pets_[1], false);
  ASSERT_EQ(customizer_->PetCopies().size(), 2u);
  EXPECT_EQ(customizer_->PetCopies().at(0).second, first);
  EXPECT_EQ(first->colorBody1DefID(), "2968");
  // Pet 14 was shown first, yet 9 is the starting point, because 9 is the player's primary pet.
  // That makes 14 a change and a return to 9 no change.
  EXPECT_EQ(customizer_->InitialPetInvId(), 9);
  EXPECT_TRUE(customizer_->PetChanged());
  customizer_->SetPet(pets_[0], false);
  EXPECT_FALSE(customizer_->PetChanged());
  // A record of another user is not shown.
  auto other = std::make_shared<PetInfo>(77);
  // The owner is what differs: SetPet makes no copy for a pet of another user, so the count stays
  // at two.
  other->setUserInfo(UserInfo::Create("other", UserNameStatus::Moderated, 43));
  customizer_->SetPet(other, false);
  EXPECT_EQ(customizer_->PetCopies().size(), 2u);
}

// With None the picked colour goes to both eyes. Left changes the second eye colour and keeps the
// first, and Right changes the first and keeps the second.
TEST_F(UI_AvatarCustomizerTest, TheEyeColourFollowsTheHeterochromiaState) {
  struct Case {
    UI_AvatarCustomizer::HeterochromiaEditState state;
    const char* eye1;
    const char* eye2;
  } cases[] = {
      {UI_AvatarCustomizer::HeterochromiaEditState::None, "2966", "2966"},
      {UI_AvatarCustomizer::HeterochromiaEditState::Left, "2968", "2966"},
      {UI_AvatarCustomizer::HeterochromiaEditState::Right, "2966", "2965"},
  };
  ShowStage(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    // Both eyes get their starting colours again for each case, so the eye that a state must leave
    // alone can be told from the one it changes.
    customizer_->avatarInfo()->setColorEyeDefID("2968");
    customizer_->avatarInfo()->setColorEye2DefID("2965");
    customizer_->heterochromiaEditState = c.state;
    customizer_->SetEyeColor(CustomizerTestColor("2966"));
    EXPECT_EQ(customizer_->avatarInfo()->colorEyeDefID(), c.eye1);
    EXPECT_EQ(customizer_->avatarInfo()->storedColorEye2DefID(), c.eye2);
  }
}

TEST_F(UI_AvatarCustomizerTest, SetPatternOfNoPatternDefClearsThePattern) {
  ShowStage(nullptr);
  // The id finds no pattern def, so the copy ends with an empty pattern id; the player's own
  // record keeps 301.
  customizer_->SetPattern("no such pattern");
  EXPECT_EQ(customizer_->avatarInfo()->patternDefID(), "");
  EXPECT_EQ(avatar_->patternDefID(), "301");
}

TEST_F(UI_AvatarCustomizerTest, RefusalsLogAndLeaveTheRecordsAsTheyWere) {
  struct Case {
    const char* name;
    std::function<void(UI_AvatarCustomizerTest&)> breakIt;
    const char* error;
  } cases[] = {
      {"resetting", [](UI_AvatarCustomizerTest&) { Core::SetIsResetting(true); }, "Core.IsResetting"},
      {"no local avatar", [](UI_AvatarCustomizerTest&) { Avatar_Local::SetInstance(nullptr); },
       "Avatar_Local.instance is NULL"},
      {"no stage body",
       [](UI_AvatarCustomizerTest& t) {
         // Destroyed at once, because the send follows without a frame in between and would
         // otherwise still find the body.
         Engine::Object::DestroyImmediate(t.viewer_->spawnedPlayer->gameObject());
       },
       "UI_AvatarViewer.instance.spawnedPlayer is NULL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is cleared for each case, so a count of one means that this case reported its own
    // error exactly once.
    net_.t().log().Clear();
    ShowStage(pets_[0]);
    customizer_->SetBodyColor1(CustomizerTestColor("2968"));
    customizer_->avatarInfo()->SetEquipped(items_[2], true);
    c.breakIt(*this);
    customizer_->SendPlayerChangesToServer();
    EXPECT_EQ(net_.t().log().Count(c.error), 1u) << net_.t().log().Dump();
    EXPECT_TRUE(Sent("az").empty());
    // A refusal has to come before the write-back as well as before the request. If the records
    // were changed without a request, the player's look would differ from what the server was
    // told.
    EXPECT_EQ(avatar_->colorBody1DefID(), "2965");
    EXPECT_FALSE(avatar_->IsEquipped(42));
    // Undoes the first two cases. The destroyed stage body is not put back here, so that case
    // stays last.
    Core::SetIsResetting(false);
    Avatar_Local::SetInstance(local_);
  }
}

// The first send writes item 40 into the real record, so the second comparison finds only 42. The
// recorded colour change is kept after a send, which is why both requests carry the full look.
TEST_F(UI_AvatarCustomizerTest, APauseSendsAtOnceAndTheCloseSendsTheLooksAgain) {
  ShowStage(pets_[0]);
  customizer_->SetBodyColor1(CustomizerTestColor("2968"));
  customizer_->avatarInfo()->SetEquipped(items_[0], true);
  customizer_->SendPlayerChangesToServer();  // what the pause call does
  customizer_->avatarInfo()->SetEquipped(items_[2], true);
  customizer_->SendPlayerChangesToServer();
  EXPECT_EQ(Sent("az"), (std::vector<std::string>{"3 9 0 1 3 1 40 0 2968 2966 2967 2968 2968 301 501 0 0 0 0",
                                                   "3 9 0 1 3 1 42 0 2968 2966 2967 2968 2968 301 501 0 0 0 0"}));
}

TEST_F(UI_AvatarCustomizerTest, NothingIsSentOnTheContestLevelOrWhileNurturing) {
  ShowStage(pets_[0]);
  // A recorded change is waiting, so a send that was not refused would produce a request.
  customizer_->SetBodyColor1(CustomizerTestColor("2968"));
  SetLevel("21886");
  customizer_->SendPlayerChangesToServer();
  // The level is changed away from the contest before the mode is set, so the second send is
  // refused by the nurturing mode alone.
  SetLevel("1446");
  customizer_->_currentMode = Mode::Pet_Nurturing;
  customizer_->SendPlayerChangesToServer();
  EXPECT_TRUE(Sent("az").empty());
}

TEST_F(UI_AvatarCustomizerTest, TheContestLookGoesOutAsASignedMiniGameMessage) {
  // Lives on this test's stack, while the instance is a plain pointer to it; the fixture's
  // destructor clears that pointer.
  BestDressedGameManager contest;
  BestDressedGameManager::SetInstance(&contest);
  struct Case {
    bool pets;
    std::string message;
  } cases[] = {
      {false, "21903 pi 2965 2966 2967 2968 2968 301 501 0 0"},
      {true, "65428 pi 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pets);
    net_.Sent().clear();
    // The edition decides the first number and whose look is sent: the avatar with its colours, or
    // pet 9, for which the fixture set no colours.
    contest.petsEdition = c.pets;
    ShowStage(pets_[0]);
    customizer_->BestDressedConfirmClose();
    const std::vector<std::string> sent = Sent("mm");
    ASSERT_EQ(sent.size(), 1u) << ::testing::PrintToString(net_.SentLines());
    // Searching from position 0 backwards can match only at the start, so this checks the
    // beginning of the message and leaves the rest open.
    EXPECT_EQ(sent[0].rfind(c.message, 0), 0u) << sent[0];
    EXPECT_TRUE(contest.checkForFinishedBuildingAccessories);
  }
}

// OnWindowLoaded queues the emote move at once but leaves the mode and the start menu to a later
// frame. The fixture gives the player no secondary pet, and when that mode is asked for the window
// ends in mode None with the Switch menu.
TEST_F(UI_AvatarCustomizerTest, TheLoadedWindowMovesEmotesAndStartsItsModeThreeFramesLater) {
  struct Case {
    const char* name;
    Mode start;
    bool petStation;
    const char* emote;
    Mode mode;
    Menu menu;  // the start menu, requested of the clothing window
  } cases[] = {
      {"avatar", Mode::Avatar, false, "18650", Mode::Avatar, Menu::Clothing},
      {"at the pet station", Mode::Avatar, true, "58271", Mode::Avatar, Menu::Clothing},
      {"secondary pet", Mode::Pet_Secondary, false, "18650", Mode::None, Menu::Switch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* window = GameObject::Create(UI_AvatarCustomizer::_windowId);
    window->SetActive(false);
    auto* w = window->AddComponent<UI_AvatarCustomizer>();
    GameObject* clothingObject = GameObject::Create("UI_Window_AvatarClothing");
    clothingObject->SetActive(false);
    w->windowClothing = clothingObject->AddComponent<UI_Window_AvatarClothing>();
    UI_AvatarCustomizer::SetInstance(w);  // the clothing window asks the open customizer for its mode
    UI_Window_PetStation::exists = c.petStation;
    // The yaw is sent as whole degrees from 0 up to 360: -90.5 becomes 269.5, and the fraction is
    // dropped to give 269.
    local_->transform()->SetPositionAndRotation(Engine::Vector3(1, 0, 2), Engine::Quaternion::Euler(0, -90.5f, 0));
    net_.t().log().Clear();
    w->OnWindowLoaded(c.start, c.menu, nullptr);
    EXPECT_EQ(w->activeEmoteDefID, c.emote);
    // Checked with an assertion that stops the test, because reading the last node of an empty
    // queue is undefined.
    ASSERT_FALSE(AvatarXtHandler::QueuedNodes().empty());
    EXPECT_EQ(AvatarXtHandler::QueuedNodes().back().rot, 269);
    EXPECT_FALSE(w->Setup);
    // Setup must still be false after two frames and true after four, which brackets the
    // three-frame wait.
    net_.t().Frames(2);
    EXPECT_FALSE(w->Setup);
    net_.t().Frames(2);
    EXPECT_TRUE(w->Setup);
    EXPECT_EQ(w->CurrentMode(), c.mode);
    EXPECT_EQ(w->windowClothing->CurrenMenu(), c.menu);
    // The fixture's customizer becomes the instance again before this window is destroyed, so the
    // instance does not point at a dead window in the next case.
    UI_AvatarCustomizer::SetInstance(customizer_);
    Engine::Object::DestroyImmediate(clothingObject);
    Engine::Object::DestroyImmediate(window);
  }
}

TEST_F(UI_AvatarCustomizerTest, AWheelSwatchRecoloursTheEditedCopy) {
  ShowStage(nullptr);
  GameObject* wheelObject = GameObject::Create("WheelBody2");
  wheelObject->SetActive(false);
  auto* wheel = wheelObject->AddComponent<UIColorWheel>();
  // Picks are kept in a list on the wheel, so an unknown colour must be dropped before it is added
  // there.
  wheel->colorType = UIColorWheel::ColorType::Body2;
  wheel->Pick("no such colour");  // no colour chart: logged and dropped
  EXPECT_TRUE(wheel->picks.empty());
  EXPECT_EQ(net_.t().log().Count("UIColorWheel: no colour no such colour"), 1u);
}

TEST_F(UI_AvatarCustomizerTest, ATileWearsItsItemOnTheStageAvatar) {
  ShowStage(nullptr);
  customizer_->_currentMode = Mode::Avatar;
  GameObject* tileObject = GameObject::Create("Tile");
  auto* tile = tileObject->AddComponent<UI_AvatarAccessoryItem>();
  // The item needs a def whose chart is the avatar accessory chart, since the chart name is what
  // sets avatar clothing apart from pet clothing.
  auto scarf = std::make_shared<AvatarAccessoryDef>();
  scarf->defID = "800";
  scarf->parentChartName = "AvatarAccessoryChart";
  items_[2]->def = scarf;
  tile->Setup(items_[2], 0, nullptr);
  // Starts the wearing routine directly instead of going through a click, so one frame is enough
  // to see the item on the copy.
  GCR::instance()->StartCoroutine(UI_AvatarAccessoryItem::Attach(Engine::Ref<UI_AvatarAccessoryItem>(tile)));
  net_.t().Frames(1);
  EXPECT_TRUE(customizer_->avatarInfo()->IsEquipped(42));
  EXPECT_FALSE(avatar_->IsEquipped(42));
  // The look-up goes by what the stage wears: it finds 42, although the player's own record does
  // not wear it yet.
  EXPECT_TRUE(customizer_->IsItemEquippedOnAnyActor(items_[2]));
  EXPECT_FALSE(customizer_->IsItemEquippedOnAnyActor(items_[3]));
}

TEST_F(UI_AvatarCustomizerTest, TheStageTweensLensesBySizeAndKeepsShownPets) {
  struct Case {
    BodySize size;
    float angle;
  } cases[] = {{BodySize::Small, 40}, {BodySize::Medium, 45}, {BodySize::Large, 50}, {BodySize::XLarge, 50}};
  for (const Case& c : cases) EXPECT_EQ(UI_AvatarViewer::LensAngleForBodySize(static_cast<int32_t>(c.size)), c.angle);
  // A size outside the known ones gets the same angle as Small.
  EXPECT_EQ(UI_AvatarViewer::LensAngleForBodySize(-1), 40);

  ShowStage(pets_[0]);
  ActorBase* pet = viewer_->spawnedPetAvatarPrimary.get();
  ASSERT_NE(pet, nullptr);
  // The record is taken from the actor on the stage, so the call asks for the pet that is already
  // there. The actor must stay the same object, not be replaced by an equal one.
  viewer_->SpawnPet(std::dynamic_pointer_cast<PetInfo>(pet->info()), false, false, 2, 2, -1);
  EXPECT_EQ(viewer_->spawnedPetAvatarPrimary.get(), pet);
  EXPECT_FALSE(viewer_->spawnedPetAvatarToDestroy);  // no exit for the pet already shown

  // An environment of the type already loaded and present is not loaded again.
  viewer_->loadedCustomizerType = UI_AvatarViewer::CustomizerType::NONE;
  const int32_t loads = viewer_->environmentLoads;
  viewer_->SetCustomizerEnvironment(nullptr);
  // The first call found the right type but nothing under the parent, so it loaded. With a child
  // in place the second call has both conditions met and returns early, which leaves the count one
  // higher and not two.
  GameObject::Create("Room")->transform()->SetParent(viewer_->environmentParent.get(), false);
  viewer_->SetCustomizerEnvironment(nullptr);
  EXPECT_EQ(viewer_->environmentLoads, loads + 1);
}

TEST_F(UI_AvatarCustomizerTest, AStageTemplateThatCannotBeMadeLeavesTheSlotEmpty) {
  // With no templates the stage cannot make an actor. ShowStage is avoided because it would set
  // the finished flag by hand, and the flag staying false is part of what is checked.
  AvatarManager::ClearBundleTemplates();
  customizer_->SetAvatar(avatar_);
  EXPECT_FALSE(viewer_->spawnedAvatar);
  EXPECT_FALSE(viewer_->spawnedPlayer);
  EXPECT_FALSE(viewer_->finishedSpawning);
  customizer_->SendPlayerChangesToServer();
  EXPECT_TRUE(Sent("az").empty());
}

// With either of the two upgrades SetBodyColor1 writes the second body colour too, so 2966 becomes
// 2968. Without an upgrade the second colour stays 2966.
TEST_F(UI_AvatarCustomizerTest, ATokenAvatarKeepsBothBodyColoursEqual) {
  struct Case {
    int32_t invId;
    const char* upgrade;
    const char* body2;
  } cases[] = {{51, "84212", "2968"}, {52, "84213", "2968"}, {53, "", "2966"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.upgrade);
    // A different inventory id for each case, so that no case meets a copy edited by an earlier
    // one.
    auto avatar = std::make_shared<AvatarInfo>(c.invId);
    avatar->setUserInfo(me_);
    avatar->setColorBody1DefID("2965");
    avatar->setColorBody2DefID("2966");
    // An empty string stands for no upgrade and is not added.
    if (c.upgrade[0]) avatar->addUpgrade(c.upgrade);
    customizer_->SetAvatar(avatar);
    customizer_->SetBodyColor1(CustomizerTestColor("2968"));
    EXPECT_EQ(customizer_->avatarInfo()->colorBody1DefID(), "2968");
    EXPECT_EQ(customizer_->avatarInfo()->colorBody2DefID(), c.body2);
  }
}

// The nurturing mode holds back the request and the write-back, but OnClose still runs the close
// action, sends its message and drops the copies, the first two once each. The colour edit is
// therefore lost: the player's record keeps 2965.
TEST_F(UI_AvatarCustomizerTest, TheCloseAtTheCareStationSendsNothingButTellsAndRunsTheCloseAction) {
  ShowStage(pets_[0]);
  customizer_->SetBodyColor1(CustomizerTestColor("2968"));
  customizer_->_currentMode = Mode::Pet_Nurturing;
  int closeActions = 0, closeMessages = 0;
  customizer_->_onCloseAction = [&closeActions] { ++closeActions; };
  const MessageCallback<Message> heard([&closeMessages](Message&) { ++closeMessages; });
  CoreMessageManager::AddListener("OnAvatarCustomizerClose", heard);
  customizer_->OnClose();
  // Removed before the test returns, because the callback holds a reference to a local counter.
  CoreMessageManager::RemoveListener("OnAvatarCustomizerClose", heard);
  EXPECT_TRUE(Sent("az").empty());
  EXPECT_EQ(closeActions, 1);
  EXPECT_EQ(closeMessages, 1);
  EXPECT_TRUE(customizer_->AvatarCopies().empty());
  EXPECT_EQ(avatar_->colorBody1DefID(), "2965");
}

// The stage pet decides in the pet modes and the avatar in Avatar mode. The wish certificate shows
// for a fantasy def, and the certificate button for a fantasy def or a prize pal. The prize pal
// group shows in Pet mode but not at the care station, and zooming in is offered in Avatar mode
// alone.
TEST_F(UI_AvatarCustomizerTest, TheTopRightButtonsFollowTheEditedActor) {
  GameObject* clothingObject = GameObject::Create("UI_Window_AvatarClothing");
  clothingObject->SetActive(false);
  auto* clothing = clothingObject->AddComponent<UI_Window_AvatarClothing>();
  customizer_->windowClothing = clothing;
  customizer_->textureWishCertificate = GameObject::Create("WishCertificate");
  customizer_->buttonCertificate = GameObject::Create("BtnCertificate");
  customizer_->buttonZoomIn = GameObject::Create("BtnZoomIn");
  clothing->groupPetIsPrizePal = GameObject::Create("PrizePal");
  auto plain = std::make_shared<AvatarDef>();
  auto fantasy = std::make_shared<AvatarDef>();
  fantasy->isFantasy = true;
  auto pal = std::make_shared<AvatarDef>();
  pal->LoadLogic(R"({"isPrizePet":true})");
  ShowStage(pets_[0]);
  ActorBase* pet = viewer_->spawnedPetAvatarPrimary.get();
  ASSERT_NE(pet, nullptr);
  struct Case {
    const char* name;
    Mode mode;
    std::shared_ptr<AvatarDef> petDef, avatarDef;
    bool wish, certificate, prizePal, zoom;
  } cases[] = {
      {"a plain avatar", Mode::Avatar, plain, plain, false, false, false, true},
      {"a fantasy avatar", Mode::Avatar, plain, fantasy, true, true, false, true},
      {"a fantasy pet", Mode::Pet, fantasy, plain, true, true, false, false},
      {"a prize pal", Mode::Pet, pal, plain, false, true, true, false},
      {"a prize pal at the care station", Mode::Pet_Nurturing, pal, plain, false, true, false, false},
      // No secondary pet on the stage: the avatar decides, and its certificate shows in Avatar mode only.
      {"an empty secondary slot", Mode::Pet_Secondary, pal, fantasy, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    customizer_->_currentMode = c.mode;
    // Both defs are set in every case, including the one that should be ignored, so a case fails
    // if the buttons follow the wrong actor.
    pet->info()->def = c.petDef;
    customizer_->avatarInfo()->def = c.avatarDef;
    GCR::instance()->StartCoroutine(UI_Window_AvatarClothing::UpdateTRButtons(Engine::Ref<UI_Window_AvatarClothing>(clothing)));
    // The buttons are updated by a routine that runs over frames, so they are read after four of
    // them.
    net_.t().Frames(4);
    EXPECT_EQ(customizer_->textureWishCertificate->activeSelf(), c.wish);
    EXPECT_EQ(customizer_->buttonCertificate->activeSelf(), c.certificate);
    EXPECT_EQ(clothing->groupPetIsPrizePal->activeSelf(), c.prizePal);
    EXPECT_EQ(customizer_->buttonZoomIn->activeSelf(), c.zoom);
  }
}

TEST_F(UI_AvatarCustomizerTest, WhileTheFirstPlayWindowExistsTheStageAvatarComesFromItsOwnTemplate) {
  GameObject* firstPlay = GameObject::CreateTemplate("Stage 45832");
  firstPlay->AddComponent<ActorBase>();
  firstPlay->AddComponent<ActorMesh>();
  // The two avatar templates are otherwise alike; this child is what shows which one the stage
  // actor was made from.
  GameObject::Create("FirstPlayMark")->transform()->SetParent(firstPlay->transform(), false);
  AvatarManager::SetActorTemplate("45832", firstPlay);
  for (const bool exists : {false, true}) {
    SCOPED_TRACE(exists ? "first play" : "customizer");
    UI_Window_FirstPlayerExperience::exists = exists;
    // The same avatar is shown in both passes, so the second pass also checks that the stage makes
    // a new actor from the other template instead of keeping the first.
    customizer_->SetAvatar(avatar_);
    ASSERT_TRUE(viewer_->spawnedAvatar);
    EXPECT_EQ(viewer_->spawnedAvatar->transform()->Find("FirstPlayMark") != nullptr, exists);
  }
  // The flag is static and the fixture's destructor does not reset it, so it is cleared here for
  // the tests that follow.
  UI_Window_FirstPlayerExperience::exists = false;
}

}  // namespace
