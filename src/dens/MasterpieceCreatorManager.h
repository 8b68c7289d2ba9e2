#pragma once
// The den's creator-name batcher of player art, least form: it holds the den's player-art count
// and records each creator-name request added to it (inventory id, owner name, callback) in call
// order. No batched request goes out and no callback is answered.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class UserNameStatus : int32_t;

class MasterpieceCreatorManager {
 public:
  // The creator's name and its name status.
  using Callback = std::function<void(const std::string&, UserNameStatus)>;
  struct Request {
    int32_t invId;
    std::string ownerName;
    Callback callback;
  };

  MasterpieceCreatorManager() = default;

  int32_t MasterpieceCount = 0;
  void AddCreatorRequest(int32_t invId, const std::string& ownerName, Callback callback) {
    requests.push_back(Request{invId, ownerName, std::move(callback)});
  }
  std::vector<Request> requests;
};
