#pragma once
// A game-server room as the socket client knows it: its fields and its users by id.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "net/connection/User.h"

namespace SmartFoxClientAPI {

class Room {
 public:
  Room(int32_t id, std::string name, int32_t maxUsers, int32_t maxSpectators, bool temp, bool game, bool priv,
       bool limbo, int32_t userCount = 0, int32_t specCount = 0)
      : id_(id), name_(std::move(name)), maxUsers_(maxUsers), maxSpectators_(maxSpectators), temp_(temp),
        game_(game), priv_(priv), limbo_(limbo), userCount_(userCount), specCount_(specCount) {}

  int32_t GetId() const { return id_; }
  const std::string& GetName() const { return name_; }
  int32_t GetMaxUsers() const { return maxUsers_; }
  int32_t GetMaxSpectators() const { return maxSpectators_; }
  bool IsTemp() const { return temp_; }
  bool IsGame() const { return game_; }
  bool IsPrivate() const { return priv_; }
  bool IsLimbo() const { return limbo_; }
  int32_t GetUserCount() const { return userCount_; }
  int32_t GetSpectatorCount() const { return specCount_; }

  // nullptr when the user is not in the room.
  const User* GetUser(int32_t userId) const {
    const auto it = userList_.find(userId);
    return it == userList_.end() ? nullptr : &it->second;
  }
  void AddUser(User user) {
    const int32_t userId = user.GetId();
    userList_.insert_or_assign(userId, std::move(user));
  }
  void RemoveUser(int32_t userId) { userList_.erase(userId); }

 private:
  int32_t id_;
  std::string name_;
  int32_t maxUsers_;
  int32_t maxSpectators_;
  bool temp_, game_, priv_, limbo_;
  int32_t userCount_;
  int32_t specCount_;
  std::map<int32_t, User> userList_;
};

}  // namespace SmartFoxClientAPI
