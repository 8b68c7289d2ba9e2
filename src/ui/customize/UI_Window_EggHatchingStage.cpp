/*
 * Runs the window shown over a hatching stage. OpenWindow parks the stage in a static reference
 * while the bundled window loads; the load callback hands it to Setup, and MUpdate polls it every
 * frame to decide what shows. The static `open_` flag, not the window, says whether the opening is
 * still wanted, which is how a close during loading gets noticed.
 */
#include "ui/customize/UI_Window_EggHatchingStage.h"

#include <utility>

#include "core/logging/Dbg.h"
#include "core/routines/WaitController.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Transform.h"
#include "engine/WidgetKit.h"
#include "ui/framework/IHud.h"
#include "ui/framework/KVRTWindowManager.h"
#include "util/SharedUtils.h"
#include "util/core/CoreUIUtils.h"
#include "world/machines/DinoEggHatchingStage.h"

Engine::MemberTable UI_Window_EggHatchingStage::MakeMemberTable() {
  using W = UI_Window_EggHatchingStage;
  return Engine::MemberTableBuilder<W>("UI_Window_EggHatchingStage")
      .Base<KVRTWindow>()
      .Field("groupLedger", &W::groupLedger)
      .Field("buttonHatch", &W::buttonHatch)
      .Field("buttonLedger", &W::buttonLedger)
      .Method("BtnClicked_Hatch", &W::BtnClicked_Hatch)
      .Method("BtnClicked_Ledger", &W::BtnClicked_Ledger)
      .Build();
}
KVRT_BUNDLE_COMPONENT(UI_Window_EggHatchingStage);

// Copies the widget references only. `_stage` stays empty, so a copy shows nothing until its own
// Setup.
UI_Window_EggHatchingStage::UI_Window_EggHatchingStage(const UI_Window_EggHatchingStage& other)
    : KVRTWindow(other), groupLedger(other.groupLedger), buttonHatch(other.buttonHatch), buttonLedger(other.buttonLedger) {}

UI_Window_EggHatchingStage::~UI_Window_EggHatchingStage() {
  // The test keeps a dying copy or older window from unregistering another one that is current.
  if (instance_.get() == this) instance_ = nullptr;
}

void UI_Window_EggHatchingStage::OpenWindow(DinoEggHatchingStage* stage) {
  // Both statics are set before loading starts because the callback reads them.
  open_ = true;
  liveStage_ = stage;
  KVRTWindowManager::StartBundledWindow<UI_Window_EggHatchingStage>(_windowId, [](UI_Window_EggHatchingStage* window) {
    if (!window) return;
    if (!open_) {
      // Closed while loading: it closes again at once.
      const Engine::Ref<UI_Window_EggHatchingStage> stale(window);
      // The window may be gone a frame later, so the closure holds a Ref and tests it.
      OV::Waiters::WaitController::DoAfterFrames(1, [stale] {
        if (stale) stale->Close(true, false);
      });
      return;
    }
    // The exchange empties the static, so from here only the window refers to the stage.
    window->Setup(std::exchange(liveStage_, nullptr).get());
  });
}

void UI_Window_EggHatchingStage::CloseWindow() {
  // Clearing the flag first makes a window that is still loading close itself in the callback.
  open_ = false;
  liveStage_ = nullptr;
  KVRTWindowManager::CloseWindow(_windowId, true, false);
}

void UI_Window_EggHatchingStage::Reset() {
  open_ = false;
  liveStage_ = nullptr;
}

void UI_Window_EggHatchingStage::Setup(DinoEggHatchingStage* stage) { _stage = stage; }

DinoEggHatchingStage* UI_Window_EggHatchingStage::stage() const { return _stage.get(); }

void UI_Window_EggHatchingStage::MAwake() {
  KVRTWindow::MAwake();
  const Engine::Ref<UI_Window_EggHatchingStage> self(this);
  if (Engine::UIButton* button = buttonHatch.get())
    button->onClick.Add([self] {
      if (self) self->BtnClicked_Hatch();
    });
  if (Engine::UIButton* button = buttonLedger.get())
    button->onClick.Add([self] {
      if (self) self->BtnClicked_Ledger();
    });
}

void UI_Window_EggHatchingStage::MUpdate() {
  KVRTWindow::MUpdate();
  const DinoEggHatchingStage* stage = _stage.get();
  // A stage that has gone away gives false, so the content hides without anyone telling the
  // window.
  const bool shown = stage && !stage->revealing();
  SharedUtils::SetActiveUI(_depthTransform.get(), shown);
  SharedUtils::SetActiveUI(groupLedger.get(), shown && !KVRTWindowManager::GetWindow(kLedgerWindowId));
}

void UI_Window_EggHatchingStage::BtnClicked_Hatch() {
  if (DinoEggHatchingStage* stage = _stage.get()) stage->HatchEgg();
}

void UI_Window_EggHatchingStage::BtnClicked_Ledger() { KVRTWindowManager::OpenWindow(kLedgerWindowId, nullptr); }

void UI_Window_EggHatchingStage::OnOpen() {
  KVRTWindow::OnOpen();
  // Registered only here, so while loading `IsOpen` is already true but `instance()` does not yet
  // give this window.
  instance_ = this;
  if (IHud* hud = IHud::instance()) hud->TweenOut();
  CoreUIUtils::PlayTweenGroup(kHudTweenGroup, true, true);
  Dbg::Log("#EggHatch# stage window open");
}

void UI_Window_EggHatchingStage::OnClose() {
  KVRTWindow::OnClose();
  if (IHud* hud = IHud::instance()) hud->TweenIn();
  if (KVRTWindowManager::GetWindow(kLedgerWindowId)) KVRTWindowManager::CloseWindow(kLedgerWindowId, true, true);
  // A window that closes after another has registered leaves that one's state alone.
  if (instance_.get() == this) {
    instance_ = nullptr;
    open_ = false;
  }
  Dbg::Log("#EggHatch# stage window closed");
}

void UI_Window_EggHatchingStage::MOnDestroy() {
  // Covers destruction without a prior OnClose; after OnClose the test fails and nothing happens.
  if (instance_.get() == this) {
    instance_ = nullptr;
    open_ = false;
  }
  KVRTWindow::MOnDestroy();
}
