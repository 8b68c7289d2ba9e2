/*
 * Subscribes to three chat messages while enabled and passes each to a callback that the game's UI
 * may set. MOnEnable and MOnDisable work as a pair around `listening_`, while MUpdate sets the HUD
 * from the keyboard's state each frame.
 */
#include "minigames/framework/WorldGameUIDrawer.h"

#include "core/messaging/CoreMessageManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/social/ChatMessages.h"
// The HUD follows the chat keyboard, a feature window above the mini-games.
#include "ui/framework/KeyboardSeam.h"

void WorldGameUIDrawer::MOnEnable() {
  WorldGameUIManager::MOnEnable();
  // Keeps a repeated enable from registering the handlers twice, which would deliver each message
  // twice.
  if (listening_) return;
  listening_ = true;
  CoreMessageManager::AddListener(NetworkEventID::ChatTyped, this, &WorldGameUIDrawer::OnChatTypedResponse);
  CoreMessageManager::AddListener(NetworkEventID::ChatBubble, this, &WorldGameUIDrawer::OnChatBubbleResponse);
  CoreMessageManager::AddListener(NetworkEventID::AvatarEmote, this, &WorldGameUIDrawer::OnAvatarEmoteResponse);
}

void WorldGameUIDrawer::MOnDisable() {
  WorldGameUIManager::MOnDisable();
  if (!listening_) return;
  listening_ = false;
  // Removal names the same event, object and method as the registration, so the two lists must be
  // changed together.
  CoreMessageManager::RemoveListener(NetworkEventID::ChatTyped, this, &WorldGameUIDrawer::OnChatTypedResponse);
  CoreMessageManager::RemoveListener(NetworkEventID::ChatBubble, this, &WorldGameUIDrawer::OnChatBubbleResponse);
  CoreMessageManager::RemoveListener(NetworkEventID::AvatarEmote, this, &WorldGameUIDrawer::OnAvatarEmoteResponse);
}

void WorldGameUIDrawer::OnChatTypedResponse(ChatTypedMessage& message) {
  // Calling an empty std::function throws, so an unset callback is tested for first.
  if (OnChatTypedMessage) OnChatTypedMessage(message);
}

void WorldGameUIDrawer::OnChatBubbleResponse(ChatBubbleMessage& message) {
  if (OnChatBubbleMessage) OnChatBubbleMessage(message);
}

void WorldGameUIDrawer::OnAvatarEmoteResponse(ChatEmoteMessage& message) {
  if (OnAvatarEmote) OnAvatarEmote(message);
}

void WorldGameUIDrawer::MUpdate() {
  WorldGameUIManager::MUpdate();
  // Runs every frame; the base versions of both calls touch the group only when its active state
  // differs.
  if (KeyboardSeam::LiveAndClosed())
    ShowHud();
  else
    HideHud();
}
