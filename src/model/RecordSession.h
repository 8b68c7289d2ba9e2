#pragma once
// What the player's records ask of the game-server connection above them, without its classes:
// the session id, whether the connection is to production, the offered A/B tests, the server
// manager and the saved accounts. The connection defines these (net/connection/RecordSession.cpp).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BaseDef;

struct RecordSession {
  static void SetSessionID(int32_t id);
  // False without a connection.
  static bool ConnectedToProduction();
  static void SetAvailableABTests(const std::vector<std::shared_ptr<BaseDef>>& tests);
  // Whether the game-server manager exists.
  static bool ServerManagerReady();
  // Saves the account's looks in the list of saved accounts.
  static void SaveAvatarInfo(const std::string& userName);
};
