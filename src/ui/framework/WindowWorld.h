#pragma once
// What the window framework asks of the world and the local avatar above it, without their
// classes: the avatar's emote and navigation, the level's window skin and the level the player is
// in. Defined with the feature windows (ui/WindowWorld.cpp).
#include <memory>
#include <optional>
#include <string>

class LevelDef;

struct WindowWorld {
  // The local avatar, when there is one, hides its emote.
  static void HideLocalEmote();
  // Stops the local avatar's navigation, when there is one; `unlessEntering` spares a mover in its
  // world-enter transition.
  static void StopLocalAvatar(bool unlessEntering);
  // The window skin's bundle id of the live level; empty without a level.
  static std::string LevelWindowSkinBundleId();
  // The id and def of the level the player is in, none before the first.
  static const std::optional<std::string>& CurrentLevelId();
  static const std::shared_ptr<LevelDef>& CurrentLevelDef();
};
