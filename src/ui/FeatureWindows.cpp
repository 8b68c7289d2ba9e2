/*
 * Carries calls from lower layers to the feature windows, so those layers need not know the window
 * classes. Some calls go straight to a window's static method; others look up the current instance
 * and do nothing, or answer false, when there is none. Shared pointers, strings and callbacks
 * taken by value are moved on to the window. Nothing is remembered here: state lives in the
 * windows or, for GateSecretAreaButton, with the caller.
 */
#include "ui/framework/FeatureWindows.h"

// The feature windows' answers to what the lower layers ask of them.
#include <string>
#include <utility>

#include "actors/ActorBase.h"
#include "core/logging/Dbg.h"
#include "data/defs/PurchasableDef.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "core/routines/GCR.h"
#include "ui/account/UI_PlayerPrefsTutorial.h"
#include "ui/account/UI_Settings.h"
#include "ui/account/UI_Window_CreateUsername.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/journey/UI_Popup_XPNotify.h"
#include "ui/stores/UI_Window_Upsell.h"
#include "ui/trading/UI_Window_MyShop_SoldItem.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/account/UI_Window_ParentChallenge.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "ui/gifts/UI_Popup_CurrencyGift.h"
#include "ui/dens/UI_DenCustomize.h"
#include "model/GiftInfo.h"
#include "ui/gifts/UI_Popup_Gift.h"
#include "ui/hud/BubbleChat.h"
#include "ui/hud/UI_Actor.h"
#include "ui/hud/UI_InteractiveButtons.h"
#include "ui/hud/UI_LevelGate.h"
#include "ui/inventory/UI_Btn_InventorySearch.h"
#include "ui/journey/UI_Window_Facts.h"
#include "ui/journey/UI_Window_SkarnCam.h"
#include "ui/journey/UI_Window_VelmoraJournal.h"
#include "ui/microgames/UI_Window_Tip.h"
#include "ui/pets/UI_Window_PetShop.h"
#include "ui/pets/UI_Window_PrizePal.h"
#include "ui/hud/UI_HUD.h"
#include "ui/social/UI_ConfirmBuddy.h"
#include "ui/social/UI_Popup_PackInvite.h"
#include "ui/social/UI_Popup_PackUserJoined.h"
#include "ui/social/UI_Window_PackCertificate.h"
#include "ui/stores/UI_Popup_Member_Expired.h"
#include "ui/stores/UI_Popup_StoreItem.h"
#include "ui/stores/UI_Shop.h"
#include "ui/stores/UI_Window_ItemHighlight.h"
#include "ui/trading/UI_Window_Trade.h"
#include "ui/trading/UI_Window_Trade_Success.h"
#include "ui/trading/UI_Window_Trade_Trade2.h"
#include "util/CoreTransformExtensions.h"
#include "world/LevelGate.h"

// A change made while no parent challenge window exists is dropped, not kept for one opened later.
void FeatureWindows::ParentChallengeLoading(bool on) {
  if (UI_Window_ParentChallenge* gate = UI_Window_ParentChallenge::instance()) gate->Loading(on);
}

void FeatureWindows::ClearGiftQueue() { UI_Popup_Gift::ClearGiftQueue(); }
bool FeatureWindows::GiftQueued() { return UI_Popup_Gift::IsGiftQueued(); }
void FeatureWindows::OpenFacts(const std::string& factId) { UI_Window_Facts::Open(factId); }

// Visits every search button instead of stopping at the first active one. With three buttons and
// two active, both are toggled and the result is true; with none active or none found it is false.
bool FeatureWindows::EndInventorySearches() {
  bool endedSearch = false;
  for (UI_Btn_InventorySearch* search : Engine::FindObjectsOfType<UI_Btn_InventorySearch>())
    if (search->searchOn()) {
      // Testing searchOn first leaves the buttons whose search is off untouched.
      search->BtnCLicked_ToggleSearch(true);
      endedSearch = true;
    }
  return endedSearch;
}

void FeatureWindows::UpdateCreateUsernameInput() { UI_Window_CreateUsername::UpdateInputData(); }

void FeatureWindows::OpenMemberExpired(std::string titleId, std::string messageId) {
  UI_Popup_Member_Expired::OpenWindow(std::move(titleId), std::move(messageId));
}

void FeatureWindows::UpdateDenPlacedItemCount() { UI_DenCustomize::UpdatePlacedItemCount(); }

// Drag and release each look the window up afresh, so if its instance is gone between the two, the
// release does nothing.
void FeatureWindows::DenCustomizeDragDenItem() {
  if (UI_DenCustomize* window = UI_DenCustomize::instance()) window->DragDenItem();
}

void FeatureWindows::DenCustomizeReleaseDenItem() {
  if (UI_DenCustomize* window = UI_DenCustomize::instance()) window->ReleaseDenItem();
}

// Open means here that an instance exists; whether it is visible is not tested.
bool FeatureWindows::DenCustomizeIsOpen() { return UI_DenCustomize::instance() != nullptr; }

void FeatureWindows::QueueConfirmBuddyRequest(const std::string& userName, UserNameStatus status) {
  UI_ConfirmBuddy::QueueConfirmBuddyRequest(userName, status);
}

void FeatureWindows::OpenPackInvite(std::shared_ptr<PackJoinRequestInfo> invite) {
  UI_Popup_PackInvite::OpenWindow(std::move(invite));
}

void FeatureWindows::OpenPackUserJoined(std::shared_ptr<UserInfo> user) {
  UI_Popup_PackUserJoined::OpenWindow(std::move(user));
}

void FeatureWindows::OpenPackCertificate(std::shared_ptr<PackInfo> pack, bool fromCreator) {
  UI_Window_PackCertificate::OpenWindow(std::move(pack), fromCreator);
}

void FeatureWindows::BuildPhraseTables() { BubbleChat::Init(); }

// The window gets a pointer to the shared TradeInfo, not a copy of the trade.
void FeatureWindows::SetupTrade(std::shared_ptr<TradeInfo> trade, bool isRefresh) {
  UI_Window_Trade::SetupTrade2(std::move(trade), isRefresh);
}

// Without a trade view, showing and hiding both do nothing, and the wish is not stored.
void FeatureWindows::ShowTradeSummary(bool show) {
  if (UI_Window_Trade_Trade2* view = UI_Window_Trade_Trade2::instance()) view->ShowSummary(show);
}

void FeatureWindows::OpenTradeSuccess(std::vector<std::shared_ptr<TradeItem>> items) {
  // Logged before the move, because afterwards items can no longer be relied on for the count.
  Dbg::Log("#Trade# Trade success popup: " + std::to_string(items.size()) + " items received");
  UI_Window_Trade_Success::Open(std::move(items));
}

void FeatureWindows::PreviewStoreItem(std::shared_ptr<PurchasableDef> def, const std::string& storeDefID,
                                      bool allowColorSwitch, bool allowPurchase) {
  UI_Popup_StoreItem::PreviewItem(std::move(def), storeDefID, allowColorSwitch, allowPurchase);
}

// Copies the list into the shop's own container type, so the caller's vector stays unchanged. The
// flag chooses between just two skins: true gives SAPPHIRE, false gives GEM.
void FeatureWindows::OpenShop(const std::vector<std::shared_ptr<PurchasableDef>>& defs, const std::string& storeDefID,
                              bool sapphireSkin) {
  UI_Shop::Open(UI_Shop::Items(defs.begin(), defs.end()), storeDefID,
                sapphireSkin ? UI_Shop::EStoreSkin::SAPPHIRE : UI_Shop::EStoreSkin::GEM);
}

void FeatureWindows::OpenPetShop(const std::vector<std::shared_ptr<PurchasableDef>>& defs,
                                 const std::string& storeDefID) {
  // The first definition is also passed by itself. An empty list passes null instead, because
  // front() on an empty vector is undefined.
  UI_Window_PetShop::Open(defs, storeDefID, defs.empty() ? nullptr : defs.front(), nullptr);
}

bool FeatureWindows::PetShopIsOpen() { return UI_Window_PetShop::IsOpen(); }

void FeatureWindows::PetShopLoading(bool on) { UI_Window_PetShop::Loading(on); }

// Reads the journal's own isOpen flag, unlike the queries that only ask whether an instance
// exists.
bool FeatureWindows::JournalIsOpen() { return UI_Window_VelmoraJournal::isOpen; }

bool FeatureWindows::ShowCurrencyGift(CurrencyType type, int32_t amount) {
  return UI_Popup_CurrencyGift::Setup(type, amount);
}

void FeatureWindows::OpenJournal(const std::string& journalDefId, bool loreJournal) {
  UI_Window_VelmoraJournal::Open(journalDefId, loreJournal);
}

bool FeatureWindows::TipWindowOpen() { return UI_Window_Tip::instance() != nullptr; }

// The player card keeps no instance yet: no card is ever open.
int32_t FeatureWindows::PlayerCardTradeListCount() { return -1; }

void FeatureWindows::OpenCustomizerClothing() {
  UI_AvatarCustomizer::Open(UI_AvatarCustomizer::Mode::Avatar, UI_AvatarCustomizer::Menu::Clothing, nullptr, nullptr);
}

void FeatureWindows::EnqueueGift(std::shared_ptr<GiftInfo> gift, std::string gifter) {
  UI_Popup_Gift::Enqueue(std::move(gift), std::move(gifter));
}

// This overload hands a single id to Open; the longer one further down supplies the message,
// button and title itself and goes to OpenWindow.
void FeatureWindows::OpenItemHighlight(const std::string& highlightDefId) { UI_Window_ItemHighlight::Open(highlightDefId); }

bool FeatureWindows::FactWindowOpen() { return UI_Window_Facts::instance() != nullptr; }
bool FeatureWindows::ShopOpen() { return UI_Shop::instance() != nullptr; }

// The actor must not be null. An actor without an overlay is fine: the call then does nothing.
void FeatureWindows::DisableNameBar(ActorBase* actor) {
  if (UI_Actor* overlay = actor->ActorUI()) overlay->DisableNameBar();
}

// Actors: the avatar viewer, the prize-pal window and HUD, the tutorial hint and the photo window.
bool FeatureWindows::AvatarViewerShowing() { return UI_AvatarViewer::instance() && UI_AvatarViewer::instance()->isOn; }

// The pet is shared with the window, while prizePal is a raw pointer whose ownership does not
// change here.
void FeatureWindows::OpenPrizePal(std::shared_ptr<PetInfo> pet, Actor_Pet_PrizePal* prizePal) {
  UI_Window_PrizePal::OpenWindow(std::move(pet), prizePal);
}

// With no HUD the notice is lost; a HUD created later is not told of an opening in progress.
void FeatureWindows::HudPrizePalOpening(bool opening, const std::string& username) {
  if (UI_HUD* hud = UI_HUD::instance()) hud->SetPrizePalOpening(opening, username);
}

// The object must not be null. At most one hint is marked, the one the search returns, and finding
// none is allowed.
void FeatureWindows::MarkTutorialHintSeen(Engine::GameObject* under) {
  if (auto* hint = under->GetComponentInChildren<UI_PlayerPrefsTutorial>(true)) hint->SetAsSeen();
}

// May be called with the window closed, so the caller needs no check of its own.
void FeatureWindows::SkarnCamPostRender() {
  if (UI_Window_SkarnCam* window = UI_Window_SkarnCam::instance()) window->PostRender();
}

// Window queue.
void FeatureWindows::OpenSettings() { KVRTWindowManager::OpenWindow<UI_Settings>(UI_Settings::_windowId); }

// An instance alone is not enough here: it must also report itself open or opening.
bool FeatureWindows::XPNotifyOpenOrOpening() {
  UI_Popup_XPNotify* xp = UI_Popup_XPNotify::instance();
  return xp && xp->IsOpenOrOpening();
}

void FeatureWindows::OpenXPNotify(std::shared_ptr<PackPointUpdateMessage> update) {
  UI_Popup_XPNotify::OpenWindow(std::move(update));
}

bool FeatureWindows::AnyJournalPageNew() { return UI_Window_VelmoraJournal::AnyJournalPageNew(); }

void FeatureWindows::QueueSoldItem(std::shared_ptr<DenStoreBuyMessage> sale) {
  UI_Window_MyShop_SoldItem::QueueWindow(std::move(sale));
}

// The focus travels as a plain integer, so callers need not know the upsell's enum.
// SetupCreateAccountUpsell casts it back without a range check, so the number should come from
// here or from another ECreateAccountFocus value.
int32_t FeatureWindows::UpsellJournalFocus() {
  return static_cast<int32_t>(UI_Window_Upsell::ECreateAccountFocus::JOURNAL);
}

void FeatureWindows::SetupCreateAccountUpsell(KVRTWindow* window, int32_t focus) {
  // A null window or one of another type gives null here, and the call ends without touching it.
  auto* upsell = dynamic_cast<UI_Window_Upsell*>(window);
  if (!upsell) return;
  // Setup returns a routine that GCR has to run. If there is no GCR instance, the routine is
  // dropped when this function returns.
  Engine::Routine setup =
      upsell->Setup(UI_Window_Upsell::ETYPE::CREATEACCOUNT, static_cast<UI_Window_Upsell::ECreateAccountFocus>(focus));
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(std::move(setup));
}

// Opens the window itself, whereas SetupCreateAccountUpsell fills in one that the caller already
// has.
void FeatureWindows::OpenNewMemberUpsell() {
  UI_Window_Upsell::Open(UI_Window_Upsell::ETYPE::CREATEACCOUNT, UI_Window_Upsell::ECreateAccountFocus::NEWMEMBER);
}

void FeatureWindows::OpenItemHighlight(const std::string& defToHighlight, const std::string& message,
                                       std::function<void()> buttonAction, const std::string& imageDefId,
                                       const std::string& buttonText, const std::string& titleText) {
  UI_Window_ItemHighlight::OpenWindow(defToHighlight, message, std::move(buttonAction), imageDefId, buttonText, titleText);
}

// As with DisableNameBar, the actor must exist but its overlay may be missing.
void FeatureWindows::ShowActorLoadingSpiral(ActorBase* actor) {
  if (UI_Actor* overlay = actor->ActorUI()) overlay->EnableLoadingSpiral();
}

// The name is turned into a layer only when the canvas exists; otherwise the request is forgotten
// and has to be made again once there is one.
void FeatureWindows::SetNameTagCanvasLayer(const char* layerName) {
  if (UI_Actor_Canvas* canvas = UI_Actor_Canvas::instance())
    CoreTransformExtensions::SetLayer(canvas->transform(), Engine::LayerMask::NameToLayer(layerName));
}

// Hands back only the transform, so the caller can place the icon without knowing UI_LevelGate.
// Null means that no icon was created.
Engine::Transform* FeatureWindows::CreateLevelGateIcon(const Engine::GameObject& iconTemplate, LevelGate* gate,
                                                       Engine::Transform* parent) {
  UI_LevelGate* icon = UI_LevelGate::Create(iconTemplate, gate, parent);
  return icon ? icon->transform() : nullptr;
}

// Searches the gate's children at most once for each pair of looked and held, which the caller
// keeps between calls. If the first call finds no button, looked is true and held is null, so the
// second call returns null without searching. A button added after that is not noticed unless the
// caller sets looked back to false.
UI_InteractiveButtonSecretArea* FeatureWindows::GateSecretAreaButton(Engine::GameObject* gate, bool& looked,
                                                                     Engine::Ref<UI_InteractiveButtonSecretArea>& held) {
  if (!looked) {
    looked = true;
    held = gate->GetComponentInChildren<UI_InteractiveButtonSecretArea>(true);
  }
  return held.get();
}
