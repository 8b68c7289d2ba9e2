/*
 * Turns one mail note into a painted row and passes clicks on it back to the inbox window. Both
 * set-up forms store the note and the window, then share one step that fills the labels, names the
 * object and picks the read or unread look. A click outside bulk-deletion mode marks the note
 * read, selects the row and has the window show the message; in that mode it only toggles the
 * row's mark and tells the window. The window holds the mode and the selection, so the row asks it
 * each time.
 */
#include "ui/gifts/UI_Inbox_Item.h"

#include <utility>

#include "core/logging/Dbg.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "model/UserInfo.h"
#include "net/requests/QuibXtHandler.h"
#include "model/QuibInfo.h"
#include "ui/gifts/UI_Inbox.h"
#include "ui/hud/UI_PageSystem.h"
#include "ui/hud/UI_PageSystemPage.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

// Note 42 gives "9958-42" and note 9995 gives "005-9995".
std::string UI_Inbox_Item::SortName(int32_t messageId) {
  // The pattern "000" of an integer is its decimal form with at least three digits, as "D3".
  return Invariant::ToString(10000 - messageId, "D3") + "-" + Invariant::ToString(messageId);
}

void UI_Inbox_Item::Setup(Engine::Transform* parent, std::shared_ptr<QuibInfo> quib, UI_Inbox* window) {
  Engine::Transform* t = transform();
  if (parent) {
    t->SetParent(parent, false);
    gameObject()->SetLayer(parent->gameObject()->layer());
  }
  t->SetLocalPosition(Engine::Vector3{});
  t->SetLocalScale(Engine::Vector3(1, 1, 1));
  t->SetLocalRotation(Engine::Quaternion::identity());
  _messageWindow = window;
  quibInfo = std::move(quib);
  SharedSetup();
}

void UI_Inbox_Item::Setup(std::shared_ptr<QuibInfo> quib, UI_PageSystemItem* holder) {
  if (!quib) return Dbg::LogError("inQuibInfo is NULL for UI_Inbox_Item");
  ++setups;
  pageSystemItem = holder;
  quibInfo = std::move(quib);
  UI_PageSystemPage* page = holder ? holder->pageSystemPage() : nullptr;
  // A missing link between holder and inbox, or a window of another type, leaves this null; the
  // row then still paints itself but has no selection to report.
  _messageWindow = page && page->pageSystemInfo ? dynamic_cast<UI_Inbox*>(page->pageSystemInfo->inboxWindow.get())
                                                : nullptr;
  SharedSetup();
}

// Needs quibInfo to be set, since it is dereferenced at once.
void UI_Inbox_Item::SharedSetup() {
  const QuibInfo& quib = *quibInfo;
  const auto user = UserInfo::GetByUserName(quib.Sender);
  if (labelSender)
    labelSender->text = user ? user->GetUserName(true) : SharedUtils::GetDisplayUserName(quib.Sender, quib.SenderNameStatus);
  if (labelDate) labelDate->text = Invariant::ToString(quib.SentTime);
  if (labelPreview) labelPreview->text = quibInfo->MessageStringOrFormattedMessage();
  gameObject()->SetName(SortName(quib.MessageID));
  if (quib.Read) MarkRead();
  else MarkUnread();
  // Comes last because it replaces the preview text written above.
  if (quib.Kind == QuibInfo::QuibMessageType::BUDDY && labelPreview)
    labelPreview->text = LocalizationChartData::GetString("17521");
}

void UI_Inbox_Item::Paint(const Engine::Color& back, const Engine::Color& name) {
  if (background) background->color = back;
  if (labelSender) labelSender->color = name;
}

// Read is set before the request, so calling this again sends nothing more and only repaints the
// row.
void UI_Inbox_Item::MarkRead() {
  if (quibInfo && !quibInfo->Read) {
    quibInfo->Read = true;
    QuibXtHandler::RequestQuibRead(quibInfo->MessageID);
  }
  Paint(unselectedColor, unselectedNameColor);
  if (newMailIcon) newMailIcon->SetActive(false);
}

void UI_Inbox_Item::MarkUnread() {
  Paint(unreadColor, unreadNameColor);
  if (newMailIcon) newMailIcon->SetActive(true);
}

void UI_Inbox_Item::MarkSelected() {
  UI_Inbox* window = _messageWindow.get();
  if (window && !window->BulkDeleteMode()) {
    // The old row gets its plain colours back while the window still knows it; the next lines
    // replace it as the selection.
    if (UI_Inbox_Item* previous = window->selectedInboxItem(); previous && previous != this) previous->MarkUnselected();
    if (quibInfo && !quibInfo->Read) QuibXtHandler::RequestQuibRead(quibInfo->MessageID);
    window->SetSelectedInboxItem(this);
  } else if (window && !_selectedForDeletion) {
    // The flag is set before the window is told, and a row already marked is not reported twice.
    _selectedForDeletion = true;
    window->OnBulkDeletionSelection(this);
  }
  Paint(selectedColor, selectedNameColor);
}

void UI_Inbox_Item::MarkUnselected() {
  Paint(unselectedColor, unselectedNameColor);
  UI_Inbox* window = _messageWindow.get();
  if (window && window->BulkDeleteMode() && _selectedForDeletion) {
    _selectedForDeletion = false;
    window->OnBulkDeletionDeselection(this);
  }
}

void UI_Inbox_Item::OnClick() {
  UI_Inbox* window = _messageWindow.get();
  if (window && window->BulkDeleteMode()) {
    if (_selectedForDeletion) MarkUnselected();
    else MarkSelected();
    return;
  }
  // The order matters: MarkRead paints the unselected colours, which MarkSelected must then paint
  // over.
  MarkRead();
  MarkSelected();
  if (window) window->UpdateMessage(this);
}

Engine::MemberTable UI_Inbox_Item::MakeMemberTable() {
  using R = UI_Inbox_Item;
  return Engine::MemberTableBuilder<R>("UI_Inbox_Item")
      .Field("unreadColor", &R::unreadColor)
      .Field("selectedColor", &R::selectedColor)
      .Field("unselectedColor", &R::unselectedColor)
      .Field("selectedNameColor", &R::selectedNameColor)
      .Field("unselectedNameColor", &R::unselectedNameColor)
      .Field("unreadNameColor", &R::unreadNameColor)
      .Field("newMailIcon", &R::newMailIcon)
      .Field("labelSender", &R::labelSender)
      .Field("labelDate", &R::labelDate)
      .Field("labelPreview", &R::labelPreview)
      .Field("background", &R::background)
      .Field("textureIcon", &R::textureIcon)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Inbox_Item);
