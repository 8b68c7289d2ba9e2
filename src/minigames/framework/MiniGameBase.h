#pragma once
// What every running mini-game shares with the server: while it runs (Listen) it hears
// "Network.ms", "Network.mm", "Network.ml" and "Network.mpc". An in-game message ("mm", the whole
// split reply under "message") goes to the route registered for its sub-command (element 2),
// then to the general handler with the sub-command and the reply. A reply without a sub-command
// reaches neither.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Message;

class MiniGameBase {
 public:
  using Fields = std::vector<std::string>;
  using Route = std::function<void(const Fields&)>;

  MiniGameBase() = default;
  virtual ~MiniGameBase();
  MiniGameBase(const MiniGameBase&) = delete;
  MiniGameBase& operator=(const MiniGameBase&) = delete;

  void Listen();
  void StopListening();
  // The game's handler of one sub-command.
  void AddMessageRoute(std::string subCommand, Route route);

  inline static std::string lastLoadMinigameID;
  inline static MiniGameBase* baseInstance = nullptr;
  void MiniGameInit() { ++miniGameInits; }
  int32_t miniGameInits = 0;

 protected:
  virtual void OnStart(const Fields& /*reply*/) {}
  virtual void OnMessage(std::string_view /*subCommand*/, const Fields& /*reply*/) {}
  virtual void OnLeave(const Fields& /*reply*/) {}
  virtual void OnPayment(bool /*success*/) {}

 private:
  void HandleStart(Message& message);
  void HandleMessage(Message& message);
  void HandleLeave(Message& message);
  void HandlePayment(Message& message);

  std::map<std::string, Route, std::less<>> routes_;
  bool listening_ = false;
};
