#pragma once
// The after-game flow of two-player games, least form: the outcome a duel hands over, recorded
// as given (game def id, opponent's user name, outcome). Without an instance no result is taken.
#include <cstdint>
#include <string>
#include <vector>

class PostPVPManager {
 public:
  struct PostPVPResult {
    enum class PVPResult : int32_t { WON = 0, LOST = 1, TIED = 2, WON_BY_QUIT = 3, QUIT = 4 };
    std::string miniGameDefId;
    std::string opponentUserName;
    PVPResult result = PVPResult::WON;
  };

  static PostPVPManager* instance() { return instance_; }
  static void SetInstance(PostPVPManager* manager) { instance_ = manager; }
  void SetPostPVPResult(const std::string& miniGameDefId, const std::string& opponentUserName,
                        PostPVPResult::PVPResult result) {
    results.push_back({miniGameDefId, opponentUserName, result});
  }
  std::vector<PostPVPResult> results;

 private:
  inline static PostPVPManager* instance_ = nullptr;
};
