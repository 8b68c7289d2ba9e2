// Other players' emotes over an avatar.
#include <memory>
#include <string>

#include "actors/AvatarBase.h"
#include "actors/Avatar_Local.h"
#include "data/charts/AvatarEmoteChartData.h"
#include "data/defs/AvatarLookDefs.h"
#include "model/ActorInfo.h"
#include "net/replies/social/ChatMessages.h"
#include "net/requests/SpecialEmoteID.h"

void AvatarBase::OnShowEmote(ChatEmoteMessage& message) {
  calls.emplace_back("OnShowEmote");
  const std::string& id = message.EmoteDefId;
  // Missing data becomes an empty string, so the record and ShowEmote get a string either way.
  const std::string data = message.OptionalData.value_or(std::string());
  if (id == SpecialEmoteID::RemoveActiveEmote) {
    HideEmote();
    // The record is cleared as well as the display, so it no longer names the hidden emote.
    if (info()) info()->activeEmote = nullptr;
    return;
  }
  if (id == SpecialEmoteID::RemoveActivePersistentEmote) {
    HidePersistentEmote();
    if (info()) info()->persistentEmote = nullptr;
    return;
  }
  const std::shared_ptr<AvatarEmoteDef> def = AvatarEmoteChartData::GetDefWithDefID(id, true);
  if (!def) return;
  if (def->isPersistent) {
    if (info()) {
      info()->persistentEmote = def;
      info()->persistentEmoteData = data;
    }
  } else if (def->duration == 0) {
    // A non-persistent emote with duration 0 is a still one. Remote avatars keep it in the record
    // as the active emote; one with any other duration is shown below without being recorded.
    if (dynamic_cast<Avatar_Local*>(this)) return;
    if (info()) info()->activeEmote = def;
  }
  ShowEmote(*def, data, false);
}
