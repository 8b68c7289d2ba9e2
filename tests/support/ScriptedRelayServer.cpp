/*
 * Plays a relay server for two clients on one background thread, with a rule set for each game.
 * Loop polls the listener and both connections; Read cuts the input into NUL-ended frames, OnFrame
 * answers the login, chat and look requests, and OnInGame passes the rest to the current game's
 * handler. Replies go through Queue, which logs them and fills the outbox that Flush empties.
 * Slots, scripts and logs sit under one non-recursive mutex: public methods take it, while
 * handlers and helpers such as ToBoth expect it to be held already.
 */
#include "support/ScriptedRelayServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string_view>
#include <utility>

namespace {

// Poll time-out: bytes queued by a test wait about this long at most before the loop wakes to send
// them.
constexpr int kRelayTickMs = 5;
constexpr std::string_view kRelayKeyRequest = "<msg t='sys'><body action='rndK' r='-1'></body></msg>";

// Empty parts are kept, so field positions stay fixed: "%xt%a%" gives "", "xt", "a", "".
ScriptedRelayServer::Fields SplitRelayFrame(std::string_view frame) {
  ScriptedRelayServer::Fields parts;
  size_t at = 0;
  while (true) {
    const size_t cut = frame.find('%', at);
    if (cut == std::string_view::npos) {
      parts.emplace_back(frame.substr(at));
      return parts;
    }
    parts.emplace_back(frame.substr(at, cut - at));
    at = cut + 1;
  }
}

std::string RelayNumber(int32_t value) { return std::to_string(value); }

// Reads leading digits, so "12x" gives 12; a missing, non-numeric or out-of-range field gives 0
// instead of an exception on the server thread.
int32_t RelayInt(const ScriptedRelayServer::Fields& fields, size_t index) {
  if (index >= fields.size()) return 0;
  try {
    return std::stoi(fields[index]);
  } catch (...) {
    return 0;
  }
}

// Room chat: the text of a public message, "<msg t='sys'><body action='pubMsg' r='N'><txt>
// <![CDATA[text%type]]></txt></body></msg>", split at its last '%' into (text, chat type).
std::optional<std::pair<std::string, std::string>> RelayRoomChat(std::string_view frame) {
  constexpr std::string_view kOpen = "<txt><![CDATA[", kClose = "]]></txt>";
  if (frame.find("action='pubMsg'") == std::string_view::npos) return std::nullopt;
  const size_t from = frame.find(kOpen);
  // Searched from the end, so a closing sequence inside the text does not cut it short.
  const size_t to = frame.rfind(kClose);
  // The last test rejects a closer that lies before the text begins, where the length computed
  // below would wrap around.
  if (from == std::string_view::npos || to == std::string_view::npos || to < from + kOpen.size()) return std::nullopt;
  std::string text;
  const std::string_view raw = frame.substr(from + kOpen.size(), to - from - kOpen.size());
  // Entities are decoded in a single pass, so "&amp;lt;" becomes "&lt;" and not "<".
  for (size_t i = 0; i < raw.size(); ++i) {
    bool replaced = false;
    for (const auto& [entity, c] : {std::pair<std::string_view, char>{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'},
                                    {"&quot;", '"'}, {"&apos;", '\''}})
      if (raw.substr(i, entity.size()) == entity) {
        text += c;
        // One less than the entity's length, because the loop adds the last step itself.
        i += entity.size() - 1;
        replaced = true;
        break;
      }
    if (!replaced) text += raw[i];
  }
  // The last '%' is the separator, so the text may hold others: "50% off%2" gives "50% off" and
  // "2". Without one, the whole is text and the type is empty.
  const size_t cut = text.rfind('%');
  if (cut == std::string::npos) return std::pair<std::string, std::string>{text, ""};
  return std::pair<std::string, std::string>{text.substr(0, cut), text.substr(cut + 1)};
}

}  // namespace

ScriptedRelayServer::ScriptedRelayServer(Game game, std::array<Player, 2> players)
    : game_(game) {
  players_[0] = std::move(players[0]);
  players_[1] = std::move(players[1]);
  // Default rule: kind "2" leaves the total as it is, other kinds add the points.
  scoreRule_ = [](int32_t total, const std::string& kind, int32_t points) {
    return kind == "2" ? total : total + points;
  };
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(listenFd_, 4);
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Started last, once the socket, the players and the score rule that the thread uses are in
  // place.
  thread_ = std::thread([this] { Loop(); });
}

ScriptedRelayServer::~ScriptedRelayServer() {
  stop_ = true;
  // After the join nothing else uses the sockets, so they are closed without the lock.
  if (thread_.joinable()) thread_.join();
  for (Connection& c : slots_)
    if (c.fd >= 0) ::close(c.fd);
  if (listenFd_ >= 0) ::close(listenFd_);
}

// The fields are wrapped and NUL-ended: {"mm", "-1", "begin"} becomes "%xt%mm%-1%begin%" and a
// NUL.
std::string ScriptedRelayServer::Reply(const Fields& fields) {
  std::string out = "%xt%";
  for (const std::string& f : fields) out += f + "%";
  out += '\0';
  return out;
}

void ScriptedRelayServer::SetGame(Game game) {
  std::lock_guard lock(mutex_);
  game_ = game;
  // A mark left from the previous game would let a single player's message start the next round.
  for (Connection& c : slots_) c.ready = c.rematch = false;
}

void ScriptedRelayServer::SetFirstMover(int32_t index) {
  std::lock_guard lock(mutex_);
  firstMover_ = index;
}

void ScriptedRelayServer::SetSeed(int32_t seed) {
  std::lock_guard lock(mutex_);
  seed_ = seed;
}

void ScriptedRelayServer::SetScoreRule(ScoreRule rule) {
  std::lock_guard lock(mutex_);
  // The rule is called on the server thread with mutex_ held, so it must not call this server's
  // public methods that lock.
  scoreRule_ = std::move(rule);
}

void ScriptedRelayServer::StartGame(const std::string& gameId) {
  std::lock_guard lock(mutex_);
  const Fields start{"ms",
                     "-1",
                     gameId,
                     "",
                     RelayNumber(players_[0].userId),
                     RelayNumber(players_[1].userId),
                     RelayNumber(players_[0].avatarInvId),
                     players_[0].userName,
                     RelayNumber(players_[1].avatarInvId),
                     players_[1].userName};
  // Both clients get the same message, in slot order. Queue skips a slot without a connection, so
  // call this once both have connected.
  for (int slot = 0; slot < 2; ++slot) Queue(slot, start);
}

void ScriptedRelayServer::SendGameOver(int32_t winner) {
  std::lock_guard lock(mutex_);
  for (int slot = 0; slot < 2; ++slot) Queue(slot, {"mm", "-1", "gameover", RelayNumber(winner)});
}

// Takes no lock itself: the caller already holds mutex_, and locking it twice would deadlock.
void ScriptedRelayServer::ToBoth(const Fields& fields) {
  for (int slot = 0; slot < 2; ++slot) Queue(slot, fields);
}

void ScriptedRelayServer::StartForestRun(int32_t seed, int32_t players) {
  std::lock_guard lock(mutex_);
  ToBoth({"ms", "-1", RelayNumber(seed), RelayNumber(players)});
}

void ScriptedRelayServer::SendCountdown(int32_t seconds) {
  std::lock_guard lock(mutex_);
  ToBoth({"mm", "-1", "countdown", RelayNumber(seconds)});
}

void ScriptedRelayServer::SendBegin() {
  std::lock_guard lock(mutex_);
  ToBoth({"mm", "-1", "begin"});
}

void ScriptedRelayServer::SendEnd(int32_t finishers, bool collectedAll) {
  std::lock_guard lock(mutex_);
  ToBoth({"mm", "-1", "end", RelayNumber(finishers), collectedAll ? "1" : "0"});
}

void ScriptedRelayServer::SetDepositCounts(std::vector<int32_t> counts) {
  std::lock_guard lock(mutex_);
  // Used up from the front, one count for each deposit by either player.
  depositCounts_ = std::move(counts);
}

std::vector<std::string> ScriptedRelayServer::Integrity(int slot) const {
  std::lock_guard lock(mutex_);
  return integrity_[slot];
}

void ScriptedRelayServer::Send(int slot, std::string bytes) {
  std::lock_guard lock(mutex_);
  // Goes out as given, with no framing added, and does not show up in Sent.
  slots_[slot].outbox += bytes;
}

void ScriptedRelayServer::Close(int slot) {
  std::lock_guard lock(mutex_);
  // Only marks the slot; Loop drops it on its next pass, before flushing, so bytes still in the
  // outbox then are not sent.
  slots_[slot].closing = true;
}

std::vector<std::string> ScriptedRelayServer::Frames(int slot) const {
  std::lock_guard lock(mutex_);
  return slots_[slot].frames;
}

std::vector<ScriptedRelayServer::Fields> ScriptedRelayServer::InGame(int slot) const {
  std::vector<Fields> found;
  // Frames locks and returns a copy, so taking the lock here as well would deadlock.
  for (const std::string& frame : Frames(slot)) {
    Fields parts = SplitRelayFrame(frame);
    // "", "xt", extension, "mm", room, game id, sub-command ..., signature, ""
    if (parts.size() < 9 || parts[1] != "xt" || parts[3] != "mm") continue;
    // Cuts the envelope: "%xt%e%mm%1%g%ready%s%" splits into nine parts, and what is left is
    // {"ready"}.
    found.emplace_back(parts.begin() + 6, parts.end() - 2);
  }
  return found;
}

std::vector<ScriptedRelayServer::Fields> ScriptedRelayServer::Sent(int slot) const {
  std::lock_guard lock(mutex_);
  // Holds messages from the moment they are queued, so the client may not have received the latest
  // ones yet.
  return slots_[slot].sent;
}

// --- the server thread ---

void ScriptedRelayServer::Loop() {
  while (!stop_) {
    std::vector<pollfd> polls{{listenFd_, POLLIN, 0}};
    // Maps poll entries back to slots, as an empty slot has no entry. With only slot 1 connected,
    // slotOf[0] is 1 and belongs to polls[1].
    int slotOf[2] = {-1, -1};
    {
      std::lock_guard lock(mutex_);
      // Called once a pass with the lock held: about every 5 ms when idle, sooner when traffic
      // wakes the poll.
      if (game_ == Game::TowerDefense) TickTowerDefense();
      for (int slot = 0; slot < 2; ++slot) {
        if (slots_[slot].fd < 0) continue;
        if (slots_[slot].closing) {
          Drop(slot);
          continue;
        }
        Flush(slot);
        slotOf[polls.size() - 1] = slot;
        polls.push_back({slots_[slot].fd, POLLIN, 0});
      }
    }
    // Polls without the lock, so tests can queue and inspect while the thread waits.
    if (::poll(polls.data(), polls.size(), kRelayTickMs) <= 0) continue;
    if (polls[0].revents & POLLIN) Accept();
    for (size_t i = 1; i < polls.size(); ++i)
      if (polls[i].revents & (POLLIN | POLLHUP | POLLERR)) Read(slotOf[i - 1]);
  }
}

void ScriptedRelayServer::Accept() {
  const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return;
  // Slots follow the order of connection. The count does not go down when a client leaves, so a
  // slot is not used again and a third connection is closed at once.
  const size_t slot = accepted_.load();
  if (slot >= 2) {
    ::close(fd);
    return;
  }
  std::lock_guard lock(mutex_);
  slots_[slot].fd = fd;
  ++accepted_;
}

void ScriptedRelayServer::Read(int slot) {
  // Held for the whole read, so the game handlers reached through OnFrame run under it.
  std::lock_guard lock(mutex_);
  Connection& c = slots_[slot];
  char buf[4096];
  const long got = ::recv(c.fd, buf, sizeof buf, 0);
  if (got <= 0) {
    Drop(slot);
    return;
  }
  c.pending.append(buf, static_cast<size_t>(got));
  size_t nul;
  while ((nul = c.pending.find('\0')) != std::string::npos) {
    const std::string frame = c.pending.substr(0, nul);
    // Bytes after the last NUL stay in pending until a later read completes the frame.
    c.pending.erase(0, nul + 1);
    c.frames.push_back(frame);
    OnFrame(slot, frame);
  }
  // Both outboxes, since a frame from one player often queues messages for the other.
  for (int s = 0; s < 2; ++s) Flush(s);
}

void ScriptedRelayServer::Flush(int slot) {
  Connection& c = slots_[slot];
  while (c.fd >= 0 && !c.outbox.empty()) {
    const long n = ::send(c.fd, c.outbox.data(), c.outbox.size(), MSG_NOSIGNAL);
    // What the socket did not take stays in the outbox for a later pass.
    if (n <= 0) return;
    c.outbox.erase(0, static_cast<size_t>(n));
  }
}

void ScriptedRelayServer::Drop(int slot) {
  Connection& c = slots_[slot];
  ::shutdown(c.fd, SHUT_RDWR);
  ::close(c.fd);
  // Marks the slot empty before the other player is told. When that one is gone too, Queue ignores
  // the "ml" notice.
  c.fd = -1;
  const int other = 1 - slot;
  Queue(other, {"ml", "-1", RelayNumber(players_[slot].userId)});
  Flush(other);
}

void ScriptedRelayServer::Queue(int slot, const Fields& fields) {
  Connection& c = slots_[slot];
  // Messages for a missing player are neither sent nor logged, so Sent shows only what was queued
  // for a live connection.
  if (c.fd < 0) return;
  c.sent.push_back(fields);
  c.outbox += Reply(fields);
}

void ScriptedRelayServer::OnFrame(int slot, const std::string& frame) {
  if (frame == kRelayKeyRequest) {
    using namespace std::string_literals;
    // The s suffix makes a std::string that keeps the written \0; appended as a plain C string,
    // the text would lose its terminator.
    slots_[slot].outbox += "<msg t='sys'><body action='rndK' r='-1'><k>key1</k></body></msg>\0"s;
    // The login result follows right behind the key, without waiting for a login message.
    slots_[slot].outbox += R"({"t":"xt","b":{"o":{"_cmd":"login","status":1,"params":{"userId":)" +
                           RelayNumber(players_[slot].userId) + R"(,"userName":")" + players_[slot].userName +
                           R"("}}}})" + '\0';
    return;
  }
  if (const auto chat = RelayRoomChat(frame)) {
    // Only the other player gets the chat line; the sender receives no echo.
    Queue(1 - slot, {"uc", "-1", RelayNumber(players_[slot].userId), chat->first, chat->second});
    return;
  }
  const Fields parts = SplitRelayFrame(frame);
  // Frames of another shape are already recorded by Read and get no reply.
  if (parts.size() < 6 || parts[0] != "" || parts[1] != "xt") return;
  const std::string& command = parts[3];
  if (command == "ag") {
    // Looks the name up among both players, so a client can ask about itself too. A player without
    // a scripted look gets no answer.
    for (const Player& p : players_)
      if (p.userName == parts[5] && !p.look.empty()) {
        Fields reply{"ag", "-1", p.userName};
        reply.insert(reply.end(), p.look.begin(), p.look.end());
        Queue(slot, reply);
      }
    return;
  }
  // Nine parts leave at least a sub-command once the six leading and two trailing ones are cut, as
  // in InGame.
  if (command == "mm" && parts.size() >= 9) OnInGame(slot, Fields(parts.begin() + 6, parts.end() - 2));
}

// Passes the request to the current game's rules; a game not named here falls through to the
// balloon rules.
void ScriptedRelayServer::OnInGame(int slot, const Fields& request) {
  if (request.empty()) return;
  if (game_ == Game::Checkers)
    OnCheckers(slot, request);
  else if (game_ == Game::ForestRun)
    OnForestRun(slot, request);
  else if (game_ == Game::DragonDungeon || game_ == Game::TreasureGrid)
    OnDragonDungeon(slot, request);
  else if (game_ == Game::IceCavern)
    OnIceCavern(slot, request);
  else if (game_ == Game::TowerDefense)
    OnTowerDefense(slot, request);
  else
    OnBalloonPop(slot, request);
}

void ScriptedRelayServer::ToOther(int slot, const Fields& request) {
  // Carries the sender's slot where server messages carry "-1": {"move", "3"} from slot 0 reaches
  // slot 1 as "mm", "0", "move", "3".
  Fields relayed{"mm", RelayNumber(slot)};
  relayed.insert(relayed.end(), request.begin(), request.end());
  Queue(1 - slot, relayed);
}

void ScriptedRelayServer::OnCheckers(int slot, const Fields& request) {
  const std::string& sub = request[0];
  if (sub == "ready") {
    slots_[slot].ready = true;
    if (slots_[0].ready && slots_[1].ready) {
      // Cleared at the start, so the next round needs a "ready" from each player again.
      slots_[0].ready = slots_[1].ready = false;
      for (int s = 0; s < 2; ++s) Queue(s, {"mm", "-1", "start", RelayNumber(firstMover_)});
    }
  } else if (sub == "endTurn") {
    // Translated, not relayed: the end of one player's turn reaches the other as the start of
    // theirs.
    Queue(1 - slot, {"mm", "-1", "startTurn"});
  } else if (sub == "move" || sub == "emote" || sub == "chat" || sub == "gameover" || sub == "mr") {
    ToOther(slot, request);
  }
}

void ScriptedRelayServer::OnBalloonPop(int slot, const Fields& request) {
  const std::string& sub = request[0];
  if (sub == "init") {
    Fields reply{"mm", "-1", "init"};
    // Both players are listed in slot order whoever asks, and only the asking client gets the
    // reply.
    for (const Player& p : players_) {
      reply.push_back(RelayNumber(p.userId));
      reply.push_back(p.userName);
      reply.push_back(RelayNumber(p.avatarInvId));
    }
    Queue(slot, reply);
  } else if (sub == "ready") {
    slots_[slot].ready = true;
    if (slots_[0].ready && slots_[1].ready) {
      slots_[0].ready = slots_[1].ready = false;
      // Totals start from zero each round, before the "start" goes out.
      slots_[0].total = slots_[1].total = 0;
      for (int s = 0; s < 2; ++s) Queue(s, {"mm", "-1", "start", RelayNumber(seed_)});
    }
  } else if (sub == "score" && request.size() >= 4) {
    Connection& me = slots_[slot];
    // The server keeps the totals: under the default rule, 10 points on a total of 30 give 40, or
    // still 30 for kind "2".
    me.total = scoreRule_(me.total, request[1], RelayInt(request, 2));
    const Fields reply{"mm",
                       RelayNumber(slot),
                       "score",
                       RelayNumber(players_[slot].userId),
                       RelayNumber(me.total),
                       "",
                       RelayNumber(slots_[1 - slot].total),
                       request[3]};
    // The sender gets the result too, as its new total is worked out here.
    for (int s = 0; s < 2; ++s) Queue(s, reply);
  } else if (sub == "mr") {
    ToOther(slot, request);
    // A rematch of this game sends no "ready": both asks start the next round.
    slots_[slot].rematch = true;
    if (slots_[0].rematch && slots_[1].rematch) {
      slots_[0].rematch = slots_[1].rematch = false;
      slots_[0].total = slots_[1].total = 0;
      for (int s = 0; s < 2; ++s) Queue(s, {"mm", "-1", "start", RelayNumber(seed_)});
    }
  }
}

void ScriptedRelayServer::OnForestRun(int slot, const Fields& request) {
  const std::string& sub = request[0];
  const std::string sender = RelayNumber(players_[slot].userId);
  if (sub == "collect" && request.size() >= 3) {
    // The third field is kept for Integrity and left out of the message to the players.
    integrity_[slot].push_back(request[2]);
    ToBoth({"mm", RelayNumber(slot), "collect", sender, request[1]});
  } else if ((sub == "interact" || sub == "open") && request.size() >= 2) {
    ToBoth({"mm", RelayNumber(slot), sub, sender, request[1]});
  } else if (sub == "deposit" && request.size() >= 2) {
    // Once the scripted counts run out, each deposit counts 1: with {3, 2}, the deposits report 3,
    // 2, 1, 1.
    int32_t count = 1;
    if (!depositCounts_.empty()) {
      count = depositCounts_.front();
      depositCounts_.erase(depositCounts_.begin());
    }
    ToBoth({"mm", RelayNumber(slot), "deposit", sender, RelayNumber(count), request[1]});
  }
}
