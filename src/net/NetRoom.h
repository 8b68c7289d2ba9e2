#pragma once
// What the connection, the requests and the analytics read of the room manager, without its
// class: the current level, the den's owner and the level loads. The room manager's folder
// defines these (world/NetRoom.cpp).
#include <memory>
#include <string>

class LevelDef;

struct NetRoom {
  // The level the player is in; null before the first one.
  static const std::shared_ptr<LevelDef>& CurrentLevelDef();
  // The owner of the den the player is in; empty outside dens.
  static const std::string& CurrentDenUserName();
  static void LoadLevel(const std::string& levelDefID);
  static void LoadDenLevel(const std::string& ownerName, bool confirmLanguage);
};
