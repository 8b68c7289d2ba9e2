/*
 * Finishes room joins and relays the smaller room replies. A successful join works out the level
 * and the name to show, updates the HUD, posts the result and clears the pending join. A failed
 * one is retried in the default world, continued on another server, or posted as a failure. Two
 * flows span several messages: a server switch resumes in OnSwitchServer from the pending join
 * kept by RoomXtHandler, and an unknown den owner is named later by OnDenOwnerAvatar through
 * gDenOwnerAwaited. Both register a listener that removes itself when it fires.
 */
#include "net/handlers/room/RoomHandler.h"

#include <utility>
#include <vector>

#include "core/logging/Dbg.h"
#include "core/messaging/CoreMessageManager.h"
#include "data/charts/AvatarChartData.h"
#include "data/charts/DenChartData.h"
#include "data/charts/LevelChartData.h"
#include "data/defs/AvatarDef.h"
#include "data/defs/DenDefs.h"
#include "data/defs/LevelDef.h"
#include "model/ItemDefs.h"
#include "model/LanguageIDUtil.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/connection/NetworkManager.h"
#include "net/connection/RealServerManager.h"
#include "net/replies/NetworkEventID.h"
#include "net/replies/RoomJoinMessage.h"
#include "net/replies/RoomJoinSuccessMessage.h"
#include "net/replies/room/GenericItemInfoMessage.h"
#include "net/replies/room/RoomEventMessage.h"
#include "net/replies/room/RoomJoinFailedMessage.h"
#include "net/replies/room/RoomReplyMessages.h"
#include "net/requests/AvatarXtHandler.h"
#include "net/requests/DenRoomXtHandler.h"
#include "net/requests/HideoutXtHandler.h"
#include "net/requests/RoomXtHandler.h"
#include "model/PackInfo.h"
#include "social/PackManager.h"
#include "ui/framework/KVRTWindowManager.h"
#include "ui/hud/UI_HUD.h"
#include "util/InvariantNumber.h"
#include "util/TextUtf16.h"

namespace Xt {

namespace {

constexpr const char* kDefaultWorldLevel = "1446";
constexpr const char* kTutorialLevel = "18713";
constexpr const char* kDenPreviewRoom = "35194";
constexpr const char* kEpicDenRoom = "28929";
constexpr const char* kGenericJoinError = "17102";

// The den owner whose "ag" answer names the den on the HUD; empty when none is awaited.
std::string gDenOwnerAwaited;

// Each failure reported to listeners ends here, so the pending join is cleared in one place, after
// the post. Taken by value so that callers can move their message in.
void PostFailure(RoomJoinFailedMessage failure) {
  CoreMessageManager::SendMessage(NetworkEventID::OnJoinRoomFailed, failure);
  RoomXtHandler::ClearPendingJoin();
}

void PostGenericFailure() {
  RoomJoinFailedMessage failure;
  failure.ErrorDefId = kGenericJoinError;
  PostFailure(std::move(failure));
}

// The localization def id shown for an error code; none for "LC" and "A".
std::optional<std::string> ErrorDefIdOf(const std::string& code) {
  // Codes are matched exactly, even the one that is a whole sentence. "P" gives "43898", and an
  // unlisted code falls through to the generic "17102". "LC" and "A" get no id because the first
  // has its own popup and the second supplies its own text.
  if (code == "SSJ") return "18666";
  if (code == "This room is currently full") return "17101";
  if (code == "HWL") return "45191";
  if (code == "P") return "43898";
  if (code == "LC" || code == "A") return std::nullopt;
  return kGenericJoinError;
}

// "A": the avatars the level allows, each followed by a line break, in "18690". The failure
// carries no level def id, so this finds no level and the code stays as it is.
std::string AvatarNotAllowedText(const RoomJoinMessage& message) {
  const auto level = LevelChartData::GetDefWithDefID(message.RoomDefId);
  if (!level || !level->allowedAvatars) return "A";
  std::string names;
  for (const std::string& avatarDefId : *level->allowedAvatars)
    if (const auto avatar = AvatarChartData::GetDefWithDefID(avatarDefId))
      names += ItemDefs::LocalizedString(avatar->localizedNameID) + "\n";
  return ItemDefs::LocalizedFormat("18690", {names});
}

void QueueLanguagePopup(LanguageId language) {
  const std::string text = ItemDefs::LocalizedFormat("44497", {LanguageIDUtil::GetLanguageString(language)});
  // A function set in queuePopupOK takes the place of the window manager; left unset, the popup
  // goes to the real queue.
  if (RoomHandler::queuePopupOK) RoomHandler::queuePopupOK(text);
  else KVRTWindowManager::QueuePopupOK(text);
}

void RejoinWorld() {
  const std::string& pending = RoomXtHandler::joinRoomName;
  // Cuts the name at the first '@': "forest@3" becomes "forest", and a name without '@' stays
  // whole because substr accepts npos. An empty result means there is no room to return to, so the
  // top-level room is requested.
  const std::string name = pending.substr(0, pending.find('@'));
  if (name.empty()) RoomXtHandler::RequestJoinTopLevelRoom();
  else RoomXtHandler::RequestJoinRoom(name, true, false);
}

// Both names are upper-cased independently of the locale, so "Ann" and "ANN" count as the same
// player.
bool SameNameInvariantIgnoreCase(std::string_view a, std::string_view b) {
  return TextUtf16::ToUpperInvariant(a) == TextUtf16::ToUpperInvariant(b);
}

void SetHudDenOwner(const std::string& ownerDisplayName) {
  if (UI_HUD* hud = UI_HUD::instance()) hud->currentDenOwnerUsername = ownerDisplayName;
}

// What a join will show, filled from the reply and then adjusted by the Apply functions. They run
// only once level is known to be set and replace it only with a level that was found, so it never
// becomes null on the way to the success message.
struct Display {
  std::shared_ptr<LevelDef> level;
  std::string name;
  std::string defId;
};

void ApplyDenPreview(Display& display) {
  const auto den = DenChartData::GetDefWithDefID(Invariant::ToString(DenRoomXtHandler::DEN_PREVIEW_ROOM_DEF_ID));
  // Cleared even when the den is not found; in that case the name and level from the reply stay.
  display.defId.clear();
  if (!den) return;
  display.name = ItemDefs::LocalizedString(den->localizedName);
  if (auto level = LevelChartData::GetDefWithDefID(den->levelRef)) display.level = std::move(level);
}

// Room names of epic dens: "<prefix>|<den def id>,<owner>#<shard>".
void ApplyEpicDen(Display& display, const std::string& roomName) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Runs one step past the last character so that the final part is stored too. "epic|12,ann#3"
  // splits into "epic", "12,ann" and "3".
  for (size_t i = 0; i <= roomName.size(); ++i) {
    if (i == roomName.size() || roomName[i] == '|' || roomName[i] == '#') {
      parts.push_back(roomName.substr(start, i - start));
      start = i + 1;
    }
  }
  // A name without a second part, or without a comma in it, leaves the display untouched.
  if (parts.size() < 2) return;
  const std::string& second = parts[1];
  const size_t comma = second.find(',');
  if (comma == std::string::npos) return;
  const std::string denDefId = second.substr(0, comma);
  // The owner ends at the next comma or at the end of the part. In "12,ann,x" the commas are at 2
  // and 6, which gives 6 - 2 - 1 = 3 characters, "ann". Without a second comma the count is huge
  // and substr stops at the end.
  const std::string owner = second.substr(comma + 1, second.find(',', comma + 1) - comma - 1);
  // If the den or its level is missing, the level found by the room's def id stays, but the
  // owner's name is still shown.
  if (const auto den = DenChartData::GetDefWithDefID(denDefId))
    if (auto level = LevelChartData::GetDefWithDefID(den->levelRef)) display.level = std::move(level);
  display.name = ItemDefs::LocalizedFormat("28957", {owner});
  display.defId.clear();
}

// Settles the name in one of three ways: the player's own den gets a fixed text, a locally known
// owner is named at once, and for any other owner the server is asked while a provisional name
// stays on show.
void ApplyDenOwner(Display& display) {
  if (SameNameInvariantIgnoreCase(display.name, UserInfo::Me::UserName())) {
    display.name = ItemDefs::LocalizedString("21145");
    return;
  }
  // The owner is looked up by the room's own name; a guest's name (with '-') is shown as the
  // guest text until then.
  const std::string owner = display.name;
  if (owner.find('-') != std::string::npos) display.name = ItemDefs::LocalizedString("20970");
  if (const auto user = UserInfo::GetByUserName(owner)) {
    const std::string shown = user->displayUserName();
    display.name = ItemDefs::LocalizedFormat("28956", {shown});
    SetHudDenOwner(shown);
    return;
  }
  gDenOwnerAwaited = owner;
  // Removing before adding keeps a single registration when another den is joined while an answer
  // is still awaited. The awaited name and the listener are both in place before the request, so
  // the answer cannot come too early for them.
  CoreMessageManager::RemoveListener<XtMessage>(NetworkEventID::OnAvatarGet, &RoomHandler::OnDenOwnerAvatar);
  CoreMessageManager::AddListener<XtMessage>(NetworkEventID::OnAvatarGet, &RoomHandler::OnDenOwnerAvatar);
  AvatarXtHandler::RequestAvatarGet(owner, false);
}

}  // namespace

void RoomHandler::HandleJoinRoom(const std::shared_ptr<RoomJoinMessage>& message) {
  if (message->IsSuccess()) HandleJoinSuccess(message);
  else HandleJoinFailure(*message);
}

void RoomHandler::HandleJoinFailure(const RoomJoinMessage& message) {
  const std::string& code = *message.ErrorMessage;
  if (code == "DPFM") {
    // The failed join is dropped before the default world is requested. If that level has no def,
    // the code falls back to the generic failure.
    RoomXtHandler::ClearPendingJoin();
    if (const auto level = LevelChartData::GetDefWithDefID(kDefaultWorldLevel)) {
      RoomXtHandler::RequestJoinRoom(*level, false);
      return;
    }
    return PostGenericFailure();
  }
  if (code == "N") {
    NetworkManager* network = NetworkManager::instance();
    // The server sends the text "null" when it has no node to offer; without an address or a
    // NetworkManager the hop cannot happen and the join counts as failed.
    if (message.NewNodeIpOnNodeHop == "null" || !network) return PostGenericFailure();
    // Removed first so that repeated hops do not register the listener twice.
    CoreMessageManager::RemoveListener(NetworkEventID::OnSwitchServer, &RoomHandler::OnSwitchServer);
    CoreMessageManager::AddListener(NetworkEventID::OnSwitchServer, &RoomHandler::OnSwitchServer);
    network->SwitchServer(message.NewNodeIpOnNodeHop);
    // Returns without a failure post and without clearing the pending join, because OnSwitchServer
    // needs its name and type to resume.
    return;
  }
  RoomJoinFailedMessage failure;
  // Only "A" is replaced by a readable text; for other codes listeners receive the code itself,
  // next to the def id if there is one.
  failure.ErrorMessage = code == "A" ? AvatarNotAllowedText(message) : code;
  failure.ErrorDefId = ErrorDefIdOf(code);
  failure.NewNodeIpOnNodeHop = message.NewNodeIpOnNodeHop;
  failure.LanguageOnLanguageChange = message.LanguageOnLanguageChange;
  if (code == "LC") QueueLanguagePopup(message.LanguageOnLanguageChange);
  PostFailure(std::move(failure));
}

// Resumes the interrupted join once the server has switched, using the pending name and type, or
// the previous room when those are not set.
void RoomHandler::OnSwitchServer(Message&) {
  CoreMessageManager::RemoveListener(NetworkEventID::OnSwitchServer, &RoomHandler::OnSwitchServer);
  const RealServerManager* real = RealServerManager::instance();
  const std::string previous = real ? real->PreviousRoomName() : std::string();
  // A reference, so the assignments below also change the type held by RoomXtHandler.
  RoomJoinType& type = RoomXtHandler::roomJoinType;
  // The previous room counts only when the pending join lacks a name or a type. Its prefix then
  // decides: "hideout_7" resumes as a hideout, a name starting with "den" as a den, anything else
  // as a world room. If the previous name is empty as well, the type decides, and None ends in
  // RejoinWorld.
  if ((RoomXtHandler::joinRoomName.empty() || type == RoomJoinType::None) && !previous.empty()) {
    if (previous.starts_with("hideout_")) {
      type = RoomJoinType::Hideout;
      HideoutXtHandler::RequestJoinPackHideout();
    } else if (previous.starts_with("den")) {
      type = RoomJoinType::Den;
      DenRoomXtHandler::RequestJoinDen(RoomXtHandler::joinRoomName, -1, false, false);
    } else {
      type = RoomJoinType::World;
      RejoinWorld();
    }
  } else if (type == RoomJoinType::Hideout) {
    HideoutXtHandler::RequestJoinPackHideout();
  } else if (type == RoomJoinType::Den) {
    DenRoomXtHandler::RequestJoinDen(RoomXtHandler::joinRoomName, -1, false, false);
  } else {
    RejoinWorld();
  }
  // Comes last because the requests above still read joinRoomName.
  RoomXtHandler::ClearPendingJoin();
}

void RoomHandler::HandleJoinSuccess(const std::shared_ptr<RoomJoinMessage>& message) {
  // Avatar and shard are stored before the level is checked, so they change even if the join then
  // fails for want of a level def.
  UserInfo::Me::AvatarInvId = message->AvatarInvId;
  UserInfo::Me::Shard = message->Shard;
  Display display{LevelChartData::GetDefWithDefID(message->RoomDefId, false), message->DisplayName,
                  message->DisplayNameDefId};
  if (!display.level) {
    Dbg::LogError("Error loading level def for room join! levelDefID=" + message->RoomDefId);
    return PostGenericFailure();
  }
  // The two special rooms are recognised by their def id first, so they never reach the hideout
  // and den checks that go by level type.
  if (message->RoomDefId == kDenPreviewRoom) ApplyDenPreview(display);
  else if (message->RoomDefId == kEpicDenRoom) ApplyEpicDen(display, message->RoomName);
  else if (display.level->levelType == ELevelType::HIDEOUT) {
    // A player without a pack gets the hideout text with an empty name in it.
    const auto pack = PackManager::MyPack();
    display.name = ItemDefs::LocalizedFormat("45103", {pack ? pack->NameForDisplay() : std::string()});
  } else if (display.level->levelType == ELevelType::DEN) {
    ApplyDenOwner(display);
  }
  // Shows the name known by now; for an unknown den owner OnDenOwnerAvatar may replace it later.
  if (UI_HUD* hud = UI_HUD::instance()) hud->SetRoomName(display.name, display.defId);
  CoreMessageManager::SendMessage(NetworkEventID::OnJoinRoomSuccess,
                                  RoomJoinSuccessMessage(display.level, display.name, display.defId, message));
  RoomXtHandler::ClearPendingJoin();
}

void RoomHandler::OnDenOwnerAvatar(XtMessage& message) {
  CoreMessageManager::RemoveListener<XtMessage>(NetworkEventID::OnAvatarGet, &RoomHandler::OnDenOwnerAvatar);
  // Takes the name and empties the global in one step, so the wait is over whatever the checks
  // below decide.
  const std::string owner = std::exchange(gDenOwnerAwaited, std::string());
  const auto& fields = message.Params();
  // The third field must equal the awaited owner exactly, and the size check guards that access.
  // On a mismatch the provisional name stays on the HUD.
  if (fields.size() < 3 || fields[2] != owner) return;
  const auto user = UserInfo::GetByUserName(owner);
  if (!user) return;
  const std::string shown = user->displayUserName();
  // Same text as ApplyDenOwner builds for an owner it already knows, with an empty def id.
  if (UI_HUD* hud = UI_HUD::instance()) hud->SetRoomName(ItemDefs::LocalizedFormat("28956", {shown}), "");
  SetHudDenOwner(shown);
}

void RoomHandler::HandleRoomJoinTutorial(const std::shared_ptr<RoomJoinTutorialMessage>& message) {
  // A failed reply, or a missing def for the tutorial level, leaves the player where they are.
  if (!message->Success) return;
  if (const auto level = LevelChartData::GetDefWithDefID(kTutorialLevel)) RoomXtHandler::RequestJoinRoom(*level, false);
}

// From here on the replies are only passed along. This one and the item-use reply go out tagged,
// the rest as plain posts.
void RoomHandler::HandleRoomEvent(const std::shared_ptr<RoomEventMessage>& message) {
  CoreMessageManager::SendTaggedMessage(*message);
}
void RoomHandler::HandleRoomItemCreate(const std::shared_ptr<RoomItemCreateMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}
void RoomHandler::HandleRoomItemUse(const std::shared_ptr<RoomItemUseMessage>& message) {
  CoreMessageManager::SendTaggedMessage(*message);
}
void RoomHandler::HandleRoomPaintseedTreeAvailable(const std::shared_ptr<RoomPaintseedTreeMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}
void RoomHandler::HandleRoomDailyInteractableAvailable(const std::shared_ptr<RoomDailyInteractableMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}
void RoomHandler::HandleRoomTrickOrTreatResponse(const std::shared_ptr<RoomTrickOrTreatMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}
void RoomHandler::HandleWishingWellProgress(const std::shared_ptr<RoomWishingWellProgressMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}
void RoomHandler::HandleGenericItemInfo(const std::shared_ptr<GenericItemInfoMessage>& message) {
  CoreMessageManager::SendMessage(*message);
}

}  // namespace Xt
