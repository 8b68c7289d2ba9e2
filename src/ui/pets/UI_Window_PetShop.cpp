/*
 * Runs the pet shop: a tile list of pets, a 3D preview of the chosen one, and the steps from list
 * to customizing to naming. The static Open loads the window, picks the first menu and calls
 * Setup, which builds the tiles and starts PreviewRoutine for the initial pet. Waiting routines
 * poll _instance or a Ref again on each pass, because the window can close while they are
 * suspended. GotoMenu drives the steps and the loading cover, MUpdate counts down the timers, and
 * the buy reply reaches OnBuy through a listener held from OnOpen to OnClose.
 */
#include "ui/pets/UI_Window_PetShop.h"

#include <utility>

#include "actors/ActorBase.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/PurchasableDef.h"
#include "economy/StoreManager.h"
#include "engine/Animation.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/WidgetKit.h"
#include "model/GiftInfo.h"
#include "model/PetInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/replies/pet/PetMessages.h"
#include "net/requests/PetXtHandler.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "ui/customize/UI_Popup_PetAdoption.h"
#include "ui/customize/UI_Window_AnimalSwitch.h"
#include "ui/framework/FrameworkWindows.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UIWindowId.h"
#include "ui/gifts/UI_Popup_Gift.h"
#include "ui/hud/UI_HUD.h"
#include "ui/hud/UI_PageSystem.h"
#include "ui/hud/UI_PageSystemPage.h"
#include "ui/inventory/UI_InventoryItem.h"
#include "ui/pets/UI_Window_PetShop_CreateName.h"
#include "ui/pets/UI_Window_PetShop_Customize.h"
#include "ui/stores/UI_ShopItem.h"
#include "ui/stores/UI_Window_Currency.h"
#include "util/SharedUtils.h"
#include "actors/AvatarManager.h"
#include "world/RoomManager.h"

namespace {

constexpr const char* kPetShopPreviewTemplate = "30212";
constexpr const char* kPetShopLayer = "UI3D";
constexpr float kPetShopSlideSeconds = 0.35f;
constexpr float kPetShopCurrencySlideSeconds = 0.5f;
// Counted in passes of PreviewRoutine's wait loop, starting once the window is active and its page
// system is initialized.
constexpr int kPetShopTileFrames = 60;

// An unset part is skipped, so the menu code can switch parts without testing for them first.
void ShowPetShopPart(const Engine::Ref<Engine::GameObject>& part, bool on) {
  if (part) part->SetActive(on);
}

void ShowPetShopButton(const Engine::Ref<Engine::UIButton>& button, bool on) {
  if (button && button->gameObject()) button->gameObject()->SetActive(on);
}

void PlayPetShopSound(const Engine::Ref<CoreAudioSource>& sound) {
  if (sound) sound->Play();
}

// Tweens one axis set of a transform (local position x, or local Euler angles) to an end value.
void PetShopSlideX(const Engine::Ref<Engine::Transform>& target, float x, float seconds, Engine::Ease ease) {
  if (!target) return;
  const Engine::Ref<Engine::Transform> t = target;
  Engine::Tween::To([t]() -> Engine::TweenValue { return Engine::TweenValue{{t ? t->localPosition().x : 0.0f, 0, 0, 0}}; },
                    [t](const Engine::TweenValue& v) {
                      // Just x is written back, so y and z keep whatever values they have at that
                      // moment. The Ref is resolved again on each step, and the step is skipped if
                      // the transform is gone.
                      if (Engine::Transform* at = t.get()) {
                        Engine::Vector3 p = at->localPosition();
                        p.x = v.v[0];
                        at->SetLocalPosition(p);
                      }
                    },
                    Engine::TweenValue{{x, 0, 0, 0}}, 1, seconds)
      ->SetEase(ease)
      .SetTarget(t.get());
}

// Turns about y from a start angle taken once, before the tween begins. Angles above 180 are
// brought below zero so the turn takes the short way: a menu resting at -25 may read as 335, which
// becomes -25 again, and turning to 25 then covers 50 degrees instead of swinging back through
// 310.
void PetShopTurnY(const Engine::Ref<Engine::Transform>& target, float y, float seconds) {
  if (!target) return;
  const Engine::Ref<Engine::Transform> t = target;
  float from = t->localEulerAngles().y;
  if (from > 180) from -= 360;
  Engine::Tween::To([from]() -> Engine::TweenValue { return Engine::TweenValue{{from, 0, 0, 0}}; },
                    [t](const Engine::TweenValue& v) {
                      // Writes x and z as 0, so a tilt on those axes is lost once the tween runs.
                      if (Engine::Transform* at = t.get()) at->SetLocalEulerAngles(Engine::Vector3(0, v.v[0], 0));
                    },
                    Engine::TweenValue{{y, 0, 0, 0}}, 1, seconds)
      ->SetEase(Engine::Ease::InOutCubic)
      .SetTarget(t.get());
}

Engine::Animation* PetShopAnimationOf(ActorBase* model) {
  return model && model->gameObject() ? model->gameObject()->GetComponentInChildren<Engine::Animation>(true) : nullptr;
}



// Every entry of the list has its tile (the backgrounds the preview colours are the tiles').
bool PetShopTilesBuilt(const PageSystemInfo& list) {
  const auto entries = list.GetPageItemAssets<UI_ShopItem>();
  // An empty list counts as not built, so PreviewRoutine runs into its pass limit instead of going
  // ahead at once.
  if (entries.empty()) return false;
  for (const UI_ShopItem* entry : entries)
    if (!entry || !entry->InvItem()) return false;
  return true;
}

}  // namespace

// Pairs field names with members for the bundle component. The copy constructor below carries over
// the same set, so a field added here needs a line there too, or copies of the window will lack
// it.
Engine::MemberTable UI_Window_PetShop::MakeMemberTable() {
  using P = UI_Window_PetShop;
  return Engine::MemberTableBuilder<P>("UI_Window_PetShop")
      .Base<KVRTWindow>()
      .Field("pageSystemParent", &P::pageSystemParent)
      .Field("shopItemTemplate", &P::shopItemTemplate)
      .Field("spawnedPetParent", &P::spawnedPetParent)
      .Field("layer3D", &P::layer3D)
      .Field("tweenCamera", &P::tweenCamera)
      .Field("transformPetRight", &P::transformPetRight)
      .Field("transformPetLeft", &P::transformPetLeft)
      .Field("tween", &P::tween)
      .Field("petMenuRot", &P::petMenuRot)
      .Field("groupLoading", &P::groupLoading)
      .Field("groupLoadingSpawnedPet", &P::groupLoadingSpawnedPet)
      .Field("groupButtonNext", &P::groupButtonNext)
      .Field("groupPriceTag", &P::groupPriceTag)
      .Field("buttonNext", &P::buttonNext)
      .Field("buttonBack", &P::buttonBack)
      .Field("labelPriceTag", &P::labelPriceTag)
      .Field("spriteBG", &P::spriteBG)
      .Field("spriteCurrency", &P::spriteCurrency)
      .Field("avatarSpawnSound", &P::avatarSpawnSound)
      .Field("pcEnterSound", &P::pcEnterSound)
      .Field("pcExitSound", &P::pcExitSound)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_PetShop);

UI_Window_PetShop::UI_Window_PetShop() : pageSystemInfo(std::make_shared<PageSystemInfo>()) {}

// The copy gets its own PageSystemInfo because that object points back to one window through
// petShopWindow; sharing it would tie two windows to one tile list. Run-time state such as
// listening_, buttonsBound_ and the spawned pet is left to its defaults, so the copy binds its
// buttons and registers its listener itself.
UI_Window_PetShop::UI_Window_PetShop(const UI_Window_PetShop& other)
    : KVRTWindow(other),
      pageSystemInfo(std::make_shared<PageSystemInfo>()),
      pageSystemParent(other.pageSystemParent),
      shopItemTemplate(other.shopItemTemplate),
      spawnedPetParent(other.spawnedPetParent),
      layer3D(other.layer3D),
      tweenCamera(other.tweenCamera),
      transformPetRight(other.transformPetRight),
      transformPetLeft(other.transformPetLeft),
      tween(other.tween),
      petMenuRot(other.petMenuRot),
      groupLoading(other.groupLoading),
      groupLoadingSpawnedPet(other.groupLoadingSpawnedPet),
      groupButtonNext(other.groupButtonNext),
      groupPriceTag(other.groupPriceTag),
      buttonNext(other.buttonNext),
      buttonBack(other.buttonBack),
      labelPriceTag(other.labelPriceTag),
      spriteBG(other.spriteBG),
      spriteCurrency(other.spriteCurrency),
      avatarSpawnSound(other.avatarSpawnSound),
      pcEnterSound(other.pcEnterSound),
      pcExitSound(other.pcExitSound) {}

// Covers a window destroyed while still listening; after OnClose listening_ is false and the
// listener isn't removed twice. _instance is cleared only when it is this window, so another shop
// that has taken over keeps its place.
UI_Window_PetShop::~UI_Window_PetShop() {
  if (listening_) CoreMessageManager::RemoveListener("Network.pb", this, &UI_Window_PetShop::OnBuy);
  if (_instance.get() == this) _instance = nullptr;
}

// Records the request even when no shop is open; the cover itself changes only if there is a
// current instance.
void UI_Window_PetShop::Loading(bool on) {
  loadingCalls.push_back(on);
  if (UI_Window_PetShop* shop = _instance.get()) shop->SetLoading(on);
}

// Opens the bundled window in a coroutine and fills it in the callback, so the shop isn't
// necessarily there when this returns. The arguments are moved into the callback to outlive the
// call. One pet alone starts at CUSTOMIZE, as there is nothing to choose from; other list sizes
// start at SHOP.
void UI_Window_PetShop::Open(Purchasables purchasables, std::string storeDefId, std::shared_ptr<PurchasableDef> initial,
                             std::shared_ptr<GiftInfo> gift) {
  GCR* gcr = GCR::instance();
  if (!gcr) return;
  gcr->StartCoroutine(KVRTWindowManager::OpenBundledWindow(
      _windowId,
      [purchasables = std::move(purchasables), storeDefId = std::move(storeDefId), initial = std::move(initial),
       gift = std::move(gift)](KVRTWindow* window) {
        auto* shop = dynamic_cast<UI_Window_PetShop*>(window);
        if (!shop) return;
        // Set before Setup, because the routines started from there look at _instance:
        // AffordabilityRoutine ends at once if it finds none, and PreviewRoutine would keep
        // waiting.
        _instance = shop;
        shop->GotoMenu(purchasables.size() == 1 ? Menu::CUSTOMIZE : Menu::SHOP);
        shop->Setup(purchasables, storeDefId, initial, gift);
        // A shop that is already open or on its way just gets the new content. The base class is
        // named in the call because the shop's own Open overloads take pets or a gift.
        if (!shop->IsOpen() && !shop->IsOpening()) {
          shop->OpenOnStart = false;
          shop->KVRTWindow::Open(false);
        }
      },
      &KVRTWindowManager::FindWindowOf<UI_Window_PetShop>));
}

void UI_Window_PetShop::Open(std::shared_ptr<PurchasableDef> purchasable, std::string storeDefId,
                             std::shared_ptr<PurchasableDef> initial) {
  Open(Purchasables{std::move(purchasable)}, std::move(storeDefId), std::move(initial), nullptr);
}

// The gift's pet is passed both as the sole entry and as the initial one, so the shop starts at
// CUSTOMIZE with the preview under way. A null gift ends in the same error as an item id without a
// def.
void UI_Window_PetShop::Open(std::shared_ptr<GiftInfo> gift) {
  const auto purchasable = gift ? SharedUtils::GetPurchasableDefFromDefID(gift->itemDefId) : nullptr;
  if (!purchasable) {
    Dbg::LogError("ERROR: Cannot find PurchasableDef from GiftInfo");
    return;
  }
  Open(Purchasables{purchasable}, "", purchasable, std::move(gift));
}

// Reads the record from the live model, so it is null until a preview exists, and also when the
// model's record is not a pet. The waiting routines use this as their signal, and redeeming and
// purchasing take the pet's current state from here.
std::shared_ptr<PetInfo> UI_Window_PetShop::spawnedPetInfo() const {
  ActorBase* model = spawnedPetObject.get();
  return model ? std::dynamic_pointer_cast<PetInfo>(model->info()) : nullptr;
}

void UI_Window_PetShop::Setup(Purchasables purchasables, std::string storeDefId, std::shared_ptr<PurchasableDef> initial,
                              std::shared_ptr<GiftInfo> gift) {
  _purchasableDefs = std::move(purchasables);
  storeDefID = std::move(storeDefId);
  _initialPurchasableDef = std::move(initial);
  _customizableGiftInfo = std::move(gift);
  SpawnPets();
}

// Changes the store id and rebuilds the tiles; the pets, initial choice and gift of the earlier
// Setup stay in force.
void UI_Window_PetShop::Setup(std::string storeDefId) {
  storeDefID = std::move(storeDefId);
  SpawnPets();
}

// Rebuilds the list of owned def ids from the user's pets, then the tiles, then previews the
// initial pet. Owned ids are cleared first, so repeated calls don't pile up duplicates.
void UI_Window_PetShop::SpawnPets() {
  BindButtons();
  userItemDefIDs.clear();
  if (const auto me = UserInfo::Me::User())
    for (const auto& pet : me->Pets())
      if (pet && pet->Def()) userItemDefIDs.push_back(pet->Def()->defID);
  // The back pointer and the parent must be in place before CreatePageSystem receives this object.
  // Without a parent of its own the list hangs under the window's transform.
  pageSystemInfo->petShopWindow = this;
  pageSystemInfo->pageSystemParent = pageSystemParent ? pageSystemParent : Engine::Ref<Engine::Transform>(transform());
  PageSystemInfo::CreatePageSystem(pageSystemInfo, _purchasableDefs, shopItemTemplate.get(), 0);
  std::shared_ptr<PurchasableDef> initial;
  // Compares pointers, not ids: the initial def has to be the same object as an entry of the list.
  // Without a match no preview is started here.
  for (const auto& entry : _purchasableDefs)
    if (entry == _initialPurchasableDef) initial = entry;
  if (initial) SpawnSelectedPet(initial);
}

// Starts two routines that run side by side: the first builds the model, the second waits for a
// spawned pet and the currency window before checking the price.
void UI_Window_PetShop::SpawnSelectedPet(const std::shared_ptr<PurchasableDef>& purchasable) {
  GCR* gcr = GCR::instance();
  if (!gcr || !purchasable) return;
  gcr->StartCoroutine(PreviewRoutine(this, purchasable));
  gcr->StartCoroutine(AffordabilityRoutine());
}

// Waits for the tiles, marks the chosen one, sends the old pet out and builds the new one. Both
// arguments are held by value, since references could dangle once the coroutine is suspended.
Engine::Routine UI_Window_PetShop::PreviewRoutine(Engine::Ref<UI_Window_PetShop> shop,
                                                  std::shared_ptr<PurchasableDef> purchasable) {
  for (int tileFrames = 0;;) {
    UI_Window_PetShop* s = shop.get();
    if (!s) co_return;
    if (_instance && s->gameObject()->activeInHierarchy() && s->pageSystemInfo->initialized()) {
      // Tiles that never come (an entry without a record) hold the preview a second at most.
      if (PetShopTilesBuilt(*s->pageSystemInfo) || ++tileFrames > kPetShopTileFrames) break;
    }
    co_yield nullptr;
  }
  // The routine doesn't suspend again from here on, so the window is fetched once and used to the
  // end.
  UI_Window_PetShop* s = shop.get();
  PlayPetShopSound(s->avatarSpawnSound);
  for (UI_ShopItem* entry : s->pageSystemInfo->GetPageItemAssets<UI_ShopItem>()) {
    UI_InventoryItem* tile = entry ? entry->InvItem() : nullptr;
    if (!tile || !tile->spriteBG) continue;
    // The chosen tile turns light blue and the others go back to cream, which also clears the mark
    // of the previous choice.
    tile->spriteBG->color = entry->purchasableDef == purchasable ? SharedUtils::SetColor(99, 210, 255)
                                                                  : SharedUtils::SetColor(255, 237, 204);
  }
  if (s->spawnedPetObject) s->spawnedPetAvatarToDestroy = s->spawnedPetObject;
  // A positive timer means an earlier pet is still playing its exit. Then the whole stage is
  // emptied at once so quick choices don't stack models: with A leaving, B on show and C chosen, A
  // and B both go and C enters alone. Otherwise the current pet gets its exit animation.
  if (s->_petDestroyTimer > 0) {
    s->DestroySpawnedPets();
  } else if (ActorBase* outgoing = s->spawnedPetAvatarToDestroy.get()) {
    s->AnimatePetInOut(outgoing, true);
  }
  s->purchasableDefSelected = purchasable;
  const auto pet = PetInfo::CreateDefault(std::dynamic_pointer_cast<AvatarDef>(purchasable));
  if (!pet) {
    Dbg::LogError("#PetShop# No pet record for " + purchasable->defID);
    co_return;
  }
  // The callback receives the finished model as its argument and must not rely on
  // spawnedPetObject, which is assigned further down.
  ActorBase* model = AvatarManager::CreateAvatarNow(
      kPetShopPreviewTemplate, pet, Engine::Vector3(0, 0, 0), Engine::Quaternion::identity(),
      [shop](ActorBase* built) {
        if (UI_Window_PetShop* owner = shop.get()) owner->OnPetSpawnedFinished(built);
      },
      nullptr);
  if (model && s->spawnedPetParent) {
    // The parent comes first, because the position and scale that follow are relative to it.
    model->transform()->SetParent(s->spawnedPetParent.get(), false);
    model->transform()->SetLocalPosition(Engine::Vector3(0, -100, 0));
    model->transform()->SetLocalScale(Engine::Vector3(1, 1, 1));
    SharedUtils::SetLayer(model->gameObject(), s->spawnedPetParent->gameObject(), true);
    // The rotation for the pet's def goes on the first child, leaving the model's root alone; the
    // count is tested because GetChild(0) needs a child.
    if (model->transform()->childCount() > 0 && pet->Def())
      SharedUtils::SetDaisRotation(model->transform()->GetChild(0), *pet->Def(), false);
  }
  // From here spawnedPetInfo answers for the new pet, which is what AffordabilityRoutine and
  // TryOpenCurrencyWindow are polling for.
  s->spawnedPetObject = model;
  s->ShowPriceTag(*purchasable);
  Dbg::Log("#PetShop# Previewing " + purchasable->defID);
}

// Shows the cost, colour and currency icon of a pet. When no price group is set, the window's own
// object is handed to the store manager in its place.
void UI_Window_PetShop::ShowPriceTag(const PurchasableDef& purchasable) {
  if (labelPriceTag) labelPriceTag->text = SharedUtils::FormatNumber(purchasable.GetCost());
  StoreManager::UpdatePriceTagColor(purchasable, spriteBG.get(), labelPriceTag.get(),
                                    groupPriceTag ? groupPriceTag.get() : gameObject());
  if (spriteCurrency) SharedUtils::SetCurrencyIcon(purchasable.CurrencyType(), spriteCurrency.get(), 0);
}

// Waits until the currency window and a spawned pet with a def both exist, then has the price
// checked. It reads _instance afresh on each pass, so it gives up when the shop closes.
Engine::Routine UI_Window_PetShop::AffordabilityRoutine() {
  for (;;) {
    UI_Window_PetShop* shop = _instance.get();
    const auto pet = shop ? shop->spawnedPetInfo() : nullptr;
    if (UI_Window_Currency::instance() && pet && pet->Def()) break;
    if (!shop) co_return;
    Dbg::Log("Spinning");
    co_yield nullptr;
  }
  // No suspension lies between the loop's last test and this line, so the instance, pet and def
  // found there still hold.
  const std::shared_ptr<IPurchasable> def = _instance->spawnedPetInfo()->Def();
  // With advanced shopping off the check is for a single pet; otherwise the number chosen in the
  // naming window is passed along.
  if (UserInfo::Me::AdvancedShoppingOff())
    UI_Window_Currency::instance()->CheckCanAfford(def);
  else
    UI_Window_Currency::instance()->CheckCanAfford(def, UI_Window_PetShop_CreateName::numOfPets);
}

// Holds the currency window back until a previewed pet can supply its def. AffordabilityRoutine in
// turn waits for the window opened here, so the two finish in that order on a first opening.
Engine::Routine UI_Window_PetShop::TryOpenCurrencyWindow(Engine::Ref<UI_Window_PetShop> shop) {
  for (;;) {
    UI_Window_PetShop* s = shop.get();
    if (!s) co_return;
    if (const auto pet = s->spawnedPetInfo(); pet && pet->Def()) {
      UI_Window_Currency::Open(CurrencyType::Gems, false, -1, UI_Window_Currency::CurrencyWindowFormat::PetShop,
                               pet->Def());
      co_return;
    }
    co_yield nullptr;
  }
}

void UI_Window_PetShop::OnPetSpawnedFinished(ActorBase* model) {
  if (!model) return;
  const auto pet = std::dynamic_pointer_cast<PetInfo>(model->info());
  const auto def = pet ? pet->Def() : nullptr;
  if (def) {
    const std::string& name = def->defName;
    // These pets are set 0.3 lower on the stage. The match is a case-sensitive substring, so a def
    // name merely containing one of the words is lowered too. It happens before the enter
    // animation starts.
    if (name.find("Dove") != std::string::npos || name.find("Snowy_Owl") != std::string::npos ||
        name.find("Phantom") != std::string::npos)
      if (Engine::Animation* animation = PetShopAnimationOf(model))
        animation->transform()->SetLocalPosition(Engine::Vector3(0, -0.3f, 0));
  }
  AnimatePetInOut(model, false);
}

// Plays the exit or enter animation with its sound. An exit also sets the timer after which
// MUpdate destroys the model: the clip's length, or 0 when there is no model animation or clip, so
// that the pet goes on the next update instead of staying for good.
void UI_Window_PetShop::AnimatePetInOut(ActorBase* model, bool exit) {
  Engine::Animation* animation = PetShopAnimationOf(model);
  if (exit) {
    _petDestroyTimer = 0;
    if (animation && animation->Play("petExit", Engine::PlayMode::StopAll))
      if (Engine::AnimationState* state = animation->GetState("petExit")) _petDestroyTimer = state->length();
    PlayPetShopSound(pcExitSound);
    return;
  }
  // Undoes the turn left over from the previous pet, so the new one enters facing the same way
  // each time.
  if (spawnedPetParent) spawnedPetParent->SetLocalRotation(Engine::Quaternion::identity());
  if (animation) animation->Play("petEnter", Engine::PlayMode::StopAll);
  PlayPetShopSound(pcEnterSound);
}

// Clears the stage itself, not just the two models the window tracks. Children are taken from the
// last to the first so that a removal can't shift the indices still to come. The timer goes to -1,
// which MUpdate reads as no exit pending.
void UI_Window_PetShop::DestroySpawnedPets() {
  if (spawnedPetParent)
    for (int i = spawnedPetParent->childCount() - 1; i >= 0; --i)
      Engine::Object::Destroy(spawnedPetParent->GetChild(i)->gameObject());
  spawnedPetObject = nullptr;
  spawnedPetAvatarToDestroy = nullptr;
  _petDestroyTimer = -1;
}

// Switches step: covers the window, opens the step's own window and closes the other one. For
// CREATENAME and CUSTOMIZE the cover stays until OnMenuDownloaded; SHOP has no window to wait for,
// so it moves the camera and lifts the cover right here.
void UI_Window_PetShop::GotoMenu(Menu menu) {
  // Open calls GotoMenu before OnOpen has run on a new window, so the buttons are bound here as
  // well; repeated calls return early.
  BindButtons();
  currentMenu = menu;
  ShowPetShopPart(groupLoading, true);
  // Keeps Back disabled for about a second, counted down in MUpdate, so a double click doesn't go
  // back two steps.
  _backButtonEnableTimer = 1;
  const Engine::Ref<UI_Window_PetShop> self(this);
  auto downloaded = [self](KVRTWindow* window) {
    if (UI_Window_PetShop* shop = self.get()) shop->OnMenuDownloaded(window);
  };
  switch (menu) {
    case Menu::CREATENAME:
      KVRTWindowManager::OpenWindow(UIWindowId::PetShop_CreateName, downloaded);
      KVRTWindowManager::CloseWindow(UIWindowId::PetShop_Customize, true, false);
      break;
    case Menu::CUSTOMIZE:
      KVRTWindowManager::OpenWindow(UIWindowId::PetShop_Customize, downloaded);
      KVRTWindowManager::CloseWindow(UIWindowId::PetShop_CreateName, true, false);
      break;
    case Menu::SHOP:
      KVRTWindowManager::CloseWindow(UIWindowId::PetShop_CreateName, true, false);
      KVRTWindowManager::CloseWindow(UIWindowId::PetShop_Customize, true, false);
      MoveCamera(transformPetRight.get());
      ShowPetShopPart(groupLoading, false);
      break;
  }
  TweenWindow();
  // From CUSTOMIZE there is a way back only if the list holds more than one pet. BtnClicked_Close
  // relies on this: a hidden Back button means it closes without asking.
  const bool back = menu == Menu::CREATENAME || (menu == Menu::CUSTOMIZE && _purchasableDefs.size() > 1);
  ShowPetShopButton(buttonBack, back);
  ShowPetShopPart(groupButtonNext, menu == Menu::SHOP);
  Dbg::Log("#PetShop# Menu " + std::to_string(static_cast<int>(menu)));
}

// Goes by currentMenu and not by the window it is given, since the player may have moved on during
// the download. If they are back at SHOP, the camera is left where GotoMenu sent it.
void UI_Window_PetShop::OnMenuDownloaded(KVRTWindow*) {
  TweenWindow();
  if (currentMenu == Menu::CREATENAME) KVRTWindowManager::CloseWindow(UIWindowId::PetShop_Customize, true, false);
  if (currentMenu == Menu::CUSTOMIZE) KVRTWindowManager::CloseWindow(UIWindowId::PetShop_CreateName, true, false);
  if (currentMenu != Menu::SHOP) MoveCamera(transformPetLeft.get());
  ShowPetShopPart(groupLoading, false);
}

// Runs once on the switch and again after the download. The end values depend on currentMenu
// alone, so the second run heads for the same place: -1100 and -25 degrees off the list, 0 and 25
// degrees on it.
void UI_Window_PetShop::TweenWindow() {
  if (currentMenu != Menu::SHOP) {
    PetShopSlideX(tween, -1100, kPetShopSlideSeconds, Engine::Ease::InOutCubic);
    PetShopTurnY(petMenuRot, -25, kPetShopSlideSeconds);
  } else {
    PetShopSlideX(tween, 0, kPetShopSlideSeconds, Engine::Ease::InOutCubic);
    PetShopTurnY(petMenuRot, 25, kPetShopSlideSeconds);
  }
}

// Moves the camera's world position and leaves its rotation alone. Start and end are copied up
// front, so moving the target later doesn't bend the path.
void UI_Window_PetShop::MoveCamera(Engine::Transform* target) {
  if (!tweenCamera || !target) return;
  const Engine::Ref<Engine::Transform> camera = tweenCamera;
  const Engine::Vector3 from = camera->position();
  const Engine::Vector3 to = target->position();
  Engine::Tween::To([from]() -> Engine::TweenValue { return Engine::TweenValue{{from.x, from.y, from.z, 0}}; },
                    [camera](const Engine::TweenValue& v) {
                      if (Engine::Transform* t = camera.get()) t->SetPosition(Engine::Vector3(v.v[0], v.v[1], v.v[2]));
                    },
                    Engine::TweenValue{{to.x, to.y, to.z, 0}}, 3, kPetShopSlideSeconds)
      ->SetEase(Engine::Ease::InOutCubic)
      .SetTarget(camera.get());
}

void UI_Window_PetShop::BtnClicked_Next() {
  switch (currentMenu) {
    case Menu::SHOP:
      GotoMenu(Menu::CUSTOMIZE);
      if (UI_Window_Currency* currency = UI_Window_Currency::instance())
        currency->EditWindow(0, 0, 0, kPetShopCurrencySlideSeconds, UI_Window_Currency::EditWindowEnum::PositionLocal);
      break;
    case Menu::CUSTOMIZE:
      // A gift skips naming and purchase: the eye, body and pattern ids of the previewed pet go
      // straight to the gift popup. Without a gift the next step is CREATENAME.
      if (!_customizableGiftInfo) {
        GotoMenu(Menu::CREATENAME);
        break;
      }
      if (UI_Popup_Gift* gift = UI_Popup_Gift::instance()) {
        const auto pet = spawnedPetInfo();
        if (pet)
          gift->RedeemCustomizableGift(-1, pet->eyeDefID(), pet->colorEyeDefID(), pet->colorBody1DefID(),
                                       pet->colorBody2DefID(), pet->colorPatternDefID());
        CloseShop();
      } else {
        Dbg::LogError("Gift popup is not open, this should never happen");
      }
      break;
    // Nothing to do here: after naming, the purchase goes through BtnClicked_Purchase.
    case Menu::CREATENAME: break;
  }
}

void UI_Window_PetShop::BtnClicked_Back() {
  switch (currentMenu) {
    case Menu::CREATENAME: GotoMenu(Menu::CUSTOMIZE); break;
    case Menu::CUSTOMIZE:
      GotoMenu(Menu::SHOP);
      // Slides the currency window back to x 420, undoing the move to 0 made on the way to
      // CUSTOMIZE.
      if (UI_Window_Currency* currency = UI_Window_Currency::instance(); currency && currency->IsOpen())
        currency->EditWindow(420, 0, 0, kPetShopCurrencySlideSeconds, UI_Window_Currency::EditWindowEnum::PositionLocal);
      break;
    case Menu::SHOP: BtnClicked_Close(); break;
  }
}

void UI_Window_PetShop::BtnClicked_Close() {
  ShowPetShopPart(groupLoading, true);
  // An unset Back button counts as hidden, so such a window closes without a question.
  const bool backHidden = !buttonBack || !buttonBack->gameObject()->activeSelf();
  if (currentMenu == Menu::SHOP || backHidden) {
    CloseShop();
    return;
  }
  const Engine::Ref<UI_Window_PetShop> self(this);
  // The cover raised above stays up behind the question; OnCloseConfirm lifts it if the player
  // stays.
  KVRTWindowManager::QueuePopupYesNo(
      "33261", "",
      [self](const std::string& answer) {
        if (UI_Window_PetShop* shop = self.get()) shop->OnCloseConfirm(answer);
      },
      "28219", "2561");
}

void UI_Window_PetShop::OnCloseConfirm(const std::string& answer) {
  // Any answer other than btn_yes keeps the shop open.
  if (answer == "btn_yes")
    CloseShop();
  else
    ShowPetShopPart(groupLoading, false);
}

void UI_Window_PetShop::CloseShop() { Close(false, true); }

// Buys the pet as it stands in the preview, customizing included, with the names and count kept in
// the naming window's statics. The local shared pointer keeps the record alive while its raw
// pointer is in use.
void UI_Window_PetShop::BtnClicked_Purchase() {
  const auto pet = spawnedPetInfo();
  const std::shared_ptr<PurchasableDef> def = pet ? pet->Def() : nullptr;
  if (!def) {
    Dbg::LogError("petPurchasableDef is NULL");
    return;
  }
  ShowPetShopPart(groupLoading, true);
  StoreManager::PurchaseItem(def, storeDefID, -1, nullptr, EStoreType::PET, pet.get(), UI_Window_PetShop_CreateName::name1,
                             UI_Window_PetShop_CreateName::name2, UI_Window_PetShop_CreateName::numOfPets, nullptr);
  // If the user can't purchase the pet the cover comes off at once; otherwise it stays until OnBuy
  // lifts it.
  if (!UserInfo::Me::CanPurchase(def.get())) ShowPetShopPart(groupLoading, false);
  Dbg::Log("#PetShop# Purchase of " + def->defID + " asked: " + UI_Window_PetShop_CreateName::name1 + " " +
           UI_Window_PetShop_CreateName::name2);
}

// Handles the server's answer. A refusal shows a popup and leaves the shop open for another try; a
// success celebrates, opens the adoption popup and closes the shop.
void UI_Window_PetShop::OnBuy(PetBuyMessage& reply) {
  ShowPetShopPart(groupLoading, false);
  UI_HUD* hud = UI_HUD::instance();
  if (hud) hud->Loading(true);
  if (!reply.Success()) {
    KVRTWindowManager::QueuePopupOK("17396", "32935");
    if (hud) hud->Loading(false);
    return;
  }
  UI_Popup_Particles::Open(UI_Popup_Particles::Style::Stars, nullptr);
  if (!reply.PetInfo) {
    // A success without the new pet: nothing to make active or certify; the shop still closes.
    Dbg::LogError("#PetShop# The buy reply names no pet");
  } else {
    const RoomManager* rooms = RoomManager::instance();
    // Inside a den the active pet is left as it is; without a room manager the player counts as
    // being outside one.
    if (!rooms || !rooms->IsDen()) PetXtHandler::SwitchPet(reply.PetInfo->invId, false);
    UI_Popup_PetAdoption::Open(reply.PetInfo, "");
  }
  Close(true, false);
  // Other windows are closed too, unless the animal switch or den pets window is there, which then
  // stays up.
  if (!UI_Window_AnimalSwitch::instance() && !KVRTWindowManager::GetWindow(UIWindowId::DenPets))
    KVRTWindowManager::CloseAll(true, nullptr);
}

void UI_Window_PetShop::Dance() {
  if (ActorBase* model = spawnedPetObject.get()) model->PlayAnim("Action_Dance", true);
}

void UI_Window_PetShop::SetLoading(bool on) { ShowPetShopPart(groupLoading, on); }

void UI_Window_PetShop::LoadingSpawnedPet(bool on) {
  ShowPetShopPart(groupLoadingSpawnedPet, on);
  SetLoading(on);
}

void UI_Window_PetShop::ClearSpawnedPetButtons() {
  pageSystemInfo->ClearAccessories();
  _purchasableDefs.clear();
}

void UI_Window_PetShop::BindButtons() {
  // The flag is set only once there is a game object, so a call that comes too early can be
  // repeated later. After that, further calls return here and a click can't fire its handler
  // twice.
  if (buttonsBound_ || !gameObject()) return;
  buttonsBound_ = true;
  const Engine::Ref<UI_Window_PetShop> self(this);
  // Buttons are found by object name, so renaming one in the layout silently leaves it without a
  // handler.
  const std::pair<const char*, void (UI_Window_PetShop::*)()> bindings[] = {
      {"btn_Next", &UI_Window_PetShop::BtnClicked_Next},
      {"btn_Back", &UI_Window_PetShop::BtnClicked_Back},
      {"btn_Close", &UI_Window_PetShop::BtnClicked_Close},
      {"btn_Dance", &UI_Window_PetShop::Dance}};
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true))
    for (const auto& [name, handler] : bindings)
      if (button->gameObject()->name() == name)
        button->onClick.Add([self, handler = handler] {
          if (UI_Window_PetShop* w = self.get()) (w->*handler)();
        });
}

void UI_Window_PetShop::OnOpen() {
  BindButtons();
  KVRTWindow::OnOpen();
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(TryOpenCurrencyWindow(this));
  _instance = this;
  if (UI_HUD* hud = UI_HUD::instance())
    hud->Loading(false);
  else
    Dbg::Log("HUD instance is null");
  if (UI_AvatarViewer* viewer = UI_AvatarViewer::instance(); viewer && viewer->groupOnOff) {
    // The viewer's state is noted before hiding it, so OnClose can restore it and won't show a
    // viewer that was off. The customizer below is treated alike.
    _avatarViewerWasOpen = viewer->groupOnOff->activeSelf();
    viewer->groupOnOff->SetActive(false);
  }
  if (UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance(); customizer && customizer->groupOnOff) {
    _avatarCustomizeWasOpen = customizer->groupOnOff->activeSelf();
    customizer->groupOnOff->SetActive(false);
  }
  ShowPetShopPart(groupPriceTag, false);
  // The flag prevents a second registration, which would run OnBuy twice for one reply.
  if (!listening_) {
    CoreMessageManager::AddListener("Network.pb", this, &UI_Window_PetShop::OnBuy);
    listening_ = true;
  }
  PetShopSlideX(tween, 0, kPetShopSlideSeconds, Engine::Ease::Unset);
  Dbg::Log("#PetShop# Pet shop opened with " + std::to_string(_purchasableDefs.size()) + " pets");
}

// Undoes OnOpen: gives up _instance, which ends the routine polling it, drops the listener, closes
// the step and currency windows and restores the two avatar views.
void UI_Window_PetShop::OnClose() {
  KVRTWindow::OnClose();
  if (_instance.get() == this) _instance = nullptr;
  if (listening_) {
    CoreMessageManager::RemoveListener("Network.pb", this, &UI_Window_PetShop::OnBuy);
    listening_ = false;
  }
  KVRTWindowManager::CloseWindow(UIWindowId::PetShop_CreateName, false, true);
  KVRTWindowManager::CloseWindow(UIWindowId::PetShop_Customize, false, true);
  KVRTWindowManager::CloseWindow(UI_Window_Currency::_windowId, true, false);
  if (UI_AvatarViewer* viewer = UI_AvatarViewer::instance(); viewer && viewer->groupOnOff)
    viewer->groupOnOff->SetActive(_avatarViewerWasOpen);
  if (UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance(); customizer && customizer->groupOnOff)
    customizer->groupOnOff->SetActive(_avatarCustomizeWasOpen);
  Dbg::Log("#PetShop# Pet shop closed");
}

void UI_Window_PetShop::MUpdate() {
  KVRTWindow::MUpdate();
  if (layer3D) {
    const int layer = Engine::LayerMask::NameToLayer(kPetShopLayer);
    // Comparing the root's layer first avoids walking the whole hierarchy on each update; a
    // negative number means the layer name is unknown.
    if (layer >= 0 && layer3D->gameObject()->layer() != layer) SharedUtils::SetLayer(layer3D->gameObject(), layer, true);
  }
  // Zero has to pass this test, as it marks a pet without an exit clip. With a clip of 0.5 s and
  // updates of 0.2 s the timer runs 0.3, 0.1, -0.1, and the pet is destroyed on the third update.
  if (spawnedPetAvatarToDestroy && _petDestroyTimer >= 0) {
    _petDestroyTimer -= Engine::Time::deltaTime();
    if (_petDestroyTimer <= 0) {
      if (ActorBase* outgoing = spawnedPetAvatarToDestroy.get())
        Engine::Object::Destroy(outgoing->gameObject());
      else
        Dbg::Log("no pet to destroy");
      spawnedPetAvatarToDestroy = nullptr;
      _petDestroyTimer = -1;
    }
  }
  if (buttonBack && buttonBack->gameObject()->activeSelf()) {
    // Counts down only while Back is showing, so the delay set by GotoMenu isn't used up while the
    // button is hidden.
    if (_backButtonEnableTimer > 0) _backButtonEnableTimer -= Engine::Time::deltaTime();
    buttonBack->isEnabled = _backButtonEnableTimer <= 0;
    if (buttonNext && spawnedPetParent && spawnedPetParent->childCount() > 0) buttonNext->isEnabled = true;
  }
}
