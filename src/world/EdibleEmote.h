#pragma once
// The local player's edible persistent emote, least form: a marker the actor overlay adds to the
// tappable emote object; no eating behaviour.
#include "core/SceneBehaviour.h"

class EdibleEmote : public SceneBehaviour {
  KVRT_TYPE(EdibleEmote, SceneBehaviour, "EdibleEmote")

 public:
  EdibleEmote() = default;
  EdibleEmote(const EdibleEmote& other) = default;
};
