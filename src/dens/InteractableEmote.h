#pragma once
// A tappable piece of another player's shared persistent emote (a tray), least form: the shared
// emote a tap on it would take and the piece's index, set by the actor overlay; the tap emote ids
// of a placed item's tap-emote object; no tap behaviour.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SceneBehaviour.h"

class InteractableEmote : public SceneBehaviour {
  KVRT_TYPE(InteractableEmote, SceneBehaviour, "InteractableEmote")

 public:
  InteractableEmote() = default;
  InteractableEmote(const InteractableEmote& other) = default;

  std::string sharedTapEmoteID;
  int32_t sharedTapEmoteIndex = 0;
  std::vector<std::string> tapEmoteIDs;
};
