/*
 * Drives the live trade view from opening to teardown. Setup hands each side's items to its panel,
 * ShowSummary switches between the slot grids and the summary, and MUpdate derives the loading and
 * bottom groups from the current state every frame. OnOpen registers the view as the instance,
 * switches the player camera off and starts listening for a ready rejection; OnClose or MOnDestroy
 * undoes this. The close button and an empty trade both go through the outer trade window instead
 * of closing this view directly.
 */
#include "ui/trading/UI_Window_Trade_Trade2.h"

#include "core/messaging/CoreMessageManager.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "model/ItemDefs.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/trade/TradeMessages.h"
#include "social/TradeManager.h"
#include "ui/framework/ButtonsByName.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/trading/UI_Trade2_Player.h"
#include "ui/trading/UI_Trade2_Summary.h"
#include "ui/trading/UI_Trade_Item.h"
#include "ui/trading/UI_Window_Trade.h"
#include "world/PlayerCamera.h"

namespace {

// Acts only on a real change, because MUpdate calls this every frame for the same groups. An
// unassigned group is skipped.
void Trade2ViewShow(const Engine::Ref<Engine::GameObject>& object, bool on) {
  if (object && object->activeSelf() != on) object->SetActive(on);
}

void Trade2PlayerCamera(bool on) {
  PlayerCamera* camera = PlayerCamera::instance();
  if (Engine::Camera* cached = camera ? camera->CachedCamera() : nullptr) cached->SetEnabled(on);
}

}  // namespace

// Copies only the references to panels and groups. The partner and listening_ keep their defaults:
// a copy has not registered a listener, and a copied true flag would make its OnOpen skip the
// registration.
UI_Window_Trade_Trade2::UI_Window_Trade_Trade2(const UI_Window_Trade_Trade2& other)
    : KVRTWindow(other),
      player_local(other.player_local),
      player_remote(other.player_remote),
      summaryWindow(other.summaryWindow),
      groupBottom(other.groupBottom),
      groupLoading(other.groupLoading),
      groupTradeChatOn(other.groupTradeChatOn),
      groupTradeChatOff(other.groupTradeChatOff) {}

std::shared_ptr<UserInfo> UI_Window_Trade_Trade2::User_Local() const { return UserInfo::Me::User(); }

void UI_Window_Trade_Trade2::MAwake() {
  KVRTWindow::MAwake();
  // The panels and the summary bind their own buttons; the slots theirs.
  BindButtonsByName<UI_Window_Trade_Trade2>(
      this, {{"btn_Close", &UI_Window_Trade_Trade2::BtnClicked_Close}},
      [](Engine::GameObject* object) { return object->GetComponentInParent<UI_Trade_Item>() != nullptr; });
}

void UI_Window_Trade_Trade2::OnOpen() {
  KVRTWindow::OnOpen();
  instance_ = this;
  Trade2PlayerCamera(false);
  // The flag keeps a second open without a close in between from adding the listener twice.
  if (!listening_) {
    listening_ = true;
    CoreMessageManager::AddListener(this, &UI_Window_Trade_Trade2::OnTradeReadyReject);
  }
}

// Reached from both OnClose and MOnDestroy; the flag turns the second call into a no-op.
void UI_Window_Trade_Trade2::StopListening() {
  if (!listening_) return;
  listening_ = false;
  CoreMessageManager::RemoveListener(this, &UI_Window_Trade_Trade2::OnTradeReadyReject);
}

void UI_Window_Trade_Trade2::OnClose() {
  KVRTWindow::OnClose();
  // Cleared only when it still points here, so closing an older view does not unregister a newer
  // one. MOnDestroy reads the cleared instance as a sign that the close steps have already run.
  if (instance_.get() == this) instance_ = nullptr;
  Trade2PlayerCamera(true);
  TradeManager::ExitTrade();
  StopListening();
}

void UI_Window_Trade_Trade2::MOnDestroy() {
  KVRTWindow::MOnDestroy();
  // No longer the instance means OnClose has run or another view has taken over. The camera and
  // the current trade are then left alone, and only this view's own listener is removed.
  if (instance_.get() != this) return StopListening();
  // Destroyed with the trade window without a close of its own: the same steps.
  instance_ = nullptr;
  Trade2PlayerCamera(true);
  TradeManager::ExitTrade();
  StopListening();
}

// A null trade leaves the panels and the stored partner as they were. The two chat groups get
// opposite states from noTradeChat, so Setup never leaves both showing.
void UI_Window_Trade_Trade2::Setup(const std::shared_ptr<TradeInfo>& trade) {
  if (!trade) return;
  _userInfoPartner = trade->otherUser;
  if (player_remote) player_remote->Setup(trade->otherUser, trade->theirItems);
  if (player_local) player_local->Setup(User_Local(), trade->myItems);
  Trade2ViewShow(groupTradeChatOn, !trade->noTradeChat);
  Trade2ViewShow(groupTradeChatOff, trade->noTradeChat);
}

// The summary object's active state is the only record of which view is showing; no separate flag
// has to be kept in step.
bool UI_Window_Trade_Trade2::SummaryShown() const {
  return summaryWindow && summaryWindow->gameObject()->activeSelf();
}

// The empty check comes before show is looked at, so leaving the summary with nothing on either
// side closes the trade window too. One item on one side is enough to go on.
void UI_Window_Trade_Trade2::ShowSummary(bool show) {
  const bool localEmpty = !player_local || player_local->tradeItems().empty();
  const bool remoteEmpty = !player_remote || player_remote->tradeItems().empty();
  if (localEmpty && remoteEmpty) {
    if (UI_Window_Trade* window = UI_Window_Trade::instance()) window->Close(true, false);
    return;
  }
  if (show) {
    if (UI_Window_Trade* window = UI_Window_Trade::instance()) window->ToggleInventoryPanel(false);
    // The grids are cleared before the summary reads tradeItems from the same panels, so this
    // relies on ClearGrid leaving those lists intact.
    player_local->ClearGrid();
    player_remote->ClearGrid();
    if (summaryWindow) {
      // The partner's items go first and the local player's second; swapping them would exchange
      // the two sides of the summary. It is filled before it is activated, so it appears with its
      // content.
      summaryWindow->Setup(player_remote->tradeItems(), player_local->tradeItems());
      summaryWindow->gameObject()->SetActive(true);
    }
    return;
  }
  if (summaryWindow) summaryWindow->gameObject()->SetActive(false);
  // Brings back the grids that were cleared when the summary was shown. The inventory panel hidden
  // at that time is not reopened here.
  player_remote->Rebuild();
  player_local->Rebuild();
}

void UI_Window_Trade_Trade2::ShowUserWantsToMakeChanges() {
  const std::string partner = player_remote ? player_remote->UsernameForDisplay() : "???";
  KVRTWindowManager::QueuePopupOK(ItemDefs::LocalizedFormat("60062", {partner}), "");
  // The summary no longer matches a trade that is about to change, so the view returns to the
  // slots. If both sides are empty by now, this call closes the trade window.
  if (SummaryShown()) ShowSummary(false);
}

void UI_Window_Trade_Trade2::OnTradeReadyReject(TradeReadyRejectMessage&) { ShowUserWantsToMakeChanges(); }

void UI_Window_Trade_Trade2::Loading(bool value) { Trade2ViewShow(groupLoading, value); }

// Only asks; the trade goes on until the answer is "btn_yes". The callback captures nothing and
// looks the trade window up when the answer arrives, since the window may be gone by then.
void UI_Window_Trade_Trade2::BtnClicked_Close() {
  const std::string partner = player_remote ? player_remote->UsernameForDisplay() : "???";
  KVRTWindowManager::QueuePopupYesNo(ItemDefs::LocalizedFormat("60042", {partner}), ItemDefs::LocalizedString("2696"),
                                     [](const std::string& button) {
                                       if (button != "btn_yes") return;
                                       if (UI_Window_Trade* window = UI_Window_Trade::instance())
                                         window->Close(true, false);
                                     },
                                     ItemDefs::LocalizedString("2550"), ItemDefs::LocalizedString("2551"));
}

void UI_Window_Trade_Trade2::MUpdate() {
  KVRTWindow::MUpdate();
  // One panel that has been set up is enough to end the loading display.
  const bool anySetup = (player_local && player_local->setup()) || (player_remote && player_remote->setup());
  Loading(!anySetup);
  // The bottom group shows only while neither the summary nor the inventory panel does. As this is
  // polled, ShowSummary need not touch the group. Without a trade window it keeps its last state.
  if (const UI_Window_Trade* window = UI_Window_Trade::instance())
    Trade2ViewShow(groupBottom, !SummaryShown() && !window->InventoryPanelShown());
}

Engine::MemberTable UI_Window_Trade_Trade2::MakeMemberTable() {
  using W = UI_Window_Trade_Trade2;
  // Lists the same members as the copy constructor; the partner and the listening flag are runtime
  // state and appear in neither.
  return Engine::MemberTableBuilder<W>("UI_Window_Trade_Trade2")
      .Base<KVRTWindow>()
      .Field("player_local", &W::player_local)
      .Field("player_remote", &W::player_remote)
      .Field("summaryWindow", &W::summaryWindow)
      .Field("groupBottom", &W::groupBottom)
      .Field("groupLoading", &W::groupLoading)
      .Field("groupTradeChatOn", &W::groupTradeChatOn)
      .Field("groupTradeChatOff", &W::groupTradeChatOff)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_Trade_Trade2);
