#pragma once
// A game server on 127.0.0.1 (an ephemeral port) that holds two connections at once, slot 0 for
// the first accepted and slot 1 for the second, and plays the server's side of one duel between
// them. Framing as `ScriptedGameServer`: NUL-ended messages both ways, string replies
// "%xt%<cmd>%<element 1>%...%". Per connection it answers the key request ("rndK") and then sends
// the log-in reply with that slot's user id and name; "ag" naming either player is answered with
// that player's look. It records every frame, checks no signature, and relays:
//   - both games: "ml" (the leaver's user id) to the other when a connection closes;
//   - checkers: "ms" on `StartGame` (element 2 the game id, 3 empty, then both user ids, then
//     inventory id and name of slot 0 and of slot 1); "start" with the first mover to both once
//     both sent "ready"; "endTurn" becomes "startTurn" for the other only; "move", "emote",
//     "chat", "gameover" and "mr" go to the other with the sender's slot in element 1;
//   - forest run: "ms" on `StartForestRun` (element 2 the seed, 3 the player count); "collect"
//     (index, integrity value) echoed to both as (sender's user id, index), its integrity value
//     kept for `Integrity`; "interact" and "open" (index) echoed to both with the sender's id;
//     "deposit" (index) echoed to both as (sender's id, count, index), the counts taken in turn
//     from `SetDepositCounts` (then 1); "countdown", "begin" and "end" to both when the test says;
//     "ready" recorded only;
//   - balloon pop: "init" answered to the sender (3-5 slot 0's id, name, inventory id, 6-8 slot
//     1's); "start" with the seed to both once both sent "ready"; each "score" (kind, points, id)
//     answered to both in the full form (3 the sender's id, 4 its total, 5 empty, 6 the other's
//     total, 7 the id), the totals kept by the test's rule; "gameover" to both on
//     `SendGameOver`; "mr" to the other, and once both asked, the next "start".
//   - ice cavern: see the block below (ScriptedRelayIceCavern.cpp).
//   - tower defense (ScriptedRelayTowerDefense.cpp): "ms" with the mode on `StartTowerDefense`;
//     "pc" answered with the script's user ids; "l" answered with the script's "r" reply, then one
//     "pu" tick of the script every `deltaTimeMs` to that slot; "rs" (uuid) answered with the
//     script's rune; "rc" (uuid, index) answered "1" for `rightRune` (then "iu" giving the
//     sender one `gatherType`) and "0" otherwise; "b" (tower id) answered "b" "1" "0" and "tb"
//     with the next tier, no needs and everything the sender was given; "cl", "bp" and "pg"
//     echoed to both with the sender's pid first ("pg" with the sound flag "1"); "r" and "p"
//     recorded only; `SendTowerDefense` sends the test's in-game messages to both.
//   - dragon dungeon and treasure grid: a scripted table (`SetDungeonScript`): each step names the
//     in-game request it waits for; when the next step's request arrives, its replies go to the
//     sender in order, and the table moves on. `DungeonRun` is a run of a three-player party from
//     "dr" through one encounter to "ge" (ScriptedRelayDungeon.cpp); `TreasureGridRun` one 7 × 7
//     puzzle (ScriptedRelayTreasureGrid.cpp).
//   - every game: room chat, a public message of the room (its text, '%', its chat type), goes to
//     the other player as the chat line "uc" (the sender's user id, the text, the type).
// Its own messages carry "-1" in element 1. A "ready" counts once per slot and round. `SetGame`
// moves both seats on to another game.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class ScriptedRelayServer {
 public:
  using Ms = std::chrono::milliseconds;
  using Fields = std::vector<std::string>;
  enum class Game {
    Checkers,
    BalloonPop,
    ForestRun,
    IceCavern,
    TowerDefense,
    DragonDungeon,
    TreasureGrid,
  };
  struct Player {
    int32_t userId = 0;
    std::string userName;
    int32_t avatarInvId = 0;
    // The "ag" reply's elements after the user name; empty: "ag" is not answered.
    Fields look;
  };
  // The new total of a player who popped a balloon of `kind` worth `points`.
  using ScoreRule = std::function<int32_t(int32_t total, const std::string& kind, int32_t points)>;

  ScriptedRelayServer(Game game, std::array<Player, 2> players);
  ~ScriptedRelayServer();
  ScriptedRelayServer(const ScriptedRelayServer&) = delete;
  ScriptedRelayServer& operator=(const ScriptedRelayServer&) = delete;

  uint16_t port() const { return port_; }
  // Connections accepted so far.
  size_t Accepted() const { return accepted_.load(); }

  // The game played from now on, for a match of several games one after the other; the slots'
  // "ready" and rematch asks of the last game are forgotten.
  void SetGame(Game game);
  // Checkers: the first mover named by each "start" (default 0).
  void SetFirstMover(int32_t index);
  // Balloon pop: the seed of each "start" (default 1) and the score rule (default: adds kinds
  // "1", "3" and "-1" as given and ignores "2").
  void SetSeed(int32_t seed);
  void SetScoreRule(ScoreRule rule);
  // Checkers: the start message to both.
  void StartGame(const std::string& gameId);
  // Balloon pop: the winning slot (2 for a tie) to both.
  void SendGameOver(int32_t winner);
  // Forest run: the start message, the countdown, the run clock's start and the end, to both.
  void StartForestRun(int32_t seed, int32_t players);
  void SendCountdown(int32_t seconds);
  void SendBegin();
  void SendEnd(int32_t finishers, bool collectedAll);
  void SetDepositCounts(std::vector<int32_t> counts);
  // Forest run: the integrity values of a slot's "collect" requests, in order.
  std::vector<std::string> Integrity(int slot) const;
  // Dragon dungeon: the request a step waits for and the in-game replies it answers with (from the
  // sub-command on).
  struct DungeonStep {
    std::string request;
    std::vector<Fields> replies;
  };
  void SetDungeonScript(std::vector<DungeonStep> steps);
  size_t DungeonStepsLeft() const;
  // The party of `local` (slot 0) and two scripted members on a 2 × 2 floor, one encounter with
  // one phantom, a player turn, an enemy turn and a second player turn that ends in "ge" victory.
  static std::vector<DungeonStep> DungeonRun(const Player& local);
  // Treasure grid (the same step table): the 7 × 7 puzzle of one gem box at (0, 0) and one chest
  // at (1, 1): the menu's "ce", the start, three phantoms ending in "ook", the continue, the gem
  // box, the chest box ending in "gf" solved (10 gems per key), and the chest's 25 gems with "aco".
  static std::vector<DungeonStep> TreasureGridRun();
  // --- ice cavern ---
  // "ir" to both once every connected slot sent "ir"; "ic" (type, id) echoed to both as (the
  // sender's user id, type, id), a candy bag (type 3) with the total of `SetIceCandyTotal`;
  // "fire" relayed to both as it came (so each shooter hears its own echo); "hit" (gate, state)
  // takes `SetIceHitDamage` (default 5) off the gate's hit points (10 at each wave start) and
  // answers "hit" (gate, left, 10) to both, at 0 also "coin" (gate, 10) and "pes" (gate, -1);
  // "freeze" makes the sender frozen with `SetIceBlockHp` (default 2) and sends "frozen" (name,
  // hp) to both; "frozen" (name) takes 1 off that block and sends "frozen" (name, left) to both.
  // The waves, the end and a third player's messages come when the test says.
  void SetIceCandyTotal(int64_t total);
  void SetIceHitDamage(int32_t damage);
  void SetIceBlockHp(int32_t hp);
  void SendIceWaveStart(const std::vector<int32_t>& parts, int32_t candyBag, int64_t milliseconds);
  void SendIceWaveEnd(int32_t waves);
  void SendIceGameEnd(int64_t candy, int32_t waves);
  // An in-game message to both in the server's form ({"mm", "-1", fields...}).
  void SendInGameToBoth(const Fields& fields);
  // Tower defense: the server's side of one match.
  struct TowerDefenseScript {
    std::vector<int32_t> playerIds;     // the user ids of the "pc" reply
    Fields ready;                       // the payload of the "r" reply
    std::array<int32_t, 2> pids{8, 1};  // each slot's pid
    std::string rune;                   // the Base64 image of the "rs" reply
    int32_t rightRune = 0;              // the rune index "rc" accepts
    int32_t gatherType = 0;             // the resource a right rune gives
    std::vector<Fields> ticks;          // "pu" payloads, one per tick after "l"
    int32_t deltaTimeMs = 100;
  };
  void SetTowerDefenseScript(TowerDefenseScript script);
  void StartTowerDefense(const std::string& mode);
  // An in-game message (code first) to both.
  void SendTowerDefense(const Fields& codeAndPayload);
  size_t TicksSent() const;
  // Raw bytes to one slot.
  void Send(int slot, std::string bytes);
  void Close(int slot);

  // Every frame a slot sent, without its NUL.
  std::vector<std::string> Frames(int slot) const;
  // A slot's "mm" requests from the sub-command on, without the signature.
  std::vector<Fields> InGame(int slot) const;
  // The string replies sent to a slot, split ("%xt%a%b%" gives {"a", "b"}).
  std::vector<Fields> Sent(int slot) const;

  // "%xt%" + the fields joined by '%' + "%" and a NUL.
  static std::string Reply(const Fields& fields);

 private:
  struct Connection {
    int fd = -1;
    std::string pending;
    std::vector<std::string> frames;
    std::vector<Fields> sent;
    std::string outbox;
    bool ready = false;
    bool rematch = false;
    bool closing = false;
    int32_t total = 0;
  };

  void Loop();
  void Accept();
  void Read(int slot);
  void Flush(int slot);
  void Drop(int slot);
  void OnFrame(int slot, const std::string& frame);
  void OnInGame(int slot, const Fields& request);
  void OnCheckers(int slot, const Fields& request);
  void OnBalloonPop(int slot, const Fields& request);
  void OnForestRun(int slot, const Fields& request);
  void OnDragonDungeon(int slot, const Fields& request);
  void OnIceCavern(int slot, const Fields& request);
  void OnTowerDefense(int slot, const Fields& request);
  void TickTowerDefense();
  void ToBoth(const Fields& fields);
  void Queue(int slot, const Fields& fields);
  void ToOther(int slot, const Fields& request);

  Game game_;  // guarded by mutex_
  Player players_[2];
  int listenFd_ = -1;
  uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<size_t> accepted_{0};
  mutable std::mutex mutex_;
  Connection slots_[2];
  int32_t firstMover_ = 0;
  int32_t seed_ = 1;
  ScoreRule scoreRule_;
  std::vector<int32_t> depositCounts_;
  std::vector<std::string> integrity_[2];
  std::vector<DungeonStep> dungeonScript_;
  size_t dungeonStep_ = 0;
  // Ice cavern.
  struct IceState {
    bool ready[2] = {false, false};
    int64_t candyTotal = 0;
    int32_t hitDamage = 5;
    int32_t blockHp = 2;
    std::vector<std::pair<std::string, int32_t>> gates;   // gate id, hit points
    std::vector<std::pair<std::string, int32_t>> blocks;  // frozen user name, hit points
  } ice_;
  TowerDefenseScript td_;
  std::map<int32_t, int32_t> tdCarried_[2];  // resource type to count given, per slot
  std::map<std::string, int32_t> tdTiers_;    // tower id to its last tier
  int tdTickSlot_ = -1;
  size_t tdTicksSent_ = 0;
  std::chrono::steady_clock::time_point tdNextTick_;
};
