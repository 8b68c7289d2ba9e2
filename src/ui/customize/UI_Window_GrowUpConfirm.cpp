/*
 * Puts a question to the player and answers through two callbacks. OpenWindow parks them in
 * statics while the window loads, then Setup moves them into the window. The confirm button sets
 * `_confirmed` and runs its action; OnClose reads that flag to decide whether the cancel action is
 * due, so every way of closing an open window ends there.
 */
#include "ui/customize/UI_Window_GrowUpConfirm.h"

#include <optional>
#include <string>
#include <utility>

#include "actors/ActorBase.h"
#include "actors/Actor_Pet.h"
#include "actors/Avatar_Local.h"
#include "core/routines/WaitController.h"
#include "data/charts/LocalizationChartData.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/WidgetKit.h"
#include "model/PetInfo.h"
#include "ui/framework/KVRTWindowManager.h"

namespace {

// The local avatar's first active pet's name; empty without a named pet.
std::string GrowUpPetName() {
  // Each step passes null on, so a missing avatar, pet, record or name ends in an empty string.
  Avatar_Local* avatar = Avatar_Local::instance();
  Actor_Pet* pet = avatar ? avatar->ActivePetPrimary.get() : nullptr;
  const auto record = pet ? pet->petInfo() : nullptr;
  const auto name = record ? record->LocalizedName() : std::nullopt;
  return name ? *name : std::string();
}

}  // namespace

Engine::MemberTable UI_Window_GrowUpConfirm::MakeMemberTable() {
  using W = UI_Window_GrowUpConfirm;
  return Engine::MemberTableBuilder<W>("UI_Window_GrowUpConfirm")
      .Base<KVRTWindow>()
      .Field("labelConfirm", &W::labelConfirm)
      .Field("buttonConfirm", &W::buttonConfirm)
      .Field("buttonClose", &W::buttonClose)
      .Method("BtnCLicked_Confirm", &W::BtnCLicked_Confirm)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_GrowUpConfirm);

// The actions and `_confirmed` are not copied: a copy starts unanswered and needs its own Setup.
UI_Window_GrowUpConfirm::UI_Window_GrowUpConfirm(const UI_Window_GrowUpConfirm& other)
    : KVRTWindow(other), labelConfirm(other.labelConfirm), buttonConfirm(other.buttonConfirm), buttonClose(other.buttonClose) {}

UI_Window_GrowUpConfirm::~UI_Window_GrowUpConfirm() {
  if (instance_.get() == this) instance_ = nullptr;
}

void UI_Window_GrowUpConfirm::OpenWindow(std::function<void()> confirm, std::function<void()> cancel) {
  ++openings;
  // The recorded copies must be taken before the moves below, which leave the parameters without
  // their actions.
  onConfirm = confirm;
  onCancel = cancel;
  open_ = true;
  liveConfirm_ = std::move(confirm);
  liveCancel_ = std::move(cancel);
  KVRTWindowManager::StartBundledWindow<UI_Window_GrowUpConfirm>(_windowId, [](UI_Window_GrowUpConfirm* window) {
    if (!window) return;
    if (!open_) {
      // Closed while loading: it closes again without answering.
      const Engine::Ref<UI_Window_GrowUpConfirm> stale(window);
      OV::Waiters::WaitController::DoAfterFrames(1, [stale] {
        if (stale) stale->Close(true, false);
      });
      return;
    }
    // Emptying the statics leaves the window as the owner of the actions and whatever they
    // capture.
    window->Setup(std::exchange(liveConfirm_, nullptr), std::exchange(liveCancel_, nullptr));
  });
}

void UI_Window_GrowUpConfirm::CloseWindow() {
  open_ = false;
  // Actions still waiting for the load are dropped uncalled. Once Setup has run they belong to the
  // window, and OnClose deals with them.
  liveConfirm_ = liveCancel_ = nullptr;
  KVRTWindowManager::CloseWindow(_windowId, true, false);
}

void UI_Window_GrowUpConfirm::Reset() {
  openings = 0;
  onConfirm = onCancel = nullptr;
  open_ = false;
  liveConfirm_ = liveCancel_ = nullptr;
}

void UI_Window_GrowUpConfirm::MAwake() {
  KVRTWindow::MAwake();
  const Engine::Ref<UI_Window_GrowUpConfirm> self(this);
  if (Engine::UIButton* button = buttonConfirm.get())
    button->onClick.Add([self] {
      if (self) self->BtnCLicked_Confirm();
    });
  if (Engine::UIButton* button = buttonClose.get())
    button->onClick.Add([self] {
      // `_confirmed` stays false on this path, so OnClose runs the cancel action.
      if (self) self->Close(false, true);
    });
}

void UI_Window_GrowUpConfirm::MOnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
  KVRTWindow::MOnDestroy();
}

void UI_Window_GrowUpConfirm::Setup(std::function<void()> confirm, std::function<void()> cancel) {
  // The name is read once, here; a later change of active pet does not alter the text.
  if (Engine::UILabel* label = labelConfirm.get()) label->text = LocalizationChartData::Format(kConfirmText, {GrowUpPetName()});
  _confirmAction = std::move(confirm);
  _cancelAction = std::move(cancel);
  _confirmed = false;
}

void UI_Window_GrowUpConfirm::BtnCLicked_Confirm() {
  // Before Setup, or once OnClose has cleared the action, a click neither answers nor closes.
  if (!_confirmAction) return;
  // Set before the action runs: if the action itself closes the window, OnClose must already see
  // the answer, or it would cancel as well.
  _confirmed = true;
  // A local copy, since OnClose clears `_confirmAction` and a function must not be destroyed while
  // it is running.
  const auto action = _confirmAction;
  action();
  Close(true, false);
}

void UI_Window_GrowUpConfirm::OnOpen() {
  KVRTWindow::OnOpen();
  instance_ = this;
}

void UI_Window_GrowUpConfirm::OnClose() {
  KVRTWindow::OnClose();
  if (instance_.get() == this) {
    instance_ = nullptr;
    open_ = false;
  }
  // The member is emptied before the call, so a close triggered from inside the cancel action
  // cannot run it again.
  if (!_confirmed)
    if (auto cancel = std::exchange(_cancelAction, nullptr)) cancel();
  _confirmAction = nullptr;
  _cancelAction = nullptr;
}
