#pragma once
// The world game HUD that also hands the room's typed chat ("Network.uct"), phrase chat
// ("Network.ucb") and emotes ("Network.AvatarShowEmote") to the game's own UI through its three
// callbacks (a callback not set drops the message), while enabled. Its HUD group shows exactly
// while the keyboard manager exists with its keyboard closed.
#include <functional>

#include "minigames/framework/WorldGameUIManager.h"

class ChatBubbleMessage;
class ChatEmoteMessage;
class ChatTypedMessage;

class WorldGameUIDrawer : public WorldGameUIManager {
  KVRT_TYPE(WorldGameUIDrawer, WorldGameUIManager, "WorldGameUIDrawer")

 public:
  WorldGameUIDrawer() = default;
  WorldGameUIDrawer(const WorldGameUIDrawer& other) = default;

  std::function<void(const ChatTypedMessage&)> OnChatTypedMessage;
  std::function<void(const ChatBubbleMessage&)> OnChatBubbleMessage;
  std::function<void(const ChatEmoteMessage&)> OnAvatarEmote;

  void MOnEnable() override;
  void MOnDisable() override;
  void MUpdate() override;
  void OnChatTypedResponse(ChatTypedMessage& message);
  void OnChatBubbleResponse(ChatBubbleMessage& message);
  void OnAvatarEmoteResponse(ChatEmoteMessage& message);

 private:
  bool listening_ = false;
};
