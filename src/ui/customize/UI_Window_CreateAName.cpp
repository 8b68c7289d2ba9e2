/*
 * Joins the words of three wheels into an avatar name, sets the window up for naming a new animal
 * or renaming the shown one, and passes the chosen word ids on. Open starts the window and gives
 * it its mode, OnOpen binds the buttons, and OnOpenComplete lays the window out by the mode it
 * holds then. The wheels call back: UpdateName rebuilds the shown text, and OnFoundName counts the
 * words SetCurrentName finds. The shown text serves for display and comparison, while the ids are
 * read from the wheels when a button needs them. UI_Window_AvatarCreate is hidden during a
 * creation and brought back on close.
 */
#include "ui/customize/UI_Window_CreateAName.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "actors/ActorBase.h"
#include "core/audio/CoreAudioSource.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/PurchasableEnums.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/ActorInfo.h"
#include "model/UserInfoMe.h"
#include "net/requests/AvatarXtHandler.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "ui/customize/UI_SelectName.h"
#include "ui/customize/UI_Window_AvatarCreate.h"
#include "ui/framework/FrameworkWindows.h"
#include "ui/framework/GameUIManager.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/UIWindowId.h"
#include "ui/stores/UI_Window_Currency.h"
#include "ui/framework/WidgetTweens.h"
#include "util/SharedUtils.h"
#include "data/names/AvatarNameUtils.h"

namespace {

using Engine::Ref;
using Window = UI_Window_CreateAName;

constexpr std::string_view kRegisterWindow = "UI_Window_Account_Register";

void NameShow(const std::vector<Ref<Engine::GameObject>>& objects, bool on) {
  for (const auto& object : objects)
    if (object) object->SetActive(on);
}

std::string NameSelected(const Ref<UI_SelectName>& wheel) { return wheel ? wheel->selectedName() : std::string(); }
// A missing wheel still yields an id, the one for nothing selected, so CanonicalIds has an entry
// for each wheel.
std::string NameId(const Ref<UI_SelectName>& wheel) {
  return wheel ? wheel->localizedID() : std::string(UI_SelectName::kNothingSelected);
}

// The avatar the stage shows (the one being renamed).
ActorInfo* NameShownAvatar() {
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  ActorBase* actor = viewer ? viewer->spawnedAvatar.get() : nullptr;
  // A borrowed pointer, null when no avatar is on stage; callers use it at once and don't keep it.
  return actor ? actor->info().get() : nullptr;
}

void NameLabelColor(Engine::UILabel* label, Engine::Color color) {
  if (label) label->color = color;
}

// Turns channels of 0 to 255 into the engine's 0 to 1, fully opaque: 159 becomes about 0.62.
Engine::Color NameRgb(int r, int g, int b) {
  return Engine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                       1.0f);
}

void NameCloseIfOpen(std::string_view windowId) {
  // A window that is still opening counts too, otherwise it would finish opening after this call.
  if (const KVRTWindow* window = KVRTWindowManager::GetWindow(windowId); window && window->IsOpenOrOpening())
    KVRTWindowManager::CloseWindow(windowId, true, false);
}

// The gems bar of the renaming and of a purchase's way back.
void NameOpenCurrencyBar() {
  UI_Window_Currency::Open(CurrencyType::Gems, false, -1, UI_Window_Currency::CurrencyWindowFormat::Default, nullptr);
}

}  // namespace

Engine::MemberTable UI_Window_CreateAName::NameGeneratorSelectors::MakeMemberTable() {
  using P = UI_Window_CreateAName::NameGeneratorSelectors;
  return Engine::MemberTableBuilder<P>("UI_Window_CreateAName.NameGeneratorSelectors")
      .Field("nameSelector01", &P::nameSelector01)
      .Field("nameSelector02", &P::nameSelector02)
      .Field("nameSelector03", &P::nameSelector03)
      .Build();
}

// Lists the fields the template fills. The mode and the private state are left out, since Open and
// the window's own methods set them.
Engine::MemberTable UI_Window_CreateAName::MakeMemberTable() {
  using W = UI_Window_CreateAName;
  return Engine::MemberTableBuilder<W>("UI_Window_CreateAName")
      .Base<KVRTWindow>()
      .Field("nameGenerator", &W::nameGenerator)
      .Field("labelGeneratedName", &W::labelGeneratedName)
      .Field("labelTitle", &W::labelTitle)
      .Field("labelPriceTag", &W::labelPriceTag)
      .Field("buttonPurchase", &W::buttonPurchase)
      .Field("buttonPlay", &W::buttonPlay)
      .Field("groupInitialLoading", &W::groupInitialLoading)
      .Field("nameGeneratorSelectSound", &W::nameGeneratorSelectSound)
      .Field("nameGeneratorRandomSound", &W::nameGeneratorRandomSound)
      .Field("onIfCreate", &W::onIfCreate)
      .Field("onIfEdit", &W::onIfEdit)
      .Field("groupScaleIfEdit", &W::groupScaleIfEdit)
      .Field("spritePriceTagCurrency", &W::spritePriceTagCurrency)
      .Field("spritePriceTag", &W::spritePriceTag)
      .Field("randomizeOnEnable", &W::randomizeOnEnable)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_CreateAName);

// Copies the template fields, the mode and randomizeOnEnable. The name, the price, the listeners
// of OnNameSelected and buttonsBound_ are left at their defaults, so a copy binds its own buttons
// when it opens.
UI_Window_CreateAName::UI_Window_CreateAName(const UI_Window_CreateAName& other)
    : KVRTWindow(other),
      nameGenerator(other.nameGenerator),
      labelGeneratedName(other.labelGeneratedName),
      labelTitle(other.labelTitle),
      labelPriceTag(other.labelPriceTag),
      buttonPurchase(other.buttonPurchase),
      buttonPlay(other.buttonPlay),
      groupInitialLoading(other.groupInitialLoading),
      nameGeneratorSelectSound(other.nameGeneratorSelectSound),
      nameGeneratorRandomSound(other.nameGeneratorRandomSound),
      onIfCreate(other.onIfCreate),
      onIfEdit(other.onIfEdit),
      groupScaleIfEdit(other.groupScaleIfEdit),
      spritePriceTagCurrency(other.spritePriceTagCurrency),
      spritePriceTag(other.spritePriceTag),
      mode(other.mode),
      randomizeOnEnable(other.randomizeOnEnable) {}
UI_Window_CreateAName::~UI_Window_CreateAName() = default;

// Returns before the window is open: the loading runs as a routine, and the callback sets the mode
// on the window it delivers. Without a runner nothing happens.
void UI_Window_CreateAName::Open(Mode inMode) {
  GCR* runner = GCR::instance();
  if (!runner) return;
  runner->StartCoroutine(KVRTWindowManager::OpenBundledWindow(
      _windowId,
      [inMode](KVRTWindow* window) {
        if (auto* naming = dynamic_cast<UI_Window_CreateAName*>(window)) naming->mode = inMode;
      },
      &KVRTWindowManager::FindWindowOf<UI_Window_CreateAName>));
}

// --- the name ---

void UI_Window_CreateAName::UpdateName() {
  // While the loading group shows, calls from the wheels are ignored, so no half-chosen name
  // appears. Code that wants the name shown must hide that group first.
  if (groupInitialLoading && groupInitialLoading->activeSelf()) return;
  // The second and third words have no space between them: "Sunny", "Berry" and "paw" give "Sunny
  // Berrypaw". A missing wheel adds nothing.
  _generatedName = NameSelected(nameGenerator.nameSelector01) + " " + NameSelected(nameGenerator.nameSelector02) +
                   NameSelected(nameGenerator.nameSelector03);
  if (labelGeneratedName) {
    labelGeneratedName->text = _generatedName;
    WidgetTweens::ScaleFromTo(labelGeneratedName->transform(), {0.9f, 0.9f, 1}, {1.1f, 1.1f, 1}, 0.5f,
                              GameUIManager::squiggle);
  }
  if (nameGeneratorSelectSound) nameGeneratorSelectSound->Play();
}

void UI_Window_CreateAName::UpdateThirdBarrelLabelsWithGender(bool female) {
  if (nameGenerator.nameSelector03) nameGenerator.nameSelector03->UpdateLabelsWithGender(female);
}

// Reads the ids afresh from the wheels and always returns three, so callers may index 0 to 2. In a
// reversed language wheels holding "a", "b" and "c" give "a", "c", "b".
std::vector<std::string> UI_Window_CreateAName::CanonicalIds() const {
  const std::string first = NameId(nameGenerator.nameSelector01);
  const std::string second = NameId(nameGenerator.nameSelector02);
  const std::string third = NameId(nameGenerator.nameSelector03);
  if (AvatarNameUtils::IsCurrentLanguageReversed()) return {first, third, second};
  return {first, second, third};
}

void UI_Window_CreateAName::RandomizeName() {
  // Must come before the wheels turn, because UpdateName does nothing while this group is active.
  if (groupInitialLoading) groupInitialLoading->SetActive(false);
  for (const auto* wheel : {&nameGenerator.nameSelector01, &nameGenerator.nameSelector02, &nameGenerator.nameSelector03})
    if (*wheel) (*wheel)->SelectRandomName();
  if (nameGeneratorRandomSound) nameGeneratorRandomSound->Play();
  // Keeps the drawn name: if the player goes back and opens this window again, set-up shows it
  // instead of drawing another. BtnClicked_OK sets the flag again.
  randomizeOnEnable = false;
}

void UI_Window_CreateAName::SetButtonsEnabled(UI_Window_CreateAName& window, bool on) {
  if (window.buttonPlay) window.buttonPlay->isEnabled = on;
  if (window.buttonPurchase) window.buttonPurchase->isEnabled = on;
}

void UI_Window_CreateAName::EnableNextButton() { SetButtonsEnabled(*this, true); }

// --- set-up by mode ---

void UI_Window_CreateAName::SetUpForMode() {
  NameShow(onIfCreate, mode == Mode::CREATE);
  NameShow(onIfEdit, mode == Mode::EDIT);
  Ref<Window> self(this);
  // Every mode other than CREATE is set up as a rename and returns before the creation part.
  if (mode != Mode::CREATE) {
    if (GCR* runner = GCR::instance()) runner->StartCoroutine(SetCurrentName(self));
    if (groupScaleIfEdit) groupScaleIfEdit->SetLocalScale(Engine::Vector3(0.8f, 0.8f, 0.8f));
    _changeNamePrice = GlobalChartData::GetIntWithDefID(kRenamePrice, 0);
    if (labelPriceTag) labelPriceTag->text = std::to_string(_changeNamePrice);
    if (labelTitle) labelTitle->text = LocalizationChartData::GetString(kRenameTitle);
    NameOpenCurrencyBar();
    if (spritePriceTagCurrency) SharedUtils::SetCurrencyIcon(CurrencyType::Sapphires, spritePriceTagCurrency.get(), 140);
    // The exact price is enough: 50 sapphires pay a price of 50. The result is decided once here,
    // for the colours below and for the later click in BtnClicked_EditName.
    _canAfford = UserInfo::Me::Sapphires >= _changeNamePrice;
    if (spritePriceTag) spritePriceTag->color = _canAfford ? NameRgb(159, 255, 103) : NameRgb(221, 96, 71);
    NameLabelColor(labelPriceTag.get(), _canAfford ? NameRgb(35, 116, 46) : NameRgb(116, 44, 29));
    return;
  }
  // The dots stand in for the name until RandomizeName runs half a second later; by then the
  // window may be gone, so self is checked.
  if (randomizeOnEnable) {
    if (labelGeneratedName) labelGeneratedName->text = "...";
    OV::Waiters::WaitController::DoAfterWait(0.5f, [self] {
      if (self) self->RandomizeName();
    });
  } else {
    // The name from last time is kept. The group has to be hidden first, or UpdateName would
    // return without showing it.
    if (groupInitialLoading) groupInitialLoading->SetActive(false);
    UpdateName();
  }
  // The buttons stay off for 1.5 seconds and the random name comes after 0.5, so the player has
  // about a second to see it before it can be confirmed.
  SetButtonsEnabled(*this, false);
  OV::Waiters::WaitController::DoAfterWait(1.5f, [self] {
    if (self) self->EnableNextButton();
  });
  // The animal window decides which confirming button shows: purchase for its purchase modes, play
  // for account creation. Without that window both keep their present state.
  if (UI_Window_AvatarCreate* purchase = UI_Window_AvatarCreate::instance()) {
    if (buttonPurchase) buttonPurchase->gameObject()->SetActive(purchase->selectionMode.IsPurchase());
    if (buttonPlay)
      buttonPlay->gameObject()->SetActive(purchase->selectionMode.mode == UI_Window_AvatarCreate::Mode::AccountCreation);
    purchase->HideUI(true, false);
  }
  NameCloseIfOpen(kRegisterWindow);
}

// Turns the wheels to the shown avatar's present name. It waits one step first, and the window may
// be destroyed meanwhile, so self is checked again after the yield.
Engine::Routine UI_Window_CreateAName::SetCurrentName(Ref<Window> self) {
  if (!self) co_return;
  // Starts the count anew, so words found at an earlier opening can't add up to a full match.
  self->_foundNameCount = 0;
  co_yield nullptr;
  if (!self) co_return;
  const ActorInfo* shown = NameShownAvatar();
  const std::string current = shown ? shown->LocalizedNameText() : std::string();
  for (const auto* wheel :
       {&self->nameGenerator.nameSelector01, &self->nameGenerator.nameSelector02, &self->nameGenerator.nameSelector03})
    if (*wheel) (*wheel)->SelectNameByString(current);
  if (self->groupInitialLoading) self->groupInitialLoading->SetActive(false);
  // All three words have to be found: with two, the wheels would show a name that is not the
  // avatar's, so a random one is drawn instead.
  if (self->_foundNameCount > 2) self->UpdateName();
  else self->RandomizeName();
}

// --- buttons ---

void UI_Window_CreateAName::BtnClicked_OK() {
  // Switched off at once, so a second click can't hand the name out twice while the window closes.
  SetButtonsEnabled(*this, false);
  if (KVRTWindow* selection = KVRTWindowManager::GetWindow("UI_Window_InventorySelection"); selection && selection->IsOpen())
    KVRTWindowManager::CloseWindow("UI_Window_InventorySelection", true, false);
  // With no listener the name goes nowhere, but the window still closes.
  if (!OnNameSelected.Empty()) {
    const std::vector<std::string> ids = CanonicalIds();
    OnNameSelected(_generatedName, ids[0], ids[1], ids[2]);
  }
  // The name has been used, so the next creation draws a new one.
  randomizeOnEnable = true;
  Close();
}

// Checks in order that the price can be paid and that the name differs, so neither a short purse
// nor an unchanged name sends a request. In both cases the window stays open.
void UI_Window_CreateAName::BtnClicked_EditName() {
  if (!_canAfford) {
    SharedUtils::ShowCantAffordPopup(_changeNamePrice, CurrencyType::Sapphires, kRenameTitle, false);
    return;
  }
  const ActorInfo* shown = NameShownAvatar();
  // Compares the shown text and not the ids. With no avatar on stage there is nothing to compare
  // and the check is passed over.
  if (shown && _generatedName == shown->LocalizedNameText()) {
    KVRTWindowManager::QueuePopupOK(LocalizationChartData::GetString(kSameName));
    return;
  }
  const std::vector<std::string> ids = CanonicalIds();
  // Sent with -1 when no avatar is shown. The window closes without waiting for the reply.
  AvatarXtHandler::RequestAvatarRename(shown ? shown->invId : -1, ids[0], ids[1], ids[2]);
  Close();
  UI_Popup_Particles::Open(UI_Popup_Particles::Style::Stars, nullptr);
}

// Leaves without calling OnNameSelected. The gems bar returns only when the animal window exists
// and is not creating an account.
void UI_Window_CreateAName::BtnClicked_Back() {
  if (const UI_Window_AvatarCreate* purchase = UI_Window_AvatarCreate::instance();
      purchase && purchase->selectionMode.mode != UI_Window_AvatarCreate::Mode::AccountCreation)
    NameOpenCurrencyBar();
  Close();
}

// --- window calls ---

void UI_Window_CreateAName::BindButtons() {
  // The window can open many times, and each further binding would make one click run its handler
  // once more.
  if (buttonsBound_) return;
  buttonsBound_ = true;
  const Ref<Window> self(this);
  // Both confirming buttons do the same; the mode of the animal window decides which of them is
  // seen.
  const std::pair<Engine::UIButton*, void (Window::*)()> bound[] = {{buttonPurchase.get(), &Window::BtnClicked_OK},
                                                                   {buttonPlay.get(), &Window::BtnClicked_OK}};
  for (const auto& [button, handler] : bound)
    if (button)
      button->onClick.Add([self, handler = handler] {
        if (Window* w = self.get()) (w->*handler)();
      });
  const std::pair<const char*, void (Window::*)()> named[] = {{"btn_EditName", &Window::BtnClicked_EditName},
                                                             {"btn_Back", &Window::BtnClicked_Back},
                                                             {"btn_Randomize", &Window::RandomizeName}};
  // These buttons have no field of their own and are found by object name, so renaming one in the
  // template leaves it without a handler.
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true))
    for (const auto& [name, handler] : named)
      if (button->gameObject()->name() == name)
        button->onClick.Add([self, handler = handler] {
          if (Window* w = self.get()) (w->*handler)();
        });
}

void UI_Window_CreateAName::OnOpen() {
  BindButtons();
  KVRTWindow::OnOpen();
  instance_ = this;
  KVRTWindowManager::CloseWindow("UI_Popup_Currency", true, false);
}

// The layout is chosen here and not in OnOpen, so a mode set later takes effect only at the next
// opening.
void UI_Window_CreateAName::OnOpenComplete() {
  KVRTWindow::OnOpenComplete();
  SetUpForMode();
}

void UI_Window_CreateAName::OnClose() {
  KVRTWindow::OnClose();
  // Null when no animal window exists, as may be the case for a rename; the steps that concern it
  // are then skipped.
  UI_Window_AvatarCreate* purchase = UI_Window_AvatarCreate::instance();
  if (purchase) purchase->TweenLogInOut(true);
  NameCloseIfOpen(UIWindowId::CreateUsername);
  NameCloseIfOpen(UIWindowId::ParentEmail);
  // Undoes the hiding done by SetUpForMode. It runs on every way out, confirmed or not, so the
  // animal window is not left hidden.
  if (purchase) purchase->HideUI(false, true);
  NameCloseIfOpen(kRegisterWindow);
  KVRTWindowManager::CloseWindow("UI_Popup_Currency", true, false);
  instance_ = nullptr;
}

void UI_Window_CreateAName::MOnDestroy() {
  KVRTWindow::MOnDestroy();
  // Covers a window destroyed without being closed. The comparison keeps an old copy from clearing
  // the reference to a newer window.
  if (instance_.get() == this) instance_ = nullptr;
}
