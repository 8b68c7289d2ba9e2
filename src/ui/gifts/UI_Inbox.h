#pragma once
// The mail inbox ("UI_Inbox"): a row per mail note of the mail-note manager, highest note id
// first, and a message panel showing the selected note. The list request "el" goes out at most
// once per connection; every opening fills from the manager's list at once and follows its
// pushes ("Network.ep"), updates ("Network.eu"), refills ("OnQuibListUpdated") and confirmed
// deletions ("OnQuibDelete": the selection stays at its index, or moves to the last row). A
// deleted note's row stays until the deletion is confirmed; a buddy request answered yes or no
// goes at once. Bulk-deletion mode marks rows and deletes them in one "ed"; the unread count goes
// down only for the notes whose deletion is confirmed, and the HUD shows the new count then and
// when the inbox closes. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/MemberTable.h"
#include "engine/Routine.h"
#include "ui/framework/KVRTWindow.h"

namespace Engine {
class GameObject;
class UIButton;
class UIGrid;
class UILabel;
}  // namespace Engine
class AvatarGetMessage;
class QuibInfo;
class QuibDeleteMessage;
class QuibListUpdatedMessage;
class QuibPushXtMessage;
class QuibUpdateXtMessage;
class UI_Inbox_Item;
class UserInfo;

class UI_Inbox : public KVRTWindow {
  KVRT_TYPE(UI_Inbox, KVRTWindow, "UI_Inbox")
  KVRT_MEMBERS(UI_Inbox)

 public:
  static constexpr const char* _windowId = "UI_Inbox";
  UI_Inbox() = default;
  UI_Inbox(const UI_Inbox& other) = default;
  static UI_Inbox* instance() { return instance_.get(); }

  // --- the list ---
  void FillInbox();
  void ClearInbox();
  UI_Inbox_Item* CreateInboxItem(Engine::Transform* parent, std::shared_ptr<QuibInfo> quib);
  void SortRows();
  void MarkFirstSelected();
  void UpdateMessage(UI_Inbox_Item* row);
  void ClearMessageWindow();
  void UpdateInventoryCount();
  const std::vector<Engine::Ref<UI_Inbox_Item>>& Rows() const { return _inboxItemList; }
  UI_Inbox_Item* selectedInboxItem() const { return _selectedInboxItem.get(); }
  void SetSelectedInboxItem(UI_Inbox_Item* row);
  bool BulkDeleteMode() const { return _bulkDeleteMode; }
  int32_t currMessageID() const { return _currMessageID; }
  const std::string& currMessageSenderUserName() const { return _currMessageSenderUserName; }

  // --- buttons ("btn_Close", "btn_Reply" and "btn_Delete" of the template are bound by name; a
  // row with a button opens its note) ---
  void BtnClicked_Close();
  void BtnClicked_Reply();
  void BtnClicked_DeleteMessage();
  void BtnClicked_OpenBuddyCard();
  void BtnClicked_Report();
  void BtnClicked_Yes() { AnswerBuddyRequest(true); }
  void BtnClicked_No() { AnswerBuddyRequest(false); }
  void BtnClicked_OpenBulkDeletion();
  void BtnClicked_CloseBulkDeletion();
  void BtnClicked_SelectAll();
  void BtnClicked_DoBulkDeletion();
  void BulkDeletionConfirmationCallback(const std::string& button);
  void DoBulkDeletion();
  void DisableQuibRecycleButtons(bool enabled);
  void OnBulkDeletionSelection(UI_Inbox_Item* row);
  void OnBulkDeletionDeselection(UI_Inbox_Item* row);
  void UpdateBulkDeletionButtons();

  // --- bus handlers ---
  void OnQuibListUpdated(QuibListUpdatedMessage& message);
  void OnQuibPush(QuibPushXtMessage& message);
  void OnQuibUpdate(QuibUpdateXtMessage& message);
  void OnQuibDelete(QuibDeleteMessage& message);

  // Template widgets (any may be missing).
  Engine::Ref<Engine::UIGrid> grid;
  Engine::Ref<Engine::GameObject> rowTemplate;
  Engine::Ref<Engine::UILabel> labelUserName, labelMessage, labelBuddyRequest, labelRequestFrom, labelCount;
  Engine::Ref<Engine::GameObject> groupYesNo, groupNotYesNo, groupLoadingInbox, groupLoadingMessage, messageWindow,
      groupTrash, groupEmpty, groupRegularButtons, groupBulkMessage;
  std::vector<Engine::Ref<Engine::GameObject>> bulkDeletionGroups;
  std::vector<Engine::Ref<Engine::UIButton>> trashButtons;
  Engine::Ref<Engine::UIButton> buttonReport, buttonReply, buttonSender, buttonSelectAll, buttonBulkDelete;
  Engine::Ref<Engine::UILabel> labelBulkDelete;

 protected:
  void OnOpen() override;
  void OnClose() override;
  void MUpdate() override;
  void MOnDestroy() override;

 private:
  void ShowMessage(UI_Inbox_Item* row);
  void AnswerBuddyRequest(bool accept);
  void AddListeners();
  void BindButtons();
  void RemoveListeners();
  // A buddy request shows its sender on the player-card viewer; a sender without a current
  // avatar record is fetched with "ag", whose first reply is taken, matching or not.
  void OnBuddyRequestQuibSelected();
  void OnSenderAvatarGet(AvatarGetMessage& message);
  void StopSenderAvatarGet();
  static void ShowInboxObject(const Engine::Ref<Engine::GameObject>& object, bool on);

  inline static Engine::Ref<UI_Inbox> instance_;
  bool _bulkDeleteMode = false;
  Engine::Ref<UI_Inbox_Item> _selectedInboxItem;
  std::vector<Engine::Ref<UI_Inbox_Item>> _inboxItemList;
  std::vector<Engine::Ref<UI_Inbox_Item>> _toDelete;
  // Unread notes asked to be deleted in bulk; the unread count drops when each is confirmed.
  std::vector<int32_t> _unreadBulkDeleted;
  std::string _currMessageSenderUserName;
  int32_t _currMessageID = -1;
  std::shared_ptr<UserInfo> userInfo;
  bool listeningAvatarGet_ = false;
  bool listening_ = false;
  bool buttonsBound_ = false;
};
