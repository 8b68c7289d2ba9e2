// The offline fake server's duels: the clone takes up a hosted checkers or balloon duel and plays
// it as the second player (FakeServerManager.h describes both).
#include <array>
#include <cstdlib>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/logging/Dbg.h"
#include "engine/BuildSettings.h"
#include "engine/Routine.h"
#include "engine/Time.h"
// The clone plays checkers by the duel's own move rules, so both sides agree on every move.
#include "minigames/checkers/CheckersRules.h"
#include "model/AvatarInfo.h"
#include "model/UserInfo.h"
#include "model/UserInfoMe.h"
#include "net/NetSocial.h"
#include "net/connection/FakeServerManager.h"
// The look's pack fields are written only while packs are enabled, as the reader reads them.
#include "util/InvariantNumber.h"

namespace {

using MiniGames::GridPos;
using MiniGames::PVPCheckers::CellSide;
using MiniGames::PVPCheckers::CheckersRules;
using MiniGames::PVPCheckers::RuleMove;
using DuelFields = std::vector<std::string>;

constexpr float kDuelJoinSeconds = 2.0f;
constexpr float kDuelThinkSeconds = 1.5f;
constexpr float kDuelLegSeconds = 1.2f;
constexpr float kDuelEndTurnSeconds = 2.5f;
constexpr float kDuelPopSeconds = 5.0f;
constexpr int32_t kDuelPopPoints = 10;
// The clone's animal in a duel: the player's own, under an inventory id of its own.
constexpr int32_t kDuelCloneInvId = 9001;
constexpr const char* kDuelCloneSlot = "1";

std::string DuelText(int32_t value) { return Invariant::ToString(value); }

int32_t DuelLocalUserId() {
  const auto me = UserInfo::Me::User();
  return me ? me->sfsUserId() : 0;
}

int32_t DuelLocalAvatarInvId() {
  const auto me = UserInfo::Me::User();
  return me && me->CurrentAvInfo ? me->CurrentAvInfo->invId : UserInfo::Me::AvatarInvId;
}

// The in-game arguments after the sub-command, without the signature.
DuelFields DuelArguments(const std::vector<std::string>& params) {
  if (params.size() <= 3) return {};
  return {params.begin() + 2, params.end() - 1};
}

bool SameDuelMove(const RuleMove& a, const RuleMove& b) {
  if (!CheckersRules::Same(a.start, b.start) || !CheckersRules::Same(a.end, b.end)) return false;
  if (a.jumped.has_value() != b.jumped.has_value()) return false;
  return !a.jumped || CheckersRules::Same(*a.jumped, *b.jumped);
}

// The turns of "fakeServerCheckersConcede" ("<turns>[:<seconds>]") once its seconds since the start
// have passed; 0 (the clone plays on) before, without the setting or with an unreadable one.
int32_t CheckersConcedeTurns() {
  const std::string setting = Engine::BuildSettings::GetString(FakeServerManager::CheckersConcedeSetting, "");
  if (setting.empty()) return 0;
  const size_t colon = setting.find(':');
  int32_t turns = 0;
  double after = 0;
  if (!Invariant::TryParseInt32(setting.substr(0, colon), turns) || turns < 1 ||
      (colon != std::string::npos && (!Invariant::TryParseDouble(setting.substr(colon + 1), after) || after < 0))) {
    Dbg::LogError("Fake server: the checkers concession \"" + setting + "\" is not <turns>[:<seconds>]");
    return 0;
  }
  return Engine::Time::realtimeSinceStartupAsDouble() >= after ? turns : 0;
}

}  // namespace

// The board in the player's coordinates: the player is the local side, the clone the opponent.
struct FakeServerManager::CheckersDuel {
  CheckersRules::Grid grid = CheckersRules::Normal();
  std::array<bool, CheckersRules::kRows * CheckersRules::kCols> kings{};
  std::vector<RuleMove> chain;  // the player's legs of this turn
  bool playing = false;
  bool ended = false;
  int32_t turn = 0;  // raised by every turn the player ends; an older clone turn stops
  int32_t playerTurns = 0;  // the turns the player ended in this game

  bool King(GridPos pos) const { return kings[CheckersRules::Index(pos)]; }
  // Every move of a side's pieces, cell by cell in board order.
  std::vector<RuleMove> Moves(bool local) const {
    std::vector<RuleMove> all;
    const CellSide side = local ? CellSide::Local : CellSide::Opponent;
    for (int32_t row = 0; row < CheckersRules::kRows; ++row)
      for (int32_t col = 0; col < CheckersRules::kCols; ++col) {
        const GridPos at{row, col};
        if (grid[CheckersRules::Index(at)] != side) continue;
        for (RuleMove& m : CheckersRules::MoveMaker(grid, at, King(at), false, local, {})) all.push_back(std::move(m));
      }
    return all;
  }
  void Play(const RuleMove& move) {
    const size_t from = CheckersRules::Index(move.start), to = CheckersRules::Index(move.end);
    grid[to] = grid[from];
    kings[to] = kings[from];
    grid[from] = CellSide::Empty;
    kings[from] = false;
    if (move.jumped) {
      grid[CheckersRules::Index(*move.jumped)] = CellSide::Empty;
      kings[CheckersRules::Index(*move.jumped)] = false;
    }
  }
};

struct FakeServerManager::BalloonDuel {
  int32_t playerScore = 0;
  int32_t cloneScore = 0;
  int32_t clonePops = 0;
  int32_t round = 0;  // raised by every start; an older round's pops stop
  bool playing = false;
};

void FakeServerManager::HostDuel(const std::string& miniGameDefId) {
  ++duelHosting_;
  if (miniGameDefId != CheckersGameId && miniGameDefId != BalloonPopGameId) return;
  Dbg::Log("Fake server: the clone takes up the hosted duel " + miniGameDefId);
  StartCoroutine(CloneJoinsDuel(this, miniGameDefId, duelHosting_));
}

Engine::Routine FakeServerManager::CloneJoinsDuel(Engine::Ref<FakeServerManager> self, std::string miniGameDefId,
                                                  int32_t hosting) {
  co_yield Engine::WaitForSeconds{kDuelJoinSeconds};
  if (!self || self->duelHosting_ != hosting) co_return;
  self->JoinMiniGame(miniGameDefId);
  const std::string me = UserInfo::Me::UserName();
  if (miniGameDefId == CheckersGameId) {
    self->checkers_ = std::make_shared<CheckersDuel>();
    self->balloons_.reset();
    self->Reply({"ms", "-1", miniGameDefId, "", DuelText(DuelLocalUserId()), DuelText(DuelLocalUserId() + 1),
                 DuelText(DuelLocalAvatarInvId()), me, DuelText(kDuelCloneInvId), CloneUserName});
  } else {
    self->balloons_ = std::make_shared<BalloonDuel>();
    self->checkers_.reset();
    self->Reply({"ms", "-1", miniGameDefId});
  }
  Dbg::Log("Fake server: duel " + miniGameDefId + " of " + me + " and the clone");
}

void FakeServerManager::LeaveDuel() {
  if (checkers_ || balloons_) Dbg::Log("Fake server: the duel with the clone ends");
  checkers_.reset();
  balloons_.reset();
}

// The "ag" result of a user whose look is not available; the reply ends there.
constexpr const char* kAvatarNotAvailable = "3";

void FakeServerManager::AvatarGet(const std::string& userName) {
  const auto me = UserInfo::Me::User();
  if (userName != CloneUserName || !me || !me->CurrentAvInfo) {
    Dbg::LogError("Fake server: no look of \"" + userName + "\" to give");
    return Reply({"ag", "-1", userName, kAvatarNotAvailable});
  }
  // Found, a member, no guide, moderated name, the last log-in; the player's own animal wearing
  // nothing, no pets, level 1, no pack, no badges, name badge, buddy card or fits.
  DuelFields reply{"ag", "-1", CloneUserName, "1", "2", "0", "2", "1700000000"};
  const DuelFields look = AvatarRecordFields(*me->CurrentAvInfo, kDuelCloneInvId);
  reply.insert(reply.end(), look.begin(), look.end());
  reply.insert(reply.end(), {"0", "0", "0", "1"});
  if (NetSocial::PacksEnabled()) reply.push_back("0");
  reply.insert(reply.end(), {"0", "", "", "0"});
  Reply(std::move(reply));
}

void FakeServerManager::DuelMessage(const std::vector<std::string>& params) {
  if (params[0] == CheckersGameId) {
    if (!checkers_) return Dbg::LogError("Fake server: a checkers message outside a duel");
    return CheckersMessage(params);
  }
  if (!balloons_) return Dbg::LogError("Fake server: a balloon duel message outside a duel");
  BalloonMessage(params);
}

// --- checkers ---

void FakeServerManager::CheckersMessage(const std::vector<std::string>& params) {
  CheckersDuel& duel = *checkers_;
  const std::string& code = params[1];
  if (code == "ready") {
    if (duel.ended) {
      const int32_t turn = duel.turn + 1;
      checkers_ = std::make_shared<CheckersDuel>();
      checkers_->turn = turn;
    }
    checkers_->playing = true;
    return Reply({"mm", "-1", "start", "0"});
  }
  if (code == "mr") return Reply({"mm", kDuelCloneSlot, "mr"});
  if (code == "emote" || code == "chat") return;
  if (code == "gameover") {
    duel.ended = true;
    duel.playing = false;
    ++duel.turn;
    const DuelFields args = DuelArguments(params);
    return Dbg::Log("Fake server: checkers over, winner " + (args.empty() ? std::string("?") : args[0]));
  }
  if (!duel.playing) return Dbg::LogError("Fake server: checkers \"" + code + "\" outside the player's turn");
  if (code == "move") return CheckersLeg(DuelArguments(params));
  if (code == "endTurn") return CheckersEndTurn();
  Dbg::LogError("Fake server: no checkers message \"" + code + "\"");
}

void FakeServerManager::CheckersLeg(const std::vector<std::string>& args) {
  CheckersDuel& duel = *checkers_;
  int32_t v[6] = {0, 0, 0, 0, 0, 0};
  const bool jump = args.size() >= 6 && !args[4].empty();
  bool ok = args.size() >= 4;
  for (size_t i = 0; ok && i < (jump ? 6u : 4u); ++i) ok = Invariant::TryParseInt32(args[i], v[i]);
  RuleMove leg{{v[0], v[1]}, {v[2], v[3]}, std::nullopt};
  if (jump) leg.jumped = GridPos{v[4], v[5]};
  ok = ok && CheckersRules::OnBoard(leg.start) && CheckersRules::OnBoard(leg.end) &&
       duel.grid[CheckersRules::Index(leg.start)] == CellSide::Local;
  if (ok) {
    // A leg after a jump of this turn continues that chain: jumps only, from where it landed.
    const bool chained = !duel.chain.empty();
    ok = !chained || (CheckersRules::Same(duel.chain.back().end, leg.start) && duel.chain.back().jumped);
    bool legal = false;
    if (ok)
      for (const RuleMove& m : CheckersRules::MoveMaker(duel.grid, leg.start, duel.King(leg.start), chained, true, duel.chain))
        legal = legal || SameDuelMove(m, leg);
    ok = legal;
  }
  if (!ok) {
    std::string text;
    for (const std::string& a : args) text += " " + a;
    return Dbg::LogError("Fake server: checkers dropped an illegal move" + text);
  }
  duel.Play(leg);
  duel.chain.push_back(leg);
}

void FakeServerManager::CheckersEndTurn() {
  CheckersDuel& duel = *checkers_;
  if (duel.chain.empty()) return Dbg::LogError("Fake server: checkers turn ended without a move");
  // A leg that reached the far row crowned the piece where its turn ends.
  for (const RuleMove& leg : duel.chain)
    if (leg.end.row == CheckersRules::kRows - 1) duel.kings[CheckersRules::Index(duel.chain.back().end)] = true;
  duel.chain.clear();
  ++duel.playerTurns;
  StartCoroutine(CloneCheckersTurn(this, ++duel.turn));
}

Engine::Routine FakeServerManager::CloneCheckersTurn(Engine::Ref<FakeServerManager> self, int32_t turn) {
  co_yield Engine::WaitForSeconds{kDuelThinkSeconds};
  std::shared_ptr<CheckersDuel> duel = self ? self->checkers_ : nullptr;
  if (!duel || duel->turn != turn || !duel->playing) co_return;
  if (const int32_t concede = CheckersConcedeTurns(); concede > 0 && duel->playerTurns >= concede) {
    duel->ended = true;
    duel->playing = false;
    Dbg::Log("Fake server: the clone gives up the checkers duel after " + DuelText(duel->playerTurns) + " turns");
    co_return self->Reply({"mm", kDuelCloneSlot, "gameover", "0"});
  }
  // The first piece that can jump takes its chain; else the first simple move.
  const std::vector<RuleMove> moves = duel->Moves(false);
  if (moves.empty()) {
    Dbg::Log("Fake server: the clone has no checkers move");
    co_return;
  }
  std::vector<RuleMove> legs;
  for (const RuleMove& m : moves)
    if (m.jumped) {
      legs.push_back(m);
      break;
    }
  if (legs.empty()) {
    legs.push_back(moves.front());
  } else {
    const bool king = duel->King(legs.front().start);
    for (;;) {
      CheckersRules::Grid after = duel->grid;
      for (const RuleMove& l : legs) {
        after[CheckersRules::Index(l.end)] = after[CheckersRules::Index(l.start)];
        after[CheckersRules::Index(l.start)] = CellSide::Empty;
      }
      const std::vector<RuleMove> next = CheckersRules::MoveMaker(after, legs.back().end, king, true, false, legs);
      if (next.empty()) break;
      legs.push_back(next.front());
    }
  }
  for (size_t i = 0; i < legs.size(); ++i) {
    if (i) co_yield Engine::WaitForSeconds{kDuelLegSeconds};
    if (!self || self->checkers_ != duel || duel->turn != turn) co_return;
    const RuleMove& leg = legs[i];
    // Sent in the clone's own coordinates.
    const GridPos from = CheckersRules::Mirror(leg.start), to = CheckersRules::Mirror(leg.end);
    DuelFields reply{"mm", kDuelCloneSlot, "move", DuelText(from.row), DuelText(from.col), DuelText(to.row), DuelText(to.col), "", ""};
    if (leg.jumped) {
      const GridPos over = CheckersRules::Mirror(*leg.jumped);
      reply[7] = DuelText(over.row);
      reply[8] = DuelText(over.col);
    }
    duel->Play(leg);
    self->Reply(std::move(reply));
  }
  for (const RuleMove& leg : legs)
    if (leg.end.row == 0) duel->kings[CheckersRules::Index(legs.back().end)] = true;
  co_yield Engine::WaitForSeconds{kDuelEndTurnSeconds};
  if (!self || self->checkers_ != duel || duel->turn != turn) co_return;
  if (duel->Moves(true).empty()) {
    duel->ended = true;
    duel->playing = false;
    Dbg::Log("Fake server: the clone wins the checkers duel");
    co_return self->Reply({"mm", kDuelCloneSlot, "gameover", "1"});
  }
  self->Reply({"mm", "-1", "startTurn"});
}

// --- balloon pop ---

void FakeServerManager::BalloonMessage(const std::vector<std::string>& params) {
  BalloonDuel& duel = *balloons_;
  const std::string& code = params[1];
  const DuelFields args = DuelArguments(params);
  if (code == "init") {
    return Reply({"mm", "-1", "init", DuelText(DuelLocalUserId()), UserInfo::Me::UserName(), DuelText(DuelLocalAvatarInvId()),
                  DuelText(DuelLocalUserId() + 1), CloneUserName, DuelText(kDuelCloneInvId)});
  }
  if (code == "ready") {
    int32_t seed = 1;
    const std::string setting = Engine::BuildSettings::GetString(BalloonSeedSetting, "1");
    if (!Invariant::TryParseInt32(setting, seed)) {
      Dbg::LogError("Fake server: the balloon seed \"" + setting + "\" is no number");
      seed = 1;
    }
    duel.playerScore = duel.cloneScore = 0;
    duel.playing = true;
    Reply({"mm", "-1", "start", DuelText(seed)});
    StartCoroutine(CloneBalloonPops(this, ++duel.round));
    return;
  }
  if (code == "mr") return Reply({"mm", kDuelCloneSlot, "mr"});
  if (code == "score") {
    int32_t points = 0;
    int32_t id = 0;
    if (!duel.playing || args.size() < 3 || !Invariant::TryParseInt32(args[1], points) ||
        !Invariant::TryParseInt32(args[2], id) || points == std::numeric_limits<int32_t>::min()) {
      return Dbg::LogError("Fake server: the balloon duel dropped a score outside a round or without its numbers");
    }
    const std::string& kind = args[0];
    // Whatever the sign of a balloon's points, a mine takes them off and the others add them.
    if (kind == "1" || kind == "3") duel.playerScore += std::abs(points);
    else if (kind == "-1") duel.playerScore -= std::abs(points);
    else if (kind != "2") return Dbg::LogError("Fake server: no balloon kind \"" + kind + "\"");
    return Reply({"mm", "-1", "score", DuelText(DuelLocalUserId()), DuelText(duel.playerScore), "", DuelText(duel.cloneScore),
                  args[2]});
  }
  if (code == "gameover") {
    if (!duel.playing) return;
    duel.playing = false;
    ++duel.round;
    const int32_t winner = duel.playerScore > duel.cloneScore ? 0 : duel.playerScore < duel.cloneScore ? 1 : 2;
    Dbg::Log("Fake server: balloon duel over, " + DuelText(duel.playerScore) + " to " + DuelText(duel.cloneScore));
    return Reply({"mm", "-1", "gameover", DuelText(winner)});
  }
  Dbg::LogError("Fake server: no balloon duel message \"" + code + "\"");
}

Engine::Routine FakeServerManager::CloneBalloonPops(Engine::Ref<FakeServerManager> self, int32_t round) {
  for (;;) {
    co_yield Engine::WaitForSeconds{kDuelPopSeconds};
    std::shared_ptr<BalloonDuel> duel = self ? self->balloons_ : nullptr;
    if (!duel || duel->round != round || !duel->playing) co_return;
    // The clone's purple balloons carry the odd ids.
    const int32_t id = 2 * duel->clonePops++ + 1;
    duel->cloneScore += kDuelPopPoints;
    self->Reply({"mm", "-1", "score", DuelText(DuelLocalUserId() + 1), DuelText(duel->cloneScore), "",
                 DuelText(duel->playerScore), DuelText(id)});
  }
}
