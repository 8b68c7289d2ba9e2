#pragma once
// A user of a game-server room as the socket client knows it.
#include <cstdint>
#include <string>
#include <utility>

namespace SmartFoxClientAPI {

class User {
 public:
  User(int32_t id, std::string name) : id_(id), name_(std::move(name)) {}
  int32_t GetId() const { return id_; }
  const std::string& GetName() const { return name_; }
  bool IsSpectator() const { return isSpec_; }
  bool IsModerator() const { return isMod_; }
  int32_t GetPlayerId() const { return pId_; }

 private:
  int32_t id_;
  std::string name_;
  bool isSpec_ = false;
  bool isMod_ = false;
  int32_t pId_ = -1;
};

}  // namespace SmartFoxClientAPI
