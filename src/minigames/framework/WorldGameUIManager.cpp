/*
 * Turns button presses and the Return key into window calls and runs the sliding social drawer.
 * The drawer's state is `_drawerOpen`: the button flips it, ToggleSocial starts the slide, and
 * ShowDrawerLooks shows the group that matches it.
 */
#include "minigames/framework/WorldGameUIManager.h"

#include "data/charts/LocalizationChartData.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "social/UI_Window_BubbleChat.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/KeyboardSeam.h"
#include "ui/framework/WindowButtons.h"
#include "ui/framework/WidgetTweens.h"
#include "util/SharedUtils.h"

namespace {

constexpr int32_t kWorldGameBubbleChatMode = 0;

// Accepts a null group and skips a call that would not change the state, so it can be used every
// frame.
void WorldGameShow(Engine::GameObject* group, bool on) {
  if (group && group->activeSelf() != on) group->SetActive(on);
}

}  // namespace

void WorldGameUIManager::MUpdate() {
  SingletonManagedBehaviour<WorldGameUIManager>::MUpdate();
  if (!Engine::Input::GetKeyDown("return")) return;
  const KVRTWindowManager* windows = KVRTWindowManager::instance();
  // Without a window manager Return does nothing; one open window or one open popup is enough to
  // block it.
  if (windows && windows->OpenWindowCount() < 1 && windows->CurrentOpenPopupCount() < 1) BtnClicked_Chat();
}

void WorldGameUIManager::ShowHud() { WorldGameShow(Group_HUD.get(), true); }
void WorldGameUIManager::HideHud() { WorldGameShow(Group_HUD.get(), false); }

void WorldGameUIManager::BtnClicked_Chat() {
  if (SharedUtils::IsRussian() && !SharedUtils::RussianSupported()) {
    KVRTWindowManager::QueuePopupOK(LocalizationChartData::Get("43032"));
    return;
  }
  KeyboardSeam::OpenChat();
}

void WorldGameUIManager::BtnClicked_ChatClose() { KVRTWindowManager::CloseWindow("UI_Window_Chat", true, false); }
void WorldGameUIManager::BtnClicked_Actions() { WindowUtils::OpenActions(); }
void WorldGameUIManager::BtnClicked_ActionsClose() { KVRTWindowManager::CloseWindow("UI_Window_Actions", true, false); }
void WorldGameUIManager::BtnClicked_Emoticons() { WindowUtils::OpenEmotes(); }
void WorldGameUIManager::BtnClicked_EmoticonsClose() { KVRTWindowManager::CloseWindow("UI_Window_Emotes", true, false); }
void WorldGameUIManager::BtnClicked_BubbleChat() { UI_Window_BubbleChat::OpenWindow(kWorldGameBubbleChatMode, false); }
void WorldGameUIManager::BtnClicked_BubbleChatClose() { UI_Window_BubbleChat::CloseWindow(); }

void WorldGameUIManager::BtnClicked_SocialDrawer() {
  // Flipped before the slide starts, because ShowDrawerLooks reads this field and not the argument
  // of ToggleSocial.
  _drawerOpen = !_drawerOpen;
  ToggleSocial(_drawerOpen);
}

void WorldGameUIManager::ToggleSocial(bool open) {
  // Opening shows the open look at once, so it is visible while sliding in; closing keeps it until
  // the slide completes.
  if (open) ShowDrawerLooks();
  if (!tween) return;
  const Engine::TweenPtr slide =
      WidgetTweens::LocalMoveY(tween.get(), open ? 0.0f : kDrawerClosedY, kDrawerSlideSeconds, Engine::Ease::InOutCubic);
  if (!slide) return;
  // The slide may outlast this object, so the callback holds a reference and checks it. It reads
  // `_drawerOpen` when it runs, so after quick presses it shows the latest state.
  const Engine::Ref<WorldGameUIManager> self(this);
  slide->callbacks().onComplete = [self] {
    if (WorldGameUIManager* manager = self.get()) manager->ShowDrawerLooks();
  };
}

void WorldGameUIManager::ShowDrawerLooks() {
  WorldGameShow(groupSocialOpen.get(), _drawerOpen);
  WorldGameShow(groupSocialClosed.get(), !_drawerOpen);
}
