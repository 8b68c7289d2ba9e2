/*
 * Plays the second side of a duel over a loopback socket, all in the calling thread. Poll collects
 * bytes, cuts them at NULs and hands each frame to OnFrame, which notes the log-in, applies the
 * opponent's moves to the board and stores split replies for InGame. Until repeats Poll around a
 * condition, and LogIn is built on it. Connect comes first, because sends and polls do nothing
 * without a socket.
 */
#include "support/client/DuelPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace TestSupport {

namespace {

// Precondition: the frame starts with "%xt%". Only one closing '%' is dropped, so empty last
// fields survive: "%xt%mm%1%move%2%1%3%2%%%" gives nine fields, the last two empty.
DuelPeer::Fields SplitPeerReply(const std::string& frame) {
  DuelPeer::Fields parts;
  std::string body = frame.substr(4);  // after "%xt%"
  if (!body.empty() && body.back() == '%') body.pop_back();
  size_t at = 0;
  while (true) {
    const size_t cut = body.find('%', at);
    parts.push_back(body.substr(at, cut == std::string::npos ? std::string::npos : cut - at));
    if (cut == std::string::npos) return parts;
    at = cut + 1;
  }
}

// std::stoi throws on empty, non-numeric or out-of-range text; -100 takes its place, so a
// malformed coordinate does not throw out of OnFrame.
int32_t PeerNumber(const std::string& text) {
  try {
    return std::stoi(text);
  } catch (...) {
    return -100;
  }
}

}  // namespace

DuelPeer::~DuelPeer() { Close(); }

bool DuelPeer::Connect(uint16_t port) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(port);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    Close();
    return false;
  }
  return true;
}

bool DuelPeer::LogIn(std::chrono::milliseconds limit) {
  Write("<msg t='sys'><body action='rndK' r='-1'></body></msg>");
  return Until([this] { return loggedIn_; }, limit);
}

void DuelPeer::Close() {
  if (fd_ < 0) return;
  ::shutdown(fd_, SHUT_RDWR);
  ::close(fd_);
  fd_ = -1;
}

void DuelPeer::Write(const std::string& bytes) {
  if (fd_ < 0) return;
  const std::string framed = bytes + '\0';
  size_t done = 0;
  while (done < framed.size()) {
    // send may take only part of the buffer, hence the running offset. MSG_NOSIGNAL turns a closed
    // connection into an error return instead of a SIGPIPE that would end the test process.
    const long n = ::send(fd_, framed.data() + done, framed.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

// Game "5" with {"move", "2", "1", "3", "2", "", ""} gives "%xt%z%mm%-1%5%move%2%1%3%2%%%0%";
// empty fields still take their place.
void DuelPeer::SendInGame(const std::string& gameId, const Fields& fields) {
  std::string text = "%xt%z%mm%-1%" + gameId + "%";
  for (const std::string& f : fields) text += f + "%";
  Write(text + "0%");
}

void DuelPeer::Poll() {
  while (fd_ >= 0) {
    pollfd p{fd_, POLLIN, 0};
    // The zero timeout returns at once when nothing is waiting, so the blocking recv below runs
    // only when it has data, an end of stream or an error to report.
    if (::poll(&p, 1, 0) <= 0) return;
    char buf[4096];
    const long got = ::recv(fd_, buf, sizeof buf, 0);
    if (got <= 0) {
      Close();
      return;
    }
    pending_.append(buf, static_cast<size_t>(got));
    size_t nul;
    // One read may hold several frames or part of one; an unfinished tail stays in pending_ for
    // the next read.
    while ((nul = pending_.find('\0')) != std::string::npos) {
      const std::string frame = pending_.substr(0, nul);
      pending_.erase(0, nul + 1);
      OnFrame(frame);
    }
  }
}

bool DuelPeer::Until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (true) {
    Poll();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void DuelPeer::OnFrame(const std::string& frame) {
  if (frame.rfind("{\"t\":\"xt\"", 0) == 0 && frame.find("\"_cmd\":\"login\"") != std::string::npos) {
    loggedIn_ = true;
    loginReply_ = frame;
    return;
  }
  if (frame.rfind("%xt%", 0) != 0) return;
  Fields reply = SplitPeerReply(frame);
  if (reply.size() >= 9 && reply[0] == "mm" && reply[2] == "move") {
    using MiniGames::PVPCheckers::CheckersRules;
    using MiniGames::GridPos;
    // The opponent sends squares as seen from its own side, so they are mirrored first. Fields 3
    // to 6 are from and to, row first; 7 and 8 are the jumped square, empty for a simple move.
    const GridPos from = CheckersRules::Mirror({PeerNumber(reply[3]), PeerNumber(reply[4])});
    const GridPos to = CheckersRules::Mirror({PeerNumber(reply[5]), PeerNumber(reply[6])});
    MiniGames::PVPCheckers::RuleMove leg{from, to, std::nullopt};
    if (!reply[7].empty()) leg.jumped = CheckersRules::Mirror({PeerNumber(reply[7]), PeerNumber(reply[8])});
    if (CheckersRules::OnBoard(from) && CheckersRules::OnBoard(to)) {
      // The piece is copied before its old square is emptied. Squares off the board leave the grid
      // alone, though the leg is still recorded.
      board[CheckersRules::Index(to)] = board[CheckersRules::Index(from)];
      board[CheckersRules::Index(from)] = MiniGames::PVPCheckers::CellSide::Empty;
      if (leg.jumped && CheckersRules::OnBoard(*leg.jumped))
        board[CheckersRules::Index(*leg.jumped)] = MiniGames::PVPCheckers::CellSide::Empty;
    }
    seenLegs.push_back(leg);
  }
  received_.push_back(std::move(reply));
}

std::vector<DuelPeer::Fields> DuelPeer::InGame(const std::string& subCommand) const {
  std::vector<Fields> found;
  for (const Fields& r : received_)
    if (r.size() >= 3 && r[0] == "mm" && r[2] == subCommand) found.push_back(r);
  return found;
}

bool DuelPeer::MoveChecker(const std::string& gameId, MiniGames::GridPos from,
                           MiniGames::GridPos to) {
  using MiniGames::PVPCheckers::CheckersRules;
  using MiniGames::PVPCheckers::CellSide;
  if (!CheckersRules::OnBoard(from) || board[CheckersRules::Index(from)] != CellSide::Local) return false;
  for (const auto& move : CheckersRules::MoveMaker(board, from, false, false, true, {}))
    if (!move.jumped && CheckersRules::Same(move.end, to)) {
      // The peer's own board changes before the send, without waiting for a reply. Squares go out
      // unmirrored, and the two empty fields stand where OnFrame reads a jumped square.
      board[CheckersRules::Index(to)] = CellSide::Local;
      board[CheckersRules::Index(from)] = CellSide::Empty;
      SendInGame(gameId, {"move", std::to_string(from.row), std::to_string(from.col), std::to_string(to.row),
                          std::to_string(to.col), "", ""});
      return true;
    }
  return false;
}

// Simulates the round in three passes over one seeded BalloonTables: pairs, then negative, then
// positive balloons. The list is therefore grouped by pass, not sorted by time.
std::vector<DuelPeer::Balloon> DuelPeer::BalloonTimeline(int32_t seed, BalloonCounts counts, float seconds) {
  using MiniGames::PopN::BalloonRandomType;
  using MiniGames::PopN::BalloonTables;
  using MiniGames::PopN::BalloonType;
  BalloonTables tables;
  tables.SetSeed(seed);
  std::vector<Balloon> made;
  for (float at = 0; at <= seconds;) {
    const auto pair = tables.NextPair(counts.yellow, counts.purple);
    made.push_back({BalloonType::Yellow, pair.yellow.id, pair.yellow.templateIndex, at});
    made.push_back({BalloonType::Purple, pair.purple.id, pair.purple.templateIndex, at});
    at += BalloonTables::Wait(pair.waitValue, 0.5f, 2.0f);
  }
  const auto singles = [&](BalloonType type, BalloonRandomType family, int32_t templates, float low, float high) {
    // Unlike the pairs, which start at time 0, singles wait first; a balloon due exactly at
    // `seconds` still counts.
    for (float at = BalloonTables::Wait(tables.GetNextBalloonRandomValue(family), low, high); at <= seconds;) {
      const auto one = tables.NextSingle(type, templates);
      made.push_back({type, one.id, one.templateIndex, at});
      at += BalloonTables::Wait(tables.GetNextBalloonRandomValue(family), low, high);
    }
  };
  singles(BalloonType::Negative, BalloonRandomType::Bad, counts.negative, 8.0f, 15.0f);
  singles(BalloonType::Positive, BalloonRandomType::Bonus, counts.positive, 10.0f, 15.0f);
  return made;
}

}  // namespace TestSupport
