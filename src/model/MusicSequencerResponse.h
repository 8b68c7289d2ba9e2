#pragma once
// The song service's answer for a player-made song: its creator and the song's text.
#include <cstdint>
#include <string>

struct MusicSequencerResponse {
  int32_t creatorUserId = -1;
  std::string data;
  std::string uuid;
  std::string creatorUuid;
};
