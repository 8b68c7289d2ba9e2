#pragma once
// The player-made song service, least form: Get records each asked song id with its answer
// callback, in order; the code that serves the answer (and tests) completes them with Answer.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A sequencer song, least form: its serialized text and its name as combined name def ids.
struct Song {
  std::string data;
  std::string CombinedNameDefIds;
  const std::string& SerializeSong() const { return data; }
};

struct MusicSequencerResponse {
  int32_t creatorUserId = -1;
  std::string data;
  std::string uuid;
  std::string creatorUuid;
};

class MusicSequencerService {
 public:
  using Callback = std::function<void(std::shared_ptr<Song>, const MusicSequencerResponse&)>;
  struct Pending {
    std::string songUuid;
    Callback onResult;
  };

  static void Get(const std::string& songUuid, Callback onResult) {
    pending_.push_back({songUuid, std::move(onResult)});
  }
  static std::vector<Pending>& Requests() { return pending_; }

 private:
  inline static std::vector<Pending> pending_;
};
