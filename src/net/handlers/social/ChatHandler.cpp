/*
 * Turns chat replies into bus messages and server announcements into popups, notices or a new
 * login. Chat is handled at once, while update and drain announcements go through a coroutine that
 * waits before asking. The popup callbacks run later and finish the work: they disconnect, reset,
 * hop node or open the update page. The wait is shared through relogDelay, which outlives a single
 * announcement.
 */
#include "net/handlers/social/ChatHandler.h"

#include <utility>
#include <vector>

#include "actors/ActorBase.h"
#include "core/SplashError.h"
#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "core/routines/GCR.h"
#include "data/defs/LevelDef.h"
#include "engine/Application.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "model/ItemDefs.h"
#include "model/UserInfo.h"
#include "net/ChatMentions.h"
#include "net/ChatXtHandler.h"
#include "net/connection/NetworkManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/social/ChatMessages.h"
#include "net/requests/ChatType.h"
#include "net/requests/NodeHopXtHandler.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/framework/QueuedPopup.h"
#include "util/InvariantNumber.h"
#include "util/core/CoreSharedUtils.h"
#include "actors/AvatarManager.h"
#include "world/RoomManager.h"

namespace Xt {

namespace {

// Has to be negative, since the timer takes a delay below zero as not drawn, and has to match the
// initial value in the header.
constexpr float kNotDrawn = -100.0f;
constexpr const char* kRelogLevel = "1470";

// On false, for an avatar that is absent or has no user info, shownName is left untouched.
bool ShownNameOfId(int32_t serverUserId, std::string& shownName) {
  const ActorBase* avatar = AvatarManager::GetBySfsUserId(serverUserId);
  if (!avatar || !avatar->userInfo) return false;
  shownName = ChatXtHandler::ShownName(*avatar->userInfo);
  return true;
}

// The test is needed because calling an empty std::function throws.
void Observe(const QueuedPopupPtr& popup) {
  if (ChatHandler::popupQueued) ChatHandler::popupQueued(popup);
}

std::string Minutes(const SystemAnnouncementMessage& m) { return m.MinutesString.value_or(std::string()); }

void DisconnectManually() {
  if (NetworkManager* manager = NetworkManager::instance()) manager->Disconnect(DisconnectReason::Manual);
}

// Any button other than "btn_yes" counts as a refusal. Auto-login is switched off before the
// reset, so it is already off when the reset runs.
void OnForcedReloginClosed(const std::string& button) {
  if (button == "btn_yes") return ChatHandler::DoRelogForForcedRelogin();
  DisconnectManually();
  NetworkManager::SetAutoLogin(false);
  CoreSharedUtils::CoreReset();
}

// Forgets the drawn delay, so the next update or drain announcement draws a new one. The
// disconnect reason is set to manual before the popup is answered, not when the connection is
// closed.
void ForcedRelogin(const SystemAnnouncementMessage& m) {
  ChatHandler::relogDelay = kNotDrawn;
  NetworkManager::DisconnectReason = DisconnectReason::Manual;
  Observe(KVRTWindowManager::QueuePopupYesNo(ItemDefs::LocalizedFormat("21156", {Minutes(m)}),
                                             ItemDefs::LocalizedString("21054"), &OnForcedReloginClosed,
                                             ItemDefs::LocalizedString("20491"), ItemDefs::LocalizedString("17520")));
}

// The two id sets must stay disjoint, and the popup callback treats whatever is not an update as a
// drain.
bool IsUpdate(const std::string& id) { return id == "21052" || id == "21051"; }
bool IsDrain(const std::string& id) { return id == "21049" || id == "21050"; }

// A refusal returns before the last line and so keeps the delay: after a draw of 12.5, the next
// announcement waits 12.5 s again. Accepting sets it back to -100 and the next one draws afresh.
void OnRelogPopupClosed(bool update, const std::string& button) {
  if (button != "btn_yes") return;
  if (update) {
    Engine::Application::OpenURL(CoreSharedUtils::GetAppUpdateURL());
    CoreSharedUtils::CoreReset();
  } else {
    ChatHandler::DoRelogForDrain();
  }
  ChatHandler::relogDelay = kNotDrawn;
}

// The message is taken by shared pointer value so that the coroutine keeps it alive across the
// wait; a reference could dangle by then.
Engine::Routine RandomTimerForRelogPopup(std::shared_ptr<SystemAnnouncementMessage> m) {
  // A drawn 0 is not below zero, so it counts as drawn and is kept.
  if (ChatHandler::relogDelay < 0) ChatHandler::relogDelay = Engine::Random::Range(0.0f, 45.0f);
  co_yield Engine::WaitForSeconds{ChatHandler::relogDelay};
  const bool update = IsUpdate(m->LocalizationDefId);
  // The callback captures only the flag, so it does not depend on the coroutine or message still
  // existing when the popup closes.
  Observe(KVRTWindowManager::QueuePopupYesNo(
      ItemDefs::LocalizedFormat(m->LocalizationDefId, {Minutes(*m)}), ItemDefs::LocalizedString("21054"),
      [update](const std::string& button) { OnRelogPopupClosed(update, button); },
      ItemDefs::LocalizedString(update ? "33321" : "20491"), ItemDefs::LocalizedString("17580")));
}

void ShowAnnouncement(const std::shared_ptr<SystemAnnouncementMessage>& message) {
  SystemAnnouncementMessage& m = *message;
  int32_t defId = 0;
  // "123" is looked up as a def id; "0", "-3" and "Back soon" fail one of the two tests and are
  // shown as they stand.
  const bool localised = Invariant::TryParseInt32(m.LocalizationDefId, defId) && defId > 0;
  const std::string text = localised ? ItemDefs::LocalizedFormat(m.LocalizationDefId, {Minutes(m)}) : m.LocalizationDefId;
  // Returns early, so a system message is not posted on the bus; only the notice path below does
  // that.
  if (m.IsSystemMessage) return Observe(KVRTWindowManager::QueuePopupOK(text, ""));
  ChatXtHandler::ShowNotice(text, 4.0f);
  CoreMessageManager::SendMessage(NetworkEventID::OnSystemAnnouncement, m);
}

}  // namespace

void ChatHandler::HandleChatResponse(const std::shared_ptr<ChatMessage>& message) {
  // Tested before the type, so an emote or PVP chat without data is dropped as well.
  if (message->Data.empty()) {
    Dbg::LogError("HandleChatResponse received empty chat data!");
    return;
  }
  switch (message->ChatType) {
    case ChatType::Safe:
    case ChatType::Trade: {
      // The copy is made only when an '@' is present; other chat goes on with its received fields
      // and type.
      const bool mentions = message->Data.find('@') != std::string_view::npos;
      const auto chat = mentions ? ReplaceNameIdsWithSettingsDefinedNames(*message) : message;
      CoreMessageManager::SendTaggedMessage(NetworkEventID::ChatTyped, ChatTypedMessage(*chat));
      return;
    }
    case ChatType::Bubble:
    case ChatType::TradeBubble:
      CoreMessageManager::SendTaggedMessage(NetworkEventID::ChatBubble, ChatBubbleMessage(*message));
      return;
    case ChatType::Emote:
      CoreMessageManager::SendTaggedMessage(NetworkEventID::AvatarEmote, ChatEmoteMessage(*message));
      return;
    case ChatType::HostPVP:
      CoreMessageManager::SendTaggedMessage(NetworkEventID::HostPVP, ChatHostPvpMessage(*message));
      return;
    default: return;
  }
}

// Builds a new field list in the order the message class reads: two received leading fields, user
// id, text, then "0" for Safe. The received message stays unchanged. at() throws if it has fewer
// than two fields.
std::shared_ptr<ChatMessage> ChatHandler::ReplaceNameIdsWithSettingsDefinedNames(const ChatMessage& message) {
  const auto& received = message.Params();
  auto fields = std::make_shared<XtMessage::Fields>();
  fields->reserve(5);
  fields->push_back(received.at(0));
  fields->push_back(received.at(1));
  fields->push_back(Invariant::ToString(message.ChatUserId));
  fields->push_back(ChatMentions::ToNames(message.Data, &ShownNameOfId));
  fields->emplace_back("0");
  return std::make_shared<ChatMessage>(std::move(fields));
}

void ChatHandler::HandleSystemAnnounce(const std::shared_ptr<SystemAnnouncementMessage>& message) {
  const std::string& id = message->LocalizationDefId;
  if (id == "__FORCE_RELOGIN__") return ForcedRelogin(*message);
  if (IsUpdate(id) || IsDrain(id)) {
    // Without a runner the announcement is dropped and no popup follows.
    if (GCR* runner = GCR::instance()) runner->StartCoroutine(RandomTimerForRelogPopup(message));
    return;
  }
  ShowAnnouncement(message);
}

void ChatHandler::DoRelogForForcedRelogin() {
  DisconnectManually();
  NetworkManager::SetAutoLogin(true);
  const auto& level = RoomManager::currentLevelDef;
  // Already being in the target level skips the teleport; an unknown current level does not.
  if (level && level->defID == kRelogLevel) return;
  RoomManager::TeleportToLevel(kRelogLevel, false);
}

void ChatHandler::DoRelogForDrain() { NodeHopXtHandler::RequestDrainNodeHop(); }

}  // namespace Xt
