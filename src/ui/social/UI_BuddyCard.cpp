/*
 * Shows a small card for one player, from which a trade can be started. Open loads the bundled
 * window and then calls Setup, which finds the player's record and fills in the name. The buttons
 * are bound at awake, and the shared instance_ follows the card through opening, closing and
 * destruction.
 */
#include "ui/social/UI_BuddyCard.h"

#include <utility>

#include "actors/ActorBase.h"
#include "core/logging/Dbg.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "model/UserInfo.h"
#include "net/requests/TradeXtHandler.h"
#include "social/TradeManager.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/trading/UI_Window_WaitingForPlayer.h"
#include "actors/AvatarManager.h"

// The name is recorded before loading, so a request counts even if no card arrives. The callback
// holds its own copy of the name, as the caller's string may be gone by the time it runs.
void UI_BuddyCard::Open(const std::string& userName) {
  openings.push_back(userName);
  KVRTWindowManager::StartBundledWindow<UI_BuddyCard>(_windowId, [userName](UI_BuddyCard* card) {
    if (card) card->Setup(userName);
  });
}

void UI_BuddyCard::MAwake() {
  KVRTWindow::MAwake();
  const Engine::Ref<UI_BuddyCard> self(this);
  const std::pair<const char*, void (UI_BuddyCard::*)()> bindings[] = {
      {"btn_StartTrade", &UI_BuddyCard::BtnClicked_StartTrade}, {"btn_Close", &UI_BuddyCard::BtnClicked_Close}};
  // Buttons are matched by object name, inactive ones included, so renaming one in the scene
  // leaves it unbound. The handler is copied into the lambda because the loop's bindings end with
  // each pass.
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true))
    for (const auto& [name, handler] : bindings)
      if (button->gameObject()->name() == name)
        button->onClick.Add([self, handler = handler] {
          if (UI_BuddyCard* card = self.get()) (card->*handler)();
        });
}

void UI_BuddyCard::OnOpen() {
  KVRTWindow::OnOpen();
  instance_ = this;
}

void UI_BuddyCard::OnClose() {
  KVRTWindow::OnClose();
  // Cleared only when it still points to this card, so an older card closing late does not wipe
  // out a newer one.
  if (instance_.get() == this) instance_ = nullptr;
}

void UI_BuddyCard::MOnDestroy() {
  KVRTWindow::MOnDestroy();
  if (instance_.get() == this) instance_ = nullptr;
}

void UI_BuddyCard::Setup(const std::string& userName) {
  // The player's record comes from their avatar in the room; a player out of sight gets a bare one.
  const ActorBase* actor = AvatarManager::GetByUserName(userName);
  // Either branch leaves _user set, which the label line below relies on.
  _user = actor && actor->userInfo ? actor->userInfo : UserInfo::Create(userName, UserNameStatus::Unknown);
  if (labelUserName) labelUserName->text = _user->GetUserName(true);
  Dbg::Log("#Card# Player card of " + userName);
}

// Does nothing before Setup has stored a user. The trade is asked for first, then the waiting
// window opens with a callback that cancels that request.
void UI_BuddyCard::BtnClicked_StartTrade() {
  if (!_user) return;
  TradeManager::InitiateTrade(_user, {}, false, {});
  UI_Window_WaitingForPlayer::OpenWindow(_user, [] { TradeXtHandler::CancelTradeInitiate(); });
  Dbg::Log("#Card# Trade asked of " + _user->GetUserName(false));
  // The waiting window closes the card when the answer comes; its least form cannot, so the card
  // closes here.
  Close();
}

void UI_BuddyCard::BtnClicked_Close() { Close(); }

// With no content group assigned, the root's direct children are switched one by one; the root
// stays active, so the window itself is not turned off.
void UI_BuddyCard::ToggleVisibility(bool show) {
  contentShown = show;
  if (groupContent) {
    groupContent->SetActive(show);
    return;
  }
  Engine::Transform* root = transform();
  for (int32_t i = 0; i < root->childCount(); ++i) root->GetChild(i)->gameObject()->SetActive(show);
}

Engine::MemberTable UI_BuddyCard::MakeMemberTable() {
  using W = UI_BuddyCard;
  // Base adds the members of KVRTWindow to the two listed here.
  return Engine::MemberTableBuilder<W>("UI_BuddyCard").Base<KVRTWindow>()
      .Field("labelUserName", &W::labelUserName)
      .Field("groupContent", &W::groupContent)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_BuddyCard);
