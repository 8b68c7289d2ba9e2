/*
 * Shows a pet with its model, tells when it can be opened and asks for confirmation before it
 * calls `Open` on the pet's actor in the world. `OpenWindow` sets the shared `open_` flag and
 * starts loading; the loaded window gets its content in `Setup`. After that each `MUpdate` runs
 * `CheckCanOpen`, whose result selects the visible group and decides whether the open button
 * reacts. `CloseWindow` clears the flag, which also stops a window that is still loading from
 * being set up.
 */
#include "ui/pets/UI_Window_PrizePal.h"

#include <string>
#include <utility>

#include "core/CorePlatformUtils.h"
#include "core/audio/CoreAudioSource.h"
#include "core/logging/Dbg.h"
#include "core/routines/WaitController.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/CalendarChartData.h"
#include "data/charts/LocalizationChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/CalendarDef.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "model/PetInfo.h"
#include "ui/framework/IHud.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/input/UI_SpinWithMouse.h"
#include "ui/inventory/UI_InventoryItem.h"
#include "util/SharedUtils.h"
#include "util/core/DateUtils.h"

namespace {

void PrizePalShow(const Engine::Ref<Engine::GameObject>& group, bool on) {
  if (Engine::GameObject* object = group.get()) object->SetActive(on);
}

// A missing group counts as hidden, so `BtnClicked_Close` passes over it.
bool PrizePalShown(const Engine::Ref<Engine::GameObject>& group) {
  const Engine::GameObject* object = group.get();
  return object && object->activeSelf();
}

void PrizePalSetText(const Engine::Ref<Engine::UILabel>& label, const std::string& text) {
  if (Engine::UILabel* widget = label.get()) widget->text = text;
}

// The click handler tests its reference to the window first, so a click after the window is gone
// does nothing.
void PrizePalBindClick(const Engine::Ref<Engine::UIButton>& button, Engine::Ref<UI_Window_PrizePal> self,
                       void (UI_Window_PrizePal::*handler)()) {
  if (Engine::UIButton* widget = button.get())
    widget->onClick.Add([self, handler] {
      if (self) (self.get()->*handler)();
    });
}

}  // namespace

Engine::MemberTable UI_Window_PrizePal::MakeMemberTable() {
  using W = UI_Window_PrizePal;
  // `spinScript` is not in this list; `SpawnModel` adds that component at run time.
  return Engine::MemberTableBuilder<W>("UI_Window_PrizePal")
      .Base<KVRTWindow>()
      .Field("labelTitle", &W::labelTitle)
      .Field("groupCanOpen", &W::groupCanOpen)
      .Field("groupCantOpen", &W::groupCantOpen)
      .Field("labelTimeToOpen", &W::labelTimeToOpen)
      .Field("groupOpenConfirm", &W::groupOpenConfirm)
      .Field("groupMoreInfo", &W::groupMoreInfo)
      .Field("transformGiftParent", &W::transformGiftParent)
      .Field("groupCloseButton", &W::groupCloseButton)
      .Field("groupMoreInfoButton", &W::groupMoreInfoButton)
      .Field("groupLevel5", &W::groupLevel5)
      .Field("warningLabel", &W::warningLabel)
      .Field("moreInfoLabel", &W::moreInfoLabel)
      .Field("openButtonLabel", &W::openButtonLabel)
      .Field("confirmationInfoLabel", &W::confirmationInfoLabel)
      .Field("doubleConfirmButtonLabel", &W::doubleConfirmButtonLabel)
      .Field("confirmImage", &W::confirmImage)
      .Field("audioGift", &W::audioGift)
      .Field("groupUseDebug", &W::groupUseDebug)
      .Field("groupDebugOn", &W::groupDebugOn)
      .Field("buttonOpen", &W::buttonOpen)
      .Field("buttonOpenConfirm", &W::buttonOpenConfirm)
      .Field("buttonMoreInfo", &W::buttonMoreInfo)
      .Field("closeButtons", &W::closeButtons)
      .Field("buttonDebug", &W::buttonDebug)
      .Method("BtnClicked_Open", &W::BtnClicked_Open)
      .Method("BtnClicked_OpenConfirm", &W::BtnClicked_OpenConfirm)
      .Method("BtnClicked_MoreInfo", &W::BtnClicked_MoreInfo)
      .Method("BtnClicked_Close", &W::BtnClicked_Close)
      .Method("ToggleDebug", &W::ToggleDebug)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_PrizePal);

// Carries over the component references. The pet, its actor and `_setup` are not copied, so a copy
// needs its own `Setup`.
UI_Window_PrizePal::UI_Window_PrizePal(const UI_Window_PrizePal& other)
    : KVRTWindow(other),
      labelTitle(other.labelTitle),
      groupCanOpen(other.groupCanOpen),
      groupCantOpen(other.groupCantOpen),
      labelTimeToOpen(other.labelTimeToOpen),
      groupOpenConfirm(other.groupOpenConfirm),
      groupMoreInfo(other.groupMoreInfo),
      transformGiftParent(other.transformGiftParent),
      groupCloseButton(other.groupCloseButton),
      groupMoreInfoButton(other.groupMoreInfoButton),
      spinScript(other.spinScript),
      groupLevel5(other.groupLevel5),
      warningLabel(other.warningLabel),
      moreInfoLabel(other.moreInfoLabel),
      openButtonLabel(other.openButtonLabel),
      confirmationInfoLabel(other.confirmationInfoLabel),
      doubleConfirmButtonLabel(other.doubleConfirmButtonLabel),
      confirmImage(other.confirmImage),
      audioGift(other.audioGift),
      groupUseDebug(other.groupUseDebug),
      groupDebugOn(other.groupDebugOn),
      buttonOpen(other.buttonOpen),
      buttonOpenConfirm(other.buttonOpenConfirm),
      buttonMoreInfo(other.buttonMoreInfo),
      buttonDebug(other.buttonDebug),
      closeButtons(other.closeButtons) {}

UI_Window_PrizePal::~UI_Window_PrizePal() {
  if (instance_.get() == this) instance_ = nullptr;
}

void UI_Window_PrizePal::OpenWindow(std::shared_ptr<PetInfo> pet, Actor_Pet_PrizePal* prizePal) {
  // Every request is noted here, including one that is closed before its window has loaded.
  Openings().push_back({pet, Engine::Ref<Actor_Pet_PrizePal>(prizePal)});
  // Set before loading starts, because the callback reads it to learn whether the window is still
  // wanted.
  open_ = true;
  const Engine::Ref<Actor_Pet_PrizePal> addOn(prizePal);
  KVRTWindowManager::StartBundledWindow<UI_Window_PrizePal>(_windowId, [pet, addOn](UI_Window_PrizePal* window) {
    if (!window) return;
    if (!open_) {
      // Closed while loading: it closes again without showing the pet.
      const Engine::Ref<UI_Window_PrizePal> stale(window);
      OV::Waiters::WaitController::DoAfterFrames(1, [stale] {
        // Tested again, since the window may have disappeared during the frame in between.
        if (stale) stale->Close(true, false);
      });
      return;
    }
    window->Setup(pet, addOn.get());
  });
}

void UI_Window_PrizePal::CloseWindow() {
  // Cleared first, so a load that finishes later finds it false and closes its window.
  open_ = false;
  KVRTWindowManager::CloseWindow(_windowId, true, false);
}

void UI_Window_PrizePal::MAwake() {
  KVRTWindow::MAwake();
  const Engine::Ref<UI_Window_PrizePal> self(this);
  // `OnOpen` adds no handlers, so opening the window again does not make a click count twice.
  PrizePalBindClick(buttonOpen, self, &UI_Window_PrizePal::BtnClicked_Open);
  PrizePalBindClick(buttonOpenConfirm, self, &UI_Window_PrizePal::BtnClicked_OpenConfirm);
  PrizePalBindClick(buttonMoreInfo, self, &UI_Window_PrizePal::BtnClicked_MoreInfo);
  for (const auto& button : closeButtons) PrizePalBindClick(button, self, &UI_Window_PrizePal::BtnClicked_Close);
  PrizePalBindClick(buttonDebug, self, &UI_Window_PrizePal::ToggleDebug);
}

void UI_Window_PrizePal::MOnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
  KVRTWindow::MOnDestroy();
}

void UI_Window_PrizePal::Setup(std::shared_ptr<PetInfo> inInfo, Actor_Pet_PrizePal* inWorldPrizePal) {
  if (IHud* hud = IHud::instance()) hud->Loading(false);
  _info = std::move(inInfo);
  _worldPrizePal = inWorldPrizePal;
  // Removes the model of an earlier setup, which would otherwise stand beside the new one.
  // Counting down keeps the remaining indexes valid even if a child leaves the list at once: three
  // children are visited as 2, 1, 0.
  if (Engine::Transform* holder = transformGiftParent.get())
    for (int i = holder->childCount() - 1; i >= 0; --i) Engine::Object::Destroy(holder->GetChild(i)->gameObject());
  // Puts the panels back to the start, as an earlier use may have left one of them open.
  PrizePalShow(groupOpenConfirm, false);
  PrizePalShow(groupMoreInfo, false);
  PrizePalShow(groupCloseButton, true);
  PrizePalShow(groupMoreInfoButton, true);
  const std::string name = _info ? _info->LocalizedNameText() : std::string();
  PrizePalSetText(labelTitle, name);
  PrizePalSetText(warningLabel, LocalizationChartData::Format(kWarningText, {name}));
  PrizePalSetText(moreInfoLabel, LocalizationChartData::Format(kMoreInfoText, {name}));
  const std::string openText = LocalizationChartData::Format(kOpenButtonText, {name});
  PrizePalSetText(openButtonLabel, openText);
  PrizePalSetText(doubleConfirmButtonLabel, openText);
  PrizePalSetText(confirmationInfoLabel, LocalizationChartData::Format(kConfirmationInfoText, {name}));
  // The image is set just when the actor still exists, names an icon and the template has a place
  // for it; otherwise the template's image stays.
  if (Actor_Pet_PrizePal* addOn = _worldPrizePal.get(); addOn && !addOn->iconDefId.empty() && confirmImage)
    SharedUtils::SetIconUsingImageDefID(addOn->iconDefId, confirmImage.get(), SharedUtils::EImageQuality::High, nullptr,
                                        false, true, true);
  SpawnModel();
  PrizePalShow(groupUseDebug, CorePlatformUtils::IsDebug());
  // Comes last: until it is true, `MUpdate` does not evaluate a window whose pet and labels are
  // still being filled in.
  _setup = true;
}

void UI_Window_PrizePal::SpawnModel() {
  Engine::Transform* holder = transformGiftParent.get();
  if (!_info || !holder) return;
  UI_InventoryItem* tile =
      UI_InventoryItem::Create(_info, UI_InventoryItem::Mode::Inventory, holder, 1.0f, "", {}, false, false, false);
  if (!tile) return;
  // An inventory tile serves as the model's carrier. It is reduced to the item, and its level and
  // energy displays are hidden.
  tile->SetupForItemOnly();
  PrizePalShow(tile->groupPetLevel, false);
  PrizePalShow(tile->groupPetEnergy, false);
  // Shown at level 5 exactly, not from level 5 upwards.
  PrizePalShow(groupLevel5, _info->level() == 5);
  // The component is added once to the holder; a later setup just points it at the new tile.
  if (!spinScript) spinScript = holder->gameObject()->AddComponent<UI_SpinWithMouse>();
  if (UI_SpinWithMouse* spin = spinScript.get()) spin->target = tile->transform();
}

void UI_Window_PrizePal::CheckCanOpen() {
  // This method runs on every update, so the chart is read once. The flag is set before the
  // lookup, which means a missing def is not looked up again either.
  if (!_dataRead && _info) {
    _dataRead = true;
    const auto def = _info->Def();
    if (def) _data = AvatarChartData::GetPrizePalJsonData(*def);
  }
  if (_data) {
    const auto calendar = _data->openDateCalendarDefID.empty()
                              ? nullptr
                              : CalendarChartData::GetDefWithDefID(_data->openDateCalendarDefID, false);
    // A pet without an opening calendar, or whose calendar def is not found, can be opened at
    // once. Otherwise the calendar must be available, unless `_debug` lifts the wait. Without
    // chart data `_canOpen` keeps its previous value.
    _canOpen = !calendar || calendar->IsAvailable() || _debug;
    if (!_canOpen && calendar) {
      // Measured to the start of the calendar's range on each update, so the text counts down
      // while the window is open.
      const TimeSpan left = DateUtils::GetTimeToDate(calendar->rangeStart());
      PrizePalSetText(labelTimeToOpen, DateUtils::GetLocalizedTimeString(left, "days") + " " +
                                           DateUtils::GetLocalizedTimeString(left, "hours") + " " +
                                           DateUtils::GetLocalizedTimeString(left, "minutes"));
    }
  }
  PrizePalShow(groupCanOpen, _canOpen);
  PrizePalShow(groupCantOpen, !_canOpen);
}

void UI_Window_PrizePal::ToggleMoreInfo(bool on) {
  PrizePalShow(groupMoreInfo, on);
  // The close button and the model make way for the panel and return with it gone.
  PrizePalShow(groupCloseButton, !on);
  if (Engine::Transform* holder = transformGiftParent.get()) holder->gameObject()->SetActive(!on);
}

void UI_Window_PrizePal::ToggleOpenConfirm(bool on) {
  // The sound belongs to showing the panel, so cancelling stays silent.
  if (on)
    if (CoreAudioSource* audio = audioGift.get()) audio->Play();
  PrizePalShow(groupOpenConfirm, on);
  PrizePalShow(groupCloseButton, !on);
  PrizePalShow(groupMoreInfoButton, !on);
  if (Engine::Transform* holder = transformGiftParent.get()) holder->gameObject()->SetActive(!on);
}

void UI_Window_PrizePal::BtnClicked_Open() {
  if (!_canOpen) return;
  // Has to come first: closing the info panel brings back the close button and the model, which
  // `ToggleOpenConfirm(true)` then hides. In the reverse order both would appear along with the
  // confirmation.
  if (PrizePalShown(groupMoreInfo)) ToggleMoreInfo(false);
  ToggleOpenConfirm(true);
}

void UI_Window_PrizePal::BtnClicked_OpenConfirm() {
  ToggleOpenConfirm(false);
  // The actor may have left the world in the meantime; then the window closes without opening
  // anything.
  if (Actor_Pet_PrizePal* addOn = _worldPrizePal.get()) addOn->Open();
  Close(false, true);
}

void UI_Window_PrizePal::BtnClicked_MoreInfo() { ToggleMoreInfo(true); }

void UI_Window_PrizePal::BtnClicked_Close() {
  // Goes back one step at a time: an open info panel is closed first, then the confirmation, and
  // the window itself just when neither is showing.
  if (PrizePalShown(groupMoreInfo)) ToggleMoreInfo(false);
  else if (PrizePalShown(groupOpenConfirm)) ToggleOpenConfirm(false);
  else Close(false, true);
}

void UI_Window_PrizePal::ToggleDebug() {
  // Takes effect with the next `CheckCanOpen`, which reads the flag.
  _debug = !_debug;
  PrizePalShow(groupDebugOn, _debug);
}

void UI_Window_PrizePal::OnOpen() {
  KVRTWindow::OnOpen();
  instance_ = this;
}

void UI_Window_PrizePal::OnClose() {
  KVRTWindow::OnClose();
  // A window that is no longer the registered one leaves `open_` alone; clearing it would mark a
  // newer opening as closed.
  if (instance_.get() == this) {
    instance_ = nullptr;
    open_ = false;
  }
}

void UI_Window_PrizePal::MUpdate() {
  if (_setup) CheckCanOpen();
}
