/*
 * Shows a paged grid of animals, previews the chosen one on a 3D dais and takes it through naming
 * to a purchase, a token redemption or a new account. The opener sets the mode before
 * ApplyModeBasedSettings and BuildButtons, which both read it. A chosen grid button passes through
 * SelectionRoutine to OnAvatarSelected, which fills _spawnedAvatar, and then to UpdateBundleInfo,
 * which fills _thisAvatarDef for the price and the buy checks. Buying goes from
 * BtnClicked_CreateAvatar through the naming window to NameChosenRoutine, and OnAvatarBuy handles
 * the reply. Routines test their references again after a wait, since window, button or preview
 * may be gone.
 */
#include "ui/customize/UI_Window_AvatarCreate.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/ActorBase.h"
#include "actors/ActorMesh.h"
#include "actors/ActorMeshAttachedAccessory.h"
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "content/cache/CoreObjectCacheManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/audio/KVRTAudioManager.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "data/catalogue/OfferDefs.h"
#include "data/charts/AvatarAccessoryChartData.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/BundlePackChartData.h"
#include "data/charts/ListChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarAccessoryDef.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "data/defs/ImageDef.h"
#include "data/features/SocialEventDefs.h"
#include "economy/StoreManager.h"
#include "engine/BundleTypes.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "minigames/treasurehunt/TreasureHunts_UI_Manager_Old.h"
#include "model/AvatarInfo.h"
#include "model/ClothingInfo.h"
#include "model/DenAccessoryInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/AvatarListMessage.h"
#include "net/replies/CreateGuestAccountMessage.h"
#include "core/messaging/EventID.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/avatar/AvatarMessages.h"
#include "net/replies/store/StoreMessages.h"
#include "net/requests/AvatarXtHandler.h"
#include "net/requests/ShopXtHandler.h"
#include "ui/customize/UI_Btn_AvatarSelect.h"
#include "ui/customize/UI_Window_CreateAName.h"
#include "ui/framework/FrameworkWindows.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UIUtils.h"
#include "ui/hud/UI_Actor.h"
#include "ui/hud/UI_HUD.h"
#include "ui/hud/UI_PageSystem.h"
#include "ui/hud/UI_PageSystemPage.h"
#include "ui/inventory/UI_InventoryItem.h"
#include "ui/inventory/UI_Window_InventorySelection.h"
#include "ui/stores/UI_BundleItemList.h"
#include "ui/stores/UI_Window_Currency.h"
#include "ui/stores/UI_Window_Upsell.h"
#include "ui/widgets/UI_Btn_Toggle.h"
#include "util/SharedUtils.h"
#include "actors/AvatarManager.h"
#include "world/PlayerCamera.h"
#include "world/RoomManager.h"
#include "core/audio/AudioMappings.h"

namespace {

using Engine::Ref;
using CreateWindowT = UI_Window_AvatarCreate;
using CreateMode = UI_Window_AvatarCreate::Mode;

constexpr float kDaisYaw = 150;
// PlayChosen marks its waiter with this id, so that the next choice can cancel one that is still
// pending.
constexpr const char* kChosenTag = "chosenAnim";

// Window parts may be left unassigned, so the small helpers here ignore null and the callers don't
// test.
void CreateShow(const Ref<Engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

void CreateShowAll(const std::vector<Ref<Engine::GameObject>>& objects, bool on) {
  for (const auto& object : objects) CreateShow(object, on);
}

// Reads the object's own flag and not its parents' state, so an object switched on under a hidden
// parent still counts as active.
bool CreateActive(const Ref<Engine::GameObject>& object) { return object && object->activeSelf(); }

void CreateEnable(const Ref<Engine::UIButton>& button, bool on) {
  if (button) button->isEnabled = on;
}

// The mesh has built its body and its accessories.
bool CreateMeshReady(ActorBase* actor) {
  // A null actor or one without a mesh counts as not ready, so a wait on this test goes on until
  // an actor exists and is complete.
  ActorMesh* mesh = actor ? actor->Mesh() : nullptr;
  return mesh && mesh->finishedBuilding() && mesh->finishedBuildingAccessories;
}

// A grid entry of the def: its default look, its shown name (the def name when the text is "-1").
std::shared_ptr<AvatarInfo> CreateEntry(const std::shared_ptr<AvatarDef>& def) {
  auto record = AvatarInfo::CreateDefault(def);
  if (!record) return nullptr;
  const std::string text = LocalizationChartData::GetString(def->localizedNameID);
  record->SetLocalizedName(text == "-1" ? def->defName : text);
  // SpawnAvatar compares this id with the previews it has kept, to find one it can show again.
  record->setDefID(def->defID);
  return record;
}

// Supplies the currency word for the cannot-afford message. A currency without a case appears as
// its enum number.
std::string CreateCurrencyName(CurrencyType currency) {
  switch (currency) {
    case CurrencyType::Gems: return "Gems";
    case CurrencyType::Sapphires: return "Sapphires";
    case CurrencyType::Tickets: return "Tickets";
    default: return std::to_string(static_cast<int32_t>(currency));
  }
}

}  // namespace

// --- members ---

Engine::MemberTable UI_Window_AvatarCreate::SelectionMode::MakeMemberTable() {
  using S = UI_Window_AvatarCreate::SelectionMode;
  return Engine::MemberTableBuilder<S>("UI_Window_AvatarCreate.SelectionMode")
      .Field("mode", &S::mode)
      .Field("accountCreationOnObjects", &S::accountCreationOnObjects)
      .Field("purchaseOnObjects", &S::purchaseOnObjects)
      .Build();
}

// Each string repeats the member's name exactly, the spelling of gorupAvatarNotAvailable included.
// A member added to this table also needs a line in the copy constructor below, or a copied window
// starts without its value.
Engine::MemberTable UI_Window_AvatarCreate::MakeMemberTable() {
  using W = UI_Window_AvatarCreate;
  return Engine::MemberTableBuilder<W>("UI_Window_AvatarCreate")
      .Base<KVRTWindow>()
      .Field("buttonTemplate", &W::buttonTemplate)
      .Field("avatarParent", &W::avatarParent)
      .Field("parentEbook", &W::parentEbook)
      .Field("camera3D", &W::camera3D)
      .Field("labelUserName", &W::labelUserName)
      .Field("labelAvatarName", &W::labelAvatarName)
      .Field("bundleItemPrice", &W::bundleItemPrice)
      .Field("groupNameBadge", &W::groupNameBadge)
      .Field("groupLoading", &W::groupLoading)
      .Field("groupLogIn", &W::groupLogIn)
      .Field("group2DUI", &W::group2DUI)
      .Field("groupPriceTag", &W::groupPriceTag)
      .Field("groupAvatarAvailable", &W::groupAvatarAvailable)
      .Field("gorupAvatarNotAvailable", &W::gorupAvatarNotAvailable)
      .Field("groupEbook", &W::groupEbook)
      .Field("groupBundleOn", &W::groupBundleOn)
      .Field("groupBundleOff", &W::groupBundleOff)
      .Field("spritePriceTagBG", &W::spritePriceTagBG)
      .Field("bundleItemCurrency", &W::bundleItemCurrency)
      .Field("playButton", &W::playButton)
      .Field("buttonLoginExisting", &W::buttonLoginExisting)
      .Field("buttonBuy", &W::buttonBuy)
      .Field("bundleToggle", &W::bundleToggle)
      .Field("bundleItemList", &W::bundleItemList)
      .Field("groupMemberColorSwap", &W::groupMemberColorSwap)
      .Field("groupOnIfMemberColorIndexSelected", &W::groupOnIfMemberColorIndexSelected)
      .Field("groupOnIfZoomedIn", &W::groupOnIfZoomedIn)
      .Field("groupOnIfZoomedOut", &W::groupOnIfZoomedOut)
      .Field("selectionMode", &W::selectionMode)
      .Field("oldCreateAccount", &W::oldCreateAccount)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_AvatarCreate);

// The page info is created here and in the copy constructor, which is why the methods below use it
// without a null test.
UI_Window_AvatarCreate::UI_Window_AvatarCreate() : pageSystemInfo(std::make_shared<PageSystemInfo>()) {}

// The copy gets its own page info, so two windows never share one grid. State of a running window,
// such as the preview, the chosen def, the build routine and listening_, is not carried over. A
// copied listening_ would make ListenFor believe that the new window is already registered, and it
// would then hear nothing.
UI_Window_AvatarCreate::UI_Window_AvatarCreate(const UI_Window_AvatarCreate& other)
    : KVRTWindow(other),
      pageSystemInfo(std::make_shared<PageSystemInfo>(*other.pageSystemInfo)),
      buttonTemplate(other.buttonTemplate),
      avatarParent(other.avatarParent),
      parentEbook(other.parentEbook),
      camera3D(other.camera3D),
      labelUserName(other.labelUserName),
      labelAvatarName(other.labelAvatarName),
      bundleItemPrice(other.bundleItemPrice),
      groupNameBadge(other.groupNameBadge),
      groupLoading(other.groupLoading),
      groupLogIn(other.groupLogIn),
      group2DUI(other.group2DUI),
      groupPriceTag(other.groupPriceTag),
      groupAvatarAvailable(other.groupAvatarAvailable),
      gorupAvatarNotAvailable(other.gorupAvatarNotAvailable),
      groupEbook(other.groupEbook),
      groupBundleOn(other.groupBundleOn),
      groupBundleOff(other.groupBundleOff),
      spritePriceTagBG(other.spritePriceTagBG),
      bundleItemCurrency(other.bundleItemCurrency),
      playButton(other.playButton),
      buttonLoginExisting(other.buttonLoginExisting),
      buttonBuy(other.buttonBuy),
      bundleToggle(other.bundleToggle),
      bundleItemList(other.bundleItemList),
      groupMemberColorSwap(other.groupMemberColorSwap),
      groupOnIfMemberColorIndexSelected(other.groupOnIfMemberColorIndexSelected),
      groupOnIfZoomedIn(other.groupOnIfZoomedIn),
      groupOnIfZoomedOut(other.groupOnIfZoomedOut),
      selectionMode(other.selectionMode),
      oldCreateAccount(other.oldCreateAccount) {}

UI_Window_AvatarCreate::~UI_Window_AvatarCreate() {
  // The loop runs over a copy because ListenFor erases from listening_ as it goes. The copied
  // strings also keep each id readable after its entry is erased, since ListenFor receives only a
  // view of it.
  for (const std::string& id : std::vector<std::string>(listening_)) ListenFor(id, false);
  // Another window may have become the current one by now; its entry must stay.
  if (instance_.get() == this) instance_ = nullptr;
}

// True in two cases: the token names an upgrade, or its def is an animal token. The bundle offer,
// the price tag and the affordability test are all dropped when this holds.
bool UI_Window_AvatarCreate::openedFromToken() const {
  if (!_openedFromTokenUpgrade.empty()) return true;
  if (!_openedFromTokenInfo) return false;
  const auto* def = dynamic_cast<const DenAccessoryDef*>(_openedFromTokenInfo->def.get());
  return def && def->IsAnimalToken();
}

// One listener per reply, added and removed by event id.
void UI_Window_AvatarCreate::ListenFor(std::string_view eventId, bool on) {
  const auto at = std::find(listening_.begin(), listening_.end(), eventId);
  // Returns when the wanted state already holds, so asking twice registers one listener and
  // removing an unknown id does nothing. Past this line, a call with on false is sure to have
  // found its entry, which makes the erase below valid.
  if (on == (at != listening_.end())) return;
  if (on) listening_.emplace_back(eventId);
  else listening_.erase(at);
  // Each reply type has its own handler signature, so the id selects the typed call. A new id
  // needs a branch here; without one it would be noted in listening_ but never registered.
  if (eventId == NetworkEventID::OnAvatarBuy)
    CoreMessageManager::SetListener(on, eventId, this, &CreateWindowT::OnAvatarBuy);
  else if (eventId == NetworkEventID::OnBundleBuy)
    CoreMessageManager::SetListener(on, eventId, this, &CreateWindowT::OnBundleBuyMessage);
  else if (eventId == NetworkEventID::OnSfsLogin)
    CoreMessageManager::SetListener(on, eventId, this, &CreateWindowT::OnLoginToCreate);
  else if (eventId == EventID::OnLogin)
    CoreMessageManager::SetListener(on, eventId, this, &CreateWindowT::OnLogin);
  else if (eventId == NetworkEventID::OnCreateGuestAccount)
    CoreMessageManager::SetListener(on, eventId, this, &CreateWindowT::OnCreateGuestAccount);
  else if (eventId == NetworkEventID::OnAvatarFastPass)
    CoreMessageManager::SetListener(on, eventId, this, &CreateWindowT::OnAvatarFastPass);
  else if (eventId == NetworkEventID::OnAvatarList)
    CoreMessageManager::SetListener(on, eventId, this, &CreateWindowT::OnAvatarList);
  else if (eventId == "OnCurrencyUpdate")
    CoreMessageManager::SetListener(on, eventId, this, &CreateWindowT::OnCurrencyUpdate);
}

// --- opening ---

void UI_Window_AvatarCreate::Open(AvatarDefs animals, Mode mode, std::string postBuyLevelDefID) {
  Open(std::move(animals), mode, std::move(postBuyLevelDefID), nullptr, nullptr, nullptr, nullptr);
}

void UI_Window_AvatarCreate::Open(AvatarDefs animals, Mode mode, std::shared_ptr<PartyDef> party) {
  Open(std::move(animals), mode, "", std::move(party), nullptr, nullptr, nullptr);
}

void UI_Window_AvatarCreate::Open(AvatarDefs animals, Mode mode, std::shared_ptr<TreasureHuntDef> hunt) {
  Open(std::move(animals), mode, "", nullptr, std::move(hunt), nullptr, nullptr);
}

// The shorter overloads end here, each leaving the values it does not take empty. The follow-up to
// a purchase is therefore one level, one party or one hunt, and OnAvatarBuy tests them in that
// order.
void UI_Window_AvatarCreate::Open(AvatarDefs animals, Mode mode, std::string postBuyLevelDefID,
                                  std::shared_ptr<PartyDef> party, std::shared_ptr<TreasureHuntDef> hunt,
                                  std::shared_ptr<DenAccessoryInfo> token, BuyCallback onBuy) {
  KVRTWindowManager::CloseAll(false, UI_HUD::instance());
  GCR* runner = GCR::instance();
  if (!runner) return;
  // The window may not exist until its bundle has loaded, so all arguments are moved into the
  // callback and applied there.
  runner->StartCoroutine(KVRTWindowManager::OpenBundledWindow(
      _windowId,
      [animals = std::move(animals), mode, level = std::move(postBuyLevelDefID), party = std::move(party),
       hunt = std::move(hunt), token = std::move(token), onBuy = std::move(onBuy)](KVRTWindow*) {
        // The window is looked up by its id instead of using the callback's argument, and nothing
        // is applied if it isn't there.
        auto* window = KVRTWindowManager::GetWindow<UI_Window_AvatarCreate>(_windowId);
        if (!window) return;
        window->_openedFromTokenInfo = token;
        const auto* tokenDef = token ? dynamic_cast<const PurchasableDef*>(token->def.get()) : nullptr;
        // Empty when there is no token or its def has no such logic string. Otherwise each grid
        // entry and the finally bought animal receive this upgrade.
        window->_openedFromTokenUpgrade = tokenDef ? tokenDef->GetLogicString("addUpgrade").value_or("") : "";
        window->onAvatarBuy = onBuy;
        // Mode and follow-up values go in before the two calls at the end: the settings depend on
        // the mode, and the grid depends on both the mode and the token upgrade.
        window->selectionMode.mode = mode;
        window->_postBuyLevelDefID = level;
        window->_postBuyPartyDef = party;
        window->_postBuyTreasureHuntDef = hunt;
        window->ApplyModeBasedSettings();
        window->BuildButtons(animals);
      },
      &KVRTWindowManager::FindWindowOf<UI_Window_AvatarCreate>));
}

// --- mode settings and zoom ---

void UI_Window_AvatarCreate::ApplyModeBasedSettings() {
  // Starts zoomed out whatever the last visit left behind. This comes first because the mode's own
  // objects are switched on and off after it.
  ZoomIn(false);
  CreateShowAll(selectionMode.accountCreationOnObjects, selectionMode.mode == CreateMode::AccountCreation);
  CreateShowAll(selectionMode.purchaseOnObjects, selectionMode.IsPurchase());
  if (!selectionMode.IsPurchase()) return;
  CreateShow(group2DUI, true);
  // The currency window needs the chosen animal's def, which does not exist yet at this point, so
  // a routine waits for it.
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(CurrencyWindowRoutine());
}

// Looks once per frame for a current window with a chosen def; UpdateBundleInfo supplies that def.
// Nothing yields between the successful test and the Open call, so instance_ is still the window
// just tested.
Engine::Routine UI_Window_AvatarCreate::CurrencyWindowRoutine() {
  for (;;) {
    if (const UI_Window_AvatarCreate* window = instance_.get(); window && window->_thisAvatarDef) break;
    co_yield nullptr;
  }
  UI_Window_Currency::Open(CurrencyType::Gems, false, -1, UI_Window_Currency::CurrencyWindowFormat::Default,
                           instance_->_thisAvatarDef);
}

void UI_Window_AvatarCreate::ZoomIn(bool zoomIn) {
  if (UI_Window_Currency* currency = UI_Window_Currency::instance(); currency && currency->groupOnOff) {
    // _hideCurrency records that the currency group was visible when zoom first dealt with it, and
    // so may be switched here. If it was visible, zooming in sets the flag and hides it, and
    // zooming out shows it again. If it was already hidden, the flag stays false and zooming out
    // does not bring it up.
    if (_hideCurrency) {
      currency->groupOnOff->SetActive(!zoomIn);
    } else {
      _hideCurrency = currency->groupOnOff->activeSelf();
      if (_hideCurrency) currency->groupOnOff->SetActive(!zoomIn);
    }
  }
  CreateShowAll(groupOnIfZoomedOut, !zoomIn);
  CreateShowAll(groupOnIfZoomedIn, zoomIn);
  UIUtils::PlayTweenGroup(Engine::TweenId("drawer"), zoomIn, false);
}

void UI_Window_AvatarCreate::BtnClicked_Zoom() {
  // The zoom state isn't stored but read from the first zoomed-in object. If that list is empty
  // the view counts as zoomed out, and each press zooms in.
  const bool zoomedIn = !groupOnIfZoomedIn.empty() && CreateActive(groupOnIfZoomedIn.front());
  ZoomIn(!zoomedIn);
}

// --- the grid ---

void UI_Window_AvatarCreate::BuildButtons(std::optional<AvatarDefs> list) {
  // A build in progress is left to finish and the new list is dropped. The test comes before the
  // assignment because the running build still reads avatars after its first waits.
  if (_buildButtonsRoutine.IsRunning()) return;
  // No list means the chart's list for the current mode. A list that is present but empty means no
  // animals at all.
  avatars = std::move(list);
  if (GCR* runner = GCR::instance()) _buildButtonsRoutine = runner->StartCoroutine(BuildButtonsRoutine(this));
}

// Clears the old grid, turns the allowed defs into records and waits until the page system is up.
// The window can go during any wait, so self is tested after every yield before it is used.
Engine::Routine UI_Window_AvatarCreate::BuildButtonsRoutine(Ref<CreateWindowT> self) {
  if (!self) co_return;
  // An inactive window gets one frame to become active before the grid is touched.
  if (!self->gameObject()->activeInHierarchy()) {
    co_yield nullptr;
    if (!self) co_return;
  }
  // The old pages are told to go and then have a frame to disappear, so that old and new grid do
  // not overlap.
  self->pageSystemInfo->ForceDestroy();
  co_yield nullptr;
  if (!self) co_return;
  if (self->labelAvatarName) self->labelAvatarName->text = "";
  std::vector<std::shared_ptr<AvatarInfo>> records;
  if (self->avatars) {
    const std::optional<std::vector<std::string>> shop = ListChartData::GetListWithDefID(kShopList);
    for (const auto& def : *self->avatars) {
      if (!def) continue;
      // Token mode admits animals that are not on sale, since a token can stand for one of them.
      // In the other modes such a def is skipped silently.
      if (!def->IsAvailableToBuy() && self->selectionMode.mode != CreateMode::Token) continue;
      // If the shop list can't be found, this filter is off and every def passes. If it exists, a
      // def missing from it is logged and skipped, in Token mode as well.
      if (shop && std::find(shop->begin(), shop->end(), def->defID) == shop->end()) {
        Dbg::LogError("Avatar not available in ListDefDefines.AVATAR_SHOP: [" + def->defID + "]");
        continue;
      }
      auto record = CreateEntry(def);
      if (!record) continue;
      // Put on the record before the grid is built, so the preview made from this record later
      // carries the upgrade too.
      if (!self->_openedFromTokenUpgrade.empty()) record->addUpgrade(self->_openedFromTokenUpgrade);
      records.push_back(std::move(record));
    }
  } else if (AvatarChartData* chart = AvatarChartData::instance()) {
    const Mode mode = self->selectionMode.mode;
    const AvatarChartData::List none;
    // Token mode has no chart list of its own. Without a list from the opener it gets the empty
    // one and builds no grid.
    const AvatarChartData::List& list = mode == CreateMode::AccountCreation ? chart->AvatarAccountCreationList()
                                        : mode == CreateMode::Purchase     ? chart->AvatarAccountShopList()
                                                                     : none;
    for (const auto& def : list)
      if (def && def->IsAvailableToBuy())
        if (auto record = CreateEntry(def)) records.push_back(std::move(record));
  }
  if (records.empty()) {
    // Nothing to show: the build ends here, so a later one is not blocked.
    self->_buildButtonsRoutine = Engine::Coroutine();
    co_return;
  }
  // The page info must know its window and parent before the page system is created. A parent set
  // earlier is kept; otherwise the window's own transform serves.
  self->pageSystemInfo->avatarCreateWindow = self.get();
  if (!self->pageSystemInfo->pageSystemParent) self->pageSystemInfo->pageSystemParent = self->transform();
  PageSystemInfo::CreatePageSystem(self->pageSystemInfo, records, self->buttonTemplate.get(), 0);
  // Holding the info separately keeps it alive over the waits, even if the window that owns it
  // goes away.
  const std::shared_ptr<PageSystemInfo> info = self->pageSystemInfo;
  while (!info->initialized() || !info->pageSystemCloned) {
    co_yield nullptr;
    if (!self) co_return;
  }
  self->_buildButtonsRoutine = Engine::Coroutine();
}

// Hiding also destroys the grid, so showing it again needs rebuild to get the buttons back from
// the last list. OnOpen passes false for both because the opener builds the grid itself.
void UI_Window_AvatarCreate::HideUI(bool hide, bool rebuild) {
  CreateShow(group2DUI, !hide);
  if (hide) pageSystemInfo->ForceDestroy();
  else if (rebuild) BuildButtons(avatars);
}

void UI_Window_AvatarCreate::DeselectAll() {
  for (UI_Btn_AvatarSelect* button : pageSystemInfo->GetPageItemAssets<UI_Btn_AvatarSelect>())
    if (button) button->ToggleSelected(false);
}

void UI_Window_AvatarCreate::DestroyButtons() { pageSystemInfo->ClearAccessories(); }

void UI_Window_AvatarCreate::Loading(bool on) {
  if (on) CreateShow(groupLoading, true);
  else CreateShow(groupNameBadge, true);
}

// --- choosing an animal ---

void UI_Window_AvatarCreate::UpdateSelectedAvatar(UI_Btn_AvatarSelect* button) {
  // Clearing the marks before the routine starts leaves one marked button at most, as the routine
  // marks only the new one.
  DeselectAll();
  StartCoroutine(SelectionRoutine(this, button));
}

// Marks the button, waits until its grid actor is fully built, then shows the preview and after
// that the price. The preview takes its record from that actor.
Engine::Routine UI_Window_AvatarCreate::SelectionRoutine(Ref<CreateWindowT> self, Ref<UI_Btn_AvatarSelect> button) {
  CreateShow(self->groupEbook, false);
  // Counting down keeps the remaining indices right even when a child leaves its parent at once.
  if (self->parentEbook)
    for (int i = self->parentEbook->childCount() - 1; i >= 0; --i)
      Engine::Object::Destroy(self->parentEbook->GetChild(i)->gameObject());
  // A null button is a plain deselect: the book is cleared and the present preview stays.
  if (!button) co_return;
  button->ToggleSelected(true);
  if (button->isLoading()) {
    CreateShow(self->groupLoading, true);
    CreateShow(self->groupNameBadge, false);
  }
  for (;;) {
    // Both are tested before each look at the button, because a rebuilt grid can take the button
    // away while the window stays open.
    if (!button || !self) co_return;
    if (CreateMeshReady(button->spawnedAvatar())) break;
    co_yield nullptr;
  }
  self->OnAvatarSelected(button->spawnedAvatar(), button.get());
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(UpdateBundleInfo(self, button));
}

void UI_Window_AvatarCreate::OnAvatarSelected(ActorBase* actor, UI_Btn_AvatarSelect*) {
  if (!actor || !actor->info()) return;
  ActorBase* shown = _spawnedAvatar.get();
  // Choosing the animal already on the dais changes nothing: the sound does not restart and a
  // bundle item being tried on stays on.
  if (shown && shown->info() && shown->info()->invId == actor->info()->invId) return;
  DestroyAvatar();
  SpawnAvatar(actor);
  CreateShow(groupAvatarAvailable, true);
  CreateShow(gorupAvatarNotAvailable, false);
}

// Only hides the preview and forgets it. The actor remains a child of avatarParent, where
// SpawnAvatar can find it again; MOnDisable does the real destruction.
void UI_Window_AvatarCreate::DestroyAvatar() {
  if (ActorBase* shown = _spawnedAvatar.get()) shown->gameObject()->SetActive(false);
  _spawnedAvatar = nullptr;
}

// Shows a hidden preview of the same def if there is one and builds a new actor otherwise. The
// caller must have checked that chosen and its record exist.
void UI_Window_AvatarCreate::SpawnAvatar(ActorBase* chosen) {
  const std::shared_ptr<ActorInfo> record = chosen->info();
  const std::shared_ptr<AvatarDef> def = record->Def();
  // The bundle def comes first, because SetBundleAvailable leads to code that reads it. The old
  // preview has been dropped by now, so a change of accessories started here waits for the new
  // actor instead of dressing the old one.
  _currentBundlePackDef = BundlePackChartData::AvailableBundle(def.get());
  SetBundleAvailable(_currentBundlePackDef && !openedFromToken());
  if (!avatarParent) return;
  avatarParent->SetRotation(Engine::Quaternion::Euler(0, kDaisYaw, 0));
  for (int i = 0; i < avatarParent->childCount(); ++i) {
    auto* mesh = avatarParent->GetChild(i)->gameObject()->GetComponent<ActorMesh>();
    ActorBase* kept = mesh ? mesh->gameObject()->GetComponent<ActorBase>() : nullptr;
    const std::shared_ptr<ActorInfo> keptRecord = kept ? kept->info() : nullptr;
    // Children that are not complete actors are passed over. Choosing animal A, then B, then A
    // again builds two actors, because the third choice finds the hidden first one by its def id.
    if (!keptRecord || keptRecord->defID() != record->defID()) continue;
    _spawnedAvatar = kept;
    kept->gameObject()->SetActive(true);
    CreateShow(groupNameBadge, true);
    if (labelAvatarName) labelAvatarName->text = record->LocalizedNameText();
    PlayChosen(kept);
    return;
  }
  ActorBase* actor = AvatarManager::CreateAvatarNow(kPreviewTemplate, record, Engine::Vector3(0, 0, 0),
                                                    Engine::Quaternion::identity(), [](ActorBase*) {}, nullptr);
  _spawnedAvatar = actor;
  // On failure _spawnedAvatar stays empty, so MUpdate leaves the buttons as they are and
  // NameChosenRoutine keeps waiting.
  if (!actor) {
    Dbg::LogError("The animal window could not make the preview of " + record->defID());
    return;
  }
  SharedUtils::SetLayer(actor->gameObject(), avatarParent->gameObject(), true);
  // The local position, turn and size are set outright after parenting, so the actor stands
  // exactly on the dais whatever pose it was created in.
  actor->transform()->SetParent(avatarParent.get(), false);
  actor->transform()->SetLocalPosition(Engine::Vector3(0, 0, 0));
  // This turn is added to that of the dais: with uiDaisRotation at 20, the animal faces 150 + 20 =
  // 170 degrees. A missing def adds nothing.
  actor->transform()->SetLocalRotation(Engine::Quaternion::Euler(0, def ? def->uiDaisRotation : 0.0f, 0));
  actor->transform()->SetLocalScale(Engine::Vector3(1, 1, 1));
  CreateShow(groupNameBadge, true);
  if (labelAvatarName) labelAvatarName->text = record->LocalizedNameText();
  PlayChosen(actor);
}

// The chosen animal's own sound, alone: every one-shot sound still playing stops first.
void UI_Window_AvatarCreate::PlaySelectionSound(const std::string& defName) {
  // Looping sources are spared, so background loops play on beneath the animal's sound.
  for (CoreAudioSource* source : Engine::FindObjectsOfType<CoreAudioSource>())
    if (source->IsPlaying() && !source->Loop()) source->Stop();
  const KVRTAudioManager* audio = KVRTAudioManager::instance();
  const AvatarSelectSoundMapping* mapping = audio ? audio->avatarSelectSoundMapping.get() : nullptr;
  // Without an audio manager, a mapping or a sound for this name, the choice is simply silent.
  if (CoreAudioSource* sound = mapping ? mapping->GetAudioSource(defName) : nullptr) CoreAudioManager::PlayUISound(sound);
}

// The animation and sound have to wait for the finished mesh. Any earlier waiter is cancelled
// first, or two quick choices could each play when their meshes are done.
void UI_Window_AvatarCreate::PlayChosen(ActorBase* actor) {
  OV::Waiters::WaitController::CancelWaitersWithID(kChosenTag);
  const Ref<ActorBase> preview(actor);
  auto waiter = OV::Waiters::WaitController::DoAfter([preview] { return CreateMeshReady(preview.get()); },
                                                     [preview] {
                                                       ActorBase* shown = preview.get();
                                                       // The preview is held by a Ref and may have been
                                                       // destroyed since the waiter was set.
                                                       if (!shown) return;
                                                       shown->PlayAnim("Selection_Chosen", true);
                                                       const auto def = shown->info() ? shown->info()->Def() : nullptr;
                                                       PlaySelectionSound(def ? def->defName : std::string());
                                                     });
  if (waiter) waiter->SetID(kChosenTag);
}

// --- icons ---

namespace {

// Loads the image's texture through the cache and puts it on the widget. A null image, a null
// widget or no cache leaves the widget as it was.
Engine::Routine CreateIconRoutine(std::shared_ptr<ImageDef> image, Ref<Engine::UITexture> texture) {
  CoreObjectCacheManager* cache = CoreObjectCacheManager::coreInstance();
  if (!image || !texture || !cache) co_return;
  Ref<Engine::Texture2D> loaded;
  // The lambda writes to a local by reference. That works because this routine stays suspended on
  // the yield, with its frame alive, while the load runs.
  co_yield cache->GetCachedObject<Engine::Texture2D>(image->bundleID, texture->gameObject(), BundleLoadType::LoadAsset,
                                                     BundleQueue::UI, [&loaded](Engine::Texture2D* t) { loaded = t; },
                                                     AssetQualityLevel::None);
  // The load may have failed, or the widget may have gone while it ran.
  if (!loaded || !texture) co_return;
  texture->SetMainTexture(loaded.get());
  // Must follow the assignment, because the widget takes its size from the texture it now holds.
  texture->MakePixelPerfect();
}

}  // namespace

Engine::Routine UI_Window_AvatarCreate::SetAvatarBundleIcon(std::shared_ptr<ImageDef> image, Ref<Engine::UITexture> texture) {
  return CreateIconRoutine(std::move(image), std::move(texture));
}

Engine::Routine UI_Window_AvatarCreate::SetBookBundleIcon(std::shared_ptr<ImageDef> image, Ref<Engine::UITexture> texture) {
  return CreateIconRoutine(std::move(image), std::move(texture));
}

// --- the price ---

Engine::Routine UI_Window_AvatarCreate::UpdateBundleInfo(Ref<CreateWindowT> self, Ref<UI_Btn_AvatarSelect> button) {
  // Waits for the end of the frame in which the preview was put up, and either party may have gone
  // by then.
  co_yield Engine::WaitForEndOfFrame{};
  if (!self || !button) co_return;
  const std::shared_ptr<AvatarDef> buttonDef = button->avatarDef();
  const std::string id = buttonDef ? buttonDef->defID : std::string();
  // The def is taken from the chart by id. An unknown id leaves _thisAvatarDef null, so an earlier
  // animal can't be bought by mistake under the new preview.
  self->_thisAvatarDef = AvatarChartData::GetDefWithDefID(id, false);
  if (!self->_thisAvatarDef) {
    Dbg::LogError("Unable to find avatarDef: " + id);
    co_return;
  }
  if (self->bundleItemPrice) self->bundleItemPrice->text = SharedUtils::FormatNumber(self->_thisAvatarDef->GetCost());
  if (self->bundleItemCurrency)
    SharedUtils::SetCurrencyIcon(self->_thisAvatarDef->CurrencyType(), self->bundleItemCurrency.get(), 50);
  self->RecolourPriceTag();
  // Runs on its own because the currency window may still be closed: CurrencyWindowRoutine opens
  // it only once the def set above exists.
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(AffordabilityRoutine());
}

// Waits until both the currency window and the chosen def exist, and gives up when this window is
// no longer current. No yield lies between the last test and the call, so both are still there.
Engine::Routine UI_Window_AvatarCreate::AffordabilityRoutine() {
  for (;;) {
    const UI_Window_AvatarCreate* window = instance_.get();
    if (!window) co_return;
    if (UI_Window_Currency::instance() && window->_thisAvatarDef) break;
    co_yield nullptr;
  }
  UI_Window_Currency::instance()->CheckCanAfford(instance_->_thisAvatarDef);
}

// Runs after each choice and again on each currency update, since the user's balance can change
// while the same animal is shown. Before the first choice there is nothing to colour.
void UI_Window_AvatarCreate::RecolourPriceTag() {
  if (!_thisAvatarDef) return;
  StoreManager::UpdatePriceTagColor(*_thisAvatarDef, spritePriceTagBG.get(), bundleItemPrice.get(), gameObject());
}

void UI_Window_AvatarCreate::OnCurrencyUpdate(Message&) { RecolourPriceTag(); }

// --- the bundle offer ---

void UI_Window_AvatarCreate::SetBundleAvailable(bool on) {
  if (bundleToggle) bundleToggle->gameObject()->SetActive(on);
  SetBundleMode(on, on);
}

// Switches between the bundle offer and the single animal. Turning it off also empties the item
// list and gives the preview its own accessories back.
void UI_Window_AvatarCreate::SetBundleMode(bool on, bool setToggle) {
  if (setToggle && bundleToggle) bundleToggle->SetState(on ? "on" : "off", true);
  CreateShow(groupBundleOn, on);
  CreateShow(groupBundleOff, !on);
  if (!on) {
    if (bundleItemList) bundleItemList->Clear();
    SetAttachedBundleAccessories(nullptr);
    return;
  }
  // Tapped items come back through this callback, which puts the tapped set on the preview if the
  // window still exists.
  if (_currentBundlePackDef && bundleItemList)
    bundleItemList->Setup(_currentBundlePackDef, [self = Ref<CreateWindowT>(this)](const std::shared_ptr<AvatarAccessorySetDef>& set) {
      if (self) self->SetAttachedBundleAccessories(set);
    });
}

// The reported state is inverted: "on" switches the offer off and moves the toggle to "off", and
// any other state switches it on.
void UI_Window_AvatarCreate::OnBundleToggled(const std::string& state) { SetBundleMode(state != "on", true); }

void UI_Window_AvatarCreate::OnIncludedBundleItemTapped(const std::shared_ptr<AvatarAccessorySetDef>& set) {
  SetAttachedBundleAccessories(set);
}

// Dresses the preview in a set from the bundle; null restores what its record says. The change
// waits for the preview's mesh, so the method returns before anything is visible.
void UI_Window_AvatarCreate::SetAttachedBundleAccessories(const std::shared_ptr<AvatarAccessorySetDef>& set) {
  // Tapping the same set again keeps the colour already chosen and avoids another rebuild.
  if (set == _currentAccessorySetDef) return;
  CreateShow(groupLoading, true);
  // Colours belong to one set, so a new set starts at the first one. The swap controls stay hidden
  // until the callback knows whether there is more than one.
  _bundleColorIndex = 0;
  CreateShowAll(groupMemberColorSwap, false);
  // The callback reads this member and not the argument. After two quick taps, both callbacks
  // apply the latest set.
  _currentAccessorySetDef = set;
  const Ref<CreateWindowT> self(this);
  OV::Waiters::WaitController::DoAfter(
      [self] { return !self || CreateMeshReady(self->_spawnedAvatar.get()); },
      [self] {
        if (!self) return;
        ActorBase* preview = self->_spawnedAvatar.get();
        if (!preview) return;
        // Dropping the override first means that a null set needs no more work: the update below
        // falls back on the record.
        preview->overrideAccessories.reset();
        if (self->_currentBundlePackDef && self->_currentAccessorySetDef) {
          std::vector<std::shared_ptr<ClothingInfo>> items;
          // Ids without a def or without an info are left out, so the set can appear with fewer
          // pieces than it lists.
          for (const std::string& id : self->_currentAccessorySetDef->accessoryIDs)
            if (auto item = StoreManager::GetAvatarAccessoryInfo(AvatarAccessoryChartData::GetDefWithDefID(id, false)))
              items.push_back(std::move(item));
          preview->overrideAccessories = std::move(items);
          // Has to follow the assignment above, because BundleHasMultipleColors inspects the
          // override list.
          CreateShowAll(self->groupMemberColorSwap, self->BundleHasMultipleColors());
          self->SetBundleColorIndex();
        }
        preview->UpdateAccessoriesFromInfo();
        CreateShow(self->groupLoading, false);
      });
}

// Only the first piece of the set is consulted and stands for the rest. Three colours on it give
// true; a single colour, no list or an empty list gives false.
bool UI_Window_AvatarCreate::BundleHasMultipleColors() const {
  const ActorBase* preview = _spawnedAvatar.get();
  if (!preview || !preview->overrideAccessories || preview->overrideAccessories->empty()) return false;
  const auto& first = preview->overrideAccessories->front();
  const auto* def = first ? dynamic_cast<const AvatarAccessoryDef*>(first->def.get()) : nullptr;
  return def && def->colorDefIDs.size() > 1;
}

void UI_Window_AvatarCreate::BtnClicked_BundleAccessoryColorSwap() {
  const ActorBase* preview = _spawnedAvatar.get();
  if (!preview || !preview->overrideAccessories || preview->overrideAccessories->empty()) return;
  const auto& first = preview->overrideAccessories->front();
  const auto* def = first ? dynamic_cast<const AvatarAccessoryDef*>(first->def.get()) : nullptr;
  const auto colours = static_cast<int32_t>(def ? def->colorDefIDs.size() : 0);
  // Steps to the next colour and wraps round. With three colours the index runs 0, 1, 2 and back
  // to 0; without a def the count is 0 and the index stays 0.
  _bundleColorIndex = _bundleColorIndex + 1 < colours ? _bundleColorIndex + 1 : 0;
  SetBundleColorIndex();
}

// Colours only what is attached to the mesh at this moment. The choice itself lives in
// _bundleColorIndex, which is also sent along when the bundle is bought.
void UI_Window_AvatarCreate::SetBundleColorIndex() {
  ActorBase* preview = _spawnedAvatar.get();
  ActorMesh* mesh = preview ? preview->Mesh() : nullptr;
  if (!mesh) return;
  for (const auto& attached : mesh->GetAllAttachedAccessories())
    if (attached) attached->SetColorFromIndex(_bundleColorIndex);
}

// --- buying ---

void UI_Window_AvatarCreate::BtnClicked_CreateAvatar() {
  const bool token = openedFromToken();
  // The bundle route needs all four conditions, since the toggle alone can keep an old "on". A
  // token always leads to the single animal.
  if (_currentBundlePackDef && bundleToggle && bundleToggle->currentID() == "on" && !token) {
    CreateShow(groupLoading, true);
    if (!UserInfo::Me::CanAfford(_currentBundlePackDef.get())) {
      SharedUtils::ShowCantAffordPopup(_currentBundlePackDef->GetCost(), _currentBundlePackDef->CurrencyType(),
                                       _currentBundlePackDef->localizedNameID, false);
      CreateShow(groupLoading, false);
      return;
    }
    // Listens before sending, so that the reply cannot arrive unheard. OnBundleBuyMessage takes
    // the listener off again.
    ListenFor(NetworkEventID::OnBundleBuy, true);
    ShopXtHandler::RequestBundleBuy(_currentBundlePackDef->defID, _bundleColorIndex);
    return;
  }
  // Nothing is bought or named without the chosen animal's def.
  if (!_thisAvatarDef) return;
  // Room in the inventory is checked before funds, so a full inventory is reported even to someone
  // who could not pay.
  if (selectionMode.IsPurchase() && !UserInfo::Me::CanFitInInventory(_thisAvatarDef.get())) {
    KVRTWindowManager::QueuePopupOK(LocalizationChartData::Format("20927", {FormatArg(UserInfo::Me::MaxAvatars)}),
                                    LocalizationChartData::GetString("17386"));
    return;
  }
  const auto me = UserInfo::Me::User();
  // A user without animals, or one who still needs the fast pass, skips the funds check and goes
  // straight to naming. A token counts as payment.
  if (me && !me->AvatarList().empty() && !UserInfo::Me::NeedsFastPass()) {
    const bool affordable = token || UserInfo::Me::CanAfford(_thisAvatarDef.get());
    if (!affordable) {
      const int32_t cost = _thisAvatarDef->GetCost();
      const CurrencyType currency = _thisAvatarDef->CurrencyType();
      // The amount still missing: a cost of 1000 with 750 in hand gives 250. A currency without a
      // branch leaves 0 and an empty title.
      int32_t shortfall = 0;
      std::string title;
      if (currency == CurrencyType::Gems) {
        shortfall = cost - UserInfo::Me::Gems;
        title = "26500";
      } else if (currency == CurrencyType::Sapphires) {
        shortfall = cost - UserInfo::Me::Sapphires;
        title = "28960";
      } else if (currency == CurrencyType::Tickets) {
        shortfall = cost - UserInfo::Me::Tickets;
        title = "38738";
      }
      const std::string name = LocalizationChartData::GetString(_thisAvatarDef->localizedNameID);
      const std::string message = LocalizationChartData::Format(
          "17393", {FormatArg(name), FormatArg(SharedUtils::FormatNumber(shortfall)), FormatArg(CreateCurrencyName(currency))});
      const std::string titleText = title.empty() ? std::string() : LocalizationChartData::GetString(title);
      // Sapphires have their own popup, and this is tested before the guest check. For other
      // currencies a guest is offered an account and does not see the message built above.
      if (currency == CurrencyType::Sapphires)
        KVRTWindowManager::QueuePopupNeedSapphires(message, titleText);
      else if (UserInfo::Me::IsGuest())
        UI_Window_Upsell::Open(UI_Window_Upsell::ETYPE::CREATEACCOUNT, UI_Window_Upsell::ECreateAccountFocus::GENERAL);
      else
        KVRTWindowManager::QueuePopupNeedGems(message, titleText);
      return;
    }
  }
  // Stays on while the naming window opens. The callback switches it off even when no naming
  // window arrives, or the back button would remain blocked.
  CreateShow(groupLoading, true);
  const Ref<CreateWindowT> self(this);
  KVRTWindowManager::OpenWindow<UI_Window_CreateAName>(UI_Window_CreateAName::_windowId, [self](UI_Window_CreateAName* naming) {
    if (!self) return;
    if (naming) naming->OnNameSelected.Add(self.get(), &CreateWindowT::OnNameSelected);
    CreateShow(self->groupLoading, false);
  });
}

// The readable name is ignored; the three ids are what the server request carries.
void UI_Window_AvatarCreate::OnNameSelected(const std::string&, const std::string& id1, const std::string& id2,
                                            const std::string& id3) {
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(NameChosenRoutine(this, {id1, id2, id3}));
}

// Turns the chosen name into the request that suits the mode. It waits for a preview first,
// because the def id is read from the preview's record.
Engine::Routine UI_Window_AvatarCreate::NameChosenRoutine(Ref<CreateWindowT> self, std::vector<std::string> ids) {
  for (;;) {
    if (!self) co_return;
    if (self->_spawnedAvatar) break;
    co_yield nullptr;
  }
  // BtnClicked_CreateAvatar adds this listener each time it opens the naming window. Left in
  // place, it would make a later choice run this routine twice.
  if (UI_Window_CreateAName* naming = UI_Window_CreateAName::instance())
    naming->OnNameSelected.Remove(self.get(), &CreateWindowT::OnNameSelected);
  const std::shared_ptr<ActorInfo> record = self->_spawnedAvatar->info();
  const std::shared_ptr<AvatarDef> def = record ? record->Def() : nullptr;
  const std::string defId = def ? def->defID : std::string();
  // A purchase sends false and -1. A token sends true and the token's inventory id, or -1 when no
  // token record came with the opening. Account creation goes through its own method instead of an
  // add request.
  switch (self->selectionMode.mode) {
    case CreateMode::Purchase: AvatarXtHandler::RequestAvatarAdd(defId, ids[0], ids[1], ids[2], false, -1); break;
    case CreateMode::Token:
      AvatarXtHandler::RequestAvatarAdd(defId, ids[0], ids[1], ids[2], true,
                                        self->_openedFromTokenInfo ? self->_openedFromTokenInfo->invId : -1);
      break;
    case CreateMode::AccountCreation: self->AccountNameChosen(ids); break;
  }
}

void UI_Window_AvatarCreate::RecreateAvatarName() {
  if (UI_Window_CreateAName* naming = UI_Window_CreateAName::instance())
    naming->OnNameSelected.Add(this, &CreateWindowT::OnNameSelected);
  Dbg::LogError("Why is this being called here! RecreateAvatarName");
}

// Closes the window, reports the outcome to the opener and, on success, makes the new animal
// current and carries out the one follow-up given at opening.
void UI_Window_AvatarCreate::OnAvatarBuy(AvatarBuyMessage& reply) {
  Close();
  // A success without the new record cannot make it current: it is told as a failure.
  const bool success = reply.Success() && reply.AvatarInfo;
  // Told of both outcomes, and before any popup or level change.
  if (onAvatarBuy) onAvatarBuy(success);
  if (!success) {
    if (reply.Success()) Dbg::LogError("The add reply names no avatar");
    // The naming window stays until the player has answered the failure popup and is closed from
    // there.
    KVRTWindowManager::QueuePopupOK(LocalizationChartData::GetString("17638"), LocalizationChartData::GetString("17637"),
                                    [](const std::string&) {
                                      if (UI_Window_CreateAName* naming = UI_Window_CreateAName::instance())
                                        naming->Close();
                                    });
    return;
  }
  const std::shared_ptr<AvatarInfo> added = reply.AvatarInfo;
  _createdAvatarId = added->invId;
  if (!_openedFromTokenUpgrade.empty()) added->addUpgrade(_openedFromTokenUpgrade);
  // The token leaves the local inventory only here, after a confirmed success, so a failed request
  // does not cost it.
  if (_openedFromTokenInfo) UserInfo::Me::RemoveDenAccessoryFromInventory(_openedFromTokenInfo->invId);
  // The switch comes before the level load below, so the player enters with the new animal.
  AvatarManager::AvatarSwitch(added);
  Dbg::Log("#AvatarCreate# New animal " + added->defID() + " under " + std::to_string(added->invId));
  // The first follow-up that is set wins: a level before a party, a party before a hunt. With none
  // set, the player stays in the present room.
  if (!_postBuyLevelDefID.empty()) {
    if (Avatar_Local* local = Avatar_Local::instance())
      if (Actor_Mover_World* mover = local->Mover()) mover->SetState(ActorMoverState::WorldExitTransitionNoSync);
    RoomManager::LoadLevel(_postBuyLevelDefID);
  } else if (_postBuyPartyDef) {
    RoomManager::LoadPartyLevel(_postBuyPartyDef->defID, false);
  } else if (_postBuyTreasureHuntDef) {
    if (auto* hunts = Engine::FindObjectOfType<MiniGames::TreasureHunt::TreasureHunts_UI_Manager_Old>())
      hunts->HandleBtnClicked_StartHunt(_postBuyTreasureHuntDef);
  }
}

// The listener serves one request and is removed on any outcome. The loading group is hidden in
// both cases, so a failure leaves the window usable.
void UI_Window_AvatarCreate::OnBundleBuyMessage(BundleBuyMessage& reply) {
  ListenFor(NetworkEventID::OnBundleBuy, false);
  if (reply.Success()) {
    UI_Popup_Particles::Open(UI_Popup_Particles::Style::Stars, nullptr);
    KVRTWindowManager::CloseAll(true, nullptr);
  } else {
    Dbg::LogError("OnBundlePurchase Unsuccessful");
  }
  CreateShow(groupLoading, false);
}

// --- life cycle ---

void UI_Window_AvatarCreate::BindButtons() {
  // OnOpen calls this at every opening. Without the flag, a window opened twice would run each
  // handler twice per click.
  if (buttonsBound_) return;
  buttonsBound_ = true;
  const Ref<CreateWindowT> self(this);
  const std::pair<Engine::UIButton*, void (CreateWindowT::*)()> bound[] = {
      {buttonBuy.get(), &CreateWindowT::BtnClicked_CreateAvatar},
      {playButton.get(), &CreateWindowT::BtnClicked_Play},
      {buttonLoginExisting.get(), &CreateWindowT::BtnClicked_CreateAccount_LogIntoExistingAccount}};
  for (const auto& [button, handler] : bound)
    if (button)
      button->onClick.Add([self, handler = handler] {
        if (CreateWindowT* w = self.get()) (w->*handler)();
      });
  // These buttons have no member of their own and are matched by object name. Renaming one in the
  // layout silently cuts it off from its handler.
  const std::pair<const char*, void (CreateWindowT::*)()> named[] = {
      {"btn_Zoom", &CreateWindowT::BtnClicked_Zoom},
      {"btn_ColorSwap", &CreateWindowT::BtnClicked_BundleAccessoryColorSwap},
      {"btn_Next", &CreateWindowT::BtnClicked_CreateAccount_Next},
      {"btn_Switch", &CreateWindowT::BtnClicked_Switch}};
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true))
    for (const auto& [name, handler] : named)
      if (button->gameObject()->name() == name)
        button->onClick.Add([self, handler = handler] {
          if (CreateWindowT* w = self.get()) (w->*handler)();
        });
}

void UI_Window_AvatarCreate::MOnEnable() {
  KVRTWindow::MOnEnable();
  instance_ = this;
  ListenFor("OnCurrencyUpdate", true);
}

void UI_Window_AvatarCreate::MStart() {
  KVRTWindow::MStart();
  CreateShow(groupNameBadge, false);
}

// Gives up the current-window role and destroys what the visit built, the hidden previews kept by
// DestroyAvatar included.
void UI_Window_AvatarCreate::MOnDisable() {
  KVRTWindow::MOnDisable();
  if (UI_Window_CreateAName* naming = UI_Window_CreateAName::instance()) naming->randomizeOnEnable = true;
  if (instance_.get() == this) instance_ = nullptr;
  ListenFor("OnCurrencyUpdate", false);
  // Only children with an ActorMesh go; other objects under the dais parent stay for the next
  // visit. Counting down keeps the indices right while children leave.
  if (avatarParent)
    for (int i = avatarParent->childCount() - 1; i >= 0; --i)
      if (Engine::GameObject* child = avatarParent->GetChild(i)->gameObject(); child->GetComponent<ActorMesh>())
        Engine::Object::Destroy(child);
  pageSystemInfo->ForceDestroy();
}

void UI_Window_AvatarCreate::MOnDestroy() {
  KVRTWindow::MOnDestroy();
  if (instance_.get() == this) instance_ = nullptr;
}

// Brings buttons and groups into line with the state every frame, so the methods that change that
// state needn't touch them.
void UI_Window_AvatarCreate::MUpdate() {
  KVRTWindow::MUpdate();
  const bool anyButton = !pageSystemInfo->GetPageItemAssets<UI_Btn_AvatarSelect>().empty();
  if (playButton) playButton->gameObject()->SetActive(anyButton);
  CreateShow(groupLogIn, !UserInfo::Me::NeedsFastPass());
  // Shown from the second colour on: index 0 hides these objects, 1 and above show them.
  CreateShowAll(groupOnIfMemberColorIndexSelected, _bundleColorIndex > 0);
  ActorBase* preview = _spawnedAvatar.get();
  // Without a preview the buttons keep their last state. OnCloseComplete switches them off, so
  // they stay off until an animal is on the dais.
  if (!preview) return;
  const UI_Actor_LoadingSpiral* spiral = preview->ActorUILoadingSpiral();
  const bool spinning = spiral && spiral->groupLoadingSpiral && spiral->groupLoadingSpiral->activeSelf();
  // Buttons are held only while the window is opening, and then only if the spiral is absent or
  // turning or the window is closing as well. Once IsOpening is false they are enabled, whatever
  // the spiral does.
  const bool held = IsOpening() && (!spiral || spinning || IsClosing());
  const bool enabled = !held;
  CreateEnable(buttonBuy, enabled);
  CreateEnable(playButton, enabled);
  CreateEnable(buttonLoginExisting, enabled);
  // A token opening has no price to show, even when the buttons are enabled.
  CreateShow(groupPriceTag, enabled && !openedFromToken());
}

void UI_Window_AvatarCreate::OnOpen() {
  // Binding must be repeatable, as this method runs at each opening; buttonsBound_ takes care of
  // that.
  BindButtons();
  KVRTWindow::OnOpen();
  instance_ = this;
  // The window's camera takes over from the player's. OnClose switches this one off, but the
  // player's camera returns only in OnCloseComplete.
  if (camera3D) camera3D->SetEnabled(true);
  if (PlayerCamera* player = PlayerCamera::instance())
    if (Engine::Camera* camera = player->CachedCamera()) camera->SetEnabled(false);
  CreateShow(groupBundleOn, false);
  CreateShow(groupBundleOff, true);
  SetBundleAvailable(false);
  if (bundleToggle)
    bundleToggle->Setup("on", [self = Ref<CreateWindowT>(this)](const std::string& state) {
      if (self) self->OnBundleToggled(state);
    });
  if (UI_HUD* hud = UI_HUD::instance()) hud->Loading(false);
  // Someone not logged in starts the account flow whatever the mode. A logged-in user needs the
  // extra setup only outside the purchase modes.
  if (!NetworkManager::IsLoggedIn()) {
    StartCoroutine(AccountStartRoutine(this));
  } else if (!selectionMode.IsPurchase()) {
    SetLoggedIn();
  }
  if (UI_Window_InventorySelection::exists) UI_Window_InventorySelection::ShowGroupHide(false);
  HideUI(false, false);
  // The reply to an add request is heard from here until OnClose, so NameChosenRoutine does not
  // register for it.
  ListenFor(NetworkEventID::OnAvatarBuy, true);
  if (pendingCreateAccountMode_) ApplyCreateAccountMode();
}

void UI_Window_AvatarCreate::OnClose() {
  KVRTWindow::OnClose();
  if (camera3D) camera3D->SetEnabled(false);
  ListenFor(NetworkEventID::OnAvatarBuy, false);
  if (UI_Window_Currency::instance()) KVRTWindowManager::CloseWindow(UI_Window_Currency::_windowId, true, false);
  if (UI_Window_InventorySelection::exists) {
    UI_Window_InventorySelection::ShowGroupHide(true);
    UI_Window_InventorySelection::BuildButtons();
  }
  // Purchase is the resting mode, so an account or token mode does not carry over into the next
  // opening.
  selectionMode.mode = CreateMode::Purchase;
  CoreMessageManager::SendMessage("AvatarSelectionClose");
  if (instance_.get() == this) instance_ = nullptr;
}

// Grid items and preview are cleared here and not in OnClose, so they remain until the closing has
// finished.
void UI_Window_AvatarCreate::OnCloseComplete() {
  KVRTWindow::OnCloseComplete();
  pageSystemInfo->ClearAccessories();
  DestroyAvatar();
  if (PlayerCamera* player = PlayerCamera::instance())
    if (Engine::Camera* camera = player->CachedCamera()) camera->SetEnabled(true);
  CreateEnable(buttonBuy, false);
  CreateEnable(playButton, false);
  CreateEnable(buttonLoginExisting, false);
}

void UI_Window_AvatarCreate::OnBackButton() {
  // Back is ignored while something loads, because a request or a window may still be on its way.
  if (CreateActive(groupLoading)) return;
  if (selectionMode.mode == CreateMode::AccountCreation) {
    BtnClicked_CreateAccount_LogIntoExistingAccount();
    return;
  }
  // In the other modes, a user who still needs the fast pass has no animal to return with, so back
  // does not close the window.
  if (!UserInfo::Me::NeedsFastPass()) Close();
}
