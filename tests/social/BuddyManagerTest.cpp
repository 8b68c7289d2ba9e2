// The buddy manager on a started core: buddy replies routed as lines change the three lists,
// the bus hears each change once, failed requests and accepted links show their popups, held
// requests wait for the end of a level load, and replies outside the tables change nothing.
#include "social/BuddyManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Core.h"
#include "core/CoreTestSupport.h"
#include "core/LoadingManager.h"
#include "core/messaging/CoreMessageManager.h"
#include "model/ItemDefs.h"
#include "model/UserInfo.h"
#include "net/wire/XtReader.h"
#include "net/replies/XtRouter.h"
#include "social/BuddyInfo.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UIWindowId.h"
#include "ui/framework/WindowTestHost.h"
#include "ui/social/UI_ConfirmBuddy.h"

namespace {

using Lines = std::vector<std::string>;

// Starts a core with a fake platform manager and the message, loading, buddy and window managers,
// then sends buddy replies as lines and checks the lists, the popups and the messages heard. Reply
// routes a line and runs one frame; tests that look for a popup run a few more. `heard` collects
// message keys in order and is cleared between steps where a test needs to judge one step alone.
// The lists, user registry and confirm queue are static, so SetUp empties them.
class BuddyManagerTest : public uitest::WindowTest {
 protected:
  void SetUp() override {
    UserInfo::Clear();
    BuddyManager::Clear();
    UI_ConfirmBuddy::queued.clear();
    ItemDefHooks& h = ItemDefs::Hooks();
    // A text is "text " and the phrase id, followed by any arguments, so a popup reveals which id
    // and name it was given: 2533 with Pip gives "text 2533 Pip".
    h.localizedString = [](std::string_view id) { return "text " + std::string(id); };
    h.localizedFormat = [](std::string_view id, const std::vector<std::string>& args) {
      std::string text = "text " + std::string(id);
      for (const auto& a : args) text += " " + a;
      return text;
    };
    UiRoot::Build();
    coretest::MakeCore<Core>([](Core& c) {
      c.platformManager = coretest::MakeTemplate<coretest::FakePlatformManager>("tplPlatform");
      c.messageManager = coretest::MakeTemplate<MessageManager>("tplMessage");
      c.loadingManager = coretest::MakeTemplate<LoadingManager>("tplLoading");
      c.buddyManager = coretest::MakeTemplate<BuddyManager>("tplBuddies");
      c.windowManager = coretest::MakeTemplate<KVRTWindowManager>("tplWindows");
    });
    // The core loads over several frames; the limit of 8 makes a stuck load fail below instead of
    // looping forever.
    for (int i = 0; i < 8 && !Core::Loaded(); ++i) t.Frames(1);
    ASSERT_TRUE(Core::Loaded()) << t.log().Dump();
    t.Frames(2);  // the managers start a frame after the core has loaded
    AddPopupTemplate(std::string(UIWindowId::OK), {"btn_ok"});
    AddPopupTemplate("UI_Popup_BuddyRequestAccepted", {"btn_ok"});
    for (const char* key : {"OnBuddyListReceived", "OnBlockListReceived", "OnBuddyAdded", "OnBuddyStatusChanged",
                            "OnBuddyRemoved", "OnBuddyRenamed", "OnBlockedUserRenamed", "OnUserBlocked",
                            "OnUserUnblocked"})
      CoreMessageManager::AddListener(key, MessageCallback<Message>([this](Message& m) { heard.push_back(m.EventId()); }));
  }
  void TearDown() override {
    BuddyManager::Clear();
    ItemDefs::ResetHooks();
    UserInfo::Clear();
  }
  void Reply(const std::string& line) {
    Xt::XtRouter::OnStringMessage(XtReader::Split(line));
    t.Frames(1);
  }
  static std::string ShownMessage() {
    auto* popup = dynamic_cast<UIPopup*>(KVRTWindowManager::CurrentPopup());
    // An empty result also stands for no popup, or for one already closed.
    return popup && popup->IsOpen() ? popup->Message() : "";
  }

  Lines heard;
};

TEST_F(BuddyManagerTest, BuddiesCompareInLowerCaseBlockedAndFavouritesExactly) {
  Reply("bul%-1%1%Juniper%2%June%500%2%300026%1%Zed%1%1%300027");
  Reply("bll%-1%1%Juniper%2");
  // The buddy list has to come first for the favourite to share a record: Zed is by now a known
  // buddy.
  Reply("bfl%-1%1%Zed%2");
  EXPECT_TRUE(BuddyManager::IsBuddy("jUNIPER"));
  EXPECT_EQ(BuddyManager::GetBuddyByUserName("JUNIPER")->userName, "Juniper");
  EXPECT_TRUE(BuddyManager::IsBlocked("Juniper"));
  EXPECT_FALSE(BuddyManager::IsBlocked("juniper"));
  EXPECT_TRUE(BuddyManager::IsFavorite("Zed"));
  EXPECT_FALSE(BuddyManager::IsFavorite("zed"));
  EXPECT_EQ(BuddyManager::GetFavoriteByUserName("Zed"), BuddyManager::GetBuddyByUserName("zed"))
      << "a favourite buddy shares the buddy's record";
  EXPECT_TRUE(BuddyManager::GetBuddyByUserName("zed")->isFavorite());
  EXPECT_FALSE(BuddyManager::GetBuddyByUserName("juniper")->isFavorite());
  EXPECT_EQ(BuddyManager::GetNameByDbUserId(300027), "Zed");
  EXPECT_EQ(BuddyManager::GetNameByDbUserId(1), "");
  EXPECT_EQ(heard, (Lines{"OnBuddyListReceived", "OnBlockListReceived"}));

  // A second favourite list adds and keeps; a non-buddy favourite has no known online state.
  Reply("bfl%-1%1%Ann%1");
  EXPECT_TRUE(BuddyManager::IsFavorite("Zed"));
  ASSERT_TRUE(BuddyManager::IsFavorite("Ann"));
  EXPECT_EQ(BuddyManager::GetFavoriteByUserName("Ann")->onlineStatus, OnlineStatus::OFFLINE_UNKNOWN);
  // Removing a favourite also clears the mark on the buddy's own record.
  Reply("bfr%-1%1%Zed");
  EXPECT_FALSE(BuddyManager::IsFavorite("Zed"));
  EXPECT_FALSE(BuddyManager::GetBuddyByUserName("zed")->isFavorite());
  Reply("bfr%-1%1%Nobody");
  Reply("bfa%-1%0%Bo%2");
  EXPECT_FALSE(BuddyManager::IsFavorite("Bo")) << "an unsuccessful reply changes nothing";
}

TEST_F(BuddyManagerTest, AFirstLogInAddsSilentlyASecondAnnouncesAndRenamesMoveTheRightRecord) {
  // The last three fields are online (1 or 0), a flag and a new name. Flag 1 reports a log-in or
  // log-out, flag 2 a rename. Pip is not yet a buddy, so this reply creates the record.
  Reply("bs%-1%Pip%2%1%1%");
  ASSERT_TRUE(BuddyManager::IsBuddy("pip"));
  EXPECT_TRUE(BuddyManager::GetBuddyByUserName("pip")->IsOnline());
  EXPECT_TRUE(heard.empty());
  Reply("bs%-1%Pip%2%0%1%");
  EXPECT_EQ(heard, (Lines{"OnBuddyStatusChanged"}));
  EXPECT_EQ(BuddyManager::GetBuddyByUserName("pip")->onlineStatus, OnlineStatus::OFFLINE_ACTIVE);

  // A blocked user who is also a buddy: only the blocked entry moves.
  Reply("bb%-1%Pip%2%1");
  // Blocking Pip leaves the buddy entry in place, so both lists hold the name when the rename
  // arrives.
  heard.clear();
  Reply("bs%-1%Pip%2%1%2%Pep");
  EXPECT_EQ(heard, (Lines{"OnBlockedUserRenamed"}));
  EXPECT_TRUE(BuddyManager::IsBlocked("Pep"));
  EXPECT_FALSE(BuddyManager::IsBlocked("Pip"));
  EXPECT_TRUE(BuddyManager::IsBuddy("pip")) << "the buddy list is not touched";

  heard.clear();
  Reply("bs%-1%Bo%2%1%1%");
  // Bo is in the buddy list only, so here the buddy entry moves: the old name is gone and the new
  // one is found in any case.
  Reply("bs%-1%Bo%2%1%2%Boo");
  EXPECT_EQ(heard, (Lines{"OnBuddyRenamed"}));
  EXPECT_FALSE(BuddyManager::IsBuddy("bo"));
  ASSERT_TRUE(BuddyManager::IsBuddy("BOO"));
  EXPECT_EQ(BuddyManager::GetBuddyByUserName("boo")->userName, "Boo");

  heard.clear();
  Reply("bs%-1%Bo%2%1%7%");
  Reply("bd%-1%nobody");
  EXPECT_TRUE(heard.empty()) << "a flag outside the table and an unknown removal change nothing";
  // Removal finds "Boo" by "BOO", since buddy names compare in lower case.
  Reply("bd%-1%BOO");
  EXPECT_EQ(heard, (Lines{"OnBuddyRemoved"}));
  EXPECT_FALSE(BuddyManager::IsBuddy("boo"));
  Reply("bu%-1%Pep%1");
  EXPECT_FALSE(BuddyManager::IsBlocked("Pep"));
}

TEST_F(BuddyManagerTest, FailedAddRequestsShowTheirPopup) {
  // The field after -1 is the result: 0 shows 2672 without a name, 2 and 4 show 2533, 3 shows
  // 2530, and both 1 and 9 show nothing.
  struct Case {
    const char* line;
    const char* shown;
  } cases[] = {
      {"ba%-1%0%Pip%2", "text 2672"},
      {"ba%-1%2%Pip%2", "text 2533 Pip"},
      {"ba%-1%4%Pip%2", "text 2533 Pip"},
      {"ba%-1%3%Pip%2", "text 2530 Pip"},
      {"ba%-1%1%Pip%2", ""},
      {"ba%-1%9%Pip%2", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Reply(c.line);
    t.Frames(2);
    EXPECT_EQ(ShownMessage(), c.shown);
    // Closes the popup so the next case does not read this one's text; the cases that expect no
    // popup depend on it.
    if (auto* popup = dynamic_cast<UIPopup*>(KVRTWindowManager::CurrentPopup())) popup->_buttons[0]->Click();
    t.Frames(3);
  }
}

TEST_F(BuddyManagerTest, AConfirmedLinkIsAddedAndAnnouncedAndRequestsWaitForTheLoadToEnd) {
  // Pip was in no list before. A confirmed link creates the buddy and, unlike a first log-in,
  // posts OnBuddyAdded; it also shows popup 2547.
  Reply("bac%-1%Pip%1%2%300026");
  ASSERT_TRUE(BuddyManager::IsBuddy("pip"));
  EXPECT_EQ(BuddyManager::GetBuddyByUserName("pip")->dbUserId, "300026");
  EXPECT_EQ(heard, (Lines{"OnBuddyAdded"}));
  t.Frames(2);
  EXPECT_EQ(ShownMessage(), "text 2547 Pip");

  auto* loading = static_cast<CoreLoadingManager*>(ManagerBase::GetInstanceForManagerName("CoreLoadingManager"));
  ASSERT_NE(loading, nullptr);
  // While loading is set, the two requests below are held; clearing it releases them in order of
  // arrival, Ann before Bo.
  loading->SetLoadingForTesting(true);
  Reply("bar%-1%Ann%2");
  // This line carries no status field, and the queued entry then gets NewRoamling.
  Reply("bar%-1%Bo");
  t.Frames(3);
  EXPECT_TRUE(UI_ConfirmBuddy::queued.empty());
  loading->SetLoadingForTesting(false);
  t.Frames(2);
  ASSERT_EQ(UI_ConfirmBuddy::queued.size(), 2u);
  EXPECT_EQ(UI_ConfirmBuddy::queued[0].userName, "Ann");
  EXPECT_EQ(UI_ConfirmBuddy::queued[0].status, UserNameStatus::Moderated);
  EXPECT_EQ(UI_ConfirmBuddy::queued[1].userName, "Bo");
  EXPECT_EQ(UI_ConfirmBuddy::queued[1].status, UserNameStatus::NewRoamling);
}

}  // namespace
