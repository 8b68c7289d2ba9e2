#pragma once
// User-variable requests, to the world extension, restarting the keep-alive: the local player's
// list ("zl"), a change ("zs": id, value, "1"/"0" bit state, signed) and another player's value
// ("zg": user name, id).
//
// A wait for another player's value keeps the callback until a "zg" reply names that user and a
// variable whose def id is that id (exact comparisons); every wait it matches is called and
// ends, the others keep waiting. A request the entry refused waits for nothing (the call answers
// false), and a lost connection ends every wait without calling it.
#include <cstdint>
#include <functional>
#include <string>

class Message;
class UserVarGetMessage;

class UserVarXtHandler {
 public:
  using ValueCallback = std::function<void(int32_t value)>;

  static void RequestUserVarList();
  static void SetUserVar(const std::string& defID, int32_t value, bool bitState);
  // False when the request was not handed on.
  static bool GetUserVarForOtherUser(const std::string& userName, const std::string& defID, ValueCallback onSuccess);
  // Ends every wait without calling it.
  static void CancelWaits();
  // The debug console's reset of the player's variables: does nothing.
  static void Debug_ResetUserVarsAndAchievements() {}

 private:
  static void OnUserVarGet(UserVarGetMessage& message);
  static void OnConnectionLost(Message& message);
  static void Listen();
  static void StopListeningWhenIdle();
};
