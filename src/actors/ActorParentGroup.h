#pragma once
// The scene group under which the avatar manager parents an actor (the actor template's
// `parentGroup`); values as stored on the templates.
#include <cstdint>
#include <string>

enum class ActorParentGroup : int32_t { Actor = 0, Avatar = 15, AvatarLocal = 20, Pet = 25, MiniGame = 30, NPC = 35 };

inline std::string ToString(ActorParentGroup group) {
  switch (group) {
    case ActorParentGroup::Actor: return "Actor";
    case ActorParentGroup::Avatar: return "Avatar";
    case ActorParentGroup::AvatarLocal: return "AvatarLocal";
    case ActorParentGroup::Pet: return "Pet";
    case ActorParentGroup::MiniGame: return "MiniGame";
    case ActorParentGroup::NPC: return "NPC";
  }
  return std::to_string(static_cast<int32_t>(group));
}
