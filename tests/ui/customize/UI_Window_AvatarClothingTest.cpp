// The clothing window's bottom menu (requests applied by the next update, the pet modes' fall-back
// to Switch, the potions window opened anew, the need-pet refusal) and its grid's refusal without
// a stage body.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "support/TestRuntime.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "ui/customize/UI_Window_AvatarClothing.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/inventory/UI_Window_Outfits.h"
#include "ui/inventory/UI_Window_Potions.h"

namespace {

using Engine::GameObject;
using Menu = UI_Window_AvatarClothing::Menu;
using Mode = UI_Window_AvatarClothing::Mode;

// Fixture with the viewer, the customizer and the clothing window on inactive objects. A test sets
// the customizer's mode, presses a button, and calls SetMenu itself where the next update would
// apply the request.
class UI_Window_AvatarClothingTest : public ::testing::Test {
 protected:
  // The statics are reset before the objects are made, so no user or window call left by an
  // earlier test is counted. The instances are registered by hand, and the clothing window is
  // reached through the customizer's field.
  UI_Window_AvatarClothingTest() {
    UserInfo::Clear();
    me_ = UserInfo::Create("kid", UserNameStatus::Moderated, 42);
    UserInfo::Me::SetUser(me_);
    UI_Window_Outfits::ResetForTests();
    UI_Window_Potions::ResetForTests();
    GameObject* viewerObject = GameObject::Create("UI_AvatarViewer");
    viewerObject->SetActive(false);
    viewer_ = viewerObject->AddComponent<UI_AvatarViewer>();
    UI_AvatarViewer::SetInstance(viewer_);
    GameObject* window = GameObject::Create(UI_AvatarCustomizer::_windowId);
    window->SetActive(false);
    customizer_ = window->AddComponent<UI_AvatarCustomizer>();
    UI_AvatarCustomizer::SetInstance(customizer_);
    GameObject* clothingObject = GameObject::Create("UI_Window_AvatarClothing");
    clothingObject->SetActive(false);
    clothing_ = clothingObject->AddComponent<UI_Window_AvatarClothing>();
    customizer_->windowClothing = clothing_;
  }
  // The static pointers would outlive the test. This body runs before the members are destroyed,
  // so they are cleared while the runtime still exists.
  ~UI_Window_AvatarClothingTest() override {
    UI_AvatarCustomizer::SetInstance(nullptr);
    UI_AvatarViewer::SetInstance(nullptr);
    UserInfo::Me::SetUser(nullptr);
    UserInfo::Clear();
  }

  // Declared first, so it exists before the constructor makes its objects and is destroyed after
  // the other members.
  TestRuntime t_;
  std::shared_ptr<UserInfo> me_;
  UI_AvatarViewer* viewer_ = nullptr;
  UI_AvatarCustomizer* customizer_ = nullptr;
  UI_Window_AvatarClothing* clothing_ = nullptr;
};

// The rows share one window, so each starts on the menu the row before left. The second row moves
// from Outfits to Switch; the third and fourth start on Switch and must stay there.
TEST_F(UI_Window_AvatarClothingTest, MenuRequestsEndOnTheMenuTheModeAllows) {
  struct Case {
    const char* name;
    Mode mode;
    void (*request)(UI_Window_AvatarClothing&);  // a plain function: calls through member pointers trip the vptr check
    Menu applied;
  } cases[] = {
      {"outfits for the avatar", Mode::Avatar, [](UI_Window_AvatarClothing& w) { w.BtnClicked_Outfits(); }, Menu::Outfits},
      {"outfits for a pet", Mode::Pet, [](UI_Window_AvatarClothing& w) { w.BtnClicked_Outfits(); }, Menu::Switch},
      {"potions for a pet", Mode::Pet_Secondary, [](UI_Window_AvatarClothing& w) { w.BtnClicked_Potions(); }, Menu::Switch},
      {"crafting at the care station", Mode::Pet_Nurturing, [](UI_Window_AvatarClothing& w) { w.BtnClicked_Crafting(); },
       Menu::Switch},
      {"potions for the avatar", Mode::Avatar, [](UI_Window_AvatarClothing& w) { w.BtnClicked_Potions(); }, Menu::Potions},
      {"no menu", Mode::Avatar, [](UI_Window_AvatarClothing& w) { w.SetNoMenu(); }, Menu::Hide},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the request, so the button handler and SetMenu see the same mode.
    customizer_->_currentMode = c.mode;
    c.request(*clothing_);
    clothing_->SetMenu();
    EXPECT_EQ(clothing_->AppliedMenu(), c.applied);
    EXPECT_EQ(clothing_->CurrenMenu(), c.applied);
  }
}

TEST_F(UI_Window_AvatarClothingTest, PotionsWhileOpenCloseAtOnceAndOpenAgain) {
  customizer_->_currentMode = Mode::Avatar;
  clothing_->BtnClicked_Potions();
  clothing_->SetMenu();
  clothing_->BtnClicked_Potions();
  clothing_->SetMenu();
  // The whole list is compared, so a second "open" without the close between, or an extra call,
  // fails too.
  EXPECT_EQ(UI_Window_Potions::calls, (std::vector<std::string>{"open", "close at once", "open"}));
  // The clothing menu closes it with its animation.
  clothing_->BtnCLicked_Clothing();
  clothing_->SetMenu();
  EXPECT_EQ(UI_Window_Potions::calls.back(), "close");
  EXPECT_FALSE(UI_Window_Potions::isOpen);
}

TEST_F(UI_Window_AvatarClothingTest, ThePetClothingButtonWithoutAPetKeepsTheMenu) {
  // The refusal is read from the window manager as the popup being fetched, so a live one is
  // needed.
  auto* windows = GameObject::Create("KVRTWindowManager")->AddComponent<KVRTWindowManager>();
  windows->InitInternal();
  customizer_->_currentMode = Mode::Pet;
  // Puts the menu on Switch first; the refused click must then leave exactly that.
  clothing_->BtnCLicked_Animals();
  clothing_->SetMenu();
  clothing_->BtnCLicked_Clothing();
  EXPECT_EQ(clothing_->CurrenMenu(), Menu::Switch);
  EXPECT_EQ(windows->DownloadingPopupId(), "UI_Popup_NeedPet");
  // With a pet the request goes through once the stage has one to dress.
  me_->AddPet(std::make_shared<PetInfo>(9));
  UI_AvatarViewer::SetInstance(nullptr);
  clothing_->BtnCLicked_Clothing();
  // Read without SetMenu: the current menu changes with the click itself, and applying it comes
  // later.
  EXPECT_EQ(clothing_->CurrenMenu(), Menu::Clothing);
}

// The viewer is registered but has no spawned player. Four frames pass and the message may come
// once, so the routine gives up instead of trying again each frame.
TEST_F(UI_Window_AvatarClothingTest, TheGridStopsWithoutAStageBody) {
  customizer_->_currentMode = Mode::Avatar;
  clothing_->PopulateAccessories();
  t_.Frames(4);
  EXPECT_EQ(t_.log().Count("UI_AvatarViewer.instance.spawnedPlayer is NULL"), 1u) << t_.log().Dump();
  EXPECT_EQ(clothing_->populations, 0);
}

}  // namespace
