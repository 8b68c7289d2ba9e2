#pragma once
// Handler of room chat ("uc") and server announcements ("ua").
//
// Room chat becomes one tagged bus message by type: Safe and Trade "Network.uct" (mentions
// "@<id>" turned back into shown names first, which makes the chat Safe), Bubble and TradeBubble
// "Network.ucb", Emote "Network.AvatarShowEmote", HostPVP "Network.ucpvp"; other types are
// dropped. Empty chat data is logged and dropped. No chat text is logged.
//
// Announcements: "__FORCE_RELOGIN__" asks to log in again (yes: disconnect, auto-login, level
// "1470"; no: disconnect, no auto-login, reset). The update ("21052", "21051") and drain ("21049",
// "21050") announcements wait the relog delay, drawn once in [0, 45] s and kept until a popup is
// accepted or a forced relog comes, then ask. Any other announcement is a def id (a positive
// integer: its localised text with the minutes as argument) or a plain text, shown in an OK popup
// when it is a system message, else as a 4 s notice and posted under "Network.sa".
#include <functional>
#include <memory>
#include <string>

class ChatMessage;
class QueuedPopup;
class SystemAnnouncementMessage;

namespace Xt {

class ChatHandler {
 public:
  static void HandleChatResponse(const std::shared_ptr<ChatMessage>& message);
  static void HandleSystemAnnounce(const std::shared_ptr<SystemAnnouncementMessage>& message);
  // A copy of the chat with its mentions turned into shown names, as Safe chat.
  static std::shared_ptr<ChatMessage> ReplaceNameIdsWithSettingsDefinedNames(const ChatMessage& message);
  static void DoRelogForForcedRelogin();
  static void DoRelogForDrain();

  // Seconds of the relog delay; -100 while not drawn.
  inline static float relogDelay = -100.0f;
  // Every popup queued here is also handed to this observer.
  inline static std::function<void(const std::shared_ptr<QueuedPopup>&)> popupQueued;
};

}  // namespace Xt
