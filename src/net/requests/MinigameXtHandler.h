#pragma once
// Requests of the mini-games the server runs: join ("mj"), join a hosted duel ("mcp"), start
// ("ms"), the in-game message envelope ("mm", signed; its route allows redundancy), leave ("ml"),
// two-player invitations and their answers ("mp"), the entry fee ("mpc") and the gem award ("mg").
// World extension, current room, keep-alive restarted; flags "1"/"0".
//
// Gems: an award waits in `gemQueue` until the server has issued a serial (`serialGems`, -1 for
// none); each award uses one serial up. The award travels as three 32-bit values mixed, with
// wrapping arithmetic, from the user id, the amount, the mini-game def id and the serial:
//   first  = (user * a + amount * b + serial * c) ^ d   build setting "mg.first"  = "a,b,c,d"
//   second = (defId * a + serial * b) ^ c                 build setting "mg.second" = "a,b,c"
//   third  = (serial * a + amount * b + user * c) ^ d    build setting "mg.third"  = "a,b,c,d"
// The constants are the server's; none is built in. Without them, or when the request entry
// refuses the send, the award goes back to the front of the queue and the serial is kept, so
// the next award or serial sends the oldest first.
//
// Invitations: `waitingForMp` is set by an invitation sent and cleared by its cancel and by the
// replies; while it is set no further invitation goes out.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MiniGameDef;
enum class CurrencyType : int32_t;

struct GemData {
  int32_t amount = 0;
  std::string minigameDefID;
};

class MinigameXtHandler {
 public:
  struct GemValues {
    int32_t first = 0, second = 0, third = 0;
  };

  // Empties the queue and forgets the serial (the network manager's start).
  static void Init();

  static void Join(std::string_view miniGameDefId, const std::vector<std::string>& extra = {});
  static void JoinHostedPVP(std::string_view userName, std::string_view miniGameDefId);
  static void Start(std::string_view miniGameDefId);
  static void SendMessage(std::string_view miniGameDefId, const std::vector<std::string>& data);
  static void Leave();

  static bool canSendPvpInvite() { return !waitingForMp; }
  static void sendMinigamePvpInvite(std::string_view gameDefId, std::string_view userName);
  static void sendMinigamePvpInviteCancel(std::string_view gameDefId);
  static void sendMinigamePvpInviteReply(std::string_view gameDefId, bool accept);

  // An award whose def id is no 32-bit number is dropped, logged.
  static void GiveGems(int32_t amount, std::string_view miniGameDefId);
  // Sends under the held serial; without one the award joins the queue.
  static void GiveGems(const GemData& gems);
  // A serial from the server: stored, and the oldest waiting award sent with it.
  static void OnGemSerial(int32_t serial);
  // The three values of an award under `serial`; none without valid constants (or for a def id
  // that is no 32-bit number).
  static std::optional<GemValues> MixGems(int32_t userId, const GemData& gems, int32_t serial);

  static void MakePayment(int32_t amount, std::string_view gameDefId, CurrencyType currency);

  inline static int32_t serialGems = -1;
  inline static std::deque<GemData> gemQueue;
  inline static bool waitingForMp = false;
};
