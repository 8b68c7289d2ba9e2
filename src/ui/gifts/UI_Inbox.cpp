/*
 * Lists the player's notes as rows beside a panel for the selected one, and lets the player
 * answer, report or delete them. Opening requests the list and fills rows from what `QuibManager`
 * holds; bus messages then rebuild, add, edit or remove rows. `_inboxItemList` gives the row
 * order, `_selectedInboxItem` the row that single deletion and reports act on, and
 * `_currMessageID` the note in the panel. `_toDelete` serves single and bulk deletion alike. A
 * delete request leaves its rows in place; `OnQuibDelete` takes them out.
 */
#include "ui/gifts/UI_Inbox.h"

#include <algorithm>
#include <utility>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/avatar/AvatarGetMessage.h"
#include "net/replies/social/QuibMessages.h"
#include "net/requests/AvatarXtHandler.h"
#include "net/requests/QuibXtHandler.h"
#include "model/QuibInfo.h"
#include "social/QuibManager.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/gifts/UI_Inbox_Item.h"
#include "ui/hud/BubbleChat.h"
#include "ui/hud/UI_HUD.h"
#include "ui/social/UI_BuddyCard.h"
#include "ui/social/UI_BuddyViewer.h"
#include "ui/social/UI_Window_Mail_Compose.h"
#include "ui/social/UI_Window_Report.h"
#include "util/CompositeFormat.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

namespace {

using QuibType = QuibInfo::QuibMessageType;

// False for an empty reference or a row without a note, so searches by id can run over the list
// unchecked.
bool SameNote(const Engine::Ref<UI_Inbox_Item>& row, int32_t id) {
  return row && row->quibInfo && row->quibInfo->MessageID == id;
}

// Without a user record the name is built from the sender and name status that the note itself
// carries.
std::string SenderDisplayName(const QuibInfo& quib, const std::shared_ptr<UserInfo>& user) {
  return user ? user->GetUserName(true) : SharedUtils::GetDisplayUserName(quib.Sender, quib.SenderNameStatus);
}

}  // namespace

void UI_Inbox::ShowInboxObject(const Engine::Ref<Engine::GameObject>& object, bool on) {
  // `MUpdate` comes through here on each update, so an object already in the wanted state is left
  // alone.
  if (object && object->activeSelf() != on) object->SetActive(on);
}

// --- life cycle ---

void UI_Inbox::OnOpen() {
  BindButtons();
  KVRTWindow::OnOpen();
  ShowInboxObject(groupLoadingInbox, true);
  QuibXtHandler::RequestQuibList();
  // Shows the notes held now, without waiting for the request; an `OnQuibListUpdated` message
  // rebuilds the rows later.
  FillInbox();
  AddListeners();
  instance_ = this;
  if (UI_HUD* hud = UI_HUD::instance()) {
    hud->Loading(false);
    hud->TweenOut();
  }
}

void UI_Inbox::BindButtons() {
  // The click entries outlast a close, so binding again on the next open would run each handler
  // twice. Without a game object the flag stays down and a later open tries again.
  if (buttonsBound_ || !gameObject()) return;
  buttonsBound_ = true;
  const Engine::Ref<UI_Inbox> self(this);
  const std::pair<const char*, void (UI_Inbox::*)()> bindings[] = {{"btn_Close", &UI_Inbox::BtnClicked_Close},
                                                                   {"btn_Reply", &UI_Inbox::BtnClicked_Reply},
                                                                   {"btn_Delete", &UI_Inbox::BtnClicked_DeleteMessage}};
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true))
    for (const auto& [name, handler] : bindings)
      if (button->gameObject()->name() == name)
        button->onClick.Add([self, handler = handler] {
          if (UI_Inbox* w = self.get()) (w->*handler)();
        });
}

void UI_Inbox::BtnClicked_Close() { Close(); }

void UI_Inbox::OnClose() {
  KVRTWindow::OnClose();
  RemoveListeners();
  // Leaving bulk mode selects the first row and can fill the panel and request a sender's avatar
  // again. The card player, the avatar listener and the panel are therefore cleared after this
  // step, not before it.
  if (_bulkDeleteMode) BtnClicked_CloseBulkDeletion();
  // Cleared only while it still names this window, so an inbox that registered itself later keeps
  // its place.
  if (instance_.get() == this) instance_ = nullptr;
  if (UI_HUD* hud = UI_HUD::instance()) hud->TweenIn();
  UI_BuddyViewer::DestroyBuddyCardPlayer();
  if (UI_HUD* hud = UI_HUD::instance()) hud->UpdateUnreadQuibs();
  StopSenderAvatarGet();
  ClearMessageWindow();
  Dbg::Log("#Mail# Inbox closed");
}

void UI_Inbox::MUpdate() {
  KVRTWindow::MUpdate();
  ShowInboxObject(groupTrash, !_inboxItemList.empty());
  // In bulk mode an empty list does not bring up the empty group; the bulk group stays on until
  // the mode is left.
  ShowInboxObject(groupEmpty, _inboxItemList.empty() && !_bulkDeleteMode);
  ShowInboxObject(groupBulkMessage, _bulkDeleteMode);
}

void UI_Inbox::MOnDestroy() {
  KVRTWindow::MOnDestroy();
  // Covers a window destroyed without a close. Both removals check their own flag, so after a
  // normal close they do nothing more.
  RemoveListeners();
  StopSenderAvatarGet();
  if (instance_.get() == this) instance_ = nullptr;
}

void UI_Inbox::AddListeners() {
  // Keeps the four registrations single when the window opens again without a close in between.
  if (listening_) return;
  listening_ = true;
  CoreMessageManager::AddListener("OnQuibListUpdated", this, &UI_Inbox::OnQuibListUpdated);
  CoreMessageManager::AddListener("OnQuibDelete", this, &UI_Inbox::OnQuibDelete);
  CoreMessageManager::AddListener("Network.ep", this, &UI_Inbox::OnQuibPush);
  CoreMessageManager::AddListener("Network.eu", this, &UI_Inbox::OnQuibUpdate);
}

void UI_Inbox::RemoveListeners() {
  if (!listening_) return;
  listening_ = false;
  CoreMessageManager::RemoveListener("OnQuibListUpdated", this, &UI_Inbox::OnQuibListUpdated);
  CoreMessageManager::RemoveListener("OnQuibDelete", this, &UI_Inbox::OnQuibDelete);
  CoreMessageManager::RemoveListener("Network.ep", this, &UI_Inbox::OnQuibPush);
  CoreMessageManager::RemoveListener("Network.eu", this, &UI_Inbox::OnQuibUpdate);
}

// --- the list ---

void UI_Inbox::FillInbox() {
  ClearInbox();
  for (const auto& quib : QuibManager::QuibList()) CreateInboxItem(grid ? grid->transform() : transform(), quib);
  // Must come before `MarkFirstSelected`, which takes the front row and so relies on the highest
  // id being there.
  SortRows();
  MarkFirstSelected();
  ShowInboxObject(groupLoadingInbox, false);
  UpdateInventoryCount();
  Dbg::Log("#Mail# Inbox shows " + Invariant::ToString(static_cast<int32_t>(_inboxItemList.size())) + " notes");
  if (grid) grid->repositionNow = true;
}

// Drops the rows and the references to them, but keeps `_currMessageID`: when a rebuild puts the
// same note first, `ShowMessage` leaves the panel as it is. `_unreadBulkDeleted` is kept too, so
// deletions still under way can lower the unread count.
void UI_Inbox::ClearInbox() {
  for (const auto& row : _inboxItemList)
    if (row) Engine::Object::Destroy(row->gameObject());
  _inboxItemList.clear();
  _toDelete.clear();
  _selectedInboxItem = nullptr;
}

UI_Inbox_Item* UI_Inbox::CreateInboxItem(Engine::Transform* parent, std::shared_ptr<QuibInfo> quib) {
  // Without a template the row starts as a bare object and gets its component below; it takes
  // clicks only if the object has a button.
  Engine::GameObject* go = rowTemplate ? Engine::GameObject::Instantiate(*rowTemplate.get())
                                       : Engine::GameObject::Create("InboxItem");
  auto* row = go->GetComponent<UI_Inbox_Item>();
  if (!row) row = go->AddComponent<UI_Inbox_Item>();
  row->Setup(parent, std::move(quib), this);
  if (auto* button = go->GetComponent<Engine::UIButton>())
    button->onClick.Add([r = Engine::Ref<UI_Inbox_Item>(row)] {
      if (UI_Inbox_Item* item = r.get()) item->OnClick();
    });
  _inboxItemList.emplace_back(row);
  return row;
}

// Highest note id first. The row names ("9877-123") sort the same way only below 10000.
void UI_Inbox::SortRows() {
  std::stable_sort(_inboxItemList.begin(), _inboxItemList.end(),
                   [](const Engine::Ref<UI_Inbox_Item>& a, const Engine::Ref<UI_Inbox_Item>& b) {
                     // A row without a note counts as id 0 and so goes below positive ids. The
                     // sort is stable, so equal ids keep their order: 7, none, 12 becomes 12, 7,
                     // none.
                     const int32_t ia = a && a->quibInfo ? a->quibInfo->MessageID : 0;
                     const int32_t ib = b && b->quibInfo ? b->quibInfo->MessageID : 0;
                     return ia > ib;
                   });
  for (size_t i = 0; i < _inboxItemList.size(); ++i)
    if (_inboxItemList[i]) _inboxItemList[i]->transform()->SetSiblingIndex(static_cast<int32_t>(i));
}

void UI_Inbox::SetSelectedInboxItem(UI_Inbox_Item* row) {
  _selectedInboxItem = row;
  // A row already waiting for deletion does not switch the trash buttons back on, since a press
  // would request the same note twice. The buttons then keep the state they have.
  const bool marked = std::any_of(_toDelete.begin(), _toDelete.end(),
                                  [row](const Engine::Ref<UI_Inbox_Item>& r) { return r.get() == row; });
  if (!marked) DisableQuibRecycleButtons(true);
}

void UI_Inbox::MarkFirstSelected() {
  if (_inboxItemList.empty()) return ClearMessageWindow();
  UI_Inbox_Item* first = _inboxItemList.front().get();
  SetSelectedInboxItem(first);
  first->MarkSelected();
  ShowMessage(first);
}

void UI_Inbox::UpdateMessage(UI_Inbox_Item* row) { ShowMessage(row); }

void UI_Inbox::ClearMessageWindow() {
  ShowInboxObject(messageWindow, false);
  ShowInboxObject(groupLoadingMessage, false);
  if (labelUserName) labelUserName->text.clear();
  if (labelMessage) labelMessage->text.clear();
  _currMessageSenderUserName.clear();
  // No note shown: `ShowMessage` will accept the next note even if it is the one just cleared, and
  // `AnswerBuddyRequest` sends nothing.
  _currMessageID = -1;
}

void UI_Inbox::UpdateInventoryCount() {
  if (labelCount) labelCount->text = SharedUtils::GetInventoryCountString(SharedUtils::EInventoryType::QUIBS, false);
}

// The message panel for a row: sender, text, buttons by kind. Card, stamp and buddy-card pictures
// are not shown yet.
void UI_Inbox::ShowMessage(UI_Inbox_Item* row) {
  // The note already in the panel is not drawn again, which also spares a second avatar request.
  // To force a redraw, call `ClearMessageWindow` first.
  if (!row || !row->quibInfo || row->quibInfo->MessageID == _currMessageID) return;
  QuibInfo& quib = *row->quibInfo;
  ShowInboxObject(messageWindow, true);
  userInfo = UserInfo::GetByUserName(quib.Sender);
  if (labelUserName) labelUserName->text = SenderDisplayName(quib, userInfo);
  const bool buddy = quib.Kind == QuibType::BUDDY;
  const bool vuze = quib.Kind == QuibType::VUZE;
  if (labelMessage) {
    labelMessage->text = quib.IsVUZEJsonMessage() ? quib.FormattedJsonMessage() : BubbleChat::Quib().GetString(quib.Text);
    // Buddy requests hide this label in favour of their own two. A VUZE note hides it only when
    // its raw text equals the localised string "47367"; other kinds show it.
    const bool shown = !buddy && (!vuze || quib.Text != LocalizationChartData::GetString("47367"));
    if (labelMessage->gameObject()->activeSelf() != shown) labelMessage->gameObject()->SetActive(shown);
  }
  // Written both ways, so a VUZE note disables the three buttons and the next note of another kind
  // enables them again.
  for (const auto& button : {buttonReport, buttonReply, buttonSender})
    if (button) button->isEnabled = !vuze;
  // Set before the buddy branch below, as `OnBuddyRequestQuibSelected` looks up and requests the
  // avatar by this name.
  _currMessageSenderUserName = quib.Sender;
  _currMessageID = quib.MessageID;
  Dbg::Log("#Mail# Note " + Invariant::ToString(quib.MessageID) + " from " + quib.Sender + ": " +
           (labelMessage ? labelMessage->text : quib.Text));
  ShowInboxObject(groupYesNo, buddy);
  ShowInboxObject(groupNotYesNo, !buddy);
  if (buddy) {
    if (labelBuddyRequest) labelBuddyRequest->text = LocalizationChartData::GetString("22090");
    if (labelRequestFrom) labelRequestFrom->text = SenderDisplayName(quib, userInfo);
    OnBuddyRequestQuibSelected();
  }
}

void UI_Inbox::OnBuddyRequestQuibSelected() {
  // The previous sender's card goes first, so it does not stay beside the new request while an
  // avatar is fetched.
  UI_BuddyViewer::DestroyBuddyCardPlayer();
  if (!userInfo) userInfo = UserInfo::GetByUserName(_currMessageSenderUserName);
  // Avatar data already at hand is shown at once; otherwise it is requested and
  // `OnSenderAvatarGet` draws the card when the reply comes.
  if (userInfo && userInfo->CurrentAvInfo && userInfo->CurrentAvInfo->HasData()) {
    UI_BuddyViewer::RefreshBuddyCardPlayer(userInfo->CurrentAvInfo);
    return;
  }
  AvatarXtHandler::RequestAvatarGet(_currMessageSenderUserName, false);
  if (listeningAvatarGet_) return;
  listeningAvatarGet_ = true;
  CoreMessageManager::AddListener("Network.ag", this, &UI_Inbox::OnSenderAvatarGet);
}

void UI_Inbox::OnSenderAvatarGet(AvatarGetMessage& message) {
  StopSenderAvatarGet();
  // A reply whose tag is not the sender in the panel is dropped, or the card would show another
  // player's avatar beside this request.
  if (!message.AvatarInfo || message.GetTag().empty() || message.GetTag() != _currMessageSenderUserName) return;
  if (auto sender = UserInfo::GetByUserName(message.GetTag())) {
    userInfo = sender;
    _currMessageSenderUserName = sender->GetUserName();
    const std::string shown = sender->GetUserName(true);
    if (labelUserName) labelUserName->text = shown;
    if (UI_Inbox_Item* row = _selectedInboxItem.get()) {
      if (row->labelSender) row->labelSender->text = shown;
      if (row->quibInfo) {
        // Written into the note as well as the labels, so the next `ShowMessage` looks the sender
        // up by the updated name.
        row->quibInfo->Sender = sender->GetUserName();
        row->quibInfo->SenderNameStatus = sender->userNameStatus;
      }
    }
  }
  // Uses the avatar from the message, so the card appears even when no user record matches the
  // tag.
  UI_BuddyViewer::RefreshBuddyCardPlayer(message.AvatarInfo);
}

void UI_Inbox::StopSenderAvatarGet() {
  if (!listeningAvatarGet_) return;
  listeningAvatarGet_ = false;
  CoreMessageManager::RemoveListener("Network.ag", this, &UI_Inbox::OnSenderAvatarGet);
}

// --- buttons ---

void UI_Inbox::BtnClicked_Reply() {
  if (!SharedUtils::IsBuddy(userInfo.get())) {
    KVRTWindowManager::QueuePopupOK(LocalizationChartData::GetString("20445"), "");
    return;
  }
  // Copied, because another note may be in the panel by the time the composer reports back.
  const std::string recipient = _currMessageSenderUserName;
  KVRTWindowManager::OpenWindow<UI_Window_Mail_Compose>(UI_Window_Mail_Compose::_windowId,
                                                        [recipient](UI_Window_Mail_Compose* composer) {
                                                          if (composer && !recipient.empty())
                                                            composer->SetMailComposeInfo(recipient);
                                                        });
}

void UI_Inbox::BtnClicked_DeleteMessage() {
  UI_Inbox_Item* row = _selectedInboxItem.get();
  if (!row || !row->quibInfo) return;
  DisableQuibRecycleButtons(false);
  // The row stays listed while the request is under way; this entry marks it as pending until
  // `OnQuibDelete` removes both.
  _toDelete.emplace_back(row);
  QuibXtHandler::RequestDeleteQuibs({row->quibInfo->MessageID});
}

void UI_Inbox::BtnClicked_OpenBuddyCard() { UI_BuddyCard::Open(_currMessageSenderUserName); }

void UI_Inbox::BtnClicked_Report() {
  UI_Inbox_Item* row = _selectedInboxItem.get();
  UI_Window_Report::Open(userInfo, -1, row && row->quibInfo ? row->quibInfo->Text : std::string());
}

void UI_Inbox::AnswerBuddyRequest(bool accept) {
  // A negative id means a cleared panel, so there is nothing to answer. Otherwise the note is
  // deleted right after the answer is requested, without waiting for a reply.
  if (_currMessageID < 0) return;
  const int32_t id = _currMessageID;
  QuibXtHandler::RequestBuddyQuib(id, accept);
  QuibManager::DeleteQuibs({id});
}

void UI_Inbox::DisableQuibRecycleButtons(bool enabled) {
  for (const auto& button : trashButtons) {
    if (!button) continue;
    button->isEnabled = enabled;
    Engine::GameObject* go = button->gameObject();
    // Turned off and on so the object is activated afresh under the new `isEnabled`. It ends
    // active even if it was hidden before.
    go->SetActive(false);
    go->SetActive(true);
  }
}

// --- bulk deletion ---

void UI_Inbox::BtnClicked_OpenBulkDeletion() {
  ClearMessageWindow();
  // Bulk marks start from nothing; a single deletion already requested still completes through
  // `OnQuibDelete`, which finds rows by id.
  _toDelete.clear();
  ShowInboxObject(groupRegularButtons, false);
  for (const auto& g : bulkDeletionGroups) ShowInboxObject(g, true);
  _bulkDeleteMode = true;
  // Loops over a copy of the references, so a row that changes `_inboxItemList` when its mark
  // changes cannot invalidate the loop. The other loops that mark or unmark rows do the same.
  for (const auto& row : std::vector<Engine::Ref<UI_Inbox_Item>>(_inboxItemList))
    if (row) row->MarkUnselected();
  UpdateBulkDeletionButtons();
}

void UI_Inbox::BtnClicked_CloseBulkDeletion() {
  for (const auto& row : std::vector<Engine::Ref<UI_Inbox_Item>>(_inboxItemList))
    if (row) row->MarkUnselected();
  ShowInboxObject(groupRegularButtons, true);
  for (const auto& g : bulkDeletionGroups) ShowInboxObject(g, false);
  _bulkDeleteMode = false;
  // Opening the mode cleared the panel, so a row is selected again to fill it, or the panel stays
  // empty when no rows are left.
  MarkFirstSelected();
}

void UI_Inbox::BtnClicked_SelectAll() {
  for (const auto& row : std::vector<Engine::Ref<UI_Inbox_Item>>(_inboxItemList))
    if (row) row->MarkSelected();
}

void UI_Inbox::OnBulkDeletionSelection(UI_Inbox_Item* row) {
  // Adds without looking for an earlier entry, while deselection removes just one. The count is
  // right only if a row reports each change once.
  _toDelete.emplace_back(row);
  UpdateBulkDeletionButtons();
}

void UI_Inbox::OnBulkDeletionDeselection(UI_Inbox_Item* row) {
  const auto it = std::find_if(_toDelete.begin(), _toDelete.end(),
                               [row](const Engine::Ref<UI_Inbox_Item>& r) { return r.get() == row; });
  if (it != _toDelete.end()) _toDelete.erase(it);
  UpdateBulkDeletionButtons();
}

void UI_Inbox::UpdateBulkDeletionButtons() {
  // With 5 rows and 2 marked, both buttons are on and the label is formatted with 2. At 5 marked,
  // select-all goes off; at 0, delete does.
  const auto marked = static_cast<int32_t>(_toDelete.size());
  if (buttonBulkDelete) buttonBulkDelete->isEnabled = marked > 0;
  if (labelBulkDelete) labelBulkDelete->text = LocalizationChartData::Format("38341", {marked});
  if (buttonSelectAll) buttonSelectAll->isEnabled = marked < static_cast<int32_t>(_inboxItemList.size());
}

void UI_Inbox::BtnClicked_DoBulkDeletion() {
  // The popup can still answer after this window is destroyed; the reference is then null and
  // nothing is deleted.
  Engine::Ref<UI_Inbox> self(this);
  KVRTWindowManager::ShowPopupNowYesNo(
      CompositeFormat::Format("Are you sure you want to delete {0} Quibs?", {static_cast<int32_t>(_toDelete.size())}),
      LocalizationChartData::GetString("2696"), [self](const std::string& button) {
        if (self) self->BulkDeletionConfirmationCallback(button);
      });
}

void UI_Inbox::BulkDeletionConfirmationCallback(const std::string& button) {
  // Any other answer leaves the marks and bulk mode as they were.
  if (button == "btn_yes") DoBulkDeletion();
}

void UI_Inbox::DoBulkDeletion() {
  std::vector<int32_t> ids;
  for (const auto& row : _toDelete) {
    if (!row || !row->quibInfo) continue;
    ids.push_back(row->quibInfo->MessageID);
    // Set aside here so that `OnQuibDelete` can lower the unread count once the deletion is
    // reported, even if the rows have been rebuilt by then.
    if (!row->quibInfo->Read) _unreadBulkDeleted.push_back(row->quibInfo->MessageID);
  }
  QuibXtHandler::RequestDeleteQuibs(ids);
  // The marks go at once, which turns the delete button off, so a second press cannot request the
  // same ids while the rows are still listed.
  _toDelete.clear();
  UpdateBulkDeletionButtons();
}

// --- bus handlers ---

void UI_Inbox::OnQuibListUpdated(QuibListUpdatedMessage&) { FillInbox(); }

void UI_Inbox::OnQuibPush(QuibPushXtMessage& message) {
  if (!message.Quib) return;
  CreateInboxItem(grid ? grid->transform() : transform(), message.Quib);
  SortRows();
  if (grid) grid->Reposition();
  UpdateInventoryCount();
  // Only a note arriving in an empty inbox is selected; with more rows the player's selection and
  // the open note stay put.
  if (_inboxItemList.size() == 1) MarkFirstSelected();
}

void UI_Inbox::OnQuibUpdate(QuibUpdateXtMessage& message) {
  UpdateInventoryCount();
  const auto it = std::find_if(_inboxItemList.begin(), _inboxItemList.end(),
                               [&](const Engine::Ref<UI_Inbox_Item>& r) { return SameNote(r, message.MessageID); });
  // A note without a row has nothing to rewrite, so only the count above is refreshed.
  if (it == _inboxItemList.end()) return;
  if ((*it)->labelPreview) (*it)->labelPreview->text = message.NewMessage;
  if (message.MessageID == _currMessageID && labelMessage) labelMessage->text = message.NewMessage;
}

void UI_Inbox::OnQuibDelete(QuibDeleteMessage& message) {
  const auto selected = std::find(_inboxItemList.begin(), _inboxItemList.end(), _selectedInboxItem);
  const bool wasListed = _selectedInboxItem && selected != _inboxItemList.end();
  // Taken before rows are removed, since the loop below shifts positions. Without a listed
  // selection it is 0, which leads to the first remaining row.
  const size_t index = wasListed ? static_cast<size_t>(selected - _inboxItemList.begin()) : 0;
  bool unreadDropped = false;
  for (const int32_t id : message.DeletedMessageIDs) {
    const auto bulk = std::find(_unreadBulkDeleted.begin(), _unreadBulkDeleted.end(), id);
    if (bulk != _unreadBulkDeleted.end()) {
      // Erased as it is counted, so a repeated id cannot lower the unread count twice. This comes
      // before the row search, so it also works for a note that has no row.
      _unreadBulkDeleted.erase(bulk);
      --UserInfo::Me::NumUnreadQuibs;
      unreadDropped = true;
    }
    const auto it = std::find_if(_inboxItemList.begin(), _inboxItemList.end(),
                                 [id](const Engine::Ref<UI_Inbox_Item>& r) { return SameNote(r, id); });
    if (it == _inboxItemList.end()) continue;
    // Copied before the erase, which invalidates `it`; the copy is needed to clear `_toDelete` and
    // destroy the object.
    Engine::Ref<UI_Inbox_Item> row = *it;
    _inboxItemList.erase(it);
    _toDelete.erase(std::remove(_toDelete.begin(), _toDelete.end(), row), _toDelete.end());
    if (row) Engine::Object::Destroy(row->gameObject());
  }
  if (unreadDropped)
    if (UI_HUD* hud = UI_HUD::instance()) hud->UpdateUnreadQuibs();
  UI_Inbox_Item* next = nullptr;
  // The selection keeps its position. With rows 9, 7, 5, 3 and 7 selected (index 1), deleting 7
  // selects 5. With 3 selected (index 3), deleting 3 leaves three rows, so the index is capped at
  // 2 and 5 is selected.
  if (!_inboxItemList.empty()) next = _inboxItemList[std::min(index, _inboxItemList.size() - 1)].get();
  if (next) {
    SetSelectedInboxItem(next);
  } else {
    _selectedInboxItem = nullptr;
  }
  // In bulk mode only the selection moves on; no row is marked and the panel is not filled.
  if (!_bulkDeleteMode) {
    if (next) {
      next->MarkSelected();
      ShowMessage(next);
    } else {
      ClearMessageWindow();
    }
  }
  if (grid) grid->repositionNow = true;
  UpdateInventoryCount();
}

Engine::MemberTable UI_Inbox::MakeMemberTable() {
  using W = UI_Inbox;
  // State such as `_currMessageID`, `_toDelete` and the listener flags is left out of the table;
  // only widget references and the row template are listed.
  return Engine::MemberTableBuilder<W>("UI_Inbox")
      .Base<KVRTWindow>()
      .Field("grid", &W::grid)
      .Field("rowTemplate", &W::rowTemplate)
      .Field("labelUserName", &W::labelUserName)
      .Field("labelMessage", &W::labelMessage)
      .Field("labelBuddyRequest", &W::labelBuddyRequest)
      .Field("labelRequestFrom", &W::labelRequestFrom)
      .Field("labelCount", &W::labelCount)
      .Field("groupYesNo", &W::groupYesNo)
      .Field("groupNotYesNo", &W::groupNotYesNo)
      .Field("groupLoadingInbox", &W::groupLoadingInbox)
      .Field("groupLoadingMessage", &W::groupLoadingMessage)
      .Field("messageWindow", &W::messageWindow)
      .Field("groupTrash", &W::groupTrash)
      .Field("groupEmpty", &W::groupEmpty)
      .Field("groupRegularButtons", &W::groupRegularButtons)
      .Field("groupBulkMessage", &W::groupBulkMessage)
      .Field("bulkDeletionGroups", &W::bulkDeletionGroups)
      .Field("trashButtons", &W::trashButtons)
      .Field("buttonReport", &W::buttonReport)
      .Field("buttonReply", &W::buttonReply)
      .Field("buttonSender", &W::buttonSender)
      .Field("buttonSelectAll", &W::buttonSelectAll)
      .Field("buttonBulkDelete", &W::buttonBulkDelete)
      .Field("labelBulkDelete", &W::labelBulkDelete)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Inbox);
