// The buddy list window as the HUD's buddy button opens it: a row per buddy in favourite, online,
// then name order, refilled when the list changes, emptied and unset on close.
#include "ui/social/UI_BuddyList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../framework/WindowTestHost.h"
#include "engine/GameObject.h"
#include "engine/WidgetKit.h"
#include "model/UserInfo.h"
#include "social/BuddyInfo.h"
#include "social/BuddyManager.h"

namespace {

// Builds a minimal list window: a grid to hold the rows and a row template whose child label takes
// the buddy's text. Buddies live in the static BuddyManager, which is cleared on both sides of a
// test so that no row leaks into the next.
class UI_BuddyListTest : public uitest::WindowTest {
 protected:
  void SetUp() override {
    BuddyManager::Clear();
    UI_BuddyList* window = AddTemplate<UI_BuddyList>(UI_BuddyList::_windowId);
    Engine::GameObject* grid = Engine::GameObject::Create("Grid");
    grid->transform()->SetParent(window->transform(), false);
    window->grid = grid->AddComponent<Engine::UIGrid>();
    Engine::GameObject* row = Engine::GameObject::CreateTemplate("BuddyRow");
    Engine::GameObject* name = Engine::GameObject::Create("Name");
    name->transform()->SetParent(row->transform(), false);
    name->AddComponent<Engine::UILabel>();
    window->buddyTemplate = row;
    StartCore();
  }
  void TearDown() override {
    BuddyManager::Clear();
    UserInfo::Clear();
  }
  // Sets the favourite flag before the buddy enters the manager, so the list meets it with its
  // final sort keys.
  static void Add(const std::string& name, OnlineStatus status, bool favorite = false) {
    auto buddy = std::make_shared<BuddyInfo>(UserInfo::Create(name, UserNameStatus::Moderated, -1), status);
    buddy->SetFavorite(favorite);
    BuddyManager::AddBuddy(buddy);
  }
};

TEST_F(UI_BuddyListTest, RowsGoFavouritesFirstThenOnlineThenByNameAndFollowTheList) {
  Add("robin", OnlineStatus::OFFLINE_ACTIVE);
  Add("Robin2", OnlineStatus::OFFLINE_ACTIVE);
  Add("Juniper", OnlineStatus::ONLINE);
  Add("zed", OnlineStatus::OFFLINE_ACTIVE, true);
  UI_BuddyList* list = Open<UI_BuddyList>(UI_BuddyList::_windowId);
  ASSERT_NE(list, nullptr) << t.log().Dump();
  EXPECT_EQ(UI_BuddyList::instance(), list);
  // A favourite offline before an online non-favourite; capitals before small letters.
  EXPECT_EQ(list->RowTexts(), (std::vector<std::string>{"zed", "Juniper (online)", "Robin2", "robin"}));
  // The count of one also shows that opening the window fills the list a single time for these
  // four buddies.
  EXPECT_EQ(t.log().Count("#Social# Buddy list shows 4 buddies: zed, Juniper (online), Robin2, robin"), 1u)
      << t.log().Dump();
  // Added while the window is open: one frame is enough for the refill, and Ash goes before
  // Juniper because both are online and the name decides.
  Add("Ash", OnlineStatus::ONLINE);
  t.Frames(1);
  EXPECT_EQ(list->RowTexts(), (std::vector<std::string>{"zed", "Ash (online)", "Juniper (online)", "Robin2", "robin"}));
  // Taken before the close, since instance() is null afterwards. The window may be destroyed
  // within the four frames, so its rows are read only if the reference still holds.
  const Engine::Ref<UI_BuddyList> shown(list);
  list->BtnClicked_Close();
  t.Frames(4);
  EXPECT_EQ(UI_BuddyList::instance(), nullptr);
  if (shown) {
    EXPECT_TRUE(shown->RowTexts().empty());
  }
}

TEST_F(UI_BuddyListTest, NoBuddiesShowNoRows) {
  UI_BuddyList* list = Open<UI_BuddyList>(UI_BuddyList::_windowId);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->RowTexts().empty());
  // The summary is logged for an empty list too, with nothing after the colon.
  EXPECT_EQ(t.log().Count("#Social# Buddy list shows 0 buddies: "), 1u) << t.log().Dump();
}

}  // namespace
