#pragma once
// Emote ids that clear an emote instead of showing one: the current emote, the persistent one.
#include <string_view>

struct SpecialEmoteID {
  static constexpr std::string_view RemoveActiveEmote = "-1";
  static constexpr std::string_view RemoveActivePersistentEmote = "-2";
};
