/*
 * Gives the window framework what it needs from the world: the local avatar's emote and movement,
 * and the current level's id, definition and window skin. A missing avatar, mover or level makes a
 * call do nothing or return an empty string.
 */
#include "ui/framework/WindowWorld.h"

// The world's and the local avatar's answers to the window framework.
#include "actors/Actor_Mover_World.h"
#include "actors/Avatar_Local.h"
#include "world/LevelBase.h"
#include "world/RoomManager.h"

void WindowWorld::HideLocalEmote() {
  if (Avatar_Local* avatar = Avatar_Local::instance()) avatar->HideEmote();
}

void WindowWorld::StopLocalAvatar(bool unlessEntering) {
  Avatar_Local* avatar = Avatar_Local::instance();
  if (!avatar) return;
  Actor_Mover_World* mover = avatar->Mover();
  // With unlessEntering set, an avatar in its entering transition is left to finish it; without
  // it, the avatar is stopped in any state.
  if (!mover || (unlessEntering && mover->State() == ActorMoverState::WorldEnterTransition)) return;
  mover->NavigateStop();
}

std::string WindowWorld::LevelWindowSkinBundleId() {
  LevelBase* level = LevelBase::instance();
  return level ? level->windowSkinBundleID : std::string();
}

const std::optional<std::string>& WindowWorld::CurrentLevelId() { return RoomManager::currentLevelID; }
const std::shared_ptr<LevelDef>& WindowWorld::CurrentLevelDef() { return RoomManager::currentLevelDef; }
