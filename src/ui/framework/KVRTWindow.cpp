/*
 * Takes a window through waking, opening, closing and teardown. Waking finds the panel and turns
 * the tween ids into the handles kept in live_; OnOpen and Close use these to start a waiter that
 * leads to OnOpenComplete or OnCloseComplete. isOpen_ flips when an open or close begins, not when
 * its animation ends, so the state queries also ask whether a tween is playing. The stack and
 * back-button entries are made in OnOpen and given up in OnCloseComplete. Skins arrive through
 * coroutines on the global runner, and assets are released when the window is disabled or
 * destroyed.
 */
#include "ui/framework/KVRTWindow.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "core/logging/Dbg.h"
#include "content/cache/ObjectCacheManager.h"
#include "core/audio/CoreAudioManager.h"
#include "core/audio/CoreAudioSource.h"
#include "core/routines/GCR.h"
#include "core/routines/WaitController.h"
#include "data/charts/BundleIDChartData.h"
#include "data/charts/GlobalChartData.h"
#include "engine/BundleTypes.h"
#include "engine/GameObject.h"
#include "engine/MemberTableBuilder.h"
#include "engine/Texture.h"
#include "engine/WidgetKit.h"
#include "net/ChatXtHandler.h"
#include "net/analytics/RemoteAnalyticsManager.h"
#include "net/analytics/RemoteTestSetting.h"
#include "ui/framework/BackButtonHandler.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/KeyboardSeam.h"
#include "ui/framework/UIWindowStack.h"
#include "ui/framework/WindowHandOver.h"
#include "ui/framework/FeatureWindows.h"
#include "ui/framework/WindowSeams.h"
#include "ui/framework/WindowWorld.h"
#include "engine/Tween.h"
#include "ui/framework/UIUtils.h"
#include "util/core/CoreSharedUtils.h"

using OV::Waiters::UpdateType;
using OV::Waiters::WaitController;

namespace {

bool IsValidDefId(const std::string& id) { return !id.empty() && id != "-1"; }
// The tween id "0" means no tween, whereas the def id "0" passes the check above.
bool WindowHasTweenId(const std::string& id) { return !id.empty() && id != "0"; }

void PlayUISound(CoreAudioSource* source) {
  if (source) CoreAudioManager::PlayUISound(source);
}

}  // namespace

KVRTWindow::~KVRTWindow() = default;

// The fields window templates set.
Engine::MemberTable KVRTWindow::MakeMemberTable() {
  // The sound sources, abTestParamsList and the events are not listed, so this table does not set
  // them.
  return Engine::MemberTableBuilder<KVRTWindow>("QXL.UI.KVRTWindow")
      .Field("_panel", &KVRTWindow::_panel)
      .Field("OpenOnStart", &KVRTWindow::OpenOnStart)
      .Field("OpenTweenGroup", &KVRTWindow::OpenTweenGroup)
      .Field("CloseTweenGroup", &KVRTWindow::CloseTweenGroup)
      .Field("dontCountTowardsGlobalOpenWindowCount", &KVRTWindow::dontCountTowardsGlobalOpenWindowCount)
      .Field("OpenTweenID", &KVRTWindow::OpenTweenID)
      .Field("CloseTweenID", &KVRTWindow::CloseTweenID)
      .Field("doNotCloseKeyboardOnOpen", &KVRTWindow::doNotCloseKeyboardOnOpen)
      .Field("doNotCloseOnCloseAll", &KVRTWindow::doNotCloseOnCloseAll)
      .Field("activeEmoteDefID", &KVRTWindow::activeEmoteDefID)
      .Field("backButtonBehavior", &KVRTWindow::backButtonBehavior)
      .Field("ClearAssetsOnClose", &KVRTWindow::ClearAssetsOnClose)
      .Field("_depthTransform", &KVRTWindow::_depthTransform)
      .Field("OpenAnimDuration", &KVRTWindow::OpenAnimDuration)
      .Field("CloseAnimDuration", &KVRTWindow::CloseAnimDuration)
      .Field("stackType", &KVRTWindow::stackType)
      .Build();
}
KVRT_BUNDLE_COMPONENT(KVRTWindow);

// --- wake and start ---

void KVRTWindow::MAwake() {
  ManagedBehaviour::MAwake();
  SetInstanceInternal();
  // A copied window takes this flag over from its source, while its live_ starts fresh.
  _assetsCleared = false;
  EnsureWoken();
}

// Runs the wake steps once, whichever of MAwake and OnOpen comes first. The flag is set before
// WakeWindow, so a wake step that opens the window does not start the steps again.
void KVRTWindow::EnsureWoken() {
  if (live_.woken) return;
  live_.woken = true;
  WakeWindow();
}

void KVRTWindow::WakeWindow() {
  if (!_panel) _panel = GetComponent<Engine::UIPanel>();
  InitTweens();
  CollectSubPanels();
  ApplyABTests();
}

// An empty CloseTweenID takes the open id, which makes a close play the open tween backwards. Open
// "12" with an empty close id gives both handles the same tween; "12" and "13" give two. The
// fallback is written to the member, so a later call keeps it even if OpenTweenID has changed.
void KVRTWindow::InitTweens() {
  if (CloseTweenID.empty()) CloseTweenID = OpenTweenID;
  live_.longestOpen = WindowHasTweenId(OpenTweenID) ? LongestTweenOf(OpenTweenID) : nullptr;
  live_.longestClose = CloseTweenID == OpenTweenID ? live_.longestOpen : LongestTweenOf(CloseTweenID);
}

Engine::TweenPtr KVRTWindow::LongestTweenOf(const std::string& id) {
  Engine::TweenPtr best;
  float bestLength = 0;
  for (const Engine::TweenPtr& t : Engine::TweenLibrary::TweensById(Engine::TweenId(id))) {
    const float length = t->Duration(false) + t->Delay();
    if (!best || length > bestLength) {
      best = t;
      bestLength = length;
    }
  }
  return best;
}

// Walks the children instead of the window itself, which keeps the window's own panel out. Both
// lists are filled in step, because SetDepth pairs them by index.
void KVRTWindow::CollectSubPanels() {
  live_.subPanels.clear();
  live_.subPanelDepthOffsets.clear();
  for (const auto& child : gameObject()->children())
    for (Engine::UIPanel* p : child->GetComponentsInChildren<Engine::UIPanel>(true)) {
      live_.subPanels.emplace_back(p);
      live_.subPanelDepthOffsets.push_back(p->depth);
    }
}

// A test without an answer, or of a type other than the two below, leaves the window as it is.
void KVRTWindow::ApplyABTests() {
  for (const WindowABTestParams& test : abTestParamsList) {
    RemoteTestSetting answer;
    if (!RemoteAnalyticsManager::GetRemoteConfigSetting(test.testName, answer)) continue;
    if (answer.testType == "toggle_ui") {
      for (const auto& on : test.onObjects)
        if (on) on->SetActive(true);
      for (const auto& off : test.offObjects)
        if (off) off->SetActive(false);
    } else if (answer.testType == "order_first") {
      // The window may be gone eight frames later, so the callback holds copies of the test data
      // and a grid handle that it checks, and does not touch the window.
      WaitController::DoAfterFrames(8, [grid = test.testGrid, data = answer.testData] {
        if (!grid) return;
        for (const auto& child : grid->gameObject()->children())
          if (child->name() == data) {
            child->transform()->SetAsFirstSibling();
            // The move changes the order of the children being walked, so the loop must end here.
            break;
          }
        grid->Reposition();
      });
    }
  }
}

void KVRTWindow::MStart() {
  ManagedBehaviour::MStart();
  // A window the window manager is still handing over starts when it is handed over.
  if (WindowHandOver::HoldStart(this)) return;
  WindowHandOver::RunStart(*this);
}

// --- state ---

bool KVRTWindow::IsOpening() const {
  // When open and close share one tween, only its direction tells them apart: forwards is opening,
  // backwards is closing.
  const auto& t = live_.longestOpen;
  return t && t->IsPlaying() && !t->IsBackwards();
}

// Leaving out IsOpening keeps a shared tween that plays forwards from counting as a close.
bool KVRTWindow::IsClosing() const {
  const auto& t = live_.longestClose;
  return t && t->IsPlaying() && !IsOpening();
}

// Stays true during a close animation, because the object is active until OnCloseComplete hides
// it. The window manager's counts include such a window.
bool KVRTWindow::IsOpenOrOpening() const {
  return IsOpening() || isOpen_ || (gameObject() && gameObject()->activeInHierarchy());
}

bool KVRTWindow::IsManaged() const { return static_cast<bool>(windowStack_); }
Engine::UIPanel* KVRTWindow::panel() const { return _panel.get(); }
UIWindowStack* KVRTWindow::WindowStack() const { return windowStack_.get(); }

int32_t KVRTWindow::Depth() const { return _panel ? _panel->depth : 0; }

// Sub-panels keep their distance to the window: one read at depth 3 goes to 103 for depth 100.
// Repeated calls do not add up, since the offsets stay as CollectSubPanels read them.
void KVRTWindow::SetDepth(int32_t depth) {
  if (_panel) _panel->depth = depth;
  for (size_t i = 0; i < live_.subPanels.size(); ++i)
    if (Engine::UIPanel* p = live_.subPanels[i].get()) p->depth = depth + live_.subPanelDepthOffsets[i];
  if (Engine::Transform* t = _depthTransform.get()) {
    Engine::Vector3 p = t->localPosition();
    // Depth 10 gives z -15. Depth() is 0 without a panel, so z is then 0 whatever depth was
    // passed.
    p.z = static_cast<float>(Depth()) * -1.5f;
    t->SetLocalPosition(p);
  }
}

// A null stack makes the window unmanaged but leaves it under its present parent.
void KVRTWindow::SetWindowStack(UIWindowStack* stack) {
  windowStack_ = stack;
  if (stack) transform()->SetParent(stack->transform(), false);
  transform()->SetLocalScale({1, 1, 1});
}

// --- opening ---

void KVRTWindow::Open(bool force) {
  // With force, a window that is already open goes through all of OnOpen again, events included.
  if (force || (!isOpen_ && !IsOpening())) OnOpen();
}

void KVRTWindow::Toggle() {
  // Because isOpen_ flips at the start, toggling during an animation turns it round: a closing
  // window opens again.
  if (isOpen_)
    Close(false, true);
  else
    Open(false);
}

// Without this, the completion of an interrupted close could hide a window that has just been
// reopened.
void KVRTWindow::CancelWaiters() {
  if (live_.openWaiter) live_.openWaiter->Cancel();
  if (live_.closeWaiter) live_.closeWaiter->Cancel();
  live_.openWaiter.reset();
  live_.closeWaiter.reset();
}

void KVRTWindow::OnOpen() {
  // Lets the next disable release assets again.
  _assetsCleared = false;
  // Activated first, as this can bring on the managed wake; EnsureWoken covers the case where it
  // has not run yet.
  gameObject()->SetActive(true);
  EnsureWoken();
  // The animators of children wake after their window; one killed on completion is made anew.
  if (WindowHasTweenId(OpenTweenID) && (!live_.longestOpen || !live_.longestOpen->IsActive())) InitTweens();
  CancelWaiters();
  // A close still under way must stop here, or its tween would work against the open tween.
  if (live_.longestClose) live_.longestClose->Pause();
  if (UIWindowStack* stack = windowStack_.get()) stack->Push(this);
  if (backButtonBehavior != BackButtonBehavior::None)
    BackButtonHandler::Push(BackAction::Bind(this, &KVRTWindow::BackButtonPressed));
  PlayUISound(openSoundSource.get());
  // Set before OnOpenEvent, so a listener sees the window as open and its Open(false) does
  // nothing.
  isOpen_ = true;
  if (!IsPopup()) RemoteAnalyticsManager::LogWindowOpened(name());
  // This tests stackType, the logging above tests IsPopup(). Neither follows from the other, so a
  // popup class has to get both right.
  if (stackType != StackType::Popup && !doNotCloseKeyboardOnOpen && KeyboardSeam::Exists()) KeyboardSeam::Close();
  if (IsValidDefId(activeEmoteDefID)) ChatXtHandler::SendEmote(activeEmoteDefID);
  OnOpenEvent.Invoke(this);
  const auto& tween = live_.longestOpen;
  if (tween && tween->Duration(false) > 0) {
    UIUtils::PlayTweenGroup(Engine::TweenId(OpenTweenID), true, true);
    live_.openWaiter = WaitController::DoAfterWait(tween->Duration(false), [self = Engine::Ref<KVRTWindow>(this)] {
      if (self) self->OnOpenAnimComplete();
    });
    // Independent of the time scale, so the open also completes while game time stands still.
    live_.openWaiter->SetUpdateType(UpdateType::TimescaleIndependent);
  } else {
    OnOpenComplete();
  }
  // Asked for at each open, since the level and its skin may have changed since the last one.
  SetSkin();
}

// A shared tween that now runs backwards means a close has taken over, so the open is not reported
// as complete.
void KVRTWindow::OnOpenAnimComplete() {
  if (live_.longestOpen && live_.longestOpen->IsBackwards()) return;
  OnOpenComplete();
}

void KVRTWindow::OnOpenComplete() {
  OnOpenCompleteEvent.Invoke(this);
  if (const auto& check = WindowSeams::Get().checkConditionals) check(2);
}

// --- closing ---

void KVRTWindow::Close(bool inForceClose, bool inAnimate) {
  // Drops a second unforced close during the close animation, which would otherwise start the wait
  // anew.
  if (!inForceClose && !CanClose()) return;
  // Must come before the close tween starts, because IsClosing is false as long as IsOpening is
  // true.
  if (live_.longestOpen && live_.longestOpen->IsPlaying()) live_.longestOpen->Pause();
  CancelWaiters();
  // OnClose logs the close and ends the emote, which belongs to an open window only. The sound and
  // OnCloseEvent come with each close that gets this far.
  const bool wasOpen = isOpen_;
  isOpen_ = false;
  PlayUISound(closeSoundSource.get());
  if (wasOpen) OnClose();
  OnCloseEvent.Invoke(this);
  const auto& tween = live_.longestClose;
  if (inAnimate && tween && tween->Duration(false) > 0) {
    if (CloseTweenID == OpenTweenID)
      UIUtils::PlayTweenGroup(Engine::TweenId(CloseTweenID), false, false);
    else
      UIUtils::PlayTweenGroup(Engine::TweenId(CloseTweenID), true, true);
    live_.closeWaiter = WaitController::DoAfterWait(tween->Duration(false), [self = Engine::Ref<KVRTWindow>(this)] {
      if (self)
        self->OnCloseAnimComplete();
      else
        Dbg::LogError("OnCloseComplete called on null object");
    });
    live_.closeWaiter->SetUpdateType(UpdateType::TimescaleIndependent);
    return;
  }
  // Without an animation the completion runs inside this call, so the object may already be hidden
  // or marked for destruction when Close returns.
  OnCloseComplete();
}

void KVRTWindow::OnClose() {
  if (!IsPopup()) RemoteAnalyticsManager::LogWindowClosed(name());
  if (!IsValidDefId(activeEmoteDefID)) return;
  ChatXtHandler::ClearActiveEmote();
  WindowWorld::HideLocalEmote();
}

// With a shared tween the close counts only while the tween's direction is still backwards;
// forwards means the window was opened again. A close tween with its own id needs no such test.
void KVRTWindow::OnCloseAnimComplete() {
  if (OpenTweenID != CloseTweenID || (live_.longestClose && live_.longestClose->IsBackwards())) OnCloseComplete();
}

void KVRTWindow::OnCloseComplete() {
  if (gameObject() && !IsDestroyPending()) {
    if (UIWindowStack* stack = windowStack_.get()) stack->Pop(this);
    isOpen_ = false;
    // Raised before the object is hidden or destroyed below, so listeners still get a usable
    // window.
    OnCloseCompleteEvent.Invoke(this);
    if (backButtonBehavior != BackButtonBehavior::None) BackButtonHandler::PopOwner(this);
    if (destroyOnClose_)
      Engine::Object::Destroy(gameObject());
    else
      gameObject()->SetActive(false);
  } else {
    Dbg::LogError("OnCloseComplete called on null object");
  }
  AfterCloseComplete();
}

// Static and free of window state, because OnCloseComplete also calls it when the object is gone
// or being destroyed. The widget selection is kept only while the manager counts two or more open
// windows.
void KVRTWindow::AfterCloseComplete() {
  KVRTWindowManager* manager = KVRTWindowManager::instance();
  if (!manager || manager->OpenWindowCount() <= 1) Engine::WidgetKit::SetSelectedObject(nullptr);
  if (const auto& check = WindowSeams::Get().checkConditionals) check(0.5f);
}

// --- back button, skins, assets, teardown ---

void KVRTWindow::BackButtonPressed() {
  if (IsAnimating()) return;
  // Ending a search uses up the press: the window stays, and the next press reaches it.
  if (FeatureWindows::EndInventorySearches()) return;
  OnBackButton();
  OnBackButtonEvent.Invoke(this);
  // The hook and the event above run for Custom as well; only Close goes on to close the window.
  if (backButtonBehavior == BackButtonBehavior::Close) Close(false, true);
}

Engine::MemberTable WindowSkin::MakeMemberTable() {
  return Engine::MemberTableBuilder<WindowSkin>("WindowSkin").Field("skinTextures", &WindowSkin::skinTextures).Build();
}
KVRT_BUNDLE_DATA_ASSET(WindowSkin);

void KVRTWindow::SetSkin() { SetSkin(gameObject()); }

void KVRTWindow::SetSkin(Engine::GameObject* sceneObject) {
  std::string skinBundleId = WindowWorld::LevelWindowSkinBundleId();
  if (skinBundleId.empty()) return;
  // Runs on the global runner, so hiding the window does not stop it. The object is passed as a
  // handle, which the routine checks in case the object is destroyed meanwhile.
  if (GCR* runner = GCR::instance()) runner->StartCoroutine(DownloadAndSetSkin(std::move(skinBundleId), sceneObject));
}

Engine::Routine KVRTWindow::DownloadAndSetSkin(std::string bundleIdDefine, Engine::Ref<Engine::GameObject> sceneObject) {
  if (!sceneObject) co_return;
  std::shared_ptr<BundleIDDef> def = BundleIDChartData::GetDefWithDefID(bundleIdDefine);
  ObjectCacheManager* cache = ObjectCacheManager::instance();
  if (!def || !cache) co_return;
  // Shared with the callback, so the result has a place to go even if this routine has ended. A
  // failed load leaves it empty, and SetUITextures then does nothing.
  auto skin = std::make_shared<Engine::Ref<WindowSkin>>();
  co_yield cache->GetCachedObject<WindowSkin>(def->path, sceneObject.get(), BundleLoadType::LoadAsset, BundleQueue::UI,
                                              [skin](WindowSkin* loaded) { *skin = loaded; });
  Engine::Routine apply = DownloadAndSetSkin(skin->get(), sceneObject);
  co_yield std::move(apply);
}

Engine::Routine KVRTWindow::DownloadAndSetSkin(Engine::Ref<WindowSkin> skin, Engine::Ref<Engine::GameObject> sceneObject) {
  // Copied before the one-frame wait, so that SetUITextures can compare it with the level then
  // current. Without a level no skin is applied.
  const std::optional<std::string> level = WindowWorld::CurrentLevelId();
  co_yield nullptr;
  if (level) SetUITextures(skin.get(), sceneObject.get(), *level);
}

void KVRTWindow::SetUITextures(const WindowSkin* skin, Engine::GameObject* sceneObject, const std::string& currentLevelId) {
  // Nothing once the player has left the level the skin was asked for.
  const std::optional<std::string>& level = WindowWorld::CurrentLevelId();
  if (!sceneObject || !skin || !level || *level != currentLevelId) return;
  SetUITextures(*skin, sceneObject);
}

void KVRTWindow::SetUITextures(const WindowSkin& skin, Engine::GameObject* root) {
  if (!root) return;
  for (Engine::UITexture* tex : root->GetComponentsInChildren<Engine::UITexture>(true)) {
    for (const Engine::Ref<Engine::Texture>& s : skin.skinTextures) {
      // The texture shown, or only named while its object is not loaded.
      const Engine::Texture* shown = tex->texture.get();
      // Read again for each skin texture, because a match changes what the widget shows.
      const std::string& shownName = shown ? shown->name() : tex->mainTexture;
      // A widget showing "frame" takes the skin's "frame" if that is another object; one already
      // showing the skin's own texture is passed over, so applying a skin twice changes nothing.
      if (!s || shownName.empty() || s->name() != shownName || s.get() == shown) continue;
      tex->SetMainTexture(nullptr);
      tex->SetMainTexture(s.get());
    }
  }
}

void KVRTWindow::ClearAssets() {
  const auto& seams = WindowSeams::Get();
  // The global setting "77798" (GARBAGECOLLECTONWINDOWCLOSE_ANDROID); off while the chart lacks it.
  const bool enabled = seams.garbageCollectOnWindowClose
                           ? seams.garbageCollectOnWindowClose()
                           : GlobalChartData::HasDefWithDefID("77798") && GlobalChartData::GetBoolWithDefID("77798");
  // Destroying a window can lead here twice, through disable and destroy; the flag lets only the
  // first release through. It is set after a release only, so a call made while the setting is off
  // does not use it up.
  if (!enabled || !ClearAssetsOnClose || _assetsCleared) return;
  if (seams.clearAssets)
    seams.clearAssets(false, true);
  else
    CoreSharedUtils::ClearAssets(false, true);
  _assetsCleared = true;
}

void KVRTWindow::MOnDisable() {
  ManagedBehaviour::MOnDisable();
  ClearAssets();
}

void KVRTWindow::MOnDestroy() {
  ManagedBehaviour::MOnDestroy();
  // A window destroyed while open has not gone through Close, so its close is logged and its emote
  // ended here. The close events are not raised.
  if (isOpen_) OnClose();
  UnsetInstanceInternal();
  KVRTWindowManager::RemoveWindow(name());
  ClearAssets();
  if (backButtonBehavior != BackButtonBehavior::None) BackButtonHandler::PopOwner(this);
  // Keeps a pending close completion from firing after the window is gone.
  CancelWaiters();
}
