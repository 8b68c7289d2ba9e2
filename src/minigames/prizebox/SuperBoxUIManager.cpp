/*
 * Connects the room's buttons to the game manager, the feature windows and the claim request, and
 * keeps the widgets in step with the box on display. Setup hands over the game and the two boxes;
 * from then on a box button asks the game to spawn that box and refreshes the active marks, which
 * also refreshes the member offer. Buttons are bound once, by Start or Setup, whichever runs
 * first. The click counters and the visible-time timer only gather here as public fields.
 */
#include "minigames/prizebox/SuperBoxUIManager.h"

#include "data/charts/IAPBoxChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "minigames/prizebox/SuperBoxGameManager.h"
#include "minigames/prizebox/SuperBoxItem.h"
#include "minigames/prizebox/SuperBoxTweens.h"
#include "model/UserInfoMe.h"
#include "net/requests/IAPXtHandler.h"
#include "ui/framework/FeatureWindows.h"
#include "ui/framework/FrameworkWindows.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/TweenAnimator.h"
#include "ui/framework/UI_ProgressScreen.h"
#include "util/CoreTransformExtensions.h"
#include "util/SharedUtils.h"

namespace MiniGames::SuperBox {

namespace {

constexpr float kSuperBoxOfferShrink = 0.35f;

// Sets the start alpha at once, so a fade begins from `from` whatever the widget showed before. An
// unassigned widget is skipped.
void SuperBoxFade(Engine::UIRect* widget, float from, float to, float seconds) {
  if (!widget) return;
  widget->SetAlpha(from);
  TweenShortcutsAddon::DOFade(widget, to, seconds);
}

// A def reference counts as absent both when it is empty and when it holds "-1".
bool SuperBoxRefSet(const std::string& ref) { return !ref.empty() && ref != "-1"; }

}  // namespace

// Pairs field names with the scene references only. The counters, the timer, `superboxColorIndex`
// and the private state are not in the table.
Engine::MemberTable SuperBoxUIManager::MakeMemberTable() {
  using U = SuperBoxUIManager;
  return Engine::MemberTableBuilder<U>("SuperBoxUIManager")
      .Field("fadeWidget", &U::fadeWidget)
      .Field("onOffWidget", &U::onOffWidget)
      .Field("colorSwitchButton", &U::colorSwitchButton)
      .Field("groupAdditionalItemInfo", &U::groupAdditionalItemInfo)
      .Field("groupToggleBoxes", &U::groupToggleBoxes)
      .Field("groupBoxActive", &U::groupBoxActive)
      .Field("groupBoxActiveSapphires", &U::groupBoxActiveSapphires)
      .Field("groupMemberOffer", &U::groupMemberOffer)
      .Field("groupEligible_No", &U::groupEligible_No)
      .Field("groupEligible_Yes", &U::groupEligible_Yes)
      .Field("groupHasAssociatedFact", &U::groupHasAssociatedFact)
      .Build();
}
KVRT_BUNDLE_COMPONENT(SuperBoxUIManager);

void SuperBoxUIManager::Start() {
  // The interface starts invisible and stays so until Show fades it in.
  if (Engine::UIRect* root = onOffWidget.get()) root->SetAlpha(0);
  SharedUtils::SetActiveUI(groupAdditionalItemInfo.get(), false);
  _currentItem = nullptr;
  BindButtons();
}

void SuperBoxUIManager::BindButtons() {
  // Start and Setup both call this. Without the flag each button would get its handler twice, and
  // one click would spawn the prizes and raise the counter twice.
  if (bound_) return;
  bound_ = true;
  // The handlers live on the buttons and may outlast this object, so they hold a Ref and check it
  // on each click.
  const Engine::Ref<SuperBoxUIManager> self(this);
  auto bind = [this, self](Engine::GameObject* root, const char* name, void (SuperBoxUIManager::*step)()) {
    Engine::Transform* found =
        root ? (name ? CoreTransformExtensions::FindChildByName(root->transform(), name, false, true, true)
                     : root->transform())
             : nullptr;
    // A name that is not found, or an object without a UIButton, is passed over, so a layout may
    // leave out any of these buttons.
    if (auto* button = found ? found->gameObject()->GetComponent<Engine::UIButton>() : nullptr)
      button->onClick.Add([self, step] {
        if (SuperBoxUIManager* ui = self.get()) (ui->*step)();
      });
  };
  for (const auto& [name, step] :
       std::initializer_list<std::pair<const char*, void (SuperBoxUIManager::*)()>>{
           {"btn_ViewItem", &SuperBoxUIManager::BtnClicked_ViewItem},
           {"btn_ShowBox", &SuperBoxUIManager::BtnClicked_ShowBox},
           {"btn_ShowBoxSapphires", &SuperBoxUIManager::BtnClicked_ShowBoxSapphires},
           {"btn_Fact", &SuperBoxUIManager::BtnClicked_Fact},
           {"btn_ClaimMemberOffer", &SuperBoxUIManager::BtnClicked_ClaimMemberOffer},
           {"btn_LearnMore", &SuperBoxUIManager::BtnClicked_LearnMoreAboutMemberPromo}})
    bind(gameObject(), name, step);
  if (auto* button = colorSwitchButton ? colorSwitchButton->GetComponent<Engine::UIButton>() : nullptr)
    button->onClick.Add([self] {
      // The game is looked up at click time, not when binding: Start can bind before Setup has set
      // `_game`, and a later Setup may bring another game.
      if (SuperBoxUIManager* ui = self.get())
        if (SuperBoxGameManager* game = ui->_game.get()) game->OnChangeSuperboxColor();
    });
}

void SuperBoxUIManager::Update() {
  const UI_ProgressScreen* progress = UI_ProgressScreen::instance();
  // Time counts only while the window manager exists, this object is active and the progress
  // screen exists but is neither visible nor fading, so loading time stays out of the total.
  if (KVRTWindowManager::instance() && gameObject()->activeInHierarchy() && progress && !progress->IsVisibleOrFading())
    timer += Engine::Time::deltaTime();
}

void SuperBoxUIManager::Setup(SuperBoxGameManager* game, std::shared_ptr<IAPBoxDef> box,
                              std::shared_ptr<IAPBoxDef> boxSapphires) {
  // Setup may run before Start, so the buttons are bound here as well; the later call returns at
  // once.
  BindButtons();
  _game = game;
  _box = std::move(box);
  _boxSapphires = std::move(boxSapphires);
  for (const auto* marks : {&groupBoxActive, &groupBoxActiveSapphires})
    for (const auto& mark : *marks) SharedUtils::SetActiveUI(mark.get(), false);
  SharedUtils::SetActiveUI(groupToggleBoxes.get(), game && game->TogglePrizesVisuals);
  // Must follow the assignments above, because the marks and the member offer are worked out from
  // `_game`, `_box` and `_boxSapphires`.
  UpdateToggleBoxVisuals();
  SharedUtils::SetActiveUI(groupHasAssociatedFact.get(), _box && SuperBoxRefSet(_box->factRef));
}

// Compares boxes by object identity, not by def id, so the game has to display the same shared
// objects that Setup received.
void SuperBoxUIManager::UpdateToggleBoxVisuals() {
  const SuperBoxGameManager* game = _game.get();
  const IAPBoxDef* shown = game ? game->CurrentDisplayedBox().get() : nullptr;
  // The test for `shown` keeps a missing display from matching a missing box: with both null the
  // pointers are equal, yet the mark has to stay off.
  for (const auto& mark : groupBoxActive) SharedUtils::SetActiveUI(mark.get(), shown && shown == _box.get());
  for (const auto& mark : groupBoxActiveSapphires)
    SharedUtils::SetActiveUI(mark.get(), shown && shown == _boxSapphires.get());
  UpdateMembershipClaimEligibilty();
}

void SuperBoxUIManager::Show() {
  SuperBoxFade(onOffWidget.get(), 0, 1, 1);
  UI_Window_Notification::OpenWindow(LocalizationChartData::Get("75057"), "", 4, "", nullptr);
}

// Goes through the same fade with a length of 0 s, so the alpha is first set to 1 and then sent to
// 0.
void SuperBoxUIManager::Hide() { SuperBoxFade(onOffWidget.get(), 1, 0, 0); }

// True lifts the cover, alpha 1 to 0; false draws it over the room, alpha 0 to 1. Both take 1 s.
void SuperBoxUIManager::FadeFromBlack(bool on) {
  if (on)
    SuperBoxFade(fadeWidget.get(), 1, 0, 1);
  else
    SuperBoxFade(fadeWidget.get(), 0, 1, 1);
}

void SuperBoxUIManager::ShowItemDetails(SuperBoxItem* item) {
  // Remembered so that the view button can open the same item again later.
  _currentItem = item;
  BtnClicked_ViewItem();
}

void SuperBoxUIManager::BtnClicked_ViewItem() {
  const SuperBoxItem* item = _currentItem.get();
  if (!item) return;
  // Only purchasable defs have a store preview. For another kind of def, or none, the cast gives
  // null and the tap has no effect.
  if (auto def = std::dynamic_pointer_cast<PurchasableDef>(item->item().baseDef))
    FeatureWindows::PreviewStoreItem(std::move(def), "", false, false);
}

void SuperBoxUIManager::BtnClicked_ShowBox() {
  // Counts the click even when no game is set.
  ++analytics_counter_button_L;
  if (SuperBoxGameManager* game = _game.get()) game->SpawnPrizes(_box);
  // Refreshed after the spawn, since the marks follow the box the game reports as displayed.
  UpdateToggleBoxVisuals();
}

void SuperBoxUIManager::BtnClicked_ShowBoxSapphires() {
  ++analytics_counter_button_R;
  if (SuperBoxGameManager* game = _game.get()) game->SpawnPrizes(_boxSapphires);
  UpdateToggleBoxVisuals();
}

void SuperBoxUIManager::BtnClicked_Fact() {
  // A flag, not a count: further clicks leave it at 1.
  analytics_viewedFact = 1;
  if (_box) FeatureWindows::OpenFacts(_box->factRef);
}

// Runs on Setup, on each box switch and on OnItemsToggle, so it must bear repeated calls. The
// claim is judged by the first box alone, even while the sapphire box is on display.
void SuperBoxUIManager::UpdateMembershipClaimEligibilty() {
  const bool claimed = _box && UserInfo::Me::GetUserVar(_box->userVarRef) == 1;
  if (Engine::GameObject* offer = groupMemberOffer.get()) {
    // A claimed offer is deactivated at once. Otherwise it is scaled to zero and its object stays
    // active, so code that tests for activity still finds it on.
    if (claimed)
      SharedUtils::SetActiveUI(offer, false);
    else
      SuperBoxTweens::Scale(offer->transform(), Engine::Vector3{}, kSuperBoxOfferShrink, Engine::Ease::InOutCubic, {});
  }
  SharedUtils::SetActiveUI(groupEligible_Yes.get(), false);
  SharedUtils::SetActiveUI(groupEligible_No.get(), true);
}

void SuperBoxUIManager::BtnClicked_ClaimMemberOffer() {
  // Without a first box no request goes out, but the offer is hidden all the same.
  if (_box) IAPXtHandler::RequestSuperBoxClaim(_box->defID);
  SharedUtils::SetActiveUI(groupMemberOffer.get(), false);
}

void SuperBoxUIManager::HideColorButton() { SharedUtils::SetActiveUI(colorSwitchButton.get(), false); }

}  // namespace MiniGames::SuperBox
