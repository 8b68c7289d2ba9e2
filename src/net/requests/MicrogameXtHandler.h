#pragma once
// Requests of the small server-run games played in a room: the game's state ("mgst", the
// caller's elements unchanged, signed; its route allows redundancy) and its end ("mge", sent
// when the game's window closes). World extension, current room, keep-alive restarted.
#include <string>
#include <vector>

class MicrogameXtHandler {
 public:
  static void MakeStateRequest(std::vector<std::string> data);
  static void MakeGameEndRequest();
};
