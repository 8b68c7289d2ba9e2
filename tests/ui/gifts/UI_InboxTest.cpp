/*
 * Tests the inbox window from both ends: notes come in as wire text through the quib manager, and
 * what the player does goes out to a recording server whose requests are compared. A deletion has
 * two halves, the request the inbox sends and the confirmation the test plays back, and rows,
 * selection and unread count are checked between them. The notes, the player and the reports are
 * held in statics, so the fixture clears them before each test.
 */
#include "ui/gifts/UI_Inbox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../framework/WindowTestHost.h"
#include "../widgets/WidgetTestHost.h"
#include "core/messaging/CoreMessageManager.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/avatar/AvatarGetMessage.h"
#include "net/wire/XtReader.h"
#include "net/replies/social/QuibMessages.h"
#include "net/requests/QuibXtHandler.h"
#include "model/QuibInfo.h"
#include "social/QuibManager.h"
#include "ui/gifts/UI_Inbox_Item.h"
#include "ui/social/UI_BuddyViewer.h"
#include "ui/social/UI_Window_Report.h"

namespace {

using Me = UserInfo::Me;
using Rows = std::vector<std::vector<std::string>>;

// A note as the push reply carries it: id, sender, card, stamp, read, text, type, account type,
// name bar, name status, language, time.
std::string InboxNote(int32_t id, int type = 1, bool read = true, const std::string& text = "hi") {
  // InboxNote(5, 2) gives 5%pip%c1%s1%1%hi%2%1%0%2%0%1700000000. The text must hold no percent
  // sign, since that separates the fields. The types used in these tests are 1 for a plain note, 2
  // for a buddy request and 3 for a staff note.
  return std::to_string(id) + "%pip%c1%s1%" + (read ? "1" : "0") + "%" + text + "%" + std::to_string(type) +
         "%1%0%2%0%1700000000";
}

class UI_InboxTest : public uitest::WindowTest {
 protected:
  // The templates are registered before the core starts, and the network is started after the core
  // it works beside. The two texts are the ones that later expectations compare labels and popups
  // with.
  void SetUp() override {
    Me::Clear();
    QuibManager::Clear();
    QuibXtHandler::Init();
    UI_Window_Report::reports.clear();
    widgettest::UseTexts({{"20445", "Only buddies can get a reply"}, {"17521", "wants to be your buddy"}});
    MakeInboxTemplate();
    AddPopupTemplate("UI_Popup_OK", {"btn_ok"});
    StartCore();
    net_.Start();
    quibs_ = Engine::GameObject::Create("QuibManager")->AddComponent<QuibManager>();
  }
  // Runs before the base destructor resets the core statics, so the network managers are taken
  // down while the core is still there.
  void TearDown() override {
    net_.Stop();
    QuibManager::Clear();
    Me::Clear();
  }

  void MakeInboxTemplate() {
    Engine::GameObject* go = Engine::GameObject::CreateTemplate("UI_Inbox");
    go->AddComponent<Engine::UIPanel>();
    auto* inbox = go->AddComponent<UI_Inbox>();
    auto child = [](const std::string& name, Engine::GameObject* parent) {
      Engine::GameObject* c = Engine::GameObject::Create(name);
      c->transform()->SetParent(parent->transform(), false);
      return c;
    };
    inbox->grid = child("Grid", go)->AddComponent<Engine::UIGrid>();
    Engine::GameObject* row = child("RowTemplate", go);
    auto* item = row->AddComponent<UI_Inbox_Item>();
    item->labelSender = child("Sender", row)->AddComponent<Engine::UILabel>();
    item->labelPreview = child("Preview", row)->AddComponent<Engine::UILabel>();
    // The row is a pattern for the real rows, kept inactive so that it does not show as one
    // itself.
    row->SetActive(false);
    inbox->rowTemplate = row;
    inbox->messageWindow = child("Message", go);
    inbox->labelMessage = child("Text", inbox->messageWindow.get())->AddComponent<Engine::UILabel>();
    inbox->groupYesNo = child("YesNo", go);
    inbox->buttonReport = child("Report", go)->AddComponent<Engine::UIButton>();
    inbox->buttonReply = child("Reply", go)->AddComponent<Engine::UIButton>();
    inbox->buttonSender = child("Sender", go)->AddComponent<Engine::UIButton>();
    templates["UI/Windows/UI_Inbox"] = go;
  }

  void Push(const std::string& note) {
    QuibPushXtMessage message(XtReader::Split("ep%-1%" + note));
    // The manager gets the note before the message goes out, so a listener finds it already
    // stored.
    quibs_->OnQuibPush(message);
    CoreMessageManager::SendMessage("Network.ep", message);
  }
  // Plays the server's confirmation. The inbox drops the rows during this call, as the tests look
  // at them without running a frame.
  void ConfirmDeleted(const std::vector<int32_t>& ids) { QuibManager::DeleteQuibs(ids); }
  UI_Inbox* OpenInbox() {
    UI_Inbox* inbox = Open<UI_Inbox>(UI_Inbox::_windowId);
    // Open has already run 2 frames, so the rows are read after 6.
    t.Frames(4);
    return inbox;
  }
  static std::vector<int32_t> RowIds(const UI_Inbox* inbox) {
    std::vector<int32_t> ids;
    for (const auto& row : inbox->Rows()) ids.push_back(row->quibInfo->MessageID);
    return ids;
  }
  // Gives the parameters of the recorded requests with this code, oldest first, counting from the
  // start or from the last time a test cleared the list.
  Rows Sent(const std::string& code) const {
    Rows out;
    for (const auto& r : net_.real->requests)
      if (r.command == code) out.push_back(r.parameters);
    return out;
  }

  uitest::RecordingNetwork net_;
  QuibManager* quibs_ = nullptr;
};

TEST_F(UI_InboxTest, TheListIsAskedOncePerConnectionAndRowsGoHighestIdFirst) {
  for (int32_t id : {9000, 8500, 9500, 10005, 9999, 10010, 7}) {
    QuibPushXtMessage message(XtReader::Split("ep%-1%" + InboxNote(id)));
    quibs_->OnQuibPush(message);
  }
  UI_Inbox* inbox = OpenInbox();
  ASSERT_NE(inbox, nullptr);
  // The order is numeric: compared as text, 9999 would stand above 10010.
  EXPECT_EQ(RowIds(inbox), (std::vector<int32_t>{10010, 10005, 9999, 9500, 9000, 8500, 7}));
  // 9993 is 10000 - 7, so a higher id gives a lower number. For 10005 and 10010 that difference is
  // negative, and they must still come first.
  EXPECT_EQ(inbox->Rows().back()->gameObject()->name(), "9993-7");
  EXPECT_EQ(inbox->currMessageID(), 10010) << "the first row is shown";
  inbox->Close(true, false);
  t.Frames(4);
  OpenInbox();
  EXPECT_EQ(Sent("el").size(), 1u);
}

TEST_F(UI_InboxTest, ADeletedRowStaysUntilConfirmedAndTheSelectionKeepsItsPlace) {
  for (int32_t id : {1, 2, 3}) Push(InboxNote(id));
  UI_Inbox* inbox = OpenInbox();
  inbox->Rows()[2]->OnClick();  // note 1, the last row
  ASSERT_EQ(inbox->currMessageID(), 1);
  inbox->BtnClicked_DeleteMessage();
  // The parameters are the number of notes and then their ids; the three notes of the bulk test
  // give 3 and 13%12%11.
  EXPECT_EQ(Sent("ed"), (Rows{{"1", "1"}}));
  EXPECT_EQ(RowIds(inbox), (std::vector<int32_t>{3, 2, 1})) << "waits for the confirmation";
  // Index 2 was selected and two rows remain, so the selection falls back to index 1, which is
  // note 2.
  ConfirmDeleted({1});
  EXPECT_EQ(RowIds(inbox), (std::vector<int32_t>{3, 2}));
  EXPECT_EQ(inbox->currMessageID(), 2) << "the new last row";
  inbox->Rows()[0]->OnClick();
  // Index 0 is selected now; once note 3 is gone, index 0 holds note 2.
  ConfirmDeleted({3});
  EXPECT_EQ(inbox->currMessageID(), 2) << "the row now at the index of the deleted one";
  ConfirmDeleted({2});
  EXPECT_TRUE(inbox->Rows().empty());
  EXPECT_EQ(inbox->currMessageID(), -1) << "the panel is cleared";
}

TEST_F(UI_InboxTest, ABuddyRequestAnswerRemovesItsRowAtOnce) {
  Push(InboxNote(5, 2));
  UI_Inbox* inbox = OpenInbox();
  ASSERT_EQ(inbox->currMessageID(), 5);
  EXPECT_TRUE(inbox->groupYesNo->activeSelf());
  EXPECT_EQ(inbox->Rows()[0]->labelPreview->text, "wants to be your buddy");
  // The answer itself removes the row: no ConfirmDeleted follows, as it would for a deletion.
  inbox->BtnClicked_Yes();
  EXPECT_EQ(Sent("eb"), (Rows{{"5", "1"}}));
  EXPECT_TRUE(inbox->Rows().empty());
}

TEST_F(UI_InboxTest, StaffNotesAndNonBuddiesLimitWhatThePlayerMayDo) {
  Push(InboxNote(8, 1));
  // The staff note has the higher id, so it is the first row and the one shown on opening.
  Push(InboxNote(9, 3));
  UI_Inbox* inbox = OpenInbox();
  ASSERT_EQ(inbox->currMessageID(), 9);
  for (const auto& button : {inbox->buttonReport, inbox->buttonReply, inbox->buttonSender})
    EXPECT_FALSE(button->isEnabled) << button->gameObject()->name();
  inbox->Rows()[1]->OnClick();
  for (const auto& button : {inbox->buttonReport, inbox->buttonReply, inbox->buttonSender})
    EXPECT_TRUE(button->isEnabled) << button->gameObject()->name();
  // The reply button is enabled even though the sender is no buddy; it is the press that is
  // refused, with a popup in place of the compose window.
  inbox->BtnClicked_Reply();
  t.Frames(30);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->Message(), "Only buddies can get a reply");
  EXPECT_EQ(KVRTWindowManager::GetWindow("UI_Window_Mail_Compose"), nullptr);
  inbox->BtnClicked_Report();
  ASSERT_EQ(UI_Window_Report::reports.size(), 1u);
  EXPECT_EQ(UI_Window_Report::reports[0].rule, -1);
  EXPECT_EQ(UI_Window_Report::reports[0].notes, "hi");
}

TEST_F(UI_InboxTest, BulkDeletionLowersTheUnreadCountOnlyForConfirmedNotes) {
  Push(InboxNote(11, 1, false));
  Push(InboxNote(12, 1, false));
  Push(InboxNote(13, 1, true));
  UI_Inbox* inbox = OpenInbox();
  // Set after opening, so it does not matter what the pushes and the opening did to the count.
  Me::NumUnreadQuibs = 2;
  inbox->BtnClicked_OpenBulkDeletion();
  inbox->BtnClicked_SelectAll();
  net_.real->requests.clear();
  inbox->DoBulkDeletion();
  EXPECT_EQ(Sent("ed"), (Rows{{"3", "13%12%11"}}));
  EXPECT_EQ(Me::NumUnreadQuibs, 2) << "nothing confirmed yet";
  // Note 11 was unread and takes the count from 2 to 1; note 13 was read and leaves it alone. Note
  // 12 is not confirmed, so its row stays.
  ConfirmDeleted({11, 13});
  EXPECT_EQ(Me::NumUnreadQuibs, 1);
  EXPECT_EQ(RowIds(inbox), (std::vector<int32_t>{12}));
  EXPECT_TRUE(inbox->BulkDeleteMode());
}

TEST_F(UI_InboxTest, APagedRowWithoutANoteIsLoggedAndStaysEmpty) {
  auto* row = Engine::GameObject::Create("Row")->AddComponent<UI_Inbox_Item>();
  // A null note is reported in the log and the row is left without one; the log text is matched
  // word for word.
  row->Setup(std::shared_ptr<QuibInfo>(), nullptr);
  EXPECT_TRUE(t.log().Contains("inQuibInfo is NULL for UI_Inbox_Item"));
  EXPECT_EQ(row->quibInfo, nullptr);
}

}  // namespace

namespace {

// A reply naming its user without the whole wire form.
class SenderAvatarReply : public AvatarGetMessage {
 public:
  std::string owner;
  // Returns a reference into the reply, so the reply has to live until the send is over, as the
  // local in the lambda below does.
  const std::string& GetTag() const override { return owner; }
};

TEST_F(UI_InboxTest, ABuddyRequestFromASenderWithoutAvatarFetchesItAndTakesTheFirstReply) {
  // The viewer's counters are static and earlier inbox tests may have raised them, so they are put
  // back first.
  UI_BuddyViewer::Reset();
  Push(InboxNote(5, 2));  // from "pip", whom the client does not know
  UI_Inbox* inbox = OpenInbox();
  ASSERT_EQ(inbox->currMessageID(), 5);
  EXPECT_EQ(Sent("ag"), (Rows{{"pip", "0"}}));
  // Creates the user if it is not known yet, sets its status and sends the reply, which is handled
  // before the call returns. The avatar is returned so that the test can compare it with the one
  // the viewer was refreshed with.
  const auto reply = [](const std::string& owner, UserNameStatus status) {
    auto user = UserInfo::GetByUserName(owner);
    if (!user) user = UserInfo::Create(owner, status, -1);
    user->userNameStatus = status;
    SenderAvatarReply message;
    message.owner = owner;
    message.AvatarInfo = AvatarInfo::CreateAvatar(user, 7);
    CoreMessageManager::SendMessage("Network.ag", message);
    return message.AvatarInfo;
  };
  // The reply for cy ends the wait although pip was asked for, so pip's own reply after it
  // refreshes nothing.
  reply("cy", UserNameStatus::Moderated);
  reply("pip", UserNameStatus::NewRoamling);
  EXPECT_TRUE(UI_BuddyViewer::refreshes.empty()) << "another sender's reply ended the wait";
  inbox->Close(true, false);
  t.Frames(4);
  EXPECT_GE(UI_BuddyViewer::destroyedPlayers, 2) << "once on showing the request, once on closing";

  // Opening again asks once more, which makes 2 requests in all. This time pip's reply comes first
  // and is taken: it refreshes the viewer and updates the sender's status on the note.
  inbox = OpenInbox();
  ASSERT_EQ(inbox->currMessageID(), 5);
  EXPECT_EQ(Sent("ag").size(), 2u);
  const auto avatar = reply("pip", UserNameStatus::NewRoamling);
  EXPECT_EQ(UI_BuddyViewer::refreshes, (std::vector<std::shared_ptr<AvatarInfo>>{avatar}));
  EXPECT_EQ(inbox->Rows()[0]->quibInfo->SenderNameStatus, UserNameStatus::NewRoamling);
  reply("pip", UserNameStatus::NewRoamling);
  EXPECT_EQ(UI_BuddyViewer::refreshes.size(), 1u) << "one reply is taken";
  UI_BuddyViewer::Reset();
  // The users made by reply are kept outside this test, and SetUp does not make this call, so they
  // are removed here.
  UserInfo::Clear();
}

}  // namespace
