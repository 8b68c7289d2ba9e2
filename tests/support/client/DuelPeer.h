#pragma once
// The second player of a duel test. The client's state is process-wide (the network manager,
// the local user, the routers), so the opponent is this: its own socket to a game server on
// 127.0.0.1, its own NUL framing, and the games' own rule code (`CheckersRules`,
// `BalloonTables`) on a board or a balloon timeline of its own, with no scene objects.
//
// `LogIn` sends the key request and waits for the server's log-in reply. `Poll` reads what has
// arrived; string replies are kept split ("%xt%mm%1%start%0%" gives {"mm", "1", "start", "0"}).
// In-game requests go out as the client sends them: "%xt%z%mm%-1%<game id>%<fields>%<signature>%"
// (the signature is a placeholder: the relay checks none).
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "minigames/balloonpop/BalloonTables.h"
#include "minigames/checkers/CheckersRules.h"

namespace TestSupport {

class DuelPeer {
 public:
  using Fields = std::vector<std::string>;

  DuelPeer() = default;
  ~DuelPeer();
  DuelPeer(const DuelPeer&) = delete;
  DuelPeer& operator=(const DuelPeer&) = delete;

  bool Connect(uint16_t port);
  // False when no log-in reply came within the time.
  bool LogIn(std::chrono::milliseconds limit = std::chrono::seconds(5));
  void Close();
  bool connected() const { return fd_ >= 0; }

  void SendInGame(const std::string& gameId, const Fields& fields);
  // One message as given; the NUL is added.
  void SendRaw(const std::string& text) { Write(text); }
  // Reads what has arrived, without waiting; the checkers board follows the opponent's legs.
  void Poll();
  // Polls until `done` holds; false after `limit` of real time.
  bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5));
  const std::vector<Fields>& received() const { return received_; }
  // The in-game replies of one sub-command, whole.
  std::vector<Fields> InGame(const std::string& subCommand) const;
  bool loggedIn() const { return loggedIn_; }
  const std::string& loginReply() const { return loginReply_; }

  // --- checkers, on the peer's own view of the board ---
  MiniGames::PVPCheckers::CheckersRules::Grid board = MiniGames::PVPCheckers::CheckersRules::Normal();
  // The opponent's legs as this side sees them (mirrored), in arrival order.
  std::vector<MiniGames::PVPCheckers::RuleMove> seenLegs;
  // Plays one of its own legal simple moves and sends it; false when the rules refuse it.
  bool MoveChecker(const std::string& gameId, MiniGames::GridPos from, MiniGames::GridPos to);

  // --- balloon pop ---
  struct Balloon {
    MiniGames::PopN::BalloonType type;
    int32_t id;
    int32_t templateIndex;
    float time;
  };
  struct BalloonCounts {
    int32_t yellow = 1, purple = 1, negative = 1, positive = 1;
  };
  // The balloons a round seeded with `seed` makes over `seconds`, with the default waits, times
  // from the round's start; every balloon is made (nobody pops).
  static std::vector<Balloon> BalloonTimeline(int32_t seed, BalloonCounts counts, float seconds);

 private:
  void OnFrame(const std::string& frame);
  void Write(const std::string& bytes);

  int fd_ = -1;
  std::string pending_;
  bool loggedIn_ = false;
  std::string loginReply_;
  std::vector<Fields> received_;
};

}  // namespace TestSupport
