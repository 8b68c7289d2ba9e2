#pragma once
// The player-made song service (base: the current environment's musicSequencerServiceURL; ids
// escaped as one path piece).
//   Get              GET <base>get/<uuid> answers {creatorUserId, data, uuid, creatorUUID}; on 200
//                    the song is built from `data` with the id "-1", the callback gets the song and
//                    the answer, then MusicSequencerGetMessage is posted by type, tagged with the
//                    answer's uuid. Another status logs "Unexpected error getting master track.
//                    Status: {0} at URL {1}" and calls and posts nothing.
//   GetCompositions  GET <base>compositions/<uuid> answers {response: [ids]}; on 200 the callback
//                    gets it; else "Unexpected error getting all compositions. Status: {0} at URL
//                    {1}" is logged. Nothing is posted.
// An answer that is no JSON object of those fields, or whose data is no song text (not Base64 or
// not gzip), is logged and calls nothing. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/MusicSequencerResponse.h"
#include "net/services/WWWResponse.h"

class Song;

struct MusicSequencerGetCompositionsResponse {
  std::vector<std::string> response;
};

class MusicSequencerService {
 public:
  using Callback = std::function<void(std::shared_ptr<Song>, const MusicSequencerResponse&)>;
  using CompositionsCallback = std::function<void(const MusicSequencerGetCompositionsResponse&)>;

  static void Get(const std::string& songUuid, Callback onResult);
  static void GetCompositions(const std::string& uuid, CompositionsCallback onResult);
  static std::string GetEndpoint(std::string_view path);
  // The answers, as the requests' callbacks handle them.
  static void OnGetResponse(const std::string& address, const WWWResponse& response, const Callback& onResult);
  static void OnCompositionsResponse(const std::string& address, const WWWResponse& response,
                                     const CompositionsCallback& onResult);
};
