/*
 * Builds a pet name from two word selectors, either for a purchase in the pet shop or for renaming
 * a pet that the avatar customizer shows. `Open` puts the mode on the window and `OnOpen` reads it
 * to prepare one of two layouts, which share the name preview and the purchase button. That button
 * stores the two words in statics, then hands over to the shop or sends the rename. The pet count
 * is static as well, and each change to it runs the create setup again, so total, affordability
 * and labels are worked out together.
 */
#include "ui/pets/UI_Window_PetShop_CreateName.h"

#include <utility>

#include "actors/ActorBase.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "data/charts/GlobalChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/PurchasableDef.h"
#include "data/defs/PurchasableEnums.h"
#include "economy/StoreManager.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "engine/WidgetKitInput.h"
#include "model/PetInfo.h"
#include "model/UserInfoMe.h"
#include "net/requests/PetXtHandler.h"
#include "ui/customize/UI_AvatarCustomizer.h"
#include "ui/customize/UI_AvatarViewer.h"
#include "ui/customize/UI_SelectName.h"
#include "ui/framework/FrameworkWindows.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/TweenAnimator.h"
#include "data/names/PetNameUtils.h"
#include "ui/pets/UI_Window_PetShop.h"
#include "ui/stores/UI_Window_Currency.h"
#include "util/InvariantNumber.h"
#include "util/SharedUtils.h"

namespace {

constexpr const char* kNamingMaxPetsGlobal = "83578";
constexpr const char* kNamingRenamePriceGlobal = "35268";
// `MUpdate` starts to change the count for a held button once `_holdTime` is greater than this.
constexpr float kNamingHoldSeconds = 1;
constexpr float kNamingRandomDelay = 0.5f;

// Template references can be empty, so an unset part is skipped instead of dereferenced.
void ShowNamingPart(const Engine::Ref<Engine::GameObject>& part, bool on) {
  if (part) part->SetActive(on);
}

void PlayNamingSound(const Engine::Ref<CoreAudioSource>& sound) {
  if (sound) sound->Play();
}

// The label inside a button: the first label below its object.
Engine::UILabel* NamingButtonLabel(const Engine::Ref<Engine::UIButton>& button) {
  return button && button->gameObject() ? button->gameObject()->GetComponentInChildren<Engine::UILabel>(true) : nullptr;
}

// A missing selector gives the selector class's own `kNothingSelected` value, so `StoreWords` has
// something to store in either case.
std::string NamingWordOf(const Engine::Ref<UI_SelectName>& barrel) {
  return barrel ? barrel->localizedID() : std::string(UI_SelectName::kNothingSelected);
}

// The avatar customizer's button groups (both) slide out, or back in.
void TweenCustomizerButtons(bool out) {
  // `OnClose` calls this in both modes, also when no customizer is around, so a missing instance
  // or object simply ends it.
  UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance();
  if (!customizer || !customizer->gameObject()) return;
  // Both directions use the same tween ids; the third argument, `!out`, turns the direction over.
  TweenAnimator::PlayTweensWithID(customizer->gameObject(), "AvatarCustomize_ButtonsOut", !out, false);
  TweenAnimator::PlayTweensWithID(customizer->gameObject(), "AvatarCustomize_CloseButtonOut", !out, false);
}

}  // namespace

// Lists `mode` and the template references by name; run-time state such as `generatedName` or
// `_canAfford` is not in it. The copy constructor spells out the same members, so a new template
// field has to be added in both places.
Engine::MemberTable UI_Window_PetShop_CreateName::MakeMemberTable() {
  using P = UI_Window_PetShop_CreateName;
  return Engine::MemberTableBuilder<P>("UI_Window_PetShop_CreateName")
      .Base<KVRTWindow>()
      .Field("mode", &P::mode)
      .Field("nameSelector01", &P::nameSelector01)
      .Field("nameSelector02", &P::nameSelector02)
      .Field("label_generatedName", &P::label_generatedName)
      .Field("labelTitle", &P::labelTitle)
      .Field("labelPriceTag", &P::labelPriceTag)
      .Field("labelPetAmount", &P::labelPetAmount)
      .Field("inputPetAmount", &P::inputPetAmount)
      .Field("groupInitialLoading", &P::groupInitialLoading)
      .Field("groupPurchaseButton", &P::groupPurchaseButton)
      .Field("groupChangeAmount", &P::groupChangeAmount)
      .Field("groupNormalShopping", &P::groupNormalShopping)
      .Field("groupAdvancedShopping", &P::groupAdvancedShopping)
      .Field("spriteBG", &P::spriteBG)
      .Field("spriteCurrency", &P::spriteCurrency)
      .Field("buttonNext", &P::buttonNext)
      .Field("onIfCreate", &P::onIfCreate)
      .Field("onIfEdit", &P::onIfEdit)
      .Field("nameGeneratorSelectSound", &P::nameGeneratorSelectSound)
      .Field("nameGeneratorRandomSound", &P::nameGeneratorRandomSound)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_PetShop_CreateName);

// Copies the template part and leaves run-time state at its defaults. `buttonsBound_` therefore
// starts false, so the copy attaches its own click handlers, and `randomizeOnEnable` starts true,
// so it offers a random name on its first opening.
UI_Window_PetShop_CreateName::UI_Window_PetShop_CreateName(const UI_Window_PetShop_CreateName& other)
    : KVRTWindow(other),
      mode(other.mode),
      nameSelector01(other.nameSelector01),
      nameSelector02(other.nameSelector02),
      label_generatedName(other.label_generatedName),
      labelTitle(other.labelTitle),
      labelPriceTag(other.labelPriceTag),
      labelPetAmount(other.labelPetAmount),
      inputPetAmount(other.inputPetAmount),
      groupInitialLoading(other.groupInitialLoading),
      groupPurchaseButton(other.groupPurchaseButton),
      groupChangeAmount(other.groupChangeAmount),
      groupNormalShopping(other.groupNormalShopping),
      groupAdvancedShopping(other.groupAdvancedShopping),
      spriteBG(other.spriteBG),
      spriteCurrency(other.spriteCurrency),
      buttonNext(other.buttonNext),
      onIfCreate(other.onIfCreate),
      onIfEdit(other.onIfEdit),
      nameGeneratorSelectSound(other.nameGeneratorSelectSound),
      nameGeneratorRandomSound(other.nameGeneratorRandomSound) {}

UI_Window_PetShop_CreateName::~UI_Window_PetShop_CreateName() {
  // Cleared just when it still refers to this window, so that destroying an older window does not
  // unregister a newer one.
  if (_instance.get() == this) _instance = nullptr;
}

void UI_Window_PetShop_CreateName::Open(Mode mode) {
  // The callback has to have set `mode` by the time `OnOpen` chooses between the two layouts. A
  // window of another type fails the cast and is left as it is.
  KVRTWindowManager::OpenWindow(_windowId, [mode](KVRTWindow* window) {
    if (auto* naming = dynamic_cast<UI_Window_PetShop_CreateName*>(window)) naming->mode = mode;
  });
}

std::shared_ptr<PetInfo> UI_Window_PetShop_CreateName::PetRenameInfo() {
  UI_AvatarCustomizer* customizer = UI_AvatarCustomizer::instance();
  if (!customizer) {
    Dbg::Log("Pet Rename: Avatar Customizer is Null");
    return nullptr;
  }
  UI_AvatarViewer* viewer = UI_AvatarViewer::instance();
  if (!viewer) return nullptr;
  // Stays null in a customizer mode other than the two pet modes. A record that is not a `PetInfo`
  // also becomes null through the cast below, so callers have to test the result.
  ActorBase* pet = nullptr;
  if (customizer->CurrentMode() == CustomizerMode::Pet) pet = viewer->spawnedPetAvatarPrimary.get();
  if (customizer->CurrentMode() == CustomizerMode::Pet_Secondary) pet = viewer->spawnedPetAvatarSecondary.get();
  return pet ? std::dynamic_pointer_cast<PetInfo>(pet->info()) : nullptr;
}

int32_t UI_Window_PetShop_CreateName::MaxPets() { return GlobalChartData::GetIntWithDefID(kNamingMaxPetsGlobal, 1); }

void UI_Window_PetShop_CreateName::BindButtons() {
  // Runs on each opening, but handlers are added once: a second set would make one click on
  // `btn_PetUp` add two pets. Without a game object the flag stays false, so a later opening tries
  // again.
  if (buttonsBound_ || !gameObject()) return;
  buttonsBound_ = true;
  // Handlers reach the window through this reference and do nothing when it has become empty.
  const Engine::Ref<UI_Window_PetShop_CreateName> self(this);
  const std::pair<const char*, void (UI_Window_PetShop_CreateName::*)()> bindings[] = {
      {"btn_Purchase", &UI_Window_PetShop_CreateName::BtnClicked_Purchase},
      {"btn_PetUp", &UI_Window_PetShop_CreateName::BtnClicked_PetUP},
      {"btn_PetDown", &UI_Window_PetShop_CreateName::BtnClicked_PetDWN},
      {"btn_Randomize", &UI_Window_PetShop_CreateName::RandomizeName}};
  // Buttons are matched by the name of their object, so renaming one of these objects in the
  // template leaves its button without a handler.
  for (Engine::UIButton* button : gameObject()->GetComponentsInChildren<Engine::UIButton>(true))
    for (const auto& [name, handler] : bindings)
      if (button->gameObject()->name() == name)
        button->onClick.Add([self, handler = handler] {
          if (UI_Window_PetShop_CreateName* w = self.get()) (w->*handler)();
        });
}

void UI_Window_PetShop_CreateName::OnOpen() {
  BindButtons();
  KVRTWindow::OnOpen();
  _instance = this;
  if (mode == Mode::CREATE) {
    // The count is static and would carry over from an earlier purchase. It is reset before the
    // setup, which multiplies the cost by it.
    numOfPets = 1;
    SetupCreateWindow();
  } else {
    SetupEditWindow();
  }
}

// Picks the first name for a purchase. Edit mode leaves early because `RestoreName` chooses the
// name and hides the loading group there.
void UI_Window_PetShop_CreateName::OnOpenComplete() {
  KVRTWindow::OnOpenComplete();
  if (mode != Mode::CREATE) return;
  // True until `RandomizeName` has run once. If the same window opens again, the words already
  // chosen are kept and just shown through `UpdateName`.
  if (randomizeOnEnable) {
    const Engine::Ref<UI_Window_PetShop_CreateName> self(this);
    OV::Waiters::WaitController::DoAfterWait(kNamingRandomDelay, [self] {
      if (UI_Window_PetShop_CreateName* w = self.get()) w->RandomizeName();
    });
  } else {
    UpdateName();
    // `RandomizeName` hides this group itself, but this branch does not call it. Left visible, the
    // group would keep `buttonNext` disabled in `MUpdate`.
    ShowNamingPart(groupInitialLoading, false);
  }
}

void UI_Window_PetShop_CreateName::OnClose() {
  KVRTWindow::OnClose();
  if (_instance.get() == this) _instance = nullptr;
  // Takes back the `MoveToPetRename` of the edit setup; create mode did not move the viewer.
  if (mode == Mode::EDIT)
    if (UI_AvatarViewer* viewer = UI_AvatarViewer::instance()) viewer->MoveToPet();
  TweenCustomizerButtons(false);
}

// Green shades stand for an affordable price, red ones for a price above the balance.
void UI_Window_PetShop_CreateName::ColorPriceTag(bool affordable) {
  if (spriteBG) spriteBG->color = affordable ? SharedUtils::SetColor(159, 255, 103) : SharedUtils::SetColor(221, 96, 71);
  if (labelPriceTag)
    labelPriceTag->color = affordable ? SharedUtils::SetColor(35, 116, 46) : SharedUtils::SetColor(116, 44, 29);
}

// Runs on opening and after each change of the count, so it must be repeatable: it sets every part
// from the current state instead of adjusting what is there.
void UI_Window_PetShop_CreateName::SetupCreateWindow() {
  const bool advanced = !UserInfo::Me::AdvancedShoppingOff();
  ShowNamingPart(groupNormalShopping, !advanced);
  ShowNamingPart(groupAdvancedShopping, advanced);
  ShowNamingPart(groupChangeAmount, advanced);
  if (groupPurchaseButton)
    groupPurchaseButton->transform()->SetLocalPosition(
        Engine::Vector3(advanced ? -225.0f : 0.0f, groupPurchaseButton->transform()->position().y, 0));
  for (const auto& part : onIfCreate) ShowNamingPart(part, true);
  UI_Window_PetShop* shop = UI_Window_PetShop::instance();
  // Without a shop or a selected pet, the price, the labels and `_canAfford` keep their earlier
  // values.
  if (!shop || !shop->purchasableDefSelected) return;
  const std::shared_ptr<PurchasableDef>& pet = shop->purchasableDefSelected;
  // The count matters with advanced shopping alone. A pet costing 500 with `numOfPets` at 3 gives
  // 1500 there and 500 otherwise; with a balance of 1200, `_canAfford` is false in the first case
  // and true in the second.
  const int32_t total = pet->GetCost() * (advanced ? numOfPets : 1);
  const bool sapphires = pet->CurrencyType() == CurrencyType::Sapphires;
  // A currency other than sapphires is compared with the gem balance.
  const int32_t balance = UserInfo::Me::GetBalance(sapphires ? CurrencyType::Sapphires : CurrencyType::Gems);
  _canAfford = balance >= total;
  if (Engine::UILabel* label = NamingButtonLabel(buttonNext))
    label->text = LocalizationChartData::Get(_canAfford ? "32096" : sapphires ? "28961" : "28120");
  if (labelPriceTag) labelPriceTag->text = SharedUtils::FormatNumber(total);
  // This call gets the pet but not the count. With advanced shopping `ColorPriceTag` must
  // therefore come after it, so that the colours follow the total for all pets.
  StoreManager::UpdatePriceTagColor(*pet, spriteBG.get(), labelPriceTag.get(), gameObject());
  if (advanced) {
    ColorPriceTag(_canAfford);
    if (UI_Window_Currency* currency = UI_Window_Currency::instance()) currency->CheckCanAfford(pet, numOfPets);
    TweenAnimator::PlayTweensWithID(gameObject(), "PriceTag", false, true);
  }
  if (spriteCurrency) SharedUtils::SetCurrencyIcon(pet->CurrencyType(), spriteCurrency.get(), 0);
  if (labelPetAmount) labelPetAmount->text = std::to_string(numOfPets);
}

void UI_Window_PetShop_CreateName::SetupEditWindow() {
  for (const auto& part : onIfEdit) ShowNamingPart(part, true);
  // Read before the label and `_canAfford` below, which both use it.
  _changeNamePrice = GlobalChartData::GetIntWithDefID(kNamingRenamePriceGlobal, 0);
  if (GCR* gcr = GCR::instance()) gcr->StartCoroutine(RestoreName(this));
  if (labelTitle) labelTitle->text = LocalizationChartData::Get("35443");
  if (labelPriceTag) labelPriceTag->text = SharedUtils::FormatNumber(_changeNamePrice);
  // Taken once on opening. `BtnClicked_EditName` relies on this value and does not look at the
  // balance again.
  _canAfford = UserInfo::Me::GetBalance(CurrencyType::Sapphires) >= _changeNamePrice;
  ColorPriceTag(_canAfford);
  if (Engine::UILabel* label = NamingButtonLabel(buttonNext)) label->text = LocalizationChartData::Get("35444");
  if (UI_AvatarViewer* viewer = UI_AvatarViewer::instance()) viewer->MoveToPetRename();
  TweenCustomizerButtons(true);
}

// Puts the selectors on the pet's present name, or on a random one if its words are not both
// found. The window comes in as a reference by value, since the routine goes on after a pause in
// which the window may disappear.
Engine::Routine UI_Window_PetShop_CreateName::RestoreName(Engine::Ref<UI_Window_PetShop_CreateName> window) {
  // Reset before the pause, so calls of `OnFoundName` during the wait count too.
  if (UI_Window_PetShop_CreateName* w = window.get()) w->_foundNameCount = 0;
  co_yield nullptr;
  // Looked up again because the pointer from before the pause may no longer be valid.
  UI_Window_PetShop_CreateName* w = window.get();
  if (!w) co_return;
  if (const auto pet = PetRenameInfo()) {
    // Each selector gets the whole name, not its own half, and has to find its word in it.
    const std::string name = pet->LocalizedName().value_or("");
    if (w->nameSelector01) w->nameSelector01->SelectNameByString(name);
    if (w->nameSelector02) w->nameSelector02->SelectNameByString(name);
  }
  ShowNamingPart(w->groupInitialLoading, false);
  // Both words must be found. Two calls of `OnFoundName` give 2 > 1 and the name is shown; a
  // single one gives 1 > 1, which is false, and a random name replaces the half match.
  if (w->_foundNameCount > 1)
    w->UpdateName();
  else
    w->RandomizeName();
}

// Serves the button, the first opening and the fallback of `RestoreName`. Hiding the loading group
// lets `MUpdate` enable `buttonNext`. The preview text is left to `UpdateName`, which is not
// called from here.
void UI_Window_PetShop_CreateName::RandomizeName() {
  ShowNamingPart(groupInitialLoading, false);
  if (nameSelector01) nameSelector01->SelectRandomName();
  if (nameSelector02) nameSelector02->SelectRandomName();
  PlayNamingSound(nameGeneratorRandomSound);
  randomizeOnEnable = false;
}

void UI_Window_PetShop_CreateName::UpdateName() {
  // Joins the words in selector order without a separator, so "Star" and "dust" give "Stardust".
  // Unlike in `StoreWords`, nothing is swapped for reversed languages, because this is the name as
  // shown.
  generatedName = (nameSelector01 ? nameSelector01->selectedName() : std::string()) +
                  (nameSelector02 ? nameSelector02->selectedName() : std::string());
  if (label_generatedName) label_generatedName->text = generatedName;
  TweenAnimator::PlayTweensWithID(gameObject(), "8", false, true);
  PlayNamingSound(nameGeneratorSelectSound);
}

void UI_Window_PetShop_CreateName::UpdateSecondBarrelLabelsWithGender(bool female) {
  if (nameSelector02) nameSelector02->UpdateLabelsWithGender(female);
}

void UI_Window_PetShop_CreateName::BtnClicked_PetUP() {
  // Stops at the maximum: with a limit of 10, a count of 10 becomes 11 and is cut back to 10.
  numOfPets = std::min(numOfPets + 1, MaxPets());
  SetupCreateWindow();
}

void UI_Window_PetShop_CreateName::BtnClicked_PetDWN() {
  // Stops at one pet: 1 - 1 is 0, which is raised to 1 again.
  numOfPets = std::max(numOfPets - 1, 1);
  SetupCreateWindow();
}

void UI_Window_PetShop_CreateName::SetPetAmount() {
  int32_t amount = 0;
  // The input field comes first, the plain label is the fallback, and with neither the text is
  // empty.
  const std::string typed = inputPetAmount ? inputPetAmount->value() : labelPetAmount ? labelPetAmount->text : "";
  if (!Invariant::TryParseInt32(typed, amount)) {
    // Text that is not a number counts as 0, which the clamp below turns into 1.
    amount = 0;
    if (labelPetAmount) labelPetAmount->text.clear();
    if (inputPetAmount) inputPetAmount->SetValue("");
  }
  // `std::clamp` needs its upper bound to be no less than the lower one, hence the inner `max` for
  // a configured limit below 1. With a limit of 10, "25" becomes 10 and "0" becomes 1.
  numOfPets = std::clamp(amount, 1, std::max(1, MaxPets()));
  SetupCreateWindow();
}

void UI_Window_PetShop_CreateName::MUpdate() {
  KVRTWindow::MUpdate();
  if (_holdingUp || _holdingDown) {
    _holdTime += Engine::Time::deltaTime();
    if (_holdTime > kNamingHoldSeconds && _holdingUpdateInterval > 0) {
      if (_holdingUp) BtnClicked_PetUP();
      if (_holdingDown) BtnClicked_PetDWN();
    }
  } else {
    // Releasing the button starts the count from zero, so the next press has to be held for the
    // full time again.
    _holdTime = 0;
  }
  // No name can be confirmed while the loading group is active; a template without that group
  // leaves the button enabled.
  if (buttonNext) buttonNext->isEnabled = !groupInitialLoading || !groupInitialLoading->activeSelf();
  if (inputPetAmount) {
    Engine::GameObject* selected = Engine::WidgetKit::selectedObject();
    // The field is brought in line with `numOfPets` once another object is selected. While the
    // field itself is selected it is left alone, as rewriting it would disturb the typing.
    if (selected && selected != inputPetAmount->gameObject()) {
      const std::string shown = std::to_string(numOfPets);
      if (labelPetAmount) labelPetAmount->text = shown;
      if (inputPetAmount->value() != shown) inputPetAmount->SetValue(shown);
    }
  }
}

void UI_Window_PetShop_CreateName::StoreWords() {
  const std::string first = NamingWordOf(nameSelector01);
  const std::string second = NamingWordOf(nameSelector02);
  // With words A and B in the first and second selector, `name1` is A and `name2` is B; in a
  // reversed language `name1` is B and `name2` is A.
  const bool reversed = PetNameUtils::IsCurrentLanguageReversed();
  name1 = reversed ? second : first;
  name2 = reversed ? first : second;
}

void UI_Window_PetShop_CreateName::BtnClicked_Purchase() {
  // Must come before the branch, since the rename sends `name1` and `name2`.
  StoreWords();
  if (mode == Mode::CREATE) {
    if (UI_Window_PetShop* shop = UI_Window_PetShop::instance()) shop->BtnClicked_Purchase();
  } else {
    BtnClicked_EditName();
  }
}

void UI_Window_PetShop_CreateName::BtnClicked_EditName() {
  if (!_canAfford) {
    SharedUtils::ShowCantAffordPopup(_changeNamePrice, CurrencyType::Sapphires, "35443", false);
    return;
  }
  const auto pet = PetRenameInfo();
  if (!pet) return;
  // An unchanged name ends in a message, so no request goes out for it. The comparison uses the
  // text that `UpdateName` built last.
  if (generatedName == pet->LocalizedName().value_or("")) {
    KVRTWindowManager::QueuePopupOK("36707");
    return;
  }
  // The pet is identified by its inventory id. The window closes right after the request, and
  // nothing here looks at a reply.
  PetXtHandler::RequestPetRename(pet->invId, name1, name2);
  Close();
  UI_Popup_Particles::Open(UI_Popup_Particles::Style::Stars, nullptr);
}
